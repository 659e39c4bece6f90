// The node action dispatcher and the value offers of every group. Groups are tried in the
// tree's order by their labels in the current language; Virtual Panel has no action yet and
// runs only the tail. A dialog the action shows is a child of the controller window that goes
// when the action ends; nodes are written through the node table, since a download may rebuild the
// tree while a dialog is open.
#include "controller/ctrl_node_actions.h"

#include "common/interface_texts.h"
#include "controller/controller_state.h"
#include "controller/ctrl_list_window.h"
#include "controller/ctrl_path.h"
#include "controller/ctrl_settings.h"
#include "controller/ctrl_tree.h"
#include "controller/ctrl_value_offers.h"
#include "controller/trigger_half_readback.h"
#include "link/command_layer.h"
#include "link/link_state.h"
#include "link/pause.h"
#include "settingdlg/ctrl_dialog.h"
#include "settingdlg/ctrl_dialog_adjust.h"
#include "settingdlg/threshold_presets.h"
#include "settingdlg/typed_number.h"
#include "settingdlg/volt_div_adjust.h"
#include "values/number_format.h"
#include "values/reply_parsing.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Milliseconds between sending the auto-set command and starting the settings download, so the
// action takes at least four seconds.
constexpr int AutoSetPauseMs = 4000;

// Returns a reference into the label table of the current language. Groups and items are
// recognised by comparing text with these entries, so a path built in another language matches no
// branch.
const QString& Label(int entry)
{
    return CtrlTreeLabels[entry];
}

const QString& Word(int entry)
{
    return SettingValueNames[entry];
}

// Everything one action works with.
struct Action {
    // References only: they point at locals and arguments of RunCtrlNodeAction, so an Action must
    // not be kept after RunGroup returns.
    frmCtrlList& window;
    CtrlDialog& dialog;
    const CtrlPathParts& parts;
};

void ShowDialog(CtrlDialog& dialog, const QString& key)
{
    // The key has to be in place before exec, which returns only once the dialog is closed; set
    // afterwards, it would still be the blank one while the user makes a choice.
    CtrlEditKey = key;
    dialog.exec();
}

void OfferList(const Action& action, const QString& caption, const QStringList& entries, const QString& key)
{
    action.dialog.PrepareList(caption, entries, action.parts.value);
    ShowDialog(action.dialog, key);
}

void OfferTypedTime(const Action& action, const QString& caption, const QString& key)
{
    // The node shows the time as reply text, so it is converted to the typed form before it enters
    // the box.
    action.dialog.PrepareTyped(caption, TimeReplyToExpText(action.parts.value), CtrlDialog::Quantity::Time);
    ShowDialog(action.dialog, key);
}

// A list that one of the controller window's fillers appends, then the node's value selected.
void OfferFilled(const Action& action, const QString& caption, const QString& key, void (frmCtrlList::*fill)(CtrlDialog&))
{
    action.dialog.Frame->setTitle(caption);
    // The fillers append and don't clear, so entries left in the combo would end up in front of
    // the new ones.
    action.dialog.Combo->clear();
    (action.window.*fill)(action.dialog);
    // Runs after the fill because it searches the entries just added. A value that is not among
    // them gives -1, which leaves the combo without a selection.
    action.dialog.Combo->setCurrentIndex(
        action.dialog.Combo->findText(action.parts.value, Qt::MatchExactly | Qt::MatchCaseSensitive));
    ShowDialog(action.dialog, key);
}

void OfferTimeDiv(const Action& action, const QString& caption, const QString& key)
{
    OfferFilled(action, caption, key, &frmCtrlList::SetCtrlDialogTimeDivNum);
}

