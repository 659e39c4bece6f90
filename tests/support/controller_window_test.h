// The fixture of tests that work the controller tree as a user does: the controller window
// in its pane beside the simulated instrument (a model with the logic analyser), English
// texts, connected, nodes double clicked, and the dialogs a node action opens answered
// through their controls by a handler the test gives.
#pragma once

#include "instrument_test.h"
#include "tree_clicks.h"

#include "common/frame_hooks.h"
#include "common/interface_texts.h"
#include "common/trace_colours.h"
#include "controller/controller_state.h"
#include "controller/ctrl_list_window.h"
#include "controller/ctrl_settings.h"
#include "controller/ctrl_tree.h"
#include "settingdlg/ctrl_dialog.h"
#include "settingdlg/ctrl_dialog_adjust.h"
#include "transfer/transfer_state.h"
#include "transfer/waveform_job.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDockWidget>
#include <QGroupBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QRadioButton>
#include <QToolButton>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <memory>

// What the value dialog showed when the handler got it.
struct ShownValueDialog {
    QString caption;
    QStringList entries;
    QString selected;
    bool listShown = false;
    bool textShown = false;
    QString text;
    bool textEnabled = false;
    // Which of "m", "u", "n", "p", "mV" were shown, as their captions joined.
    QString unitButtons;
    QString key;
};

class ControllerWindowTest : public InstrumentTest {
protected:
    void SetUp() override
    {
        InstrumentTest::SetUp();
        Language = 1;
        LoadMessageTexts(1);
        LoadSettingValueNames(1);
        LoadCtrlTreeLabels(1);
        ModelName = QStringLiteral("QX4400KM");
        CtrlSettings = {};
        CtrlListLoadedOnce = false;
        CtrlSelectedPath.clear();
        CtrlEditKey = QStringLiteral(" ");
        CtrlFileModified = false;
        TransferBusy = false;
        frame = std::make_unique<QMainWindow>();
        frame->resize(800, 600);
        pane = new QDockWidget(frame.get());
        pane->setObjectName(QStringLiteral("Controller"));
        pane->setWidget(new QWidget(pane));
        frame->addDockWidget(Qt::LeftDockWidgetArea, pane);
        InstallController(pane);
        LoadCtrlListLanguage(1);
        frame->show();
        window = CtrlListWindow();
        tree = window->CtrlTreeView;
        Connect();
        ASSERT_TRUE(ScopeHasLA);
        window->StartNewCtrlSettings();
        CtrlFileModified = false;
    }

    void TearDown() override
    {
        frame.reset();
        SetCtrlNodeText = nullptr;
        FrameHooks = {};
        InstrumentTest::TearDown();
    }

    // The texts of the record changed and the tree built from them, as a file would.
    void Rebuild() { BuildCtrlTree(); }

    // A click on the node, then a double click, and the action run to its end.
    void Activate(QTreeWidgetItem* node)
    {
        ASSERT_NE(node, nullptr);
        DoubleClickNode(node);
        QCoreApplication::processEvents();
    }
    void Activate(int group, int item) { Activate(CtrlNode(group, item)); }

    // The value dialog answered by `answer` (which must close it), what it showed recorded.
    // The answer runs from the event queue, once per dialog, so that the answerer goes on
    // answering the message boxes it opens.
    void AnswerValueDialog(std::function<void(CtrlDialog&)> answer)
    {
        shown = {};
        answerer.AnswerEachDialogOnce([this, answer](QDialog* dialog) {
            if (auto* value = qobject_cast<CtrlDialog*>(dialog)) {
                shown = Look(*value);
                answer(*value);
            } else {
                dialog->reject();
            }
        });
    }
    void AnswerAdjustDialog(std::function<void(CtrlDialogAdjust&)> answer)
    {
        answerer.AnswerEachDialogOnce([answer](QDialog* dialog) {
            if (auto* adjust = qobject_cast<CtrlDialogAdjust*>(dialog))
                answer(*adjust);
            else
                dialog->reject();
        });
    }

    static ShownValueDialog Look(const CtrlDialog& dialog)
    {
        ShownValueDialog look;
        look.caption = dialog.Frame->title();
        for (int i = 0; i < dialog.Combo->count(); ++i)
            look.entries << dialog.Combo->itemText(i);
        look.selected = dialog.Combo->currentText();
        look.listShown = dialog.Combo->isVisible();
        look.textShown = dialog.inputTxt->isVisible();
        look.text = dialog.inputTxt->text();
        look.textEnabled = dialog.inputTxt->isEnabled();
        for (const QPushButton* button : dialog.cmdEnter) {
            if (button->isVisible())
                look.unitButtons += button->text();
        }
        look.key = CtrlEditKey;
        return look;
    }

    // Picks `text` in the list as a user does, then clicks OK.
    static void PickAndConfirm(CtrlDialog& dialog, const QString& text)
    {
        Pick(dialog, text);
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
    }
    // The list's first entry with Home, then Down to `text`: each key is a pick.
    static void Pick(CtrlDialog& dialog, const QString& text)
    {
        const int index = dialog.Combo->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        dialog.Combo->setFocus();
        QTest::keyClick(dialog.Combo, Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            QTest::keyClick(dialog.Combo, Qt::Key_Down);
    }
    static void TypeAndConfirm(CtrlDialog& dialog, const QString& text, QPushButton* button = nullptr)
    {
        dialog.inputTxt->clear();
        QTest::keyClicks(dialog.inputTxt, text);
        QTest::mouseClick(button ? button : dialog.cmdOK, Qt::LeftButton);
    }

    QString NodeText(int group, int item) const
    {
        const QTreeWidgetItem* node = CtrlNode(group, item);
        return node ? node->text(0) : QStringLiteral("<none>");
    }

    // The commands the simulator received since the last call.
    std::vector<std::string> Sent()
    {
        std::vector<std::string> texts = ReceivedTexts();
        sim->ClearReceived();
        return texts;
    }

    std::unique_ptr<QMainWindow> frame;
    QDockWidget* pane = nullptr;
    frmCtrlList* window = nullptr;
    QTreeWidget* tree = nullptr;
    ShownValueDialog shown;
};
