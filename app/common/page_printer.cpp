// The one page printer of the program.
#include "common/page_printer.h"

#include <QPrinter>

QPrinter& SharedPagePrinter()
{
    // Never deleted: a printer outliving the application object would tear down after the
    // platform it prints through.
    static QPrinter* const printer = new QPrinter(QPrinter::HighResolution);
    return *printer;
}
