#include "app/startup.h"

#include <GL/gl.h>

#include <cstdio>
#include <string>

#include "app/gl_capabilities.h"
#include "app/script_loader.h"
#include "parts/part_setup.h"
#include "platform/message_box.h"
#include "platform/render_window.h"
#include "platform/setup_dialog.h"
#include "platform/stop_signals.h"
#include "render/loading_indicator.h"
#include "render/scene_renderer.h"
#include "resources/path_resolver.h"
#include "scene3ds/library.h"
#include "timeline/backdrop_slideshow.h"
#include "timeline/demo_clock.h"
#include "timeline/demo_seed.h"
#include "timeline/fade_table.h"

namespace {

constexpr const char* kWindowTitle = "VEXO*2007";
constexpr int kOffscreenSize = 256;
constexpr int kLoadingSteps = 128;

void PrintSettings(const StartupSettings& settings) {
    std::printf("width=%d\nheight=%d\nfullscreen=%d\nvsync=%d\nsoundEnabled=%d\nm_glsl_arb=%d\n",
                settings.width, settings.height, settings.fullscreen ? 1 : 0,
                settings.vsync ? 1 : 0, settings.soundEnabled ? 1 : 0, settings.m_glsl_arb ? 1 : 0);
    std::fflush(stdout);
}

// The dialog and the window, repeated until a window exists or the user quits.
// Without a dialog there is nobody to ask again, so a failed window ends start-up.
StartupOutcome OpenWindow(const CommandLineOptions& options, StartupSettings& chosen) {
    for (;;) {
        StartupSettings settings = options.settings;
        if (!options.noDialog) {
            switch (RunSetupDialog(settings)) {
                case SetupDialogResult::Quit:
                    return StopSignal() != 0 ? StartupOutcome::Interrupted : StartupOutcome::Stop;
                case SetupDialogResult::NoDisplay:
                    std::fprintf(stderr,
                                 "vexo: no display for the setup dialog; set DISPLAY to a "
                                 "running X server\n");
                    return StartupOutcome::Failed;
                case SetupDialogResult::Launch:
                    break;
            }
        }
        if (options.printSettings) {
            PrintSettings(settings);
            return StartupOutcome::Stop;
        }
        if (StopSignal() != 0) return StartupOutcome::Interrupted;
        const RenderWindowOptions window{.fullscreenDesktop = options.fullscreenDesktop,
                                         .hidden = options.HiddenWindow()};
        if (CreateRenderWindow(kWindowTitle, settings.width, settings.height, 32,
                               settings.fullscreen, window)) {
            chosen = settings;
            return StartupOutcome::Play;
        }
        if (options.noDialog) return StartupOutcome::Failed;
    }
}

// Closes the window after a failure once the window exists. The scenes are freed
// here too once they are loaded.
StartupOutcome FailAfterWindow() {
    DestroyRenderWindow();
    return StartupOutcome::Failed;
}

// Whether a stop was asked for during the step just done; if so, everything opened is
// closed again, the display mode restored with the window.
bool StopAfterStep(DemoSystem& demo) {
    if (StopSignal() == 0) return false;
    DestroyRenderWindow();
    demo.scenes.FreeScenes();
    loadingIndicator.Free();
    return true;
}

bool CheckGLLevel(DemoSystem& demo) {
    DetectGLVersion(demo);
    if (HasGLLevel(demo, 8)) return true;
    ShowMessage("Error", "OpenGL 1.5 compliant video card needed.", MessageIcon::Error);
    return false;
}

// The picture gets its size from the output it is shown in.
void SetUpView(DemoSystem& demo, const CommandLineOptions& options,
               const StartupSettings& settings) {
    demo.output.Start({.width = settings.width,
                       .height = settings.height,
                       .renderScale = options.renderScale,
                       .offscreenSize = kOffscreenSize,
                       .hidden = options.HiddenWindow()},
                      demo.view);
    const int width = demo.output.PictureWidth();
    const int height = demo.output.PictureHeight();
    demo.view.SetViewport(width, height);
    demo.view.SetPerspective(kShowFieldOfView, static_cast<float>(width),
                             static_cast<float>(height), kShowNearPlane, kShowFarPlane);
}

// Each step of the loading indicator is shown like a frame of the show.
void PresentLoadingStep() {
    demoSystem.output.Compose();
    demoSystem.output.Show();
    demoSystem.output.BindPicture();
}

// The textures, scenes and music name the demo script names. On failure the window is
// closed and the scenes freed before the message, as the show has ended by then.
bool LoadDemoScript(DemoSystem& demo, std::string& musicFile) {
    DemoScriptTarget target(demo.textures, demo.scenes, loadingIndicator);
    // A parse cut short by a stop signal is no script error; the caller stops.
    if (ParseScript(target, musicFile) || StopSignal() != 0) return true;
    demo.output.Stop();
    DestroyRenderWindow();
    demo.scenes.FreeScenes();
    ShowMessage("Oh my god!", " Error parsing script ! \n Demo is terminated.", MessageIcon::Error);
    return false;
}

void ApplySwapInterval(DemoSystem& demo, bool vsync) {
    if (demo.swapInterval != nullptr) demo.swapInterval(vsync ? 1 : 0);
}

void SetUpParts(DemoSystem& demo) {
    // The parts may keep a reference to their context, so it lives as long as they do.
    PartContext& context = demo.partContext.emplace(PartContext{.textures = demo.textures,
                                                                .shaders = demo.shaders,
                                                                .view = demo.view,
                                                                .sequencer = demo.sequencer,
                                                                .scenes = demo.scenes,
                                                                .post = demo.postEffects,
                                                                .slideshow = backdropSlideshow,
                                                                .seed = TimeBasedSeed()});
    SetupParts(context, loadingIndicator);
}

// The show clock as the sound device's thread reads it.
double ShowClockNow() { return demoClock.Now(); }

// A show whose first scene is missing keeps the light model's default ambient.
void ApplyFirstSceneAmbient(const DemoSystem& demo) {
    if (const nScene* first = demo.scenes.at(0)) ApplyAmbient(*first);
}

}  // namespace

