// Checks the controller tree in both languages: the children and table positions of every
// trigger method, the alternate trigger types, both time-base shapes, the logic-analyser
// group, the pictures, the texts as stored, and the expanded states kept across rebuilds.
#include "controller/ctrl_tree.h"

#include "common/interface_texts.h"
#include "common/trace_colours.h"
#include "controller/ctrl_settings.h"
#include "link/link_state.h"

#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

namespace {

// No index in SettingValueNames can be negative, so SetMethod reads this as a request for the text
// "RANDOM", which stands for a method the tree has no case for.
constexpr int UnlistedMethod = -1;

// The test parameter is the language number, 0 or 1. The tree builder works on globals (settings,
// view pointer, expanded flags, analyser flag), so SetUp has to put every one of these back before
// a test body runs.
class CtrlTreeTest : public testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        // The language comes before the reset because tests compare values left by
        // ResetCtrlSettings with SettingValueNames, such as the run state. Names and defaults have
        // to belong to the same language.
        UseLanguage(GetParam());
        ModelName = QStringLiteral("QX4400KM");
        ScopeHasLA = false;
        // Clearing the whole structure first means a field written by an earlier test cannot live
        // on, whichever fields the reset covers.
        CtrlSettings = {};
        ResetCtrlSettings(CtrlSettings);
        // The flags outlive a rebuild by design, so they would also carry over from one test to
        // the next. The test of the expanded states counts on starting with none saved.
        CtrlTreeExpanded.fill(false);
        CtrlTreeView = &tree;
    }

    // The tree is a member and dies with the fixture, so the global view pointer is dropped while
    // the tree still exists. The build that follows runs with no view. Language and analyser flag
    // go back to fixed values for whichever test runs next.
    void TearDown() override
    {
        CtrlTreeView = nullptr;
        BuildCtrlTree();
        ScopeHasLA = false;
        UseLanguage(1);
    }

    // Language, value names and node labels are separate globals. Changing one without the others
    // would mix two languages within a single node text.
    static void UseLanguage(int language)
    {
        Language = language;
        LoadSettingValueNames(language);
        LoadCtrlTreeLabels(language);
    }

    // This writes the setting alone. The tree keeps its old shape until the next BuildCtrlTree,
    // and the name is looked up in the language loaded at the time of the call.
    static void SetMethod(int word)
    {
        CtrlSettings.TriggerMethod = word == UnlistedMethod ? QStringLiteral("RANDOM") : SettingValueNames[word];
    }

    // The labels of `node`'s children: their texts up to the value's brackets.
    static QStringList ChildLabels(const QTreeWidgetItem* node)
    {
        QStringList labels;
        // section cuts at the first " [" and keeps the part before it, so "Holdoff [1us]" gives
        // "Holdoff". A text without brackets, such as a group's, comes back whole.
        for (int k = 0; k < node->childCount(); ++k)
            labels.append(node->child(k)->text(0).section(QStringLiteral(" ["), 0, 0));
        return labels;
    }

    // Entries are indexes in CtrlTreeLabels, looked up at the time of the call, so the expected
    // texts follow the language that SetUp loaded.
    static QStringList Labels(std::initializer_list<int> entries)
    {
        QStringList labels;
        for (const int entry : entries)
            labels.append(CtrlTreeLabels[entry]);
        return labels;
    }

    static QTreeWidgetItem* Child(const QTreeWidgetItem* node, const QString& label)
    {
        for (int k = 0; k < node->childCount(); ++k) {
            if (node->child(k)->text(0).section(QStringLiteral(" ["), 0, 0) == label)
                return node->child(k);
        }
        return nullptr;
    }

    // The picture's number is kept as item data beside the icon, since two icons cannot be
    // compared directly. A node without that data would read as 0.
    static int Image(const QTreeWidgetItem* node) { return node->data(0, CtrlNodeImageRole).toInt(); }

    // Every node of the tree, the root first.
    std::vector<const QTreeWidgetItem*> AllNodes() const
    {
        std::vector<const QTreeWidgetItem*> nodes;
        // A lambda cannot name itself, so it is held in a std::function and captured by reference.
        // A node is pushed before its children, which gives the order in which the tree shows
        // them.
        std::function<void(const QTreeWidgetItem*)> walk = [&](const QTreeWidgetItem* node) {
            nodes.push_back(node);
            for (int k = 0; k < node->childCount(); ++k)
                walk(node->child(k));
        };
        for (int k = 0; k < tree.topLevelItemCount(); ++k)
            walk(tree.topLevelItem(k));
        return nodes;
    }

    // gtest makes a new fixture object for each test, so this tree starts empty. CtrlTreeView
    // points to it from SetUp until TearDown.
    QTreeWidget tree;
};

