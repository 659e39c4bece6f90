// The data window: its controls and texts, load, first tick and upkeep of the source options,
// the fetch, the refresh press, the lists, the layout, the export click, the refused close and
// the unload.
#include "waveform/data_window.h"

#include "common/file_dialog.h"
#include "common/frame_hooks.h"
#include "common/interface_texts.h"
#include "common/program_settings.h"
#include "common/save_failure.h"
#include "common/twips_controls.h"
#include "controller/ctrl_settings.h"
#include "datasheet/sheet_windows.h"
#include "transfer/transfer_request.h"
#include "transfer/transfer_state.h"
#include "waveform/data_export.h"
#include "waveform/data_window_texts.h"
#include "waveform/refresh_loop.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTreeWidget>

// A QPointer turns null by itself when its window is destroyed. The records in DataWin are
// separate objects and outlive the windows.
std::array<QPointer<frmData>, DataSlotCount> frmDataWin;

namespace {

// The designed layout, in twips.
constexpr int DesignWidth = 5835;
constexpr int DesignHeight = 5730;
constexpr int OptionTop = 150;
constexpr int OptionHeight = 285;
// Measured from the left edge of Frame1, the parent of the options, not from the window.
constexpr int OptionLefts[] = {120, 810, 1500};
constexpr int OptionWidths[] = {645, 645, 555};
// Where the openers put the CH2 option, right of CH1.
constexpr int OpenedOptionGap = 900;
// The settings line's label spans the window but for an even margin: at 5325 twips it cut
// off the end of the longest lines that the 9.75-point face writes, such as a short date of
// the C locale ("24 Dec 2026").
constexpr int SettingLabelMargin = 75;
// The margins follow from the origin: 200 twips off the width leave 100 on each side of the list,
// and 1000 off the height are the 900 above it plus 100 below.
constexpr int ListLeft = 100;
constexpr int ListTop = 900;
constexpr int ListWidthMargin = 200;
constexpr int ListHeightMargin = 1000;
// Taken off the list's width before the columns share it, so that together they stay narrower than
// the view.
constexpr int ColumnsMargin = 600;
constexpr int EmptyListRows = 1000;
constexpr int UpkeepIntervalMs = 500;
constexpr double ControlPointSize = 8;
constexpr double LabelPointSize = 9.75;
const QColor SettingLabelColour(0xFC, 0xFD, 0xDB);

// Indexed like OptionCH. The words are also what the record stores as its Channel, so the first
// tick finds the option again by comparing with them.
const char* const SourceWords[] = {"CH1", "CH2", "LA"};

QTreeWidgetItem* ListRow(int number, const QString& time, const QString& volts)
{
    // The row has no parent yet; it belongs to the caller until addTopLevelItems hands it to the
    // tree, which then deletes it.
    return new QTreeWidgetItem(QStringList{QString::number(number), time, volts});
}

} // namespace

