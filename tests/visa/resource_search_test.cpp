// Naming and listing of resources (usbtmc devices and serial ports from a fake sysfs tree,
// extra resources from the environment), the name buffer's bounds, and the session table.
#include "visa_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Builds a small sysfs and device tree in a temporary folder and checks which resource names the
// VISA calls find, open and refuse there. The helpers add usbtmc and tty entries, UseEnvironment
// points the library at the tree and adds extra resources, and Search gathers the names for an
// expression. SetUp opens the resource manager before the variables are set, so the tests rely on
// them being read at search or open time. UseEnvironment must therefore run before the first
// search or open in a test.
void WriteFile(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// A usbtmc node whose interface folder sits below the USB device folder, as in sysfs.
void AddUsbtmc(const fs::path& sys, const std::string& node, const std::string& device,
               const std::string& vendor, const std::string& product, const std::string* serial)
{
    // The id and serial files sit in the device folder, one level above the ":1.0" interface
    // folder that the class entry links to. A reader has to follow the link and then go up one
    // level.
    const fs::path usbDevice = sys / "devices/usb1" / device;
    fs::create_directories(usbDevice / (device + ":1.0"));
    WriteFile(usbDevice / "idVendor", vendor + "\n");
    WriteFile(usbDevice / "idProduct", product + "\n");
    // Without a serial file the node name takes the serial's place in the resource name.
    if (serial != nullptr)
        WriteFile(usbDevice / "serial", *serial + "\n");
    const fs::path classEntry = sys / "class/usbmisc" / node;
    fs::create_directories(classEntry);
    // The link resolves from the class entry's own folder, so three steps up from
    // class/usbmisc/usbtmc0 lead back to the root of the tree.
    fs::create_directory_symlink("../../../devices/usb1/" + device + "/" + device + ":1.0", classEntry / "device");
}

// Both parts are optional because the listing depends on them: a tty without a device folder is
// left out, and so is one whose type file holds 0. A null type writes no file, which does not keep
// the port out.
void AddTty(const fs::path& sys, const std::string& name, bool withDevice, const char* type)
{
    const fs::path entry = sys / "class/tty" / name;
    fs::create_directories(entry);
    if (withDevice)
        fs::create_directories(entry / "device");
    if (type != nullptr)
        WriteFile(entry / "type", type);
}

// Collects the names in the order the library reports them. A failed search gives an empty vector,
// so an invalid expression and no match look the same here.
std::vector<std::string> Search(ViSession rm, const char* expression)
{
    std::vector<std::string> names;
    ViFindList list = VI_NULL;
    ViUInt32 count = 0;
    char name[VI_FIND_BUFLEN];
    if (viFindRsrc(rm, expression, &list, &count, name) != VI_SUCCESS)
        return names;
    names.push_back(name);
    while (viFindNext(list, name) == VI_SUCCESS)
        names.push_back(name);
    // The count from the first call covers the whole list, including the name that call already
    // returned.
    EXPECT_EQ(names.size(), count);
    viClose(list);
    return names;
}

class ResourceSearchTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        sys_ = fs::path(TempPath(folder_, "sys"));
        dev_ = fs::path(TempPath(folder_, "dev"));
        fs::create_directories(sys_);
        fs::create_directories(dev_);
        ASSERT_EQ(viOpenDefaultRM(&rm_), VI_SUCCESS);
    }
    void TearDown() override { viClose(rm_); }

    // The extras are name=path entries separated by semicolons. emplace destroys an environment
    // already held before it builds the new one.
    void UseEnvironment(const std::string& extras)
    {
        environment_.emplace(std::vector<std::pair<std::string, std::string>>{
            {"VARNELIGHT_SYSFS_ROOT", sys_.string()},
            {"VARNELIGHT_DEV_ROOT", dev_.string()},
            {"VARNELIGHT_VISA_RESOURCES", extras}});
    }

    QTemporaryDir folder_;
    fs::path sys_;
    fs::path dev_;
    // Empty until UseEnvironment runs. It is declared after folder_, so it is destroyed before the
    // folder is.
    std::optional<ScopedEnvironment> environment_;
    ViSession rm_ = VI_NULL;
};