void RunRunningControl(const Action& action)
{
    const QString& item = action.parts.item;
    if (item == Label(LRunStop)) {
        // The key here is the item's label alone, whereas the other groups put their own label in
        // front of it.
        OfferList(action, item, {Word(WordRun), Word(WordStop)}, Label(LRunStop));
    } else if (item == Label(LAutoSet)) {
        SendCommand(QStringLiteral(":AUTO"));
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        // The pause stands between the command and the download, so the settings are not requested
        // right after :AUTO has been sent.
        Sleep(AutoSetPauseMs);
        // The progress window of the download gives the pointer back when it closes; without
        // a download nothing else would.
        if (!action.window.cmdDownload_Click() && QGuiApplication::overrideCursor() != nullptr)
            QGuiApplication::restoreOverrideCursor();
    } else if (item == Label(LSetTrig50)) {
        // The command goes first: a read-back made before it would report the trigger as it was,
        // not as the command leaves it.
        SendCommand(QStringLiteral(":TRIG%50"));
        ReadBackTriggerAtHalf();
    } else if (item == Label(LForceTrigger)) {
        SendCommand(QStringLiteral(":FORCETRIG"));
    }
}

void OpenVoltDivAdjust(const Action& action, int channel)
{
    // This dialog lives on the stack and is gone when the function returns. The action's shared
    // value dialog is not shown for volts/div, and CtrlEditKey keeps the blank that
    // RunCtrlNodeAction gave it.
    CtrlDialogAdjust adjust(&action.window);
    adjust.FrameAdjust->setTitle(action.parts.item);
    // 0 stands for channel 1 and 1 for channel 2. It is set before exec so that the dialog runs
    // with the right channel.
    AdjustKind = static_cast<std::uint8_t>(channel == 1 ? 0 : 1);
    // Button 1 is checked when the steps are fine, button 0 otherwise.
    adjust.OptVoltDiv[AdjustStepsFine() ? 1 : 0]->setChecked(true);
    adjust.txtDispValue->setText(action.parts.value);
    adjust.exec();
}

void RunChannel(const Action& action, int channel)
{
    const QString& item = action.parts.item;
    // The channel's label in front keeps the two channels apart: Coupling gives CH1's label plus
    // Coupling for channel 1, and CH2's label plus Coupling for channel 2.
    const QString key = Label(channel == 1 ? LCh1 : LCh2) + item;
    if (item == Label(LDisplay) || item == Label(LBwLimit)) {
        OfferList(action, item, {Word(WordOn), Word(WordOff)}, key);
    } else if (item == Label(LVoltDiv)) {
        OpenVoltDivAdjust(action, channel);
    } else if (item == Label(LOffset)) {
        // The value text is parsed to a number and written out again as a general number, so the
        // box starts with a plain figure in place of the node's reply text.
        action.dialog.PrepareTyped(item, GeneralNumberText(ParseVoltReply(action.parts.value)), CtrlDialog::Quantity::Voltage);
        ShowDialog(action.dialog, key);
    } else if (item == Label(LCoupling)) {
        OfferList(action, item, {Word(WordDc), Word(WordAcCoupling), Word(WordGnd)}, key);
    } else if (item == Label(LProbe)) {
        OfferList(action, item, ProbeOffers(), key);
    }
}

// The threshold form; the box takes the leading number of `userLevel` when the value is no
// family name.
void OfferThreshold(const Action& action, const QString& userLevel)
{
    CtrlDialog& dialog = action.dialog;
    // The key is the analyser's threshold even when the trigger's Level opens this form for a
    // digital source, so both ways in edit the same setting. It is set here because this function
    // calls exec itself and does not go through ShowDialog.
    CtrlEditKey = Label(LLa) + Label(LThreshold);
    dialog.MoveToThresholdLayout();
    dialog.Frame->setTitle(action.parts.item);
    dialog.Combo->clear();
    // The user entry has to stay last, because the selection below finds it as count() - 1. With
    // three families, for example, the combo holds four entries and the user entry is index 3.
    dialog.Combo->addItems(ThresholdFamilies() << Word(WordUser));
    const QString& value = action.parts.value;
    const std::optional<QString> family = ThresholdFamilyNumber(value);
    dialog.Combo->setCurrentIndex(family ? dialog.Combo->findText(value) : dialog.Combo->count() - 1);
    // A family brings its own number; otherwise the leading number of userLevel is taken. The text
    // is written after the combo's index is set, so it stands over anything a change of index may
    // have put in the box.
    const QString number = family.value_or(LeadingNumberText(userLevel));
    // Typing is open only for a user level; with a family selected the number follows from the
    // family.
    dialog.EnableTypedNumber(!family);
    dialog.inputTxt->setText(number);
    dialog.inputTxt->show();
    for (int i = 0; i < 4; ++i)
        dialog.cmdEnter[i]->show();
    dialog.exec();
}

