// The measurement window: its controls and texts, load, first tick and channel upkeep, the
// list with its verdicts, the fetch, the refresh press, the pass/fail button, the export
// button, the refused close and the unload.
#include "measure/measure_window.h"

#include "controller/ctrl_settings.h"
#include "datasheet/sheet_windows.h"
#include "common/file_dialog.h"
#include "common/frame_hooks.h"
#include "common/interface_texts.h"
#include "common/program_settings.h"
#include "common/twips_controls.h"
#include "measure/measure_export.h"
#include "measure/measure_item_pictures.h"
#include "measure/measure_judging.h"
#include "measure/measure_window_texts.h"
#include "measure/pass_fail_dialog.h"
#include "transfer/transfer_request.h"
#include "transfer/transfer_state.h"
#include "waveform/refresh_loop.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QRadioButton>
#include <QTreeWidget>

#include <algorithm>

// Shows one sheet slot's measurements and lets the user fetch, judge and export them. A window
// finds its data through Slot(), which reads Tag, and the list is rebuilt from MeasureWin[slot]
// after each change instead of being edited. Form_Load just arms Timer1; the first tick fills the
// list, so Tag has to be set by then. A refresh press hands LoadMeasure to RefreshPressed;
// LoadMeasure copies the transfer's results into the record and calls DispMeasure. Transfers,
// dialogs and processEvents can let the window be destroyed meanwhile, so QPointer checks follow
// them before controls are touched again.
std::array<QPointer<frmMeasure>, MeasureSlotCount> frmMeasureWin;

namespace {

// The designed layout, in twips.
constexpr int DesignWidth = 5640;
constexpr int DesignHeight = 5190;
constexpr int ListLeft = 100;
constexpr int ListTop = 900;
constexpr int ColumnSlack = 200;
constexpr int UpkeepIntervalMs = 500;
// Has to agree with the five strings DispMeasure puts in a row and with the five column headers of
// the text tables.
constexpr int ColumnCount = 5;
const QColor LabelBack(0, 128, 128);

// The frame the pass/fail dialog belongs to.
QWidget* MainFrameWindow()
{
    QMdiArea* area = SheetWindowArea();
    // The sheet area sits inside the frame, so its top-level widget is taken; without an area the
    // dialog simply gets no parent.
    return area != nullptr ? area->window() : nullptr;
}

} // namespace

