/*
 * Decides where each frame is drawn and how it reaches the screen. Start decides once whether the
 * picture gets its own framebuffer (driver support, and VEXO_DRAW_INTO_WINDOW not set to 1) and
 * whether a hidden output framebuffer is used; Fit then sizes the picture and the view's band. On
 * each frame, BeginFrame refits after a drawable resize and rebinds the picture, Compose blits the
 * picture into the output with black bars, and Show presents it. A failed allocation switches to
 * drawing into the window for the rest of the run.
 */
#include "app/picture_output.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/gl_api.h"
#include "platform/render_window.h"

void PictureOutput::Start(const Settings& settings, ViewState& view) {
    started_ = true;
    renderScale_ = settings.renderScale;
    offscreenSize_ = settings.offscreenSize;
    // VEXO_DRAW_INTO_WINDOW=1 takes the way of drivers without framebuffer objects, for
    // drivers whose framebuffer objects misbehave and for comparing the two.
    const char* intoWindow = std::getenv("VEXO_DRAW_INTO_WINDOW");
    ownFramebuffer_ =
        Framebuffer::Available() && (intoWindow == nullptr || std::strcmp(intoWindow, "1") != 0);
    // The picture's colour buffer keeps alpha exactly when the window's does, as
    // blending and copies to textures read it.
    GLint alphaBits = 0;
    glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
    colorFormat_ = alphaBits > 0 ? GL_RGBA8 : GL_RGB8;
    hidden_ = settings.hidden && ownFramebuffer_;
    // A hidden output needs its own framebuffer at the requested size; if that allocation fails,
    // both flags drop and the window path is taken instead.
    if (hidden_ && !output_.Allocate(settings.width, settings.height, colorFormat_, false)) {
        ownFramebuffer_ = false;
        hidden_ = false;
    }
    // Drawn straight into the window, the picture is only there while it is shown.
    if (settings.hidden && !hidden_) ShowRenderWindow();
    int width = settings.width;
    int height = settings.height;
    // A visible window's drawable size replaces the settings size when it is positive; a hidden
    // output keeps the settings size.
    if (!hidden_) {
        int drawableWidth = 0;
        int drawableHeight = 0;
        GetDrawableSize(drawableWidth, drawableHeight);
        if (drawableWidth > 0 && drawableHeight > 0) {
            width = drawableWidth;
            height = drawableHeight;
        }
    }
    Fit(width, height, view);
    if (!ownFramebuffer_ && renderScale_ < 1.0f) {
        std::fprintf(stderr,
                     "vexo: --render-scale needs framebuffer objects, which the OpenGL driver "
                     "lacks; the picture is drawn at full size\n");
    }
    BindPicture();
}

void PictureOutput::Stop() {
    if (ownFramebuffer_) gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    picture_.Release();
    output_.Release();
    started_ = false;
}

// Without its own framebuffer, the picture and its placement are the whole output. Otherwise the
// picture is allocated at least offscreenSize_ each way: a 200 x 150 rendered size with
// offscreenSize_ 256 allocates 256 x 256, while drawing still uses 200 x 150. Reallocation happens
// only when that size changes.
void PictureOutput::Fit(int outputWidth, int outputHeight, ViewState& view) {
    outputWidth_ = outputWidth;
    outputHeight_ = outputHeight;
    if (!ownFramebuffer_) {
        placed_ = rendered_ = {0, 0, outputWidth, outputHeight};
        return;
    }
    placed_ = PlacePicture(outputWidth, outputHeight);
    rendered_ = RenderedPictureSize(placed_.width, renderScale_);
    const int width = std::max(rendered_.width, offscreenSize_);
    const int height = std::max(rendered_.height, offscreenSize_);
    if ((picture_.Width() != width || picture_.Height() != height) &&
        !picture_.Allocate(width, height, colorFormat_, true)) {
        // The fallback calls Fit again with ownFramebuffer_ now false, which takes the early
        // branch, so the recursion stops there.
        DrawIntoWindowFromNowOn(view);
        return;
    }
    view.band = VisibleBand(rendered_.width, rendered_.height);
}