void RunLogicAnalyser(const Action& action)
{
    const QString& item = action.parts.item;
    const QString& sub = action.parts.subItem;
    // A single blank in subItem means that the path ended at the item. SplitCtrlPath assigns
    // subItem only when another backslash follows the item, so Display or Position itself offers
    // nothing.
    const bool belowItem = sub != QLatin1String(" ");
    if (item == Label(LDisplay)) {
        // The key names the group and the item but not the digital line; the line's label goes
        // only into the caption.
        if (belowItem)
            OfferList(action, sub, {Word(WordOn), Word(WordOff)}, Label(LLa) + Label(LDisplay));
    } else if (item == Label(LPosition)) {
        if (belowItem)
            OfferList(action, sub, LinePositionOffers(), Label(LLa) + Label(LPosition));
    } else if (item == Label(LThreshold)) {
        // The user level comes from the settings record here, while the trigger's Level passes its
        // own node value.
        OfferThreshold(action, CtrlSettings.LaThreshold);
    } else if (item == Label(LReset)) {
        SendCommand(QStringLiteral(":LA:POSITION:RESET"));
    }
}

// False for the one action that ends without the tail: the main delay outside Y-T.
bool RunTimeBase(const Action& action)
{
    const QString& item = action.parts.item;
    const QString& sub = action.parts.subItem;
    const QString& timeBase = Label(LTimeBase);
    if (item == Label(LCh1) || item == Label(LCh2)) {
        // The key has three parts here, time base, channel and entry, so a channel's Time/Div
        // stays distinct from the main one, whose key has two.
        if (sub == Label(LTimeDiv))
            OfferTimeDiv(action, sub, timeBase + item + sub);
        else if (sub == Label(LDelay))
            OfferTypedTime(action, sub, timeBase + item + sub);
    } else if (item == Label(LTimeDiv)) {
        OfferTimeDiv(action, item, timeBase + item);
    } else if (item == Label(LDelay)) {
        // The format is read from the record, not asked from the instrument. In X-Y or Roll no
        // dialog opens, and the false result leaves CtrlSelectedPath as it was.
        if (CtrlSettings.TimebaseFormat != QLatin1String("Y-T"))
            return false;
        OfferTypedTime(action, item, timeBase + item);
    } else if (item == Label(LFormat)) {
        // The format names are literals and do not change with the language, which is why the
        // delay branch can compare the record with "Y-T" directly.
        OfferList(action, item, {QStringLiteral("Y-T"), QStringLiteral("X-Y"), QStringLiteral("Roll")}, timeBase + item);
    }
    // Also reached when no item matched, so the tail runs then too.
    return true;
}

void OfferLevelLadder(const Action& action, const QString& caption, const QString& key)
{
    OfferFilled(action, caption, key, &frmCtrlList::SetCtrlDialogTrigLevelNum);
}

void OfferSensitivityLadder(const Action& action, const QString& caption, const QString& key)
{
    OfferFilled(action, caption, key, &frmCtrlList::SetCtrlDialogTrigSensitivityNum);
}

