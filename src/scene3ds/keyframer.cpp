/*
 * Builds and evaluates keyframe splines for the keyframer's tracks. Keys go in through AddKey in
 * frame order, then InitSpline (float, vector and colour tracks) or InitQuatSpline (rotation
 * tracks) must run once to fill each key's tangents or control quaternions from its tension,
 * continuity, bias and its neighbours' frames. Each Eval function wraps the frame into the period
 * where it calls WrapFrame, finds the segment through the track's cursor, and eases the position
 * within it. It then blends the two keys with Hermite weights, or with nested slerps for
 * rotations. Hide and morph tracks step: they report key states, not blended values.
 */
#include "scene3ds/keyframer.h"

#include <cmath>

#include "scene3ds/error_codes.h"
#include "scene3ds/library_internal.h"

namespace {

constexpr double kSpinTestTwoPi = 6.283184482025146;
constexpr double kSpinCountTwoPi = 6.2831854820251465;

// Tangents of key k from its neighbours p and n. The loop rules override the
// half span h and one of the two span ratios f, g.
struct Span {
    float h, f, g;
};

// Frames 0, 5, 20 give h = 10, f = 0.5 and g = 1.5; even spacing gives f = g = 1.
Span InnerSpan(const nKey& p, const nKey& k, const nKey& n) {
    const float h = (n.frame - p.frame) * 0.5f;
    return {h, (k.frame - p.frame) / h, (n.frame - k.frame) / h};
}

// Tangents come from the differences d1 = k − p and d2 = n − k, weighted by tension, continuity
// and bias, with |continuity| pulling the span ratios toward 1. With all three at zero and frames
// 0, 10, 20 (f = g = 1), both weights are 0.5, so values 0, 4, 10 give tangentIn = tangentOut = 5.
void ApplyInnerRule(const nKey& p, nKey& k, const nKey& n, Span s) {
    const float c = std::fabs(k.continuity);
    const float f = s.f + c - c * s.f;
    const float g = s.g + c - c * s.g;
    const float tm = (1.0f - k.tension) * 0.5f;
    const float cm = 1.0f - k.continuity;
    const float cp = 2.0f - cm;
    const float bm = 1.0f - k.bias;
    const float bp = 2.0f - bm;
    const float ksm = tm * cm * bp * f, ksp = tm * cp * bm * f;
    const float kdm = tm * cp * bp * g, kdp = tm * cm * bm * g;
    for (int i = 0; i < 4; ++i) {
        const float d1 = k.splineValue[i] - p.splineValue[i];
        const float d2 = n.splineValue[i] - k.splineValue[i];
        k.tangentIn[i] = ksm * d1 + ksp * d2;
        k.tangentOut[i] = kdm * d1 + kdp * d2;
    }
}

// Needs at least three keys. Sets only the first key's tangentOut and the last key's tangentIn,
// the only sides a segment blend reads. With tension 0, even spacing and values 0, 4, 10, the
// first key gets 5 + 1.5 × (4 − 5) = 3.5.
void ApplyEndRules(std::vector<nKey>& keys) {
    nKey& k0 = keys[0];
    const nKey& k1 = keys[1];
    const nKey& k2 = keys[2];
    const float f20 = k2.frame - k0.frame, f10 = k1.frame - k0.frame;
    for (int i = 0; i < 4; ++i) {
        const float d20 = k2.splineValue[i] - k0.splineValue[i];
        const float d10 = k1.splineValue[i] - k0.splineValue[i];
        k0.tangentOut[i] = (1.0f - k0.tension) *
                           (d20 / 2 + (0.25f - f10 / (2 * f20)) * d20 + 1.5f * (d10 - d20 / 2));
    }
    const std::size_t last = keys.size() - 1;
    nKey& kL = keys[last];
    const nKey& kB = keys[last - 1];
    const nKey& kA = keys[last - 2];
    const float g2 = kL.frame - kA.frame, g1 = kL.frame - kB.frame;
    for (int i = 0; i < 4; ++i) {
        const float e20 = kL.splineValue[i] - kA.splineValue[i];
        const float e21 = kL.splineValue[i] - kB.splineValue[i];
        kL.tangentIn[i] = (1.0f - kL.tension) *
                          (e20 / 2 + (0.25f - g1 / (2 * g2)) * e20 + 1.5f * (e21 - e20 / 2));
    }
}

// Treats the track as periodic with period lastFrame. The first key takes the next-to-last key,
// shifted back one period, as its predecessor, and the last key takes key 1, shifted forward, as
// its successor. Frames 0, 10, 20, 30 give h = 10 and f = g = 1 at both ends.
void ApplyLoopRules(nTrack& track) {
    std::vector<nKey>& keys = track.keys;
    const float period = track.lastFrame;
    const std::size_t last = keys.size() - 1;
    nKey& k0 = keys[0];
    const nKey& k1 = keys[1];
    const nKey& kP = keys[last - 1];
    nKey& kL = keys[last];

    Span first;
    first.h = ((k1.frame - kP.frame) + period) * 0.5f;
    first.f = ((k0.frame - kP.frame) + period) / first.h;
    first.g = (k1.frame - k0.frame) / first.h;
    ApplyInnerRule(kP, k0, k1, first);

    Span end;
    end.h = (period + (k1.frame - kP.frame)) * 0.5f;
    end.f = (kL.frame - kP.frame) / end.h;
    end.g = (period + (k1.frame - kL.frame)) / end.h;
    ApplyInnerRule(kP, kL, k1, end);
}

float AngleSum(const nKey& k) { return k.splineValue[0]; }

nQuaternion AxisOf(const nKey& k) {
    return {0.0f, k.splineValue[1], k.splineValue[2], k.splineValue[3]};
}

// Componentwise a·p + b·q over all four components, with no normalising.
nQuaternion Combine(float a, const nQuaternion& p, float b, const nQuaternion& q) {
    return {a * p.w + b * q.w, a * p.x + b * q.x, a * p.y + b * q.y, a * p.z + b * q.z};
}

// p or n is null at an end of the track. qm and qp are logs of the step into and out of k. When
// the angle sums differ by more than kSpinTestTwoPi, the step is instead the log of the later
// key's axis with w = 0, not a relative rotation.
void ApplyQuaternionRule(const nKey* p, nKey& k, const nKey* n) {
    nQuaternion qm, qp;
    if (p) {
        if (std::fabs(AngleSum(k) - AngleSum(*p)) > kSpinTestTwoPi) {
            qm = AxisOf(k).Log();
        } else {
            nQuaternion a = p->rotation;
            if (nQuaternion::Dot(a, k.rotation) < 0.0f) a = a.UnitInverse();
            qm = nQuaternion::LogDifference(a, k.rotation);
        }
    }
    if (n) {
        if (std::fabs(AngleSum(*n) - AngleSum(k)) > kSpinTestTwoPi) {
            qp = AxisOf(*n).Log();
        } else {
            nQuaternion b = n->rotation;
            if (nQuaternion::Dot(b, k.rotation) < 0.0f) b = b.UnitInverse();
            qp = nQuaternion::LogDifference(k.rotation, b);
        }
    }
    // An end key copies its one step to the missing side and keeps f = g = 1 below.
    if (!p) qm = qp;
    if (!n) qp = qm;

    float f = 1.0f, g = 1.0f;
    if (p && n) {
        const Span s = InnerSpan(*p, k, *n);
        const float c = std::fabs(k.continuity);
        f = s.f + c - c * s.f;
        g = s.g + c - c * s.g;
    }
    const float tm = (1.0f - k.tension) * 0.5f;
    const float cm = 1.0f - k.continuity;
    const float cp = 2.0f - cm;
    const float bm = 1.0f - k.bias;
    const float bp = 2.0f - bm;
    const nQuaternion qa = Combine(tm * cp * bp * g, qm, tm * cm * bm * g - 1.0f, qp).Scaled(0.5f);
    const nQuaternion qb = Combine(1.0f - tm * cm * bp * f, qm, -tm * cp * bm * f, qp).Scaled(0.5f);
    k.controlIn = nQuaternion::Product(k.rotation, qa.Exp());
    k.controlOut = nQuaternion::Product(k.rotation, qb.Exp());
}

// Finds the key that starts the segment holding frame x and remembers it.
std::size_t FindSegment(nTrack& track, float x) {
    const std::vector<nKey>& keys = track.keys;
    // The remembered key is a starting point only when it lies at or before x; a backward seek or
    // a wrapped frame starts again from key 0.
    std::size_t k =
        (track.cursor < keys.size() && keys[track.cursor].frame <= x) ? track.cursor : 0;
    while (k + 1 < keys.size() && keys[k + 1].frame < x) ++k;
    track.cursor = k;
    return k;
}

// Frame wrapped into the track's period for repeat and loop tracks.
float WrapFrame(const nTrack& track, float x) {
    // With lastFrame 30, frame 45 becomes 15 and frame 60 becomes 0.
    return track.mode != kTrackSinglePass ? std::fmod(x, track.lastFrame) : x;
}

// Ease-adjusted parameter of x on the segment from keys[k] to keys[k + 1].
float SegmentParameter(const nTrack& track, std::size_t k, float x) {
    const nKey& a = track.keys[k];
    const nKey& b = track.keys[k + 1];
    // Keys at 10 and 20 with x = 15 pass 0.5 to Ease.
    return Ease((x - a.frame) / (b.frame - a.frame), a.easeFrom, b.easeTo);
}

struct Hermite {
    float h1, h2, h3, h4;
};

Hermite HermiteBasis(float t) {
    const float t2 = t * t, t3 = t2 * t;
    // t = 0 gives (1, 0, 0, 0), t = 1 gives (0, 1, 0, 0), and t = 0.5 gives (0.5, 0.5, 0.125,
    // −0.125).
    return {2 * t3 - 3 * t2 + 1, -2 * t3 + 3 * t2, t3 - 2 * t2 + t, t3 - t2};
}

// Finds the segment of x. False when x lies on or before the key found (no
// following segment): the caller takes that key's value. Otherwise h holds the
// Hermite weights of the two keys and their tangents.
bool FindInterpolation(nTrack& track, float x, std::size_t& k, Hermite& h) {
    k = FindSegment(track, x);
    // k without a following key means x is at or after the final key; x below keys[k] can only
    // happen for k = 0.
    if (k + 1 >= track.keys.size() || x < track.keys[k].frame) return false;
    h = HermiteBasis(SegmentParameter(track, k, x));
    return true;
}

float Blend(const Hermite& h, float a, float b, float tangentOut, float tangentIn) {
    return h.h1 * a + h.h2 * b + h.h3 * tangentOut + h.h4 * tangentIn;
}

// x, y and z of the spline through the vector values; w is left as it was.
void BlendVector(const Hermite& h, const nKey& a, const nKey& b, nVector& out) {
    out.x = Blend(h, a.vectorValue.x, b.vectorValue.x, a.tangentOut[0], b.tangentIn[0]);
    out.y = Blend(h, a.vectorValue.y, b.vectorValue.y, a.tangentOut[1], b.tangentIn[1]);
    out.z = Blend(h, a.vectorValue.z, b.vectorValue.z, a.tangentOut[2], b.tangentIn[2]);
}

bool HasKeys(const nTrack* track) { return track && !track->keys.empty(); }

}  // namespace

