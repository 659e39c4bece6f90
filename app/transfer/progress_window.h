// The progress window frmPrgress: it exists for one transfer request, runs the request's job
// from its timer 100 ms after it loads, moves its bar while blocks arrive, and refuses to
// close until the job has ended.
#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

class QProgressBar;

class frmPrgress : public QWidget {
    Q_OBJECT
public:
    explicit frmPrgress(QWidget* parent = nullptr);

    // Places the window where it was last, arms the job timer and sets TransferBusy.
    void Form_Load();

    QProgressBar* ProgressBar1;
    // The job timer, one tick 100 ms after the load.
    QTimer Timer1;
    // The progress pump.
    QTimer Timer2;
    // The bar's value with the fraction the bar itself cannot hold.
    float BarValue = 0;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Timer1_Timer();
    void Timer2_Timer();
    void Form_Unload();

    // The window that was active when this one showed: it keeps the activation.
    QPointer<QWidget> activeBeforeShow;
};

// The window the progress window stays in front of: the main frame.
void SetProgressWindowParent(QWidget* parent);
// The progress window, loaded when none is: touching it loads it, as setting its caption
// does at the start of every request.
frmPrgress* ProgressWindow();
// The loaded window, null while none is.
frmPrgress* LoadedProgressWindow();

// Where the position is kept, in twips.
inline const QString ProgressLeftKey = QStringLiteral("Settings_QX4400KM/ProgressLeft");
inline const QString ProgressTopKey = QStringLiteral("Settings_QX4400KM/ProgressTop");