bool MethodIs(int word)
{
    // Both sides are display words, so this holds only while the record's words are in the same
    // language as the word table.
    return CtrlSettings.TriggerMethod == Word(word);
}

// The offers that the main trigger and the alternate channels share; false for a label that
// is none of them.
bool OfferTriggerItem(const Action& action, const QString& label, const QString& key, const QString& videoStandard)
{
    // The caller supplies the key, so one label can serve the main trigger and both alternate
    // channels. videoStandard matters for the line number alone, whose range of offers depends on
    // it. Level, Level A and Level B share one ladder and differ by caption and key.
    if (label == Label(LSlope))
        OfferList(action, label, {Word(WordRising), Word(WordFalling), Word(WordAlternation)}, key);
    else if (label == Label(LCoupling))
        OfferList(action, label, {Word(WordDc), Word(WordAcCoupling), Word(WordHf), Word(WordLf)}, key);
    else if (label == Label(LPolarity))
        OfferList(action, label, {Word(WordNegative), Word(WordPositive)}, key);
    else if (label == Label(LSync))
        OfferList(action, label, {Word(WordAllLines), Word(WordLine), Word(WordOddField), Word(WordEvenField)}, key);
    else if (label == Label(LLineNumber))
        OfferList(action, label, VideoLineOffers(videoStandard), key);
    else if (label == Label(LVideoStandard))
        OfferList(action, label, {QStringLiteral("NTSC"), QStringLiteral("PAL/SECAM")}, key);
    else if (label == Label(LLevel) || label == Label(LLevelA) || label == Label(LLevelB))
        OfferLevelLadder(action, label, key);
    else if (label == Label(LSensitivity))
        OfferSensitivityLadder(action, label, key);
    else if (label == Label(LPulseMode))
        OfferList(action, label,
                  {Word(WordPulsePlusLessThan), Word(WordPulsePlusGreaterThan), Word(WordPulsePlusEqual),
                   Word(WordPulseMinusLessThan), Word(WordPulseMinusGreaterThan), Word(WordPulseMinusEqual)},
                  key);
    else if (label == Label(LSlopeMode))
        OfferList(action, label,
                  {Word(WordSlopePlusLessThan), Word(WordSlopePlusGreaterThan), Word(WordSlopePlusEqual),
                   Word(WordSlopeMinusLessThan), Word(WordSlopeMinusGreaterThan), Word(WordSlopeMinusEqual)},
                  key);
    else if (label == Label(LPulseWidth) || label == Label(LHoldoff) || label == Label(LSlopeTime))
        OfferTypedTime(action, label, key);
    else
        return false;
    return true;
}

void RunAlternateItem(const Action& action, const QString& channel)
{
    const QString& sub = action.parts.subItem;
    // Trigger, channel and entry together, so Slope under CH1 and Slope under CH2 get different
    // keys, and neither equals the main trigger's Slope key.
    const QString key = Label(LTrigger) + channel + sub;
    if (sub == Label(LTrigType)) {
        // An alternate channel has four types; Alternative, Pattern and Duration are methods of
        // the main trigger only.
        OfferList(action, sub, {Word(WordEdge), Word(WordPulse), Word(WordVideo), Word(WordSlope)}, key);
        return;
    }
    // Each alternate channel has its own video standard in the record, and the line number offers
    // must follow that one, not the main trigger's.
    const QString& standard = channel == Label(LCh1) ? CtrlSettings.AltCh1VideoStandard : CtrlSettings.AltCh2VideoStandard;
    // The result is ignored: a label that is not shared shows no dialog, and the action still ends
    // with the tail.
    OfferTriggerItem(action, sub, key, standard);
}

