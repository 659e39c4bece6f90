// The tick counter and the waits that count it.
#include "common/timeout_tick.h"

#include <QEventLoop>
#include <QTimer>

#include <memory>

int TimeOutTick = 0;

namespace {

// One timer for all waits on the stack: nested waits must not add ticks of their own.
int WaitDepth = 0;
std::unique_ptr<QTimer> TickTimer;

struct TickingScope {
    TickingScope()
    {
        if (WaitDepth++ == 0) {
            TickTimer = std::make_unique<QTimer>();
            TickTimer->setTimerType(Qt::PreciseTimer);
            QObject::connect(TickTimer.get(), &QTimer::timeout, [] { ++TimeOutTick; });
            TickTimer->start(TimeOutTickMs);
        }
    }
    ~TickingScope()
    {
        if (--WaitDepth == 0)
            TickTimer.reset();
    }
    TickingScope(const TickingScope&) = delete;
    TickingScope& operator=(const TickingScope&) = delete;
};

} // namespace

bool WaitCountingTicks(const std::function<bool()>& pending, int limit)
{
    TimeOutTick = 0;
    const TickingScope ticking;
    QEventLoop loop;
    // The tick timer wakes the loop at least every 100 ms, so the limit is always seen.
    while (pending() && TimeOutTick < limit)
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    return TimeOutTick < limit;
}
