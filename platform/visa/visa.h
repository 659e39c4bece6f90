// Varnelight's own VISA layer: the calls, types, status codes and attributes the program
// uses, with the behaviour it relies on. Resource kinds:
//   USB0::0xVVVV::0xPPPP::SERIAL::INSTR  a usbtmc device (/dev/usbtmcN, named through sysfs)
//   ASRL<device>::INSTR                   a serial device through termios, e.g. ASRL/dev/ttyUSB0::INSTR
// Extra resources (the simulator): the environment variable VARNELIGHT_VISA_RESOURCES holds
// entries "NAME=ENDPOINT" separated by ';'. A USB0:: name is bound to a Unix SOCK_SEQPACKET
// socket path and behaves as a usbtmc device (one message per packet); an ASRL name is bound
// to a pseudo-terminal (or any tty) path and behaves as a serial port. They are listed by
// viFindRsrc like real resources.
#pragma once

#include <cstdint>

extern "C" {

using ViStatus = std::int32_t;
using ViUInt32 = std::uint32_t;
using ViSession = std::uint32_t;
using ViObject = ViSession;
using ViFindList = ViObject;
using ViAttr = std::uint32_t;
using ViAttrState = std::uint64_t;
using ViAccessMode = std::uint32_t;

// Room of a resource name returned by viFindRsrc/viFindNext, terminating NUL included:
// longer names are cut to fit, never written past it.
constexpr ViUInt32 VI_FIND_BUFLEN = 128;

constexpr ViStatus VI_SUCCESS = 0;
// A read stopped because it filled the requested count; the rest of the message waits
// for the next read.
constexpr ViStatus VI_SUCCESS_MAX_CNT = 0x3FFF0006;
constexpr ViStatus VI_ERROR_TMO = static_cast<ViStatus>(0xBFFF0015);
constexpr ViStatus VI_ERROR_INV_OBJECT = static_cast<ViStatus>(0xBFFF000E);
constexpr ViStatus VI_ERROR_RSRC_NFOUND = static_cast<ViStatus>(0xBFFF0011);
constexpr ViStatus VI_ERROR_INV_EXPR = static_cast<ViStatus>(0xBFFF0010);
constexpr ViStatus VI_ERROR_NSUP_ATTR = static_cast<ViStatus>(0xBFFF001D);
constexpr ViStatus VI_ERROR_IO = static_cast<ViStatus>(0xBFFF003E);
constexpr ViStatus VI_ERROR_CONN_LOST = static_cast<ViStatus>(0xBFFF00A6);
constexpr ViStatus VI_ERROR_SYSTEM_ERROR = static_cast<ViStatus>(0xBFFF0000);

constexpr ViAttr VI_ATTR_TMO_VALUE = 0x3FFF001A;  // milliseconds
constexpr ViAttr VI_ATTR_ASRL_BAUD = 0x3FFF0021;  // bits per second, serial resources only

constexpr ViSession VI_NULL = 0;

ViStatus viOpenDefaultRM(ViSession* resourceManager);
// Lists the resources whose names match `expression` (VISA syntax as far as the program
// uses it: '?', '*', "(a|b)", case-insensitive). Writes the first match to `firstName`
// (VI_FIND_BUFLEN bytes), the count to `count`, and a list for viFindNext to `findList`.
// No match: VI_ERROR_RSRC_NFOUND, count 0, and `firstName` empty.
ViStatus viFindRsrc(ViSession resourceManager, const char* expression, ViFindList* findList,
                    ViUInt32* count, char* firstName);
// The next name of the list into `name` (VI_FIND_BUFLEN bytes); VI_ERROR_RSRC_NFOUND at the end.
ViStatus viFindNext(ViFindList findList, char* name);
ViStatus viOpen(ViSession resourceManager, const char* resourceName, ViAccessMode mode,
                ViUInt32 openTimeout, ViSession* session);
// Closes a session, a find list or the resource manager (which closes all it opened).
ViStatus viClose(ViObject object);
ViStatus viSetAttribute(ViObject object, ViAttr attribute, ViAttrState value);
ViStatus viWrite(ViSession session, const unsigned char* buffer, ViUInt32 count, ViUInt32* written);
// One read: up to `count` bytes of the current message. Status VI_SUCCESS when the message
// (USB) or the line (serial, at the line feed) ended, VI_SUCCESS_MAX_CNT when `count` was
// filled first, VI_ERROR_TMO when nothing more came within the time-out, VI_ERROR_CONN_LOST
// or VI_ERROR_IO when the device went away. Never blocks past VI_ATTR_TMO_VALUE.
ViStatus viRead(ViSession session, unsigned char* buffer, ViUInt32 count, ViUInt32* returned);
// Drops what is buffered or pending on the device.
ViStatus viClear(ViSession session);

} // extern "C"
