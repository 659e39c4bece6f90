// The value dialog's window: its controls at their design places, the unit buttons, the
// threshold presets, the list's Enter and Esc, and the tail of the OK handling. No button is
// a default one, so Enter in the text box does nothing; Esc anywhere cancels.
#include "settingdlg/ctrl_dialog.h"

#include "common/interface_texts.h"
#include "common/message_box.h"
#include "common/twips_controls.h"
#include "controller/controller_state.h"
#include "common/frame_hooks.h"
#include "controller/ctrl_tree.h"
#include "settingdlg/ctrl_dialog_apply.h"
#include "common/window_text_apply.h"
#include "settingdlg/setting_dialog_texts.h"
#include "settingdlg/threshold_presets.h"
#include "settingdlg/typed_number.h"
#include "values/number_format.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace {

// Creates every control once at fixed twips coordinates, then lets the node actions rearrange the
// same widgets by moving, showing and hiding them. OK, Enter in the list and the unit buttons
// share one confirm path; a unit button first rewrites the typed number in base units. That path
// hands the list text and the typed text to ApplyCtrlSetting, whose outcome decides whether the
// window stays open, closes, or closes and then shows a message. ResetLayout belongs before
// PrepareTyped, which shows what it needs but does not hide buttons left visible.
constexpr int DesignWidth = 3180;
constexpr int DesignHeight = 1320;
constexpr int ListTop = 510;
constexpr int TextTop = 390;
constexpr int UnitTop = 750;
constexpr int ThresholdListTop = 235;
constexpr int ThresholdTextTop = 595;
constexpr int ThresholdUnitTop = 925;
// Index of the mV button and also the number of time-unit buttons before it, so loops that stop
// here cover m, u, n and p.
constexpr int MilliVolts = 4;
// Runs parallel to the captions, the factors and cmdEnter, so all four need the same length and
// order. The first and last share a place because PrepareTyped shows either m or mV.
constexpr int UnitLefts[] = {270, 630, 990, 1350, 270};
constexpr const char* UnitCaptions[] = {"m", "u", "n", "p", "mV"};
constexpr double UnitFactors[] = {0.001, 0.000001, 1E-9, 1E-12, 0.001};


void MoveTop(QWidget* control, int twips)
{
    control->move(control->x(), TwipsToPixels(twips));
}

} // namespace

// Adds the screen's own origin, so the window stays on its monitor in a multi-screen desktop. On a
// screen 1920 wide, a window 200 wide lands 860 from the left edge.
void CentreOnScreen(QWidget& window)
{
    if (const QScreen* screen = window.screen()) {
        const QRect area = screen->geometry();
        window.move(area.x() + (area.width() - window.width()) / 2, area.y() + (area.height() - window.height()) / 2);
    }
}

