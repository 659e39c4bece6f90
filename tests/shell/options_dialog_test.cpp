// The options dialog against simulated instruments over real sockets: what it shows for the
// stored settings, the USB list, the interval list, the tab keys, what OK stores and sends
// while connected, and that Cancel stores nothing.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include <cstdlib>
#include <memory>

#include "common/frame_hooks.h"
#include "common/interface_texts.h"
#include "common/program_settings.h"
#include "instrument_test.h"
#include "link/link_state.h"
#include "shell/options_dialog.h"

namespace {

// Settings are globals here: a test sets them, opens the dialog, works its widgets and reads the
// same globals back. SetUp gives each test the same starting values, so a test states only what it
// changes.
class OptionsDialogTest : public InstrumentTest {
protected:
    // Several tests rely on these values without setting them: a stored "Single" is what leaves
    // the interval list disabled, and the Cancel test expects port 3, "9600" and address 7 back.
    // DialogResultOK starts false, so finding it true proves that OK ran.
    void SetUp() override
    {
        InstrumentTest::SetUp();
        ResetLinkState();
        Language = 1;
        StartupCheckHardware = true;
        StartupLoadSheet = false;
        StartupLoadCtrl = true;
        ScopeIOType = 0;
        ComPort = 3;
        BaudRate = QStringLiteral("9600");
        GpibAddress = 7;
        RefreshType = QStringLiteral("Single");
        RefreshInterval = 1000;
        DialogResultOK = false;
    }

    // The dialog goes first, while the rack and what the base class set up still exist; the base
    // class is torn down last.
    void TearDown() override
    {
        dialog.reset();
        rack.reset();
        InstrumentTest::TearDown();
    }

    // Offers `count` instruments (none for 0) and opens the dialog as the program does.
    frmOptions& Open(int count = 0)
    {
        // With 0 the resource manager is left alone, so instruments that the test itself offered
        // or connected before the call stay in use.
        if (count > 0) {
            rack = std::make_unique<SimulatedInstrumentRack>(count);
            VisaOpenResourceManager();
        }
        // The previous dialog, if there is one, is destroyed by this assignment. A reference from
        // an earlier Open() is dangling from here on, which is why tests that reopen take a new
        // one.
        dialog = std::make_unique<frmOptions>();
        dialog->Form_Load();
        dialog->show();
        return *dialog;
    }

    // Returns the entries in list order, so comparing the result checks order as well as content.
    static QStringList Entries(const QComboBox* list)
    {
        QStringList entries;
        for (int i = 0; i < list->count(); ++i)
            entries << list->itemText(i);
        return entries;
    }

