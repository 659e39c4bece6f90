// The controller window frmCtrlList, docked as the pane "Controller": the controller tree,
// the Upload and Download buttons and the right-click menu. A node click records the node's
// path, a double click or Enter hands it to the node actions, the buttons request the
// settings upload and download. Also how the main frame installs the window and gives it
// its language.
#pragma once

#include <QWidget>

class CtrlDialog;
class FlatButton;
class QAction;
class QDockWidget;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

class frmCtrlList : public QWidget {
    Q_OBJECT
public:
    explicit frmCtrlList(QWidget* parent = nullptr);
    ~frmCtrlList() override;

    // The first load of a run puts the defaults into the control settings and builds their
    // tree; a later load builds the tree from the record as it stands.
    void Form_Load();
    // The defaults, untitled and not modified, the tree built with Running Control expanded
    // and the root's path recorded, as a new control file starts.
    void StartNewCtrlSettings();
    // The tree built from the record with Running Control expanded and the root's path
    // recorded, the selection left alone: after a control file is opened.
    void ShowCtrlTreeOfNewFile();
    // Requests 22 and 23 of the transfer engine; each returns when its job has ended.
    void UploadToDSO();
    void DownloadfromDSO();
    // The node action of the node at `path` (the texts from the root, joined by "\").
    void PraseCtrlList(QString& path);
    // The caption, the buttons' captions and the menu's entries in `language`.
    void LoadLanguage(int language);

    void cmdUpload_Click();
    // True when it requested the download.
    bool cmdDownload_Click();
    // Appends the time/div steps of the instrument's present time-base format to the list.
    void SetCtrlDialogTimeDivNum(CtrlDialog& dialog);
    // Append the digital lines, the trigger level ladder and the sensitivity ladder.
    void AddLaSource(CtrlDialog& dialog);
    void SetCtrlDialogTrigLevelNum(CtrlDialog& dialog);
    void SetCtrlDialogTrigSensitivityNum(CtrlDialog& dialog);
    // The root and the seven main groups expanded; the LA group and deeper nodes as they are.
    void ExpandAll();

    FlatButton* cmdUpload;
    FlatButton* cmdDownload;
    QTreeWidget* CtrlTreeView;
    QMenu* popmenu1;
    QAction* mnuNewCtrl;
    QAction* mnuOpenCtrl;
    QAction* mnuSaveCtrl;
    QAction* mnuSaveAsCtrl;
    QAction* mnuConnect;
    QAction* mnuDisconnect;
    QAction* mnuUpload;
    QAction* mnuDownLoad;
    QAction* mnuExpand;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Resize();
    void CtrlTreeView_NodeClick(const QTreeWidgetItem* node);
    void CtrlTreeView_DblClick();
};

// The node texts from the root down to `node`, joined by "\".
QString CtrlNodePath(const QTreeWidgetItem* node);

// Called once by the main frame: the pane that holds the controller. Also routes the frame's
// language switch (the window's texts, the record's words, the rebuild that keeps the
// expanded branches) and the waveform job's node texts here.
void InstallController(QDockWidget* pane);
// The controller's texts in `language`; the first call loads the window into its pane.
void LoadCtrlListLanguage(int language);
// The loaded controller window; null before the first load and after it was destroyed.
frmCtrlList* CtrlListWindow();