StartupOutcome StartUp(DemoSystem& demo, const CommandLineOptions& options,
                       StartupSettings& chosen) {
    demo.Reset();
    const StartupOutcome window = OpenWindow(options, chosen);
    if (window != StartupOutcome::Play) return window;
    if (chosen.m_glsl_arb) demo.capabilities |= kCapForceArbGlsl;
    if (!CheckGLLevel(demo)) return FailAfterWindow();
    if (!LoadExtensions(demo)) return FailAfterWindow();
    if (StopAfterStep(demo)) return StartupOutcome::Interrupted;
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    loadingIndicator.Init(kLoadingSteps, PresentLoadingStep);
    SetUpView(demo, options, chosen);
    // The script names scene files in Windows form; they open through the same
    // resolver as every other file.
    SetScenePathResolver(ResolvePath);
    std::string musicFile;
    if (!LoadDemoScript(demo, musicFile)) return StartupOutcome::Failed;
    if (StopAfterStep(demo)) return StartupOutcome::Interrupted;
    demo.music.LoadMusic(musicFile, chosen.soundEnabled, demo.capabilities);
    if (StopAfterStep(demo)) return StartupOutcome::Interrupted;
    ApplySwapInterval(demo, chosen.vsync);
    demo.postEffects.SetupPrograms();
    if (StopAfterStep(demo)) return StartupOutcome::Interrupted;
    SetUpParts(demo);
    if (StopAfterStep(demo)) return StartupOutcome::Interrupted;
    ApplyFirstSceneAmbient(demo);
    ResetFades(fadeTable);
    glClearColor(0.25f, 0.5f, 1.0f, 1.0f);
    demoClock.Start();
    // The music follows the clock; a clock that steps per frame does not run in real
    // time, so there is nothing to follow.
    demo.music.StartMusic(demo.capabilities, demo.musicPlaying,
                          demoClock.fixedStep == 0 ? ShowClockNow : nullptr);
    demo.sequencer.offscreenWidth = kOffscreenSize;
    demo.sequencer.offscreenHeight = kOffscreenSize;
    demo.postEffects.SetOffscreenSize(kOffscreenSize, kOffscreenSize);
    return StartupOutcome::Play;
}

void ShutDown(DemoSystem& demo) {
    demo.music.StopMusic(demo.musicPlaying);
    if (demo.swapInterval != nullptr) demo.swapInterval(1);
    demo.output.Stop();
    DestroyRenderWindow();
    demo.scenes.FreeScenes();
    loadingIndicator.Free();
}