TEST_F(ResourceSearchTest, NamesUsbtmcDevicesAndSerialPortsFromSysfs)
{
    const std::string qxSerial = "QX4400KM01";
    const std::string rigolSerial = "DS1ZA000001";
    AddUsbtmc(sys_, "usbtmc0", "1-1", "5345", "1234", &qxSerial);
    // With no serial this device is named after its node, usbtmc10.
    AddUsbtmc(sys_, "usbtmc10", "1-2", "0aad", "01d6", nullptr);
    AddUsbtmc(sys_, "usbtmc2", "1-3", "zz", "1234", &qxSerial);  // unreadable vendor: left out
    AddUsbtmc(sys_, "usbtmc3", "1-4", "1ab1", "04ce", &rigolSerial);
    AddTty(sys_, "ttyUSB0", true, nullptr);
    AddTty(sys_, "ttyS0", true, "4\n");
    AddTty(sys_, "ttyS1", true, "0\n");  // no UART behind it
    AddTty(sys_, "ttyACM0", false, nullptr);
    AddTty(sys_, "tty1", true, nullptr);
    // The empty entry and the one without an equals sign are skipped. The TCPIP0 entry is well
    // formed, but neither expression below matches it.
    UseEnvironment("USB0::0x5345::0x1234::SIM01::INSTR=/tmp/sim.sock;;no-equals;TCPIP0::10.0.0.1::INSTR=/x;"
                   "ASRL/dev/pts/9::INSTR=/dev/pts/9");

    const std::string dev = dev_.string();
    // Nodes come in numeric order, so usbtmc3 stands before usbtmc10 although plain text order
    // would reverse them. Hex ids are written in upper case: 1ab1 becomes 0x1AB1.
    const std::vector<std::string> usb = {
        "USB0::0x5345::0x1234::QX4400KM01::INSTR",
        "USB0::0x1AB1::0x04CE::DS1ZA000001::INSTR",
        "USB0::0x0AAD::0x01D6::usbtmc10::INSTR",
    };
    // USB devices come first, then serial ports sorted by name (ttyS0 was added after ttyUSB0),
    // then the extras in the order given.
    std::vector<std::string> all = usb;
    all.insert(all.end(), {"ASRL" + dev + "/ttyS0::INSTR", "ASRL" + dev + "/ttyUSB0::INSTR",
                           "USB0::0x5345::0x1234::SIM01::INSTR", "ASRL/dev/pts/9::INSTR"});
    EXPECT_EQ(Search(rm_, "(USB0|ASRL)?*INSTR"), all);
    std::vector<std::string> usbAndSim = usb;
    usbAndSim.push_back("USB0::0x5345::0x1234::SIM01::INSTR");
    EXPECT_EQ(Search(rm_, "USB?*INSTR"), usbAndSim);
}

TEST_F(ResourceSearchTest, OpensAUsbtmcNodeByItsName)
{
    const std::string serial = "QX4400KM01";
    AddUsbtmc(sys_, "usbtmc0", "1-1", "5345", "1234", &serial);
    // A regular file plays the device node, so one read returns its 40 bytes.
    WriteFile(dev_ / "usbtmc0", "VARNELIGHT,QX4400KM,QX4400KM01,01.03.00\n");
    UseEnvironment("");

    ViSession session = VI_NULL;
    // The name is found although its case differs from the listed one.
    ASSERT_EQ(viOpen(rm_, "usb0::0x5345::0x1234::QX4400KM01::instr", 0, 0, &session), VI_SUCCESS);
    const ReadResult reply = ReadFrom(session, 256);
    EXPECT_EQ(reply.status, VI_SUCCESS);
    EXPECT_EQ(reply.bytes, "VARNELIGHT,QX4400KM,QX4400KM01,01.03.00\n");
}

TEST_F(ResourceSearchTest, NoMatchLeavesEmptyResults)
{
    UseEnvironment("USB0::0x5345::0x1234::SIM01::INSTR=/tmp/sim.sock");
    // The outputs start with junk values, so the checks show that a failed search resets them.
    ViFindList list = 77;
    ViUInt32 count = 5;
    char name[VI_FIND_BUFLEN];
    std::memset(name, 'x', sizeof name);
    EXPECT_EQ(viFindRsrc(rm_, "GPIB?*INSTR", &list, &count, name), VI_ERROR_RSRC_NFOUND);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(list, VI_NULL);
    EXPECT_STREQ(name, "");
    // A malformed expression has its own status, apart from the one for no match.
    EXPECT_EQ(viFindRsrc(rm_, "(USB0|ASRL?*INSTR", &list, &count, name), VI_ERROR_INV_EXPR);
}

TEST_F(ResourceSearchTest, LongNamesAreCutToTheNameBuffer)
{
    // The name is 22 + 300 + 7 = 329 characters long. The second one differs only in a final 2,
    // which the cut removes, so one check serves both.
    const std::string longName = "USB0::0x5345::0x1234::" + std::string(300, 'S') + "::INSTR";
    UseEnvironment(longName + "=/tmp/a.sock;" + longName + "2=/tmp/b.sock");
    constexpr char kGuard = 0x5A;
    // The 64 extra bytes hold a guard value that would show a write past the name buffer.
    char buffer[VI_FIND_BUFLEN + 64];
    const auto expectCut = [&](const char* call) {
        EXPECT_EQ(buffer[VI_FIND_BUFLEN - 1], '\0') << call;
        EXPECT_EQ(std::string(buffer), longName.substr(0, VI_FIND_BUFLEN - 1)) << call;
        for (std::size_t i = VI_FIND_BUFLEN; i < sizeof buffer; ++i)
            ASSERT_EQ(buffer[i], kGuard) << call << " wrote past the name buffer at " << i;
    };

    std::memset(buffer, kGuard, sizeof buffer);
    ViFindList list = VI_NULL;
    ViUInt32 count = 0;
    ASSERT_EQ(viFindRsrc(rm_, "USB?*", &list, &count, buffer), VI_SUCCESS);
    EXPECT_EQ(count, 2u);
    expectCut("viFindRsrc");
    // Refilled so that text left by viFindRsrc cannot pass for the result of viFindNext.
    std::memset(buffer, kGuard, sizeof buffer);
    ASSERT_EQ(viFindNext(list, buffer), VI_SUCCESS);
    expectCut("viFindNext");
    EXPECT_EQ(viFindNext(list, buffer), VI_ERROR_RSRC_NFOUND);
}

