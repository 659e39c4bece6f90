// The controller tree's build, its node table and the expanded states kept across rebuilds.
// The builders add each node as the last child of its parent, which they take from the
// table, so the order of the calls is the order on the screen; a builder that serves other
// trigger methods or types adds nothing and leaves no gap.
#include "controller/ctrl_tree.h"

#include "common/interface_texts.h"
#include "common/trace_colours.h"
#include "controller/ctrl_list_images.h"
#include "link/link_state.h"

#include <QPalette>
#include <QTreeWidget>

#include <optional>
#include <span>

// Turns the settings record into a tree of labelled nodes and remembers where the setting nodes
// went. BuildCtrlTree empties the table and the view, makes the root, then adds a group and runs
// that group's builders, which find their parent through CtrlNodeTable and store the new node
// there. Trigger nodes are chosen by comparing the stored method text with SettingValueNames, and
// the same place tables answer TriggerItemPlace and AltTriggerItemPlace, so a caller finds a node
// where the builder put it. The table holds plain pointers to items the view owns, so they end
// with the next clear.
QTreeWidget* CtrlTreeView = nullptr;
QTreeWidgetItem* CtrlRootNode = nullptr;
std::array<std::array<QTreeWidgetItem*, CtrlTableSize>, CtrlTableSize> CtrlNodeTable{};
std::array<bool, CtrlExpandedFlagCount> CtrlTreeExpanded{};