// One trigger method with the children it must give. The two lists run in parallel: labels[k] is
// the text of child k, and items[k] is the position under which CtrlNode finds that same child in
// the trigger's row.
struct MethodCase {
    const char* name;
    int method;
    std::vector<int> labels;
    std::vector<int> items;
};

// Order in the tree and order in the table are not the same. For Pulse the fifth child has label
// 28 and position 7, while the sixth has label 10 and position 6. A change to either order has to
// be made in both lists.
const MethodCase MethodCases[] = {
    {"Edge", WordEdge, {25, 27, 26, 28, 10, 66, 69, 21}, {2, 4, 3, 5, 6, 7, 8, 9}},
    {"Pulse", WordPulse, {25, 26, 33, 34, 28, 10, 66, 69, 21}, {2, 3, 4, 5, 7, 6, 8, 9, 10}},
    {"Slope", WordSlope, {25, 26, 35, 36, 28, 10, 67, 68, 69, 21}, {2, 3, 4, 5, 8, 7, 9, 10, 11, 12}},
    {"Video", WordVideo, {25, 26, 29, 30, 31, 32, 66, 69, 21}, {2, 3, 4, 5, 6, 7, 8, 9, 10}},
    {"Alternative", WordAlternative, {25, 6, 7}, {2, 19, 20}},
    {"Pattern", WordPattern, {25, 39, 28, 21}, {2, 21, 22, 23}},
    {"Duration", WordDuration, {25, 39, 64, 65, 28, 21}, {2, 21, 22, 23, 24, 25}},
    {"Unlisted", UnlistedMethod, {25, 26}, {2, 3}},
};

TEST_P(CtrlTreeTest, EachMethodGivesItsTriggerChildrenAtTheirPositionsAndNoOthers)
{
    // The cases share one tree and are built one after another, so a position left over from the
    // previous method is caught too. Slope fills positions up to 12, and Video, built next, must
    // find 11 and 12 empty.
    for (const MethodCase& c : MethodCases) {
        SetMethod(c.method);
        BuildCtrlTree();
        const QTreeWidgetItem* trigger = CtrlNode(GroupTrigger, 0);
        ASSERT_NE(trigger, nullptr);
        QStringList expected;
        for (const int entry : c.labels)
            expected.append(CtrlTreeLabels[entry]);
        EXPECT_EQ(ChildLabels(trigger), expected) << c.name;
        // An assertion rather than an expectation, because the code below turns an index in items
        // into a child index and would reach past the last child if the counts differed.
        ASSERT_EQ(trigger->childCount(), static_cast<int>(c.items.size())) << c.name;
        const std::set<int> items(c.items.begin(), c.items.end());
        // Position 0 is the trigger group itself, so the children start at 1. Going through the
        // whole row, not just the listed positions, is what proves that no others are filled.
        for (int item = 1; item < CtrlTableSize; ++item) {
            const QTreeWidgetItem* node = CtrlNode(GroupTrigger, item);
            if (!items.count(item)) {
                EXPECT_EQ(node, nullptr) << c.name << " item " << item;
                continue;
            }
            // The place of the position within items is the child's index. For Pulse, position 7
            // stands at index 4, so the table must point to child 4.
            const auto at = std::find(c.items.begin(), c.items.end(), item) - c.items.begin();
            EXPECT_EQ(node, trigger->child(static_cast<int>(at))) << c.name << " item " << item;
        }
        for (int k = 0; k < trigger->childCount(); ++k)
            EXPECT_EQ(Image(trigger->child(k)), ImageSetting) << c.name;

        // Time Base: the alternate channels' own time bases, or the main one with its format.
        const QTreeWidgetItem* timeBase = CtrlNode(GroupTimeBase, 0);
        // The trigger method also decides the shape of the Time Base group: ALTERNATIVE puts two
        // channel nodes there, and the other methods put three settings.
        if (c.method == WordAlternative) {
            EXPECT_EQ(ChildLabels(timeBase), Labels({6, 7}));
            EXPECT_EQ(ChildLabels(CtrlNode(GroupTimeBase, RowTimeBaseCh2)), Labels({19, 20}));
            // A channel node has two addresses. RowTimeBaseCh1 is its position within
            // GroupTimeBase, and the same number is the row in which its own children are found.
            EXPECT_EQ(CtrlNode(RowTimeBaseCh1, 15)->text(0), CtrlTreeLabels[19] + QStringLiteral(" [10.00us]"));
            // Position 18 holds the format node for the other methods and has to be empty here, or
            // a write to it would reach a node of the previous build.
            EXPECT_EQ(CtrlNode(GroupTimeBase, 18), nullptr);
        } else {
            EXPECT_EQ(ChildLabels(timeBase), Labels({19, 20, 23})) << c.name;
            EXPECT_EQ(CtrlNode(GroupTimeBase, 18)->text(0), CtrlTreeLabels[23] + QStringLiteral(" [Y-T]"));
            EXPECT_EQ(CtrlNode(GroupTimeBase, RowTimeBaseCh1), nullptr);
        }
    }
    // With an unknown method the source node is still built, but there is no source field to read
    // for it, so its brackets stay empty.
    SetMethod(UnlistedMethod);
    BuildCtrlTree();
    EXPECT_EQ(CtrlNode(GroupTrigger, 3)->text(0), CtrlTreeLabels[26] + QStringLiteral(" []"));
}

