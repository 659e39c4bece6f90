// The two modal document choosers of the New and Open commands: a frame of option buttons,
// one per document kind, each with its kind's tool-bar picture beside it, and OK and Cancel.
#pragma once

#include <QDialog>

#include <span>
#include <vector>

#include "common/window_texts.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

class DocumentChooser : public QDialog {
    Q_OBJECT
public:
    // Selects the first option and applies the texts of `language`.
    void Form_Load(int language);
    // The chooser's texts in language 0 or 1; other values leave the designed texts.
    void LoadLanguage(int language);

    QGroupBox* Frame1;
    std::vector<QRadioButton*> NewOption;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

protected:
    // `imageKeys` are the tool-bar pictures of the options, in option order; option i stands
    // for document kind i + 1.
    DocumentChooser(const char* name, std::span<const char* const> imageKeys, WindowTextTable texts,
                    QWidget* parent);

private:
    void cmdOK_Click();

    WindowTextTable texts;
};

// Data sheet, controller, waveform, measurement, data, record-replay and memory-waveform
// windows: NewDocType 1 to 7.
class frmNewDoc : public DocumentChooser {
    Q_OBJECT
public:
    explicit frmNewDoc(QWidget* parent = nullptr);
};

// A data sheet or a control file: NewDocType 1 or 2. Its load clears DialogResultOK.
class frmOpenDoc : public DocumentChooser {
    Q_OBJECT
public:
    explicit frmOpenDoc(QWidget* parent = nullptr);
    void Form_Load(int language);
};
