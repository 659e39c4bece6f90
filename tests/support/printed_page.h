// Pages that tests print to PDF files, read back as pictures.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <QString>

class QPrintPreviewDialog;

// A PDF page as a picture at `dpi` dots per inch; null when it cannot be rendered.
QImage RenderedPage(const QString& pdf, int dpi);

// The bounding box of the dark pixels: a picture's black background on the white page.
QRect DarkBounds(const QImage& page);

// Prints the page that `preview` shows into the PDF file `pdf`.
void PrintPreviewTo(QPrintPreviewDialog& preview, const QString& pdf);

// The page of `pdf` is an upright Letter page holding a dark picture `left` inches from its
// left edge, 2.0 in from its top, 7.28 by 5.2 in; the page at `dpi` and the picture's
// bounds on it go to `page` and `placed`.
testing::AssertionResult PictureOnLetterPage(const QString& pdf, double left, int dpi, QImage* page = nullptr,
                                             QRect* placed = nullptr);