// Under ALTERNATIVE each channel node lists its own trigger type first (label 38) and then the
// settings of that type. The two channels get different types in each case, so a builder that read
// the other channel's type would fail.
TEST_P(CtrlTreeTest, AlternateChannelsShowTheNodesOfTheirOwnTriggerType)
{
    SetMethod(WordAlternative);
    const struct {
        int ch1Type;
        int ch2Type;
        QStringList ch1;
        QStringList ch2;
    } cases[] = {
        {WordVideo, WordPulse, Labels({38, 29, 30, 31, 32, 66, 69, 21}), Labels({38, 33, 34, 10, 66, 69, 21})},
        {WordEdge, WordSlope, Labels({38, 27, 10, 66, 69, 21}), Labels({38, 35, 36, 10, 67, 68, 69, 21})},
        {-1, WordEdge, Labels({38}), Labels({38, 27, 10, 66, 69, 21})},
    };
    for (const auto& c : cases) {
        // "SOMETHING" matches no trigger type, and the channel is then left with its type node
        // alone.
        CtrlSettings.AltCh1TrigType = c.ch1Type < 0 ? QStringLiteral("SOMETHING") : SettingValueNames[c.ch1Type];
        CtrlSettings.AltCh2TrigType = SettingValueNames[c.ch2Type];
        BuildCtrlTree();
        const QTreeWidgetItem* ch1 = CtrlNode(GroupTrigger, RowTriggerCh1);
        const QTreeWidgetItem* ch2 = CtrlNode(GroupTrigger, RowTriggerCh2);
        ASSERT_TRUE(ch1 && ch2);
        EXPECT_EQ(ChildLabels(ch1), c.ch1);
        EXPECT_EQ(ChildLabels(ch2), c.ch2);
        // Child 1 exists in each case because CH2 always gets a known type here. CH1 could not be
        // used for this check, as its unknown type leaves a single child.
        EXPECT_EQ(Image(ch2->child(1)), ImageThirdLevel);
        // The type node has position 5 in the channel's row whatever the type is, and it is
        // present even for the unknown one.
        EXPECT_EQ(ch1->child(0), CtrlNode(RowTriggerCh1, 5));
    }
    // The CH2 pulse nodes show the CH2 fields.
    CtrlSettings.AltCh2TrigType = SettingValueNames[WordPulse];
    // Only the CH2 width is written, so a node that took its value from CH1 would not show 2us.
    CtrlSettings.AltCh2PulseWidth = QStringLiteral("2us");
    BuildCtrlTree();
    EXPECT_EQ(CtrlNode(RowTriggerCh2, 8)->text(0), CtrlTreeLabels[34] + QStringLiteral(" [2us]"));
    // The test never writes this value, so 100ns is what ResetCtrlSettings put there.
    EXPECT_EQ(CtrlNode(RowTriggerCh2, 21)->text(0), CtrlTreeLabels[21] + QStringLiteral(" [100ns]"));
}

