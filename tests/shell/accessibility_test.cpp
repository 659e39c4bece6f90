// What a screen reader is offered: the adjust dialog's two step buttons by their own names,
// every control of the memory, replay and front-panel windows by a name of its own, the zoom
// frame by its own title, and the docked windows' pop-up menus with their entries, reachable
// as the frame's menus are, in both languages.
#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QGroupBox>
#include <QMenu>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

#include "common/interface_texts.h"
#include "controller/ctrl_list_window.h"
#include "datasheet/data_sheet_tree.h"
#include "link/link_state.h"
#include "memwave/memwave_window_texts.h"
#include "memwave/memwave_window.h"
#include "panel/panel_window_texts.h"
#include "panel/virtual_keyboard.h"
#include "panel/virtual_panel.h"
#include "replay/replay_window.h"
#include "settingdlg/ctrl_dialog_adjust.h"
#include "waveform/wave_window.h"

namespace {

// An object without an accessible interface gives an empty name, which the tests then report as a
// failed comparison.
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
        // Assistive tools walk from parent to child and back, so the child's index must lead to
        // the same place it was taken from.
        EXPECT_EQ(accessible->indexOfChild(child), k);
        QStringList entries;
        for (int e = 0; e < child->childCount(); ++e) {
            // Separators are left out here as in EntryTexts, so the two lists can be compared
            // entry by entry.
            if (child->child(e)->role() != QAccessible::Separator)
                entries << child->child(e)->text(QAccessible::Name);
        }
        return entries;
    }
    return {};
}

// The texts the menu itself holds, as the expected side of the comparison. The '&' only marks the
// shortcut letter and is not part of a spoken name, so it is removed.
QStringList EntryTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator())
            texts << QString(action->text()).remove(QLatin1Char('&'));
    }
    return texts;
}

// The parameter is the language, 0 for Chinese and 1 for English, so each test runs once in both.
class AccessibilityTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        // Set before a test makes its window or dialog, because some texts are taken from the
        // current language when the object is made.
        Language = GetParam();
        LoadMessageTexts(Language);
    }
    void TearDown() override { Language = 1; }
};

TEST_P(AccessibilityTest, TheAdjustDialogsStepButtonsHaveNamesOfTheirOwn)
{
    // The dialog is given no language of its own here, so its names can come only from what SetUp
    // has loaded.
    CtrlDialogAdjust adjust;
    const QString increase = AccessibleName(adjust.DotAddRainBtn);
    const QString decrease = AccessibleName(adjust.DotSubRainBtn);
    EXPECT_EQ(increase, GetParam() == 0 ? QStringLiteral("增大") : QStringLiteral("Increase"));
    EXPECT_EQ(decrease, GetParam() == 0 ? QStringLiteral("减小") : QStringLiteral("Decrease"));
}

// A window whose controls a user presses, made and given its texts in `language`.
struct PressedWindow {
    const char* name;
    // Makes a new window each time and hands it to the caller, who owns it. The texts are loaded
    // inside, while the window's own type is still known, since each kind has a loader of its own.
    std::function<std::unique_ptr<QWidget>(int language)> make;
};

// The order matters: ControlsAreNamedByTheirLabelOrTheirAction picks its window by position, from
// 0 for the memory waveform to 3 for the virtual keyboard. A new window belongs at the end.
const PressedWindow PressedWindows[] = {
    {"memory waveform",
     [](int language) {
         auto window = std::make_unique<frmOpenWaveform>();
         SetMemoryWaveTexts(window.get(), language);
         return std::unique_ptr<QWidget>(std::move(window));
     }},
    {"record replay",
     [](int language) {
         auto window = std::make_unique<frmRecordPlay>();
         window->LoadLanguage(language);
         return std::unique_ptr<QWidget>(std::move(window));
     }},
    {"virtual panel",
     [](int language) {
         auto window = std::make_unique<frmV_Panel>(nullptr);
         LoadVPanelLanguage(window.get(), language);
         return std::unique_ptr<QWidget>(std::move(window));
     }},
    {"virtual keyboard",
     [](int language) {
         auto window = std::make_unique<frmV_Key>(nullptr);
         LoadVKeyLanguage(window.get(), language);
         return std::unique_ptr<QWidget>(std::move(window));
     }},
};