frmMeasure::frmMeasure(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmMeasure"));
    setWindowTitle(QStringLiteral("frmMeasure"));
    resize(TwipsToPixels(DesignWidth), TwipsToPixels(DesignHeight));

    cmdRefresh = NewControl<FlatButton>(this, "cmdRefresh", 60, 30, 1065, 390);
    SetRefreshPictures(cmdRefresh, false);
    connect(cmdRefresh, &QToolButton::clicked, this, [this] { PostRefreshPress(this, [this] { cmdRefresh_Click(); }); });

    Frame1 = NewControl<QGroupBox>(this, "Frame1", 1260, -60, 1515, 465);
    const char* channels[] = {"CH1", "CH2"};
    for (std::size_t k = 0; k < OptionCH.size(); ++k) {
        OptionCH[k] = NewControl<QRadioButton>(Frame1, "OptionCH", k == 0 ? 120 : 780, 150, 660, 255);
        // Both buttons are created under one name; the index makes them OptionCH0 and OptionCH1.
        OptionCH[k]->setObjectName(QStringLiteral("OptionCH%1").arg(k));
        OptionCH[k]->setText(QLatin1String(channels[k]));
    }
    Frame2 = NewControl<QGroupBox>(this, "Frame2", 2820, -60, 2415, 465);
    cmdPassFailed = NewControl<FlatButton>(Frame2, "cmdPassFailed", 90, 120, 1245, 300);
    cmdExport = NewControl<FlatButton>(Frame2, "cmdExport", 1440, 120, 870, 300);
    connect(cmdPassFailed, &QToolButton::clicked, this, &frmMeasure::cmdPassFailed_Click);
    connect(cmdExport, &QToolButton::clicked, this, &frmMeasure::cmdExport_Click);

    SettingLabel = NewControl<QLabel>(this, "SettingLabel", 90, 480, 5160, 315);
    SettingLabel->setFrameShape(QFrame::Box);
    // A child label leaves its background unpainted by default, so the colour set below would not
    // show without this.
    SettingLabel->setAutoFillBackground(true);
    QPalette labelColours = SettingLabel->palette();
    labelColours.setColor(QPalette::Window, LabelBack);
    labelColours.setColor(QPalette::WindowText, labelColours.color(QPalette::HighlightedText));
    SettingLabel->setPalette(labelColours);
    QFont labelFont(QStringLiteral("MS Sans Serif"));
    labelFont.setPointSizeF(9.75);
    SettingLabel->setFont(labelFont);

    MeasureView = NewControl<QTreeWidget>(this, "MeasureView", 90, 870, 5205, 3075);
    MeasureView->setColumnCount(ColumnCount);
    MeasureView->setRootIsDecorated(false);
    MeasureView->setUniformRowHeights(true);
    MeasureView->setSelectionBehavior(QAbstractItemView::SelectRows);
    MeasureView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The last header section stretches by default, which would undo the equal widths of
    // SetColumnWidths.
    MeasureView->header()->setStretchLastSection(false);

    connect(&Timer1, &QTimer::timeout, this, &frmMeasure::Timer1_Timer);
    ConnectRefreshTimer(Timer2);

    // The form sees the keys before its controls.
    installEventFilter(this);
    // The search is recursive, so it reaches the buttons inside the frames too. It finds just the
    // children that exist now, so it has to stay after the last control is created.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

// "3" gives 3, while an empty tag, a word or "18" gives -1. Callers test for a negative slot
// before they index MeasureWin.
int frmMeasure::Slot() const
{
    bool ok = false;
    const int slot = Tag.toInt(&ok);
    return ok && slot >= 0 && slot < MeasureSlotCount ? slot : -1;
}

void frmMeasure::Form_Load()
{
    MeasureLoading = false;
    Form_Resize();
    FirstTickPending = true;
    // The timer repeats; its first tick replaces this interval with the slow one. The delay also
    // gives the code that loads the window time to set Tag before the event loop runs again.
    Timer1.start(1);
}

void frmMeasure::SetColumnWidths()
{
    // Integer division keeps the columns together within the list: 350 pixels less a slack of 13
    // leave 337, so each column gets 67 and 2 pixels stay over. The lower bound of 0 covers a list
    // narrower than the slack.
    const int width = std::max(0, (MeasureView->width() - TwipsToPixels(ColumnSlack)) / ColumnCount);
    for (int column = 0; column < ColumnCount; ++column)
        MeasureView->setColumnWidth(column, width);
}

void frmMeasure::Form_Resize()
{
    // The left margin is repeated on the right, hence twice ListLeft; the height loses the offset
    // from the top and one such margin at the bottom.
    const int listWidth = width() - TwipsToPixels(2 * ListLeft);
    const int listHeight = height() - TwipsToPixels(ListTop + ListLeft);
    // A window too small for the list leaves it as it was.
    if (listWidth > 0 && listHeight > 0)
        MeasureView->setGeometry(TwipsToPixels(ListLeft), TwipsToPixels(ListTop), listWidth, listHeight);
    SetColumnWidths();
}

void frmMeasure::Timer1_Timer()
{
    // Runs on each tick, before the first-tick test, so that the channel buttons follow the
    // control settings for as long as the window lives.
    KeepChannelOptions();
    if (!FirstTickPending)
        return;
    // Comes before the slot check, so a window without a valid tag drops to the slow interval as
    // well instead of ticking every millisecond.
    Timer1.setInterval(UpkeepIntervalMs);
    FirstTickPending = false;
    const int slot = Slot();
    if (slot < 0)
        return;
    MeasureWin[slot].InUse = true;
    // PrepareNewMeasureRecord clears HasData, so a fresh window lists bare names; a record that
    // holds data is shown from memory without a fetch.
    if (MeasureWin[slot].HasData)
        DispMeasure(slot);
    else
        StartDispMeasure();
    Form_Resize();
}

void frmMeasure::KeepChannelOptions()
{
    // A display word the control settings have not been given (empty) says nothing: its
    // option stays as available as it is.
    const auto offered = [](const QString& word, const QRadioButton* option) {
        // A word that is neither empty nor the "on" word counts as off.
        return word.isEmpty() ? option->isEnabled() : word == SettingValueNames[WordOn];
    };
    // With both channels offered the user's choice stands; with one, that one is selected; with
    // none, both buttons end cleared and disabled, which LoadMeasure takes as a reason to return.
    const bool on1 = offered(CtrlSettings.Ch1Display, OptionCH[0]);
    const bool on2 = offered(CtrlSettings.Ch2Display, OptionCH[1]);
    // Exclusive buttons cannot all be cleared while grouped.
    const auto select = [this](int k, bool selected) {
        // Holds back painting while the pair passes through its in-between states.
        Frame1->setUpdatesEnabled(false);
        for (QRadioButton* option : OptionCH)
            option->setAutoExclusive(false);
        OptionCH[k]->setChecked(selected);
        // With exclusivity off Qt no longer clears the other button, so it is done by hand; 1 - k
        // turns 0 into 1 and 1 into 0.
        if (selected)
            OptionCH[1 - k]->setChecked(false);
        for (QRadioButton* option : OptionCH)
            option->setAutoExclusive(true);
        Frame1->setUpdatesEnabled(true);
    };
    if (on1 && on2) {
        OptionCH[0]->setEnabled(true);
        OptionCH[1]->setEnabled(true);
        // Selects CH1 just when nothing is selected. Selecting it unconditionally would override a
        // choice of CH2 at the next tick.
        if (!OptionCH[0]->isChecked() && !OptionCH[1]->isChecked())
            select(0, true);
        return;
    }
    OptionCH[0]->setEnabled(on1);
    // At most one channel is on from here, so a selected CH1 may displace CH2 without losing a
    // valid choice.
    select(0, on1);
    OptionCH[1]->setEnabled(on2);
    if (on2) {
        if (!OptionCH[0]->isChecked())
            select(1, true);
    } else {
        select(1, false);
    }
}

void frmMeasure::StartDispMeasure()
{
    SetColumnWidths();
    MeasureView->clear();
    for (int row = 1; row <= MeasureItemCount; ++row) {
        // Table order is not row order: row 5 is item 15, VAMPLITUDE. Each row from 1 to 18 occurs
        // once in the table, so the lookup cannot return -1 here.
        const int k = MeasureItemOfRow(row);
        // Constructing the line with the view as parent appends it and gives the view ownership;
        // the next clear() deletes it.
        auto* line = new QTreeWidgetItem(MeasureView, QStringList{MeasureNames[MeasureItems[k].NameEntry]});
        line->setIcon(0, MeasureItemPicture(MeasureItems[k].Image));
    }
}

void frmMeasure::DispMeasure(int slot)
{
    if (slot < 0 || slot >= MeasureSlotCount)
        return;
    // Null for a language without texts; the rows are then still built, with empty verdicts.
    const MeasureWindowTextSet* verdicts = MeasureWindowTexts(Language);
    MeasureWindowRecord& record = MeasureWin[slot];
    SettingLabel->setText(record.InfoLine);
    SetColumnWidths();
    MeasureView->clear();
    for (int row = 1; row <= MeasureItemCount; ++row) {
        const int k = MeasureItemOfRow(row);
        // A reference, because judging stores the verdict text in the item's Result; with a copy
        // the record would never receive it.
        PassFailItem& item = record.Items.Item[k];
        const MeasureRow judged = JudgeMeasureItem(item, k, verdicts);
        auto* line = new QTreeWidgetItem(MeasureView, QStringList{MeasureNames[MeasureItems[k].NameEntry], item.Value,
                                                                  judged.UnderLimit, judged.OverLimit, judged.Verdict});
        line->setIcon(0, MeasureItemPicture(MeasureItems[k].Image));
    }
}

void frmMeasure::LoadMeasure()
{
    if (!OptionCH[0]->isEnabled() && !OptionCH[1]->isEnabled())
        return;
    const int slot = Slot();
    if (slot < 0)
        return;
    // The transfer may process events, and the window may be closed and deleted before it returns.
    const QPointer<frmMeasure> alive(this);
    if (!RequestTransfer(OptionCH[0]->isChecked() ? 1 : 2))
        return;
    // The record is global and outlives the window, so the results are stored before the check of
    // alive; just the controls below depend on the window.
    MeasureWindowRecord& record = MeasureWin[slot];
    record.HasData = true;
    SheetModified = true;
    // Copies the value texts alone. Assigning whole items would overwrite the limits and the
    // Enabled flags set in the pass/fail dialog.
    for (int k = 0; k < MeasureItemCount; ++k)
        record.Items.Item[k].Value = MeasureResults.Item[k].Value;
    record.InfoLine = SettingsInfoLine;
    if (!alive)
        return;
    DispMeasure(slot);
    cmdRefresh->unsetCursor();
    // Lets the new list appear before the fetch returns. It can also deliver a close, hence the
    // second check of alive.
    QCoreApplication::processEvents();
    if (alive)
        Form_Resize();
}

void frmMeasure::cmdRefresh_Click()
{
    const int slot = Slot();
    if (slot < 0)
        return;
    // The fetch goes in as a callback, with this window's own timer and the continuous flag of its
    // record, so several windows can each have their own refresh state.
    RefreshPressed({RefreshKind::Measure, slot, this, cmdRefresh, &Timer2, &MeasureWin[slot].AutoRefreshOn,
                    [this] { LoadMeasure(); }});
}

void frmMeasure::cmdPassFailed_Click()
{
    const int slot = Slot();
    if (slot < 0)
        return;
    const QPointer<frmMeasure> alive(this);
    frmPassFailed dialog(MainFrameWindow());
    // The dialog reads its tag on a timer tick inside exec(), so setting it after construction is
    // early enough, but it must happen before exec().
    dialog.Tag = Tag;
    // Languages other than 0 fall back to the English set, so the lookup never returns null here.
    const QString head = QString::fromUtf16(PassFailedTexts(Language == 0 ? 0 : 1)->CaptionHead);
    // The head ends in an open bracket: a window titled "Measure3" gives "Pass & Fail Setting
    // [Measure3]" in English.
    dialog.setWindowTitle(head + windowTitle() + QLatin1Char(']'));
    dialog.exec();
    // The outcome is read from the global flag, which the dialog clears when it loads and sets on
    // OK.
    if (!DialogResultOK || !alive)
        return;
    // New limits change no stored verdict by themselves; redrawing judges the items again.
    if (MeasureWin[slot].HasData)
        DispMeasure(slot);
    else
        StartDispMeasure();
}

void frmMeasure::cmdExport_Click()
{
    const int slot = Slot();
    if (slot < 0)
        return;
    const MeasureWindowTextSet* texts = MeasureWindowTexts(Language);
    const QString title = texts != nullptr ? QString::fromUtf16(texts->ExportTitle) : QString();
    const QString first = texts != nullptr ? QString::fromUtf16(texts->ExportFilter) : QString();
    const QPointer<frmMeasure> alive(this);
    // The filter string is made of description and pattern pairs split by "|". The table text
    // supplies the first description, giving "Microsoft Excel Files (*.xls)|*.xls" in English;
    // without texts that entry starts at the bracket.
    const QString path = ChooseFileToSave(
        this, title, first + QStringLiteral("(*.xls)|*.xls|Text Files (*.txt)|*.txt|All Files (*.*)|*.*"));
    if (path.isEmpty() || !alive)
        return;
    ExportMeasureFileProc(path, slot);
}

void frmMeasure::LoadLanguage(int language)
{
    const MeasureWindowTextSet* texts = MeasureWindowTexts(language);
    if (texts == nullptr)
        return;
    cmdRefresh->setText(QString::fromUtf16(texts->Refresh));
    cmdRefresh->setToolTip(QString::fromUtf16(texts->RefreshTip));
    cmdExport->setText(QString::fromUtf16(texts->Export));
    cmdExport->setToolTip(QString::fromUtf16(texts->ExportTip));
    cmdPassFailed->setText(QString::fromUtf16(texts->PassFailed));
    cmdPassFailed->setToolTip(QString::fromUtf16(texts->PassFailedTip));
    QStringList headers;
    // The order of the headers has to match the order of the strings in DispMeasure.
    for (const char16_t* column : texts->Columns)
        headers.append(QString::fromUtf16(column));
    MeasureView->setHeaderLabels(headers);
}

void frmMeasure::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The resize in the constructor sends no event while the window is still hidden, so
    // MeasureView exists by the time this runs.
    Form_Resize();
}

bool frmMeasure::eventFilter(QObject* watched, QEvent* event)
{
    // A true result stops the event, so an F5 taken here does not also reach the control that has
    // the focus.
    return PostRefreshOnF5(this, *event, [this] { cmdRefresh_Click(); }) || QWidget::eventFilter(watched, event);
}

void frmMeasure::closeEvent(QCloseEvent* event)
{
    // An ignored close leaves the window open with its record untouched; the unload runs just for
    // a close that goes through.
    if (RefreshRefusesClose(RefreshKind::Measure)) {
        event->ignore();
        return;
    }
    Form_Unload();
    event->accept();
}

void frmMeasure::Form_Unload()
{
    UnloadRefreshWindow(*this, RefreshKind::Measure, MeasureRefreshSlot, frmMeasureWin, MeasureWin);
}

frmMeasure* LoadMeasureWindow(int slot)
{
    return LoadSlotWindow(frmMeasureWin, slot);
}

void LoadMeasureLanguage(int slot, int language)
{
    if (frmMeasure* window = LoadMeasureWindow(slot))
        window->LoadLanguage(language);
}
