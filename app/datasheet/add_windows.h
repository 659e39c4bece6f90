// Adding windows to the data sheet: the test that a sheet is present (which also enables the
// tool bar's add buttons), the common frame of every add with its two limits, and the add
// procedures of the waveform, measurement, data and memory-waveform windows.
#pragma once

#include "datasheet/data_sheet_registry.h"

#include <QString>

#include <functional>

class QToolBar;

// The tool bar whose buttons "AddNewWaveform", "AddNewMeasure" and "AddNewData" follow the
// presence of a sheet.
void SetAddButtonsToolBar(QToolBar* toolBar);

// True when the sheet's node is in the browser tree; enables or disables the three add
// buttons to match.
bool DataSheetExists();

// What one kind does to add its window in a slot, in this order.
struct NewWindowSteps {
    // The record's fields that a new window sets (its name among them).
    std::function<void(int slot)> PrepareRecord;
    // Creates and shows the window with its tag, caption and texts; returns the description
    // of the failure, empty on success. Every kind has one.
    std::function<QString(int slot)> CreateWindow;
    // Record fields set after the window has its node.
    std::function<void(int slot)> AfterNode;
};

// Adds a window of `kind` in the next free slot: refused with a message without a sheet or
// when the kind is full; otherwise marks the sheet modified, runs the kind's steps and gives
// the window its node. A window that could not be made gets no node, is reported, and does
// not take the slot.
void AddNewSheetWindow(SheetKind kind, const NewWindowSteps& steps);

void AddNewWaveForm();
void AddNewMeasureForm();
void AddNewDataForm();
void AddNewMemoryWaveForm();
