// The resource dialog and its texts in the two interface languages.
#include "link/dlg_resource.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <QHBoxLayout>

#include "link/link_state.h"
#include "common/interface_texts.h"

namespace {

// Kept outside the class because GetOkCancel has no dialog to ask; it holds the outcome of the
// latest ChooseResource call.
bool OkPressed = false;

struct DlgResourceTexts {
    const char* label;
    const char* caption;
    const char* ok;
    const char* cancel;
};

// Indexed by Language: 0 Chinese, 1 English.
const DlgResourceTexts ResourceTexts[] = {
    {"选择设备资源", "当前系统中的资源", "确定", "取消"},
    {"Choose a resource", "Resource ", "OK", "Cancel"},
};

} // namespace

// The window flags give a title bar without a close button. The English texts set here stay only
// when Language is neither 0 nor 1, since LoadDlgResource replaces them at the end.
DlgResource::DlgResource(const QStringList& resources, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName("DlgResource");
    setWindowTitle("Resource List");
    lstRsource = new QLabel("Resource List", this);
    cmbResource = new QListWidget(this);
    cmbResource->addItems(resources);
    OKButton = new QPushButton("OK", this);
    CancelButton = new QPushButton("Cancel", this);
    OKButton->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lstRsource);
    layout->addWidget(cmbResource);
    layout->addLayout(buttons);
    setFixedSize(420, 240);

    connect(OKButton, &QPushButton::clicked, this, &DlgResource::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &DlgResource::CancelButton_Click);
    // A double click selects its row first, so the OK handler finds it as the selection.
    connect(cmbResource, &QListWidget::itemDoubleClicked, this, &DlgResource::OKButton_Click);
    LoadDlgResource(Language);
}

void DlgResource::LoadDlgResource(int language)
{
    // Guards the index into the two-entry table; with another value the present texts stay.
    if (language != 0 && language != 1)
        return;
    const DlgResourceTexts& texts = ResourceTexts[language];
    lstRsource->setText(QString::fromUtf8(texts.label));
    setWindowTitle(QString::fromUtf8(texts.caption));
    OKButton->setText(QString::fromUtf8(texts.ok));
    CancelButton->setText(QString::fromUtf8(texts.cancel));
}

void DlgResource::OKButton_Click()
{
    // OK with no row selected still counts as OK, so a true result from ChooseResource does not
    // promise a name in ResourceName.
    const QList<QListWidgetItem*> selected = cmbResource->selectedItems();
    ResourceName = selected.isEmpty() ? QString() : selected.first()->text();
    OkPressed = true;
    accept();
}

void DlgResource::CancelButton_Click()
{
    // ResourceName is left alone, so a name from before the dialog survives a cancel.
    OkPressed = false;
    reject();
}

bool GetOkCancel()
{
    return OkPressed;
}

bool ChooseResource(const QStringList& resources)
{
    // Closing the dialog with Escape counts as Cancel.
    OkPressed = false;
    // exec() returns only once the dialog has closed, so the handlers have stored their results
    // before GetOkCancel reads the flag.
    DlgResource dialog(resources, QApplication::activeWindow());
    dialog.exec();
    return GetOkCancel();
}