// The fallback when the driver cannot make the picture's framebuffer after all.
void PictureOutput::DrawIntoWindowFromNowOn(ViewState& view) {
    picture_.Release();
    output_.Release();
    ownFramebuffer_ = false;
    view.band.reset();
    if (hidden_) {
        hidden_ = false;
        ShowRenderWindow();
    }
    // Starts from the last output size, so a drawable that reports zero still leaves a usable fit.
    int width = outputWidth_;
    int height = outputHeight_;
    GetDrawableSize(width, height);
    Fit(width > 0 ? width : outputWidth_, height > 0 ? height : outputHeight_, view);
}

void PictureOutput::BeginFrame(ViewState& view) {
    if (!started_) return;
    if (!hidden_) {
        int width = 0;
        int height = 0;
        GetDrawableSize(width, height);
        // A minimised window may report nothing; the picture keeps its fit then.
        if (width > 0 && height > 0 && (width != outputWidth_ || height != outputHeight_)) {
            Fit(width, height, view);
            // Viewport and perspective follow the new rendered size, so the projection's aspect
            // matches the refitted picture.
            view.SetViewport(rendered_.width, rendered_.height);
            view.SetPerspective(view.fov, static_cast<float>(rendered_.width),
                                static_cast<float>(rendered_.height), view.nearPlane,
                                view.farPlane);
        }
    }
    // Rebinding every frame is needed because Compose leaves the output bound for reading; binding
    // GL_FRAMEBUFFER points both draw and read at the picture again.
    BindPicture();
    view.ClipToBand();
}

void PictureOutput::BindPicture() const {
    if (ownFramebuffer_) gl.BindFramebuffer(GL_FRAMEBUFFER, picture_.Id());
}

void PictureOutput::Compose() const {
    if (!ownFramebuffer_) return;
    // glClear and the blit both honour the scissor test, so the band clip set in BeginFrame would
    // otherwise keep the bars from being cleared.
    glDisable(GL_SCISSOR_TEST);
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, picture_.Id());
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, OutputId());
    // Example: a 1024 x 768 placement at 0,0 in a 1024 x 768 output covers it and skips the clear;
    // in a 1280 x 768 output, the bars are cleared to black and the caller's clear colour is
    // restored afterwards.
    const bool coversOutput = placed_.x <= 0 && placed_.y <= 0 &&
                              placed_.x + placed_.width >= outputWidth_ &&
                              placed_.y + placed_.height >= outputHeight_;
    if (!coversOutput) {
        GLfloat clearColor[4] = {};
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(clearColor[0], clearColor[1], clearColor[2], clearColor[3]);
    }
    // At the same size the blit is an exact copy; scaled up it filters.
    const bool sameSize = rendered_.width == placed_.width && rendered_.height == placed_.height;
    gl.BlitFramebuffer(0, 0, rendered_.width, rendered_.height, placed_.x, placed_.y,
                       placed_.x + placed_.width, placed_.y + placed_.height, GL_COLOR_BUFFER_BIT,
                       sameSize ? GL_NEAREST : GL_LINEAR);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, picture_.Id());
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, OutputId());
}

void PictureOutput::Show() const {
    if (!hidden_) Present();
}

void PictureOutput::DrawIntoWindow() const {
    if (ownFramebuffer_) gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

void ReadFramebufferTopDown(int width, int height, std::vector<uint8_t>& topDown) {
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    std::vector<uint8_t> bottomUp(rowBytes * static_cast<size_t>(height));
    topDown.resize(bottomUp.size());
    GLint readFramebuffer = 0;
    if (Framebuffer::Available()) glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    // Binding 0 is the window, read from its back buffer; a framebuffer object is read from its
    // first colour attachment.
    glReadBuffer(readFramebuffer == 0 ? GL_BACK : GL_COLOR_ATTACHMENT0);
    // Alignment 1 keeps rows at exactly width * 3 bytes: for width 101 a row is 303 bytes rather
    // than padded to 304, matching rowBytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    // glReadPixels fills from the bottom row up, so output row 0 takes source row height - 1.
    for (int row = 0; row < height; ++row) {
        std::copy_n(bottomUp.begin() + static_cast<ptrdiff_t>(rowBytes * (height - 1 - row)),
                    rowBytes, topDown.begin() + static_cast<ptrdiff_t>(rowBytes * row));
    }
}
