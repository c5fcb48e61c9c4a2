/*
 * Reads the steady clock and truncates its time since the epoch to whole milliseconds.
 */
#include "platform/monotonic_time.h"

#include <chrono>

uint64_t MonotonicMilliseconds() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}
