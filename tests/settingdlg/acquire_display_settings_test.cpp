// The acquire and display settings against the simulated instrument: the tokens sent for the
// words of either language, the values kept and shown, the sampling mode's pause and
// read-back, and the instrument's answer winning over the choice.
#include <gtest/gtest.h>

#include <QTreeWidget>

#include <chrono>
#include <string>
#include <vector>

#include "controller/ctrl_settings.h"
#include "controller/ctrl_tree.h"
#include "instrument_test.h"
#include "settingdlg/acquire_display_settings.h"

namespace {

using Texts = std::vector<std::string>;
using R = CtrlSettingsRecord;

// Applies acquire and display choices to a simulated instrument and checks the commands received,
// the field kept in CtrlSettings and the text of the tree node. The settings code works on
// globals, so the fixture points CtrlTreeView at its own tree and takes it back at the end.
// UseLanguage has to run before a choice is looked up, because it reloads the words, empties the
// record and rebuilds the tree.
class AcquireDisplayTest : public InstrumentTest {
protected:
    void SetUp() override
    {
        InstrumentTest::SetUp();
        CtrlTreeView = &tree;
    }

    void TearDown() override
    {
        // The tree is a member and dies with the fixture, so the global pointer is cleared before
        // anything else rebuilds; English is then restored for the tests that follow.
        CtrlTreeView = nullptr;
        BuildCtrlTree();
        UseLanguage(1);
        InstrumentTest::TearDown();
    }

    static void UseLanguage(int language)
    {
        Language = language;
        LoadSettingValueNames(language);
        LoadCtrlTreeLabels(language);
        CtrlSettings = {};
        ResetCtrlSettings(CtrlSettings);
        // Built last, once the labels and the record are in place for the new language.
        BuildCtrlTree();
    }

    QTreeWidget tree;
};

struct AcquireDisplayCase {
    int label;
    int word;            // the chosen word, or -1 for "256"
    Texts sent;
    // A pointer to member lets each table row name the field of the record that its setting must
    // change.
    QString R::*field;
    int group;
    int item;
};

TEST_F(AcquireDisplayTest, EachSettingSendsItsTokenInEitherLanguageAndShowsItsValue)
{
    // The sampling mode and the display type expect a query after their command; the other
    // settings expect the command alone.
    const AcquireDisplayCase cases[] = {
        {LSamplingMode, WordRealTime, {":ACQUIRE:MODE RTIME", ":ACQUIRE:MODE?"}, &R::AcquireMode, GroupAcquire, 3},
        {LAcquisition, WordAcquireNormal, {":ACQUIRE:TYPE NORMAL"}, &R::AcquireType, GroupAcquire, 2},
        {LAcquisition, WordPeakDetect, {":ACQUIRE:TYPE PEAKDETECT"}, &R::AcquireType, GroupAcquire, 2},
        {LAverages, -1, {":ACQUIRE:AVERAGES 256"}, &R::AcquireAverages, GroupAcquire, 5},
        {LDisplayType, WordVectors, {":DISPLAY:TYPE VECTORS", ":DISPLAY:TYPE?"}, &R::DisplayType, GroupDisplay, 2},
        {LDisplayType, WordDots, {":DISPLAY:TYPE DOTS", ":DISPLAY:TYPE?"}, &R::DisplayType, GroupDisplay, 2},
        {LPersist, WordOn, {":DISPLAY:PERSIST ON"}, &R::DisplayPersist, GroupDisplay, 3},
        {LGrid, WordFull, {":DISPLAY:GRID FULL"}, &R::DisplayGrid, GroupDisplay, 5},
        {LGrid, WordHalf, {":DISPLAY:GRID HALF"}, &R::DisplayGrid, GroupDisplay, 5},
    };
    Connect();
    for (const int language : {0, 1}) {
        for (const AcquireDisplayCase& c : cases) {
            SCOPED_TRACE(testing::Message() << "language " << language << ", " << c.sent.front());
            UseLanguage(language);
            sim->ClearReceived();
            // Looked up after the language switch, so the same index yields the word of either
            // language while the expected token stays the same.
            const QString choice = c.word < 0 ? QStringLiteral("256") : SettingValueNames[c.word];
            ApplyAcquireDisplaySetting(c.label, choice);
            EXPECT_EQ(ReceivedTexts(), c.sent);
            EXPECT_EQ(CtrlSettings.*c.field, choice);
            EXPECT_EQ(CtrlNode(c.group, c.item)->text(0), CtrlValueText(CtrlTreeLabels[c.label], choice));
        }
    }
}

TEST_F(AcquireDisplayTest, TheSamplingModeWaitsThenKeepsWhatTheInstrumentReports)
{
    UseLanguage(1);
    Connect();
    // Real time is chosen but equal time is expected below, which shows that the value kept comes
    // from the answer and not from the choice.
    sim->SetFault(Fault::Garble);
    ApplyAcquireDisplaySetting(LSamplingMode, SettingValueNames[WordRealTime]);
    const auto received = sim->Received();
    ASSERT_EQ(received.size(), 2u);
    // The slack allows for arrival times at the simulator differing a little from the times of
    // sending.
    EXPECT_GE(received[1].time - received[0].time, std::chrono::milliseconds(250) - SimulatorArrivalSlack);
    EXPECT_EQ(CtrlSettings.AcquireMode, SettingValueNames[WordEqualTime]);
    EXPECT_EQ(CtrlNode(GroupAcquire, 3)->text(0),
              CtrlValueText(CtrlTreeLabels[LSamplingMode], SettingValueNames[WordEqualTime]));
}

}  // namespace
