/*
 * Checks the beat table, the light strip, the seeded setup and whole rendered frames of the part.
 * Beat and strip tests call UpdateBeats and UpdateStrip directly on a part whose Init has run,
 * with no GL fixture. Frame tests derive from GlTest, call GeneratedShow::EndFrame after each
 * Frame, and find what one element adds by rendering a frame twice and comparing the pixels. The
 * last test builds shows with too few or empty scenes and no loaded textures, and expects the part
 * to still draw without GL errors.
 */
#include "parts/part4.h"

#include <gtest/gtest.h>

#include <cmath>

#include "parts/generated_show.h"
#include "support/gl_test_context.h"
#include "timeline/demo_seed.h"

namespace {

// Entry 7's table time plus the beat delay: the first moment UpdateBeats lets entry 7 fire.
constexpr int kFirstBeatTime = 69300 + kBeatDelay;

// Scene 5 as an empty stand-in holding the three objects the part looks up.
void AddPowerOmiScene(SceneList& scenes) {
    while (scenes.size() < 6) scenes.AddScene("no_such_scene.3ds", 0, 0, 0);
    for (const char* name : {"Ebene01", "Ebene02", "Toupet"}) {
        nObject object;
        object.name = name;
        // The toggle test expects PROG1 to become THRESHOLD_PROG on a threshold-toggle entry and
        // to stay PROG1 on every other entry.
        object.programName = "PROG1";
        scenes.at(5)->AddObject(object);
    }
}

TEST(Part4Beats, EntriesBeforeSevenAreSkippedAndTheFirstBeatFiresAfterItsDelay) {
    GeneratedShow show;
    CPart4 part(show.context);
    part.Init();
    // One millisecond early nothing fires, and the index already stands at 7, so Init skipped
    // entries 0 to 6.
    part.UpdateBeats(kFirstBeatTime - 1, 1.0f);
    EXPECT_EQ(part.beatIndex, 7);
    part.UpdateBeats(kFirstBeatTime, 1.0f);
    EXPECT_EQ(part.beatIndex, 8);
    EXPECT_FLOAT_EQ(part.beatLevel, 0.85f);  // entry 8 is a plain beat
    EXPECT_FLOAT_EQ(part.textLevel, 0.0f);
}

TEST(Part4Beats, PassedBeatsAreConsumedOnePerFrame) {
    GeneratedShow show;
    CPart4 part(show.context);
    part.Init();
    // At 80000 entries 7 to 33 are due (79750 + 180 <= 80000 < 80040 + 180).
    int frames = 0;
    // The cap of 100 stops the loop if the index keeps advancing. The loop breaks on the first
    // call that leaves the index where it was, and every other call must move it by exactly one,
    // so 27 calls cover entries 7 to 33.
    while (frames < 100) {
        const int before = part.beatIndex;
        part.UpdateBeats(80000, 0.0f);
        if (part.beatIndex == before) break;
        EXPECT_EQ(part.beatIndex, before + 1);
        ++frames;
    }
    EXPECT_EQ(frames, 34 - 7);
    EXPECT_EQ(part.beatIndex, 34);
}

TEST(Part4Beats, TheModeAtTheNewIndexDecides) {
    struct Case {
        int indexBefore;
        bool caption;
        bool toggles;
    } cases[] = {
        {21, true, false},   // new index 22: caption flash
        {23, false, false},  // 24: plain beat
        {30, false, true},   // 31: threshold toggle
        {54, false, false},  // 55 lies past the table: a plain beat
    };
    for (const Case& c : cases) {
        GeneratedShow show;
        AddPowerOmiScene(show.scenes);
        CPart4 part(show.context);
        part.Init();
        // At 100000 the entry at the new index is well past due, so exactly one fires. Presetting
        // the threshold to 0.45 makes a toggle show up as the drop to 0.3.
        part.beatIndex = c.indexBefore;
        part.threshold = 0.45f;
        part.UpdateBeats(100000, 0.0f);
        EXPECT_EQ(part.beatIndex, c.indexBefore + 1);
        EXPECT_FLOAT_EQ(part.textLevel, c.caption ? 1.0f : 0.0f) << c.indexBefore;
        EXPECT_FLOAT_EQ(part.beatLevel, c.toggles ? 0.55f : 0.85f) << c.indexBefore;
        EXPECT_EQ(part.thresholdMode, c.toggles) << c.indexBefore;
        EXPECT_FLOAT_EQ(part.threshold, c.toggles ? 0.3f : 0.45f) << c.indexBefore;
        for (const nObject& object : show.scenes.at(5)->objects)
            EXPECT_EQ(object.programName, c.toggles ? "THRESHOLD_PROG" : "PROG1");
    }
}

TEST(Part4Beats, AfterTheLastBeatTheLevelsKeepTheirValues) {
    GeneratedShow show;
    CPart4 part(show.context);
    part.Init();
    // With no entries left, a step of 5 still leaves both levels where they were, so they do not
    // fade on their own.
    part.beatIndex = kBeatCount;
    part.textLevel = 0.4f;
    part.beatLevel = 0.7f;
    part.UpdateBeats(200000, 5.0f);
    EXPECT_EQ(part.beatIndex, kBeatCount);
    EXPECT_FLOAT_EQ(part.textLevel, 0.4f);
    EXPECT_FLOAT_EQ(part.beatLevel, 0.7f);
}

TEST(Part4Strip, ColumnsStartOnlyOnceTheTruncatedCounterPassesThem) {
    GeneratedShow show;
    CPart4 part(show.context);
    part.Init();
    // At 90000 with step 1 the counters reach 0.5, which truncates to 0, so no column starts. At
    // 90020 they reach 1, and only column 0 takes its first step: brightness 1/30 and angle 0.1.
    part.UpdateStrip(89999, 1.0f);
    EXPECT_EQ(part.litColumns, 0.0f);
    part.UpdateStrip(90000, 1.0f);  // counters 0.5: no column yet
    EXPECT_FLOAT_EQ(part.litColumns, 0.5f);
    EXPECT_EQ(part.columnBrightness[0], 0.0f);
    part.UpdateStrip(90020, 1.0f);  // counters 1: column 0 only
    EXPECT_FLOAT_EQ(part.columnBrightness[0], 1.0f / 30.0f);
    EXPECT_FLOAT_EQ(part.columnAngles[0], 0.1f);
    EXPECT_EQ(part.columnBrightness[1], 0.0f);
    EXPECT_EQ(part.columnAngles[1], 0.0f);

    for (int i = 0; i < 200; ++i) part.UpdateStrip(92000, 1.0f);
    EXPECT_FLOAT_EQ(part.litColumns, 30.0f);
    EXPECT_FLOAT_EQ(part.rippledColumns, 30.0f);
    for (int i = 0; i < kStripColumns; ++i) {
        EXPECT_FLOAT_EQ(part.columnBrightness[i], 1.0f) << i;
        EXPECT_FLOAT_EQ(part.columnAngles[i], 3.1415f) << i;
    }
    // At 93500 a step of 3 lowers the brightness from 1.0 to 0.9 and leaves the angle alone. At
    // 94001 the same step changes nothing.
    part.UpdateStrip(93500, 3.0f);  // darkening only
    EXPECT_FLOAT_EQ(part.columnBrightness[7], 0.9f);
    EXPECT_FLOAT_EQ(part.columnAngles[7], 3.1415f);
    part.UpdateStrip(94001, 3.0f);
    EXPECT_FLOAT_EQ(part.columnBrightness[7], 0.9f);
}

TEST(Part4Init, StripGeometryAndSeededHearts) {
    GeneratedShow show;
    // One seed and then two separate Inits must give identical swarms.
    SetFixedSeed(7);
    CPart4 first(show.context);
    first.Init();
    CPart4 second(show.context);
    second.Init();

    // Sixty points run from x -0.55 to 0.55, with the strip's edges at y ±0.06875. The u
    // coordinate runs from 1 at the left end to 0 at the right.
    EXPECT_FLOAT_EQ(first.stripPoints[0].x, -0.55f);
    EXPECT_FLOAT_EQ(first.stripPoints[0].y, 0.06875f);
    EXPECT_FLOAT_EQ(first.stripPoints[59].x, 0.55f);
    EXPECT_FLOAT_EQ(first.stripPoints[59].y, -0.06875f);
    EXPECT_FLOAT_EQ(first.stripTexCoords[0][0], 1.0f);
    EXPECT_FLOAT_EQ(first.stripTexCoords[1][1], 1.0f);
    EXPECT_FLOAT_EQ(first.stripTexCoords[58][0], 0.0f);

    ASSERT_EQ(first.hearts.size(), size_t(kHeartCount));
    for (size_t i = 0; i < first.hearts.size(); ++i) {
        const nParticle& h = first.hearts[i];
        EXPECT_EQ(h.position.x, second.hearts[i].position.x);  // same seed, same swarm
        EXPECT_EQ(h.decay, second.hearts[i].decay);
        EXPECT_LE(std::fabs(h.position.x), 0.375f);
        EXPECT_LE(std::fabs(h.position.y), 0.375f);
        EXPECT_GE(h.life, 0.0f);
        EXPECT_LT(h.life, 3.1416f);
        EXPECT_GE(h.decay, 1.375f);
        EXPECT_LE(h.decay, 2.625f);
        // Each heart's velocity is the offset from its start to the point (-0.5, 0.1).
        EXPECT_FLOAT_EQ(h.velocity.x, -0.5f - h.position.x);
        EXPECT_FLOAT_EQ(h.velocity.y, 0.1f - h.position.y);
    }
    first.Release();
    EXPECT_TRUE(first.hearts.empty());
}

class Part4Frames : public GlTest {};

// Plays the part at 20 ms a frame from `from` up to and including `to`.
void Play(CPart4& part, int from, int to) {
    // A step of 1.0 matches 20 ms at the 0.05-per-ms rate that the other parts' tests use.
    for (int time = from; time <= to; time += 20) {
        part.Frame(time, 1.0f, 0);
        GeneratedShow::EndFrame();
    }
}

// The frame at `time` rendered twice without moving anything (step 0), once as it
// is and once after `hide` took something away: what that something adds.
template <typename Hide>
BrightnessGain GainOf(CPart4& part, int time, Hide hide) {
    // A step of 0 keeps every animated value still, so the two renders differ only by what hide
    // removed.
    part.Frame(time, 0.0f, 0);
    GeneratedShow::EndFrame();
    const std::vector<uint8_t> with = ReadPixelsRgba(0, 0, 256, 256);
    hide();
    part.Frame(time, 0.0f, 0);
    GeneratedShow::EndFrame();
    return GainOver(with, ReadPixelsRgba(0, 0, 256, 256), 256);
}

TEST_F(Part4Frames, CaptionFlashesOnTheFirstCaptionBeatAndTheStripLightsUp) {
    GeneratedShow show;
    ASSERT_TRUE(show.Load({"SR_BACK_1", "SR_BACK_2", "SR_BACK_3", "POWEROMI.JPG", "SCHLECKR.JPG",
                           "TOUPET2.JPG", "POWEROMI_TEXT", "HERZCHEN", "SR_TEXT"}));
    SetFixedSeed(1);
    CPart4 part(show.context);
    part.Init();

    // From 76000 the due entries 7 to 21 go one per frame; entry 22, the first
    // caption beat, fires at 76540.
    Play(part, 76000, 76520);
    // Entries 7 to 21 fired one per frame, and 22 is next. Entry 22 fires at 76540 and sets the
    // caption to full, and the frame at 76560 fades it to 0.9.
    EXPECT_EQ(part.beatIndex, 22);
    EXPECT_FLOAT_EQ(part.textLevel, 0.0f);
    Play(part, 76540, 76560);
    EXPECT_EQ(part.beatIndex, 23);
    EXPECT_FLOAT_EQ(part.textLevel, 0.9f);
    const BrightnessGain caption = GainOf(part, 76560, [&] { part.textLevel = 0.0f; });
    double x = 0, y = 0;
    // Projects the caption's centre into the window so the measured centre of the gain can be
    // compared with it.
    ProjectToWindow(-0.1f, 0.25f, -1.1f, x, y);
    EXPECT_GT(caption.total, 100000.0);
    EXPECT_NEAR(caption.x, x, 20.0);
    EXPECT_NEAR(caption.y, y, 10.0);
    EXPECT_TRUE(CheckNoGlError());

    // The remaining beats go one per frame; the strip lights up column by column,
    // each column swells and recedes, and by 92500 all lie flat and fully lit.
    Play(part, 89900, 92500);
    EXPECT_EQ(part.beatIndex, kBeatCount);
    const BrightnessGain strip = GainOf(part, 92500, [&] {
        // Column 29 keeps its light: the strip's last colour is the one the photo
        // plane drawn after it takes.
        part.columnBrightness.fill(0.0f);
        part.columnBrightness[kStripColumns - 1] = 1.0f;
    });
    ProjectToWindow(0.25f, 0.25f, -1.1f, x, y);
    EXPECT_GT(strip.total, 100000.0);
    EXPECT_NEAR(strip.x, x, 12.0);
    EXPECT_NEAR(strip.y, y, 8.0);
    EXPECT_TRUE(CheckNoGlError());
}

TEST_F(Part4Frames, MissingSceneObjectsAndTexturesDrawTheRest) {
    // Runs once with no scenes at all and once with six scenes that fail to load. No textures are
    // loaded in either case, and the times fall across the part's beat, caption and strip windows.
    for (int scenes : {0, 6}) {
        GeneratedShow sparse;
        sparse.post.SetupPrograms();
        sparse.sequencer.offscreenWidth = sparse.sequencer.offscreenHeight = 256;
        sparse.view.SetPerspective(kShowFieldOfView, 256, 256, kShowNearPlane, kShowFarPlane);
        for (int i = 0; i < scenes; ++i) sparse.scenes.AddScene("no_such_scene.3ds", 0, 0, 0);
        CPart4 part(sparse.context);
        part.Init();
        for (int time : {68000, 69480, 79200, 86600, 88600, 91000, 95000}) {
            part.Frame(time, 1.0f, 0);
            GeneratedShow::EndFrame();
        }
        EXPECT_TRUE(CheckNoGlError()) << scenes;
    }
}

}  // namespace
