// The interface text tables in both languages, kept here as data, and the procedures that
// copy one language into the tables the rest of the program reads.
#include "common/interface_texts.h"

#include <cstddef>

// Keeps interface texts as constant rows of an index, a Chinese and an English text, and copies
// one language at a time into the global arrays that the program reads. The Load procedures do the
// copying through FillTable, which writes just the entries that have a row. The lookups whose
// names end in "In" read the constant rows directly, so they answer for either language and leave
// the arrays alone. The arrays hold empty strings until their Load procedure has run. Nothing here
// reads Language: code that changes it must also run the four Load procedures, or the arrays stay
// in the former language.
int Language = 0;

// The size is the highest index, 34, plus one. Entries without a row in MessageRows stay empty
// strings after a load.
std::array<QString, 35> MessageTexts;
std::array<QString, 18> MeasureNames;
std::array<QString, 55> SettingValueNames;
// Filled from two row sets, CtrlTreeRows and SharedCtrlTreeRows, which together cover 0 to 83 with
// no index in both.
std::array<QString, 84> CtrlTreeLabels;
std::array<QString, 2> SheetTexts;

namespace {

// The index is written out in each row, so a table may skip entries and its rows need not be in
// order. The texts are decoded with QString::fromUtf8, so the literals must be compiled as UTF-8.
struct TextRow {
    int index;
    const char* chinese;
    const char* english;
};

// A row without a language choice, for labels that LoadCtrlTreeLabels sets whatever language it is
// given.
struct SharedText {
    int index;
    const char* text;
};

// Some texts end in a blank because the caller appends a version or a path; the Chinese
// texts mostly end in a full-width exclamation mark, a few in an ASCII one, and text 34 ends
// in the full-width one in English too. Indices 3 to 5, 16, 17, 20 and 22 are never shown.
constexpr TextRow MessageRows[] = {
    {0, "DSO 版本必须高于", "The version of the DSO must be higher than "},
    {1, "当前版本是", "Current Version is "},
    {2, "如需升级固件，请通过 Tamsk Technologies,Inc. 的技术支持网站与其联系。",
     "For a firmware update, please contact Tamsk Technologies,Inc. through its support web site."},
    {6, "该时刻系统信息不可得到！", "System Information Is Unavailable At This Time!"},
    {7, "请首先连接示波器！", "Please Connect Oscilloscope First!"},
    {8, "该项仅可被查询！", "This Item Query Only!"},
    {9, "只可输入数字！", "Enter number only!"},
    {10, "根目录名称不可被修改！", "Name of Root Cann't Change!"},
    {11, "无效缩放因子！", "Invalid Zoom Factor!"},
    {12, "数据文件格式无效！", "Data Sheet File Format is Invaild !"},
    {13, "超过最大可创建文件数目上限！", "Exceed maximum file numbers limit!"},
    {14, "请首先打开或创建一个数据浏览器", "Please Open or Creat a Data Sheet First!"},
    {15, "文件格式无效！", "File Format is Invaild !"},
    {18, "不能连接设备！", "Can't Connect to Device!"},
    {19, "设备初始化", "Device Init"},
    {21, "设备读取信息", "Device Read Message"},
    {23, "不能读取设备数据！", "Can't Read data from Device!"},
    {24, "无效数值！", "Invalid Numeric!"},
    {25, "文件操作失败！", "File utility fail!"},
    {26, "通道数据无效！", "The channel's data is invalid!"},
    {27, "文件格式错误！", "The file format is error!"},
    {28, "无效波形数据！", "Invalid waveform data!"},
    {29, "RS232初始化", "RS232 Init"},
    {30, "无效端口数!", "Invalid port number!"},
    {31, "RS232发送信息", "RS232 Send Message"},
    {32, "是否保存对数据浏览器文件的更改？", "Save the changes to the Data Sheet File? "},
    {33, "是否保存对控制器文件的更改？", "Save the changes to the Control File? "},
    {34, "位置到极限！", "Position at limit！"},
};

// The rows run from 0 to 17 without a gap, so a load for language 0 or 1 replaces the whole of
// MeasureNames.
constexpr TextRow MeasureRows[] = {
    {0, "峰峰值", "Vpp"},
    {1, "最大值", "Vmax"},
    {2, "最小值", "Vmin"},
    {3, "平均值", "Vavg"},
    {4, "幅度", "Vamp"},
    {5, "均方根值", "Vrms"},
    {6, "顶端值", "Vtop"},
    {7, "底端值", "Vbase"},
    {8, "预冲", "Vpre"},
    {9, "过冲", "Vover"},
    {10, "频率", "Frequency"},
    {11, "周期", "Period"},
    {12, "上升时间", "Rise Time"},
    {13, "下降时间", "Fall Time"},
    {14, "+脉宽", "+Pulse Width"},
    {15, "-脉宽", "-Pulse Width"},
    {16, "+占空比", "+Duty"},
    {17, "-占空比", "-Duty"},
};

// Entries 12 and 13 (the mains line as source, AC coupling) are both "AC" in English; the pulse
// conditions 24 to 29 and the slope conditions 36 to 41 share their English words too.
constexpr TextRow SettingValueRows[] = {
    {0, "运行", "RUN"},
    {1, "停止", "STOP"},
    {2, "打开", "ON"},
    {3, "关闭", "OFF"},
    {4, "用户定义", "USER"},
    {5, "边沿触发", "EDGE"},
    {6, "脉宽触发", "PULSE"},
    {7, "视频触发", "VIDEO"},
    {8, "斜率触发", "SLOPE"},
    {9, "交替触发", "ALTERNATIVE"},
    {10, "码型触发", "PATTERN"},
    {11, "持续时间触发", "DURATION"},
    {12, "市电", "AC"},
    {13, "交流", "AC"},
    {14, "直流", "DC"},
    {15, "低频抑制", "LF"},
    {16, "高频抑制", "HF"},
    {17, "接地", "GND"},
    {18, "自动", "AUTO"},
    {19, "普通", "NORMAL"},
    {20, "单次", "SINGLE"},
    {21, "上升沿", "RISING"},
    {22, "下降沿", "FALLING"},
    {23, "上升&下降沿", "ALTERNATION"},
    {24, "正脉宽小于", "+Less Than"},
    {25, "负脉宽小于", "-Less Than"},
    {26, "正脉宽大于", "+Greater Than"},
    {27, "负脉宽大于", "-Greater Than"},
    {28, "正脉宽等于", "+Equal"},
    {29, "负脉宽等于", "-Equal"},
    {30, "正极性", "POSITIVE"},
    {31, "负极性", "NEGATIVE"},
    {32, "所有行", "ALLlines"},
    {33, "指定行", "LINE"},
    {34, "奇数场", "ODDfield"},
    {35, "偶数场", "EVENfield"},
    {36, "上升沿小于", "+Less Than"},
    {37, "下降沿小于", "-Less Than"},
    {38, "上升沿大于", "+Greater Than"},
    {39, "下降沿大于", "-Greater Than"},
    {40, "上升沿等于", "+Equal"},
    {41, "下降沿等于", "-Equal"},
    {42, "小于", "Less Than"},
    {43, "大于", "Greater Than"},
    {44, "等于", "Equal"},
    {45, "实时采样", "REAL_TIME"},
    {46, "等效采样", "EQUAL_TIME"},
    {47, "普通", "NORMAL"},
    {48, "峰值检测", "PEAKDETECT"},
    {49, "平均", "AVERAGE"},
    {50, "矢量", "VECTORS"},
    {51, "点", "DOTS"},
    {52, "完全", "FULL"},
    {53, "半网格", "HALF"},
    {54, "无", "NONE"},
};

// Labels whose text depends on the language; "Anti-aliasing" (76) is English in both but still
// belongs to the language's set.
constexpr TextRow CtrlTreeRows[] = {
    {0, "运行控制", "Running Control"},
    {1, "运行|停止", "Run|Stop"},
    {2, "自动设置", "Auto Set"},
    {3, "触发电平至50%", "Set Trig to 50%"},
    {4, "强制触发", "Force Trigger"},
    {5, "显示", "Display"},
    {8, "档位", "Volt/Div"},
    {9, "偏移", "Offset"},
    {10, "耦合", "Coupling"},
    {11, "带宽限制", "BW Limit"},
    {12, "探头", "Probe"},
    {13, "反相", "Invert"},
    {15, "位置", "Position"},
    {16, "复位", "Reset"},
    {17, "门限类型", "Threshold"},
    {18, "水平系统", "Time Base"},
    {19, "时基", "Time/Div"},
    {20, "位移", "Delay"},
    {21, "触发释抑", "Holdoff"},
    {22, "内存大小", "Memory Size"},
    {23, "模式", "Format"},
    {24, "触发系统", "Trigger"},
    {25, "触发模式", "Method"},
    {26, "信源选择", "Source"},
    {27, "边沿类型", "Slope"},
    {28, "触发方式", "Mode"},
    {29, "视频极性", "Polarity"},
    {30, "同步", "Sync"},
    {31, "指定行", "Line number"},
    {32, "视频标准", "Video Standard"},
    {33, "脉宽模式", "Pulse mode"},
    {34, "脉冲宽度", "Pulse width"},
    {35, "斜率条件", "Slope mode"},
    {36, "斜率时间", "Slope time"},
    {37, "垂直窗", "Slope Window"},
    {38, "触发类型", "Trig type"},
    {39, "码型", "Code"},
    {43, "上升沿", "Rising"},
    {44, "下降沿", "Falling"},
    {64, "限定符", "Qualifier"},
    {65, "持续时间", "Duration time"},
    {66, "触发电平", "Level"},
    {67, "触发电平A", "LevelA"},
    {68, "触发电平B", "LevelB"},
    {69, "触发灵敏度", "Sensitivity"},
    {70, "采样系统", "Acquire"},
    {71, "采样方式", "Sampling Mode"},
    {72, "持续", "Persistence"},
    {73, "获取方式", "Acquisition"},
    {74, "平均次数", "Averages"},
    {75, "亮度", "Intensity"},
    {76, "Anti-aliasing", "Anti-aliasing"},
    {77, "显示系统", "Display"},
    {78, "显示类型", "Type"},
    {79, "波形保持", "Persist"},
    {80, "网格", "Grid"},
    {81, "清除显示", "Clear"},
    {82, "虚拟系统", "Virtual Keyboard"},
    {83, "虚拟面板", "Virtual Panel"},
};

// Labels that are the same in every language.
constexpr SharedText SharedCtrlTreeRows[] = {
    {6, "CH1"},
    {7, "CH2"},
    {14, "LA"},
    {40, "H"},
    {41, "L"},
    {42, "X"},
    {45, "D15"},
    {46, "D14"},
    {47, "D13"},
    {48, "D12"},
    {49, "D11"},
    {50, "D10"},
    {51, "D9"},
    {52, "D8"},
    {53, "D7"},
    {54, "D6"},
    {55, "D5"},
    {56, "D4"},
    {57, "D3"},
    {58, "D2"},
    {59, "D1"},
    {60, "D0"},
    {61, "D15-D8"},
    {62, "D7-D0"},
    {63, "D15-D0"},
};

// The same two pairs of words also stand in DockedTexts of main_window_texts.cpp, so a change of
// wording concerns both places.
constexpr TextRow SheetRows[] = {
    {0, "未标题", "Untitle"},
    {1, "数据浏览器", "Data Sheet"},
};

// Runs at compile time and checks bounds only. A repeated index passes: FillTable would then keep
// the last such row, while RowText would return the first.
template <typename Row, std::size_t RowCount>
constexpr bool IndicesFit(const Row (&rows)[RowCount], std::size_t tableSize)
{
    for (const Row& row : rows) {
        // The sign is tested before the cast to the unsigned type. For a table of 35 entries,
        // index 34 passes and 35 is refused.
        if (row.index < 0 || static_cast<std::size_t>(row.index) >= tableSize)
            return false;
    }
    return true;
}

// The size comes from the array's own type, so the check follows its declaration. A row with index
// 35 here stops the build until MessageTexts grows; without the check, FillTable would write past
// the end, as it indexes without a test.
static_assert(IndicesFit(MessageRows, std::tuple_size_v<decltype(MessageTexts)>));
static_assert(IndicesFit(MeasureRows, std::tuple_size_v<decltype(MeasureNames)>));
static_assert(IndicesFit(SettingValueRows, std::tuple_size_v<decltype(SettingValueNames)>));
static_assert(IndicesFit(CtrlTreeRows, std::tuple_size_v<decltype(CtrlTreeLabels)>));
// Checked against the same array as CtrlTreeRows because both sets write to it. An index present
// in both would pass: the load would keep the language's text, while CtrlTreeLabelIn would return
// the shared one.
static_assert(IndicesFit(SharedCtrlTreeRows, std::tuple_size_v<decltype(CtrlTreeLabels)>));
static_assert(IndicesFit(SheetRows, std::tuple_size_v<decltype(SheetTexts)>));

// Copies the rows of `language` into `table`; a language other than 0 and 1 changes nothing.
template <std::size_t TableSize, std::size_t RowCount>
void FillTable(std::array<QString, TableSize>& table, const TextRow (&rows)[RowCount], int language)
{
    if (language != 0 && language != 1)
        return;
    // Entries without a row keep what they held. For language 1 the measurement row with index 10
    // puts "Frequency" into MeasureNames[10]; for language 0 the same entry gets "频率".
    for (const TextRow& row : rows)
        table[row.index] = QString::fromUtf8(language == 0 ? row.chinese : row.english);
}

// Searches the rows themselves instead of the loaded arrays, so the answer does not depend on
// which Load procedure ran last.
template <std::size_t RowCount>
QString RowText(const TextRow (&rows)[RowCount], int language, int index)
{
    if (language != 0 && language != 1)
        return QString();
    // An index is not a position in the rows: the seventh row of CtrlTreeRows, at position 6,
    // holds entry 8, so rows[index] would give the wrong label.
    for (const TextRow& row : rows) {
        if (row.index == index)
            return QString::fromUtf8(language == 0 ? row.chinese : row.english);
    }
    return QString();
}

} // namespace

