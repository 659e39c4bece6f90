// Acquire and display settings. The instrument may refuse a sampling mode (equivalent time
// only on fast time bases), so that one and the display type are asked again; a read-back
// that got no reply keeps the value the setting had, rather than the map's fallback word.
#include "settingdlg/acquire_display_settings.h"

#include "common/interface_texts.h"
#include "controller/ctrl_settings.h"
#include "controller/ctrl_tree.h"
#include "link/command_layer.h"
#include "link/pause.h"
#include "link/setting_token_maps.h"
#include "settingdlg/ctrl_dialog_apply.h"

namespace {

using R = CtrlSettingsRecord;
using WordMap = QString (*)(const QString&);

struct AcquireDisplayRow {
    int label;
    QString R::*field;
    int group;
    int item;
    const char* command;
    WordMap toCmd;  // none: the choice goes out as it stands
    int pauseMs;
    const char* readBack;  // none: the choice is kept
    WordMap fromReply;
};

const AcquireDisplayRow Rows[] = {
    {LSamplingMode, &R::AcquireMode, GroupAcquire, 3, ":ACQUIRE:MODE ", SampleModeToCmd, 50, ":ACQUIRE:MODE?",
     SampleModeReplyToText},
    {LAcquisition, &R::AcquireType, GroupAcquire, 2, ":ACQUIRE:TYPE ", AcquireTypeToCmd, 0, nullptr, nullptr},
    {LAverages, &R::AcquireAverages, GroupAcquire, 5, ":ACQUIRE:AVERAGES ", nullptr, 0, nullptr, nullptr},
    {LDisplayType, &R::DisplayType, GroupDisplay, 2, ":DISPLAY:TYPE ", DisplayTypeToCmd, 0, ":DISPLAY:TYPE?",
     DisplayTypeReplyToText},
    {LPersist, &R::DisplayPersist, GroupDisplay, 3, ":DISPLAY:PERSIST ", OnOffToCmd, 0, nullptr, nullptr},
    {LGrid, &R::DisplayGrid, GroupDisplay, 5, ":DISPLAY:GRID ", GridToCmd, 0, nullptr, nullptr},
};

}  // namespace

void ApplyAcquireDisplaySetting(int label, const QString& choice)
{
    for (const AcquireDisplayRow& row : Rows) {
        if (row.label != label)
            continue;
        SendCommand(QString::fromLatin1(row.command) + (row.toCmd ? row.toCmd(choice) : choice));
        if (row.pauseMs > 0)
            Sleep(row.pauseMs);
        std::optional<QString> kept = choice;
        if (row.readBack) {
            kept = ReadBackReply(QString::fromLatin1(row.readBack));
            if (kept)
                kept = row.fromReply(*kept);
        }
        StoreAndShow(CtrlSettings.*row.field, kept, row.group, row.item, label);
    }
}

void AddAcquireDisplayBranches(std::vector<CtrlDialogBranch>& branches)
{
    for (const AcquireDisplayRow& row : Rows) {
        const int label = row.label;
        const int groupLabel = row.group == GroupAcquire ? LAcquire : LDisplayGroup;
        branches.push_back({CtrlTreeLabels[groupLabel] + CtrlTreeLabels[label], [label](const CtrlDialogInput& input) {
                                ApplyAcquireDisplaySetting(label, input.listText);
                                return ApplyOutcome{};
                            }});
    }
}
