// The node action dispatcher and the value offers of Running Control, the channels, the logic
// analyser and the time base. Groups are tried in the tree's order by their labels in the
// current language; Trigger, Acquire, Display and Virtual Panel have no actions yet and run
// only the tail. A dialog the action shows is a child of the controller window that goes when
// the action ends; nodes are written through the node table, since a download may rebuild the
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

constexpr int AutoSetPauseMs = 4000;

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
    frmCtrlList& window;
    CtrlDialog& dialog;
    const CtrlPathParts& parts;
};

void ShowDialog(CtrlDialog& dialog, const QString& key)
{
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
    action.dialog.PrepareTyped(caption, TimeReplyToExpText(action.parts.value), CtrlDialog::Quantity::Time);
    ShowDialog(action.dialog, key);
}

void OfferTimeDiv(const Action& action, const QString& caption, const QString& key)
{
    action.dialog.Frame->setTitle(caption);
    action.dialog.Combo->clear();
    action.window.SetCtrlDialogTimeDivNum(action.dialog);
    action.dialog.Combo->setCurrentIndex(
        action.dialog.Combo->findText(action.parts.value, Qt::MatchExactly | Qt::MatchCaseSensitive));
    ShowDialog(action.dialog, key);
}

void RunRunningControl(const Action& action)
{
    const QString& item = action.parts.item;
    if (item == Label(LRunStop)) {
        OfferList(action, item, {Word(WordRun), Word(WordStop)}, Label(LRunStop));
    } else if (item == Label(LAutoSet)) {
        SendCommand(QStringLiteral(":AUTO"));
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        Sleep(AutoSetPauseMs);
        // The progress window of the download gives the pointer back when it closes; without
        // a download nothing else would.
        if (!action.window.cmdDownload_Click() && QGuiApplication::overrideCursor() != nullptr)
            QGuiApplication::restoreOverrideCursor();
    } else if (item == Label(LSetTrig50)) {
        SendCommand(QStringLiteral(":TRIG%50"));
        ReadBackTriggerAtHalf();
    } else if (item == Label(LForceTrigger)) {
        SendCommand(QStringLiteral(":FORCETRIG"));
    }
}

void OpenVoltDivAdjust(const Action& action, int channel)
{
    CtrlDialogAdjust adjust(&action.window);
    adjust.FrameAdjust->setTitle(action.parts.item);
    AdjustKind = static_cast<std::uint8_t>(channel == 1 ? 0 : 1);
    adjust.OptVoltDiv[AdjustStepsFine() ? 1 : 0]->setChecked(true);
    adjust.txtDispValue->setText(action.parts.value);
    adjust.exec();
}

void RunChannel(const Action& action, int channel)
{
    const QString& item = action.parts.item;
    const QString key = Label(channel == 1 ? LCh1 : LCh2) + item;
    if (item == Label(LDisplay) || item == Label(LBwLimit)) {
        OfferList(action, item, {Word(WordOn), Word(WordOff)}, key);
    } else if (item == Label(LVoltDiv)) {
        OpenVoltDivAdjust(action, channel);
    } else if (item == Label(LOffset)) {
        action.dialog.PrepareTyped(item, GeneralNumberText(ParseVoltReply(action.parts.value)), CtrlDialog::Quantity::Voltage);
        ShowDialog(action.dialog, key);
    } else if (item == Label(LCoupling)) {
        OfferList(action, item, {Word(WordDc), Word(WordAcCoupling), Word(WordGnd)}, key);
    } else if (item == Label(LProbe)) {
        OfferList(action, item, ProbeOffers(), key);
    }
}

bool IsThresholdFamily(const QString& text)
{
    return text == QLatin1String("TTL") || text == QLatin1String("ECL") || text == QLatin1String("CMOS");
}

void OfferThreshold(const Action& action)
{
    CtrlDialog& dialog = action.dialog;
    CtrlEditKey = Label(LLa) + Label(LThreshold);
    dialog.MoveToThresholdLayout();
    dialog.Frame->setTitle(action.parts.item);
    dialog.Combo->clear();
    dialog.Combo->addItems({QStringLiteral("TTL"), QStringLiteral("ECL"), QStringLiteral("CMOS"), Word(WordUser)});
    const QString& value = action.parts.value;
    const bool family = IsThresholdFamily(value);
    QString number;
    if (family) {
        dialog.Combo->setCurrentIndex(dialog.Combo->findText(value));
        number = value == QLatin1String("TTL") ? QStringLiteral("1.4")
                 : value == QLatin1String("ECL") ? QStringLiteral("-1.3")
                                                 : QStringLiteral("2.5");
    } else {
        dialog.Combo->setCurrentIndex(3);
        number = LeadingNumberText(CtrlSettings.LaThreshold);
    }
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
    const bool belowItem = sub != QLatin1String(" ");
    if (item == Label(LDisplay)) {
        if (belowItem)
            OfferList(action, sub, {Word(WordOn), Word(WordOff)}, Label(LLa) + Label(LDisplay));
    } else if (item == Label(LPosition)) {
        if (belowItem)
            OfferList(action, sub, LinePositionOffers(), Label(LLa) + Label(LPosition));
    } else if (item == Label(LThreshold)) {
        OfferThreshold(action);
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
        if (sub == Label(LTimeDiv))
            OfferTimeDiv(action, sub, timeBase + item + sub);
        else if (sub == Label(LDelay))
            OfferTypedTime(action, sub, timeBase + item + sub);
    } else if (item == Label(LTimeDiv)) {
        OfferTimeDiv(action, item, timeBase + item);
    } else if (item == Label(LDelay)) {
        if (CtrlSettings.TimebaseFormat != QLatin1String("Y-T"))
            return false;
        OfferTypedTime(action, item, timeBase + item);
    } else if (item == Label(LFormat)) {
        OfferList(action, item, {QStringLiteral("Y-T"), QStringLiteral("X-Y"), QStringLiteral("Roll")}, timeBase + item);
    }
    return true;
}

// False when the tail is not to run.
bool RunGroup(const Action& action)
{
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
    return true;
}

} // namespace

void RunCtrlNodeAction(frmCtrlList& window, const QString& path)
{
    const QString copy = path;
    CtrlEditKey = QStringLiteral(" ");
    const CtrlPathParts parts = SplitCtrlPath(copy);
    const QPointer<CtrlDialog> dialog = new CtrlDialog(&window);
    dialog->ResetLayout();
    const bool tail = RunGroup({window, *dialog, parts});
    if (dialog)
        dialog->deleteLater();
    if (tail)
        CtrlSelectedPath.clear();
}

void frmCtrlList::SetCtrlDialogTimeDivNum(CtrlDialog& dialog)
{
    const QString format = CutAtLineFeed(QueryCommand(QStringLiteral(":TIMEBASE:FORMAT?")));
    dialog.Combo->addItems(TimeDivOffers(format, BandwidthClass));
}
