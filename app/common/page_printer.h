// The printer that the main frame's Page Setup chooses and every print command prints on.
#pragma once

class QPrinter;

// Made at its first use (after the application object) and kept for the program's life.
QPrinter& SharedPagePrinter();
