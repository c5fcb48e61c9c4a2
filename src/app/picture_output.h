#pragma once
#include <GL/gl.h>

#include <cstdint>
#include <vector>

#include "render/framebuffer.h"
#include "render/picture_placement.h"
#include "render/view_state.h"

// Where the show's picture is drawn and how it reaches the output.
//
// With framebuffer objects the picture is drawn into a framebuffer of its own at the
// 4:3 size that fits the output (times the render scale), never smaller than
// 256 x 256 so that the parts' lower-left offscreen area always fits. After each
// frame it is placed in the output by PlacePicture, with black around it, scaled
// with linear filtering when the render scale is below 1. Passes over the picture
// are clipped to the band between the letterbox bars.
//
// Without them the picture is drawn straight into the window at the window's size.
class PictureOutput {
public:
    struct Settings {
        int width = 0;  // the output's size when hidden; the window's drawable otherwise
        int height = 0;
        float renderScale = 1.0f;
        int offscreenSize = 256;  // the parts' lower-left area, which must fit
        // Nobody watches: the output is a framebuffer of width x height and the window
        // stays hidden. Without framebuffer objects the window is shown after all.
        bool hidden = false;
    };

    PictureOutput() = default;
    PictureOutput(const PictureOutput&) = delete;
    PictureOutput& operator=(const PictureOutput&) = delete;

    // Once the context and the extension entry points are there. Leaves the picture
    // bound for drawing; the caller sets the view to PictureSize().
    void Start(const Settings& settings, ViewState& view);
    // Frees the framebuffers; before the context goes.
    void Stop();

    // Whether the picture has a framebuffer of its own.
    bool OwnFramebuffer() const { return ownFramebuffer_; }
    // The size the picture is drawn at.
    int PictureWidth() const { return rendered_.width; }
    int PictureHeight() const { return rendered_.height; }
    int OutputWidth() const { return outputWidth_; }
    int OutputHeight() const { return outputHeight_; }
    // Where the picture lands in the output.
    PixelRect Placement() const { return placed_; }

    // Before each frame: refits the picture when the window's drawable changed size
    // (the view follows), binds the picture and clips to the band.
    void BeginFrame(ViewState& view);
    // Binds the picture for drawing and reading, without clipping.
    void BindPicture() const;
    // After each frame: the picture into the output. Until the next frame begins,
    // drawing still goes to the picture and reading comes from the output.
    void Compose() const;
    // Puts the output on the screen, unless it is hidden.
    void Show() const;
    // Binds the window's own framebuffer for drawing.
    void DrawIntoWindow() const;

private:
    void Fit(int outputWidth, int outputHeight, ViewState& view);
    void DrawIntoWindowFromNowOn(ViewState& view);
    GLuint OutputId() const { return output_.Id(); }

    bool started_ = false;
    bool ownFramebuffer_ = false;
    bool hidden_ = false;
    float renderScale_ = 1.0f;
    int offscreenSize_ = 0;
    GLenum colorFormat_ = GL_RGBA8;
    int outputWidth_ = 0;
    int outputHeight_ = 0;
    PixelRect placed_;
    PixelRect rendered_;
    Framebuffer picture_;
    Framebuffer output_;
};

// RGB rows of the bound read framebuffer (the window's back buffer or a framebuffer
// object), width x height from the lower-left corner, top row first.
void ReadFramebufferTopDown(int width, int height, std::vector<uint8_t>& topDown);