frmData::frmData(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmData"));
    setWindowTitle(QStringLiteral("frmData"));
    resize(TwipsToPixels(DesignWidth), TwipsToPixels(DesignHeight));
    QFont controlFont = font();
    controlFont.setPointSizeF(ControlPointSize);
    setFont(controlFont);

    cmdRefresh = NewControl<FlatButton>(this, "cmdRefresh", 90, 30, 1065, 390);
    SetRefreshPictures(cmdRefresh, false);
    // The press goes through PostRefreshPress; F5 ends in the same cmdRefresh_Click by way of
    // eventFilter.
    connect(cmdRefresh, &QToolButton::clicked, this, [this] { PostRefreshPress(this, [this] { cmdRefresh_Click(); }); });

    Frame1 = NewControl<QGroupBox>(this, "Frame1", 1290, -60, 2115, 465);
    for (std::size_t k = 0; k < OptionCH.size(); ++k) {
        OptionCH[k] = NewControl<QRadioButton>(Frame1, "OptionCH", OptionLefts[k], OptionTop, OptionWidths[k],
                                               OptionHeight);
        // NewControl gave all three the same name; this makes them OptionCH0 to OptionCH2.
        OptionCH[k]->setObjectName(QStringLiteral("OptionCH%1").arg(k));
        OptionCH[k]->setText(QLatin1String(SourceWords[k]));
        // The options may all be cleared, which an exclusive group cannot do: the window keeps
        // them exclusive itself.
        OptionCH[k]->setAutoExclusive(false);
        // `clicked` comes from the user's click and not from setChecked, so the setChecked calls
        // in SelectOption do not lead back here.
        connect(OptionCH[k], &QRadioButton::clicked, this, [this, k] { OptionCH_Click(static_cast<int>(k)); });
    }

    Frame2 = NewControl<QGroupBox>(this, "Frame2", 3540, -60, 1125, 465);
    cmdExport = NewControl<FlatButton>(Frame2, "cmdExport", 120, 120, 870, 300);
    connect(cmdExport, &QToolButton::clicked, this, &frmData::cmdExport_Click);

    SettingLabel = NewControl<QLabel>(this, "SettingLabel", SettingLabelMargin, 510,
                                      DesignWidth - 2 * SettingLabelMargin, 300);
    SettingLabel->setFrameStyle(QFrame::Box | QFrame::Plain);
    // A label does not paint its Window colour unless it fills its background, so the palette
    // below depends on this.
    SettingLabel->setAutoFillBackground(true);
    QPalette labelPalette = SettingLabel->palette();
    labelPalette.setColor(QPalette::Window, SettingLabelColour);
    SettingLabel->setPalette(labelPalette);
    QFont labelFont = SettingLabel->font();
    labelFont.setPointSizeF(LabelPointSize);
    SettingLabel->setFont(labelFont);

    MeasureView = NewControl<QTreeWidget>(this, "MeasureView", 90, 900, 5325, 3975);
    MeasureView->setColumnCount(3);
    MeasureView->setHeaderLabels({QStringLiteral("NO."), QStringLiteral("Time[S]"), QStringLiteral("Voltage[V]")});
    MeasureView->setRootIsDecorated(false);
    MeasureView->setUniformRowHeights(true);
    // A stretched last section would take all the remaining width and override the share that
    // SetColumnWidths gives the voltage column.
    MeasureView->header()->setStretchLastSection(false);

    connect(&Timer1, &QTimer::timeout, this, &frmData::Timer1_Timer);
    ConnectRefreshTimer(Timer2);

    // The form sees F5 before its controls.
    installEventFilter(this);
    // Key events go to the control with the focus, so each one needs the filter. The search is
    // recursive and reaches the options inside Frame1, but it finds only what exists by now:
    // controls created after this loop would miss F5.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

int frmData::Slot() const
{
    bool ok = false;
    const int slot = Tag.toInt(&ok);
    // An empty or non-numeric tag fails the conversion and a number outside 0 to 17 fails the
    // range test, so any result but -1 can index DataWin.
    return ok && slot >= 0 && slot < DataSlotCount ? slot : -1;
}

DataWindowRecord* frmData::Record()
{
    // Looked up from the tag on every call, so a tag set after construction takes effect without
    // further steps.
    const int slot = Slot();
    return slot < 0 ? nullptr : &DataWin[slot];
}

void frmData::Form_Load()
{
    DataLoading = false;
    Form_Resize();
    FirstTickPending = true;
    // The tick comes from the event loop, so code that runs on after the load can still set the
    // tag or the record before they are read.
    Timer1.start(1);
    Form_Resize();
}

void frmData::Timer1_Timer()
{
    DataWindowRecord* record = Record();
    if (FirstTickPending) {
        // The same timer goes on as the upkeep timer, at the slower pace.
        Timer1.setInterval(UpkeepIntervalMs);
        if (record != nullptr)
            record->InUse = true;
        ShowList();
        FirstTickPending = false;
        // Selects the option of the source the record already names. An empty Channel matches none
        // and leaves the choice to the upkeep below.
        for (int k = 0; k < static_cast<int>(OptionCH.size()); ++k) {
            if (record != nullptr && record->Channel == QLatin1String(SourceWords[k]))
                SelectOption(k);
        }
    }
    // Runs on the first tick too, after the stored source was restored, so a source whose display
    // is off is cleared again at once.
    KeepOptionsAvailable();
}

void frmData::KeepOptionsAvailable()
{
    // Must keep the order of OptionCH, since both are indexed by k.
    const QString* words[] = {&CtrlSettings.Ch1Display, &CtrlSettings.Ch2Display, &CtrlSettings.LaDisplay};
    for (int k = 0; k < static_cast<int>(OptionCH.size()); ++k) {
        if (*words[k] == SettingValueNames[WordOn]) {
            OptionCH[k]->setEnabled(true);
            bool otherSelected = false;
            for (int j = 0; j < static_cast<int>(OptionCH.size()); ++j)
                otherSelected = otherSelected || (j != k && OptionCH[j]->isChecked());
            // Reached when no other option is selected, so k is taken, or confirmed if it was
            // selected already. With CH1 selected and switched off, k = 0 clears it and k = 1
            // selects CH2. With CH2 selected and switched off, CH1 is passed over while CH2 still
            // counts as selected; if LA is off too, the next tick selects CH1.
            if (!otherSelected)
                SelectOption(k);
        } else {
            // The record keeps the cleared source until another one is selected.
            OptionCH[k]->setEnabled(false);
            OptionCH[k]->setChecked(false);
        }
    }
}

void frmData::SelectOption(int k)
{
    for (int j = 0; j < static_cast<int>(OptionCH.size()); ++j)
        OptionCH[j]->setChecked(j == k);
    // Without a valid slot the buttons still change, but no source is stored.
    if (DataWindowRecord* record = Record())
        record->Channel = QLatin1String(SourceWords[k]);
}

void frmData::OptionCH_Click(int k)
{
    // A click on the selected option leaves it selected.
    SelectOption(k);
}

void frmData::ShowChannelOptionsOnly()
{
    // Both options share Frame1 as parent, so CH1's x can serve as the base: 120 + 900 puts CH2 at
    // about 1020 twips instead of 810.
    OptionCH[1]->move(OptionCH[0]->x() + TwipsToPixels(OpenedOptionGap), OptionCH[1]->y());
    OptionCH[2]->hide();
    OptionCH[2]->setEnabled(false);
}

void frmData::LoadData()
{
    const int slot = Slot();
    if (slot < 0 || (!OptionCH[0]->isEnabled() && !OptionCH[1]->isEnabled()))
        return;
    // 0 means no source and also keeps the loop running; the first selected option ends it with 3
    // for CH1, 4 for CH2 or 5 for LA.
    int jobCode = 0;
    for (int k = 0; k < static_cast<int>(OptionCH.size()) && jobCode == 0; ++k) {
        if (OptionCH[k]->isChecked())
            jobCode = 3 + k;
    }
    // Without a source there is nothing to ask for: the code of an earlier request could
    // name another job altogether.
    if (jobCode == 0)
        return;
    // The window may be gone when RequestTransfer returns. Until `alive` is tested below, the code
    // therefore uses only locals and globals, no member of the window.
    const QPointer<frmData> alive(this);
    if (!RequestTransfer(jobCode))
        return;
    // Taken by the slot number read before the request, so the result is kept for the slot even if
    // the window no longer exists.
    DataWindowRecord& record = DataWin[slot];
    record.HasData = true;
    SheetModified = true;
    // Stored as delivered; ListedPoints limits it to the arrays whenever the list is shown or
    // exported.
    record.Points = DataPointCount;
    record.InfoLine = SettingsInfoLine;
    // Copies, so a later transfer into the shared arrays does not change this window's list.
    record.VoltTexts.assign(DataVoltTexts.begin(), DataVoltTexts.end());
    record.TimeTexts.assign(DataTimeTexts.begin(), DataTimeTexts.end());
    if (!alive)
        return;
    ShowDataList();
    Form_Resize();
}

void frmData::cmdRefresh_Click()
{
    const int slot = Slot();
    if (slot < 0)
        return;
    // The running flag handed over is the one in the slot's record, not a member of the window,
    // and LoadData is passed as the fetch.
    RefreshPressed({RefreshKind::Data, slot, this, cmdRefresh, &Timer2, &DataWin[slot].AutoRefreshOn,
                    [this] { LoadData(); }});
}

void frmData::cmdExport_Click()
{
    const int slot = Slot();
    // Any language but 0 is treated as English here, whereas LoadLanguage ignores values it does
    // not know.
    const std::optional<DataWindowTexts> texts = DataWindowTextsOf(Language == 0 ? 0 : 1);
    if (slot < 0 || !texts)
        return;
    const QString path = ChooseFileToSave(this, texts->ExportTitle, texts->ExportFilter);
    // An empty path means that no file was chosen, so nothing is written or reported.
    if (path.isEmpty())
        return;
    QString error;
    if (!ExportDataFile(path, slot, error))
        ShowSaveFailure(SavedFile::Export, path, error);
}

void frmData::ShowList()
{
    const DataWindowRecord* record = Record();
    // HasData decides, not the texts: a record prepared for a new window may still hold the texts
    // of the slot's earlier list.
    if (record != nullptr && record->HasData)
        ShowDataList();
    else
        ShowEmptyList();
    Form_Resize();
}

void frmData::ShowEmptyList()
{
    SettingLabel->clear();
    SetColumnWidths();
    QList<QTreeWidgetItem*> rows;
    rows.reserve(EmptyListRows);
    for (int i = 1; i <= EmptyListRows; ++i)
        rows.append(ListRow(i, QString(), QString()));
    MeasureView->clear();
    // Added in one call, so that the view does not update for each of the 1000 rows. The clear
    // before it deletes the old items.
    MeasureView->addTopLevelItems(rows);
}

void frmData::ShowDataList()
{
    SetColumnWidths();
    const DataWindowRecord* record = Record();
    if (record == nullptr)
        return;
    SettingLabel->setText(record->InfoLine);
    MeasureView->clear();
    // Bounds the loop by both text arrays, which are read from index 1 on.
    const int points = ListedPoints(*record);
    QList<QTreeWidgetItem*> rows;
    rows.reserve(points);
    for (int i = 1; i <= points; ++i)
        rows.append(ListRow(i, record->TimeTexts[i], record->VoltTexts[i]));
    MeasureView->addTopLevelItems(rows);
}

void frmData::SetColumnWidths()
{
    // Worked in twips: a list 5635 wide leaves 5035, shared 1:2:2 as 1007, 2014 and 2014.
    const int columns = MeasureView->width() * TwipsPerPixel - ColumnsMargin;
    if (columns <= 0)
        return;
    MeasureView->setColumnWidth(0, TwipsToPixels(columns / 5.0));
    MeasureView->setColumnWidth(1, TwipsToPixels(2 * columns / 5.0));
    MeasureView->setColumnWidth(2, TwipsToPixels(2 * columns / 5.0));
}

void frmData::Form_Resize()
{
    // A window too small for the list leaves it as it is.
    const int width = this->width() * TwipsPerPixel - ListWidthMargin;
    const int height = this->height() * TwipsPerPixel - ListHeightMargin;
    if (width <= 0 || height <= 0)
        return;
    MeasureView->setGeometry(TwipsToPixels(ListLeft), TwipsToPixels(ListTop), TwipsToPixels(width),
                             TwipsToPixels(height));
    SetColumnWidths();
}

void frmData::LoadLanguage(int language)
{
    const std::optional<DataWindowTexts> texts = DataWindowTextsOf(language);
    if (!texts)
        return;
    cmdRefresh->setText(texts->Refresh);
    cmdExport->setText(texts->Export);
    MeasureView->setHeaderLabels({texts->NumberHeader, texts->TimeHeader, texts->VoltageHeader});
    cmdRefresh->setToolTip(texts->RefreshTip);
    cmdExport->setToolTip(texts->ExportTip);
}

void frmData::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

bool frmData::eventFilter(QObject* watched, QEvent* event)
{
    // A true result stops the event here; anything the F5 check does not take goes on to the base
    // class.
    return PostRefreshOnF5(this, *event, [this] { cmdRefresh_Click(); }) || QWidget::eventFilter(watched, event);
}

void frmData::closeEvent(QCloseEvent* event)
{
    // An ignored close event leaves the window open, so Form_Unload must not run on this path: the
    // window still needs its slot.
    if (RefreshRefusesClose(RefreshKind::Data)) {
        event->ignore();
        return;
    }
    Form_Unload();
    event->accept();
}

void frmData::Form_Unload()
{
    UnloadRefreshWindow(*this, RefreshKind::Data, DataRefreshSlot, frmDataWin, DataWin);
}

frmData* LoadDataWindow(int slot)
{
    return LoadSlotWindow(frmDataWin, slot);
}

void LoadDataLanguage(int slot, int language)
{
    if (frmData* window = LoadDataWindow(slot))
        window->LoadLanguage(language);
}
