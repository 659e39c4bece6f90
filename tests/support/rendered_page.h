// A page that a test printed to a PDF file, rendered back as a picture with pdftoppm.
#pragma once

#include <QImage>
#include <QString>

// The first page of `pdf` at `dpi` dots per inch; null when it cannot be rendered.
QImage RenderedPage(const QString& pdf, int dpi);