// Asking by entry keeps apart words that look alike in one language: entries 12 and 13 are both
// "AC" for language 1, but "市电" and "交流" for language 0. An English word alone can't tell which of
// the two was meant.
QString SettingValueNameIn(int language, int index)
{
    return RowText(SettingValueRows, language, index);
}

// SheetTextIn(1, 0) gives "Untitle" even while SheetTexts holds the Chinese words, so a title made
// under the other language can still be recognised.
QString SheetTextIn(int language, int index)
{
    return RowText(SheetRows, language, index);
}

QString CtrlTreeLabelIn(int language, int index)
{
    // The shared rows come first, and the language is tested here because they have no language of
    // their own. CtrlTreeLabelIn(2, 6) is therefore empty, although LoadCtrlTreeLabels(2) does set
    // entry 6 to "CH1".
    for (const SharedText& row : SharedCtrlTreeRows) {
        if (row.index == index)
            return language == 0 || language == 1 ? QString::fromUtf8(row.text) : QString();
    }
    // An index in neither set, such as -1 or 84, finds no row and ends as an empty string, so
    // callers need no range test.
    return RowText(CtrlTreeRows, language, index);
}

// Replaces the strings in the array only. A text that was copied out earlier keeps its former
// language until its owner reads the entry again.
void LoadMessageTexts(int language)
{
    FillTable(MessageTexts, MessageRows, language);
}

void LoadMeasureNames(int language)
{
    FillTable(MeasureNames, MeasureRows, language);
}

// A setting that stored one of these words earlier still holds it in the old language afterwards.
// SettingValueNameIn with the old language finds the entry it came from, and the same entry here
// gives the new word.
void LoadSettingValueNames(int language)
{
    FillTable(SettingValueNames, SettingValueRows, language);
}

void LoadCtrlTreeLabels(int language)
{
    // Set without looking at the language, so channel names such as "CH1" and "D15" are present
    // even after a call with an unknown language.
    for (const SharedText& row : SharedCtrlTreeRows)
        CtrlTreeLabels[row.index] = QString::fromUtf8(row.text);
    FillTable(CtrlTreeLabels, CtrlTreeRows, language);
    // SheetTexts has no Load procedure of its own; leaving out this step would keep the data
    // browser's words in the former language after a switch.
    FillTable(SheetTexts, SheetRows, language);
}
