// The start-up values of the trace colours and the header texts.
#include "common/trace_colours.h"

QRgb Ch1Colour = qRgb(255, 255, 0);
QRgb Ch2Colour = qRgb(0, 255, 255);
QRgb MathColour = qRgb(128, 0, 255);
QRgb LaColour = qRgb(0, 255, 0);
QRgb LaSelectedColour = qRgb(255, 0, 0);

QString CompanyName = QStringLiteral("Tamsk Technologies,Inc.");
QString ModelName = QStringLiteral("QX4400KM");