namespace {

using Field = QString CtrlSettingsRecord::*;

// The lines D15 to D0 stand at items 5 to 20 of their row and in items 1 to 16 of their array.
constexpr int LineCount = 16;
// Falls as the bit rises, so D15 gives item 5 and D0 gives item 20; items 2 and 3 of the LA
// display row stay free for the two byte nodes.
constexpr int BitItem(int bit)
{
    return 20 - bit;
}
// D15 reads element 1 and D0 element 16; element 0 of the array is not used by the line nodes.
constexpr int BitArrayItem(int bit)
{
    return LineCount - bit;
}

// Negative positions are refused too, which lets CtrlNode take any pair of numbers from a caller.
bool InTable(int group, int item)
{
    return group >= 0 && group < CtrlTableSize && item >= 0 && item < CtrlTableSize;
}

// Without a parent the node becomes a top-level item of CtrlTreeView, which is how the root is
// made; with one it is appended as the last child. Either way the tree owns it.
QTreeWidgetItem* NewNode(QTreeWidgetItem* parent, const QString& text, int image)
{
    auto* node = parent ? new QTreeWidgetItem(parent, QStringList{text}) : new QTreeWidgetItem(CtrlTreeView, QStringList{text});
    node->setIcon(0, CtrlTreeImageIcon(image));
    // The icon cannot be turned back into its number, so the number is kept beside it under
    // CtrlNodeImageRole.
    node->setData(0, CtrlNodeImageRole, image);
    return node;
}

// A node under the one at (parentGroup, parentItem), stored at (group, item).
void AddNode(int parentGroup, int parentItem, const QString& text, int image, int group, int item)
{
    // The parent must already stand in the table, so a parent is added before its children. Where
    // it is missing the child is left out and its position stays null.
    QTreeWidgetItem* parent = CtrlNode(parentGroup, parentItem);
    if (parent == nullptr)
        return;
    // Written without a range check, so group and item must lie in 0 to 31. A position may be used
    // once per build: a second write would leave the first node on the screen but out of reach of
    // the table.
    CtrlNodeTable[group][item] = NewNode(parent, text, image);
}

// The label is an index into CtrlTreeLabels, looked up at the call, so a rebuild picks up the
// labels that are current then.
void AddValueNode(int parentGroup, int parentItem, int label, const QString& value, int image, int group, int item)
{
    AddNode(parentGroup, parentItem, CtrlValueText(CtrlTreeLabels[label], value), image, group, item);
}

// A node directly under a group, picture 3.
void AddGroupSetting(int group, int label, const QString& value, int item)
{
    // Item 0 of a group's row is the group node itself, so the parent is (group, 0) and the
    // setting lands in the same row.
    AddValueNode(group, 0, label, value, ImageSetting, group, item);
}

// Hangs the node under CtrlRootNode, which must therefore exist first; with a null root NewNode
// would make the group a top-level item.
void AddGroup(int label, int group)
{
    CtrlNodeTable[group][0] = NewNode(CtrlRootNode, CtrlTreeLabels[label], ImageGroup);
}

// Compares texts, not codes: the method in the record must be worded as SettingValueNames words
// it, or no known method matches.
bool MethodIs(int word)
{
    return CtrlSettings.TriggerMethod == SettingValueNames[word];
}

using R = CtrlSettingsRecord;

// One trigger node whose field and item depend on the method.
struct MethodPlace {
    int method;
    Field field;
    int item;
};

// The items are unique within one method but shared between methods, since a build shows one
// method at a time. Item 5, for example, is the sweep for Edge, the width for Pulse, the time for
// Slope and the sync for Video. A new entry needs an item still free under its method, and items
// 2, 19, 20 and 21 of the trigger row are taken by the method, the two channel nodes and the code
// node.
constexpr MethodPlace SourcePlaces[] = {{WordEdge, &R::EdgeSource, 3}, {WordPulse, &R::PulseSource, 3},
                                        {WordSlope, &R::SlopeSource, 3}, {WordVideo, &R::VideoSource, 3}};
constexpr MethodPlace SlopePlaces[] = {{WordEdge, &R::EdgeSlope, 4}};
constexpr MethodPlace PulseModePlaces[] = {{WordPulse, &R::PulseMode, 4}};
constexpr MethodPlace PulseWidthPlaces[] = {{WordPulse, &R::PulseWidth, 5}};
constexpr MethodPlace SlopeModePlaces[] = {{WordSlope, &R::SlopeMode, 4}};
constexpr MethodPlace SlopeTimePlaces[] = {{WordSlope, &R::SlopeTime, 5}};
constexpr MethodPlace QualifierPlaces[] = {{WordDuration, &R::DurationQualifier, 22}};
constexpr MethodPlace DurationTimePlaces[] = {{WordDuration, &R::DurationTime, 23}};
// The item is a table position and not the screen order: under Pulse the sweep has item 7 and the
// coupling item 6, yet the sweep is added first and stands above.
constexpr MethodPlace SweepPlaces[] = {{WordEdge, &R::EdgeSweep, 5},
                                       {WordPulse, &R::PulseSweep, 7},
                                       {WordSlope, &R::SlopeSweep, 8},
                                       {WordPattern, &R::PatternSweep, 22},
                                       {WordDuration, &R::DurationSweep, 24}};
constexpr MethodPlace CouplingPlaces[] = {
    {WordEdge, &R::EdgeCoupling, 6}, {WordPulse, &R::PulseCoupling, 6}, {WordSlope, &R::SlopeCoupling, 7}};
constexpr MethodPlace PolarityPlaces[] = {{WordVideo, &R::VideoPolarity, 4}};
constexpr MethodPlace SyncPlaces[] = {{WordVideo, &R::VideoSync, 5}};
constexpr MethodPlace LineNumberPlaces[] = {{WordVideo, &R::VideoLine, 6}};
constexpr MethodPlace VideoStandardPlaces[] = {{WordVideo, &R::VideoStandard, 7}};
constexpr MethodPlace LevelPlaces[] = {
    {WordEdge, &R::EdgeLevel, 7}, {WordPulse, &R::PulseLevel, 8}, {WordVideo, &R::VideoLevel, 8}};
constexpr MethodPlace LevelAPlaces[] = {{WordSlope, &R::SlopeLevelA, 9}};
constexpr MethodPlace LevelBPlaces[] = {{WordSlope, &R::SlopeLevelB, 10}};
constexpr MethodPlace SensitivityPlaces[] = {{WordEdge, &R::EdgeSensitivity, 8},
                                             {WordPulse, &R::PulseSensitivity, 9},
                                             {WordVideo, &R::VideoSensitivity, 9},
                                             {WordSlope, &R::SlopeSensitivity, 11}};
// The six methods share the one Holdoff field and differ in the item alone; the alternate types
// further down have a field of their own per type and channel.
constexpr MethodPlace HoldoffPlaces[] = {{WordEdge, &R::Holdoff, 9},     {WordPulse, &R::Holdoff, 10},
                                         {WordVideo, &R::Holdoff, 10},   {WordSlope, &R::Holdoff, 12},
                                         {WordPattern, &R::Holdoff, 23}, {WordDuration, &R::Holdoff, 25}};

// Where each trigger item stands under each method that shows it.
const struct {
    int label;
    std::span<const MethodPlace> places;
} TriggerPlaces[] = {
    {LSource, SourcePlaces},
    {LSlope, SlopePlaces},
    {LPulseMode, PulseModePlaces},
    {LPulseWidth, PulseWidthPlaces},
    {LSlopeMode, SlopeModePlaces},
    {LSlopeTime, SlopeTimePlaces},
    {LQualifier, QualifierPlaces},
    {LDurationTime, DurationTimePlaces},
    {LMode, SweepPlaces},
    {LCoupling, CouplingPlaces},
    {LPolarity, PolarityPlaces},
    {LSync, SyncPlaces},
    {LLineNumber, LineNumberPlaces},
    {LVideoStandard, VideoStandardPlaces},
    {LLevel, LevelPlaces},
    {LLevelA, LevelAPlaces},
    {LLevelB, LevelBPlaces},
    {LSensitivity, SensitivityPlaces},
    {LHoldoff, HoldoffPlaces},
};

// Finds the label's list, then the entry for the current method. Under Pulse, LLevel gives
// PulseLevel at item 8; under Slope it gives null, because Slope has LLevelA and LLevelB instead.
// No list has an Alternative entry, so that method gets null for every label. The pointer leads
// into a constant table and stays valid.
const MethodPlace* CurrentTriggerPlace(int label)
{
    for (const auto& item : TriggerPlaces) {
        if (item.label != label)
            continue;
        for (const MethodPlace& place : item.places) {
            if (MethodIs(place.method))
                return &place;
        }
    }
    return nullptr;
}

// The item's node under the current method; nothing for the other methods.
void AddTriggerSetting(int label)
{
    if (const MethodPlace* place = CurrentTriggerPlace(label))
        AddGroupSetting(GroupTrigger, label, CtrlSettings.*place->field, place->item);
}

// Any channel number other than 1 is taken as CH2.
void AddChannelSetting(int channel, int label, Field ch1Field, Field ch2Field, int item)
{
    const bool first = channel == 1;
    AddGroupSetting(first ? GroupCh1 : GroupCh2, label, CtrlSettings.*(first ? ch1Field : ch2Field), item);
}

// One node of an alternate trigger type: its label, the CH1 and CH2 fields and its item.
struct AltNode {
    int label;
    Field ch1Field;
    Field ch2Field;
    int item;
};

// The order of the entries is the order on the screen. Unlike the method tables, an item keeps its
// number across the types: coupling is 16, level 17, sensitivity 20 and holdoff 21 wherever the
// type has them. Item 5 is left to the type node.
const AltNode AltEdgeNodes[] = {
    {LSlope, &R::AltCh1EdgeSlope, &R::AltCh2EdgeSlope, 6},
    {LCoupling, &R::AltCh1EdgeCoupling, &R::AltCh2EdgeCoupling, 16},
    {LLevel, &R::AltCh1EdgeLevel, &R::AltCh2EdgeLevel, 17},
    {LSensitivity, &R::AltCh1EdgeSensitivity, &R::AltCh2EdgeSensitivity, 20},
    {LHoldoff, &R::AltCh1EdgeHoldoff, &R::AltCh2EdgeHoldoff, 21},
};
const AltNode AltPulseNodes[] = {
    {LPulseMode, &R::AltCh1PulseMode, &R::AltCh2PulseMode, 7},
    {LPulseWidth, &R::AltCh1PulseWidth, &R::AltCh2PulseWidth, 8},
    {LCoupling, &R::AltCh1PulseCoupling, &R::AltCh2PulseCoupling, 16},
    {LLevel, &R::AltCh1PulseLevel, &R::AltCh2PulseLevel, 17},
    {LSensitivity, &R::AltCh1PulseSensitivity, &R::AltCh2PulseSensitivity, 20},
    {LHoldoff, &R::AltCh1PulseHoldoff, &R::AltCh2PulseHoldoff, 21},
};
const AltNode AltVideoNodes[] = {
    {LPolarity, &R::AltCh1VideoPolarity, &R::AltCh2VideoPolarity, 12},
    {LSync, &R::AltCh1VideoSync, &R::AltCh2VideoSync, 13},
    {LLineNumber, &R::AltCh1VideoLine, &R::AltCh2VideoLine, 14},
    {LVideoStandard, &R::AltCh1VideoStandard, &R::AltCh2VideoStandard, 15},
    {LLevel, &R::AltCh1VideoLevel, &R::AltCh2VideoLevel, 17},
    {LSensitivity, &R::AltCh1VideoSensitivity, &R::AltCh2VideoSensitivity, 20},
    {LHoldoff, &R::AltCh1VideoHoldoff, &R::AltCh2VideoHoldoff, 21},
};
const AltNode AltSlopeNodes[] = {
    {LSlopeMode, &R::AltCh1SlopeMode, &R::AltCh2SlopeMode, 9},
    {LSlopeTime, &R::AltCh1SlopeTime, &R::AltCh2SlopeTime, 10},
    {LCoupling, &R::AltCh1SlopeCoupling, &R::AltCh2SlopeCoupling, 16},
    {LLevelA, &R::AltCh1SlopeLevelA, &R::AltCh2SlopeLevelA, 18},
    {LLevelB, &R::AltCh1SlopeLevelB, &R::AltCh2SlopeLevelB, 19},
    {LSensitivity, &R::AltCh1SlopeSensitivity, &R::AltCh2SlopeSensitivity, 20},
    {LHoldoff, &R::AltCh1SlopeHoldoff, &R::AltCh2SlopeHoldoff, 21},
};

// The items of an alternate type word of the current language; none for any other text.
std::span<const AltNode> AltNodesOf(const QString& type)
{
    // Pairs each type word with its list. The words are compared at the call, so a change of
    // language needs no update here, and the spans point at the constant arrays above, so they
    // outlive this local table.
    const struct {
        int type;
        std::span<const AltNode> nodes;
    } types[] = {
        {WordEdge, AltEdgeNodes},
        {WordPulse, AltPulseNodes},
        {WordVideo, AltVideoNodes},
        {WordSlope, AltSlopeNodes},
    };
    for (const auto& kind : types) {
        if (type == SettingValueNames[kind.type])
            return kind.nodes;
    }
    return {};
}

// The table positions of the ten expanded flags, the root's first.
struct ExpandedPlace {
    int group;
    int item;
};
// The index is the flag number in CtrlTreeExpanded, so the order must match the list in the
// header. The root has no table position and is marked by -1; the LA group has no flag.
constexpr ExpandedPlace ExpandedPlaces[CtrlExpandedFlagCount] = {
    {-1, -1},        {GroupRunning, 0},  {GroupCh1, 0},     {GroupCh2, 0},
    {GroupTimeBase, 0}, {GroupTrigger, 0}, {GroupAcquire, 0}, {GroupDisplay, 0},
    {GroupTrigger, RowTriggerCh1}, {GroupTrigger, RowTriggerCh2},
};

// The flag's node while it is part of the tree.
QTreeWidgetItem* ExpandedNode(int flag)
{
    const ExpandedPlace& place = ExpandedPlaces[flag];
    return place.group < 0 ? CtrlRootNode : CtrlNode(place.group, place.item);
}

void PrepareTreeView()
{
    CtrlTreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CtrlTreeView->setRootIsDecorated(true);
    // The selected node stays marked as clearly while the tree does not have the focus.
    QPalette palette = CtrlTreeView->palette();
    // Copies the active highlight colours to the inactive state, background and text together so
    // that they still contrast.
    palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    CtrlTreeView->setPalette(palette);
}

} // namespace

