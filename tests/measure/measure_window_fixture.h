// A fixture for the measurement window tests: the waveform windows' frame (window area and
// data browser in English, the simulated instrument, both channels on, single refresh) with
// every measurement slot cleared.
#pragma once

#include "../waveform/wave_window_fixture.h"

#include <QTreeWidget>

#include "measure/measure_window.h"
#include "measure/measure_window_record.h"

class MeasureWindowTest : public WaveWindowTest {
protected:
    void SetUp() override
    {
        WaveWindowTest::SetUp();
        MeasureWin.fill(MeasureWindowRecord{});
    }

    // A measurement window added to the sheet, open (its first tick has run).
    frmMeasure* AddMeasureWindow()
    {
        const int slot = MeasureWinCount;
        AddNewMeasureForm();
        if (!QTest::qWaitFor([slot] { return MeasureWin[slot].InUse; }))
            return nullptr;
        return frmMeasureWin[slot];
    }

    // The texts of list row `row` (0 to 17), column by column.
    static QStringList RowTexts(const frmMeasure* window, int row)
    {
        QStringList texts;
        const QTreeWidgetItem* line = window->MeasureView->topLevelItem(row);
        for (int column = 0; line != nullptr && column < 5; ++column)
            texts.append(line->text(column));
        return texts;
    }
};
