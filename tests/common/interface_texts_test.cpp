// Checks the interface text tables against their texts in both languages, and the rules of
// refilling: a later language replaces every entry, an unknown language changes nothing.
#include "common/interface_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <vector>

namespace {

// One checked table entry: its position in the table and its text for language 1 (English) and
// language 0 (Chinese), both as UTF-8.
struct Expected {
    int index;
    const char* english;
    const char* chinese;
};

// The numbering has gaps: 2 to 5, 16, 17, 20 and 22 are not compared here, and entry 2 has a test
// of its own. Blanks and punctuation count in the comparison: entries 0, 32 and 33 end with a
// space in English, and entry 34 ends with a full-width exclamation mark in both languages.
const Expected MessageTextsExpected[] = {
    {0, "The version of the DSO must be higher than ", "DSO 版本必须高于"},
    {1, "Current Version is ", "当前版本是"},
    {6, "System Information Is Unavailable At This Time!", "该时刻系统信息不可得到！"},
    {7, "Please Connect Oscilloscope First!", "请首先连接示波器！"},
    {8, "This Item Query Only!", "该项仅可被查询！"},
    {9, "Enter number only!", "只可输入数字！"},
    {10, "Name of Root Cann't Change!", "根目录名称不可被修改！"},
    {11, "Invalid Zoom Factor!", "无效缩放因子！"},
    {12, "Data Sheet File Format is Invaild !", "数据文件格式无效！"},
    {13, "Exceed maximum file numbers limit!", "超过最大可创建文件数目上限！"},
    {14, "Please Open or Creat a Data Sheet First!", "请首先打开或创建一个数据浏览器"},
    {15, "File Format is Invaild !", "文件格式无效！"},
    {18, "Can't Connect to Device!", "不能连接设备！"},
    {19, "Device Init", "设备初始化"},
    {21, "Device Read Message", "设备读取信息"},
    {23, "Can't Read data from Device!", "不能读取设备数据！"},
    {24, "Invalid Numeric!", "无效数值！"},
    {25, "File utility fail!", "文件操作失败！"},
    {26, "The channel's data is invalid!", "通道数据无效！"},
    {27, "The file format is error!", "文件格式错误！"},
    {28, "Invalid waveform data!", "无效波形数据！"},
    {29, "RS232 Init", "RS232初始化"},
    {30, "Invalid port number!", "无效端口数!"},
    {31, "RS232 Send Message", "RS232发送信息"},
    {32, "Save the changes to the Data Sheet File? ", "是否保存对数据浏览器文件的更改？"},
    {33, "Save the changes to the Control File? ", "是否保存对控制器文件的更改？"},
    {34, "Position at limit！", "位置到极限！"},
};

const Expected MeasureNamesExpected[] = {
    {0, "Vpp", "峰峰值"},
    {1, "Vmax", "最大值"},
    {2, "Vmin", "最小值"},
    {3, "Vavg", "平均值"},
    {4, "Vamp", "幅度"},
    {5, "Vrms", "均方根值"},
    {6, "Vtop", "顶端值"},
    {7, "Vbase", "底端值"},
    {8, "Vpre", "预冲"},
    {9, "Vover", "过冲"},
    {10, "Frequency", "频率"},
    {11, "Period", "周期"},
    {12, "Rise Time", "上升时间"},
    {13, "Fall Time", "下降时间"},
    {14, "+Pulse Width", "+脉宽"},
    {15, "-Pulse Width", "-脉宽"},
    {16, "+Duty", "+占空比"},
    {17, "-Duty", "-占空比"},
};

// An index cannot be replaced by its English word, because the same word stands for different
// things: 12 and 13 are both "AC" but mean mains and alternating current in Chinese, and 24 and 36
// are both "+Less Than", one for a pulse width and the other for a slope.
const Expected SettingValueNamesExpected[] = {
    {0, "RUN", "运行"},
    {1, "STOP", "停止"},
    {2, "ON", "打开"},
    {3, "OFF", "关闭"},
    {4, "USER", "用户定义"},
    {5, "EDGE", "边沿触发"},
    {6, "PULSE", "脉宽触发"},
    {7, "VIDEO", "视频触发"},
    {8, "SLOPE", "斜率触发"},
    {9, "ALTERNATIVE", "交替触发"},
    {10, "PATTERN", "码型触发"},
    {11, "DURATION", "持续时间触发"},
    {12, "AC", "市电"},
    {13, "AC", "交流"},
    {14, "DC", "直流"},
    {15, "LF", "低频抑制"},
    {16, "HF", "高频抑制"},
    {17, "GND", "接地"},
    {18, "AUTO", "自动"},
    {19, "NORMAL", "普通"},
    {20, "SINGLE", "单次"},
    {21, "RISING", "上升沿"},
    {22, "FALLING", "下降沿"},
    {23, "ALTERNATION", "上升&下降沿"},
    {24, "+Less Than", "正脉宽小于"},
    {25, "-Less Than", "负脉宽小于"},
    {26, "+Greater Than", "正脉宽大于"},
    {27, "-Greater Than", "负脉宽大于"},
    {28, "+Equal", "正脉宽等于"},
    {29, "-Equal", "负脉宽等于"},
    {30, "POSITIVE", "正极性"},
    {31, "NEGATIVE", "负极性"},
    {32, "ALLlines", "所有行"},
    {33, "LINE", "指定行"},
    {34, "ODDfield", "奇数场"},
    {35, "EVENfield", "偶数场"},
    {36, "+Less Than", "上升沿小于"},
    {37, "-Less Than", "下降沿小于"},
    {38, "+Greater Than", "上升沿大于"},
    {39, "-Greater Than", "下降沿大于"},
    {40, "+Equal", "上升沿等于"},
    {41, "-Equal", "下降沿等于"},
    {42, "Less Than", "小于"},
    {43, "Greater Than", "大于"},
    {44, "Equal", "等于"},
    {45, "REAL_TIME", "实时采样"},
    {46, "EQUAL_TIME", "等效采样"},
    {47, "NORMAL", "普通"},
    {48, "PEAKDETECT", "峰值检测"},
    {49, "AVERAGE", "平均"},
    {50, "VECTORS", "矢量"},
    {51, "DOTS", "点"},
    {52, "FULL", "完全"},
    {53, "HALF", "半网格"},
    {54, "NONE", "无"},
};

// Entries 5 and 77 share the English "Display" but differ in Chinese. Entry 76 reads the same in
// both languages, yet it is absent from SharedLabels: it has to stay empty until a known language
// is loaded.
const Expected CtrlTreeLabelsExpected[] = {
    {0, "Running Control", "运行控制"},
    {1, "Run|Stop", "运行|停止"},
    {2, "Auto Set", "自动设置"},
    {3, "Set Trig to 50%", "触发电平至50%"},
    {4, "Force Trigger", "强制触发"},
    {5, "Display", "显示"},
    {6, "CH1", "CH1"},
    {7, "CH2", "CH2"},
    {8, "Volt/Div", "档位"},
    {9, "Offset", "偏移"},
    {10, "Coupling", "耦合"},
    {11, "BW Limit", "带宽限制"},
    {12, "Probe", "探头"},
    {13, "Invert", "反相"},
    {14, "LA", "LA"},
    {15, "Position", "位置"},
    {16, "Reset", "复位"},
    {17, "Threshold", "门限类型"},
    {18, "Time Base", "水平系统"},
    {19, "Time/Div", "时基"},
    {20, "Delay", "位移"},
    {21, "Holdoff", "触发释抑"},
    {22, "Memory Size", "内存大小"},
    {23, "Format", "模式"},
    {24, "Trigger", "触发系统"},
    {25, "Method", "触发模式"},
    {26, "Source", "信源选择"},
    {27, "Slope", "边沿类型"},
    {28, "Mode", "触发方式"},
    {29, "Polarity", "视频极性"},
    {30, "Sync", "同步"},
    {31, "Line number", "指定行"},
    {32, "Video Standard", "视频标准"},
    {33, "Pulse mode", "脉宽模式"},
    {34, "Pulse width", "脉冲宽度"},
    {35, "Slope mode", "斜率条件"},
    {36, "Slope time", "斜率时间"},
    {37, "Slope Window", "垂直窗"},
    {38, "Trig type", "触发类型"},
    {39, "Code", "码型"},
    {40, "H", "H"},
    {41, "L", "L"},
    {42, "X", "X"},
    {43, "Rising", "上升沿"},
    {44, "Falling", "下降沿"},
    {45, "D15", "D15"},
    {46, "D14", "D14"},
    {47, "D13", "D13"},
    {48, "D12", "D12"},
    {49, "D11", "D11"},
    {50, "D10", "D10"},
    {51, "D9", "D9"},
    {52, "D8", "D8"},
    {53, "D7", "D7"},
    {54, "D6", "D6"},
    {55, "D5", "D5"},
    {56, "D4", "D4"},
    {57, "D3", "D3"},
    {58, "D2", "D2"},
    {59, "D1", "D1"},
    {60, "D0", "D0"},
    {61, "D15-D8", "D15-D8"},
    {62, "D7-D0", "D7-D0"},
    {63, "D15-D0", "D15-D0"},
    {64, "Qualifier", "限定符"},
    {65, "Duration time", "持续时间"},
    {66, "Level", "触发电平"},
    {67, "LevelA", "触发电平A"},
    {68, "LevelB", "触发电平B"},
    {69, "Sensitivity", "触发灵敏度"},
    {70, "Acquire", "采样系统"},
    {71, "Sampling Mode", "采样方式"},
    {72, "Persistence", "持续"},
    {73, "Acquisition", "获取方式"},
    {74, "Averages", "平均次数"},
    {75, "Intensity", "亮度"},
    {76, "Anti-aliasing", "Anti-aliasing"},
    {77, "Display", "显示系统"},
    {78, "Type", "显示类型"},
    {79, "Persist", "波形保持"},
    {80, "Grid", "网格"},
    {81, "Clear", "清除显示"},
    {82, "Virtual Keyboard", "虚拟系统"},
    {83, "Virtual Panel", "虚拟面板"},
};

// LoadAll has no separate call for this table, so one of its four loaders must fill it for these
// two entries to match.
const Expected SheetTextsExpected[] = {
    {0, "Untitle", "未标题"},
    {1, "Data Sheet", "数据浏览器"},
};

// The labels that are the same whatever the language.
const int SharedLabels[] = {6, 7, 14, 40, 41, 42, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63};

// Ties a table to its expected entries, with a name for failure messages. The spans own nothing;
// they view the global tables and the constant arrays above, so a check sees the texts as they are
// when it is read.
struct TableCheck {
    const char* name;
    std::span<const QString> table;
    std::span<const Expected> expected;
};

// ExpectLanguage and the empty-table test walk this list, so a table added here is covered by
// both; it must then be emptied in ClearTables too.
std::vector<TableCheck> AllTables()
{
    return {
        {"MessageTexts", MessageTexts, MessageTextsExpected},
        {"MeasureNames", MeasureNames, MeasureNamesExpected},
        {"SettingValueNames", SettingValueNames, SettingValueNamesExpected},
        {"CtrlTreeLabels", CtrlTreeLabels, CtrlTreeLabelsExpected},
        {"SheetTexts", SheetTexts, SheetTextsExpected},
    };
}

// Empties each entry but keeps the table sizes, so a text found afterwards can only come from a
// later load.
void ClearTables()
{
    MessageTexts.fill(QString());
    MeasureNames.fill(QString());
    SettingValueNames.fill(QString());
    CtrlTreeLabels.fill(QString());
    SheetTexts.fill(QString());
}

void LoadAll(int language)
{
    LoadMessageTexts(language);
    LoadMeasureNames(language);
    LoadSettingValueNames(language);
    LoadCtrlTreeLabels(language);
}

void ExpectLanguage(int language)
{
    for (const TableCheck& check : AllTables()) {
        for (const Expected& entry : check.expected) {
            // Any number but 0 is taken as English here, so this check is meaningful only after
            // loading language 0 or 1.
            const char* text = language == 0 ? entry.chinese : entry.english;
            // EXPECT rather than ASSERT lets the loop go on, so one run reports each wrong entry
            // with its table, index and language.
            EXPECT_EQ(check.table[entry.index], QString::fromUtf8(text))
                << check.name << " entry " << entry.index << " language " << language;
        }
    }
}

// The tables are globals shared by the tests of this program. Clearing them on both sides of each
// test keeps the result independent of test order and leaves no texts behind.
class InterfaceTextsTest : public ::testing::Test {
protected:
    void SetUp() override { ClearTables(); }
    void TearDown() override { ClearTables(); }
};

TEST_F(InterfaceTextsTest, EveryListedEntryHoldsItsTextInEitherLanguageAfterASwitch)
{
    // English, Chinese, then English again: the first load fills empty tables, while the other two
    // must overwrite the texts of the other language. An entry that a loader only filled when
    // empty would pass the first check and fail the second.
    LoadAll(1);
    ExpectLanguage(1);
    LoadAll(0);
    ExpectLanguage(0);
    LoadAll(1);
    ExpectLanguage(1);
}

TEST_F(InterfaceTextsTest, AnUnknownLanguageChangesNoEntry)
{
    // A known language goes in first, so that there are texts an unknown one could damage; on
    // empty tables a loader that cleared entries would go unnoticed.
    LoadAll(0);
    // auto without a reference makes these copies of the whole tables, which later loads cannot
    // change.
    const auto messages = MessageTexts;
    const auto measures = MeasureNames;
    const auto words = SettingValueNames;
    const auto labels = CtrlTreeLabels;
    const auto sheet = SheetTexts;
    // The values just outside the known 0 and 1, one on each side.
    for (const int language : {2, -1}) {
        LoadAll(language);
        // Compares whole tables, so entries missing from the expected lists are covered as well.
        EXPECT_EQ(MessageTexts, messages);
        EXPECT_EQ(MeasureNames, measures);
        EXPECT_EQ(SettingValueNames, words);
        EXPECT_EQ(CtrlTreeLabels, labels);
        EXPECT_EQ(SheetTexts, sheet);
    }
}

TEST_F(InterfaceTextsTest, AnUnknownLanguageOnEmptyTablesSetsOnlyTheSharedLabels)
{
    // SetUp has just emptied the tables, so any text found below was set by this call.
    LoadAll(2);
    // Walks the table's real size rather than the expected list, so a label not listed there must
    // be empty too.
    for (int index = 0; index < static_cast<int>(CtrlTreeLabels.size()); ++index) {
        const bool shared = std::find(std::begin(SharedLabels), std::end(SharedLabels), index) != std::end(SharedLabels);
        // Checks both directions: label 6 is shared and must hold text, label 5 is not and must be
        // empty.
        EXPECT_EQ(CtrlTreeLabels[index].isEmpty(), !shared) << "label " << index;
    }
    for (const TableCheck& check : AllTables()) {
        // The control tree labels were checked one by one above and are not all empty. The table
        // is recognised by its storage address, since the span views the global itself.
        if (check.table.data() == CtrlTreeLabels.data())
            continue;
        EXPECT_TRUE(std::all_of(check.table.begin(), check.table.end(), [](const QString& text) { return text.isEmpty(); }))
            << check.name;
    }
}

TEST_F(InterfaceTextsTest, TheMakersContactLineNamesTheMakerInBothLanguages)
{
    // Looks only for the name within entry 2, so the rest of that line may differ between the
    // languages. The second load runs over the first one's text, without clearing in between.
    for (const int language : {0, 1}) {
        LoadMessageTexts(language);
        EXPECT_TRUE(MessageTexts[2].contains(QStringLiteral("Tamsk Technologies,Inc."))) << "language " << language;
    }
}

} // namespace
