/*
 * Tests DemoClock against a fake time source. The clock reports time since Start and the change
 * since the previous read, and a new Start begins again at zero. With fixedStep set, it ignores
 * the source and advances by that step on each read. The last test uses the default source and
 * checks only ordering.
 */
#include "timeline/demo_clock.h"

#include <gtest/gtest.h>

namespace {

// Shared by every fake clock; each test sets it before a read to choose the time the clock sees.
uint64_t fakeNow = 0;
uint64_t FakeSource() { return fakeNow; }

// The source is replaced before Start so that Start reads the fake time instead of the default
// source.
DemoClock FakeClock(uint64_t startAt) {
    DemoClock clock;
    clock.source = FakeSource;
    fakeNow = startAt;
    clock.Start();
    return clock;
}

TEST(DemoClock, FirstReadGivesTimeSinceStartAsTimeAndDelta) {
    DemoClock clock = FakeClock(5000);
    fakeNow = 5250;
    unsigned delta = 99;
    EXPECT_EQ(clock.TimeAndDelta(delta), 250u);
    EXPECT_EQ(delta, 250u);
}

TEST(DemoClock, TwoReadsWithNoTimeBetweenGiveDeltaZeroAndTheSameTime) {
    DemoClock clock = FakeClock(1000);
    fakeNow = 1037;
    unsigned delta = 0;
    EXPECT_EQ(clock.TimeAndDelta(delta), 37u);
    EXPECT_EQ(clock.TimeAndDelta(delta), 37u);
    EXPECT_EQ(delta, 0u);
    fakeNow = 1100;
    EXPECT_EQ(clock.TimeAndDelta(delta), 100u);
    EXPECT_EQ(delta, 63u);
}

TEST(DemoClock, StartBeginsAgainAtZero) {
    DemoClock clock = FakeClock(0);
    fakeNow = 700;
    unsigned delta = 0;
    clock.TimeAndDelta(delta);
    clock.Start();
    fakeNow = 710;
    EXPECT_EQ(clock.TimeAndDelta(delta), 10u);
    EXPECT_EQ(delta, 10u);
}

TEST(DemoClock, FixedStepAdvancesExactlyOneStepPerReadFromZero) {
    DemoClock clock;
    clock.fixedStep = 20;
    clock.Start();
    unsigned delta = 99;
    // With fixedStep set, the first read gives 0 and each later read adds exactly 20, whatever the
    // source reports.
    EXPECT_EQ(clock.TimeAndDelta(delta), 0u);
    EXPECT_EQ(delta, 0u);
    EXPECT_EQ(clock.TimeAndDelta(delta), 20u);
    EXPECT_EQ(delta, 20u);
    EXPECT_EQ(clock.TimeAndDelta(delta), 40u);
    EXPECT_EQ(delta, 20u);
}

TEST(DemoClock, MonotonicSourceNeverRunsBackwards) {
    DemoClock clock;
    clock.Start();
    unsigned delta = 0;
    const unsigned first = clock.TimeAndDelta(delta);
    const unsigned second = clock.TimeAndDelta(delta);
    EXPECT_GE(second, first);
    EXPECT_LE(delta, second);
}

}  // namespace