nErrorCode AddKey(nTrack* track, const nKey* key, int frame) {
    if (!track || !key) return kErrNullPointer;
    nKey added = *key;
    added.frame = static_cast<float>(frame);
    track->keys.push_back(added);
    // The newest key's frame becomes the period used by WrapFrame and the loop rules, and the
    // cursor points at that key.
    track->lastFrame = added.frame;
    track->cursor = track->keys.size() - 1;
    return kErrNone;
}

// The curve speeds up quadratically over the first a of the segment, runs linearly in the middle
// and slows over the last b. If a + b exceeds 1, both are scaled to sum to 1, and k makes the
// result reach 1 at t = 1. With a = 0.5 and b = 0, t = 0.25 gives 0.083 and t = 0.75 gives 0.667.
float Ease(float t, float a, float b) {
    const float s = a + b;
    if (s == 0.0f) return t;
    if (s > 1.0f) {
        a /= s;
        b /= s;
    }
    const float k = 1.0f / (2.0f - a - b);
    if (t < a) return t * t * (k / a);
    if (t < 1.0f - b) return k * (2.0f * t - a);
    if (b == 0.0f) return 1.0f;
    const float u = 1.0f - t;
    return 1.0f - u * u * (k / b);
}

nErrorCode InitSpline(nTrack* track) {
    if (!HasKeys(track)) return kErrNullPointer;
    std::vector<nKey>& keys = track->keys;
    if (keys.size() < 2) return kErrTooFewKeys;
    // With two keys, each side a segment reads is the whole difference times (1 − tension); values
    // 2 and 8 at tension 0 give tangents of 6.
    if (keys.size() == 2) {
        nKey& k0 = keys[0];
        nKey& k1 = keys[1];
        for (int i = 0; i < 4; ++i) {
            const float d = k1.splineValue[i] - k0.splineValue[i];
            k0.tangentIn[i] = 0.0f;
            k0.tangentOut[i] = d * (1.0f - k0.tension);
            k1.tangentOut[i] = 0.0f;
            k1.tangentIn[i] = d * (1.0f - k1.tension);
        }
        return kErrNone;
    }
    for (std::size_t i = 1; i + 1 < keys.size(); ++i) {
        ApplyInnerRule(keys[i - 1], keys[i], keys[i + 1],
                       InnerSpan(keys[i - 1], keys[i], keys[i + 1]));
    }
    // Only loop tracks wrap their end tangents; repeat tracks use the end rules, like single-pass
    // tracks.
    if (track->mode == kTrackLoop) {
        ApplyLoopRules(*track);
    } else {
        ApplyEndRules(keys);
    }
    return kErrNone;
}

