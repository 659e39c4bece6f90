// The printer that the main frame's Page Setup chooses and every print command prints on,
// and the Page Setup dialog itself.
#pragma once

class QPrinter;
class QWidget;

// Made at its first use (after the application object) and kept for the program's life: the
// system's default printer, or none, on upright Letter paper, placed from the paper's corner.
QPrinter& SharedPagePrinter();

// The page set-up: a dialog titled "Page Setup" that chooses the printer, printing into a PDF
// file included, the paper and the orientation of every later print. Cancel changes nothing.
void ShowPageSetup(QWidget* parent);

// Gives `printer` the choice `chosen` holds: the printer or PDF file, the paper and the
// orientation, placed from the paper's corner.
void CopyPrintChoice(const QPrinter& chosen, QPrinter& printer);
// The same with the page set-up's choice.
void TakePageSetupChoice(QPrinter& printer);
