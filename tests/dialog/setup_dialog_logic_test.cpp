/*
 * Checks the setup dialog's decision logic without a window. Each command carries the sending
 * control's id and a snapshot of every control, and only Launch, Quit and cancel close the dialog.
 * Finish then writes the chosen mode and the boxes shown at Launch into the settings, or leaves
 * the settings alone on Quit. Open starts a second run from the defaults, and Gamma reads the
 * gamma text. A child process checks that RunSetupDialog reports a missing display instead of
 * blocking.
 */
#include "platform/setup_dialog_logic.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "platform/setup_dialog.h"

namespace {

// One command as the view forwards it: the sending control and what the controls
// showed at that moment.
struct Command {
    int controlId;
    SetupControls controls;
};

SetupControls Shown(bool vsync, bool windowed, bool noSound, bool arb, std::string gamma = "1.0") {
    // The arguments run vsync, windowed, no sound, arb, but SetupControls takes arb first and
    // vsync third, so the order is swapped here.
    return SetupControls{arb, windowed, vsync, noSound, std::move(gamma)};
}

// Every box unticked and gamma "1.0": the controls as they look when nothing was touched.
const SetupControls kUntouched = Shown(false, false, false, false);

struct DialogCase {
    const char* name;
    std::vector<Command> commands;
    SetupDialogResult result;
    StartupSettings settings;  // expected on Launch; untouched on Quit
};

StartupSettings Settings(int width, int height, bool fullscreen, bool vsync, bool sound, bool arb) {
    StartupSettings s;
    s.width = width;
    s.height = height;
    s.fullscreen = fullscreen;
    s.vsync = vsync;
    s.soundEnabled = sound;
    s.m_glsl_arb = arb;
    return s;
}

// Marks settings the dialog must not touch unless it decides to.
StartupSettings Sentinel() { return Settings(1, 2, false, true, false, true); }

class SetupDialogLogicTable : public testing::TestWithParam<DialogCase> {};

// Each case replays its commands, must end closed, and then compares every field Finish may write.
// The settings start as Sentinel, so a Quit case proves that nothing was written.
TEST_P(SetupDialogLogicTable, CommandsGiveSettings) {
    const DialogCase& c = GetParam();
    SetupDialogLogic logic;
    for (const Command& command : c.commands)
        logic.HandleCommand(command.controlId, command.controls);
    ASSERT_TRUE(logic.Closed());
    StartupSettings settings = Sentinel();
    EXPECT_EQ(logic.Finish(settings), c.result);
    EXPECT_EQ(settings.width, c.settings.width);
    EXPECT_EQ(settings.height, c.settings.height);
    EXPECT_EQ(settings.fullscreen, c.settings.fullscreen);
    EXPECT_EQ(settings.vsync, c.settings.vsync);
    EXPECT_EQ(settings.soundEnabled, c.settings.soundEnabled);
    EXPECT_EQ(settings.m_glsl_arb, c.settings.m_glsl_arb);
}

// Without a mode command the size is 1024 x 768. Fullscreen is the opposite of Windowed and sound
// the opposite of No sound, both taken only from the Launch snapshot; in AllBoxesTicked the
// earlier command showed only Windowed.
const DialogCase kCases[] = {
    // "Windowed" starts unticked, and Launch reads it: full screen, vsync off.
    {"LaunchAtOnce",
     {{kSetupLaunch, kUntouched}},
     SetupDialogResult::Launch,
     Settings(1024, 768, true, false, true, false)},
    {"VsyncTicked",
     {{kSetupEnableVsync, Shown(true, false, false, false)},
      {kSetupLaunch, Shown(true, false, false, false)}},
     SetupDialogResult::Launch,
     Settings(1024, 768, true, true, true, false)},
    {"AllBoxesTicked",
     {{kSetupWindowed, Shown(false, true, false, false)},
      {kSetupLaunch, Shown(true, true, true, true)}},
     SetupDialogResult::Launch,
     Settings(1024, 768, false, true, false, true)},
    {"Mode640",
     {{kSetupMode640x480, kUntouched}, {kSetupLaunch, kUntouched}},
     SetupDialogResult::Launch,
     Settings(640, 480, true, false, true, false)},
    {"Mode800Windowed",
     {{kSetupMode800x600, kUntouched},
      {kSetupWindowed, Shown(false, true, false, false)},
      {kSetupLaunch, Shown(false, true, false, false)}},
     SetupDialogResult::Launch,
     Settings(800, 600, false, false, true, false)},
    {"Mode1280",
     {{kSetupMode1280x1024, kUntouched}, {kSetupLaunch, kUntouched}},
     SetupDialogResult::Launch,
     Settings(1280, 1024, true, false, true, false)},
    {"LastModeWins",
     {{kSetupMode1280x1024, kUntouched},
      {kSetupMode640x480, kUntouched},
      {kSetupLaunch, kUntouched}},
     SetupDialogResult::Launch,
     Settings(640, 480, true, false, true, false)},
    // A box ticked and unticked again counts as it is shown at Launch.
    {"UntickedAgain",
     {{kSetupWindowed, Shown(false, true, false, false)},
      {kSetupWindowed, kUntouched},
      {kSetupLaunch, kUntouched}},
     SetupDialogResult::Launch,
     Settings(1024, 768, true, false, true, false)},
    {"Quit",
     {{kSetupEnableVsync, Shown(true, true, true, true)}, {kSetupQuit, kUntouched}},
     SetupDialogResult::Quit,
     Sentinel()},
    {"Escape",
     {{kSetupMode640x480, kUntouched}, {kSetupCancelCommand, kUntouched}},
     SetupDialogResult::Quit,
     Sentinel()},
    // Enter is the OK command and does not close; the gamma field and the boxes neither.
    {"EnterThenLaunch",
     {{kSetupOkCommand, Shown(true, true, false, false)},
      {kSetupGamma, Shown(true, true, false, false, "2")},
      {kSetupLaunch, Shown(true, true, false, false, "2")}},
     SetupDialogResult::Launch,
     Settings(1024, 768, false, true, true, false)},
};

// Each test is named after its case's name field.
INSTANTIATE_TEST_SUITE_P(Sequences, SetupDialogLogicTable, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SetupDialogLogic, StaysOpenUntilLaunchOrQuit) {
    SetupDialogLogic logic;
    // Every control that does not close, plus 4242, an id no control has, must leave the dialog
    // open.
    for (int id :
         {int(kSetupOkCommand), int(kSetupMode640x480), int(kSetupWindowed), int(kSetupEnableVsync),
          int(kSetupNoSound), int(kSetupForceArbGlsl), int(kSetupGamma), 4242}) {
        logic.HandleCommand(id, kUntouched);
        EXPECT_FALSE(logic.Closed()) << "command " << id;
    }
}

TEST(SetupDialogLogic, SecondRunStartsFromDefaults) {
    SetupDialogLogic logic;
    logic.HandleCommand(kSetupMode640x480, kUntouched);
    // The first run picks 640 x 480 and gamma "2.0", then quits.
    logic.HandleCommand(kSetupQuit, Shown(true, true, true, true, "2.0"));
    // After Open, a Launch with untouched controls must give 1024 x 768 full screen and gamma 1.0,
    // so nothing from the first run carries over.
    logic.Open();
    EXPECT_FALSE(logic.Closed());
    logic.HandleCommand(kSetupLaunch, kUntouched);
    StartupSettings settings = Sentinel();
    ASSERT_EQ(logic.Finish(settings), SetupDialogResult::Launch);
    EXPECT_EQ(settings.width, 1024);
    EXPECT_EQ(settings.height, 768);
    EXPECT_TRUE(settings.fullscreen);
    EXPECT_EQ(logic.Gamma(), 1.0f);
}

struct GammaCase {
    const char* text;
    float gamma;
};

// Lets gtest print a case as its quoted text.
void PrintTo(const GammaCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class GammaText : public testing::TestWithParam<GammaCase> {};

// The gamma text goes through the dialog, so the 3-character cut is tested too.
TEST_P(GammaText, ReadsLeniently) {
    SetupDialogLogic logic;
    // Gamma is read from the snapshot sent with the closing Launch command.
    logic.HandleCommand(kSetupLaunch, Shown(false, false, false, false, GetParam().text));
    EXPECT_FLOAT_EQ(logic.Gamma(), GetParam().gamma);
}

// Only the first three characters are parsed, and a leading space or sign is allowed. Zero, nan,
// inf and text that gives no number fall back to 1.0, while a negative value is kept; for example,
// "12345" is cut to "123".
INSTANTIATE_TEST_SUITE_P(
    Texts, GammaText,
    testing::Values(GammaCase{"1.0", 1.0f}, GammaCase{"2.2", 2.2f}, GammaCase{"0.5", 0.5f},
                    GammaCase{"1.85", 1.8f},  // only three characters are read
                    GammaCase{"12345", 123.0f}, GammaCase{".75", 0.75f}, GammaCase{"3x", 3.0f},
                    GammaCase{" 2", 2.0f}, GammaCase{"+2", 2.0f}, GammaCase{"-1", -1.0f},
                    GammaCase{"0", 1.0f}, GammaCase{"0.0", 1.0f}, GammaCase{"abc", 1.0f},
                    GammaCase{"", 1.0f}, GammaCase{"x1", 1.0f}, GammaCase{"nan", 1.0f},
                    GammaCase{"inf", 1.0f}, GammaCase{"1e9", 1e9f},
                    GammaCase{"\xC3\xA9"
                              "2",
                              1.0f},  // a two-byte character counts once
                    GammaCase{"2\xC3\xA9\xC3\xA9"
                              "9",
                              2.0f}));

// Without any window system the dialog reports it instead of blocking; run in a child
// so the test process keeps its own display connection.
TEST(SetupDialogDeathTest, NoDisplay) {
    // Unsetting both display variables leaves no window system. The child exits with 7 only when
    // the result is NoDisplay and the sentinel size 1 x 2 is still in place; any other outcome
    // exits with 1.
    EXPECT_EXIT(
        {
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            StartupSettings settings = Sentinel();
            const SetupDialogResult result = RunSetupDialog(settings);
            const bool untouched = settings.width == 1 && settings.height == 2;
            std::exit(result == SetupDialogResult::NoDisplay && untouched ? 7 : 1);
        },
        testing::ExitedWithCode(7), "");
}

}  // namespace
