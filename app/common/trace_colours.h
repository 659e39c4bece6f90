// The trace colours and the maker and model texts, set once at start-up and read by the
// waveform pictures, the files and the exports.
#pragma once

#include <QRgb>
#include <QString>

// Colours of the CH1, CH2 and Math/FFT traces in colour display.
extern QRgb Ch1Colour;
extern QRgb Ch2Colour;
extern QRgb MathColour;
// Colours of the logic-analyser lines and of the selected line among them.
extern QRgb LaColour;
extern QRgb LaSelectedColour;

// The texts that head the data-sheet and control files and the exports; ModelName is also
// the root text of the controller tree.
extern QString CompanyName;
extern QString ModelName;
