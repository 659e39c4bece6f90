// The data-sheet tests' frame and the program state each test starts from.
#include "sheet_fixture.h"

#include "controller/ctrl_settings.h"
#include "datasheet/sheet_windows.h"
#include "link/link_state.h"
#include "measure/measure_window_record.h"
#include "common/interface_texts.h"
#include "waveform/data_window_record.h"
#include "waveform/wave_window.h"

#include <QCoreApplication>
#include <QTest>

// Builds the frame that the data-sheet tests run in and puts the global sheet state back to empty
// before each one. SetUp clears the window records and counts, then creates the window area, pane
// and tool bar and hands them to InstallDataBrowser; LoadBrowser must follow before a test uses
// the browser's texts. The other methods find buttons, nodes and windows, or wait and click as a
// user would. TearDown destroys the frame, so the raw pointers held by the fixture are valid only
// until then.
void SheetTest::SetUp()
{
    WaveWin.fill(WaveWindowRecord{});
    MeasureWin.fill(MeasureWindowRecord{});
    DataWin.fill(DataWindowRecord{});
    for (const SheetKind kind : AllSheetKinds)
        WindowCount(kind) = 0;
    SheetTreeLoadedOnce = false;
    SheetModified = false;
    SheetName.clear();
    ScopeHasLA = false;

    frame = std::make_unique<QMainWindow>();
    frame->resize(1000, 700);
    area = new QMdiArea(frame.get());
    frame->setCentralWidget(area);
    pane = new QDockWidget(frame.get());
    pane->setObjectName(QStringLiteral("DataSheet"));
    pane->setWidget(new QWidget(pane));
    frame->addDockWidget(Qt::LeftDockWidgetArea, pane);
    toolBar = frame->addToolBar(QStringLiteral("tbToolBar"));
    // The key serves as both text and object name; Button searches by the object name.
    for (const char* key : {"AddNewWaveform", "AddNewMeasure", "AddNewData", "AddNewRecord", "AddNewMemoryWaveform"}) {
        QAction* button = toolBar->addAction(QLatin1String(key));
        button->setObjectName(QLatin1String(key));
        if (QLatin1String(key) == QLatin1String("AddNewWaveform"))
            QObject::connect(button, &QAction::triggered, [] { FrameHooks.AddNewWaveForm(); });
        // The frame starts with the add buttons disabled until a sheet exists.
        button->setEnabled(QLatin1String(key) == QLatin1String("AddNewRecord")
                           || QLatin1String(key) == QLatin1String("AddNewMemoryWaveform"));
    }
    // Comes after the pane has its widget and the tool bar its buttons, since all of them are
    // passed in ready made.
    InstallDataBrowser(area, pane, toolBar);
    frame->show();
}

void SheetTest::TearDown()
{
    frame.reset();
    // Objects handed to deleteLater are destroyed only when this event is delivered. Sending it
    // here keeps them from living on into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void SheetTest::LoadBrowser(int language)
{
    Language = language;
    // As wide as the frame's docking side.
    frame->resizeDocks({pane}, {220}, Qt::Horizontal);
    LoadMessageTexts(language);
    LoadSettingValueNames(language);
    LoadCtrlTreeLabels(language);
    LoadMeasureNames(language);
    // Reads the table filled by LoadSettingValueNames, so it must stay below that call.
    CtrlSettings.MathDisplay = SettingValueNames[WordOff];
    LoadDataBrowserLanguage(language);
    QCoreApplication::processEvents();
}

// Gives null for an unknown key, and callers use the result unchecked, so the key must match one
// from SetUp exactly.
QAction* SheetTest::Button(const char* key) const
{
    for (QAction* button : toolBar->actions()) {
        if (button->objectName() == QLatin1String(key))
            return button;
    }
    return nullptr;
}

QList<QTreeWidgetItem*> SheetTest::WindowNodes() const
{
    QList<QTreeWidgetItem*> nodes;
    // With no sheet node the loop ends at once and the list is empty.
    for (int i = 0; SheetNode != nullptr && i < SheetNode->childCount(); ++i)
        nodes.append(SheetNode->child(i));
    return nodes;
}

QMdiSubWindow* SheetTest::ChildOf(QWidget* window) const
{
    // A widget inside a QMdiArea has its QMdiSubWindow as parent; with any other parent the cast
    // gives null.
    return window == nullptr ? nullptr : qobject_cast<QMdiSubWindow*>(window->parentWidget());
}

bool SheetTest::WaitUntilOpen(int slot) const
{
    // Gives up after the default timeout of qWaitFor and returns false, so callers must check the
    // result.
    return QTest::qWaitFor([slot] { return WaveWin[slot].InUse; });
}

void SheetTest::DoubleClick(QTreeWidgetItem* node) const
{
    QTreeWidget* tree = DataBrowser()->DataSheetTree;
    // The item's rectangle is in viewport coordinates, so the node is scrolled into view first;
    // otherwise the click could land outside the visible part.
    tree->scrollToItem(node);
    const QPoint centre = tree->visualItemRect(node).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, centre);
}
