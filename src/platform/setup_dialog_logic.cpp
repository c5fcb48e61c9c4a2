/*
 * Keeps the setup dialog's state without any toolkit. Each command first copies the view's
 * controls into the state, then a mode, Launch, Quit or cancel command acts on it, and Finish
 * turns the final state into start-up settings. Once a command has closed the dialog, later
 * commands change nothing, so Finish sees the controls as they were when Launch or Quit came.
 */
#include "platform/setup_dialog_logic.h"

#include <charconv>
#include <cmath>

namespace {

struct VideoMode {
    int controlId;
    int width;
    int height;
};

// Listed in the same order as State::modeSelected, so index i of one names the mode of the other.
constexpr VideoMode kVideoModes[4] = {
    {kSetupMode640x480, 640, 480},
    {kSetupMode800x600, 800, 600},
    {kSetupMode1024x768, 1024, 768},
    {kSetupMode1280x1024, 1280, 1024},
};

// The first characters of a UTF-8 text, never splitting a character.
std::string FirstChars(std::string_view text, int maxChars) {
    size_t end = 0;
    int chars = 0;
    while (end < text.size()) {
        const bool startsChar = (static_cast<unsigned char>(text[end]) & 0xC0) != 0x80;
        // Counting happens at lead bytes only; at lead byte maxChars + 1 the loop stops, so "1.05"
        // with 3 gives "1.0".
        if (startsChar && chars++ == maxChars) break;
        ++end;
    }
    return std::string(text.substr(0, end));
}

}  // namespace

float ParseGamma(std::string_view text) {
    size_t start = text.find_first_not_of(" \t\n\v\f\r");
    if (start == std::string_view::npos) return 1.0f;
    // std::from_chars takes neither leading whitespace nor a plus sign, so both are skipped first:
    // " +2.2" gives 2.2.
    if (text[start] == '+') ++start;
    float value = 0.0f;
    const char* first = text.data() + start;
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
    // "nan" and "inf" are not usable numbers either.
    if (error != std::errc() || end == first || value == 0.0f || !std::isfinite(value)) {
        return 1.0f;
    }
    return value;
}

void SetupDialogLogic::Open() {
    state_ = State{};
    SelectMode(kInitialMode);
}

void SetupDialogLogic::HandleCommand(int controlId, const SetupControls& controls) {
    if (state_.closed) return;
    ReadControls(controls);
    switch (controlId) {
        case kSetupMode640x480:
        case kSetupMode800x600:
        case kSetupMode1024x768:
        case kSetupMode1280x1024:
            SelectMode(controlId);
            break;
        case kSetupLaunch:
            state_.closed = true;
            break;
        case kSetupQuit:
        case kSetupCancelCommand:
            state_.quit = true;
            state_.closed = true;
            break;
        // The OK command, the check boxes and the gamma field need nothing beyond the reading of
        // the controls above.
        default:
            break;
    }
}

SetupDialogResult SetupDialogLogic::Finish(StartupSettings& settings) const {
    if (state_.quit) return SetupDialogResult::Quit;
    // Open ticks one mode; if none is ticked, width and height keep what the caller set.
    for (int i = 0; i < 4; ++i) {
        if (state_.modeSelected[i]) {
            settings.width = kVideoModes[i].width;
            settings.height = kVideoModes[i].height;
            break;
        }
    }
    settings.fullscreen = !state_.windowed;
    settings.vsync = !state_.noVsync;
    settings.soundEnabled = !state_.noSound;
    settings.m_glsl_arb = state_.glslArb;
    return SetupDialogResult::Launch;
}

void SetupDialogLogic::ReadControls(const SetupControls& controls) {
    state_.glslArb = controls.forceArbGlsl;
    state_.windowed = controls.windowed;
    state_.noVsync = !controls.enableVsync;
    state_.noSound = controls.noSound;
    state_.gammaText = FirstChars(controls.gammaText, kGammaTextMaxChars);
}

void SetupDialogLogic::SelectMode(int controlId) {
    for (int i = 0; i < 4; ++i) state_.modeSelected[i] = kVideoModes[i].controlId == controlId;
}
