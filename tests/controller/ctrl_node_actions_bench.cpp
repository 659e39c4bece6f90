// How long a user waits from the double click on a node until the value dialog shows its
// offer (the Time/Div node with its format query over the simulated instrument's socket, the
// video trigger's 625 line numbers), and the program's own time of a change to alternate
// triggering.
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
#include "controller/ctrl_settings.h"
#include "controller/ctrl_tree.h"
#include "link/command_layer.h"
#include "link/visa_transport.h"
#include "settingdlg/ctrl_dialog.h"
#include "settingdlg/trigger_readback.h"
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

// The controller window in its pane, connected to a simulated instrument.
struct ConnectedController {
    SimulatedInstrument instrument;
    QMainWindow frame;
    QTreeWidget* tree = nullptr;

    bool Start()
    {
        Language = 1;
        LoadMessageTexts(1);
        LoadSettingValueNames(1);
        LoadCtrlTreeLabels(1);
        ModelName = QStringLiteral("QX4400KM");
        VisaOpenResourceManager();
        if (!instrument.Connect())
            return false;
        auto* pane = new QDockWidget(&frame);
        pane->setWidget(new QWidget(pane));
        frame.addDockWidget(Qt::LeftDockWidgetArea, pane);
        InstallController(pane);
        LoadCtrlListLanguage(1);
        frame.resize(800, 600);
        frame.show();
        tree = CtrlListWindow()->CtrlTreeView;
        // Each benchmark starts from a new control file, whatever the one before it changed.
        ResetCtrlSettings(CtrlSettings);
        BuildCtrlTree();
        return true;
    }

    // From the double click on the node at (group, item) until the value dialog shows.
    double SecondsToOffer(int group, int item, OfferWatcher& watcher)
    {
        QTreeWidgetItem* node = CtrlNode(group, item);
        for (QTreeWidgetItem* up = node->parent(); up != nullptr; up = up->parent())
            up->setExpanded(true);
        tree->scrollToItem(node);
        const QPoint at = tree->visualItemRect(node).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        const auto start = std::chrono::steady_clock::now();
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        return std::chrono::duration<double>(watcher.shownAt - start).count();
    }
};

void DoubleClickToTimeDivOffer(benchmark::State& state)
{
    ConnectedController controller;
    if (!controller.Start()) {
        state.SkipWithError("no connection to the simulator");
        return;
    }
    OfferWatcher watcher;
    qApp->installEventFilter(&watcher);
    for (auto _ : state)
        state.SetIterationTime(controller.SecondsToOffer(GroupTimeBase, 15, watcher));
    qApp->removeEventFilter(&watcher);
}

// The 625 line numbers of a video trigger on PAL/SECAM.
void DoubleClickToVideoLineOffer(benchmark::State& state)
{
    ConnectedController controller;
    if (!controller.Start()) {
        state.SkipWithError("no connection to the simulator");
        return;
    }
    CtrlSettings.TriggerMethod = SettingValueNames[WordVideo];
    CtrlSettings.VideoStandard = QStringLiteral("PAL/SECAM");
    BuildCtrlTree();
    OfferWatcher watcher;
    qApp->installEventFilter(&watcher);
    for (auto _ : state)
        state.SetIterationTime(controller.SecondsToOffer(GroupTrigger, 6, watcher));
    qApp->removeEventFilter(&watcher);
}

// The program's own time of a change to alternate triggering: the whole change less its three
// 200 ms command pauses and the simulator's replies (the read-back's queries timed alone),
// the tree rebuild included.
void ChangeToAlternateTriggering(benchmark::State& state)
{
    ConnectedController controller;
    if (!controller.Start()) {
        state.SkipWithError("no connection to the simulator");
        return;
    }
    CtrlSettings.AltCh1TrigType = SettingValueNames[WordVideo];
    CtrlSettings.AltCh2TrigType = SettingValueNames[WordSlope];
    double rebuildSeconds = 0;
    for (auto _ : state) {
        CtrlSettings.TriggerMethod = SettingValueNames[WordEdge];
        const auto start = std::chrono::steady_clock::now();
        ChangeTriggerMethod(SettingValueNames[WordAlternative]);
        const auto end = std::chrono::steady_clock::now();
        // The same queries alone: what the simulator and the link take to answer them.
        const auto queriesStart = std::chrono::steady_clock::now();
        for (const char* query : {":CHANNEL1:SCALE?", ":CHANNEL2:SCALE?"})
            QueryCommand(QString::fromLatin1(query));
        const auto scalesEnd = std::chrono::steady_clock::now();
        const auto rebuildStart = std::chrono::steady_clock::now();
        RebuildCtrlTreeKeepingExpanded();
        rebuildSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - rebuildStart).count();
        const double pauses = 3 * CommandPauseMs / 1000.0;
        const double perQuery = std::chrono::duration<double>(scalesEnd - queriesStart).count() / 2;
        // Two scales, seven video and seven slope items.
        const int queries = 2 + 7 + 7;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count() - pauses - queries * perQuery);
    }
    state.counters["rebuild_ms"] = benchmark::Counter(1000 * rebuildSeconds / static_cast<double>(state.iterations()));
}

BENCHMARK(DoubleClickToVideoLineOffer)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ChangeToAlternateTriggering)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(DoubleClickToTimeDivOffer)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
