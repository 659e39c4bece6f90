// The about box frmAbout: the logo behind the title, the version, the maker's notice and the
// disclaimer, OK and the system-information button. It sees every key first: F2 shows the
// engineering version, and any key switches the diagnostic mode on for the rest of the run.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    // Applies the texts of `language`.
    void Form_Load(int language);
    // The texts of language 0 or 1; other values leave the designed texts.
    void LoadAboutLanguage(int language);
    // Opens the program's system-information dialog, or says that it is unavailable.
    void StartSysInfo();

    QLabel* lblTitle;
    QLabel* lblVersion;
    QLabel* lblDescription;
    QLabel* lblDisclaimer;
    QPushButton* cmdOK;
    QPushButton* cmdSysInfo;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void KeyDown(int key);
};