QString CtrlValueText(const QString& label, const QString& value)
{
    return label + QStringLiteral(" [") + value + QLatin1Char(']');
}

// The checked way into the table: the writers below and AddNode's parent lookup go through it, so
// a position outside the table acts like an empty one.
QTreeWidgetItem* CtrlNode(int group, int item)
{
    return InTable(group, item) ? CtrlNodeTable[group][item] : nullptr;
}

void WriteCtrlNodeText(int group, int item, const QString& text)
{
    if (QTreeWidgetItem* node = CtrlNode(group, item))
        node->setText(0, text);
}

// Composes the text with CtrlValueText as the builders do, so a rewritten node reads the same as
// after a full rebuild.
void WriteCtrlValueNode(int group, int item, int label, const QString& value)
{
    WriteCtrlNodeText(group, item, CtrlValueText(CtrlTreeLabels[label], value));
}

void SetCtrlNodeExpanded(int group, int item, bool expanded)
{
    if (QTreeWidgetItem* node = CtrlNode(group, item))
        node->setExpanded(expanded);
}

void BuildCtrlTree()
{
    // The old nodes go with the clear below: no position may point at one of them.
    for (auto& row : CtrlNodeTable)
        row.fill(nullptr);
    // Reset before the check of the view, so that without a view neither the root nor the table
    // keeps a pointer from an earlier build.
    CtrlRootNode = nullptr;
    if (CtrlTreeView == nullptr)
        return;
    // Deletes the old items, root included; from here on a pointer to one of them that a caller
    // kept is invalid.
    CtrlTreeView->clear();
    PrepareTreeView();

    // The root comes first because the groups are attached to CtrlRootNode.
    CtrlRootNode = NewNode(nullptr, ModelName, ImageRoot);
    // A group is added before its builders run, since they look up (group, 0) as their parent and
    // would add nothing without it.
    AddGroup(LRunningControl, GroupRunning);
    AddRunStopNode();
    // Items 3 to 5 are actions without a value; item 2 of this row is the run state.
    AddNode(GroupRunning, 0, CtrlTreeLabels[LAutoSet], ImageAction, GroupRunning, 3);
    AddNode(GroupRunning, 0, CtrlTreeLabels[LSetTrig50], ImageAction, GroupRunning, 4);
    AddNode(GroupRunning, 0, CtrlTreeLabels[LForceTrigger], ImageAction, GroupRunning, 5);

    for (const int channel : {1, 2}) {
        AddGroup(channel == 1 ? LCh1 : LCh2, channel == 1 ? GroupCh1 : GroupCh2);
        AddChDisplayNode(channel);
        AddChVoltDivNode(channel);
        AddChOffsetNode(channel);
        AddChCouplingNode(channel);
        AddChBwLimitNode(channel);
        AddChProbeNode(channel);
    }

    // Without the LA the rows 4, 9 and 10 stay null, so later writes to its nodes do nothing.
    if (ScopeHasLA) {
        AddGroup(LLa, GroupLa);
        AddLaBranch();
    }

    AddGroup(LTimeBase, GroupTimeBase);
    AddTimeBaseBranch();

    AddGroup(LTrigger, GroupTrigger);
    // The trigger builders are called for every method and decide themselves whether to add a
    // node. Edge, for example, yields method, slope, source, sweep, coupling, level, sensitivity
    // and holdoff, in that order. Moving a call moves the node on the screen but not in the table.
    AddTrigMethodNode();
    AddEdgeSlopeNode();
    AddTrigSourceNode();
    AddPulseModeNode();
    AddPulseWidthNode();
    AddSlopeModeNode();
    AddSlopeTimeNode();
    AddAltTriggerBranch();
    AddTrigCodeNodes();
    AddQualifierNode();
    AddDurationTimeNode();
    AddTrigSweepNode();
    AddTrigCouplingNode();
    AddVideoPolarityNode();
    AddVideoSyncNode();
    AddVideoLineNode();
    AddVideoStandardNode();
    AddTrigLevelNodes();
    AddTrigSensitivityNode();
    AddTrigHoldoffNode();

    AddGroup(LAcquire, GroupAcquire);
    AddAcquisitionNode();
    AddSamplingModeNode();
    AddAveragesNode();

    AddGroup(LDisplayGroup, GroupDisplay);
    AddDisplayTypeNode();
    AddPersistNode();
    AddClearNode();
    AddGridNode();

    // Not stored in the table, so it cannot be reached through CtrlNode; the root owns it.
    NewNode(CtrlRootNode, CtrlTreeLabels[LVirtualPanel], ImageVirtualPanel);
    // Done last, when the children exist; the groups stay collapsed, as new items are, until
    // RestoreCtrlTreeExpanded opens them.
    CtrlRootNode->setExpanded(true);
}