nErrorCode InitQuatSpline(nTrack* track) {
    if (!HasKeys(track)) return kErrNullPointer;
    std::vector<nKey>& keys = track->keys;
    if (keys.size() < 2) return kErrTooFewKeys;
    const std::size_t last = keys.size() - 1;
    // Both ends run after the inner keys; with two keys the loop is empty and each key sees only
    // the other.
    for (std::size_t i = 1; i < last; ++i) ApplyQuaternionRule(&keys[i - 1], keys[i], &keys[i + 1]);
    ApplyQuaternionRule(nullptr, keys[0], &keys[1]);
    ApplyQuaternionRule(&keys[last - 1], keys[last], nullptr);
    return kErrNone;
}

nErrorCode EvalFloat(nTrack* track, float frame, float& out) {
    if (frame < 0.0f) return kErrInvalidFrame;
    if (!HasKeys(track)) return kErrNullPointer;
    const float x = WrapFrame(*track, frame);
    const nKey& first = track->keys[0];
    if (track->keys.size() == 1 || x < first.frame) {
        out = first.floatValue;
        return kErrNone;
    }
    std::size_t k;
    Hermite h;
    if (FindInterpolation(*track, x, k, h)) {
        const nKey& a = track->keys[k];
        const nKey& b = track->keys[k + 1];
        out = Blend(h, a.floatValue, b.floatValue, a.tangentOut[0], b.tangentIn[0]);
    } else {
        out = track->keys[k].floatValue;
    }
    return kErrNone;
}

