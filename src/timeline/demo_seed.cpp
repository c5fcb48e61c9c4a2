/*
 * Returns the fixed seed once SetFixedSeed has run, otherwise the calendar time in seconds.
 */
#include "timeline/demo_seed.h"

#include <ctime>
#include <optional>

namespace {
std::optional<unsigned> fixedSeed;
}

void SetFixedSeed(unsigned seed) { fixedSeed = seed; }

unsigned TimeBasedSeed() {
    return fixedSeed ? *fixedSeed : static_cast<unsigned>(std::time(nullptr));
}