    std::unique_ptr<SimulatedInstrumentRack> rack;
    std::unique_ptr<frmOptions> dialog;
};

// Stored values and what the lists show for them; OK stores what they show.
TEST_F(OptionsDialogTest, StoredValuesOutsideTheListsSelectTheirDefaultsAndOkStoresThem)
{
    // One row: the four stored settings, the text each list should show for them, and the port
    // number that OK should store. The interval is stored in milliseconds but shown in seconds.
    struct Case {
        int port;
        const char* baud;
        int address;
        int interval;
        const char* portShown;
        const char* baudShown;
        const char* addressShown;
        const char* intervalShown;
        int portStored;
    };
    // The first row has only its port outside the list: 0 shows COM1 and is stored as 1. In the
    // second nothing fits: port 17 is one past the last, and 1500 ms shows "1", so OK stores 1000.
    // The third takes the last valid port, 16, with an empty rate and a negative address, which
    // fall back to 9600 and 7.
    const Case cases[] = {
        {0, "19200", 12, 2000, "COM1", "19200", "12", "2", 1},
        {17, "115200", 31, 1500, "COM1", "9600", "7", "1", 1},
        {16, "", -1, 20000, "COM16", "9600", "7", "20", 16},
    };
    for (const Case& c : cases) {
        // The port differs in each row, so it is enough to tell which row failed.
        SCOPED_TRACE(c.port);
        ComPort = c.port;
        BaudRate = QLatin1String(c.baud);
        GpibAddress = c.address;
        RefreshInterval = c.interval;
        frmOptions& options = Open();
        // Opening alone must not correct the setting: a stored 17 is still 17 while the list shows
        // COM1. Only OK writes the replacement.
        EXPECT_EQ(ComPort, c.port);
        EXPECT_EQ(options.PortCombo->currentText(), QLatin1String(c.portShown));
        EXPECT_EQ(options.BaudCombo->currentText(), QLatin1String(c.baudShown));
        EXPECT_EQ(options.GPIB_AddrCombo->currentText(), QLatin1String(c.addressShown));
        EXPECT_EQ(options.IntervalCombo->currentText(), QLatin1String(c.intervalShown));
        EXPECT_EQ(Entries(options.PortCombo).size(), 16);
        EXPECT_EQ(Entries(options.BaudCombo), QStringList({"300", "2400", "4800", "9600", "19200", "38400"}));

        QTest::mouseClick(options.cmdOK, Qt::LeftButton);
        EXPECT_TRUE(DialogResultOK);
        EXPECT_EQ(ComPort, c.portStored);
        EXPECT_EQ(BaudRate, QLatin1String(c.baudShown));
        EXPECT_EQ(GpibAddress, QString::fromLatin1(c.addressShown).toInt());
        EXPECT_EQ(RefreshInterval, QString::fromLatin1(c.intervalShown).toInt() * 1000);
        // The settings no row varies must come through OK with their SetUp values.
        EXPECT_EQ(RefreshType, "Single");
        EXPECT_TRUE(StartupCheckHardware);
        EXPECT_FALSE(StartupLoadSheet);
        EXPECT_TRUE(StartupLoadCtrl);
        EXPECT_EQ(ScopeIOType, 0);
    }
}

TEST_F(OptionsDialogTest, AChosenDeviceBeyondTheListSelectsTheFirstAndOkKeepsItsFullName)
{
    rack = std::make_unique<SimulatedInstrumentRack>(3);
    VisaOpenResourceManager();
    // ResourceChosen counts from 1 and 0 means none, so 5 points past the three instruments
    // offered.
    ResourceChosen = 5;
    frmOptions& options = Open();
    EXPECT_EQ(Entries(options.DeviceCombo), QStringList({"QX4400SIM01", "QX4400SIM02", "QX4400SIM03"}));
    EXPECT_EQ(options.DeviceCombo->currentIndex(), 0);
    EXPECT_EQ(ResourceChosen, 5);
    QTest::mouseClick(options.cmdOK, Qt::LeftButton);
    // List index 0 is stored as 1. The list shows only the serial number, while ResourceName
    // receives the full resource name.
    EXPECT_EQ(ResourceChosen, 1);
    EXPECT_EQ(ResourceName.toStdString(), rack->UsbName(0));

    frmOptions& again = Open();
    again.DeviceCombo->setCurrentIndex(2);
    QTest::mouseClick(again.cmdOK, Qt::LeftButton);
    EXPECT_EQ(ResourceChosen, 3);
    EXPECT_EQ(ResourceName.toStdString(), rack->UsbName(2));
}

TEST_F(OptionsDialogTest, ANameWithoutItsSerialNumberPartIsListedWhole)
{
    rack = std::make_unique<SimulatedInstrumentRack>(1);
    // Entries are separated by semicolons, each a resource name, an equals sign and a path. The
    // second name has one part fewer than a full one such as USB0::0x5345::0x4400::GONE::INSTR.
    // Nothing exists at its path, yet it must still be listed.
    const std::string entries = rack->Sim(0).ResourceEntry() + ";USB0::0x5345::SHORT::INSTR=/nonexistent";
    // The last argument replaces a value already set. This has to come before the resource manager
    // is opened, so that both entries are there to be found.
    setenv("VARNELIGHT_VISA_RESOURCES", entries.c_str(), 1);
    VisaOpenResourceManager();
    frmOptions& options = Open();
    EXPECT_EQ(Entries(options.DeviceCombo), QStringList({"QX4400SIM01", "USB0::0x5345::SHORT::INSTR"}));
    options.DeviceCombo->setCurrentIndex(1);
    QTest::mouseClick(options.cmdOK, Qt::LeftButton);
    EXPECT_EQ(ResourceName, "USB0::0x5345::SHORT::INSTR");
}

TEST_F(OptionsDialogTest, TwelveInstrumentsAreAllListed)
{
    frmOptions& options = Open(12);
    ASSERT_EQ(options.DeviceCombo->count(), 12);
    // Index 11 is the twelfth entry; the list keeps the order of the instruments.
    EXPECT_EQ(options.DeviceCombo->itemText(11), "QX4400SIM12");
}

TEST_F(OptionsDialogTest, NoInstrumentShowsNoDeviceInTheLanguageAndOkClearsTheChoice)
{
    for (const auto& [language, entry] : {std::pair{0, "无设备"}, std::pair{1, "No Device"}}) {
        Language = language;
        // A choice left over from an instrument that is gone. It survives the opening of the
        // dialog, and OK resets it to 0 and an empty name instead of storing the placeholder text.
        ResourceChosen = 2;
        ResourceName = QStringLiteral("USB0::0x5345::0x4400::GONE::INSTR");
        frmOptions& options = Open();
        EXPECT_EQ(Entries(options.DeviceCombo), QStringList({QString::fromUtf8(entry)}));
        EXPECT_EQ(ResourceChosen, 2);
        QTest::mouseClick(options.cmdOK, Qt::LeftButton);
        EXPECT_EQ(ResourceChosen, 0);
        EXPECT_EQ(ResourceName, "");
    }
}

TEST_F(OptionsDialogTest, TheIntervalListIsEnabledOnlyForAuto)
{
    RefreshInterval = 2000;
    frmOptions& options = Open();
    EXPECT_TRUE(options.OptRefreshType[0]->isChecked());
    // The page of a tab not selected is disabled as a whole: the list's own state is asked.
    EXPECT_FALSE(options.IntervalCombo->isEnabledTo(options.picOptions[1]));
    EXPECT_EQ(options.IntervalCombo->currentText(), "2");

    // A disabled page takes no mouse clicks, so its tab has to be selected before the button is
    // clicked.
    options.tbsOptions->setCurrentIndex(1);
    QCoreApplication::processEvents();
    // On the button's mark: the button is as wide as its frame, its text is not.
    QTest::mouseClick(options.OptRefreshType[1], Qt::LeftButton, {}, QPoint(6, options.OptRefreshType[1]->height() / 2));
    EXPECT_TRUE(options.IntervalCombo->isEnabled());
    options.IntervalCombo->setCurrentIndex(3);
    QTest::mouseClick(options.cmdOK, Qt::LeftButton);
    EXPECT_EQ(RefreshType, "Auto");
    EXPECT_EQ(RefreshInterval, 10000);

    // The new dialog opens on the first tab again, so the list is asked relative to its page once
    // more.
    frmOptions& again = Open();
    EXPECT_TRUE(again.OptRefreshType[1]->isChecked());
    EXPECT_TRUE(again.IntervalCombo->isEnabledTo(again.picOptions[1]));
}

TEST_F(OptionsDialogTest, ControlTabKeysWalkTheTabsRoundAndShowOnlyTheSelectedPage)
{
    frmOptions& options = Open();
    ASSERT_EQ(options.tbsOptions->currentIndex(), 0);
    QWidget* focused = options.HardwareCheck;
    // Qt reports Shift+Tab as Backtab. The key goes to a check box inside the page, so it must
    // work from a child widget too; going back from tab 0 wraps to tab 2.
    QTest::keyClick(focused, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(options.tbsOptions->currentIndex(), 2);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(options.picOptions[i]->isVisible(), i == 2);
        EXPECT_EQ(options.picOptions[i]->isEnabled(), i == 2);
    }
    QTest::keyClick(&options, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(options.tbsOptions->currentIndex(), 0);
    QTest::keyClick(&options, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(options.tbsOptions->currentIndex(), 1);
    EXPECT_TRUE(options.picOptions[1]->isVisible());
    EXPECT_FALSE(options.picOptions[0]->isVisible());
}

TEST_F(OptionsDialogTest, OkWhileConnectedDisconnectsEvenWhenNothingChanged)
{
    Connect();
    frmOptions& options = Open();
    QTest::mouseClick(options.cmdOK, Qt::LeftButton);
    EXPECT_FALSE(ScopeConnected);
    // The whole list is compared: with the rate unchanged, no rate command may be sent, only the
    // one that unlocks the keys.
    EXPECT_EQ(ReceivedTexts(), (std::vector<std::string>{":KEY:LOCK DISABLE"}));
    EXPECT_EQ(lamps, std::vector<bool>{false});
    EXPECT_EQ(sim->Setting(":RS232:BAUD"), "9600");
}

TEST_F(OptionsDialogTest, AChangedRateReachesTheInstrumentBeforeTheDisconnection)
{
    Connect();
    frmOptions& options = Open();
    options.BaudCombo->setCurrentIndex(options.BaudCombo->findText("19200"));
    QTest::mouseClick(options.cmdOK, Qt::LeftButton);
    // The order matters: the rate can only be sent while the connection still stands.
    EXPECT_EQ(ReceivedTexts(), (std::vector<std::string>{":RS232:BAUD 19200", ":KEY:LOCK DISABLE"}));
    EXPECT_EQ(sim->Setting(":RS232:BAUD"), "19200");
    EXPECT_EQ(BaudRate, "19200");
    EXPECT_FALSE(ScopeConnected);
}

TEST_F(OptionsDialogTest, CancelStoresNothing)
{
    Connect();
    ResourceChosen = 1;
    const QString chosen = ResourceName;
    frmOptions& options = Open();
    // The widgets are set directly rather than clicked, because those on unselected pages are
    // disabled. Each choice differs from the stored value, so anything Cancel stored would show up
    // below.
    options.HardwareCheck->setChecked(false);
    options.SheetStartLoadChk->setChecked(true);
    options.PortSelectOptionSerial->setChecked(true);
    options.OptRefreshType[1]->setChecked(true);
    options.IntervalCombo->setCurrentIndex(4);
    options.PortCombo->setCurrentIndex(9);
    options.BaudCombo->setCurrentIndex(0);
    options.GPIB_AddrCombo->setCurrentIndex(30);
    QTest::keyClick(options.cmdCancel, Qt::Key_Escape);
    EXPECT_FALSE(options.isVisible());

    EXPECT_FALSE(DialogResultOK);
    EXPECT_TRUE(StartupCheckHardware);
    EXPECT_FALSE(StartupLoadSheet);
    EXPECT_EQ(ScopeIOType, 0);
    EXPECT_EQ(RefreshType, "Single");
    EXPECT_EQ(RefreshInterval, 1000);
    EXPECT_EQ(ComPort, 3);
    EXPECT_EQ(BaudRate, "9600");
    EXPECT_EQ(GpibAddress, 7);
    EXPECT_EQ(ResourceName, chosen);
    // Unlike OK, which disconnects even with nothing changed, Cancel leaves the connection up and
    // sends nothing.
    EXPECT_TRUE(ScopeConnected);
    EXPECT_TRUE(ReceivedTexts().empty());
}

TEST_F(OptionsDialogTest, ACancelAtTheFirstStartLeavesTheNextConnectionToFindTheInstrument)
{
    StartSimulator();
    ComPort = 0;
    frmOptions& options = Open();
    // The instrument is listed and shown, but being shown does not make it chosen: after Escape
    // the choice is still 0 and the name empty.
    ASSERT_EQ(options.DeviceCombo->count(), 1);
    QTest::keyClick(&options, Qt::Key_Escape);
    EXPECT_FALSE(options.isVisible());
    EXPECT_EQ(ResourceChosen, 0);
    EXPECT_EQ(ResourceName, "");
    EXPECT_EQ(ComPort, 0);

    // With no name stored, connecting has to find the instrument by itself and fill in
    // ResourceName.
    ASSERT_TRUE(instrument->Connect());
    EXPECT_TRUE(answerer.Messages().empty());
    EXPECT_EQ(ResourceName.toStdString(), instrument->UsbName());
}

} // namespace