TEST_P(CtrlTreeTest, TheAnalyserGroupStandsAfterCh2OnlyWithTheAnalyser)
{
    // Root children in order without the analyser. With it, label 14 appears between 7 (CH2) and
    // 18, and nothing else moves.
    const QStringList without = Labels({0, 6, 7, 18, 24, 70, 77, 83});
    BuildCtrlTree();
    EXPECT_EQ(ChildLabels(CtrlRootNode), without);
    EXPECT_EQ(CtrlNode(GroupLa, 0), nullptr);

    ScopeHasLA = true;
    // Channel arrays are counted from 1 and run downwards in line number: index i belongs to line
    // D(16 - i). Index 1 is therefore D15, and index 16, used for the position below, is D0.
    CtrlSettings.LaChannelDisplay[1] = SettingValueNames[WordOn];
    CtrlSettings.LaChannelPosition[16] = QStringLiteral("15");
    BuildCtrlTree();
    EXPECT_EQ(ChildLabels(CtrlRootNode), Labels({0, 6, 7, 14, 18, 24, 70, 77, 83}));
    const QTreeWidgetItem* la = CtrlNode(GroupLa, 0);
    EXPECT_EQ(ChildLabels(la), Labels({5, 15, 17, 16}));
    const QTreeWidgetItem* display = CtrlNode(GroupLa, RowLaDisplay);
    // Two nodes more than the sixteen lines, because nodes for groups of eight lines come first.
    // D15 is therefore child 2, and D0 is child 17.
    ASSERT_EQ(display->childCount(), 18);
    // The group of eight shows its own value. It stays off although D15, one of its lines, was
    // switched on above.
    EXPECT_EQ(display->child(0)->text(0), QStringLiteral("D15-D8 [") + SettingValueNames[WordOff] + QLatin1Char(']'));
    EXPECT_EQ(display->child(2)->text(0), QStringLiteral("D15 [") + SettingValueNames[WordOn] + QLatin1Char(']'));
    EXPECT_EQ(display->child(17)->text(0), QStringLiteral("D0 [") + SettingValueNames[WordOff] + QLatin1Char(']'));
    EXPECT_EQ(CtrlNode(RowLaDisplay, 5), display->child(2));
    const QTreeWidgetItem* position = CtrlNode(GroupLa, RowLaPosition);
    // The position list has no group nodes, so D15 is child 0 here, whereas in the display list it
    // is child 2. The table positions hide this difference from callers.
    ASSERT_EQ(position->childCount(), 16);
    EXPECT_EQ(position->child(0)->text(0), QStringLiteral("D15 [0]"));
    EXPECT_EQ(CtrlNode(RowLaPosition, 20)->text(0), QStringLiteral("D0 [15]"));
    EXPECT_EQ(CtrlNode(GroupLa, 11)->text(0), CtrlTreeLabels[17] + QStringLiteral(" [TTL]"));
    EXPECT_EQ(Image(CtrlNode(GroupLa, 12)), ImageAction);
}

