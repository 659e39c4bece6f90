// The program settings on a throw-away settings store: defaults of a first run, the texts
// written, and the values that do not convert.
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "link/link_state.h"
#include "common/file_dialog.h"
#include "common/interface_texts.h"
#include "common/program_settings.h"

namespace {

// Each test works on an INI store in its own temporary folder. SetUp points QSettings there and
// assigns the globals it lists, since globals outlive a test; the test then seeds keys through
// Store or calls the save functions, and checks the globals or the texts read back through Stored.
// The filter test at the end needs no store and only compares strings.
class ProgramSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // Default-constructed QSettings objects use this format, and a path applies only to
        // objects created after it is set, so both calls must come before any load or save.
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        StartupCheckHardware = StartupLoadSheet = StartupLoadCtrl = false;
        // Zero differs from the first-run port 1, GPIB address 7 and interval 1000, so a load that
        // assigned nothing would fail the defaults test.
        ScopeIOType = ComPort = GpibAddress = RefreshInterval = 0;
        RefreshType.clear();
        Language = 0;
    }

    static void Store(const QString& key, const QString& text) { QSettings().setValue(key, text); }
    static QString Stored(const QString& key) { return QSettings().value(key).toString(); }

    QTemporaryDir folder;
};

} // namespace

TEST_F(ProgramSettingsTest, FirstRunGivesTheDefaults)
{
    FrameTwips frame;
    LoadSoftwareSetting(frame);
    LoadLanguageSetting();

    EXPECT_FALSE(StartupCheckHardware);
    EXPECT_FALSE(StartupLoadSheet);
    EXPECT_FALSE(StartupLoadCtrl);
    EXPECT_EQ(ScopeIOType, 0);
    EXPECT_EQ(ComPort, 1);
    EXPECT_EQ(BaudRate, QStringLiteral("9600"));
    EXPECT_EQ(GpibAddress, 7);
    EXPECT_EQ(RefreshType, QStringLiteral("Single"));
    EXPECT_EQ(RefreshInterval, 1000);
    EXPECT_EQ(frame.Left, 1000);
    EXPECT_EQ(frame.Top, 1000);
    EXPECT_EQ(frame.Width, 6500);
    EXPECT_EQ(frame.Height, 6500);
    EXPECT_EQ(Language, 1);
}

TEST_F(ProgramSettingsTest, WritesEveryValueAsTheTextsTheProgramAlwaysUsed)
{
    StartupCheckHardware = true;
    ComPort = 3;
    BaudRate = QStringLiteral("38400");
    RefreshType = QStringLiteral("Auto");
    RefreshInterval = 500;
    const FrameTwips frame{1500, 750, 9000, 7200};
    SaveSoftwareSetting(&frame);
    Language = 0;
    SaveLanguageSetting();

    EXPECT_EQ(Stored(QStringLiteral("General_QX4400KM/StartupCheckHardware")), QStringLiteral("True"));
    EXPECT_EQ(Stored(QStringLiteral("General_QX4400KM/StartupLoadSheet")), QStringLiteral("False"));
    EXPECT_EQ(Stored(QStringLiteral("IO Settings_QX4400KM/COM_Port")), QStringLiteral("3"));
    EXPECT_EQ(Stored(QStringLiteral("IO Settings_QX4400KM/BaudRate")), QStringLiteral("38400"));
    EXPECT_EQ(Stored(QStringLiteral("Refresh_QX4400KM/Refresh Type")), QStringLiteral("Auto"));
    EXPECT_EQ(Stored(QStringLiteral("Refresh_QX4400KM/Refresh Interval")), QStringLiteral("500"));
    EXPECT_EQ(Stored(QStringLiteral("Settings_QX4400KM/MainLeft")), QStringLiteral("1500"));
    EXPECT_EQ(Stored(QStringLiteral("Settings_QX4400KM/MainHeight")), QStringLiteral("7200"));
    EXPECT_EQ(Stored(QStringLiteral("Varnelight_Language_QX4400KM/Language")), QStringLiteral("0"));

    // Minimized: the geometry of the last save stays, the other values are written.
    ComPort = 4;
    SaveSoftwareSetting(nullptr);
    EXPECT_EQ(Stored(QStringLiteral("IO Settings_QX4400KM/COM_Port")), QStringLiteral("4"));
    // Had the null frame erased or overwritten the geometry keys, this load would not give back
    // 1500 and 9000 from the first save.
    FrameTwips loaded;
    LoadSoftwareSetting(loaded);
    EXPECT_EQ(loaded.Left, 1500);
    EXPECT_EQ(loaded.Width, 9000);
}

