// The value dialog's OK handling without its window: the branch whose key equals
// CtrlEditKey runs on what the dialog holds, stores into the control settings, rewrites the
// setting's node, sends and reads back. Each setting group adds its branches here.
#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

// What the dialog held when it was confirmed.
struct CtrlDialogInput {
    QString listText;   // the list's text, empty when nothing is selected
    QString typedText;  // the text box's text
};

struct ApplyOutcome {
    // A typed text was no number: the dialog stays open, nothing is marked.
    bool keepOpen = false;
    // The value was held at a limit: the tail shows `clampMessage` after the dialog closed.
    bool clamped = false;
    QString clampMessage;
};

// The outcome of a typed text that is no number.
inline ApplyOutcome KeepDialogOpen()
{
    return {.keepOpen = true, .clamped = false, .clampMessage = QString()};
}

struct CtrlDialogBranch {
    QString key;
    std::function<ApplyOutcome(const CtrlDialogInput&)> apply;
};

// The branches of every group, their keys built from the labels of the current language.
std::vector<CtrlDialogBranch> CtrlDialogBranches();
// Runs the branch whose key equals CtrlEditKey; without one, nothing.
ApplyOutcome ApplyCtrlSetting(const CtrlDialogInput& input);

// The reply to `query` cut at its line feed; none when nothing came back (the link lost or
// the instrument silent), so that the caller keeps the text it had instead of a zero.
std::optional<QString> ReadBackReply(const QString& query);
// The same, the reply whole (for the time formatters, which read it as it comes).
std::optional<QString> ReadBackWholeReply(const QString& query);
// `field` := `text` when there is one; either way the node shows the field.
void StoreAndShow(QString& field, const std::optional<QString>& text, int group, int item, int label);

// The groups' branch lists.
void AddChannelBranches(std::vector<CtrlDialogBranch>& branches);
void AddLogicAnalyserBranches(std::vector<CtrlDialogBranch>& branches);
void AddTimeBaseBranches(std::vector<CtrlDialogBranch>& branches);
