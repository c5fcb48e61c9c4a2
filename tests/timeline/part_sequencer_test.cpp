/*
 * Tests PartSequencer with parts that only log their calls and a clock whose time each test sets
 * directly. The fixture connects the sequencer to a DemoClock that reads fakeNow and to a default
 * FadeTable. FrameAt sets the time and runs one frame, and the checks read the shared PartLog:
 * which part drew, with what time, step and sub-index, and in what order parts were initialised
 * and released. The cases pin down when a position switches, how mappings fail, inclusive time
 * windows and the black letterbox band after a frame.
 */
#include "timeline/part_sequencer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "render/view_state.h"
#include "support/gl_test_context.h"

namespace {

// The clock's source reads this global, so a test moves time by assigning to it; FrameAt treats it
// as milliseconds.
uint64_t fakeNow = 0;
uint64_t FakeSource() { return fakeNow; }

// One Frame call as a part received it.
struct FrameCall {
    int part;
    int time;
    float step;
    int subIndex;
};

struct PartLog {
    std::vector<FrameCall> frames;
    std::vector<std::string> lifecycle;
};

// Logs every Init, Release and Frame into a shared PartLog. It holds a reference, so the log must
// outlive the part and the sequencer that owns it.
class RecordingPart : public nPart {
public:
    RecordingPart(int id, PartLog& log) : id(id), log(log) {}
    void Init() override { log.lifecycle.push_back("init " + std::to_string(id)); }
    void Release() override { log.lifecycle.push_back("release " + std::to_string(id)); }
    void Frame(int time, float step, int subIndex) override {
        log.frames.push_back({id, time, step, subIndex});
    }

private:
    int id;
    PartLog& log;
};

class PartSequencerTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        view.SetViewport(256, 256);
        view.SetPerspective(kShowFieldOfView, 256, 256, kShowNearPlane, kShowFarPlane);
        // The source must be set before Start, and fakeNow is zeroed first so the clock starts at
        // time 0.
        clock.source = FakeSource;
        fakeNow = 0;
        clock.Start();
        sequencer.clock = &clock;
        sequencer.fades = &noFades;
    }

    // Part i is shown at position i with sub-index 0, then all are initialised. A failing ASSERT
    // here returns only from this helper, not from the test.
    void AddNineParts() {
        for (int i = 0; i < 9; ++i) {
            sequencer.AddPart(std::make_unique<RecordingPart>(i, log));
            ASSERT_EQ(sequencer.AddMapping(i, i, 0), 0);
        }
        sequencer.InitAll();
    }

    // One frame with the clock at `time` ms.
    int FrameAt(int time) {
        fakeNow = static_cast<uint64_t>(time);
        return sequencer.RunFrame();
    }

    ViewState view;
    DemoClock clock;
    FadeTable noFades;
    PartLog log;
    PartSequencer sequencer;
};

TEST_F(PartSequencerTest, SwitchesOneFrameAfterThePreviousFrameReachedTheEndTime) {
    struct Case {
        int previousTime;
        int expectedPosition;
    };
    // previousTime is the time of the first frame. The second frame runs at that same time and is
    // the only place a switch can happen; 19500 is the end time of position 0.
    const Case cases[] = {
        {0, 0},       // the first frame never switches
        {19499, 0},   // one ms before the end time
        {19500, 1},   // exactly the end time
        {57000, 0},   // a stall over two part lengths does not switch at all
        {200000, 0},  // nor does one past the last end time
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.previousTime);
        PartLog caseLog;
        // Each case gets a fresh sequencer so no position carries over. The shared clock is
        // restarted at 0 before the jump, so the first frame sees previousTime as its elapsed
        // time.
        PartSequencer fresh;
        fresh.clock = &clock;
        fresh.fades = &noFades;
        for (int i = 0; i < 9; ++i) {
            fresh.AddPart(std::make_unique<RecordingPart>(i, caseLog));
            fresh.AddMapping(i, i, 0);
        }
        fresh.InitAll();
        fakeNow = 0;
        clock.Start();
        fakeNow = static_cast<uint64_t>(c.previousTime);
        ASSERT_EQ(fresh.RunFrame(), 1);
        EXPECT_EQ(caseLog.frames.back().part, 0) << "the switch looks at the previous time";
        ASSERT_EQ(fresh.RunFrame(), 1);
        EXPECT_EQ(fresh.Current(), c.expectedPosition);
        EXPECT_EQ(caseLog.frames.back().part, c.expectedPosition);
    }
}

