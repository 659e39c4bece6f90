// How long a user waits from the double click on the Time/Div node until the value dialog
// shows its offer: the path split, the dialog made, the format query over the simulated
// instrument's socket and the list filled.
#include <benchmark/benchmark.h>

#include <QDialog>
#include <QDockWidget>
#include <QMainWindow>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <chrono>

#include "common/interface_texts.h"
#include "common/trace_colours.h"
#include "controller/ctrl_list_window.h"
#include "controller/ctrl_tree.h"
#include "link/visa_transport.h"
#include "settingdlg/ctrl_dialog.h"
#include "simulated_instrument.h"

namespace {

// Notes when the value dialog shows and closes it from the event queue.
class OfferWatcher : public QObject {
public:
    std::chrono::steady_clock::time_point shownAt;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto* dialog = qobject_cast<CtrlDialog*>(watched)) {
                shownAt = std::chrono::steady_clock::now();
                QTimer::singleShot(0, dialog, &QDialog::reject);
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

void DoubleClickToTimeDivOffer(benchmark::State& state)
{
    Language = 1;
    LoadMessageTexts(1);
    LoadSettingValueNames(1);
    LoadCtrlTreeLabels(1);
    ModelName = QStringLiteral("QX4400KM");
    SimulatedInstrument instrument;
    VisaOpenResourceManager();
    if (!instrument.Connect()) {
        state.SkipWithError("no connection to the simulator");
        return;
    }
    QMainWindow frame;
    auto* pane = new QDockWidget(&frame);
    pane->setWidget(new QWidget(pane));
    frame.addDockWidget(Qt::LeftDockWidgetArea, pane);
    InstallController(pane);
    LoadCtrlListLanguage(1);
    frame.resize(800, 600);
    frame.show();
    QTreeWidget* tree = CtrlListWindow()->CtrlTreeView;
    OfferWatcher watcher;
    qApp->installEventFilter(&watcher);
    for (auto _ : state) {
        QTreeWidgetItem* node = CtrlNode(GroupTimeBase, 15);
        node->parent()->setExpanded(true);
        const QPoint at = tree->visualItemRect(node).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        const auto start = std::chrono::steady_clock::now();
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        state.SetIterationTime(std::chrono::duration<double>(watcher.shownAt - start).count());
    }
    qApp->removeEventFilter(&watcher);
}

BENCHMARK(DoubleClickToTimeDivOffer)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
