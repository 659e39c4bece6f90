// The resource dialog: the user picks one of several instruments found by the search.
#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

class DlgResource : public QDialog {
    Q_OBJECT
public:
    explicit DlgResource(const QStringList& resources, QWidget* parent = nullptr);

    void LoadDlgResource(int language);

    QLabel* lstRsource;
    QListWidget* cmbResource;
    QPushButton* OKButton;
    QPushButton* CancelButton;

private:
    void OKButton_Click();
    void CancelButton_Click();
};

// Whether the dialog was closed with OK; keeps its value after the dialog is gone.
bool GetOkCancel();

// Shows the dialog modally with `resources` in search order. On OK, ResourceName becomes the
// selected name (empty when none is selected). Returns GetOkCancel().
bool ChooseResource(const QStringList& resources);