nErrorCode EvalVector(nTrack* track, float frame, nVector& out) {
    if (frame < 0.0f) return kErrInvalidFrame;
    if (!HasKeys(track)) return kErrNullPointer;
    const float x = WrapFrame(*track, frame);
    const nKey& first = track->keys[0];
    if (track->keys.size() == 1 || x < first.frame) {
        out = first.vectorValue;
        return kErrNone;
    }
    std::size_t k;
    Hermite h;
    if (FindInterpolation(*track, x, k, h)) {
        BlendVector(h, track->keys[k], track->keys[k + 1], out);
    } else {
        out = track->keys[k].vectorValue;
    }
    return kErrNone;
}

nErrorCode EvalColor(nTrack* track, float frame, nColor& out) {
    if (frame < 0.0f) return kErrInvalidFrame;
    if (!HasKeys(track)) return kErrNullPointer;
    std::size_t k;
    Hermite h;
    // Takes the frame as given and has no one-key shortcut: one key, or a frame before key 0,
    // leads FindInterpolation to key 0's colour.
    if (FindInterpolation(*track, frame, k, h)) {
        nVector v;
        BlendVector(h, track->keys[k], track->keys[k + 1], v);
        out.Set(v.x, v.y, v.z);
    } else {
        const nVector& c = track->keys[k].vectorValue;
        out.Set(c.x, c.y, c.z);
    }
    return kErrNone;
}

