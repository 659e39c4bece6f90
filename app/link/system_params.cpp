// The system-parameter block: its two byte forms, the conversion between them, and the
// read of the reply to ":SYSTEM:DATA?" over VISA through Lobrith's ParaConv.
#include "link/system_params.h"

#include <QString>
#include <QtEndian>

#include <algorithm>
#include <cstring>

#include "libs/paramcopy/lobrith.h"
#include "link/link_state.h"
#include "link/visa_transport.h"
#include "common/interface_texts.h"
#include "common/library_loader.h"

// ReadSystemBlock is the function here that refreshes it; an inactive link leaves it as it was.
SystemParamRecord SystemParams;

namespace {

// "#8", eight length digits, 80 data bytes and the line feed.
constexpr ViUInt32 SystemReplySize = 91;
// Two characters for "#8" and eight digits. With the 80 data bytes and the line feed this makes
// the 91 bytes of SystemReplySize.
constexpr std::size_t BlockHeaderSize = 10;
// Must stay at least 94, since the conversion reads 84 bytes starting at offset 10.
constexpr std::size_t ReplyBufferSize = 257;

// The type of the field decides how many bytes are read, so changing a member's type in the
// structs changes the byte layout too. Nothing checks the offset against the array's size.
struct FieldReader {
    const std::uint8_t* bytes;
    template <typename T>
    void operator()(std::size_t offset, T& field) const { field = qFromLittleEndian<T>(bytes + offset); }
};

struct FieldWriter {
    std::uint8_t* bytes;
    template <typename T>
    void operator()(std::size_t offset, const T& field) const { qToLittleEndian(field, bytes + offset); }
};

// One list of offsets serves reading and writing: `visit(offset, field)` for every field.
template <typename Screen, typename Visit>
void VisitScreenFields(Screen& s, const Visit& visit)
{
    // The offsets, not the order of the calls, fix the layout. Bytes that no field covers are
    // gaps, such as 17 to 19 between the one-byte MathOperator and the float at 20.
    visit(0, s.FirstColumn);
    visit(2, s.LastColumn);
    visit(4, s.AltCh1FirstColumn);
    visit(6, s.AltCh1LastColumn);
    visit(8, s.AltCh2FirstColumn);
    visit(10, s.AltCh2LastColumn);
    visit(12, s.RollActive);
    visit(13, s.Ch1Shown);
    visit(14, s.Ch2Shown);
    visit(15, s.MathShown);
    visit(16, s.MathOperator);
    // The reserved fields are visited like the others so that their values survive a round trip
    // through the byte form.
    visit(20, s.Reserved20);
    visit(24, s.MathPosition);
    visit(28, s.MathScale);
    visit(32, s.Reserved32);
    visit(34, s.FftShown);
    visit(35, s.FftLowerHalf);
    visit(36, s.Reserved36);
    visit(37, s.FftFullScreen);
    visit(38, s.FftUnitDb);
    visit(40, s.FftVoltScale);
    visit(44, s.Reserved44);
    visit(46, s.FftDbScale);
    visit(48, s.Reserved48);
    visit(52, s.FftPosition);
    visit(56, s.FftHzScale);
    visit(60, s.FftZoomCode);
    visit(64, s.Reserved64);
    visit(68, s.FftHorizontalPosition);
    visit(70, s.LaShown);
    visit(72, s.Reserved72);
}

template <typename Record, typename Visit>
void VisitRecordFields(Record& r, const Visit& visit)
{
    VisitScreenFields(r, visit);
    // Sixteen two-byte rows fill offsets 74 to 105; the last one, row 15, starts at 104.
    for (std::size_t row = 0; row < r.LaChannelRow.size(); ++row)
        visit(74 + 2 * row, r.LaChannelRow[row]);
    visit(106, r.LaSelectedChannel);
    visit(107, r.Reserved107);
    visit(108, r.Reserved108);
    visit(110, r.LaFirstColumn);
    visit(112, r.LaLastColumn);
}

template <typename Wire, typename Visit>
void VisitWireFields(Wire& w, const Visit& visit)
{
    // This form has no row table, so the fields after the shared part stand 32 bytes earlier than
    // in the record: the selected channel is at 74 instead of 106.
    VisitScreenFields(w, visit);
    visit(74, w.LaSelectedChannel);
    visit(75, w.Reserved75);
    visit(76, w.Reserved76);
    visit(78, w.LaFirstColumn);
    visit(80, w.LaLastColumn);
}

} // namespace