void RunTrigger(const Action& action)
{
    const QString& item = action.parts.item;
    const QString& sub = action.parts.subItem;
    const QString key = Label(LTrigger) + item;
    // A channel is a label from "CH1" to "CH2" in text order: the two alternate channels.
    if (item >= Label(LCh1) && item <= Label(LCh2)) {
        // The channel node itself has no value to edit; only the entries below it do.
        if (sub != QLatin1String(" "))
            RunAlternateItem(action, item);
        return;
    }
    if (item == Label(LMethod)) {
        QStringList methods = {Word(WordEdge), Word(WordPulse), Word(WordVideo), Word(WordSlope), Word(WordAlternative)};
        // Pattern and Duration are offered only on an instrument with the logic analyser.
        if (ScopeHasLA)
            methods << Word(WordPattern) << Word(WordDuration);
        OfferList(action, item, methods, key);
    } else if (item == Label(LSource)) {
        // The list depends on the method. Edge adds the AC line, and Edge or Pulse adds the
        // digital lines if the analyser is present. With Pulse and an analyser the offers are CH1,
        // CH2, EXT, EXT5 and the digital lines, without the AC line.
        QStringList sources = {QStringLiteral("CH1"), QStringLiteral("CH2"), QStringLiteral("EXT"), QStringLiteral("EXT5")};
        if (MethodIs(WordEdge))
            sources << Word(WordAcLine);
        CtrlDialog& dialog = action.dialog;
        dialog.Frame->setTitle(item);
        dialog.Combo->clear();
        dialog.Combo->addItems(sources);
        if ((MethodIs(WordEdge) || MethodIs(WordPulse)) && ScopeHasLA)
            action.window.AddLaSource(dialog);
        // The search comes after AddLaSource; before it, a digital line as the present source
        // would not be found and the combo would open without a selection.
        dialog.Combo->setCurrentIndex(dialog.Combo->findText(action.parts.value, Qt::MatchExactly | Qt::MatchCaseSensitive));
        ShowDialog(dialog, key);
    } else if (item == Label(LMode)) {
        OfferList(action, item, {Word(WordAuto), Word(WordSweepNormal), Word(WordSingle)}, key);
    } else if (item == Label(LLevel)) {
        // The level of a digital line is the analyser's threshold.
        const bool digital = (MethodIs(WordEdge) && CtrlSettings.EdgeSource.startsWith(QLatin1Char('D'))) ||
                             (MethodIs(WordPulse) && CtrlSettings.PulseSource.startsWith(QLatin1Char('D')));
        // The node's own value serves as user level, so its leading number fills the box when it
        // is no family name.
        if (digital)
            OfferThreshold(action, action.parts.value);
        else
            OfferLevelLadder(action, item, key);
    } else if (item == Label(LCode)) {
        // The Code node only groups the lines below it, so a click on it offers nothing.
        if (sub == QLatin1String(" "))
            return;
        QStringList codes = {Label(LCodeHigh), Label(LCodeLow), Label(LCodeAny)};
        // The two edges are valid codes for Pattern; under another method the choice stays high,
        // low or any.
        if (MethodIs(WordPattern))
            codes << Label(LabelRising) << Label(LabelFalling);
        // The line's label is part of the key, so each line's code is told apart by the key
        // itself.
        OfferList(action, sub, codes, key + sub);
    } else if (item == Label(LQualifier)) {
        OfferList(action, item, {Word(WordLessThan), Word(WordGreaterThan), Word(WordEqual)}, key);
    } else if (item == Label(LDurationTime)) {
        OfferTypedTime(action, item, key);
    } else {
        // Whatever is not handled above goes to the offers shared with the alternate channels,
        // here with the main trigger's video standard.
        OfferTriggerItem(action, item, key, CtrlSettings.VideoStandard);
    }
}

void RunAcquire(const Action& action)
{
    const QString& item = action.parts.item;
    const QString key = Label(LAcquire) + item;
    if (item == Label(LSamplingMode))
        OfferList(action, item, {Word(WordEqualTime), Word(WordRealTime)}, key);
    else if (item == Label(LAcquisition))
        OfferList(action, item, {Word(WordAcquireNormal), Word(WordAverage), Word(WordPeakDetect)}, key);
    else if (item == Label(LAverages))
        OfferList(action, item, AverageOffers(), key);
}

