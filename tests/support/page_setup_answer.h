// Answers the program's Page Setup dialog through its own controls, as a user does: the
// printer list, the output file's name, and in the printer's properties the paper and the
// orientation; then OK or Cancel.
#pragma once

#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>

#include <functional>

class ModalAnswerer;
class QDialog;

struct PageSetupChoice {
    // Printing into this PDF file, the printer list's last entry; empty: the printer as shown.
    QString pdf;
    QPageSize::PageSizeId paper = QPageSize::Letter;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    bool accept = true;
    // Called with the properties and then with the dialog, once each shows the choice.
    std::function<void(QDialog*)> look = nullptr;
};

// What the dialog showed before it was answered.
struct PageSetupShown {
    QString title;
    QString objectName;
    QStringList printers;
    QString fileName;
    QString paper;
    bool portrait = false;
    QString okText;
    // The dialog closed on the answer (with OK it took the choice).
    bool answered = false;
};

// Runs `open`, which shows the Page Setup dialog, and answers it with `choice`; the
// answerer's dialog handler is cleared afterwards.
PageSetupShown AnswerPageSetup(ModalAnswerer& answerer, const PageSetupChoice& choice,
                               const std::function<void()>& open);
