// Pages that tests print to PDF files, read back: the page as a picture, the pictures stored
// in it, where the printed picture's black background lies on the white page, the column
// where a cursor pen's warm grey shows most, and the print previews that are open.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QPageLayout>
#include <QRect>
#include <QSizeF>
#include <QString>

#include <vector>

class ModalAnswerer;
class QAbstractButton;
class QPrintPreviewDialog;

// Letter paper, upright, in inches.
inline const QSizeF LetterPaper(8.5, 11);

// Chooses printing into the PDF file `pdf`, on upright Letter paper, in the Page Setup
// dialog (through its own controls), so that every Print prints there.
void PrintSharedPagesTo(ModalAnswerer& answerer, const QString& pdf);
// Puts the shared printer back on upright Letter paper, the paper the program starts with.
void RestoreLetterPaper();

// A PDF page as a picture at `dpi` dots per inch (through pdftoppm); null when it cannot be
// rendered.
QImage RenderedPage(const QString& pdf, int dpi);

// The bounding box of the dark pixels: a picture's black background on the white page.
QRect DarkBounds(const QImage& page);

// The column inside `area` where the cursor pen's colour, washed out by the page's smoothing,
// shows most; -1 when it shows nowhere.
int PenColumn(const QImage& page, const QRect& area);

// The first visible print preview, null when none shows.
QPrintPreviewDialog* ShownPreview();
// How many previews show, after the closed ones have gone.
int ShownPreviews();

// The button of the preview's tool bar that turns its page to `orientation` (the toolkit's
// own Portrait or Landscape, in the language in use); null when it has none.
QAbstractButton* PreviewOrientationButton(QPrintPreviewDialog& preview, QPageLayout::Orientation orientation);

// Prints the page that `preview` shows into the PDF file `pdf`.
void PrintPreviewTo(QPrintPreviewDialog& preview, const QString& pdf);

// Clicks a window's Print (`preview` false) or Preview button and renders the page the
// command printed to `pdf` at `dpi`: a print goes to the shared printer, which the test has
// pointed at `pdf`; the preview's own printer is pointed there and asked to paint. Null when
// no page could be rendered or no preview showed.
QImage PrintedPage(QAbstractButton* button, bool preview, const QString& pdf, int dpi);

// What is wrong with where the picture lies on a page of `paper` (inches, as oriented) rendered
// at `dpi`: the picture `left` inches from the left, 2.0 from the top, 7.28 by 5.2 inches;
// empty when it is right. `placed` takes the picture's place in pixels.
QString PagePlacementFaults(const QImage& page, double left, int dpi, QRect& placed, QSizeF paper = LetterPaper);

// The page of `pdf`, rendered at `dpi`, is a page of `paper` holding the picture as above.
testing::AssertionResult PictureOnPage(const QString& pdf, double left, int dpi, QSizeF paper = LetterPaper);

// The pictures the pages of `pdf` hold, as stored (through pdfimages): their encoding ("image"
// for a lossless one, "jpeg", ...) and their pixels. Empty when they cannot be read.
struct StoredPicture {
    int page = 0;
    QString encoding;
    QImage pixels;
};
std::vector<StoredPicture> StoredPictures(const QString& pdf);

// The one page of `pdf` holds one picture, stored losslessly with the pixels of `picture`,
// placed on `paper` as PagePlacementFaults says.
testing::AssertionResult PrintedPicture(const QString& pdf, const QImage& picture, double left, QSizeF paper = LetterPaper);
