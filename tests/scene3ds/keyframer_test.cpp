/*
 * Tests the keyframe track functions. Tracks are filled with AddKey, prepared with InitSpline or
 * InitQuatSpline, which set each key's tangents, and then read at a frame through the Eval
 * functions. Evaluation moves the track's cursor, so calls on one track depend on their order. The
 * cases cover the tangent and ease rules, the single-pass, repeat and loop modes, the stepped hide
 * and morph tracks, rotation spins and the plain-slerp configuration. They also cover the error
 * codes for null input, too few keys and negative frames.
 */
#include "scene3ds/keyframer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "scene3ds/error_codes.h"
#include "scene3ds/library.h"

namespace {

// The value is written to both floatValue and splineValue[0]. The tangent checks below read
// component 0 of the key, so the spline works on splineValue.
nKey FloatKey(float value, float tension = 0) {
    nKey k;
    k.floatValue = k.splineValue[0] = value;
    k.tension = tension;
    return k;
}

nKey VectorKey(float x, float y, float z) {
    nKey k;
    k.vectorValue = nVector(x, y, z);
    // Position keys read from a file also carry 1 in splineValue[3], as the motion reader tests
    // expect.
    k.splineValue[0] = x, k.splineValue[1] = y, k.splineValue[2] = z, k.splineValue[3] = 1;
    return k;
}

// All keys are added before InitSpline runs, because tangents depend on each key's neighbours. The
// return code of InitSpline is ignored here.
nTrack FloatTrack(std::initializer_list<std::pair<int, float>> keys, int mode = kTrackSinglePass,
                  float tension = 0) {
    nTrack t;
    t.mode = mode;
    for (auto [frame, value] : keys) {
        const nKey k = FloatKey(value, tension);
        AddKey(&t, &k, frame);
    }
    InitSpline(&t);
    return t;
}

// -999 marks an output that was never written. A failing EvalFloat leaves it unchanged and also
// fails the EXPECT.
float At(nTrack& t, float frame) {
    float v = -999;
    EXPECT_EQ(EvalFloat(&t, frame, v), kErrNone);
    return v;
}

TEST(Keyframer, TwoKeyFloatTrackTangentsAndValues) {
    nTrack t = FloatTrack({{0, 0}, {10, 10}});
    // With two keys and tension 0, both tangents equal the value difference 10 - 0 = 10. The curve
    // is then a straight line, so frame 5 gives 5.
    EXPECT_EQ(t.keys[0].tangentOut[0], 10);
    EXPECT_EQ(t.keys[1].tangentIn[0], 10);
    EXPECT_FLOAT_EQ(At(t, 5), 5);
    EXPECT_FLOAT_EQ(At(t, 10), 10);
    EXPECT_FLOAT_EQ(At(t, 50), 10);  // single pass holds the last key

    // Tension 1 zeroes the tangents, which gives an S-curve. At parameter 0.25 the Hermite weight
    // is 3(0.25)² - 2(0.25)³ = 0.15625, and times 10 that gives 1.5625. The midpoint stays at 5 by
    // symmetry.
    nTrack tense = FloatTrack({{0, 0}, {10, 10}}, kTrackSinglePass, 1);
    EXPECT_EQ(tense.keys[0].tangentOut[0], 0);
    EXPECT_FLOAT_EQ(At(tense, 5), 5);
    EXPECT_FLOAT_EQ(At(tense, 2.5f), 1.5625f);
}

TEST(Keyframer, EaseTable) {
    struct Case {
        float t, from, to, want;
    };
    // With zero ease on both ends, t passes through unchanged, and t = 1 always maps to 1. Equal
    // ease on both ends is symmetric about 0.5: 0.25 gives 0.125 and 0.75 gives 0.875.
    const Case cases[] = {
        {0.25f, 0.5f, 0.5f, 0.125f}, {0.5f, 0.5f, 0.5f, 0.5f}, {0.3f, 0, 0, 0.3f},
        {1.0f, 0.5f, 0, 1.0f},       {0.25f, 1, 1, 0.125f},    {0.75f, 1, 1, 0.875f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Ease(c.t, c.from, c.to), c.want) << c.t << " " << c.from << " " << c.to;
    }
}

TEST(Keyframer, RepeatWrapsAndSinglePassHolds) {
    nTrack repeat = FloatTrack({{0, 0}, {100, 100}}, kTrackRepeat);
    nTrack single = FloatTrack({{0, 0}, {100, 100}});
    // Repeat mode wraps frame 150 onto the 100-frame span, giving frame 50. Single pass clamps to
    // the last key's value.
    EXPECT_FLOAT_EQ(At(repeat, 150), At(repeat, 50));
    EXPECT_FLOAT_EQ(At(single, 150), 100);
}

TEST(Keyframer, FrameOnAKeyComesFromThePreviousSegment) {
    nTrack t = FloatTrack({{0, 1}, {10, 7}, {20, -3}, {30, 4}});
    // Frame 20 is treated as the end of the segment from key 1 to key 2, not the start of the next
    // segment. The value is the same either way; only the cursor shows which segment was chosen.
    EXPECT_FLOAT_EQ(At(t, 20), -3);
    EXPECT_EQ(t.cursor, 1u);  // the second key, with t = 1 on its segment
    EXPECT_FLOAT_EQ(At(t, 0), 1);
    EXPECT_FLOAT_EQ(At(t, 10), 7);
    EXPECT_FLOAT_EQ(At(t, 30), 4);
}

TEST(Keyframer, InnerAndEndTangentsOfEvenlySpacedKeys) {
    // Catmull-Rom on evenly spaced keys: the inner tangent is half the
    // difference of the neighbours.
    nTrack t = FloatTrack({{0, 0}, {10, 4}, {20, 6}, {30, 12}});
    // The neighbours of key 1 are 0 and 6, so both sides get (6 - 0) / 2 = 3.
    EXPECT_FLOAT_EQ(t.keys[1].tangentIn[0], 3);
    EXPECT_FLOAT_EQ(t.keys[1].tangentOut[0], 3);
    // End rule: d20/2 + (0.25 - 10/40) d20 + 1.5 (d10 - d20/2) = 3 + 0 + 1.5 (4 - 3).
    EXPECT_FLOAT_EQ(t.keys[0].tangentOut[0], 4.5f);
    // The same end rule, worked back from the last key: d20 = 12 - 4 = 8 and d10 = 12 - 6 = 6.
    // This gives 8/2 + 0 + 1.5 (6 - 4) = 7.
    EXPECT_FLOAT_EQ(t.keys[3].tangentIn[0], 4 + 1.5f * (6 - 4));
}

TEST(Keyframer, LoopTangentsWrapAround) {
    nTrack t = FloatTrack({{0, 0}, {10, 5}, {20, 0}}, kTrackLoop);
    // First key: p = key 1 (frame 10) seen one period earlier, n = key 1.
    // h = ((10 - 10) + 20) / 2 = 10, f = (0 - 10 + 20) / 10 = 1, g = 1.
    EXPECT_FLOAT_EQ(t.keys[0].tangentOut[0], 0.5f * (0 - 5) + 0.5f * (5 - 0));
    // In loop mode, frame 25 wraps onto the 20-frame span and lands on frame 5.
    EXPECT_FLOAT_EQ(At(t, 25), At(t, 5));
}

TEST(Keyframer, OneKeyTrackAndErrors) {
    nTrack one;
    const nKey k = FloatKey(3);
    AddKey(&one, &k, 4);
    // One key is too few for a spline, and both init functions report this. The track still
    // evaluates to that key's value before, on and after its frame.
    EXPECT_EQ(InitSpline(&one), kErrTooFewKeys);
    EXPECT_EQ(InitQuatSpline(&one), kErrTooFewKeys);
    for (float frame : {0.0f, 4.0f, 100.0f}) EXPECT_EQ(At(one, frame), 3);

    nTrack empty;
    // A track with no keys reports a null pointer rather than too few keys.
    EXPECT_EQ(InitSpline(&empty), kErrNullPointer);
    EXPECT_EQ(AddKey(nullptr, &k, 0), kErrNullPointer);
    EXPECT_EQ(AddKey(&empty, nullptr, 0), kErrNullPointer);

    float f = 42;
    nVector v(1, 2, 3);
    nColor c{1, 2, 3};
    nQuaternion q{9, 9, 9, 9};
    int hide = 42;
    nMorph morph{5, 6, 0.5f};
    // Every Eval function rejects a negative frame. The checks below show that the outputs keep
    // their earlier values.
    EXPECT_EQ(EvalFloat(&one, -0.5f, f), kErrInvalidFrame);
    EXPECT_EQ(EvalVector(&one, -0.5f, v), kErrInvalidFrame);
    EXPECT_EQ(EvalColor(&one, -0.5f, c), kErrInvalidFrame);
    EXPECT_EQ(EvalRotation(&one, -0.5f, q), kErrInvalidFrame);
    EXPECT_EQ(EvalHide(&one, -0.5f, hide), kErrInvalidFrame);
    EXPECT_EQ(EvalMorph(&one, -0.5f, morph), kErrInvalidFrame);
    EXPECT_EQ(f, 42);
    EXPECT_EQ(hide, 42);
    EXPECT_EQ(q.w, 9);
    EXPECT_EQ(morph.from, 5);

    EXPECT_EQ(EvalFloat(nullptr, 1, f), kErrNullPointer);
    // An empty track is treated like a missing one.
    EXPECT_EQ(EvalVector(&empty, 1, v), kErrNullPointer);
    EXPECT_EQ(EvalHide(nullptr, 1, hide), kErrNullPointer);
    // EvalHide clears its output to 0 even while it reports the error.
    EXPECT_EQ(hide, 0);  // a missing hide track reads as shown
}

TEST(Keyframer, VectorKeepsWAndColorIgnoresMode) {
    nTrack t;
    t.mode = kTrackRepeat;
    for (auto [frame, x] : {std::pair{0, 0.0f}, std::pair{10, 10.0f}}) {
        const nKey k = VectorKey(x, 2 * x, 3 * x);
        AddKey(&t, &k, frame);
    }
    InitSpline(&t);
    // w starts at 7 so the test can see that EvalVector leaves w as it was.
    nVector v(0, 0, 0, 7);
    EvalVector(&t, 5, v);
    EXPECT_FLOAT_EQ(v.x, 5);
    EXPECT_FLOAT_EQ(v.z, 15);
    EXPECT_EQ(v.w, 7);
    nColor c;
    // Colour evaluation ignores the track's repeat mode, so frame 15 clamps to the last key, x =
    // 10.
    EvalColor(&t, 15, c);  // no repeat for colours: holds the last key
    EXPECT_FLOAT_EQ(c.r, 10);
    EvalVector(&t, 15, v);  // repeat for positions
    EXPECT_FLOAT_EQ(v.x, 5);
}

TEST(Keyframer, HideSteps) {
    nTrack t;
    for (auto [frame, state] : {std::pair{10, 1}, std::pair{20, 0}}) {
        nKey k;
        k.state = state;
        AddKey(&t, &k, frame);
    }
    struct Case {
        float frame;
        int want;
    };
    // Before the first key the node is shown. The state of the key at frame 10 holds through frame
    // 20 itself, so the 0 set by the key at frame 20 shows only after that frame. Hide tracks need
    // no InitSpline.
    for (const Case c : {Case{0, 0}, {9.9f, 0}, {10, 1}, {15, 1}, {20, 1}, {21, 0}}) {
        int hidden = -1;
        EXPECT_EQ(EvalHide(&t, c.frame, hidden), kErrNone);
        EXPECT_EQ(hidden, c.want) << c.frame;
    }
}

TEST(Keyframer, MorphSteps) {
    nTrack t;
    for (auto [frame, id] : {std::pair{0, 7}, std::pair{10, 8}, std::pair{20, 9}}) {
        nKey k;
        k.state = id;
        AddKey(&t, &k, frame);
    }
    nMorph m;
    // Frame 5 lies halfway between the keys at 0 and 10, so alpha = (5 - 0) / 10 = 0.5 with ids 7
    // and 8.
    EvalMorph(&t, 5, m);
    EXPECT_EQ(m.from, 7);
    EXPECT_EQ(m.to, 8);
    EXPECT_FLOAT_EQ(m.alpha, 0.5f);
    EvalMorph(&t, 30, m);  // past the last key: from its predecessor
    EXPECT_EQ(m.from, 8);
    EXPECT_EQ(m.to, 9);
    EXPECT_EQ(m.alpha, 1);
    // At the first key, the first segment is chosen with alpha 0, not a segment before it.
    EvalMorph(&t, 0, m);
    EXPECT_EQ(m.from, 7);
    EXPECT_EQ(m.to, 8);
    EXPECT_EQ(m.alpha, 0);

    nTrack one;  // the only key has no predecessor: its own state stands in
    nKey k;
    k.state = 4;
    AddKey(&one, &k, 10);
    for (float frame : {2.0f, 10.0f, 50.0f}) {
        EvalMorph(&one, frame, m);
        EXPECT_EQ(m.from, 4);
        EXPECT_EQ(m.to, 4);
        EXPECT_EQ(m.alpha, 1);
    }
}

// Each key stores its accumulated angle in splineValue[0] and the axis z component in
// splineValue[3], next to the matching quaternion. InitQuatSpline prepares the track only after
// all keys are added.
nTrack RotationTrack(std::initializer_list<std::pair<int, float>> angleSums) {
    nTrack t;
    for (auto [frame, sum] : angleSums) {
        nKey k;
        k.splineValue[0] = sum;
        k.splineValue[3] = 1;  // axis z
        k.rotation = nQuaternion::FromAxisAngle(sum, 0, 0, 1);
        AddKey(&t, &k, frame);
    }
    InitQuatSpline(&t);
    return t;
}

TEST(Keyframer, RotationSpinsFollowAngleSums) {
    // A difference of 13 whole radians is two full spins: halfway through the
    // segment the rotation has turned by about half of 13 radians.
    struct Case {
        float to;
        float halfway;
    };
    // 6 radians stays within one turn, while 13 and -13 include whole spins in opposite
    // directions. Each case expects half the angle at frame 5.
    for (const Case c : {Case{13, 6.5f}, {-13, -6.5f}, {6, 3}}) {
        nTrack t = RotationTrack({{0, 0}, {10, c.to}});
        nQuaternion q;
        ASSERT_EQ(EvalRotation(&t, 5, q), kErrNone);
        const nQuaternion want = nQuaternion::FromAxisAngle(c.halfway, 0, 0, 1);
        // q is normalised, and the absolute value of the dot product is compared. This accepts
        // both q and -q, which stand for the same rotation.
        EXPECT_NEAR(std::fabs(nQuaternion::Dot(q.Normalized(), want)), 1, 2e-3) << c.to;
    }
}

TEST(Keyframer, RotationAtKeysAndBeforeFirst) {
    nTrack t = RotationTrack({{5, 0}, {10, 1}, {20, 3}});
    // The loop runs over a copy of the keys, so nothing it holds points into t while EvalRotation
    // moves the track's cursor.
    for (const nKey& k : std::vector<nKey>(t.keys)) {
        nQuaternion q;
        EvalRotation(&t, k.frame, q);
        EXPECT_NEAR(std::fabs(nQuaternion::Dot(q, k.rotation)), 1, 1e-5) << k.frame;
    }
    nQuaternion before;
    EvalRotation(&t, 1, before);
    // Frame 1 is before the first key at frame 5, so the first key's rotation is returned exactly.
    EXPECT_EQ(before.w, t.keys[0].rotation.w);
}

TEST(Keyframer, PlainSlerpConfiguration) {
    // InitLibrary sets this for the library as a whole, not for one track. Under it, frame 5
    // equals Slerp of the two key rotations at 0.5 with no spin. DoneLibrary at the end clears it
    // again.
    InitLibrary(kConfigPlainSlerp);
    nTrack t = RotationTrack({{0, 0}, {10, 1}});
    nQuaternion q;
    EvalRotation(&t, 5, q);
    const nQuaternion want = nQuaternion::Slerp(t.keys[0].rotation, t.keys[1].rotation, 0, 0.5f);
    EXPECT_FLOAT_EQ(q.w, want.w);
    EXPECT_FLOAT_EQ(q.z, want.z);
    DoneLibrary();
}

TEST(Keyframer, CursorFollowsForwardPlaybackAndRestartsBackwards) {
    nTrack t = FloatTrack({{0, 0}, {10, 1}, {20, 2}, {30, 3}, {40, 4}});
    // Frame 35 falls in the segment starting at key 3 (frame 30). Frame 38 stays there, so the
    // search continues from the cursor.
    At(t, 35);
    EXPECT_EQ(t.cursor, 3u);
    At(t, 38);
    EXPECT_EQ(t.cursor, 3u);
    // Both calls land on the segment from key 1 to key 2. The comparison checks that a second
    // lookup from there gives the same value.
    EXPECT_FLOAT_EQ(At(t, 12), At(t, 12));  // backwards: search restarts at the first key
    EXPECT_EQ(t.cursor, 1u);
}

}  // namespace
