// The measurement items' table and the record a new window starts with.
#include "measure/measure_window_record.h"

#include "common/interface_texts.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Pins down the fixed table of measurement items and what PrepareNewMeasureRecord does to a slot,
// without any window. Three numberings meet here: the item index used by MeasureItems and the
// record, the list row counted from 1, and the NameEntry that leads from an item to its text in
// MeasureNames. LoadMeasureNames refills that shared table, so a language has to be loaded before
// its names are compared.
TEST(MeasureItems, RowsShowTheItemsInTheListsOrder)
{
    // Row 5, for example, shows item 15, Vamp, and row 11 shows item 7, Frequency.
    const int itemsTopToBottom[] = {0, 1, 2, 3, 15, 4, 5, 6, 13, 14, 7, 8, 9, 10, 11, 12, 16, 17};
    for (int row = 1; row <= MeasureItemCount; ++row)
        EXPECT_EQ(MeasureItemOfRow(row), itemsTopToBottom[row - 1]) << row;
    // Rows outside 1 to 18 give -1, which must not be used as an index.
    EXPECT_EQ(MeasureItemOfRow(0), -1);
    EXPECT_EQ(MeasureItemOfRow(19), -1);
}

TEST(MeasureItems, NameEntriesGiveEachItemItsNameInBothLanguages)
{
    const char* english[] = {"Vpp", "Vmax", "Vmin", "Vavg", "Vtop", "Vbase", "Vrms", "Frequency", "Rise Time",
                             "Fall Time", "Period", "+Pulse Width", "-Pulse Width", "Vover", "Vpre", "Vamp",
                             "+Duty", "-Duty"};
    const char16_t* chinese[] = {u"峰峰值", u"最大值", u"最小值", u"平均值", u"顶端值", u"底端值",
                                 u"均方根值", u"频率", u"上升时间", u"下降时间", u"周期", u"+脉宽",
                                 u"-脉宽", u"过冲", u"预冲", u"幅度", u"+占空比", u"-占空比"};
    std::set<int> entries;
    LoadMeasureNames(1);
    for (int k = 0; k < MeasureItemCount; ++k) {
        entries.insert(MeasureItems[k].NameEntry);
        EXPECT_EQ(MeasureNames[MeasureItems[k].NameEntry], QLatin1String(english[k])) << k;
    }
    LoadMeasureNames(0);
    for (int k = 0; k < MeasureItemCount; ++k)
        EXPECT_EQ(MeasureNames[MeasureItems[k].NameEntry], QString::fromUtf16(chinese[k])) << k;
    // Two items sharing a name entry would leave fewer than 18 in the set.
    EXPECT_EQ(entries.size(), static_cast<std::size_t>(MeasureItemCount));
}

TEST(MeasureItems, PercentLimitsAreRatiosAndEveryLowerLimitIsBelowTheUpper)
{
    for (const int k : {13, 14}) {
        EXPECT_EQ(MeasureItems[k].Unit, MeasureUnit::Percent);
        EXPECT_EQ(MeasureItems[k].Under, 0.05);
        EXPECT_EQ(MeasureItems[k].Over, 0.1);
    }
    for (const int k : {16, 17}) {
        // Ratios, not percent figures: 0.4 appears as 40.00% in the export.
        EXPECT_EQ(MeasureItems[k].Under, 0.4);
        EXPECT_EQ(MeasureItems[k].Over, 0.6);
    }
    for (const MeasureItemInfo& item : MeasureItems)
        EXPECT_LT(item.Under, item.Over) << item.QueryWord;
}

TEST(MeasureRecord, AReusedSlotStartsUnjudgedWithDefaultLimitsAndKeepsItsValues)
{
    MeasureWindowRecord record;
    record.Name = QStringLiteral("Earlier");
    record.HasData = true;
    record.InfoLine = QStringLiteral("CH1 1.00V  500us [Date:2026-12-19]");
    for (PassFailItem& item : record.Items.Item) {
        item.Value = QStringLiteral("1.20V");
        item.Result = QStringLiteral("Pass");
        item.Enabled = true;
        // An inverted pair that cannot pass for defaults, since each default lower limit is below
        // its upper one.
        item.UnderLimit = 7.0;
        item.OverLimit = -7.0;
    }

    PrepareNewMeasureRecord(record, 3, 1);
    EXPECT_EQ(record.Name, QStringLiteral("Measure3"));
    EXPECT_FALSE(record.HasData);
    // Only the name, HasData, the judging flags and the limits start afresh. The settings line,
    // values and old verdicts survive, so HasData has to tell whether they count.
    EXPECT_EQ(record.InfoLine, QStringLiteral("CH1 1.00V  500us [Date:2026-12-19]"));
    for (int k = 0; k < MeasureItemCount; ++k) {
        const PassFailItem& item = record.Items.Item[k];
        EXPECT_FALSE(item.Enabled) << k;
        EXPECT_EQ(item.UnderLimit, MeasureItems[k].Under) << k;
        EXPECT_EQ(item.OverLimit, MeasureItems[k].Over) << k;
        EXPECT_EQ(item.Value, QStringLiteral("1.20V")) << k;
        EXPECT_EQ(item.Result, QStringLiteral("Pass")) << k;
    }

    PrepareNewMeasureRecord(record, 4, 0);
    EXPECT_EQ(record.Name, QStringLiteral("测量4"));
    // Language 2 is neither Chinese nor English: the name stays as it was, with the 4 and not the
    // 5.
    PrepareNewMeasureRecord(record, 5, 2);
    EXPECT_EQ(record.Name, QStringLiteral("测量4"));
}

} // namespace