nErrorCode EvalRotation(nTrack* track, float frame, nQuaternion& out) {
    if (frame < 0.0f) return kErrInvalidFrame;
    if (!HasKeys(track)) return kErrNullPointer;
    const float x = WrapFrame(*track, frame);
    const std::vector<nKey>& keys = track->keys;
    const bool plainSlerp = (LibraryConfigFlags() & kConfigPlainSlerp) != 0;
    // Under kConfigPlainSlerp this early return is skipped, yet the check below still returns key
    // 0 for those frames.
    if (!plainSlerp && (keys.size() == 1 || x < keys[0].frame)) {
        out = keys[0].rotation;
        return kErrNone;
    }
    const std::size_t k = FindSegment(*track, x);
    if (k + 1 >= keys.size() || x < keys[k].frame) {
        out = keys[k].rotation;
        return kErrNone;
    }
    const nKey& a = keys[k];
    const nKey& b = keys[k + 1];
    const float t = SegmentParameter(*track, k, x);
    if (plainSlerp) {
        out = nQuaternion::Slerp(a.rotation, b.rotation, 0.0f, t);
        return kErrNone;
    }
    const double d = AngleSum(b) - AngleSum(a);
    // Counts whole spins between the keys, truncated toward zero: a difference of 2.5 ×
    // kSpinCountTwoPi gives 2, and −2.5 times it gives −2.
    const float spins = static_cast<float>(d > 0 ? std::floor(d / kSpinCountTwoPi)
                                                 : std::ceil(d / kSpinCountTwoPi));
    const nQuaternion p = nQuaternion::SlerpLong(a.rotation, b.rotation, spins, t);
    const nQuaternion q = nQuaternion::SlerpLong(a.controlOut, b.controlIn, spins, t);
    // The weight 2t(1 − t) is 0 at both keys, so the key rotations are met exactly, and it is 0.5
    // at mid-segment.
    out = nQuaternion::SlerpLong(p, q, 0.0f, 2.0f * t * (1.0f - t));
    return kErrNone;
}

nErrorCode EvalHide(nTrack* track, float frame, int& out) {
    if (frame < 0.0f) return kErrInvalidFrame;
    if (!HasKeys(track)) {
        out = 0;
        return kErrNullPointer;
    }
    const float x = WrapFrame(*track, frame);
    if (x < track->keys[0].frame) {
        out = 0;
        return kErrNone;
    }
    // The key that starts the segment decides: keys hidden at 0 and shown at 10 give 1 at frame 5
    // and 0 at frame 15.
    out = track->keys[FindSegment(*track, x)].state;
    return kErrNone;
}

nErrorCode EvalMorph(nTrack* track, float frame, nMorph& out) {
    if (frame < 0.0f) return kErrInvalidFrame;
    if (!HasKeys(track)) return kErrNullPointer;
    const std::vector<nKey>& keys = track->keys;
    const std::size_t k = FindSegment(*track, frame);
    if (k + 1 >= keys.size() || frame < keys[k].frame) {
        // The first key has no predecessor; its own state stands in for it.
        out = {keys[k > 0 ? k - 1 : 0].state, keys[k].state, 1.0f};
        return kErrNone;
    }
    out = {keys[k].state, keys[k + 1].state, SegmentParameter(*track, k, frame)};
    return kErrNone;
}
