// The record of one data window: its name and flags, the list of its last load (time and
// voltage texts by point number, their count and the settings line), its source and its node
// in the data browser.
#pragma once

#include <QString>

#include <array>
#include <vector>

class QTreeWidgetItem;

struct DataWindowRecord {
    QString Name;
    // The window is open (from its first timer tick to its unload).
    bool InUse = false;
    bool AutoRefreshOn = false;
    // Texts by point number from 1, copies of the whole result arrays of the load; empty
    // until the first load.
    std::vector<QString> VoltTexts;
    std::vector<QString> TimeTexts;
    // The list and the export use points 1 to Points.
    int Points = 0;
    QString InfoLine;
    // The window's node in the data browser; the browser tree owns it.
    QTreeWidgetItem* SheetNode = nullptr;
    bool HasData = false;
    // "CH1", "CH2", "LA" or empty.
    QString Channel;
};

constexpr int DataSlotCount = 18;

// One record per data slot, 0 to 17; the slot is the window's tag.
extern std::array<DataWindowRecord, DataSlotCount> DataWin;

// The number of points of `record` that its texts hold: Points, but never past the arrays.
int ListedPoints(const DataWindowRecord& record);

// Program start: no slot runs a continuous refresh or names a source.
void ClearDataStartState();

// Creation of a window in `slot`: its name in `language` ("Data3" / "数据3"; any other
// language keeps the name) and no data. The list and the source keep what the slot held;
// the caller sets SheetNode.
void PrepareNewDataRecord(DataWindowRecord& record, int slot, int language);