// Must run while the old nodes still exist, that is before BuildCtrlTree clears them.
void SaveCtrlTreeExpanded()
{
    for (int flag = 0; flag < CtrlExpandedFlagCount; ++flag) {
        if (const QTreeWidgetItem* node = ExpandedNode(flag))
            CtrlTreeExpanded[flag] = node->isExpanded();
    }
}

// Also applies the root's flag, so a root that was collapsed at the save is collapsed again
// although the build opened it.
void RestoreCtrlTreeExpanded()
{
    for (int flag = 0; flag < CtrlExpandedFlagCount; ++flag) {
        if (QTreeWidgetItem* node = ExpandedNode(flag))
            node->setExpanded(CtrlTreeExpanded[flag]);
    }
}

void RebuildCtrlTreeKeepingExpanded()
{
    // The order matters: saving after the build would record the fresh, collapsed nodes. When the
    // method leaves Alternative, the trigger's CH1 and CH2 are saved here, skipped at the restore,
    // and keep their flags until a later build under Alternative has these nodes again.
    SaveCtrlTreeExpanded();
    BuildCtrlTree();
    RestoreCtrlTreeExpanded();
}

void AddRunStopNode()
{
    AddGroupSetting(GroupRunning, LRunStop, CtrlSettings.RunState, 2);
}

