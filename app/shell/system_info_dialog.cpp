// The system-information dialog: a two-column list of the facts and a Close button.
#include "shell/system_info_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/interface_texts.h"
#include "common/message_box.h"
#include "shell/shell_dialog_texts.h"

void ShowSystemInformation(QWidget* parent, const std::vector<SystemFact>& facts, int language)
{
    // This message comes from MessageTexts and does not depend on `language`.
    if (facts.empty()) {
        ShowMessage(MessageIcon::Information, MessageTexts[MsgSystemInfoUnavailable], AppTitle);
        return;
    }
    QDialog dialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dialog.setObjectName(QStringLiteral("SystemInformation"));
    dialog.setWindowTitle(SystemInfoWord(SystemInfoText::Caption, language));
    // The dialog lives on the stack and owns the list, buttons and layout, so they are destroyed
    // when the function returns.
    auto* list = new QTreeWidget(&dialog);
    list->setObjectName(QStringLiteral("FactList"));
    list->setColumnCount(2);
    list->setHeaderHidden(true);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    for (const SystemFact& fact : facts)
        list->addTopLevelItem(new QTreeWidgetItem({fact.name, fact.value}));
    // The width is measured from the rows present, so this must follow the loop that adds them;
    // the value column then takes the remaining width.
    list->resizeColumnToContents(0);
    list->header()->setStretchLastSection(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    buttons->button(QDialogButtonBox::Close)->setText(SystemInfoWord(SystemInfoText::Close, language));
    // Close has the reject role, so clicking it emits rejected; without this connection the button
    // would not end exec.
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    layout->addWidget(buttons);
    dialog.resize(480, 260);
    dialog.exec();
}