TEST_F(ResourceSearchTest, SessionsEndWithTheirResourceManager)
{
    const std::string serial = "QX4400KM01";
    AddUsbtmc(sys_, "usbtmc0", "1-1", "5345", "1234", &serial);
    WriteFile(dev_ / "usbtmc0", "reply\n");
    UseEnvironment("");
    const char* name = "USB0::0x5345::0x1234::QX4400KM01::INSTR";

    // A second manager shows that closing one ends its own sessions and leaves the others open.
    ViSession other = VI_NULL;
    ASSERT_EQ(viOpenDefaultRM(&other), VI_SUCCESS);
    ViSession kept = VI_NULL;
    ViSession closed = VI_NULL;
    ASSERT_EQ(viOpen(other, name, 0, 0, &kept), VI_SUCCESS);
    ASSERT_EQ(viOpen(rm_, name, 0, 0, &closed), VI_SUCCESS);
    ViFindList list = VI_NULL;
    // The count and name pointers may be null when just the list is wanted.
    ASSERT_EQ(viFindRsrc(rm_, "?*", &list, nullptr, nullptr), VI_SUCCESS);

    ASSERT_EQ(viClose(rm_), VI_SUCCESS);
    char next[VI_FIND_BUFLEN];
    // Sessions and find lists opened through rm_ are gone with it, so even closing them again
    // reports an invalid object.
    EXPECT_EQ(ReadFrom(closed, 16).status, VI_ERROR_INV_OBJECT);
    EXPECT_EQ(viFindNext(list, next), VI_ERROR_INV_OBJECT);
    EXPECT_EQ(viClose(closed), VI_ERROR_INV_OBJECT);
    EXPECT_EQ(ReadFrom(kept, 16).bytes, "reply\n");

    ASSERT_EQ(viOpenDefaultRM(&rm_), VI_SUCCESS);  // for TearDown
    EXPECT_EQ(viClose(other), VI_SUCCESS);
}

TEST_F(ResourceSearchTest, UnknownNamesAndSessionsAreRefused)
{
    UseEnvironment("");
    // Starts non-zero to show that a failed open sets it to VI_NULL.
    ViSession session = 99;
    EXPECT_EQ(viOpen(rm_, "USB0::0x5345::0x1234::NONE::INSTR", 0, 0, &session), VI_ERROR_RSRC_NFOUND);
    EXPECT_EQ(session, VI_NULL);
    EXPECT_EQ(viOpen(rm_, "", 0, 0, &session), VI_ERROR_RSRC_NFOUND);
    EXPECT_EQ(viOpen(rm_, ("ASRL" + dev_.string() + "/ttyS7::INSTR").c_str(), 0, 0, &session), VI_ERROR_RSRC_NFOUND);
    // The file exists but is no terminal, and it is refused with the same status as the absent
    // ttyS7.
    WriteFile(dev_ / "notatty", "x");
    EXPECT_EQ(viOpen(rm_, ("ASRL" + dev_.string() + "/notatty::INSTR").c_str(), 0, 0, &session), VI_ERROR_RSRC_NFOUND);
    EXPECT_EQ(viOpen(0xBAD, "ASRL1::INSTR", 0, 0, &session), VI_ERROR_INV_OBJECT);

    constexpr ViSession kNoSession = 0x7FFF0000;
    unsigned char byte = 0;
    ViUInt32 moved = 0;
    EXPECT_EQ(viRead(kNoSession, &byte, 1, &moved), VI_ERROR_INV_OBJECT);
    EXPECT_EQ(viWrite(kNoSession, &byte, 1, &moved), VI_ERROR_INV_OBJECT);
    EXPECT_EQ(viClear(kNoSession), VI_ERROR_INV_OBJECT);
    EXPECT_EQ(viSetAttribute(kNoSession, VI_ATTR_TMO_VALUE, 100), VI_ERROR_INV_OBJECT);
    EXPECT_EQ(viClose(kNoSession), VI_ERROR_INV_OBJECT);
    // The manager's handle is open, yet it is not a session that can be read.
    EXPECT_EQ(viRead(rm_, &byte, 1, &moved), VI_ERROR_INV_OBJECT);
}

} // namespace