TEST_F(ProgramSettingsTest, SerialLinkKindStartsOnTheVisaLink)
{
    // A stored 2 loads as 0 and the next save writes that 0 back, so the old kind is gone from the
    // store after one load and save.
    Store(QStringLiteral("IO Settings_QX4400KM/ScopeIOType"), QStringLiteral("2"));
    FrameTwips frame;
    LoadSoftwareSetting(frame);
    EXPECT_EQ(ScopeIOType, 0);
    SaveSoftwareSetting(&frame);
    EXPECT_EQ(Stored(QStringLiteral("IO Settings_QX4400KM/ScopeIOType")), QStringLiteral("0"));
}

TEST_F(ProgramSettingsTest, ValuesThatDoNotConvertLeaveTheirGlobals)
{
    Store(QStringLiteral("IO Settings_QX4400KM/COM_Port"), QStringLiteral("COM3"));
    Store(QStringLiteral("General_QX4400KM/StartupLoadCtrl"), QStringLiteral("maybe"));
    // Lower case is accepted on reading, although a save writes "True".
    Store(QStringLiteral("General_QX4400KM/StartupLoadSheet"), QStringLiteral("true"));
    Store(QStringLiteral("Settings_QX4400KM/MainTop"), QStringLiteral("high"));
    // Set against the first-run default of false: staying true shows that "maybe" keeps the global
    // rather than bringing in the default.
    StartupLoadCtrl = true;
    FrameTwips frame{0, 321, 0, 0};
    LoadSoftwareSetting(frame);
    // Still the 0 from SetUp: not the default 1 that a missing key gives, nor the 3 inside "COM3".
    EXPECT_EQ(ComPort, 0);
    EXPECT_TRUE(StartupLoadCtrl);
    EXPECT_TRUE(StartupLoadSheet);
    EXPECT_EQ(frame.Top, 321);
}

TEST_F(ProgramSettingsTest, StoredLanguageOutsideTheTablesIsTakenAsEnglish)
{
    const struct {
        const char* stored;
        int language;
    } cases[] = {{"0", 0}, {"1", 1}, {"5", 1}, {"-1", 1}, {"Chinese", 0}};
    for (const auto& c : cases) {
        // "Chinese" does not convert and keeps the value already there, so without this reset it
        // would see the 1 left by the "-1" case.
        Language = 0;
        Store(QStringLiteral("Varnelight_Language_QX4400KM/Language"), QString::fromLatin1(c.stored));
        LoadLanguageSetting();
        EXPECT_EQ(Language, c.language) << c.stored;
    }
}

// Each description and pattern pair becomes one Qt filter, with ";" between patterns turned into a
// space and pairs joined by ";;". A description that already ends in its pattern does not get it
// twice, and a trailing space is not doubled.
TEST(FileDialogFilter, TurnsDescriptionPatternPairsIntoQtFilters)
{
    const struct {
        const char* filter;
        const char* qt;
    } cases[] = {
        {"Control Files (*.rmt)|*.rmt", "Control Files (*.rmt)"},
        {"Data Sheet Files |*.vnl", "Data Sheet Files (*.vnl)"},
        {"Text|*.txt;*.csv|All|*.*", "Text (*.txt *.csv);;All (*.*)"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QtNameFilter(QString::fromUtf8(c.filter)), QString::fromUtf8(c.qt)) << c.filter;
}
