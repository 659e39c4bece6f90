// The controller tree (CtrlTreeNodeFunc): the control settings shown under the model's name,
// one group node per setting group and one node per setting reading "label [value]", built
// whole from the record, the logic-analyser flag and the labels of the current language.
// Every node but the root and "Virtual Panel" is also kept in the node table at a fixed
// (group, item) position, so that one setting's node is rewritten without a search.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

#include "controller/ctrl_settings.h"

class QTreeWidget;
class QTreeWidgetItem;

// The tree view the builders fill: the controller window's, null while there is none.
extern QTreeWidget* CtrlTreeView;
// The root of the last build.
extern QTreeWidgetItem* CtrlRootNode;

// The node table, (group, item) from 0 to 31. A build empties it first, so a position the
// last build did not write holds no node: reading it gives null, writing it does nothing.
constexpr int CtrlTableSize = 32;
extern std::array<std::array<QTreeWidgetItem*, CtrlTableSize>, CtrlTableSize> CtrlNodeTable;

// The expanded states kept across a rebuild: the root, Running Control, CH1, CH2, Time Base,
// Trigger, Acquire, Display, and the trigger's CH1 and CH2.
constexpr int CtrlExpandedFlagCount = 10;
extern std::array<bool, CtrlExpandedFlagCount> CtrlTreeExpanded;

// Entries of CtrlTreeLabels the tree, the node actions and the setting dialogs use.
enum CtrlLabel : int {
    LRunningControl = 0,
    LRunStop = 1,
    LAutoSet = 2,
    LSetTrig50 = 3,
    LForceTrigger = 4,
    LDisplay = 5,
    LCh1 = 6,
    LCh2 = 7,
    LVoltDiv = 8,
    LOffset = 9,
    LCoupling = 10,
    LBwLimit = 11,
    LProbe = 12,
    LLa = 14,
    LPosition = 15,
    LReset = 16,
    LThreshold = 17,
    LTimeBase = 18,
    LTimeDiv = 19,
    LDelay = 20,
    LHoldoff = 21,
    LFormat = 23,
    LTrigger = 24,
    LMethod = 25,
    LSource = 26,
    LSlope = 27,
    LMode = 28,
    LPolarity = 29,
    LSync = 30,
    LLineNumber = 31,
    LVideoStandard = 32,
    LPulseMode = 33,
    LPulseWidth = 34,
    LSlopeMode = 35,
    LSlopeTime = 36,
    LTrigType = 38,
    LCode = 39,
    LCodeHigh = 40,
    LCodeLow = 41,
    LCodeAny = 42,
    LCodeD0 = 60,
    LHighByte = 61,
    LLowByte = 62,
    LQualifier = 64,
    LDurationTime = 65,
    LLevel = 66,
    LLevelA = 67,
    LLevelB = 68,
    LSensitivity = 69,
    LAcquire = 70,
    LSamplingMode = 71,
    LAcquisition = 73,
    LAverages = 74,
    LDisplayGroup = 77,
    LDisplayType = 78,
    LPersist = 79,
    LGrid = 80,
    LClear = 81,
    LVirtualPanel = 83,
};

// The groups' rows of the table, and the rows of the second-level nodes with children.
enum CtrlGroup : int {
    GroupRunning = 1,
    GroupCh1 = 2,
    GroupCh2 = 3,
    GroupLa = 4,
    GroupTimeBase = 5,
    GroupTrigger = 6,
    GroupAcquire = 7,
    GroupDisplay = 8,
    RowLaDisplay = 9,
    RowLaPosition = 10,
    RowTimeBaseCh1 = 13,
    RowTimeBaseCh2 = 14,
    RowTriggerCh1 = 19,
    RowTriggerCh2 = 20,
    RowTriggerCode = 21,
};

// The pictures of the nodes, numbered as the controller's image list has them: the root
// (tools), the groups (a diamond), the settings (a green gem), the actions (a star),
// "Virtual Panel" (keys) and the third-level nodes (a small ball).
enum CtrlTreeImage : int {
    ImageRoot = 1,
    ImageGroup = 2,
    ImageSetting = 3,
    ImageAction = 4,
    ImageVirtualPanel = 6,
    ImageThirdLevel = 8,
};
// The data role of a node that holds its picture's number.
constexpr int CtrlNodeImageRole = Qt::UserRole;

// A value node's text: the label, a blank and the value in square brackets, as stored.
QString CtrlValueText(const QString& label, const QString& value);

// The node at (group, item); null outside the table and where the last build made none.
QTreeWidgetItem* CtrlNode(int group, int item);
// The node's text and expanded state, through the table; nothing where there is no node.
void WriteCtrlNodeText(int group, int item, const QString& text);
void SetCtrlNodeExpanded(int group, int item, bool expanded);
// The node at (group, item) reads CtrlTreeLabels[label] with `value` in square brackets.
void WriteCtrlValueNode(int group, int item, int label, const QString& value);

// Empties the tree view and builds it all again; only the root is left expanded. Without a
// tree view it only empties the table.
void BuildCtrlTree();
// The ten expanded states into CtrlTreeExpanded and back; a node that is not there is
// skipped and its flag kept.
void SaveCtrlTreeExpanded();
void RestoreCtrlTreeExpanded();
// A rebuild that keeps the ten expanded states: the language switch and the value dialog's
// method and alternate-type changes.
void RebuildCtrlTreeKeepingExpanded();

// The branch builders, run by BuildCtrlTree in this order under the groups it adds.
void AddRunStopNode();
void AddChDisplayNode(int channel);
void AddChVoltDivNode(int channel);
void AddChOffsetNode(int channel);
void AddChCouplingNode(int channel);
void AddChBwLimitNode(int channel);
void AddChProbeNode(int channel);
void AddLaBranch();
void AddLaBitNodes(const CtrlArray& values, std::uint8_t row);
void AddTimeBaseBranch();
void AddTimeDivNode();
void AddDelayNode();
void AddTimeFormatNode();
void AddTrigMethodNode();
void AddEdgeSlopeNode();
void AddTrigSourceNode();
void AddPulseModeNode();
void AddPulseWidthNode();
void AddSlopeModeNode();
void AddSlopeTimeNode();
void AddAltTriggerBranch();
void AddTrigCodeNodes();
void AddQualifierNode();
void AddDurationTimeNode();
void AddTrigSweepNode();
void AddTrigCouplingNode();
void AddVideoPolarityNode();
void AddVideoSyncNode();
void AddVideoLineNode();
void AddVideoStandardNode();
void AddTrigLevelNodes();
void AddTrigSensitivityNode();
void AddTrigHoldoffNode();
// The nodes of one alternate channel's trigger type under the trigger's CH1 (row 19) or CH2
// (any other row).
void AddAltTriggerItems(const QString& type, std::uint8_t row);
// Where an item of an alternate type (a type word of the current language) stands under a
// channel, and the CH1 and CH2 fields it shows; none where the type has no such item.
struct AltTriggerPlace {
    QString CtrlSettingsRecord::*ch1Field;
    QString CtrlSettingsRecord::*ch2Field;
    int item;
};
std::optional<AltTriggerPlace> AltTriggerItemPlace(const QString& type, int label);
// Where a trigger item stands under the current method (TriggerMethod) and the field it shows;
// none where the method has no such node.
struct TriggerPlace {
    QString CtrlSettingsRecord::*field;
    int item;
};
std::optional<TriggerPlace> TriggerItemPlace(int label);
void AddAcquisitionNode();
void AddSamplingModeNode();
void AddAveragesNode();
void AddDisplayTypeNode();
void AddPersistNode();
void AddClearNode();
void AddGridNode();
