// The shell dialogs' text tables. Texts are exact: blanks at either end belong to them.
#include "shell/shell_dialog_texts.h"

#include <array>

namespace {

// Each row holds the control's object name, the property to set, an index, then the English and
// the Chinese text. The text columns run opposite to the language numbers, where 0 is Chinese and
// 1 is English. The index is 0 for captions.
constexpr WindowTextRow NewDocRows[] = {
    {u"frmNewDoc", WindowTextProperty::Caption, 0, u"New Document", u"新建文档"},
    {u"Frame1", WindowTextProperty::Caption, 0, u"File Type", u"文件类型"},
    {u"NewOption(0)", WindowTextProperty::Caption, 0, u"Data Sheet", u"数据浏览器"},
    {u"NewOption(1)", WindowTextProperty::Caption, 0, u"Controller", u"控制器"},
    {u"NewOption(2)", WindowTextProperty::Caption, 0, u"Wave", u"波形窗口"},
    {u"NewOption(3)", WindowTextProperty::Caption, 0, u"Measure", u"测量窗口"},
    {u"NewOption(4)", WindowTextProperty::Caption, 0, u"Wave Data", u"数据窗口"},
    {u"NewOption(5)", WindowTextProperty::Caption, 0, u"Record", u"录制窗口"},
    {u"NewOption(6)", WindowTextProperty::Caption, 0, u"Memory Wave", u"波形文件窗口"},
    {u"cmdOK", WindowTextProperty::Caption, 0, u"OK", u"确定"},
    {u"cmdCancel", WindowTextProperty::Caption, 0, u"Cancel", u"取消"},
};

// Uses the same object names and words as the first two document kinds in NewDocRows; a changed
// term belongs in both tables.
constexpr WindowTextRow OpenDocRows[] = {
    {u"frmOpenDoc", WindowTextProperty::Caption, 0, u"Open Document", u"打开文档"},
    {u"Frame1", WindowTextProperty::Caption, 0, u"File Type", u"文件类型"},
    {u"NewOption(0)", WindowTextProperty::Caption, 0, u"Data Sheet", u"数据浏览器"},
    {u"NewOption(1)", WindowTextProperty::Caption, 0, u"Controller", u"控制器"},
    {u"cmdOK", WindowTextProperty::Caption, 0, u"OK", u"确定"},
    {u"cmdCancel", WindowTextProperty::Caption, 0, u"Cancel", u"取消"},
};

// The names must equal the object names given in the frmOptions constructor. Tab rows all name
// tbsOptions and tell the tabs apart by an index counted from 1, so 1 to 3 follow the order in
// which the constructor adds them; moving a tab means renumbering here. The USB and GPIB groups
// with the address label, the two link kind buttons and the seconds sign have no row.
constexpr WindowTextRow OptionsRows[] = {
    {u"frmOptions", WindowTextProperty::Caption, 0, u"Options", u"选项"},
    {u"tbsOptions", WindowTextProperty::TabCaption, 1, u"General", u"常规"},
    {u"tbsOptions", WindowTextProperty::TabCaption, 2, u"Refresh", u"更新"},
    {u"tbsOptions", WindowTextProperty::TabCaption, 3, u"Communication Setting", u"通信设置"},
    {u"cmdOK", WindowTextProperty::Caption, 0, u"OK", u"确定"},
    {u"cmdCancel", WindowTextProperty::Caption, 0, u"Cancel", u"取消"},
    {u"fraSample2", WindowTextProperty::Caption, 0, u"IO Selection", u"IO选择"},
    {u"fraSample1", WindowTextProperty::Caption, 0, u"Startup Option", u"启动选项"},
    {u"HardwareCheck", WindowTextProperty::Caption, 0, u"Startup Hardware Check", u"设置硬件检查"},
    {u"SheetStartLoadChk", WindowTextProperty::Caption, 0, u"Recent Data Sheet File Load", u"最近的数据表装载"},
    {u"CtrlStartLoadChk", WindowTextProperty::Caption, 0, u"Recent Control File Load", u"最近的控制文件装载"},
    {u"Frame3", WindowTextProperty::Caption, 0, u"Refresh", u"更新"},
    {u"Frame4", WindowTextProperty::Caption, 0, u"Time Setting", u"时间设置"},
    {u"OptRefreshType(0)", WindowTextProperty::Caption, 0, u"Single", u"单次"},
    {u"OptRefreshType(1)", WindowTextProperty::Caption, 0, u"Auto", u"自动"},
    {u"Label4", WindowTextProperty::Caption, 0, u"Interval", u"时间间隔"},
    {u"Frame2", WindowTextProperty::Caption, 0, u"RS232 Setting", u"RS232 设置"},
    {u"Label2", WindowTextProperty::Caption, 0, u"RS232 Port", u"RS232 端口"},
    {u"Label3", WindowTextProperty::Caption, 0, u"Baud Rate", u"波特率"},
    {u"Label6", WindowTextProperty::Caption, 0, u"Device", u"设备号"},
    {u"labCurDevice", WindowTextProperty::Caption, 0, u"Current Device:", u"当前设备："},
};

// The "Version " row is repeated in AboutRows, so a new wording has to go into both.
constexpr WindowTextRow SplashRows[] = {
    {u"lblVersion", WindowTextProperty::Caption, 0, u"Version ", u"版本 "},
    {u"lblWarning", WindowTextProperty::Caption, 0, u"Copyright (C) Tamsk Technologies, Inc. All rights reserved.",
     u"版权所有 (C) Tamsk Technologies, Inc. 保留所有权利。"},
};

// The disclaimer's texts are a single blank and nothing: the words around their blanks are
// not part of them.
constexpr WindowTextRow AboutRows[] = {
    {u"frmAbout", WindowTextProperty::Caption, 0, u"About Varnelight", u"关于 Varnelight"},
    {u"lblVersion", WindowTextProperty::Caption, 0, u"Version ", u"版本 "},
    {u"lblDescription", WindowTextProperty::Caption, 0,
     u"Varnelight for the QX4400KM Series. Copyright (C) Tamsk Technologies,Inc. All rights reserved. "
     u"For news about this program and the other products of Tamsk Technologies,Inc., please visit "
     u"its support web site.",
     u"Varnelight 适用于 QX4400KM 系列示波器。版权所有 (C) Tamsk Technologies,Inc. 保留所有权利。"
     u"有关本程序及 Tamsk Technologies,Inc. 其他产品的最新消息，请访问其技术支持网站。"},
    {u"lblDisclaimer", WindowTextProperty::Caption, 0, u" ", u""},
    {u"cmdOK", WindowTextProperty::Caption, 0, u"OK", u"确定"},
    {u"cmdSysInfo", WindowTextProperty::Caption, 0, u"System Info...", u"系统信息..."},
};

// Kept apart from OptionsRows because it is a list entry and not a control's caption.
// NoDeviceEntry produces it and IsNoDeviceEntry recognizes it from this one constant, so the two
// cannot drift apart.
constexpr Bilingual NoDevice{u"No Device", u"无设备"};

// Indexed by the numeric value of SystemInfoText, so the rows must stand in the order of that
// enumeration. The fixed size rejects a tenth row at compile time, but a missing row would still
// compile and leave an empty entry at the end.
constexpr std::array<Bilingual, 9> SystemInfoRows{{
    {u"System Information", u"系统信息"},
    {u"Operating system", u"操作系统"},
    {u"Kernel", u"内核"},
    {u"Architecture", u"体系结构"},
    {u"Qt version", u"Qt 版本"},
    {u"Screen", u"屏幕"},
    {u"Total memory", u"内存总量"},
    {u"Available memory", u"可用内存"},
    {u"Close", u"关闭"},
}};

} // namespace