TEST_P(AccessibilityTest, EveryControlAUserPressesHasANameOfItsOwnWithinItsWindow)
{
    for (const PressedWindow& kind : PressedWindows) {
        const std::unique_ptr<QWidget> window = kind.make(GetParam());
        // From a name to the control that first had it. emplace does not replace an entry, so a
        // second control with the same name gets added == false and `place` still points to the
        // first, which lets the message name both.
        std::map<QString, QString> controlOfName;
        const QList<QAbstractButton*> controls = window->findChildren<QAbstractButton*>();
        // Without this a window where no button is found would pass, as the loop below would check
        // nothing.
        EXPECT_FALSE(controls.isEmpty()) << kind.name;
        for (QAbstractButton* control : controls) {
            // Trimmed, so a name made of blanks counts as no name, and two names that differ only
            // in outer blanks count as the same.
            const QString name = AccessibleName(control).trimmed();
            EXPECT_FALSE(name.isEmpty()) << kind.name << ": " << control->objectName().toStdString();
            const auto [place, added] = controlOfName.emplace(name, control->objectName());
            EXPECT_TRUE(added) << kind.name << ": " << control->objectName().toStdString() << " and "
                               << place->second.toStdString() << " are both \"" << name.toStdString() << '"';
        }
    }
}

TEST_P(AccessibilityTest, ControlsAreNamedByTheirLabelOrTheirAction)
{
    const struct {
        // The position in PressedWindows.
        int window;
        const char* control;
        const char16_t* english;
        const char16_t* chinese;
    } cases[] = {
        {0, "abtnCH1DivInc", u"CH1 Volts/Div up", u"CH1 档位 增大"},
        {0, "abtnTimeDivDec", u"Time/Div down", u"时基 减小"},
        {0, "FlatBttn4", u"Output bitmap", u"输出位图文件"},
        {1, "AresBtnPlay(5)", u"Next frame", u"后一帧"},
        {1, "FlatBttn3", u"Print preview", u"打印预览"},
        {2, "VK_V_Pos_Inc", u"V POS +", u"V POS +"},
        {3, "VK_Measure", u"MEASURE", u"MEASURE"},
        {3, "VK_Trig_Force", u"FORCE", u"FORCE"},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<QWidget> window = PressedWindows[c.window].make(GetParam());
        // The control is found by its object name, so "AresBtnPlay(5)" is one literal name and the
        // brackets are part of it.
        auto* control = window->findChild<QAbstractButton*>(QLatin1String(c.control));
        ASSERT_NE(control, nullptr) << c.control;
        // The front-panel rows expect the same text in both languages. The others change with it,
        // and the step buttons join their label and their direction, as in "CH1 Volts/Div up".
        EXPECT_EQ(AccessibleName(control), QString::fromUtf16(GetParam() == 0 ? c.chinese : c.english)) << c.control;
    }
}

TEST_P(AccessibilityTest, TheZoomFrameIsAnnouncedByItsOwnTitle)
{
    frmWave wave;
    wave.LoadLanguage(GetParam());
    // Both frames are checked, so a title that ended up on the wrong one of the two is noticed.
    EXPECT_EQ(AccessibleName(wave.Frame6), GetParam() == 0 ? QStringLiteral("缩放") : QStringLiteral("Zoom"));
    EXPECT_EQ(AccessibleName(wave.FrameDisplay), GetParam() == 0 ? QStringLiteral("显示") : QStringLiteral("Display"));
}

TEST_P(AccessibilityTest, TheDockedWindowsOfferTheirPopupMenusWithEveryEntry)
{
    frmCtrlList controller;
    controller.LoadLanguage(GetParam());
    const QStringList controllerEntries = OfferedPopupEntries(&controller);
    // The expected entries come from the menu itself and not from a fixed list, so a new entry
    // needs no change here as long as it is offered to screen readers too.
    EXPECT_EQ(controllerEntries, EntryTexts(controller.findChild<QMenu*>(QStringLiteral("popmenu1"))));
    // Two empty lists would also be equal. The least number makes sure that a menu was really
    // offered and filled.
    EXPECT_GE(controllerEntries.size(), 9);

    frmDataSheetTree browser;
    browser.LoadLanguage(GetParam());
    const QStringList browserEntries = OfferedPopupEntries(&browser);
    EXPECT_EQ(browserEntries, EntryTexts(browser.findChild<QMenu*>(QStringLiteral("pop_mnu1"))));
    EXPECT_GE(browserEntries.size(), 5);
}

// Gives the runs readable names in place of 0 and 1. GoogleTest accepts only letters, digits and
// underscores here, and each name must differ.
INSTANTIATE_TEST_SUITE_P(Languages, AccessibilityTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 0 ? "Chinese" : "English");
                         });

} // namespace
