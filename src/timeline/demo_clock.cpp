#include "timeline/demo_clock.h"

DemoClock demoClock;

unsigned DemoClock::Counter() const {
    if (fixedStep > 0) return fixedCounter;
    const uint64_t now = source();
    // 32 bits of milliseconds, like the counter this replaces (49 days).
    return static_cast<unsigned>(now - startMs);
}

bool DemoClock::Start() {
    fixedCounter = 0;
    previous = 0;
    snapshot = 0;
    startMs = source();
    return true;
}

unsigned DemoClock::TimeAndDelta(unsigned& delta) {
    snapshot = Counter();
    delta = snapshot - previous;
    previous = snapshot;
    // Read once more: a clock that moved on in between reports the newer time.
    const unsigned time = Counter();
    if (fixedStep > 0) fixedCounter += fixedStep;
    return time;
}
