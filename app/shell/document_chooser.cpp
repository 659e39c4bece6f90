// The document choosers: a fixed dialog without minimize and maximize buttons; Esc presses
// Cancel, Enter OK.
#include "shell/document_chooser.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/frame_hooks.h"
#include "common/toolbar_icons.h"
#include "common/window_text_apply.h"
#include "shell/shell_dialog_texts.h"

namespace {

// Builds one radio-button dialog from a list of picture keys and a text table, and derives the New
// and Open choosers from it by handing over different lists. Form_Load has to run before the
// dialog is shown, since it checks the first option and applies the texts. OK leaves its answer in
// NewDocType and DialogResultOK, which live outside these classes.
constexpr const char* NewDocImages[] = {"DataSheet", "Controller", "Wave", "Measure", "Data", "Record", "MemoryWave"};
constexpr const char* OpenDocImages[] = {"DataSheet", "Controller"};
constexpr int OptionImageSize = 16;

} // namespace

DocumentChooser::DocumentChooser(const char* name, std::span<const char* const> imageKeys, WindowTextTable texts,
                                 QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      texts(texts)
{
    setObjectName(QLatin1String(name));
    setWindowTitle(QLatin1String(name));
    setModal(true);

    Frame1 = new QGroupBox(QStringLiteral("Frame1"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* options = new QGridLayout(Frame1);
    for (std::size_t i = 0; i < imageKeys.size(); ++i) {
        auto* image = new QLabel(Frame1);
        image->setPixmap(ToolBarIcon(QLatin1String(imageKeys[i])).pixmap(OptionImageSize, OptionImageSize));
        auto* option = new QRadioButton(Frame1);
        // The button is made without a caption; only its name tells the rows apart, "NewOption(0)"
        // being the first.
        option->setObjectName(QStringLiteral("NewOption(%1)").arg(i));
        options->addWidget(image, static_cast<int>(i), 0);
        options->addWidget(option, static_cast<int>(i), 1);
        NewOption.push_back(option);
    }
    options->setColumnStretch(1, 1);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(cmdOK, &QPushButton::clicked, this, &DocumentChooser::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(Frame1, 1);
    layout->addLayout(buttons);
    // The dialog follows its layout's size hint, so it grows or shrinks with the captions of the
    // language.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void DocumentChooser::Form_Load(int language)
{
    // Needs at least one option: front() of an empty vector is undefined.
    NewOption.front()->setChecked(true);
    LoadLanguage(language);
}

void DocumentChooser::LoadLanguage(int language)
{
    ApplyWindowTexts(this, texts, language);
}

void DocumentChooser::cmdOK_Click()
{
    for (std::size_t i = 0; i < NewOption.size(); ++i) {
        if (NewOption[i]->isChecked()) {
            // Kinds count from 1, so the third row, i = 2, gives 3. Cancel goes straight to reject
            // and changes neither this value nor DialogResultOK.
            NewDocType = static_cast<std::int16_t>(i + 1);
            break;
        }
    }
    DialogResultOK = true;
    accept();
}

frmNewDoc::frmNewDoc(QWidget* parent) : DocumentChooser("frmNewDoc", NewDocImages, NewDocTexts, parent) {}

frmOpenDoc::frmOpenDoc(QWidget* parent) : DocumentChooser("frmOpenDoc", OpenDocImages, OpenDocTexts, parent) {}

void frmOpenDoc::Form_Load(int language)
{
    // Form_Load is not virtual: this clearing is skipped when the call is made through a
    // DocumentChooser pointer or reference.
    DialogResultOK = false;
    DocumentChooser::Form_Load(language);
}
