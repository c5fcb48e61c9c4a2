#pragma once
#include <cstdint>

#include "platform/monotonic_time.h"

// The show's time base: whole milliseconds since Start. By default the time comes
// from the monotonic clock, so the picture keeps pace with the music however late
// the frames come. A fixed step makes every read advance exactly that many ms from
// 0 instead, for reproducible captures and timing runs.
using MillisecondSource = uint64_t (*)();

struct DemoClock {
    MillisecondSource source = MonotonicMilliseconds;
    unsigned fixedStep = 0;  // > 0: deterministic clock, ms per read
    uint64_t startMs = 0;
    unsigned fixedCounter = 0;
    unsigned previous = 0;
    unsigned snapshot = 0;

    // Time 0 from now on. Always succeeds.
    bool Start();
    // Sets delta to the ms since the previous read (since Start for the first one)
    // and returns the time.
    unsigned TimeAndDelta(unsigned& delta);
    // The time now, leaving the frame reads alone. Safe on other threads once Start
    // has run, for the real-time clock.
    unsigned Now() const { return Counter(); }

private:
    unsigned Counter() const;
};

extern DemoClock demoClock;
