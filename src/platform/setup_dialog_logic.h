#pragma once
#include <string>
#include <string_view>

#include "platform/setup_dialog.h"
#include "platform/startup_settings.h"

// Control ids of the setup dialog; every command names the control that sent it.
enum SetupControlId : int {
    kSetupOkCommand = 1,      // Enter key
    kSetupCancelCommand = 2,  // Escape key or close box
    kSetupMode1280x1024 = 1000,
    kSetupMode640x480 = 1001,
    kSetupMode800x600 = 1002,
    kSetupMode1024x768 = 1003,
    kSetupLaunch = 1004,
    kSetupQuit = 1005,
    kSetupWindowed = 1009,
    kSetupEnableVsync = 1010,
    kSetupNoSound = 1011,
    kSetupForceArbGlsl = 1013,
    kSetupGamma = 1026,
};

// What the view reads from its controls before every command.
struct SetupControls {
    bool forceArbGlsl = false;
    bool windowed = false;
    bool enableVsync = false;
    bool noSound = false;
    std::string gammaText;
};

// The gamma field holds more than is read: only its first characters count.
constexpr int kGammaTextMaxChars = 3;

// Reads a gamma text leniently: a leading decimal number; anything that is not a
// number, or reads as 0, gives 1.0.
float ParseGamma(std::string_view text);

// The setup dialog without a toolkit: its state, the handling of each command and the
// settings it hands to start-up. The view shows kInitialMode ticked and
// kInitialGammaText in the gamma field, forwards every command and stops when
// Closed() turns true.
class SetupDialogLogic {
public:
    static constexpr int kInitialMode = kSetupMode1024x768;
    static constexpr const char* kInitialGammaText = "1.0";

    SetupDialogLogic() { Open(); }

    // Resets the state to its defaults and selects the initial mode; called for every run.
    void Open();
    // Reads all controls first, then acts on the control that sent the command.
    void HandleCommand(int controlId, const SetupControls& controls);

    bool Closed() const { return state_.closed; }
    float Gamma() const { return ParseGamma(state_.gammaText); }
    // Launch fills settings (width and height only when a mode is selected); Quit
    // leaves them alone.
    SetupDialogResult Finish(StartupSettings& settings) const;

private:
    void ReadControls(const SetupControls& controls);
    void SelectMode(int controlId);

    struct State {
        // Indexed 640x480, 800x600, 1024x768, 1280x1024: the order in which a mode is picked.
        bool modeSelected[4] = {};
        bool windowed = true;
        bool noVsync = false;
        bool noSound = false;
        bool glslArb = false;
        std::string gammaText;
        bool quit = false;
        bool closed = false;
    };
    State state_;
};