void AddChDisplayNode(int channel)
{
    AddChannelSetting(channel, LDisplay, &R::Ch1Display, &R::Ch2Display, 2);
}

void AddChVoltDivNode(int channel)
{
    AddChannelSetting(channel, LVoltDiv, &R::Ch1VoltDiv, &R::Ch2VoltDiv, 3);
}

void AddChOffsetNode(int channel)
{
    AddChannelSetting(channel, LOffset, &R::Ch1Offset, &R::Ch2Offset, 4);
}

void AddChCouplingNode(int channel)
{
    AddChannelSetting(channel, LCoupling, &R::Ch1Coupling, &R::Ch2Coupling, 5);
}

void AddChBwLimitNode(int channel)
{
    AddChannelSetting(channel, LBwLimit, &R::Ch1BwLimit, &R::Ch2BwLimit, 6);
}

void AddChProbeNode(int channel)
{
    AddChannelSetting(channel, LProbe, &R::Ch1Probe, &R::Ch2Probe, 7);
}

void AddLaBranch()
{
    // RowLaDisplay serves twice, as the item of this node in the LA row and as the table row of
    // its children, so the children name (GroupLa, RowLaDisplay) as their parent. The other nodes
    // with children follow the same scheme.
    AddNode(GroupLa, 0, CtrlTreeLabels[LDisplay], ImageSetting, GroupLa, RowLaDisplay);
    AddValueNode(GroupLa, RowLaDisplay, LHighByte, CtrlSettings.LaHighByteDisplay, ImageThirdLevel, RowLaDisplay, 2);
    AddValueNode(GroupLa, RowLaDisplay, LLowByte, CtrlSettings.LaLowByteDisplay, ImageThirdLevel, RowLaDisplay, 3);
    AddLaBitNodes(CtrlSettings.LaChannelDisplay, RowLaDisplay);
    AddNode(GroupLa, 0, CtrlTreeLabels[LPosition], ImageSetting, GroupLa, RowLaPosition);
    AddLaBitNodes(CtrlSettings.LaChannelPosition, RowLaPosition);
    AddGroupSetting(GroupLa, LThreshold, CtrlSettings.LaThreshold, 11);
    AddNode(GroupLa, 0, CtrlTreeLabels[LReset], ImageAction, GroupLa, 12);
}

