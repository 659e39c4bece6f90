// What a screen reader is offered: the adjust dialog's two step buttons by their own names,
// the zoom frame by its own title, and the docked windows' pop-up menus with their entries,
// reachable as the frame's menus are, in both languages.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QGroupBox>
#include <QMenu>
#include <QToolButton>
#include <gtest/gtest.h>

#include "common/interface_texts.h"
#include "controller/ctrl_list_window.h"
#include "datasheet/data_sheet_tree.h"
#include "link/link_state.h"
#include "settingdlg/ctrl_dialog_adjust.h"
#include "waveform/wave_window.h"

namespace {

QString AccessibleName(QObject* object)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible != nullptr ? accessible->text(QAccessible::Name) : QString();
}

// The entries' names of the pop-up menu the owner's accessible object offers among its
// children; empty when it offers none.
QStringList OfferedPopupEntries(QWidget* owner)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(owner);
    for (int k = 0; accessible != nullptr && k < accessible->childCount(); ++k) {
        QAccessibleInterface* child = accessible->child(k);
        if (child == nullptr || child->role() != QAccessible::PopupMenu)
            continue;
        EXPECT_EQ(accessible->indexOfChild(child), k);
        QStringList entries;
        for (int e = 0; e < child->childCount(); ++e) {
            if (child->child(e)->role() != QAccessible::Separator)
                entries << child->child(e)->text(QAccessible::Name);
        }
        return entries;
    }
    return {};
}

QStringList EntryTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator())
            texts << QString(action->text()).remove(QLatin1Char('&'));
    }
    return texts;
}

class AccessibilityTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        Language = GetParam();
        LoadMessageTexts(Language);
    }
    void TearDown() override { Language = 1; }
};

TEST_P(AccessibilityTest, TheAdjustDialogsStepButtonsHaveNamesOfTheirOwn)
{
    CtrlDialogAdjust adjust;
    const QString increase = AccessibleName(adjust.DotAddRainBtn);
    const QString decrease = AccessibleName(adjust.DotSubRainBtn);
    EXPECT_EQ(increase, GetParam() == 0 ? QStringLiteral("增大") : QStringLiteral("Increase"));
    EXPECT_EQ(decrease, GetParam() == 0 ? QStringLiteral("减小") : QStringLiteral("Decrease"));
}

TEST_P(AccessibilityTest, TheZoomFrameIsAnnouncedByItsOwnTitle)
{
    frmWave wave;
    wave.LoadLanguage(GetParam());
    EXPECT_EQ(AccessibleName(wave.Frame6), GetParam() == 0 ? QStringLiteral("缩放") : QStringLiteral("Zoom"));
    EXPECT_EQ(AccessibleName(wave.FrameDisplay), GetParam() == 0 ? QStringLiteral("显示") : QStringLiteral("Display"));
}

TEST_P(AccessibilityTest, TheDockedWindowsOfferTheirPopupMenusWithEveryEntry)
{
    frmCtrlList controller;
    controller.LoadLanguage(GetParam());
    const QStringList controllerEntries = OfferedPopupEntries(&controller);
    EXPECT_EQ(controllerEntries, EntryTexts(controller.findChild<QMenu*>(QStringLiteral("popmenu1"))));
    EXPECT_GE(controllerEntries.size(), 9);

    frmDataSheetTree browser;
    browser.LoadLanguage(GetParam());
    const QStringList browserEntries = OfferedPopupEntries(&browser);
    EXPECT_EQ(browserEntries, EntryTexts(browser.findChild<QMenu*>(QStringLiteral("pop_mnu1"))));
    EXPECT_GE(browserEntries.size(), 5);
}

INSTANTIATE_TEST_SUITE_P(Languages, AccessibilityTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 0 ? "Chinese" : "English");
                         });

} // namespace
