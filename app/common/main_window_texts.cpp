// The main frame's text tables. Each row holds the English and the Chinese text; blanks at
// either end are part of the texts.
#include "common/main_window_texts.h"

#include "common/window_texts.h"

#include <array>

namespace {

// The key is an identifier to search by and is not shown. The text pair has English first, the
// reverse of the order in the rows of interface_texts.cpp.
struct KeyedText {
    const char16_t* key;
    Bilingual text;
};

// Goes through the rows in turn and hands the first match to Pick. An unknown key gives nullopt,
// which lets the caller tell a missing entry from an empty text.
template <std::size_t N>
std::optional<QString> PickByKey(const std::array<KeyedText, N>& table, const QString& key, int language)
{
    for (const KeyedText& row : table) {
        // The comparison is exact and case-sensitive: "mnuDownLoad" finds its row, "mnuDownload"
        // does not.
        if (key == QString::fromUtf16(row.key))
            return Pick(row.text, language);
    }
    return std::nullopt;
}

// Captions carry no access keys; the shortcuts stay.
constexpr std::array<Bilingual, static_cast<std::size_t>(MenuEntry::Count)> MenuCaptions{{
    {u"File", u"文件"},
    {u"New", u"新建"},
    {u"Open...", u"打开..."},
    {u"Save Data Sheet", u"保存数据文件"},
    {u"Save Controller", u"保存控制器文件"},
    {u"Save All", u"保存全部"},
    {u"Page Setup...", u"打印设置..."},
    {u"Recent Control File", u"最近控制文件"},
    {u"Recent Data Sheet File", u"最近数据文件"},
    {u"Exit", u"退出"},
    {u"View", u"视图"},
    {u"Toolbar", u"工具栏"},
    {u"Status Bar", u"状态栏"},
    {u"Show Controller", u"显示控制器"},
    {u"Show Data Browser", u"显示浏览器"},
    {u"Tools", u"工具"},
    {u"Connect to Oscilloscope", u"连接示波器"},
    {u"Disconnect", u"断开连接"},
    {u"Options...", u"选项..."},
    {u"Window", u"窗口"},
    {u"Cascade", u"叠放"},
    {u"Tile Horizontal", u"水平排列"},
    {u"Tile Vertical", u"垂直排列"},
    {u"Arrange Icons", u"排列图标"},
    {u"Help", u"帮助"},
    {u"Contents", u"内容"},
    {u"About...", u"关于..."},
    {u"Language", u"语言"},
}};

// Keys and tips are separate and may differ: the button with key "Save" shows "Save All". Changing
// a tip is free, while changing a key makes the lookup fail for code that still passes the old
// one.
constexpr std::array<KeyedText, 13> ToolBarTips{{
    {u"New", {u"New", u"新建"}},
    {u"Open", {u"Open", u"打开"}},
    {u"Save", {u"Save All", u"保存全部"}},
    {u"Connect", {u"Connect to Oscilloscope", u"连接示波器"}},
    {u"Disconnect", {u"Disconnect", u"断开连接"}},
    {u"Controller", {u"DSO Controller", u"DSO控制器"}},
    {u"DataBrowser", {u"Data Browser ", u"数据浏览器"}},
    {u"AddNewWaveform", {u"Add New Waveform ", u"添加新建波形窗口"}},
    {u"AddNewMeasure", {u"Add New Measure ", u"添加新建测量窗口"}},
    {u"AddNewData", {u"Add New Data ", u"添加新建数据窗口"}},
    {u"AddNewRecord", {u"Add New Record ", u"添加新建录制文件回放窗口"}},
    {u"AddNewMemoryWaveform", {u"Add New Memory Waveform ", u"添加新建波形文件读取窗口"}},
    {u"Options", {u"Options", u"选项"}},
}};

// Found by position, not by key, so the row order must follow the values of LampTip.
constexpr std::array<Bilingual, 2> LampTips{{
    {u"Connection Status-[Disconnected]", u"连接状态-[未连接]"},
    {u"Connection Status-[Connected]", u"连接状态-[已连接]"},
}};

// The English captions of the pop-up menus keep their access keys.
constexpr std::array<KeyedText, 20> TreeMenuCaptions{{
    {u"mnuNewDataSheet", {u"&New Data Sheet", u"新建数据浏览器"}},
    {u"mnuOpenDataSheet", {u"&Open Data Sheet", u"打开数据浏览器"}},
    {u"mnuSaveDataSheet", {u"&Save Data Sheet", u"保存数据浏览器"}},
    {u"mnuSaveDataSheetAs", {u"Sa&ve Data Sheet As", u"另存数据浏览器为"}},
    {u"mnuAddNew", {u"&Add New", u"添加新建"}},
    {u"mnuSorted", {u"So&rted", u"排序"}},
    {u"mnuAddNewWaveform", {u"&Waveform", u"波形窗口"}},
    {u"mnuAddNewMeasure", {u"&Measure", u"测量窗口"}},
    {u"mnuAddNewData", {u"&Data", u"数据窗口"}},
    {u"mnuAddNewPlayBack", {u"&Record", u"波形录制回放窗口"}},
    {u"mnuAddNewMemoryWave", {u"M&emory waveform", u"波形文件读取窗口"}},
    {u"mnuNewCtrl", {u"&New Control File", u"新建控制文件"}},
    {u"mnuOpenCtrl", {u"&Open Control File", u"打开控制文件"}},
    {u"mnuSaveCtrl", {u"&Save Control File", u"保存控制文件"}},
    {u"mnuSaveAsCtrl", {u"Save Control File &As", u"另存控制文件为"}},
    {u"mnuConnect", {u"&Connect To DSO", u"连接示波器"}},
    {u"mnuDisconnect", {u"D&isconnect", u"断开连接"}},
    {u"mnuUpload", {u"&Upload", u"上传"}},
    {u"mnuDownLoad", {u"&Download", u"下载"}},
    {u"mnuExpand", {u"&Expand All", u"展开全部节点"}},
}};

// The position is the value of DockedText, so a row moved or inserted here needs the same change
// in that enum.
constexpr std::array<Bilingual, 5> DockedTexts{{
    {u"Data Sheet", u"数据浏览器"},
    {u"Untitle", u"未标题"},
    {u"DSO Controller", u"DSO控制器"},
    {u"     Upload", u"      上传 ."},
    {u"     Download", u"      下载 ."},
}};

// One text only, with no language choice: serial messages are English whatever the interface
// language is.
struct CodedText {
    int code;
    const char16_t* text;
};

// Being in this table is what makes SerialStatusText answer with true as its first value; a code
// moved to SerialErrors would be reported with false.
constexpr std::array<CodedText, 5> SerialLineEvents{{
    {3, u"Change in CTS Detected"},
    {4, u"Change in DSR Detected"},
    {5, u"Change in CD Detected"},
    {6, u"The Phone is Ringing"},
    {7, u"End of File Detected"},
}};

// The codes skip 1005, so rows are matched by code and never by an offset from 1001. Code 1005
// itself falls through to the unknown text.
constexpr std::array<CodedText, 10> SerialErrors{{
    {1001, u"Break Received"},
    {1002, u"CTS Timeout"},
    {1003, u"DSR Timeout"},
    {1004, u"Framing Error"},
    {1006, u"Overrun Error"},
    {1007, u"Carrier Detect Timeout"},
    {1008, u"Receive Buffer Overflow"},
    {1009, u"Parity Error"},
    {1010, u"Transmit Buffer Full"},
    {1011, u"Error retrieving DCB"},
}};

} // namespace