// The row is both the parent's item under the LA group and the row the lines are stored in. D15 is
// added first: it shows element 1 and goes to item 5, and D0 ends the list with element 16 at item
// 20.
void AddLaBitNodes(const CtrlArray& values, std::uint8_t row)
{
    for (int bit = LineCount - 1; bit >= 0; --bit) {
        const QString name = QLatin1Char('D') + QString::number(bit);
        AddNode(GroupLa, row, CtrlValueText(name, values[BitArrayItem(bit)]), ImageThirdLevel, row, BitItem(bit));
    }
}

void AddTimeBaseBranch()
{
    // Under Alternative each channel has its own time base, so the single division, delay and
    // format nodes give way to two channel nodes with a division and a delay each. Items 15, 16
    // and 18 of the group row are then null.
    if (!MethodIs(WordAlternative)) {
        AddTimeDivNode();
        AddDelayNode();
        AddTimeFormatNode();
        return;
    }
    AddNode(GroupTimeBase, 0, CtrlTreeLabels[LCh1], ImageSetting, GroupTimeBase, RowTimeBaseCh1);
    AddNode(GroupTimeBase, 0, CtrlTreeLabels[LCh2], ImageSetting, GroupTimeBase, RowTimeBaseCh2);
    // The items 15 and 16 are the same as for the single time base; the row tells the channels
    // apart.
    AddValueNode(GroupTimeBase, RowTimeBaseCh1, LTimeDiv, CtrlSettings.AltCh1TimeDiv, ImageThirdLevel, RowTimeBaseCh1, 15);
    AddValueNode(GroupTimeBase, RowTimeBaseCh1, LDelay, CtrlSettings.AltCh1Delay, ImageThirdLevel, RowTimeBaseCh1, 16);
    AddValueNode(GroupTimeBase, RowTimeBaseCh2, LTimeDiv, CtrlSettings.AltCh2TimeDiv, ImageThirdLevel, RowTimeBaseCh2, 15);
    AddValueNode(GroupTimeBase, RowTimeBaseCh2, LDelay, CtrlSettings.AltCh2Delay, ImageThirdLevel, RowTimeBaseCh2, 16);
}

