// The generated soundtrack, rendered offline with libopenmpt: its length, that it
// is never silent where the show plays, that it ends quietly, that a percussive
// onset lands on every cue of the picture and is the strongest onset around it, and
// that it is written identically every time.
#include "soundtrack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <libopenmpt/libopenmpt.hpp>
#include <numbers>
#include <string>
#include <vector>

#include "support/test_paths.h"

namespace {

constexpr int kRate = 48000;
constexpr int kSamplesPerMs = kRate / 1000;
constexpr double kShowEndMs = 209500;

// Section changes of the timeline.
const int kSectionChangesMs[] = {19500, 57000, 68000, 97000, 113000, 151000, 178000, 188000};

// Times where the picture flashes or pulses and the music must hit.
std::vector<int> CueTimesMs() {
    std::vector<int> cues(std::begin(kSectionChangesMs), std::end(kSectionChangesMs));
    // White flash, then the run of flashes.
    cues.insert(cues.end(), {9500, 35000, 35640, 36280, 36920, 37560});
    // The fifth section's beats.
    cues.insert(cues.end(), {97840, 100200, 102550, 104890, 107250});
    // The fourth section's beat table from entry 7 on; each beat fires 180 ms late.
    const int table[] = {69300, 69600, 70000, 70340, 70620, 71200, 71600, 71900, 72400, 72680,
                         73550, 74000, 74300, 75300, 75900, 76360, 76660, 76800, 77250, 77400,
                         77820, 78270, 78720, 79000, 79170, 79600, 79750, 80040, 80190, 80360,
                         81060, 81360, 81510, 81960, 82100, 82540, 82980, 83420, 83730, 83870,
                         84320, 84450, 84750, 84900, 85330, 85770, 86070, 86230};
    for (int t : table) cues.push_back(t + 180);
    return cues;
}

std::vector<float> RenderMono(const std::string& bytes) {
    openmpt::module module(bytes.data(), bytes.size());
    std::vector<float> out;
    std::vector<float> block(kRate / 10);
    while (const size_t n = module.read(kRate, block.size(), block.data())) {
        out.insert(out.end(), block.begin(), block.begin() + static_cast<long>(n));
    }
    return out;
}

double Rms(const std::vector<float>& x, double fromMs, double toMs) {
    const size_t from = static_cast<size_t>(fromMs * kSamplesPerMs);
    const size_t to = std::min(x.size(), static_cast<size_t>(toMs * kSamplesPerMs));
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(x[i]) * x[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

// Energy onsets: the energy of a 5 ms window, taken every millisecond, rising above
// kOnsetRise times its mean over 10..30 ms earlier (and above a silence floor). The
// onset time is the middle of the first window past the threshold, in ms.
constexpr double kOnsetRise = 4.0;
constexpr double kSilenceEnergy = 1e-5;
std::vector<double> EnergyOnsetsMs(const std::vector<float>& x) {
    constexpr size_t kWindow = 5 * kSamplesPerMs;
    std::vector<double> energy(x.size() / kSamplesPerMs, 0.0);
    for (size_t k = 0; k < energy.size() && k * kSamplesPerMs + kWindow <= x.size(); ++k) {
        double sum = 0;
        for (size_t i = 0; i < kWindow; ++i)
            sum += static_cast<double>(x[k * kSamplesPerMs + i]) * x[k * kSamplesPerMs + i];
        energy[k] = sum / kWindow;
    }
    std::vector<double> onsets;
    bool above = false;
    for (size_t k = 30; k < energy.size(); ++k) {
        double before = 0;
        for (size_t j = k - 30; j < k - 10; ++j) before += energy[j];
        before /= 20;
        const bool rising = energy[k] > kOnsetRise * before && energy[k] > kSilenceEnergy;
        if (rising && !above) onsets.push_back(static_cast<double>(k) + 2.5);
        above = rising;
    }
    return onsets;
}

// How strongly a hit is heard. The ear takes a hit from its attack, so the signal is
// high-passed (two one-pole stages at 200 Hz) before its energy is taken in 5 ms
// windows every millisecond; low notes would otherwise ripple the energy at their
// own period. The strength of an onset at k ms is how far the mean energy over the
// next 20 ms exceeds the mean over 40..10 ms before.
class HitStrength {
public:
    explicit HitStrength(const std::vector<float>& x) {
        std::vector<double> bright(x.begin(), x.end());
        const double a = std::exp(-2 * std::numbers::pi * 200.0 / kRate);
        for (int stage = 0; stage < 2; ++stage) {
            double low = 0;
            for (double& v : bright) {
                low = (1 - a) * v + a * low;
                v -= low;
            }
        }
        constexpr size_t kWindow = 5 * kSamplesPerMs;
        energy_.assign(bright.size() / kSamplesPerMs, 0.0);
        for (size_t k = 0; k < energy_.size() && k * kSamplesPerMs + kWindow <= bright.size();
             ++k) {
            double sum = 0;
            for (size_t i = 0; i < kWindow; ++i)
                sum += bright[k * kSamplesPerMs + i] * bright[k * kSamplesPerMs + i];
            energy_[k] = sum / kWindow;
        }
    }
    double After(long ms) const { return Mean(ms, ms + 20); }
    double Before(long ms) const { return Mean(ms - 40, ms - 10); }
    double Onset(long ms) const { return std::max(0.0, After(ms) - Before(ms)); }

private:
    double Mean(long from, long to) const {
        double sum = 0;
        long n = 0;
        for (long k = std::max(0L, from); k < to && k < static_cast<long>(energy_.size()); ++k) {
            sum += energy_[k];
            ++n;
        }
        return n > 0 ? sum / static_cast<double>(n) : 0.0;
    }
    std::vector<double> energy_;
};

// A cue's hit: its onset must lie within kHitLandsMs of the cue; it is compared with
// every other onset within kHitRivalSpanMs, except the first kHitAttackMs of any
// listed hit (its own attack, or a neighbour's: close cues are all hits).
constexpr long kHitLandsMs = 15;
constexpr long kHitAttackMs = 40;
constexpr long kHitRivalSpanMs = 200;
struct CueHit {
    double marginDb;  // the hit's onset over the strongest rival's
    double riseDb;    // energy right after the hit over the energy just before
};
CueHit MeasureHit(const HitStrength& hits, int cue, const std::vector<int>& cues) {
    double strongest = 0;
    long at = cue;
    for (long k = cue - kHitLandsMs; k <= cue + kHitLandsMs; ++k) {
        if (hits.Onset(k) > strongest) {
            strongest = hits.Onset(k);
            at = k;
        }
    }
    double rival = 1e-12;
    for (long k = cue - kHitRivalSpanMs; k <= cue + kHitRivalSpanMs; ++k) {
        const bool inAHit = std::any_of(cues.begin(), cues.end(),
                                        [k](int c) { return std::abs(k - c) <= kHitAttackMs; });
        if (!inAHit) rival = std::max(rival, hits.Onset(k));
    }
    return CueHit{
        10 * std::log10(std::max(strongest, 1e-12) / rival),
        10 * std::log10(std::max(hits.After(at), 1e-12) / std::max(hits.Before(at), 1e-12))};
}
// Twice the energy gain of anything else around it, and four times the energy just
// before it.
constexpr double kMinHitMarginDb = 3.0;
constexpr double kMinHitRiseDb = 6.0;

double NearestOffsetMs(const std::vector<double>& onsets, double t) {
    double best = 1e9;
    for (double o : onsets) {
        if (std::abs(o - t) < std::abs(best)) best = o - t;
    }
    return best;
}

class SoundtrackTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new std::filesystem::path(FreshTempDir());
        ASSERT_TRUE(WriteSoundtrack(*dir_));
        bytes_ = new std::string(ReadFileBytes(*dir_ / "vexo.xm"));
        ASSERT_FALSE(bytes_->empty());
        audio_ = new std::vector<float>(RenderMono(*bytes_));
    }
    static void TearDownTestSuite() {
        delete audio_;
        delete bytes_;
        delete dir_;
    }
    static std::filesystem::path* dir_;
    static std::string* bytes_;
    static std::vector<float>* audio_;
};
std::filesystem::path* SoundtrackTest::dir_ = nullptr;
std::string* SoundtrackTest::bytes_ = nullptr;
std::vector<float>* SoundtrackTest::audio_ = nullptr;

TEST_F(SoundtrackTest, LastsTheShow) {
    const double seconds = static_cast<double>(audio_->size()) / kRate;
    EXPECT_NEAR(seconds, kShowEndMs / 1000, 0.5);
}

TEST_F(SoundtrackTest, EverySectionIsAudible) {
    std::vector<double> bounds{0};
    bounds.insert(bounds.end(), std::begin(kSectionChangesMs), std::end(kSectionChangesMs));
    bounds.push_back(207000);
    for (size_t i = 0; i + 1 < bounds.size(); ++i) {
        EXPECT_GT(Rms(*audio_, bounds[i], bounds[i + 1]), 0.02)
            << "section from " << bounds[i] << " ms";
    }
}

TEST_F(SoundtrackTest, EndsInSilence) {
    EXPECT_LT(Rms(*audio_, kShowEndMs - 250, kShowEndMs), 1e-3);
}

TEST_F(SoundtrackTest, PercussiveOnsetOnEveryCue) {
    const std::vector<double> onsets = EnergyOnsetsMs(*audio_);
    for (int cue : CueTimesMs()) {
        EXPECT_LE(std::abs(NearestOffsetMs(onsets, cue)), 20.0) << "no onset near " << cue << " ms";
    }
}

TEST_F(SoundtrackTest, EveryCueIsTheStrongestOnsetAroundIt) {
    const HitStrength hits(*audio_);
    const std::vector<int> cues = CueTimesMs();
    std::vector<double> margins;
    for (int cue : cues) {
        const CueHit hit = MeasureHit(hits, cue, cues);
        EXPECT_GE(hit.marginDb, kMinHitMarginDb) << "cue at " << cue << " ms";
        EXPECT_GE(hit.riseDb, kMinHitRiseDb) << "cue at " << cue << " ms";
        margins.push_back(hit.marginDb);
    }
    std::sort(margins.begin(), margins.end());
    std::printf("hit margins over %zu cues: smallest %.1f dB, median %.1f dB\n", margins.size(),
                margins.front(), margins[margins.size() / 2]);
}

TEST_F(SoundtrackTest, TwoWritesGiveIdenticalBytes) {
    const std::filesystem::path other = *dir_ / "again";
    std::filesystem::create_directories(other);
    ASSERT_TRUE(WriteSoundtrack(other));
    EXPECT_TRUE(ReadFileBytes(other / "vexo.xm") == *bytes_);
}

TEST(SoundtrackWrite, UnwritableFolderFails) {
    EXPECT_FALSE(WriteSoundtrack(FreshTempDir() / "missing" / "folder"));
}

// The detector itself: a steady tone has no onset; a burst over it has one where it starts.
TEST(EnergyOnsets, FindsABurstOverASteadyTone) {
    std::vector<float> x(2 * kRate);
    for (size_t i = 0; i < x.size(); ++i) x[i] = 0.1f * static_cast<float>(std::sin(0.05 * i));
    EXPECT_TRUE(EnergyOnsetsMs(x).empty());
    for (size_t i = 1200 * kSamplesPerMs; i < 1300 * kSamplesPerMs; ++i) {
        x[i] += i % 7 < 3 ? 0.5f : -0.4f;
    }
    const std::vector<double> onsets = EnergyOnsetsMs(x);
    ASSERT_EQ(onsets.size(), 1u);
    EXPECT_NEAR(onsets[0], 1200, 5.0);
}

// The hit measure itself: of two bursts 120 ms apart over a steady low tone, the
// louder one wins by their level difference, whichever comes first; the tone and a
// burst's own decay are no rivals.
TEST(HitStrength, TheLouderOfTwoBurstsWinsByTheirDifference) {
    const struct {
        float first;
        float second;
        double marginDb;  // of the first burst, the cue, over the second
    } cases[] = {{0.4f, 0.2f, 6.0}, {0.2f, 0.4f, -6.0}, {0.4f, 0.0f, 20.0}};
    for (const auto& c : cases) {
        std::vector<float> x(2 * kRate);
        for (size_t i = 0; i < x.size(); ++i) {
            x[i] = 0.3f * static_cast<float>(std::sin(2 * std::numbers::pi * 60.0 * i / kRate));
        }
        uint32_t noise = 12345;
        for (const auto& [startMs, level] : {std::pair{1000, c.first}, std::pair{1120, c.second}}) {
            for (size_t i = 0; i < 60u * kSamplesPerMs; ++i) {
                noise = noise * 1664525u + 1013904223u;
                const float n = static_cast<float>(noise >> 8) / 8388608.0f - 1.0f;
                x[startMs * kSamplesPerMs + i] +=
                    level * n * std::exp(-static_cast<float>(i) / (15.0f * kSamplesPerMs));
            }
        }
        const CueHit hit = MeasureHit(HitStrength(x), 1000, {1000});
        if (c.second == 0.0f) {
            EXPECT_GE(hit.marginDb, c.marginDb);
        } else {
            EXPECT_NEAR(hit.marginDb, c.marginDb, 1.5) << c.first << " then " << c.second;
        }
        EXPECT_GE(hit.riseDb, 10.0);
    }
}

}  // namespace