CtrlDialog::CtrlDialog(QWidget* parent)
    : QDialog(parent, SettingDialogFlags)
{
    setObjectName(QStringLiteral("CtrlDialog"));
    setFixedSize(TwipsToPixels(DesignWidth), TwipsToPixels(DesignHeight));
    Frame = NewControl<QGroupBox>(this, "Frame", 60, 0, 3075, 1275);
    Combo = NewControl<QComboBox>(Frame, "Combo", 300, ListTop, 1335, 315);
    Combo->setEditable(false);
    // Key presses reach the focused list before the dialog, so Enter and Esc have to be caught on
    // the list itself.
    Combo->installEventFilter(this);
    inputTxt = NewControl<QLineEdit>(Frame, "inputTxt", 300, TextTop, 1335, 285);
    inputTxt->setText(QStringLiteral("Text1"));
    for (int i = 0; i < static_cast<int>(cmdEnter.size()); ++i) {
        const QByteArray name = "cmdEnter" + QByteArray::number(i);
        cmdEnter[i] = NewControl<QPushButton>(Frame, name.constData(), UnitLefts[i], UnitTop, i == MilliVolts ? 345 : 255, 255);
        cmdEnter[i]->setText(QLatin1String(UnitCaptions[i]));
        connect(cmdEnter[i], &QPushButton::clicked, this, [this, i] { cmdEnter_Click(i); });
    }
    cmdOK = NewControl<QPushButton>(Frame, "cmdOK", 1890, 270, 825, 315);
    cmdOK->setText(QStringLiteral("OK"));
    cmdCancel = NewControl<QPushButton>(Frame, "cmdCancel", 1890, 690, 825, 315);
    cmdCancel->setText(QStringLiteral("Cancel"));
    // Qt makes push buttons inside a dialog auto-default, so without clearing both flags Enter in
    // the text box would click one.
    for (QPushButton* button : {cmdOK, cmdCancel, cmdEnter[0], cmdEnter[1], cmdEnter[2], cmdEnter[3], cmdEnter[4]}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(cmdOK, &QPushButton::clicked, this, &CtrlDialog::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &CtrlDialog::cmdCancel_Click);
    // The pick itself, not a change made by code, so that the node action's preparation of
    // the threshold stands.
    connect(Combo, &QComboBox::activated, this, &CtrlDialog::Combo_Click);
    LoadCtrlDialogLanguage();
}

void CtrlDialog::ResetLayout()
{
    MoveTop(Combo, ListTop);
    MoveTop(inputTxt, TextTop);
    // The mV button is left out because MoveToThresholdLayout does not move it either.
    for (int i = 0; i < MilliVolts; ++i)
        MoveTop(cmdEnter[i], UnitTop);
    Combo->show();
    inputTxt->hide();
    for (QPushButton* button : cmdEnter)
        button->hide();
}

void CtrlDialog::PrepareList(const QString& caption, const QStringList& entries, const QString& value)
{
    Frame->setTitle(caption);
    Combo->clear();
    Combo->addItems(entries);
    // findText gives -1 for a value not in the list, which clears the selection and leaves
    // currentText empty.
    Combo->setCurrentIndex(Combo->findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void CtrlDialog::PrepareTyped(const QString& caption, const QString& number, Quantity quantity)
{
    Frame->setTitle(caption);
    Combo->hide();
    inputTxt->setText(number);
    inputTxt->show();
    if (quantity == Quantity::Voltage) {
        cmdEnter[MilliVolts]->show();
        // The time buttons stay hidden as ResetLayout left them.
        return;
    }
    for (int i = 0; i < MilliVolts; ++i)
        cmdEnter[i]->show();
}

void CtrlDialog::MoveToThresholdLayout()
{
    MoveTop(Combo, ThresholdListTop);
    MoveTop(inputTxt, ThresholdTextTop);
    for (int i = 0; i < MilliVolts; ++i)
        MoveTop(cmdEnter[i], ThresholdUnitTop);
}

void CtrlDialog::EnableTypedNumber(bool enabled)
{
    inputTxt->setEnabled(enabled);
    for (int i = 0; i < MilliVolts; ++i)
        cmdEnter[i]->setEnabled(enabled);
}

void CtrlDialog::LoadCtrlDialogLanguage()
{
    ApplyWindowTexts(this, CtrlDialogTexts, Language);
}

bool CtrlDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Combo && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cmdOK_Click();
            // Reporting the key as handled keeps the list from acting on it too.
            return true;
        }
        if (key == Qt::Key_Escape) {
            cmdCancel_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CtrlDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CentreOnScreen(*this);
}

void CtrlDialog::cmdOK_Click()
{
    // Both texts are passed whichever control is visible; the branch takes the one it needs.
    const ApplyOutcome outcome = ApplyCtrlSetting({Combo->currentText(), inputTxt->text()});
    if (outcome.keepOpen)
        return;
    CtrlFileModified = true;
    accept();
    // Shown after accept, so the message does not wait behind a dialog that is still open.
    if (outcome.clamped)
        ShowMessage(MessageIcon::None, outcome.clampMessage, AppTitle);
}

void CtrlDialog::cmdCancel_Click()
{
    reject();
}

void CtrlDialog::cmdEnter_Click(int index)
{
    const std::optional<double> number = TypedNumberOrWarn(inputTxt->text());
    if (!number)
        return;
    // The text is replaced by its value in base units before it is applied: 5 with "m" becomes 5 *
    // 0.001 = 0.005.
    inputTxt->setText(GeneralNumberText(*number * UnitFactors[index]));
    cmdOK_Click();
}

void CtrlDialog::Combo_Click()
{
    // Other settings also use the list, and for them a pick must not touch the text box.
    if (CtrlEditKey != CtrlTreeLabels[LLa] + CtrlTreeLabels[LThreshold])
        return;
    const std::optional<QString> family = ThresholdFamilyNumber(Combo->currentText());
    inputTxt->setText(family.value_or(UserThresholdNumber));
    // Picking TTL shows 1.4 and locks typing; an entry that is no family shows 1.0 and unlocks it.
    EnableTypedNumber(!family);
}
