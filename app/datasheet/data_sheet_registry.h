// The registry of the open data sheet: its name, the five window kinds with their slots,
// limits, names and node images, the window counts, and the browser tree's root and sheet
// nodes. A window's slot is its tag; its record sits at that slot and outlives the window.
// The sheet's path and modified flag live beside the main frame's hooks.
#pragma once

#include "common/frame_hooks.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class QTreeWidget;
class QTreeWidgetItem;

// In the order the browser rebuilds their nodes.
enum class SheetKind { Waveform, Measure, Data, Replay, MemWave };

inline constexpr std::array<SheetKind, 5> AllSheetKinds{SheetKind::Waveform, SheetKind::Measure, SheetKind::Data,
                                                        SheetKind::Replay, SheetKind::MemWave};

struct SheetKindInfo {
    // Records per kind; the slots above MostWindows are never used.
    int Slots;
    int MostWindows;
    const char16_t* EnglishName;
    const char16_t* ChineseName;
    // The image of the kind's nodes in the browser (1 root, 2 sheet).
    int NodeImage;
};

const SheetKindInfo& KindInfo(SheetKind kind);

// The name of a new window in `slot`: the kind's name followed by the slot number ("Wave0",
// "Memory Wave2", "测量1"); nothing for a language other than 0 (Chinese) and 1 (English).
std::optional<QString> SheetWindowName(SheetKind kind, int slot, int language);

// The kind holds as many windows as it may: a window beside `count` others is refused.
bool SheetKindFull(SheetKind kind, int count);

// The sheet's name, the text of its browser node.
extern QString SheetName;

// The windows of a kind occupy the slots 0 to count - 1 without gaps.
extern int WaveWinCount;
extern int MeasureWinCount;
extern int DataWinCount;
extern int ReplayWinCount;
extern int MemWaveWinCount;
int& WindowCount(SheetKind kind);

// The browser's tree and its two upper nodes; all null while the browser is not loaded.
extern QTreeWidget* SheetTreeView;
extern QTreeWidgetItem* BrowserRootNode;
extern QTreeWidgetItem* SheetNode;
// The browser has been loaded before in this run.
extern bool SheetTreeLoadedOnce;

// A record-replay record as a data-sheet file holds it, until those windows have records of
// their own: its name and the rest of its lines as they were read, so that a save writes them
// back unchanged. Its node shows the name; it opens no window.
struct KeptSheetRecord {
    QString Name;
    QStringList Lines;
    QTreeWidgetItem* SheetNode = nullptr;
};
extern std::array<KeptSheetRecord, 5> ReplayKept;

// The name and the browser node of the record in `slot` of a kind; null for a slot outside
// the kind's records.
QString* RecordName(SheetKind kind, int slot);
QTreeWidgetItem** RecordNode(SheetKind kind, int slot);

// Program start: no slot of the sheet runs a continuous refresh, no waveform slot selects or
// holds a trace, and no data slot names a source.
void ClearSheetRefreshStates();

// The tree's nodes are going away: every record, the root and the sheet forget theirs.
void ForgetTreeNodes();
// The sheet node and its window nodes are going away: every record forgets its node.
void ForgetWindowNodes();
