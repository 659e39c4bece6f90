// The about box and the document choosers: the about box's whole background, the
// engineering-version key and the diagnostic mode it switches on, the system-information
// dialog, and what the choosers answer.
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "common/frame_hooks.h"
#include "common/interface_texts.h"
#include "instrument_test.h"
#include "link/command_layer.h"
#include "link/link_state.h"
#include "shell/about_box.h"
#include "shell/document_chooser.h"
#include "shell/shell_dialogs.h"
#include "shell/system_info_dialog.h"

namespace {

using ShellDialogsTest = InstrumentTest;

// The box is grabbed as an image and judged by brightness at one point per edge, so a background
// that is shifted, scaled or cropped shows up as an edge that stays dark.
TEST_F(ShellDialogsTest, TheAboutBoxShowsItsWholeBackgroundWithItsBorderAlongEveryEdge)
{
    frmAbout about;
    about.Form_Load(1);
    about.show();
    EXPECT_EQ(about.size(), QSize(391, 242));
    const QImage picture = about.grab().toImage();
    // The logo's light border, faded behind the box, stands out of its dark screen: looked for
    // in the six pixels at the middle of each edge.
    const struct {
        // The scan starts at `outer`, the outermost pixel of the edge, and moves by `inward`. With
        // a size of 391 x 242 the last column is 390 and the last row 241, so the right edge is
        // read from (390, 121) to (385, 121).
        const char* edge;
        QPoint outer;
        QPoint inward;
    } edges[] = {{"left", {0, 121}, {1, 0}},
                 {"right", {390, 121}, {-1, 0}},
                 {"top", {120, 0}, {0, 1}},
                 {"bottom", {120, 241}, {0, -1}}};
    for (const auto& e : edges) {
        int lightest = 0;
        for (int k = 0; k < 6; ++k)
            lightest = std::max(lightest, qGreen(picture.pixel(e.outer + k * e.inward)));
        // One light pixel among the six is enough, so the border may lie up to five pixels in from
        // the edge.
        EXPECT_GE(lightest, 70) << e.edge;
    }
}

TEST_F(ShellDialogsTest, F2ShowsTheEngineeringVersionInEitherLanguageAndSwitchesTheDiagnosticModeOn)
{
    for (const int language : {0, 1}) {
        // Both are reset on each pass: the first pass leaves the mode at 1 and one message
        // recorded, which would hide an F2 that does nothing in the second language and spoil the
        // message count.
        DiagnosticMode = 0;
        answerer.Clear();
        frmAbout about;
        about.Form_Load(language);
        about.show();
        QTest::keyClick(about.cmdOK, Qt::Key_F2);
        ASSERT_EQ(answerer.Messages().size(), 1u);
        EXPECT_EQ(answerer.Messages()[0].text, QStringLiteral("当前工程模式版本号为：07.11.00.00"));
        EXPECT_EQ(answerer.Messages()[0].title, "Varnelight");
        EXPECT_EQ(DiagnosticMode, 1);
        EXPECT_TRUE(about.isVisible());
    }
}

TEST_F(ShellDialogsTest, AnyOtherKeyShowsNothingYetLaterVisaFailuresCarryTheirStatus)
{
    Connect();
    {
        // The inner scope destroys the box before the query below, so the mode has to outlast the
        // window.
        frmAbout about;
        about.Form_Load(1);
        about.show();
        QTest::keyClick(about.cmdSysInfo, Qt::Key_A);
        EXPECT_TRUE(answerer.Messages().empty());
        EXPECT_EQ(DiagnosticMode, 1);
        QTest::keyClick(about.cmdOK, Qt::Key_Escape);
        EXPECT_FALSE(about.isVisible());
    }
    // VISA counts this timeout in milliseconds; the short value keeps the wait for the silenced
    // instrument brief.
    viSetAttribute(InstrumentSession, VI_ATTR_TMO_VALUE, 300);
    sim->SetFault(Fault::Silent);
    QueryCommand(QStringLiteral(":TRIGGER:STATUS?"));
    ASSERT_EQ(answerer.Messages().size(), 1u);
    EXPECT_EQ(answerer.Messages()[0].text, MessageTexts[MsgCantRead] + QStringLiteral("-1073807339"));
}

TEST_F(ShellDialogsTest, SystemInfoOpensTheProgramsOwnDialogOrSaysItIsUnavailable)
{
    QStringList facts;
    QString caption;
    // The handler must be in place before the click. It copies what the dialog shows, then rejects
    // it to end the dialog.
    answerer.SetDialogHandler([&](QDialog* dialog) {
        caption = dialog->windowTitle();
        if (auto* list = dialog->findChild<QTreeWidget*>(QStringLiteral("FactList"))) {
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                facts << list->topLevelItem(i)->text(0) + QLatin1Char('=') + list->topLevelItem(i)->text(1);
        }
        dialog->reject();
    });
    Language = 1;
    LoadMessageTexts(1);
    frmAbout about;
    about.Form_Load(1);
    about.show();
    QTest::mouseClick(about.cmdSysInfo, Qt::LeftButton);
    EXPECT_EQ(caption, "System Information");
    EXPECT_TRUE(facts.contains(QStringLiteral("Qt version=") + QLatin1String(qVersion()))) << facts.join('\n').toStdString();
    // The amount differs between machines, so only the presence of exactly one such line is
    // checked.
    EXPECT_TRUE(facts.filter(QStringLiteral("Total memory=")).size() == 1) << facts.join('\n').toStdString();
    EXPECT_TRUE(answerer.Messages().empty());

    // An empty fact list brings up the message instead of the dialog.
    ShowSystemInformation(&about, {}, 1);
    ASSERT_EQ(answerer.Messages().size(), 1u);
    EXPECT_EQ(answerer.Messages()[0].text, "System Information Is Unavailable At This Time!");
}

TEST_F(ShellDialogsTest, TheChoosersAnswerTheKindChosenAndCancelKeepsTheLastOne)
{
    InstallShellDialogs(nullptr);
    QString option;
    // `option` is captured by reference, so each assignment below steers the next dialog; an empty
    // one means Cancel.
    answerer.SetDialogHandler([&](QDialog* dialog) {
        if (option.isEmpty()) {
            dialog->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
            return;
        }
        auto* chosen = dialog->findChild<QRadioButton*>(option);
        // The first option is expected to be checked at every opening, whatever was chosen before.
        EXPECT_TRUE(dialog->findChild<QRadioButton*>(QStringLiteral("NewOption(0)"))->isChecked());
        chosen->setChecked(true);
        dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    });

    option = QStringLiteral("NewOption(6)");
    // The answer is the option's index plus one: NewOption(6) gives 7, and NewOption(1) gives 2.
    EXPECT_EQ(FrameHooks.ChooseNewDocument(), std::optional<int>(7));
    EXPECT_EQ(NewDocType, 7);
    EXPECT_TRUE(DialogResultOK);
    option = QStringLiteral("NewOption(1)");
    EXPECT_EQ(FrameHooks.ChooseOpenDocument(), std::optional<int>(2));
    EXPECT_EQ(NewDocType, 2);

    option.clear();
    EXPECT_EQ(FrameHooks.ChooseNewDocument(), std::nullopt);
    EXPECT_EQ(FrameHooks.ChooseOpenDocument(), std::nullopt);
    // The 2 is left from the last accepted choice; cancelling changes only DialogResultOK.
    EXPECT_EQ(NewDocType, 2);
    EXPECT_FALSE(DialogResultOK);
    // Two choices and two cancels: each call opened its own dialog.
    EXPECT_EQ(answerer.DialogsSeen(), 4);
    // The hooks are global, so they are emptied to keep them from reaching later tests.
    FrameHooks = {};
}

} // namespace
