// The generated soundtrack, rendered offline with libopenmpt: its length, that it
// is never silent where the show plays, that it ends quietly, that a percussive
// onset lands on every cue of the picture, and that it is written identically
// every time.
#include "soundtrack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <libopenmpt/libopenmpt.hpp>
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

}  // namespace