void AddTimeDivNode()
{
    AddGroupSetting(GroupTimeBase, LTimeDiv, CtrlSettings.TimeDiv, 15);
}

void AddDelayNode()
{
    AddGroupSetting(GroupTimeBase, LDelay, CtrlSettings.Delay, 16);
}

void AddTimeFormatNode()
{
    AddGroupSetting(GroupTimeBase, LFormat, CtrlSettings.TimebaseFormat, 18);
}

void AddTrigMethodNode()
{
    AddGroupSetting(GroupTrigger, LMethod, CtrlSettings.TriggerMethod, 2);
}

void AddEdgeSlopeNode()
{
    AddTriggerSetting(LSlope);
}

void AddTrigSourceNode()
{
    // These three methods have no single source, so they leave before the fallback below, which
    // would otherwise give them an empty source node.
    if (MethodIs(WordAlternative) || MethodIs(WordPattern) || MethodIs(WordDuration))
        return;
    if (CurrentTriggerPlace(LSource)) {
        AddTriggerSetting(LSource);
        return;
    }
    // A method the program does not know still shows where its source would be.
    AddGroupSetting(GroupTrigger, LSource, QString(), 3);
}

void AddPulseModeNode()
{
    AddTriggerSetting(LPulseMode);
}

void AddPulseWidthNode()
{
    AddTriggerSetting(LPulseWidth);
}

void AddSlopeModeNode()
{
    AddTriggerSetting(LSlopeMode);
}

void AddSlopeTimeNode()
{
    AddTriggerSetting(LSlopeTime);
}

// Stands in for the single trigger nodes, whose builders find no place under Alternative. Each
// channel gets its type node at item 5 and then the items of that type, so the two channels can
// show different sets.
void AddAltTriggerBranch()
{
    if (!MethodIs(WordAlternative))
        return;
    AddNode(GroupTrigger, 0, CtrlTreeLabels[LCh1], ImageSetting, GroupTrigger, RowTriggerCh1);
    AddNode(GroupTrigger, 0, CtrlTreeLabels[LCh2], ImageSetting, GroupTrigger, RowTriggerCh2);
    AddValueNode(GroupTrigger, RowTriggerCh1, LTrigType, CtrlSettings.AltCh1TrigType, ImageThirdLevel, RowTriggerCh1, 5);
    AddAltTriggerItems(CtrlSettings.AltCh1TrigType, RowTriggerCh1);
    AddValueNode(GroupTrigger, RowTriggerCh2, LTrigType, CtrlSettings.AltCh2TrigType, ImageThirdLevel, RowTriggerCh2, 5);
    AddAltTriggerItems(CtrlSettings.AltCh2TrigType, RowTriggerCh2);
}

void AddAltTriggerItems(const QString& type, std::uint8_t row)
{
    // A type text that matches no known word gives an empty list, and the channel then shows its
    // type node alone.
    const std::span<const AltNode> nodes = AltNodesOf(type);
    const bool firstChannel = row == RowTriggerCh1;
    for (const AltNode& node : nodes) {
        const QString& value = CtrlSettings.*(firstChannel ? node.ch1Field : node.ch2Field);
        AddValueNode(GroupTrigger, row, node.label, value, ImageThirdLevel, row, node.item);
    }
}