// The row arrays stay private to this file and other code reaches them through these tables.
// Constants at namespace scope are local by default, so it is their declarations in the included
// header that make them visible elsewhere.
const WindowTextTable NewDocTexts{NewDocRows};
const WindowTextTable OpenDocTexts{OpenDocRows};
const WindowTextTable OptionsTexts{OptionsRows};
const WindowTextTable SplashTexts{SplashRows};
const WindowTextTable AboutTexts{AboutRows};

QString NoDeviceEntry(int language)
{
    // Language 0 gives Chinese and every other value English. The number is narrowed to 0 or 1
    // before Pick, whose result is unwrapped with value() and so has to hold a text.
    return Pick(NoDevice, language == 0 ? 0 : 1).value();
}

bool IsNoDeviceEntry(const QString& entry)
{
    // Compares with both languages, so the entry is still recognized if the language changed after
    // the list was filled. The match is exact, including case and blanks.
    return entry == QString::fromUtf16(NoDevice.chinese) || entry == QString::fromUtf16(NoDevice.english);
}

QString SystemInfoWord(SystemInfoText text, int language)
{
    // The enumerator's value is used as the index without a range check: value 0 gives the title
    // "System Information" and value 8 gives "Close". A new enumerator needs its row and a larger
    // array size.
    const Bilingual& words = SystemInfoRows[static_cast<std::size_t>(text)];
    return Pick(words, language == 0 ? 0 : 1).value();
}
