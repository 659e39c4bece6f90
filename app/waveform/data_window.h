// The data window frmData: a child window of the main frame that belongs to one slot of the
// data sheet and keeps its list in that slot's record. It offers the sources the instrument
// shows (CH1, CH2, the logic analyser), fetches the list of the chosen one once or
// continuously, shows the settings line of the snapshot above the list, and exports it.
#pragma once

#include "waveform/data_window_record.h"
#include "waveform/flat_button.h"

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <array>

class QGroupBox;
class QLabel;
class QRadioButton;
class QTreeWidget;

class frmData : public QWidget {
    Q_OBJECT
public:
    explicit frmData(QWidget* parent = nullptr);

    // The window's slot as decimal text.
    QString Tag;
    // The slot the tag names; -1 when it names none.
    int Slot() const;

    // Clears the data windows' loading flag and arms the first tick, which fills the window
    // from its record.
    void Form_Load();
    // The texts of the controls in `language` (0 Chinese, 1 English; others change nothing).
    void LoadLanguage(int language);
    // How every opener shows the window: CH2 beside CH1 and no logic-analyser option.
    void ShowChannelOptionsOnly();
    // Requests the list of the selected source and shows it; nothing without an analogue
    // source to offer or without a selected source.
    void LoadData();
    // The press of the refresh button, as F5 does it.
    void cmdRefresh_Click();
    // Asks for a file and exports the list to it.
    void cmdExport_Click();
    // The data list when the record holds one, else the empty list; then the layout.
    void ShowList();
    void ShowEmptyList();
    void ShowDataList();
    void Form_Resize();

    FlatButton* cmdRefresh;
    QGroupBox* Frame1;
    // CH1, CH2, LA. At most one is selected, and none may be.
    std::array<QRadioButton*, 3> OptionCH;
    QGroupBox* Frame2;
    FlatButton* cmdExport;
    QLabel* SettingLabel;
    QTreeWidget* MeasureView;
    // The first tick 1 ms after the load, then the upkeep of the source options every 500 ms.
    QTimer Timer1;
    // The refresh timer, running only while a continuous refresh waits between fetches.
    QTimer Timer2;

    // From the load to the first tick.
    bool FirstTickPending = false;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Timer1_Timer();
    void KeepOptionsAvailable();
    // Selects option k alone, as a click on it does, and takes its source.
    void SelectOption(int k);
    void OptionCH_Click(int k);
    void SetColumnWidths();
    void Form_Unload();
    DataWindowRecord* Record();
};

// The window of each data slot; null while the slot has none.
extern std::array<QPointer<frmData>, DataSlotCount> frmDataWin;

// The window of `slot`, loaded and shown as a child window when the slot has none; null
// when the slot is out of range or no window can be made.
frmData* LoadDataWindow(int slot);

// The texts of the window of `slot` in `language`; addressing a slot without a window loads
// one there.
void LoadDataLanguage(int slot, int language);
