// The waveform windows' texts at a language switch and when the data browser shows a
// window again: the open ones change, a closed one is skipped, and the progress label's
// Chinese text differs between the two ways.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTreeWidget>

#include "datasheet/data_sheet_registry.h"
#include "wave_window_fixture.h"

namespace {

using WaveWindowLanguageTest = WaveWindowTest;

// The browser's double click on the window's node.
void ShowFromBrowser(const QString& name)
{
    QTreeWidget* tree = SheetTreeView;
    for (int i = 0; i < SheetNode->childCount(); ++i) {
        QTreeWidgetItem* node = SheetNode->child(i);
        if (node->text(0) != name)
            continue;
        tree->setCurrentItem(node);
        DataBrowser()->SetActiveForm();
        return;
    }
    ADD_FAILURE() << "no node " << name.toStdString();
}

TEST_F(WaveWindowLanguageTest, ASwitchReachesTheOpenWindowsOnlyAndTheBrowserShowsTheCurrentLanguage)
{
    frmWave* open = AddWindow();
    frmWave* closing = AddWindow();
    ASSERT_TRUE(open && closing);
    EXPECT_EQ(open->cmdRefresh->text(), "     Refresh");
    EXPECT_EQ(open->LblRefreshText->text(), "Refreshing");
    SubWindow(closing)->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(frmWaveWin[1], nullptr);

    Language = 0;
    ApplySheetWindowsLanguage(0);
    EXPECT_EQ(open->cmdRefresh->text(), QStringLiteral("  更新 ."));
    EXPECT_EQ(open->cmdRefresh->toolTip(), QStringLiteral("更新数据(F5)"));
    EXPECT_EQ(open->OptionColor[1]->text(), QStringLiteral("黑白"));
    EXPECT_EQ(open->Frame6->title(), QStringLiteral("缩放"));
    EXPECT_EQ(open->LblRefreshText->text(), QStringLiteral("更新"));
    EXPECT_EQ(frmWaveWin[1], nullptr);

    ShowFromBrowser(QStringLiteral("Wave1"));
    ASSERT_TRUE(QTest::qWaitFor([] { return frmWaveWin[1] != nullptr && WaveWin[1].InUse; }));
    EXPECT_EQ(frmWaveWin[1]->cmdRefresh->text(), QStringLiteral("  更新 ."));
    EXPECT_EQ(frmWaveWin[1]->LblRefreshText->text(), QStringLiteral("     更新"));

    // Language 2 changes nothing on any window.
    LoadAllWaveLanguage(2);
    EXPECT_EQ(open->LblRefreshText->text(), QStringLiteral("更新"));
    LoadAllWaveLanguage(1);
    EXPECT_EQ(open->OptionColor[1]->text(), "B&&W");
    EXPECT_EQ(frmWaveWin[1]->LblRefreshText->text(), "Refreshing");
}

} // namespace