// The entry's value is the row number and is not range-checked. MenuEntry::Count gives the table
// its size and must not be passed, as it lies one past the last row.
std::optional<QString> MenuCaption(MenuEntry entry, int language)
{
    return Pick(MenuCaptions[static_cast<std::size_t>(entry)], language);
}

// Joins two captions of one language, as in "File > Exit", for texts that point to a menu entry.
// It does not check that the entry belongs to that menu; the caller must pass a matching pair.
std::optional<QString> MenuPath(MenuEntry menu, MenuEntry entry, int language)
{
    const std::optional<QString> menuCaption = MenuCaption(menu, language);
    const std::optional<QString> entryCaption = MenuCaption(entry, language);
    // One missing caption drops the whole path, so no half path such as "File > " is returned.
    if (!menuCaption || !entryCaption)
        return std::nullopt;
    return *menuCaption + QStringLiteral(" > ") + *entryCaption;
}

std::optional<QString> ToolBarTip(const QString& key, int language)
{
    return PickByKey(ToolBarTips, key, language);
}

std::optional<QString> LampTipText(LampTip lamp, int language)
{
    return Pick(LampTips[static_cast<std::size_t>(lamp)], language);
}

// English captions come back with their "&" access-key marks, as in "&Upload", unlike those of
// MenuCaption. A caller that shows one outside a menu has to deal with the mark.
std::optional<QString> TreeMenuCaption(const QString& entryName, int language)
{
    return PickByKey(TreeMenuCaptions, entryName, language);
}

std::optional<QString> DockedWindowText(DockedText text, int language)
{
    return Pick(DockedTexts[static_cast<std::size_t>(text)], language);
}

// Looks among the line events first, then the errors. Code 5 gives true with "Change in CD
// Detected"; code 1004 gives false with "Framing Error".
SerialStatus SerialStatusText(int eventCode)
{
    for (const CodedText& row : SerialLineEvents) {
        if (row.code == eventCode)
            return {true, QString::fromUtf16(row.text)};
    }
    for (const CodedText& row : SerialErrors) {
        if (row.code == eventCode)
            return {false, QString::fromUtf16(row.text)};
    }
    // An unlisted code still gets a text to show and counts with the errors, as its first value is
    // false.
    return {false, QStringLiteral("Unknown error or event")};
}