TEST_F(PartSequencerTest, FirstFrameHandsTimeZeroAndStepZeroToPartZero) {
    AddNineParts();
    ASSERT_EQ(FrameAt(0), 1);
    ASSERT_EQ(log.frames.size(), 1u);
    EXPECT_EQ(log.frames[0].part, 0);
    EXPECT_EQ(log.frames[0].time, 0);
    EXPECT_EQ(log.frames[0].step, 0.0f);
    ASSERT_EQ(FrameAt(40), 1);
    EXPECT_FLOAT_EQ(log.frames[1].step, 2.0f);  // 20 ms make a step of 1
}

TEST_F(PartSequencerTest, PositionsFollowTheEndTimesUpToTheLastPart) {
    AddNineParts();
    // Ten frames walk through the end times. The two checks after them show the position stops at
    // 8, the last mapped part, even once the final end time has passed.
    const int times[] = {0, 19500, 57000, 68000, 97000, 113000, 151000, 178000, 188000, 207000};
    for (int time : times) FrameAt(time);
    FrameAt(209000);
    EXPECT_EQ(sequencer.Current(), 8);
    FrameAt(209400);
    EXPECT_EQ(sequencer.Current(), 8);
}

TEST_F(PartSequencerTest, DuplicateMappingFailsAndKeepsTheFirst) {
    sequencer.AddPart(std::make_unique<RecordingPart>(0, log));
    sequencer.AddPart(std::make_unique<RecordingPart>(1, log));
    // AddMapping(position, part, subIndex) returns 0 on success and -1 when the position is
    // already mapped. The second call must leave the first mapping in place.
    EXPECT_EQ(sequencer.AddMapping(0, 0, 5), 0);
    EXPECT_EQ(sequencer.AddMapping(0, 1, 7), -1);
    sequencer.InitAll();
    ASSERT_EQ(FrameAt(10), 1);
    EXPECT_EQ(log.frames.back().part, 0);
    EXPECT_EQ(log.frames.back().subIndex, 5);
}

TEST_F(PartSequencerTest, UnmappedPositionEndsTheShow) {
    sequencer.AddPart(std::make_unique<RecordingPart>(0, log));
    sequencer.InitAll();
    // With no mapping at position 0, RunFrame returns -1 and calls no part.
    EXPECT_EQ(FrameAt(0), -1);
    EXPECT_TRUE(log.frames.empty());
}

TEST_F(PartSequencerTest, MappingToAMissingPartDrawsNothing) {
    // Position 0 maps to part 3, which was never added; the frame still reports 1.
    ASSERT_EQ(sequencer.AddMapping(0, 3, 0), 0);
    sequencer.InitAll();
    EXPECT_EQ(FrameAt(0), 1);
}

TEST_F(PartSequencerTest, TimeWindowsIncludeBothEnds) {
    AddNineParts();
    struct Case {
        int time;
        bool between100And100;
        bool after100;
    };
    // At 99, 100 and 101 ms: the window [100, 100] holds only at 100, and IsTimeAfter(100) already
    // holds at 100.
    const Case cases[] = {{99, false, false}, {100, true, true}, {101, false, true}};
    for (const Case& c : cases) {
        FrameAt(c.time);
        EXPECT_EQ(sequencer.IsTimeBetween(100, 100), c.between100And100) << c.time;
        EXPECT_EQ(sequencer.IsTimeAfter(100), c.after100) << c.time;
    }
}

TEST_F(PartSequencerTest, InitInOrderAndReleaseInOrderOnDestruction) {
    {
        PartSequencer local;
        for (int i = 0; i < 3; ++i) local.AddPart(std::make_unique<RecordingPart>(i, log));
        // Current is -1 until InitAll puts the sequencer at position 0. Leaving the scope destroys
        // local, which releases the parts in the order they were added.
        EXPECT_EQ(local.Current(), -1);
        local.InitAll();
        EXPECT_EQ(local.Current(), 0);
    }
    const std::vector<std::string> expected = {"init 0",    "init 1",    "init 2",
                                               "release 0", "release 1", "release 2"};
    EXPECT_EQ(log.lifecycle, expected);
}

TEST_F(PartSequencerTest, FrameEndsWithTheLetterboxOverThePart) {
    AddNineParts();
    FrameAt(5000);
    EXPECT_TRUE(CheckNoGlError());
    // Row 5 lies inside the top letterbox band (34 rows of 256, as the screen helper tests work
    // out) and must be black. The centre must keep a full blue channel.
    const auto band = ReadPixelRgba(128, 5);
    const auto picture = ReadPixelRgba(128, 128);
    EXPECT_EQ(band[0] + band[1] + band[2], 0);
    EXPECT_EQ(picture[2], 255);
}

}  // namespace
