// The text tables of the dialogs and windows in both languages, row by row with their
// blanks: the tables themselves, and on every window that exists here each row on its
// control, the composed lines, the designed texts that stay, and language 2 changing nothing.
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string_view>

#include "common/interface_texts.h"
#include "common/window_text_apply.h"
#include "common/window_texts.h"
#include "link/link_state.h"
#include "measure/measure_window.h"
#include "measure/pass_fail_dialog.h"
#include "memwave/memwave_window_texts.h"
#include "panel/panel_window_texts.h"
#include "panel/virtual_keyboard.h"
#include "panel/virtual_panel.h"
#include "replay/replay_window_texts.h"
#include "settingdlg/adjust_dialog_texts.h"
#include "shell/about_box.h"
#include "shell/document_chooser.h"
#include "shell/options_dialog.h"
#include "shell/shell_dialog_texts.h"
#include "shell/splash_window.h"
#include "waveform/data_window.h"
#include "waveform/wave_window.h"
#include "waveform/wave_window_texts.h"
#include "window_text_check.h"

namespace {

// One expected row, written out a second time here so that the tables are checked against
// something other than themselves. Rows are picked by window name and compared in sequence, so the
// order inside one window carries meaning, while the order of the windows does not.
struct ExpectedText {
    const char* window;
    // A narrow string, while the tables hold control names as char16_t. The comparison goes
    // through QLatin1String, so the name has to stay plain Latin text, with an array element
    // spelled in brackets as in NewOption(3).
    const char* control;
    WindowTextProperty property;
    // Tells apart several texts of one control and counts from 1 there: the three tabs of
    // tbsOptions are 1, 2 and 3. A property with a single text, such as a caption or a tooltip,
    // uses 0.
    int index;
    // The text for language 1, with leading and trailing blanks as part of the value: "Print    "
    // and "Print" are different texts. A doubled ampersand as in B&&W is kept as written, because
    // Qt takes a single one in a button's text as the mark of an access key.
    const char16_t* english;
    // The text for language 0. It has blanks of its own that need not mirror the English ones:
    // cmdRun's caption is "Run" without any, but its Chinese text ends in two.
    const char16_t* chinese;
};

// Every row in its window's order. The about box's notice is the program's own wording and
// is checked apart.
constexpr ExpectedText Expected[] = {
    {"frmNewDoc", "frmNewDoc", WindowTextProperty::Caption, 0, u"New Document", u"新建文档"},
    {"frmNewDoc", "Frame1", WindowTextProperty::Caption, 0, u"File Type", u"文件类型"},
    {"frmNewDoc", "NewOption(0)", WindowTextProperty::Caption, 0, u"Data Sheet", u"数据浏览器"},
    {"frmNewDoc", "NewOption(1)", WindowTextProperty::Caption, 0, u"Controller", u"控制器"},
    {"frmNewDoc", "NewOption(2)", WindowTextProperty::Caption, 0, u"Wave", u"波形窗口"},
    {"frmNewDoc", "NewOption(3)", WindowTextProperty::Caption, 0, u"Measure", u"测量窗口"},
    {"frmNewDoc", "NewOption(4)", WindowTextProperty::Caption, 0, u"Wave Data", u"数据窗口"},
    {"frmNewDoc", "NewOption(5)", WindowTextProperty::Caption, 0, u"Record", u"录制窗口"},
    {"frmNewDoc", "NewOption(6)", WindowTextProperty::Caption, 0, u"Memory Wave", u"波形文件窗口"},
    {"frmNewDoc", "cmdOK", WindowTextProperty::Caption, 0, u"OK", u"确定"},
    {"frmNewDoc", "cmdCancel", WindowTextProperty::Caption, 0, u"Cancel", u"取消"},
    {"frmOpenDoc", "frmOpenDoc", WindowTextProperty::Caption, 0, u"Open Document", u"打开文档"},
    {"frmOpenDoc", "Frame1", WindowTextProperty::Caption, 0, u"File Type", u"文件类型"},
    {"frmOpenDoc", "NewOption(0)", WindowTextProperty::Caption, 0, u"Data Sheet", u"数据浏览器"},
    {"frmOpenDoc", "NewOption(1)", WindowTextProperty::Caption, 0, u"Controller", u"控制器"},
    {"frmOpenDoc", "cmdOK", WindowTextProperty::Caption, 0, u"OK", u"确定"},
    {"frmOpenDoc", "cmdCancel", WindowTextProperty::Caption, 0, u"Cancel", u"取消"},
    {"frmOptions", "frmOptions", WindowTextProperty::Caption, 0, u"Options", u"选项"},
    {"frmOptions", "tbsOptions", WindowTextProperty::TabCaption, 1, u"General", u"常规"},
    {"frmOptions", "tbsOptions", WindowTextProperty::TabCaption, 2, u"Refresh", u"更新"},
    {"frmOptions", "tbsOptions", WindowTextProperty::TabCaption, 3, u"Communication Setting", u"通信设置"},
    {"frmOptions", "cmdOK", WindowTextProperty::Caption, 0, u"OK", u"确定"},
    {"frmOptions", "cmdCancel", WindowTextProperty::Caption, 0, u"Cancel", u"取消"},
    {"frmOptions", "fraSample2", WindowTextProperty::Caption, 0, u"IO Selection", u"IO选择"},
    {"frmOptions", "fraSample1", WindowTextProperty::Caption, 0, u"Startup Option", u"启动选项"},
    {"frmOptions", "HardwareCheck", WindowTextProperty::Caption, 0, u"Startup Hardware Check", u"设置硬件检查"},
    {"frmOptions", "SheetStartLoadChk", WindowTextProperty::Caption, 0, u"Recent Data Sheet File Load", u"最近的数据表装载"},
    {"frmOptions", "CtrlStartLoadChk", WindowTextProperty::Caption, 0, u"Recent Control File Load", u"最近的控制文件装载"},
    {"frmOptions", "Frame3", WindowTextProperty::Caption, 0, u"Refresh", u"更新"},
    {"frmOptions", "Frame4", WindowTextProperty::Caption, 0, u"Time Setting", u"时间设置"},
    {"frmOptions", "OptRefreshType(0)", WindowTextProperty::Caption, 0, u"Single", u"单次"},
    {"frmOptions", "OptRefreshType(1)", WindowTextProperty::Caption, 0, u"Auto", u"自动"},
    {"frmOptions", "Label4", WindowTextProperty::Caption, 0, u"Interval", u"时间间隔"},
    {"frmOptions", "Frame2", WindowTextProperty::Caption, 0, u"RS232 Setting", u"RS232 设置"},
    {"frmOptions", "Label2", WindowTextProperty::Caption, 0, u"RS232 Port", u"RS232 端口"},
    {"frmOptions", "Label3", WindowTextProperty::Caption, 0, u"Baud Rate", u"波特率"},
    {"frmOptions", "Label6", WindowTextProperty::Caption, 0, u"Device", u"设备号"},
    {"frmOptions", "labCurDevice", WindowTextProperty::Caption, 0, u"Current Device:", u"当前设备："},
    {"frmV_Panel", "frmV_Panel", WindowTextProperty::Caption, 0, u"Virtual Panel", u"虚拟面板"},
    {"frmV_Panel", "Frame3", WindowTextProperty::Caption, 0, u"Control", u"控制"},
    {"frmV_Panel", "cmdRun", WindowTextProperty::Caption, 0, u"Run", u"运行  "},
    {"frmV_Panel", "cmdStop", WindowTextProperty::Caption, 0, u"Stop", u"停止  "},
    {"frmV_Panel", "Frame2", WindowTextProperty::Caption, 0, u"Output", u"输出"},
    {"frmV_Panel", "cmdExport", WindowTextProperty::Caption, 0, u"Export  ", u"导出     "},
    {"frmV_Panel", "cmdPrint", WindowTextProperty::Caption, 0, u"Print    ", u"  打印    "},
    {"frmV_Panel", "cmdPreview", WindowTextProperty::Caption, 0, u"      Preview", u"      预览  "},
    {"frmV_Panel", "cmdRun", WindowTextProperty::ToolTip, 0, u"Run", u"运行"},
    {"frmV_Panel", "cmdStop", WindowTextProperty::ToolTip, 0, u"Stop", u"停止"},
    {"frmV_Panel", "cmdExport", WindowTextProperty::ToolTip, 0, u"Export", u"导出"},
    {"frmV_Panel", "cmdPrint", WindowTextProperty::ToolTip, 0, u"Print", u"打印"},
    {"frmV_Panel", "cmdPreview", WindowTextProperty::ToolTip, 0, u"Print Preview", u"预览"},
    {"frmV_Key", "frmV_Key", WindowTextProperty::Caption, 0, u"Virtual Keyboard", u"虚拟键盘"},
    {"CtrlDialogAdjust", "OptVoltDiv(0)", WindowTextProperty::Caption, 0, u"Coarse", u"粗调"},
    {"CtrlDialogAdjust", "OptVoltDiv(1)", WindowTextProperty::Caption, 0, u"Fine", u"微调"},
    {"CtrlDialogAdjust", "cmdAdjustOK", WindowTextProperty::Caption, 0, u"OK", u"确定"},
    {"CtrlDialogAdjust", "cmdCancelAdjust", WindowTextProperty::Caption, 0, u"Cancel", u"取消"},
    {"CtrlDialogAdjust", "DotAddRainBtn", WindowTextProperty::AccessibleName, 0, u"Increase", u"增大"},
    {"CtrlDialogAdjust", "DotSubRainBtn", WindowTextProperty::AccessibleName, 0, u"Decrease", u"减小"},
    {"frmAbout", "frmAbout", WindowTextProperty::Caption, 0, u"About Varnelight", u"关于 Varnelight"},
    {"frmAbout", "lblVersion", WindowTextProperty::Caption, 0, u"Version ", u"版本 "},
    {"frmAbout", "lblDisclaimer", WindowTextProperty::Caption, 0, u" ", u""},
    {"frmAbout", "cmdOK", WindowTextProperty::Caption, 0, u"OK", u"确定"},
    {"frmAbout", "cmdSysInfo", WindowTextProperty::Caption, 0, u"System Info...", u"系统信息..."},
    {"frmWave", "cmdRefresh", WindowTextProperty::Caption, 0, u"     Refresh", u"  更新 ."},
    {"frmWave", "Frame1", WindowTextProperty::Caption, 0, u"Refresh", u"更新"},
    {"frmWave", "Frame2(0)", WindowTextProperty::Caption, 0, u"Display", u"显示"},
    {"frmWave", "Frame6", WindowTextProperty::Caption, 0, u"Zoom", u"缩放"},
    {"frmWave", "BestFitChk", WindowTextProperty::Caption, 0, u"Best Fit", u"适合"},
    {"frmWave", "OptionColor(0)", WindowTextProperty::Caption, 0, u"Color", u"彩色"},
    {"frmWave", "OptionColor(1)", WindowTextProperty::Caption, 0, u"B&&W", u"黑白"},
    {"frmWave", "GridCheck", WindowTextProperty::Caption, 0, u"Grid", u"网格"},
    {"frmWave", "Frame2(2)", WindowTextProperty::Caption, 0, u"Cursor", u"光标"},
    {"frmWave", "ChkCursorX", WindowTextProperty::Caption, 0, u"CursorX", u"光标X"},
    {"frmWave", "ChkCursorY", WindowTextProperty::Caption, 0, u"CursorY", u"光标Y"},
    {"frmWave", "Frame2(1)", WindowTextProperty::Caption, 0, u"Output", u"输出"},
    {"frmWave", "cmdExport", WindowTextProperty::Caption, 0, u"Export", u"导出 ."},
    {"frmWave", "cmdPrint", WindowTextProperty::Caption, 0, u"Print", u"打印 ."},
    {"frmWave", "cmdPreview", WindowTextProperty::Caption, 0, u"     Preview", u"         预览 ."},
    {"frmWave", "cmdRefresh", WindowTextProperty::ToolTip, 0, u"Refresh Data(F5)", u"更新数据(F5)"},
    {"frmWave", "cmdExport", WindowTextProperty::ToolTip, 0, u"Output", u"输出"},
    {"frmWave", "cmdPrint", WindowTextProperty::ToolTip, 0, u"Print", u"打印"},
    {"frmWave", "cmdPreview", WindowTextProperty::ToolTip, 0, u"Print Preview", u"打印预览"},
    {"frmWave", "LblRefreshText", WindowTextProperty::Caption, 0, u"Refreshing", u"     更新"},
    {"frmRecordPlay", "cmdRun", WindowTextProperty::ToolTip, 0, u"Open record file", u"打开波形录制文件"},
    {"frmRecordPlay", "FlatBttn4", WindowTextProperty::ToolTip, 0, u"Color", u"彩色显示"},
    {"frmRecordPlay", "FlatBttn5", WindowTextProperty::ToolTip, 0, u"Mono Color", u"单色显示"},
    {"frmRecordPlay", "FlatBttn1", WindowTextProperty::ToolTip, 0, u"Save to bitmap file", u"保存为位图文件"},
    {"frmRecordPlay", "FlatBttn2", WindowTextProperty::ToolTip, 0, u"Print", u"打印"},
    {"frmRecordPlay", "FlatBttn3", WindowTextProperty::ToolTip, 0, u"Print Preview", u"打印预览"},
    {"frmRecordPlay", "AresBtnPlay(0)", WindowTextProperty::ToolTip, 0, u"Replay", u"开始回放"},
    {"frmRecordPlay", "AresBtnPlay(1)", WindowTextProperty::ToolTip, 0, u"Pause", u"暂停"},
    {"frmRecordPlay", "AresBtnPlay(2)", WindowTextProperty::ToolTip, 0, u"Stop", u"停止"},
    {"frmRecordPlay", "AresBtnPlay(3)", WindowTextProperty::ToolTip, 0, u"Go to start", u"指向第一帧"},
    {"frmRecordPlay", "AresBtnPlay(4)", WindowTextProperty::ToolTip, 0, u"Go to end", u"指向最后一帧"},
    {"frmRecordPlay", "AresBtnPlay(6)", WindowTextProperty::ToolTip, 0, u"The last frame", u"前一帧"},
    {"frmRecordPlay", "AresBtnPlay(5)", WindowTextProperty::ToolTip, 0, u"Then next frame", u"后一帧"},
    {"frmRecordPlay", "AresBtnPlay(7)", WindowTextProperty::ToolTip, 0, u"Circulation and single replay", u"循环或单次回放"},
    {"frmRecordPlay", "AresBtnDefaultTime", WindowTextProperty::ToolTip, 0, u"Default Time Interval Setting", u"设置缺省时间间隔"},
    {"frmRecordPlay", "cmdRun", WindowTextProperty::AccessibleName, 0, u"Open record file", u"打开波形录制文件"},
    {"frmRecordPlay", "FlatBttn4", WindowTextProperty::AccessibleName, 0, u"Color", u"彩色显示"},
    {"frmRecordPlay", "FlatBttn5", WindowTextProperty::AccessibleName, 0, u"Mono color", u"单色显示"},
    {"frmRecordPlay", "FlatBttn1", WindowTextProperty::AccessibleName, 0, u"Save to bitmap file", u"保存为位图文件"},
    {"frmRecordPlay", "FlatBttn2", WindowTextProperty::AccessibleName, 0, u"Print", u"打印"},
    {"frmRecordPlay", "FlatBttn3", WindowTextProperty::AccessibleName, 0, u"Print preview", u"打印预览"},
    {"frmRecordPlay", "AresBtnPlay(0)", WindowTextProperty::AccessibleName, 0, u"Replay", u"开始回放"},
    {"frmRecordPlay", "AresBtnPlay(1)", WindowTextProperty::AccessibleName, 0, u"Pause", u"暂停"},
    {"frmRecordPlay", "AresBtnPlay(2)", WindowTextProperty::AccessibleName, 0, u"Stop", u"停止"},
    {"frmRecordPlay", "AresBtnPlay(3)", WindowTextProperty::AccessibleName, 0, u"First frame", u"第一帧"},
    {"frmRecordPlay", "AresBtnPlay(4)", WindowTextProperty::AccessibleName, 0, u"Last frame", u"最后一帧"},
    {"frmRecordPlay", "AresBtnPlay(6)", WindowTextProperty::AccessibleName, 0, u"Previous frame", u"前一帧"},
    {"frmRecordPlay", "AresBtnPlay(5)", WindowTextProperty::AccessibleName, 0, u"Next frame", u"后一帧"},
    {"frmRecordPlay", "AresBtnPlay(7)", WindowTextProperty::AccessibleName, 0, u"Loop or single replay", u"循环或单次回放"},
    {"frmRecordPlay", "AresBtnDefaultTime", WindowTextProperty::AccessibleName, 0, u"Default interval", u"缺省时间间隔"},
    {"frmRecordPlay", "AresBtnSub", WindowTextProperty::AccessibleName, 0, u"Shorter interval", u"减小时间间隔"},
    {"frmRecordPlay", "AresBtnAdd", WindowTextProperty::AccessibleName, 0, u"Longer interval", u"增大时间间隔"},
    {"frmOpenWaveform", "Frame1", WindowTextProperty::Caption, 0, u"Open", u"打开"},
    {"frmOpenWaveform", "FlatBttn1", WindowTextProperty::Caption, 0, u" File", u"文件 ."},
    {"frmOpenWaveform", "Frame2(0)", WindowTextProperty::Caption, 0, u"Display", u"显示"},
    {"frmOpenWaveform", "Frame6", WindowTextProperty::Caption, 0, u"Zoom", u"缩放"},
    {"frmOpenWaveform", "OptionColor(0)", WindowTextProperty::Caption, 0, u"Color", u"彩色"},
    {"frmOpenWaveform", "OptionColor(1)", WindowTextProperty::Caption, 0, u"B&&W", u"黑白"},
    {"frmOpenWaveform", "GridCheck", WindowTextProperty::Caption, 0, u"Grid", u"网格"},
    {"frmOpenWaveform", "Frame2(2)", WindowTextProperty::Caption, 0, u"Cursor", u"光标"},
    {"frmOpenWaveform", "ChkCursorX", WindowTextProperty::Caption, 0, u"CursorX", u"光标X"},
    {"frmOpenWaveform", "ChkCursorY", WindowTextProperty::Caption, 0, u"CursorY", u"光标Y"},
    {"frmOpenWaveform", "Frame2(1)", WindowTextProperty::Caption, 0, u"Output", u"输出"},
    {"frmOpenWaveform", "FlatBttn4", WindowTextProperty::Caption, 0, u"       Bitmap", u"       位图 ."},
    {"frmOpenWaveform", "cmdPrint", WindowTextProperty::Caption, 0, u"       Print", u"       打印 ."},
    {"frmOpenWaveform", "cmdPreview", WindowTextProperty::Caption, 0, u"     Preview", u"  预览 ."},
    {"frmOpenWaveform", "Reset", WindowTextProperty::Caption, 0, u"Reset", u"复位"},
    {"frmOpenWaveform", "Label4", WindowTextProperty::Caption, 0, u"Time/Div", u"时基"},
    {"frmOpenWaveform", "FlatBttn1", WindowTextProperty::ToolTip, 0, u"Open waveform File", u"打开波形文件"},
    {"frmOpenWaveform", "FlatBttn3", WindowTextProperty::ToolTip, 0, u"Output CSV", u"输出CSV文件"},
    {"frmOpenWaveform", "FlatBttn4", WindowTextProperty::ToolTip, 0, u"Output Bitmap", u"输出位图文件"},
    {"frmOpenWaveform", "cmdPrint", WindowTextProperty::ToolTip, 0, u"Print", u"打印"},
    {"frmOpenWaveform", "cmdPreview", WindowTextProperty::ToolTip, 0, u"Print Preview", u"打印预览"},
    {"frmOpenWaveform", "FlatBttn1", WindowTextProperty::AccessibleName, 0, u"Open waveform file", u"打开波形文件"},
    {"frmOpenWaveform", "FlatBttn3", WindowTextProperty::AccessibleName, 0, u"Output CSV", u"输出CSV文件"},
    {"frmOpenWaveform", "FlatBttn4", WindowTextProperty::AccessibleName, 0, u"Output bitmap", u"输出位图文件"},
    {"frmOpenWaveform", "cmdPrint", WindowTextProperty::AccessibleName, 0, u"Print", u"打印"},
    {"frmOpenWaveform", "cmdPreview", WindowTextProperty::AccessibleName, 0, u"Print preview", u"打印预览"},
    {"frmOpenWaveform", "abtnCH1DivDec", WindowTextProperty::AccessibleName, 0, u"CH1 Volts/Div down", u"CH1 档位 减小"},
    {"frmOpenWaveform", "abtnCH1DivInc", WindowTextProperty::AccessibleName, 0, u"CH1 Volts/Div up", u"CH1 档位 增大"},
    {"frmOpenWaveform", "abtnCH2DivDec", WindowTextProperty::AccessibleName, 0, u"CH2 Volts/Div down", u"CH2 档位 减小"},
    {"frmOpenWaveform", "abtnCH2DivInc", WindowTextProperty::AccessibleName, 0, u"CH2 Volts/Div up", u"CH2 档位 增大"},
    {"frmOpenWaveform", "abtnTimeDivDec", WindowTextProperty::AccessibleName, 0, u"Time/Div down", u"时基 减小"},
    {"frmOpenWaveform", "abtnTimeDivInc", WindowTextProperty::AccessibleName, 0, u"Time/Div up", u"时基 增大"},
    {"frmOpenWaveform", "abtnCH1TimeDivDec", WindowTextProperty::AccessibleName, 0, u"CH1 Time/Div down", u"CH1 时基 减小"},
    {"frmOpenWaveform", "abtnCH1TimeDivInc", WindowTextProperty::AccessibleName, 0, u"CH1 Time/Div up", u"CH1 时基 增大"},
    {"frmOpenWaveform", "abtnCH2TimeDivDec", WindowTextProperty::AccessibleName, 0, u"CH2 Time/Div down", u"CH2 时基 减小"},
    {"frmOpenWaveform", "abtnCH2TimeDivInc", WindowTextProperty::AccessibleName, 0, u"CH2 Time/Div up", u"CH2 时基 增大"},
};

// Ties a window name used in Expected to the table that has to hold those rows.
struct TableOf {
    const char* window;
    WindowTextTable table;
};

// Only windows listed here are compared with Expected. A new window needs both its rows above and
// an entry here under the identical name; rows whose name has no entry would never be looked at.
const TableOf Tables[] = {
    {"frmNewDoc", NewDocTexts},           {"frmOpenDoc", OpenDocTexts},         {"frmOptions", OptionsTexts},
    {"frmV_Panel", VPanelTexts},          {"frmV_Key", VKeyTexts},              {"CtrlDialogAdjust", AdjustDialogTexts},
    {"frmAbout", AboutTexts},             {"frmWave", WaveWindowTexts},         {"frmRecordPlay", RecordPlayTexts},
    {"frmOpenWaveform", MemoryWaveTexts},
};

// Picks out the one row whose wording is left out of the exact comparison. The view compares the
// characters; comparing the two pointers directly would only compare addresses.
bool IsNotice(const WindowTextRow& row)
{
    return std::u16string_view(row.control) == u"lblDescription";
}

// Reads up to the terminating zero and trims nothing, so blanks at either end survive into the
// comparison.
QString Text(const char16_t* text)
{
    return QString::fromUtf16(text);
}

// Walks each table beside its expected rows with one running position. A swapped, added, dropped
// or altered row therefore shows up, a swap as two mismatches at neighbouring positions. A search
// by control name would miss the order, and it would be ambiguous too, since cmdRun of frmV_Panel
// has both a caption and a tooltip.
TEST(WindowTexts, EveryTableHoldsItsRowsInOrderExactToTheBlank)
{
    // The trace names the table in every failure below, which matters because control names such
    // as cmdOK recur in several tables.
    for (const TableOf& of : Tables) {
        SCOPED_TRACE(of.window);
        std::vector<const ExpectedText*> expected;
        for (const ExpectedText& row : Expected) {
            // The string_view on the left makes this a comparison of characters. Two const char
            // pointers compared with == could differ even for equal names.
            if (std::string_view(row.window) == of.window)
                expected.push_back(&row);
        }
        // Position in expected, moved on only by rows that are compared. In the about box the
        // notice row is passed over without using one up, so the five expected rows still line up
        // with the others.
        std::size_t next = 0;
        for (const WindowTextRow& row : of.table) {
            if (IsNotice(row))
                continue;
            // Guards the indexing in the next statement when a table has more rows than expected.
            // Being an ASSERT it leaves the whole test, so the tables after this one are not
            // examined in that run.
            ASSERT_LT(next, expected.size());
            const ExpectedText& want = *expected[next++];
            SCOPED_TRACE(want.control);
            // Control, property and index together identify the text; checking them ahead of the
            // wording makes a shifted row recognisable as a shift and not as a wrong translation.
            EXPECT_EQ(Text(row.control), QLatin1String(want.control));
            EXPECT_EQ(row.property, want.property);
            EXPECT_EQ(row.index, want.index);
            // Language 1 is English and language 0 is Chinese. Both results are dereferenced
            // directly, so every row is required to have a text in both languages.
            EXPECT_EQ(*WindowRowText(row, 1), Text(want.english));
            EXPECT_EQ(*WindowRowText(row, 0), Text(want.chinese));
            // For language 2 a row must give no value at all, not an empty string. This is the
            // difference between leaving a control as it is and blanking it.
            EXPECT_FALSE(WindowRowText(row, 2).has_value());
        }
        // Catches the opposite case to the ASSERT above: a table that ends early leaves expected
        // rows unused, and next stays below the size.
        EXPECT_EQ(next, expected.size());
    }
}

// The windows of the tables that are built here, made and loaded as the program does.
struct LiveWindow {
    // Serves only as the trace label in failures; nothing is looked up by it.
    const char* name;
    WindowTextTable table;
    // Builds a new window on each call and hands over ownership. Every test so starts from a
    // window that no earlier test has loaded with a language.
    std::function<std::unique_ptr<QWidget>()> make;
    // Receives the window as a plain QWidget, and most loaders cast it down with static_cast,
    // which checks nothing at run time. The make and load of one entry must therefore name the
    // same class.
    std::function<void(QWidget*, int)> load;
    // The text that follows a row's text on the window, for the composed lines.
    std::function<QString(const WindowTextRow&)> tail = [](const WindowTextRow&) { return QString(); };
};

// The version label shows the table's text followed by the number. The row ends in a blank that
// acts as the separator: "Version " plus "07.11.00" gives "Version 07.11.00". All other rows get
// an empty tail and must match their table text alone.
QString VersionTail(const WindowTextRow& row)
{
    return std::u16string_view(row.control) == u"lblVersion" ? QStringLiteral("07.11.00") : QString();
}

// Building the list creates no window; that happens when a test calls make. The splash window is
// included although Expected has no rows for it, so its texts are compared with its own table. The
// panel and keyboard loaders are free functions that already take a QWidget and a language, so
// they need no wrapping lambda.
std::vector<LiveWindow> LiveWindows()
{
    return {
        {"frmNewDoc", NewDocTexts, [] { return std::make_unique<frmNewDoc>(); },
         [](QWidget* w, int language) { static_cast<frmNewDoc*>(w)->Form_Load(language); }},
        {"frmOpenDoc", OpenDocTexts, [] { return std::make_unique<frmOpenDoc>(); },
         [](QWidget* w, int language) { static_cast<frmOpenDoc*>(w)->Form_Load(language); }},
        {"frmOptions", OptionsTexts, [] { return std::make_unique<frmOptions>(); },
         [](QWidget* w, int language) { static_cast<frmOptions*>(w)->LoadOptionsLanguage(language); },
         [](const WindowTextRow& row) {
             // ResourceName is read when the tail is asked for, not when the list is built, so the
             // expected line follows whatever device the running test has set. All other rows of
             // the options dialog get an empty tail.
             return std::u16string_view(row.control) == u"labCurDevice" ? ResourceName : QString();
         }},
        {"frmAbout", AboutTexts, [] { return std::make_unique<frmAbout>(); },
         [](QWidget* w, int language) { static_cast<frmAbout*>(w)->Form_Load(language); }, VersionTail},
        {"frmSplash", SplashTexts, [] { return std::make_unique<frmSplash>(); },
         [](QWidget* w, int language) { static_cast<frmSplash*>(w)->LoadSplashLanguage(language); }, VersionTail},
        {"frmWave", WaveWindowTexts, [] { return std::make_unique<frmWave>(); },
         [](QWidget* w, int language) { static_cast<frmWave*>(w)->LoadLanguage(language); }},
        {"frmV_Panel", VPanelTexts, [] { return std::make_unique<frmV_Panel>(nullptr); }, LoadVPanelLanguage},
        {"frmV_Key", VKeyTexts, [] { return std::make_unique<frmV_Key>(nullptr); }, LoadVKeyLanguage},
    };
}

// Compares what the controls really show with the table text, where the first test looked at the
// tables alone. The notice row is not skipped here: its wording is not spelled out in this test,
// but it must still arrive on its label unchanged.
TEST(WindowTexts, EveryRowReachesItsControlInBothLanguages)
{
    // Set before any window is loaded, because the options dialog composes its device line during
    // the load. The value only has to be something recognisable after the prefix.
    ResourceName = QStringLiteral("USB0::0x5345::0x4400::QX4400SIM::INSTR");
    for (const LiveWindow& live : LiveWindows()) {
        SCOPED_TRACE(live.name);
        const std::unique_ptr<QWidget> window = live.make();
        // The same window is switched to and fro. Going back to 0 shows that Chinese replaces
        // English as well as the other way round, and that a composed line is built anew: if
        // loading appended to the shown text, the device name or version would appear more than
        // once by the second pass.
        for (const int language : {0, 1, 0}) {
            live.load(window.get(), language);
            for (const WindowTextRow& row : live.table) {
                SCOPED_TRACE(QString::fromUtf16(row.control).toStdString());
                const std::optional<QString> shown = ShownWindowText(window.get(), row);
                // Stops before the dereference when a row's control or its text cannot be read
                // from the window, which is how a row naming a control that the window does not
                // have comes to light.
                ASSERT_TRUE(shown.has_value());
                // The table text and the tail are joined without adding anything between them. For
                // labCurDevice in language 1 the expected line is "Current
                // Device:USB0::0x5345::0x4400::QX4400SIM::INSTR".
                EXPECT_EQ(*shown, *WindowRowText(row, language) + live.tail(row));
            }
        }
    }
    // ResourceName is a global that outlives this test, so it is emptied again for whatever runs
    // next in the same process.
    ResourceName.clear();
}

// Takes the texts before and after a load with language 2 and expects no difference. The windows
// are fresh from make and no language has been loaded explicitly, so the first reading is what the
// construction itself left on the controls.
TEST(WindowTexts, ALanguageOtherThanTheTwoKeepsTheDesignedTexts)
{
    for (const LiveWindow& live : LiveWindows()) {
        SCOPED_TRACE(live.name);
        const std::unique_ptr<QWidget> window = live.make();
        // Keeps the readings as optionals, one per table row and in table order. Comparing whole
        // optionals also covers a text that appears or vanishes between the two readings.
        std::vector<std::optional<QString>> designed;
        for (const WindowTextRow& row : live.table)
            designed.push_back(ShownWindowText(window.get(), row));
        // Has to come after the snapshot loop. With the order reversed both readings would be
        // taken after the load and would agree no matter what it changed.
        live.load(window.get(), 2);
        // Steps through designed in the same order in which it was filled; both loops run over the
        // same table without skipping a row, so i stays within the vector.
        std::size_t i = 0;
        for (const WindowTextRow& row : live.table)
            EXPECT_EQ(ShownWindowText(window.get(), row), designed[i++]);
    }
}

// Covers what the table walk cannot see: controls of the options dialog that have no row in its
// table, and the device line when no device is known. In that case the line must be the bare
// prefix, with no placeholder after it.
TEST(WindowTexts, TheOptionsDialogKeepsItsUntranslatedTextsAndShowsAnEmptyDeviceAlone)
{
    // Emptied here and not left to the preceding tests, since gtest can run a single test alone or
    // in shuffled order. The dialog must find it empty when the language is loaded.
    ResourceName.clear();
    // Both entries deduce to a pair of int and const char pointer, as the braced list needs one
    // common type. The first number is the language passed to the dialog, the second the whole
    // device line expected for it.
    for (const auto& [language, device] : {std::pair{0, "当前设备："}, std::pair{1, "Current Device:"}}) {
        // A new dialog for each language, so that the texts checked below cannot be leftovers from
        // the previous round.
        frmOptions options;
        options.LoadOptionsLanguage(language);
        // The expected string is a narrow literal with Chinese characters in it, hence fromUtf8;
        // reading it as Latin-1 would turn each byte into a character of its own.
        EXPECT_EQ(options.labCurDevice->text(), QString::fromUtf8(device));
        // The same texts are expected in both rounds. Giving one of these controls a translated
        // row in the options table would mean taking it out of this list.
        const std::pair<const char*, const char*> kept[] = {
            {"fraUsb", "USB"},          {"fraGpib", "GPIB Setting"},     {"lblAddress", "Address"},
            {"lblSeconds", "s"},        {"PortSelectOption(0)", "USB"}, {"PortSelectOption(2)", "RS232"},
        };
        for (const auto& [name, text] : kept) {
            SCOPED_TRACE(name);
            QWidget* control = WindowTextControl(&options, QLatin1String(name));
            // Every branch below uses the control, so a name that is not found ends the test here
            // instead of in a null pointer.
            ASSERT_NE(control, nullptr);
            // QWidget has no common accessor for its text: a group box has a title, buttons and
            // labels have a text of their own. The last branch uses its cast unchecked, so a
            // control added to kept has to be a group box, a button or a label.
            if (auto* frame = qobject_cast<QGroupBox*>(control))
                EXPECT_EQ(frame->title(), QLatin1String(text));
            else if (auto* button = qobject_cast<QAbstractButton*>(control))
                EXPECT_EQ(button->text(), QLatin1String(text));
            else
                EXPECT_EQ(qobject_cast<QLabel*>(control)->text(), QLatin1String(text));
        }
    }
}

// The notice is tested by the names it must contain and not word for word, so its wording may
// change as long as the program, the series and the company stay in it. They are expected
// untranslated in both languages.
TEST(WindowTexts, TheAboutBoxNamesTheProgramAndTheSeriesAndItsButtonHasNoAccessKey)
{
    for (const int language : {0, 1}) {
        frmAbout about;
        about.Form_Load(language);
        EXPECT_TRUE(about.lblDescription->text().contains(QStringLiteral("Varnelight")));
        EXPECT_TRUE(about.lblDescription->text().contains(QStringLiteral("QX4400KM")));
        EXPECT_TRUE(about.lblDescription->text().contains(QStringLiteral("Tamsk Technologies,Inc.")));
        // Qt would take an ampersand in a button's text as an access key and underline the next
        // letter. The check covers the label after loading, in both languages.
        EXPECT_FALSE(about.cmdSysInfo->text().contains(QLatin1Char('&')));
        // The title must read the same in both rounds, so loading a language may not translate it.
        EXPECT_EQ(about.lblTitle->text(), "Varnelight for QX4400KM Series");
    }
}

// The measurement window, its pass/fail dialog and the data window keep their texts in
// tables of their own; their rows are walked here on the windows all the same.
struct OtherWindowRow {
    // Selects the window through windowOf in the test below; the spelling has to match the names
    // compared there.
    const char* window;
    // Uses the program's own row type, so a row can be given straight to ShownWindowText and
    // WindowRowText. English comes before Chinese in it, as in ExpectedText.
    WindowTextRow row;
};

// Written out by hand and checked against the shown windows, not against their tables, so a row
// added to one of those tables needs a line here to be covered. Column headers count from 1:
// "Under Limit" is the third column of MeasureView. Blanks and dots at the ends belong to the
// texts.
constexpr OtherWindowRow OtherRows[] = {
    {"frmMeasure", {u"cmdRefresh", WindowTextProperty::Caption, 0, u" Refresh", u" 更新 ."}},
    {"frmMeasure", {u"cmdExport", WindowTextProperty::Caption, 0, u"Export", u"导出 ."}},
    {"frmMeasure", {u"cmdPassFailed", WindowTextProperty::Caption, 0, u"Pass | Fail  ", u"通过 | 失败 .  "}},
    {"frmMeasure", {u"MeasureView", WindowTextProperty::ColumnHeader, 1, u"Type", u"类型"}},
    {"frmMeasure", {u"MeasureView", WindowTextProperty::ColumnHeader, 2, u"Value", u"值"}},
    {"frmMeasure", {u"MeasureView", WindowTextProperty::ColumnHeader, 3, u"Under Limit", u"下限"}},
    {"frmMeasure", {u"MeasureView", WindowTextProperty::ColumnHeader, 4, u"Over Limit", u"上限"}},
    {"frmMeasure", {u"MeasureView", WindowTextProperty::ColumnHeader, 5, u"Pass&Fail", u"通过&失败"}},
    {"frmMeasure", {u"cmdRefresh", WindowTextProperty::ToolTip, 0, u"Refresh Data(F5)", u"更新数据(F5)"}},
    {"frmMeasure", {u"cmdExport", WindowTextProperty::ToolTip, 0, u"Output", u"输出"}},
    {"frmMeasure", {u"cmdPassFailed", WindowTextProperty::ToolTip, 0, u"Pass&Fail", u"通过&失败"}},
    {"frmPassFailed", {u"Frame1", WindowTextProperty::Caption, 0, u"Pass | Fail Settings", u"通过 | 失败设置"}},
    {"frmPassFailed", {u"Frame2", WindowTextProperty::Caption, 0, u"Select Measure Type", u"选择测量参数"}},
    {"frmPassFailed", {u"EnabledChk", WindowTextProperty::Caption, 0, u"Enabled", u"使能"}},
    {"frmPassFailed", {u"Frame3", WindowTextProperty::Caption, 0, u"Pass Range Settings", u"通过参数范围设置"}},
    {"frmPassFailed", {u"Frame4", WindowTextProperty::Caption, 0, u"Under Limit Setting", u"下限设置     "}},
    {"frmPassFailed", {u"Frame5", WindowTextProperty::Caption, 0, u"Over Limit Setting", u"上限设置"}},
    {"frmPassFailed", {u"OKButton", WindowTextProperty::Caption, 0, u"OK", u"确定"}},
    {"frmPassFailed", {u"CancelButton", WindowTextProperty::Caption, 0, u"Cancel", u"取消"}},
    {"frmData", {u"cmdRefresh", WindowTextProperty::Caption, 0, u" Refresh", u" 更新 ."}},
    {"frmData", {u"cmdExport", WindowTextProperty::Caption, 0, u"Export", u"导出 ."}},
    {"frmData", {u"MeasureView", WindowTextProperty::ColumnHeader, 1, u"NO.", u"序号"}},
    {"frmData", {u"MeasureView", WindowTextProperty::ColumnHeader, 2, u"Time[S]", u"时间[S]"}},
    {"frmData", {u"MeasureView", WindowTextProperty::ColumnHeader, 3, u"Voltage[V]", u"电压[V]"}},
    {"frmData", {u"cmdRefresh", WindowTextProperty::ToolTip, 0, u"Refresh Data(F5)", u"更新数据(F5)"}},
    {"frmData", {u"cmdExport", WindowTextProperty::ToolTip, 0, u"Output", u"输出"}},
};

// The measurement and data windows live through all three rounds and are reloaded, which tests
// switching on an existing window. The pass/fail dialog has no load call here; it is made anew for
// languages 0 and 1.
TEST(WindowTexts, TheMeasurementPassFailAndDataWindowsShowEveryRowOfTheirTables)
{
    frmMeasure measure;
    frmData data;
    // Empty until the first round fills it. Language 0 comes first and makes the dialog before a
    // row is read, so windowOf does not hand out a null pointer.
    std::unique_ptr<frmPassFailed> passFailed;
    // Looks the dialog up at each call because its address changes whenever it is remade; a
    // pointer stored once would dangle after the second round. Any name other than the two tested
    // ones leads to the data window, so a further window needs its own branch.
    const auto windowOf = [&](std::string_view name) -> QWidget* {
        if (name == "frmMeasure")
            return &measure;
        if (name == "frmPassFailed")
            return passFailed.get();
        return &data;
    };
    // Language 2 has to come last, since its expectation rests on the texts that round 1 left
    // behind.
    for (const int language : {0, 1, 2}) {
        measure.LoadLanguage(language);
        data.LoadLanguage(language);
        // The dialog applies the language in force when it is made; language 2 leaves every
        // window with the texts it had.
        if (language != 2) {
            // Must be set before the dialog is constructed on the next line; set afterwards, the
            // dialog would still carry the texts of the previous language.
            Language = language;
            passFailed = std::make_unique<frmPassFailed>();
        }
        // Gives the language whose texts should be visible: 0 for 0, 1 for 1, and 1 again for 2.
        // In the last round cmdExport must still read "Export", as loaded in round 1.
        const int shownLanguage = language == 2 ? 1 : language;
        for (const OtherWindowRow& other : OtherRows) {
            // Joins window and control name, because cmdRefresh, cmdExport and MeasureView occur
            // on both the measurement and the data window.
            SCOPED_TRACE(std::string(other.window) + " " + QString::fromUtf16(other.row.control).toStdString());
            // Compares two optionals, so a control whose text cannot be read fails here as a
            // mismatch and the remaining rows are still checked.
            EXPECT_EQ(ShownWindowText(windowOf(other.window), other.row), WindowRowText(other.row, shownLanguage));
        }
    }
    // Language is shared by the whole process; the test ends with it set to English, whichever
    // rounds the loop above has run.
    Language = 1;
}

} // namespace
