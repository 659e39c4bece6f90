// What one whole build of the controller tree costs, with the logic-analyser branch, in each
// method family: it runs on every language switch, download and method change.
#include <benchmark/benchmark.h>

#include <QTreeWidget>

#include "common/interface_texts.h"
#include "common/trace_colours.h"
#include "controller/ctrl_settings.h"
#include "controller/ctrl_tree.h"
#include "link/link_state.h"

namespace {

void BuildCtrlTreeWithAnalyser(benchmark::State& state)
{
    LoadSettingValueNames(1);
    LoadCtrlTreeLabels(1);
    ModelName = QStringLiteral("QX4400KM");
    ResetCtrlSettings(CtrlSettings);
    CtrlSettings.TriggerMethod = SettingValueNames[static_cast<int>(state.range(0))];
    ScopeHasLA = true;
    QTreeWidget tree;
    tree.resize(240, 400);
    tree.show();
    CtrlTreeView = &tree;
    for (auto _ : state)
        BuildCtrlTree();
    int nodes = 0;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
        ++nodes;
    state.counters["nodes"] = nodes;
    CtrlTreeView = nullptr;
    BuildCtrlTree();
}

BENCHMARK(BuildCtrlTreeWithAnalyser)->Arg(WordEdge)->Arg(WordAlternative)->Arg(WordPattern)->Unit(benchmark::kMicrosecond);

} // namespace
