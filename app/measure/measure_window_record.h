// The record of one measurement window: its name and flags, the 18 automatic measurements of
// one channel with their pass/fail limits and verdicts, the settings line of the last load and
// its node in the data browser; and the table of the 18 items (query words, rows, names,
// images, unit families, default limits).
#pragma once

#include <QString>

#include <array>

class QTreeWidgetItem;

// One measurement. Limits are in the item's base unit: volts, hertz, seconds, or a ratio for
// the percent items (0.05 is 5 %).
struct PassFailItem {
    // As the measurement job stored it: a number with its unit, or a text holding "*" when the
    // instrument had no value; empty until the first load.
    QString Value;
    // The item is judged: its limits and verdict are shown.
    bool Enabled = false;
    double OverLimit = 0.0;
    double UnderLimit = 0.0;
    // The verdict text of the last display, set only for judged items.
    QString Result;
};

constexpr int MeasureItemCount = 18;

// The 18 items by item index; copied whole, by value.
struct PassFailItemSet {
    std::array<PassFailItem, MeasureItemCount> Item;
};

struct MeasureWindowRecord {
    QString Name;
    // The window is open (from its first timer tick to its unload).
    bool InUse = false;
    // The record holds loaded measurements.
    bool HasData = false;
    bool AutoRefreshOn = false;
    PassFailItemSet Items;
    // The settings line of the last load, shown above the list and exported.
    QString InfoLine;
    // The window's node in the data browser; the browser tree owns it.
    QTreeWidgetItem* SheetNode = nullptr;
};

constexpr int MeasureSlotCount = 18;

// One record per measurement slot, 0 to 17; the slot is the window's tag.
extern std::array<MeasureWindowRecord, MeasureSlotCount> MeasureWin;

// The unit family picks the limit formatter and the value parser of an item.
enum class MeasureUnit { Volt, Frequency, Time, Percent };

struct MeasureItemInfo {
    // The word of the instrument's measurement query.
    const char* QueryWord;
    // The item's row in the window's list and in the export, 1 to 18.
    int Row;
    // The item's entry in MeasureNames, also its place in the pass/fail dialog's list.
    int NameEntry;
    // The picture its row shows, 1 to 18.
    int Image;
    MeasureUnit Unit;
    // Default limits of a new window.
    double Under;
    double Over;
};

inline constexpr std::array<MeasureItemInfo, MeasureItemCount> MeasureItems{{
    {"VPP", 1, 0, 1, MeasureUnit::Volt, 0.1, 0.2},
    {"VMAX", 2, 1, 2, MeasureUnit::Volt, 0.1, 0.2},
    {"VMIN", 3, 2, 3, MeasureUnit::Volt, 0.1, 0.2},
    {"VAVERAGE", 4, 3, 4, MeasureUnit::Volt, 0.1, 0.2},
    {"VTOP", 6, 6, 6, MeasureUnit::Volt, 0.1, 0.2},
    {"VBASE", 7, 7, 7, MeasureUnit::Volt, 0.1, 0.2},
    {"VRMS", 8, 5, 8, MeasureUnit::Volt, 0.1, 0.2},
    {"FREQUENCY", 11, 10, 11, MeasureUnit::Frequency, 1e6, 2e6},
    // Rise Time, Fall Time and Period show the pictures 13, 14 and 12, not their rows'.
    {"RISETIME", 12, 12, 13, MeasureUnit::Time, 1e-6, 2e-6},
    {"FALLTIME", 13, 13, 14, MeasureUnit::Time, 1e-6, 2e-6},
    {"PERIOD", 14, 11, 12, MeasureUnit::Time, 1e-6, 2e-6},
    {"PWIDTH", 15, 14, 15, MeasureUnit::Time, 1e-4, 2e-4},
    {"NWIDTH", 16, 15, 16, MeasureUnit::Time, 1e-4, 2e-4},
    {"OVERSHOOT", 9, 9, 9, MeasureUnit::Percent, 0.05, 0.1},
    {"PRESHOOT", 10, 8, 10, MeasureUnit::Percent, 0.05, 0.1},
    {"VAMPLITUDE", 5, 4, 5, MeasureUnit::Volt, 0.1, 0.2},
    {"PDUTYCYCLE", 17, 16, 17, MeasureUnit::Percent, 0.4, 0.6},
    {"NDUTYCYCLE", 18, 17, 18, MeasureUnit::Percent, 0.4, 0.6},
}};

// The item index shown on `row` (1 to 18); -1 for any other row.
int MeasureItemOfRow(int row);

// Program start: no slot runs a continuous refresh.
void ClearMeasureStartState();

// Creation of a window in `slot`: its name in `language` ("Measure3" / "测量3"; any other
// language keeps the name), no data, no item judged, every limit at its default. Values,
// verdicts and the settings line keep what the slot held; the caller sets SheetNode.
void PrepareNewMeasureRecord(MeasureWindowRecord& record, int slot, int language);