// Searches the list AddAltTriggerItems builds from, so the place matches the tree. For the Edge
// type LLevel gives AltCh1EdgeLevel, AltCh2EdgeLevel and item 17; the caller picks the channel's
// field and row.
std::optional<AltTriggerPlace> AltTriggerItemPlace(const QString& type, int label)
{
    for (const AltNode& node : AltNodesOf(type)) {
        if (node.label == label)
            return AltTriggerPlace{node.ch1Field, node.ch2Field, node.item};
    }
    return std::nullopt;
}

void AddTrigCodeNodes()
{
    const bool pattern = MethodIs(WordPattern);
    if (!pattern && !MethodIs(WordDuration))
        return;
    // The method decides which code array is shown; both methods use the same node positions.
    const CtrlArray codes = pattern ? CtrlSettings.PatternCode : CtrlSettings.DurationCode;
    AddNode(GroupTrigger, 0, CtrlTreeLabels[LCode], ImageSetting, GroupTrigger, RowTriggerCode);
    // The line labels run downwards from LCodeD0, so D15 takes label 60 - 15 = 45 and D0 label 60.
    // With D15 goes element 1 and item 5, with D0 element 16 and item 20.
    for (int bit = LineCount - 1; bit >= 0; --bit)
        AddValueNode(GroupTrigger, RowTriggerCode, LCodeD0 - bit, codes[BitArrayItem(bit)], ImageSetting, RowTriggerCode,
                     BitItem(bit));
}

void AddQualifierNode()
{
    AddTriggerSetting(LQualifier);
}

void AddDurationTimeNode()
{
    AddTriggerSetting(LDurationTime);
}

// The sweep fields are shown under the label LMode, so that is also the label to pass to
// TriggerItemPlace for them.
void AddTrigSweepNode()
{
    AddTriggerSetting(LMode);
}

void AddTrigCouplingNode()
{
    AddTriggerSetting(LCoupling);
}

void AddVideoPolarityNode()
{
    AddTriggerSetting(LPolarity);
}

void AddVideoSyncNode()
{
    AddTriggerSetting(LSync);
}

void AddVideoLineNode()
{
    AddTriggerSetting(LLineNumber);
}

void AddVideoStandardNode()
{
    AddTriggerSetting(LVideoStandard);
}

// At most one kind appears: Edge, Pulse and Video have one level, Slope has the pair A and B, and
// the other methods have none.
void AddTrigLevelNodes()
{
    AddTriggerSetting(LLevel);
    AddTriggerSetting(LLevelA);
    AddTriggerSetting(LLevelB);
}

void AddTrigSensitivityNode()
{
    AddTriggerSetting(LSensitivity);
}

void AddTrigHoldoffNode()
{
    AddTriggerSetting(LHoldoff);
}

void AddAcquisitionNode()
{
    AddGroupSetting(GroupAcquire, LAcquisition, CtrlSettings.AcquireType, 2);
}

void AddSamplingModeNode()
{
    AddGroupSetting(GroupAcquire, LSamplingMode, CtrlSettings.AcquireMode, 3);
}

void AddAveragesNode()
{
    AddGroupSetting(GroupAcquire, LAverages, CtrlSettings.AcquireAverages, 5);
}

void AddDisplayTypeNode()
{
    AddGroupSetting(GroupDisplay, LDisplayType, CtrlSettings.DisplayType, 2);
}

void AddPersistNode()
{
    AddGroupSetting(GroupDisplay, LPersist, CtrlSettings.DisplayPersist, 3);
}

void AddClearNode()
{
    // Carries no value, so its text is the bare label.
    AddNode(GroupDisplay, 0, CtrlTreeLabels[LClear], ImageSetting, GroupDisplay, 4);
}

void AddGridNode()
{
    AddGroupSetting(GroupDisplay, LGrid, CtrlSettings.DisplayGrid, 5);
}

// Reads the method at the call, so the answer fits the tree only while the tree was built under
// that same method. The empty source node of an unknown method has no field and gives none here.
std::optional<TriggerPlace> TriggerItemPlace(int label)
{
    if (const MethodPlace* place = CurrentTriggerPlace(label))
        return TriggerPlace{place->field, place->item};
    return std::nullopt;
}