TEST_P(CtrlTreeTest, NodesShowTheirPicturesAndTheirValuesAsStored)
{
    // The code nodes D15 to D0 of the trigger exist under PATTERN and DURATION, so one of these
    // has to be set before RowTriggerCode can be read.
    SetMethod(WordPattern);
    ScopeHasLA = true;
    // An emptied field shows that the brackets are written even when there is no value to put in
    // them.
    CtrlSettings.Ch1Offset.clear();
    CtrlSettings.PatternCode[1] = QStringLiteral("X");
    BuildCtrlTree();
    EXPECT_EQ(CtrlRootNode->text(0), QStringLiteral("QX4400KM"));
    EXPECT_TRUE(CtrlRootNode->isExpanded());
    // The node pointers are taken from the build just above and are used before the next build,
    // which makes nodes of its own.
    const struct {
        const QTreeWidgetItem* node;
        int image;
    } pictures[] = {
        {CtrlRootNode, ImageRoot},
        {CtrlNode(GroupRunning, 0), ImageGroup},
        {CtrlNode(GroupDisplay, 0), ImageGroup},
        {CtrlNode(GroupRunning, 2), ImageSetting},
        {CtrlNode(GroupRunning, 3), ImageAction},
        {CtrlNode(GroupRunning, 5), ImageAction},
        {CtrlNode(GroupDisplay, 4), ImageSetting},
        {CtrlNode(RowTriggerCode, 5), ImageSetting},
        {CtrlNode(RowLaDisplay, 2), ImageThirdLevel},
        {CtrlNode(RowLaPosition, 20), ImageThirdLevel},
        {CtrlRootNode->child(CtrlRootNode->childCount() - 1), ImageVirtualPanel},
    };
    // The node is asserted first because the lines after it read through the pointer, even for the
    // failure message.
    for (const auto& p : pictures) {
        ASSERT_NE(p.node, nullptr);
        EXPECT_EQ(Image(p.node), p.image) << p.node->text(0).toStdString();
        EXPECT_FALSE(p.node->icon(0).isNull());
    }
    // A plain build opens the root and nothing below it. Any further open node has to come from a
    // restore or from the user.
    for (const QTreeWidgetItem* node : AllNodes())
        EXPECT_FALSE(node->isExpanded() && node != CtrlRootNode) << node->text(0).toStdString();

    EXPECT_EQ(CtrlNode(GroupCh1, 4)->text(0), CtrlTreeLabels[9] + QStringLiteral(" []"));
    EXPECT_EQ(CtrlNode(GroupRunning, 2)->text(0), CtrlTreeLabels[1] + QStringLiteral(" [") + SettingValueNames[WordRun] + ']');
    EXPECT_EQ(CtrlNode(RowTriggerCode, 5)->text(0), QStringLiteral("D15 [X]"));
    // Bit D0 was not written, so it still shows the H of the reset.
    EXPECT_EQ(CtrlNode(RowTriggerCode, 20)->text(0), QStringLiteral("D0 [H]"));
    // This node has the picture of a setting but carries no value, so its text has no brackets at
    // all, unlike the empty value of CH1 above.
    EXPECT_EQ(CtrlNode(GroupDisplay, 4)->text(0), CtrlTreeLabels[81]);

    // After a change to DURATION the bits show the duration codes.
    CtrlSettings.DurationCode[1] = QStringLiteral("L");
    // Pattern and duration codes are separate fields behind the same nodes. D15 holds X in one and
    // L in the other, so the text tells which of them was read.
    SetMethod(WordDuration);
    BuildCtrlTree();
    EXPECT_EQ(CtrlNode(RowTriggerCode, 5)->text(0), QStringLiteral("D15 [L]"));
}

// The builder tests its argument for 1 and takes everything else as CH2. Here 0 and 3 stand for
// the other numbers.
TEST_P(CtrlTreeTest, AChannelBuilderGivenAnyNumberButOneBuildsCh2)
{
    CtrlSettings.Ch2Probe = QStringLiteral("10X");
    for (const int channel : {0, 3}) {
        // Rebuilding on each pass removes the extra node of the previous one, so both passes start
        // from the same number of children.
        BuildCtrlTree();
        QTreeWidgetItem* ch2 = CtrlNode(GroupCh2, 0);
        const int before = ch2->childCount();
        const int ch1Children = CtrlNode(GroupCh1, 0)->childCount();
        // Called on its own, the builder appends to the existing group and does not look for a
        // probe node that is already there.
        AddChProbeNode(channel);
        ASSERT_EQ(ch2->childCount(), before + 1);
        EXPECT_EQ(CtrlNode(GroupCh1, 0)->childCount(), ch1Children);
        EXPECT_EQ(ch2->child(before)->text(0), CtrlTreeLabels[12] + QStringLiteral(" [10X]"));
        // The table now names the node added last, so later writes to position 7 reach that one.
        EXPECT_EQ(CtrlNode(GroupCh2, 7), ch2->child(before));
    }
}

