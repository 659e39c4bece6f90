// Branch selection of the value dialog and the read-back helpers its branches share.
#include "settingdlg/ctrl_dialog_apply.h"

#include "controller/controller_state.h"
#include "controller/ctrl_tree.h"
#include "link/command_layer.h"
#include "settingdlg/acquire_display_settings.h"
#include "settingdlg/alternate_trigger_settings.h"
#include "settingdlg/trigger_settings.h"
#include "values/reply_parsing.h"

// Collects the branches of all setting groups into one list, which ApplyCtrlSetting searches by
// key on each confirmation. Building it anew each time keeps the keys in step with the current
// labels. The read-back helpers turn a silent instrument into an empty optional, which
// StoreAndShow takes as keeping the field.
std::vector<CtrlDialogBranch> CtrlDialogBranches()
{
    std::vector<CtrlDialogBranch> branches;
    AddChannelBranches(branches);
    AddLogicAnalyserBranches(branches);
    AddTimeBaseBranches(branches);
    AddTriggerBranches(branches);
    AddAlternateTriggerBranches(branches);
    AddAcquireDisplayBranches(branches);
    return branches;
}

ApplyOutcome ApplyCtrlSetting(const CtrlDialogInput& input)
{
    for (const CtrlDialogBranch& branch : CtrlDialogBranches()) {
        if (branch.key == CtrlEditKey)
            return branch.apply(input);
    }
    // The default outcome lets the dialog close without a message.
    return {};
}

std::optional<QString> ReadBackReply(const QString& query)
{
    const QString reply = CutAtLineFeed(QueryCommand(query));
    if (reply.isEmpty())
        return std::nullopt;
    return reply;
}

std::optional<QString> ReadBackWholeReply(const QString& query)
{
    const QString reply = QueryCommand(query);
    // The cut text serves only the emptiness test, so a lone line feed counts as no reply.
    if (CutAtLineFeed(reply).isEmpty())
        return std::nullopt;
    return reply;
}

void StoreAndShow(QString& field, const std::optional<QString>& text, int group, int item, int label)
{
    if (text)
        field = *text;
    WriteCtrlValueNode(group, item, label, field);
}
