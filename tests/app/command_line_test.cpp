/*
 * Checks ParseCommandLine: the defaults, each option's effect on the settings, which options imply
 * others, the errors for malformed or conflicting arguments, the accepted render-scale range, and
 * when the window is hidden.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Lets each test pass a braced list of arguments.
CommandLineResult Parse(std::vector<std::string_view> args) { return ParseCommandLine(args); }

TEST(CommandLine, NoArgumentsRunsTheDialogWithDefaults) {
    const CommandLineResult result = Parse({});
    ASSERT_EQ(result.action, CommandLineAction::Run);
    const CommandLineOptions& options = result.options;
    EXPECT_FALSE(options.noDialog);
    EXPECT_FALSE(options.batch);
    EXPECT_EQ(options.settings.width, 1024);
    EXPECT_EQ(options.settings.height, 768);
    EXPECT_FALSE(options.settings.fullscreen);
    EXPECT_FALSE(options.settings.vsync);
    EXPECT_TRUE(options.settings.soundEnabled);
    EXPECT_FALSE(options.settings.m_glsl_arb);
    // With no step option, the real-time clock is used.
    EXPECT_FALSE(options.FixedStepClock());
}

TEST(CommandLine, SettingsOptions) {
    const CommandLineResult result =
        Parse({"--no-dialog", "--mode", "800x600", "--fullscreen", "--vsync", "--no-sound",
               "--force-arb-glsl", "--seed", "42", "--data", "/tmp/show"});
    ASSERT_EQ(result.action, CommandLineAction::Run) << result.error;
    const CommandLineOptions& options = result.options;
    EXPECT_TRUE(options.noDialog);
    EXPECT_EQ(options.settings.width, 800);
    EXPECT_EQ(options.settings.height, 600);
    EXPECT_TRUE(options.settings.fullscreen);
    EXPECT_TRUE(options.settings.vsync);
    EXPECT_FALSE(options.settings.soundEnabled);
    EXPECT_TRUE(options.settings.m_glsl_arb);
    EXPECT_EQ(options.seed, 42u);
    EXPECT_EQ(options.dataDir, "/tmp/show");
    // The later of --fullscreen and --windowed wins.
    EXPECT_FALSE(Parse({"--fullscreen", "--windowed"}).options.settings.fullscreen);
}

TEST(CommandLine, CaptureImpliesBatchNoDialogAndNoSound) {
    const CommandLineResult result =
        Parse({"--capture", "out", "--at", "209200,0,1000,0", "--step", "10"});
    ASSERT_EQ(result.action, CommandLineAction::Run) << result.error;
    const CommandLineOptions& options = result.options;
    EXPECT_TRUE(options.batch);
    EXPECT_TRUE(options.noDialog);
    EXPECT_FALSE(options.settings.soundEnabled);
    EXPECT_EQ(options.captureTimes, (std::vector<int>{0, 1000, 209200}));
    EXPECT_EQ(options.stepMs, 10);
    EXPECT_TRUE(options.FixedStepClock());
}

TEST(CommandLine, TimedemoRunsWithoutDialogVsyncOrSound) {
    // --timedemo turns vsync off even when --vsync comes first, and gives a step of 20 ms without
    // any --step.
    const CommandLineResult result = Parse({"--vsync", "--timedemo"});
    ASSERT_EQ(result.action, CommandLineAction::Run) << result.error;
    EXPECT_TRUE(result.options.noDialog);
    EXPECT_FALSE(result.options.settings.vsync);
    EXPECT_FALSE(result.options.settings.soundEnabled);
    EXPECT_EQ(result.options.stepMs, 20);
    EXPECT_TRUE(result.options.FixedStepClock());
}

TEST(CommandLine, HelpAndVersion) {
    EXPECT_EQ(Parse({"--help"}).action, CommandLineAction::Help);
    // --version is still reported when other options come before it.
    EXPECT_EQ(Parse({"--no-dialog", "--version"}).action, CommandLineAction::Version);
}

TEST(CommandLine, BadArgumentsAreErrors) {
    // Every case must fail with a message. The cases cover unknown options and options missing
    // their values, and modes that are not two positive whole numbers. They also cover --capture
    // without --at and --at without --capture, and times outside 0 to 209500 (kShowEndTime) or not
    // plain integers. The rest are --step on its own or with a non-positive or non-numeric value,
    // --timedemo together with --capture, and seeds that do not fit in 32 bits.
    const std::vector<std::vector<std::string_view>> cases = {
        {"--bogus"},
        {"--mode"},
        {"--mode", "800"},
        {"--mode", "800x"},
        {"--mode", "0x600"},
        {"--mode", "800x600x"},
        {"--mode", "-800x600"},
        {"--data"},
        {"--capture", "out"},
        {"--at", "100"},
        {"--capture", "out", "--at", ""},
        {"--capture", "out", "--at", "100,"},
        {"--capture", "out", "--at", "209501"},
        {"--capture", "out", "--at", "-1"},
        {"--capture", "out", "--at", "1e3"},
        {"--step", "20"},
        {"--timedemo", "--step", "0"},
        {"--timedemo", "--step", "abc"},
        {"--timedemo", "--capture", "out", "--at", "0"},
        {"--seed", "-1"},
        {"--seed", "4294967296"},
    };
    for (const auto& args : cases) {
        const CommandLineResult result = Parse(args);
        std::string joined;
        // The joined arguments name the failing case in the assertion message.
        for (auto arg : args) joined += std::string(arg) + " ";
        EXPECT_EQ(result.action, CommandLineAction::Error) << joined;
        EXPECT_FALSE(result.error.empty()) << joined;
    }
}

TEST(CommandLine, RenderScaleFrom025To1) {
    struct Case {
        std::string_view value;
        float scale;  // 0: rejected
    };
    // Accepted: 0.25 to 1 inclusive, with or without a leading zero. Rejected, all with the same
    // message: values outside that range, nan, inf, empty text, and anything with trailing or
    // non-numeric characters.
    const Case cases[] = {{"0.25", 0.25f}, {"0.5", 0.5f}, {"1", 1.0f}, {".75", 0.75f},
                          {"0.2", 0},      {"1.01", 0},   {"-0.5", 0}, {"nan", 0},
                          {"inf", 0},      {"", 0},       {"0.5x", 0}, {"half", 0}};
    for (const Case& c : cases) {
        const CommandLineResult result = Parse({"--render-scale", c.value});
        if (c.scale == 0) {
            EXPECT_EQ(result.action, CommandLineAction::Error) << c.value;
            EXPECT_EQ(result.error, "--render-scale needs a factor from 0.25 to 1") << c.value;
        } else {
            ASSERT_EQ(result.action, CommandLineAction::Run) << c.value << ": " << result.error;
            EXPECT_FLOAT_EQ(result.options.renderScale, c.scale) << c.value;
        }
    }
    EXPECT_EQ(Parse({"--render-scale"}).action, CommandLineAction::Error);
    // Without the option, the scale is 1.
    EXPECT_FLOAT_EQ(Parse({}).options.renderScale, 1.0f);
}

TEST(CommandLine, FullscreenDesktopSkipsTheDialogAndTheLastScreenChoiceWins) {
    // --fullscreen-desktop skips the dialog but leaves the mode-switching fullscreen flag off.
    const CommandLineOptions desktop = Parse({"--fullscreen-desktop"}).options;
    EXPECT_TRUE(desktop.fullscreenDesktop);
    EXPECT_FALSE(desktop.settings.fullscreen);
    EXPECT_TRUE(desktop.noDialog);
    const CommandLineOptions windowed = Parse({"--fullscreen-desktop", "--windowed"}).options;
    EXPECT_FALSE(windowed.fullscreenDesktop);
    EXPECT_FALSE(windowed.settings.fullscreen);
    const CommandLineOptions moded = Parse({"--fullscreen-desktop", "--fullscreen"}).options;
    EXPECT_FALSE(moded.fullscreenDesktop);
    EXPECT_TRUE(moded.settings.fullscreen);
    // An export is rendered hidden, never full screen.
    const CommandLineOptions exported =
        Parse({"--fullscreen-desktop", "--export", "show.mp4"}).options;
    EXPECT_FALSE(exported.fullscreenDesktop);
    EXPECT_TRUE(exported.HiddenWindow());
}

TEST(CommandLine, OnlyFramesForFilesHideTheWindow) {
    EXPECT_FALSE(Parse({}).options.HiddenWindow());
    // --timedemo still shows its window; --capture and --export are the cases here that hide it.
    EXPECT_FALSE(Parse({"--timedemo"}).options.HiddenWindow());
    EXPECT_TRUE(Parse({"--capture", "out", "--at", "0"}).options.HiddenWindow());
    EXPECT_TRUE(Parse({"--export", "show.mp4"}).options.HiddenWindow());
}

}  // namespace
