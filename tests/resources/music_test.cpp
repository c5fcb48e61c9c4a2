/*
 * Tests the music code end to end. Modules render offline to libopenmpt's own length, and MP3s
 * made by the lame command-line encoder decode to the player's rate and channels. Seeks in both
 * kinds continue as uninterrupted play would, and unreadable or non-regular files fail without
 * leaving descriptors open. MusicPlayer starts, stops and follows a test clock on SDL's dummy
 * audio driver. Input sounds are synthesized by WriteToneWav and encoded per test, so each test
 * that runs lame needs it on the PATH.
 */
#include <gtest/gtest.h>
#include <libopenmpt/libopenmpt.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "resource_test_support.h"
#include "resources/music_player.h"
#include "resources/music_stream.h"
#include "support/test_paths.h"

namespace {

const std::filesystem::path kModule = kPingusMusic / "gd-matth.it";

// Root mean square over every sample of every channel, used as a loudness measure; an empty buffer
// gives 0 instead of dividing by zero.
double Rms(const std::vector<int16_t>& pcm) {
    double sum = 0;
    for (int16_t s : pcm) sum += double(s) * s;
    return pcm.empty() ? 0 : std::sqrt(sum / pcm.size());
}

// The module's length as libopenmpt reports it when asked directly, the reference for the offline
// render; 0 when the bytes don't load.
double ModuleSeconds(const std::filesystem::path& path) {
    const std::string bytes = ReadFileBytes(path);
    // Null log and error callbacks and no initial settings; the module returned must be destroyed
    // by the caller.
    openmpt_module* module = openmpt_module_create_from_memory2(
        bytes.data(), bytes.size(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    if (!module) return 0;
    const double seconds = openmpt_module_get_duration_seconds(module);
    openmpt_module_destroy(module);
    return seconds;
}

// A mono 16-bit WAV file holding a sine tone, or silence with one click at
// `clickSeconds` when that is not negative.
void WriteToneWav(const std::filesystem::path& path, int rate, double seconds, double hertz,
                  double clickSeconds = -1) {
    // Both counts truncate toward zero; click is computed even when no click is wanted, but then
    // it is never used.
    const int frames = static_cast<int>(rate * seconds);
    const int click = static_cast<int>(rate * clickSeconds);
    std::string wav;
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) wav += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto put16 = [&](uint16_t v) {
        wav += static_cast<char>(v & 0xFF);
        wav += static_cast<char>(v >> 8);
    };
    // The RIFF size counts everything after its own 8 bytes: 36 header bytes plus the sample data.
    wav += "RIFF";
    put32(36 + frames * 2);
    wav += "WAVEfmt ";
    // The fmt chunk is 16 bytes long, then PCM format 1, one channel, the sample rate, a byte rate
    // of rate * 2 and a block align of 2 for mono 16-bit samples, then 16 bits a sample.
    put32(16);
    put16(1);
    put16(1);
    put32(rate);
    put32(rate * 2);
    put16(2);
    put16(16);
    wav += "data";
    put32(frames * 2);
    for (int i = 0; i < frames; ++i) {
        // A sine at hertz, or 20 samples at full level starting at the click frame and zero
        // elsewhere.
        const double tone = clickSeconds < 0 ? std::sin(2 * std::numbers::pi * hertz * i / rate)
                            : i >= click && i < click + 20 ? 1.0
                                                           : 0.0;
        // Scaled to 12000, well inside the 16-bit range; the cast through int16_t keeps a negative
        // sample's two's-complement bits when stored as uint16_t.
        put16(static_cast<uint16_t>(static_cast<int16_t>(12000 * tone)));
    }
    WriteFileBytes(path, wav);
}

TEST(Music, ModuleRendersOfflineToItsLength) {
    const auto dir = FreshTempDir();
    std::filesystem::create_directories(dir / "music");
    // The file sits at lower-case music/matth.it but is asked for as MUSIC\MATTH.IT, so the render
    // succeeds only if the name is resolved despite separator and case.
    std::filesystem::copy_file(kModule, dir / "music" / "matth.it");
    std::vector<int16_t> pcm;
    // Named the way the script names music: Windows separators, upper case.
    ASSERT_TRUE(RenderMusicFile((dir / "MUSIC\\MATTH.IT").string(), pcm));
    // Samples divided by channels give frames, and frames divided by the rate give seconds.
    const double seconds = double(pcm.size()) / kAudioChannels / kAudioRate;
    // Within 0.2 s of the reference length, and long and loud enough to show that real music was
    // rendered.
    EXPECT_NEAR(seconds, ModuleSeconds(kModule), 0.2);
    EXPECT_GT(seconds, 10.0);
    EXPECT_GT(Rms(pcm), 300.0);
}

TEST(Music, Mp3StreamDecodesTo44100HzStereo) {
    const auto dir = FreshTempDir();
    // 48 kHz mono on purpose: the decoder must deliver the player's rate and channels.
    WriteToneWav(dir / "tone.wav", 48000, 1.0, 440.0);
    // std::system returns lame's exit status, 0 on success, so a missing encoder fails the test
    // here.
    const std::string command =
        "lame --quiet '" + (dir / "tone.wav").string() + "' '" + (dir / "TONE.MP3").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);

    std::vector<int16_t> pcm;
    ASSERT_TRUE(RenderMusicFile((dir / "TONE.MP3").string(), pcm));
    const size_t frames = pcm.size() / 2;
    // About one second of output, allowing 2500 frames for the encoder's padding and rate
    // conversion.
    EXPECT_NEAR(double(frames), 44100.0, 2500.0);
    EXPECT_GT(Rms(pcm), 4000.0);
    // Sign changes of samples clearly away from zero, so the encoder's padding is ignored.
    std::vector<size_t> crossings;
    int sign = 0;
    for (size_t i = 0; i < frames; ++i) {
        // The source is mono, so both output channels must carry the same sample.
        EXPECT_EQ(pcm[2 * i], pcm[2 * i + 1]);
        // Samples within 2000 of zero count as neither sign and leave sign unchanged, so noise
        // near zero adds no crossings.
        const int now = pcm[2 * i] > 2000 ? 1 : pcm[2 * i] < -2000 ? -1 : 0;
        if (now != 0 && sign != 0 && now != sign) crossings.push_back(i);
        if (now != 0) sign = now;
    }
    ASSERT_GT(crossings.size(), 100u);
    // A 440 Hz tone changes sign 880 times a second, if it plays at the rate it claims.
    const double seconds = double(crossings.back() - crossings.front()) / kAudioRate;
    EXPECT_NEAR((crossings.size() - 1) / seconds, 880.0, 5.0);
}

// Reserves room for the frames asked for, then trims to the frames Read reports times the channel
// count, so a read at the end returns a shorter or empty vector.
std::vector<int16_t> ReadFrames(MusicStream& stream, size_t frames) {
    std::vector<int16_t> pcm(frames * kAudioChannels);
    pcm.resize(stream.Read(pcm.data(), frames) * kAudioChannels);
    return pcm;
}

// Seeking lands on the frame asked for and plays on exactly as uninterrupted play
// does from there; past the end the music has ended.
TEST(Music, ModuleSeekContinuesAsUninterruptedPlay) {
    const std::string bytes = ReadFileBytes(kModule);
    MusicStream whole;
    ASSERT_TRUE(whole.OpenModule(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    // 14 seconds of uninterrupted play from the start; every seek target plus its 4096-frame read
    // falls inside it.
    const std::vector<int16_t> reference = ReadFrames(whole, 14 * kAudioRate);
    MusicStream stream;
    ASSERT_TRUE(stream.OpenModule(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    // Forward to 10 s, back near the start, then forward again, so seeking is checked in both
    // directions after reading has moved the position.
    for (uint64_t target :
         {uint64_t{10} * kAudioRate + 1234, uint64_t{2251}, uint64_t{5} * kAudioRate}) {
        EXPECT_EQ(stream.Seek(target), target);
        EXPECT_EQ(stream.Position(), target);
        const std::vector<int16_t> played = ReadFrames(stream, 4096);
        ASSERT_EQ(played.size(), 4096u * kAudioChannels);
        EXPECT_EQ(stream.Position(), target + 4096);
        // The summed squared error must stay under 1% of the reference's energy: close agreement,
        // not bit identity.
        double error = 0;
        double energy = 0;
        for (size_t i = 0; i < played.size(); ++i) {
            const double expected = reference[target * kAudioChannels + i];
            error += (played[i] - expected) * (played[i] - expected);
            energy += expected * expected;
        }
        EXPECT_GT(energy, 0.0);
        EXPECT_LT(error, 0.01 * energy) << "at frame " << target;
    }
    // Ten minutes lies past this module's end, so Seek stops short of it and a read then returns
    // nothing.
    const uint64_t past = uint64_t{10 * 60} * kAudioRate;
    EXPECT_LT(stream.Seek(past), past);
    EXPECT_TRUE(ReadFrames(stream, 4096).empty());
}

// Scans the first channel only, comparing absolute values; the earliest of equally loud frames
// wins, and the index is returned in frames.
size_t LoudestFrame(const std::vector<int16_t>& pcm) {
    size_t loudest = 0;
    for (size_t i = 0; i < pcm.size(); i += kAudioChannels) {
        if (std::abs(pcm[i]) > std::abs(pcm[loudest])) loudest = i;
    }
    return loudest / kAudioChannels;
}

TEST(Music, Mp3SeekContinuesAsUninterruptedPlay) {
    const auto dir = FreshTempDir();
    // One second of silence at 44100 Hz with a 20-sample click at 0.5 s.
    WriteToneWav(dir / "click.wav", 44100, 1.0, 0, 0.5);
    const std::string command = "lame --quiet '" + (dir / "click.wav").string() + "' '" +
                                (dir / "CLICK.MP3").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    MusicStream whole;
    ASSERT_TRUE(whole.OpenMp3((dir / "CLICK.MP3").string()));
    // The click's frame as found by decoding from the start; it must lie past the half-second mark
    // where it was written.
    const size_t click = LoudestFrame(ReadFrames(whole, kAudioRate));
    ASSERT_GT(click, static_cast<size_t>(kAudioRate / 2));

    MusicStream stream;
    ASSERT_TRUE(stream.OpenMp3((dir / "CLICK.MP3").string()));
    // Seeks to 0.4 s and reads 0.2 s, a window that must contain the click, which should appear
    // click - target frames into the read.
    const uint64_t target = 4 * kAudioRate / 10;
    EXPECT_EQ(stream.Seek(target), target);
    const std::vector<int16_t> played = ReadFrames(stream, kAudioRate / 5);
    ASSERT_FALSE(played.empty());
    // The codec smears the click over a few samples.
    EXPECT_NEAR(static_cast<double>(LoudestFrame(played)), static_cast<double>(click - target),
                8.0);
}

// Junk bytes under both extensions and two absent names: each fails and leaves pcm empty, so no
// partial output survives.
TEST(Music, UnreadableFilesFail) {
    const auto dir = FreshTempDir();
    WriteFileBytes(dir / "junk.it", std::string(5000, 'j'));
    WriteFileBytes(dir / "JUNK.MP3", std::string(5000, 'j'));
    for (const char* name : {"junk.it", "JUNK.MP3", "absent.xm", "ABSENT.MP3"}) {
        std::vector<int16_t> pcm;
        EXPECT_FALSE(RenderMusicFile((dir / name).string(), pcm)) << name;
        EXPECT_TRUE(pcm.empty()) << name;
    }
}

// Whatever stands in the music's place, opening it never blocks, and no descriptor
// stays open after the stream is closed, whether it opened or not.
TEST(Music, OnlyRegularFilesOpenAndNoDescriptorIsLeft) {
    const auto dir = FreshTempDir();
    WriteToneWav(dir / "tone.wav", 44100, 0.5, 440.0);
    const std::string command =
        "lame --quiet '" + (dir / "tone.wav").string() + "' '" + (dir / "TONE.MP3").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::filesystem::copy_file(kModule, dir / "tune.it");
    WriteFileBytes(dir / "JUNK.MP3", std::string(5000, 'j'));
    // Named pipes would block a plain open for reading until a writer appears, links to /dev/zero
    // read forever and FOLDER.MP3 is a directory; only the encoded tone and the copied module
    // should open.
    for (const char* name : {"PIPE.MP3", "pipe.it"}) {
        ASSERT_EQ(::mkfifo((dir / name).c_str(), 0600), 0);
    }
    for (const char* name : {"ZERO.MP3", "zero.it"}) {
        std::filesystem::create_symlink("/dev/zero", dir / name);
    }
    std::filesystem::create_directory(dir / "FOLDER.MP3");
    const struct {
        const char* name;
        bool opens;
    } cases[] = {{"TONE.MP3", true},  {"tune.it", true},    {"JUNK.MP3", false},
                 {"PIPE.MP3", false}, {"pipe.it", false},   {"ZERO.MP3", false},
                 {"zero.it", false},  {"FOLDER.MP3", false}};
    // Taken once before the loop: after each Close, whether the open succeeded or not, the count
    // must be back to it.
    const int descriptorsBefore = OpenDescriptorCount();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MusicStream stream;
        EXPECT_EQ(OpenMusicFile((dir / c.name).string(), stream), c.opens);
        EXPECT_EQ(stream.IsOpen(), c.opens);
        int16_t pcm[2 * 64];
        // Room for two channels of 64 frames; a full 64-frame read is possible only from an opened
        // stream.
        EXPECT_EQ(stream.Read(pcm, 64) == 64, c.opens);
        stream.Close();
        EXPECT_EQ(OpenDescriptorCount(), descriptorsBefore);
    }
}

// IsMp3Name matches upper-case MP3 anywhere, directory names included; lower-case mp3 and MP2 do
// not count.
TEST(Music, KindFollowsMp3AnywhereInTheName) {
    const struct {
        const char* name;
        bool mp3;
    } cases[] = {{"TUNE.MP3", true},
                 {"MP3S/TUNE.XM", true},
                 {"TUNE.XM", false},
                 {"tune.mp3", false},
                 {"TUNE.MP2", false}};
    for (const auto& c : cases) EXPECT_EQ(IsMp3Name(c.name), c.mp3) << c.name;
}

// Selects SDL's audio driver for one test.
class AudioDriver {
public:
    // Overwrites any driver already set; the destructor removes the variable, so the choice ends
    // with the scope.
    explicit AudioDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
    ~AudioDriver() { unsetenv("SDL_AUDIODRIVER"); }
};

// LoadMusic with sound requested keeps the existing 0x1 bit and adds kMusicRequestedBit; this
// module reports Kind 0, and StopMusic leaves the device closed.
TEST(MusicPlayer, StartsAndStopsOnTheDummyDevice) {
    AudioDriver driver("dummy");
    MusicPlayer player;
    unsigned capabilities = 0x1;
    bool playing = false;
    ASSERT_TRUE(player.LoadMusic(kModule.string(), true, capabilities));
    EXPECT_EQ(capabilities, 0x1u | kMusicRequestedBit);
    EXPECT_EQ(player.Kind(), 0);
    EXPECT_TRUE(player.StartMusic(capabilities, playing));
    EXPECT_TRUE(playing);
    player.StopMusic(playing);
    EXPECT_FALSE(playing);
    EXPECT_FALSE(player.DeviceOpen());
}

// Sound not requested: LoadMusic fails, capabilities stay 0 and the device is never opened, yet
// StartMusic succeeds with nothing playing.
TEST(MusicPlayer, NoSoundNeverOpensTheDevice) {
    AudioDriver driver("dummy");
    MusicPlayer player;
    unsigned capabilities = 0;
    bool playing = false;
    EXPECT_FALSE(player.LoadMusic(kModule.string(), false, capabilities));
    EXPECT_EQ(capabilities, 0u);
    EXPECT_FALSE(player.DeviceOpen());
    EXPECT_TRUE(player.StartMusic(capabilities, playing));
    EXPECT_FALSE(playing);
}

// An absent file on a working driver and a real file on an unknown driver fail alike: the
// requested bit is still set, StartMusic fails, and StopMusic afterwards changes nothing.
TEST(MusicPlayer, MissingFileOrDeviceRunsSilently) {
    const struct {
        const char* driver;
        std::string file;
    } cases[] = {{"dummy", (FreshTempDir() / "ABSENT.XM").string()},
                 {"no-such-driver", kModule.string()}};
    for (const auto& c : cases) {
        AudioDriver driver(c.driver);
        MusicPlayer player;
        unsigned capabilities = 0;
        bool playing = false;
        EXPECT_FALSE(player.LoadMusic(c.file, true, capabilities)) << c.driver;
        EXPECT_EQ(capabilities, kMusicRequestedBit);
        EXPECT_FALSE(player.DeviceOpen()) << c.driver;
        EXPECT_FALSE(player.StartMusic(capabilities, playing)) << c.driver;
        EXPECT_FALSE(playing);
        player.StopMusic(playing);
        EXPECT_FALSE(playing);
    }
}

// The show clock of a player under test: time since `clockStart`. It is read inside
// the device's callback, so a stall asked for here holds that callback up as a
// starved sound thread would.
int64_t SteadyNanoseconds() {
    // Nanoseconds on the monotonic clock, so the test clock never jumps with wall-clock changes.
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
}
// Shared with the sound thread, which reads the clock from inside its callback, hence atomics.
std::atomic<int64_t> clockStartNs{0};
std::atomic<int> pendingCallbackStallMs{0};
double TestClockNow() {
    // exchange(0) hands a pending stall to exactly one caller; while the test thread spins waiting
    // for it below, that caller is the device's callback.
    const int stall = pendingCallbackStallMs.exchange(0);
    if (stall > 0) std::this_thread::sleep_for(std::chrono::milliseconds(stall));
    return static_cast<double>(SteadyNanoseconds() - clockStartNs.load()) / 1e6;
}

// Under the dummy driver, after a 300 ms stall of the device's callback or of the
// frame loop (here the test's own thread), the music as heard is back within 20 ms
// of the clock within a second. Sampled over half a second, so that a busy machine
// delaying the sound thread now and then does not decide the outcome: left alone, a
// stalled callback would keep every sample about 300 ms behind.
TEST(MusicPlayer, FollowsTheClockThroughStalls) {
    // None is the baseline; Callback stalls the sound thread through TestClockNow; FrameLoop only
    // sleeps the test thread and leaves the callback running.
    enum class Stall { None, Callback, FrameLoop };
    for (Stall stall : {Stall::None, Stall::Callback, Stall::FrameLoop}) {
        SCOPED_TRACE(static_cast<int>(stall));
        AudioDriver driver("dummy");
        MusicPlayer player;
        unsigned capabilities = 0;
        bool playing = false;
        ASSERT_TRUE(player.LoadMusic(kModule.string(), true, capabilities));
        // The clock's zero is set just before StartMusic, so the music and the clock start
        // together.
        clockStartNs = SteadyNanoseconds();
        ASSERT_TRUE(player.StartMusic(capabilities, playing, TestClockNow));
        // One second of play first, then the stall, then a second to recover before sampling.
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        if (stall == Stall::Callback) {
            pendingCallbackStallMs = 300;
            // The stall has begun once the callback has taken it.
            while (pendingCallbackStallMs.load() != 0) std::this_thread::yield();
        }
        if (stall == Stall::FrameLoop) std::this_thread::sleep_for(std::chrono::milliseconds(300));
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        std::vector<double> differences;
        // 100 samples 5 ms apart cover about half a second.
        for (int i = 0; i < 100; ++i) {
            const double now = TestClockNow();
            const std::optional<double> heard = player.HeardMs(now);
            ASSERT_TRUE(heard.has_value());
            differences.push_back(std::abs(*heard - now));
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        std::sort(differences.begin(), differences.end());
        // The 75th percentile, not the worst, must be within 20 ms, so a quarter of the samples
        // may fall out; the median and worst are printed on failure.
        EXPECT_LE(differences[differences.size() * 3 / 4], 20.0)
            << "median " << differences[differences.size() / 2] << " ms, worst "
            << differences.back() << " ms";
        player.StopMusic(playing);
        // After StopMusic there is no heard position.
        EXPECT_FALSE(player.HeardMs(TestClockNow()).has_value());
    }
}

}  // namespace
