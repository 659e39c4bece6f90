#include "file_dialog_answer.h"

#include "modal_answerer.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

void AnswerFileDialogWith(QFileDialog& dialog, const QString& path, const QString& nameFilter)
{
    if (path.isEmpty()) {
        dialog.reject();
        return;
    }
    if (!nameFilter.isEmpty()) {
        // Stepped to with the keys, so that the dialog hears of the choice as from the user.
        auto* filters = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        const int wanted = filters->findText(nameFilter);
        while (wanted >= 0 && filters->currentIndex() != wanted)
            QTest::keyClick(filters, filters->currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
    }
    const QFileInfo chosen(path);
    dialog.setDirectory(chosen.absolutePath());
    // A file the dialog proposed stays selected in its list until the user types: the name is
    // selected as typing it would.
    dialog.selectFile(chosen.fileName());
    // The name box gets the name as typed: what the dialog makes of it (the filter's extension
    // added, the replace question) is the dialog's own doing. Typed key by key, each partial
    // name would select its own entry of the folder's list, which a user's keys, passing
    // through the box's completion list, do not.
    dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(chosen.fileName());
    // accept() is protected; the dialog's own slot takes the typed name as OK does.
    QMetaObject::invokeMethod(&dialog, "accept");
}

void AnswerFileDialogsOnce(ModalAnswerer& answerer, std::function<QString(const QFileDialog&)> look)
{
    answerer.AnswerEachDialogOnce([look = std::move(look)](QDialog* dialog) {
        if (auto* files = qobject_cast<QFileDialog*>(dialog))
            AnswerFileDialogWith(*files, look(*files));
        else
            dialog->reject();
    });
}
