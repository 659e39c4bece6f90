// Pages that tests print to PDF files, read back as pictures.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>

// A PDF page as a picture at `dpi` dots per inch; null when it cannot be rendered.
QImage RenderedPage(const QString& pdf, int dpi);

// The bounding box of the dark pixels: a picture's black background on the white page.
QRect DarkBounds(const QImage& page);