TEST_P(CtrlTreeTest, PositionsOfAnotherMethodHoldNoNodeAndIgnoreWrites)
{
    // SLOPE fills positions 10 to 12, and EDGE ends at 9. Building them in this order leaves three
    // positions that once held nodes and must no longer do so.
    SetMethod(WordSlope);
    BuildCtrlTree();
    ASSERT_NE(CtrlNode(GroupTrigger, 12), nullptr);
    SetMethod(WordEdge);
    BuildCtrlTree();
    QStringList before;
    for (const QTreeWidgetItem* node : AllNodes())
        before.append(node->text(0));
    for (const int item : {10, 11, 12}) {
        EXPECT_EQ(CtrlNode(GroupTrigger, item), nullptr);
        // Writing and expanding at an empty position must do nothing. Comparing the texts of the
        // whole tree before and after shows that no other node was hit instead.
        WriteCtrlNodeText(GroupTrigger, item, QStringLiteral("written"));
        SetCtrlNodeExpanded(GroupTrigger, item, true);
    }
    // Row 40 and row -1 lie outside the table, so the lookup has to check its range and not just
    // test for an empty entry.
    WriteCtrlNodeText(40, 2, QStringLiteral("outside"));
    EXPECT_EQ(CtrlNode(-1, 0), nullptr);
    QStringList after;
    for (const QTreeWidgetItem* node : AllNodes())
        after.append(node->text(0));
    EXPECT_EQ(after, before);
    // A position that does hold a node takes the text exactly as given, brackets included. For
    // EDGE, position 9 is the last of eight children, hence child 7 below.
    WriteCtrlNodeText(GroupTrigger, 9, QStringLiteral("Holdoff [1us]"));
    EXPECT_EQ(CtrlNode(GroupTrigger, 0)->child(7)->text(0), QStringLiteral("Holdoff [1us]"));
}

TEST_P(CtrlTreeTest, ExpandedStatesSurviveARebuildAndKeepTheirFlagsWhileTheirNodeIsAbsent)
{
    ScopeHasLA = true;
    BuildCtrlTree();
    // The analyser group is opened along with three nodes that have a flag. It has none, which is
    // why the restore below leaves it open while it closes the others.
    for (QTreeWidgetItem* node : {CtrlRootNode, CtrlNode(GroupRunning, 0), CtrlNode(GroupTrigger, 0), CtrlNode(GroupLa, 0)})
        node->setExpanded(true);
    // A restore without a save since the start collapses all ten, the root too.
    RestoreCtrlTreeExpanded();
    EXPECT_FALSE(CtrlRootNode->isExpanded());
    EXPECT_FALSE(CtrlNode(GroupTrigger, 0)->isExpanded());
    EXPECT_TRUE(CtrlNode(GroupLa, 0)->isExpanded());

    SetMethod(WordAlternative);
    // The restore had closed the root. A new build opens it again, and that is why the flags saved
    // below begin with true.
    BuildCtrlTree();
    CtrlNode(GroupTrigger, 0)->setExpanded(true);
    CtrlNode(GroupTrigger, RowTriggerCh2)->setExpanded(true);
    CtrlNode(GroupCh1, 0)->setExpanded(true);
    SaveCtrlTreeExpanded();
    // The four true flags are the root, CH1 (index 2), the trigger group and the trigger's CH2
    // (index 9).
    EXPECT_EQ(CtrlTreeExpanded, (std::array<bool, CtrlExpandedFlagCount>{true, false, true, false, false, true, false,
                                                                         false, false, true}));

    // Outside ALTERNATIVE the trigger's CH1 and CH2 are absent: their flags stay.
    SetMethod(WordEdge);
    RebuildCtrlTreeKeepingExpanded();
    EXPECT_TRUE(CtrlNode(GroupCh1, 0)->isExpanded());
    // CH1 is closed by hand and saved while the trigger's CH2 does not exist. The save must clear
    // flag 2, whose node is there, and leave flag 9 as it was.
    CtrlNode(GroupCh1, 0)->setExpanded(false);
    SaveCtrlTreeExpanded();
    EXPECT_FALSE(CtrlTreeExpanded[2]);
    EXPECT_TRUE(CtrlTreeExpanded[9]);

    SetMethod(WordAlternative);
    RebuildCtrlTreeKeepingExpanded();
    // Flag 9 was last saved two method changes ago and opens the node as soon as it exists again.
    EXPECT_TRUE(CtrlNode(GroupTrigger, RowTriggerCh2)->isExpanded());
    EXPECT_FALSE(CtrlNode(GroupTrigger, RowTriggerCh1)->isExpanded());
    // This group was opened at the start of the test, but without a flag a rebuild cannot bring
    // that back.
    EXPECT_FALSE(CtrlNode(GroupLa, 0)->isExpanded());
    EXPECT_FALSE(CtrlNode(GroupCh1, 0)->isExpanded());
}

// Runs each test once per language. The function supplies the ending of the test's name, which
// gtest allows to hold letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Languages, CtrlTreeTest, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& info) { return info.param == 0 ? "Chinese" : "English"; });

} // namespace