void RunDisplay(const Action& action)
{
    const QString& item = action.parts.item;
    // LDisplayGroup is the label of the main group; LDisplay is a different entry, the item found
    // under the channels and the analyser.
    const QString key = Label(LDisplayGroup) + item;
    if (item == Label(LDisplayType))
        OfferList(action, item, {Word(WordVectors), Word(WordDots)}, key);
    else if (item == Label(LPersist))
        OfferList(action, item, {Word(WordOn), Word(WordOff)}, key);
    else if (item == Label(LGrid))
        OfferList(action, item, {Word(WordFull), Word(WordHalf), Word(WordNone)}, key);
    else if (item == Label(LClear))
        SendCommand(QStringLiteral(":DISPLAY:CLEAR"));
}

// False when the tail is not to run.
bool RunGroup(const Action& action)
{
    // The first match wins. A group without a branch falls through to true, so its action consists
    // of the tail alone.
    const QString& group = action.parts.group;
    if (group == Label(LRunningControl))
        RunRunningControl(action);
    else if (group == Label(LCh1))
        RunChannel(action, 1);
    else if (group == Label(LCh2))
        RunChannel(action, 2);
    else if (group == Label(LLa))
        RunLogicAnalyser(action);
    else if (group == Label(LTimeBase))
        return RunTimeBase(action);
    else if (group == Label(LTrigger))
        RunTrigger(action);
    else if (group == Label(LAcquire))
        RunAcquire(action);
    else if (group == Label(LDisplayGroup))
        RunDisplay(action);
    return true;
}

} // namespace

void RunCtrlNodeAction(frmCtrlList& window, const QString& path)
{
    const QString copy = path;
    // A blank key marks that no value is being edited. Actions that merely send a command leave it
    // so, and a key from an earlier action cannot linger.
    CtrlEditKey = QStringLiteral(" ");
    const CtrlPathParts parts = SplitCtrlPath(copy);
    // The window owns the dialog, so the dialog dies with it if the window is destroyed while the
    // action runs. The QPointer then turns null and the deleteLater below is skipped.
    const QPointer<CtrlDialog> dialog = new CtrlDialog(&window);
    dialog->ResetLayout();
    // dialog and parts must outlive this call, since the Action holds references to them and the
    // modal dialogs run inside it.
    const bool tail = RunGroup({window, *dialog, parts});
    if (dialog)
        dialog->deleteLater();
    // Clearing comes last and does not touch parts, which holds its own texts.
    if (tail)
        CtrlSelectedPath.clear();
}

void frmCtrlList::SetCtrlDialogTimeDivNum(CtrlDialog& dialog)
{
    // The format is asked from the instrument on each call, so the steps fit its present state
    // even if the record is behind. The reply is cut at the line feed so that the bare format name
    // reaches TimeDivOffers.
    const QString format = CutAtLineFeed(QueryCommand(QStringLiteral(":TIMEBASE:FORMAT?")));
    dialog.Combo->addItems(TimeDivOffers(format, BandwidthClass));
}

void frmCtrlList::AddLaSource(CtrlDialog& dialog)
{
    // Appends behind the analogue and external sources that RunTrigger has already put in, so it
    // must not clear the combo.
    dialog.Combo->addItems(LaSourceOffers());
}

void frmCtrlList::SetCtrlDialogTrigLevelNum(CtrlDialog& dialog)
{
    // Like the time/div and sensitivity fillers, it is called through the member pointer in
    // OfferFilled, so its signature must stay the same as theirs.
    dialog.Combo->addItems(TrigLevelOffers());
}

void frmCtrlList::SetCtrlDialogTrigSensitivityNum(CtrlDialog& dialog)
{
    dialog.Combo->addItems(TrigSensitivityOffers());
}