SystemParamRecord SystemParamRecordFromBytes(const SystemParamRecordBytes& bytes)
{
    SystemParamRecord record;
    VisitRecordFields(record, FieldReader{bytes.data()});
    return record;
}

SystemParamRecordBytes SystemParamRecordToBytes(const SystemParamRecord& record)
{
    // Zeroed first because the writer skips the gaps, among them the last two bytes, 114 and 115.
    SystemParamRecordBytes bytes{};
    VisitRecordFields(record, FieldWriter{bytes.data()});
    return bytes;
}

SystemParamWire SystemParamWireFromBytes(const SystemParamWireBytes& bytes)
{
    SystemParamWire wire;
    VisitWireFields(wire, FieldReader{bytes.data()});
    return wire;
}

SystemParamWireBytes SystemParamWireToBytes(const SystemParamWire& wire)
{
    SystemParamWireBytes bytes{};
    VisitWireFields(wire, FieldWriter{bytes.data()});
    return bytes;
}

void CopySystemParameters(const SystemParamWire& source, SystemParamRecord& destination)
{
    // Assigns only the shared base part; the record's own fields are set one by one below.
    static_cast<SystemParamScreen&>(destination) = source;
    // The wire form carries no rows, so those of an earlier block must not remain beside the new
    // values.
    destination.LaChannelRow.fill(0);
    destination.LaSelectedChannel = source.LaSelectedChannel;
    destination.Reserved107 = source.Reserved75;
    destination.Reserved108 = source.Reserved76;
    destination.LaFirstColumn = source.LaFirstColumn;
    destination.LaLastColumn = source.LaLastColumn;
}

void ReadSystemBlock()
{
    if (!LinkActive())
        return;
    // The copy takes 84 bytes from behind the header: the 80 data bytes, the line feed and
    // three bytes past the reply, which the zero-filled buffer supplies.
    std::array<std::uint8_t, ReplyBufferSize> buffer{};
    SystemParamWireBytes wireBytes{};
    ViStatus status = VI_SUCCESS;
    bool copy = true;
    if (BusKind == 1) {
        ViUInt32 returned = 0;
        status = viRead(InstrumentSession, buffer.data(), SystemReplySize, &returned);
        // A longer reply would otherwise be taken for the answer to the next query.
        if (status == VI_SUCCESS_MAX_CNT)
            viClear(InstrumentSession);
    } else {
        status = VisaReadExact(InstrumentSession, buffer.data(), SystemReplySize);
        copy = VisaReadSucceeded(status);
    }

    if (copy) {
        // Without the library the record keeps its previous values; the program goes on.
        auto* paraConv = BindLibraryFunction<decltype(ParaConv)>("Lobrith", "ParaConv");
        if (paraConv != nullptr) {
            // Skips the ten header bytes; the converted 84-byte form is then decoded field by
            // field.
            paraConv(buffer.data() + BlockHeaderSize, wireBytes.data());
            CopySystemParameters(SystemParamWireFromBytes(wireBytes), SystemParams);
        }
    } else {
        // A failed exact read leaves a zeroed block instead of the previous layout. The failure is
        // reported afterwards, once SystemParams is settled.
        CopySystemParameters(SystemParamWire{}, SystemParams);
    }

    if (!VisaReadSucceeded(status))
        ReportTransferFailure(MsgCantRead, status);
}

void CopySerialSystemBlock(const std::uint8_t* data, std::size_t length, SystemParamRecord& record)
{
    // Overlays the data on the record's present byte form and decodes the whole again, so a short
    // block changes only the leading fields. A length of 3 replaces FirstColumn and the low byte
    // of LastColumn.
    SystemParamRecordBytes bytes = SystemParamRecordToBytes(record);
    // The limit keeps a block longer than 116 bytes from writing past the array; its excess is
    // ignored.
    std::memcpy(bytes.data(), data, std::min(length, bytes.size()));
    record = SystemParamRecordFromBytes(bytes);
}
