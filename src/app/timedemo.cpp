/*
 * Times each frame of a run by its timeline position and compares it with a floor: the cost of a
 * frame that only clears and draws one full-screen textured, blended quad. MeasureFloor saves all
 * GL attributes, uploads a generated texture, sets fixed-function state, draws untimed warm-up
 * frames, then times a fixed batch and restores the attributes. FrameDone stamps each frame
 * against the previous one, and Print reduces the stored times to per-part and overall means, 99th
 * percentiles and ratios to the floor.
 */
#include "app/timedemo.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>

#include "platform/gl_api.h"
#include "platform/render_window.h"
#include "resources/gl_texture_name.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFloorWarmUpFrames = 5;
constexpr int kFloorFrames = 60;
constexpr int kFloorTextureSize = 256;

double Mean(const std::vector<double>& values) {
    // An empty list gives 0, which Print then treats as having no ratio or fps.
    if (values.empty()) return 0.0;
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

// Takes its own copy, so sorting leaves the caller's list alone.
double Percentile99(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    // Nearest-rank percentile, with a 1-based rank: 60 frames give ceil(59.4) = 60, the slowest
    // frame; 200 frames give rank 198, index 197.
    const auto rank = static_cast<size_t>(std::ceil(0.99 * static_cast<double>(values.size())));
    return values[std::max<size_t>(rank, 1) - 1];
}

// A 256 x 256 RGBA checker with varying alpha, so the blend has work to do.
GlTextureName MakeFloorTexture() {
    std::vector<uint8_t> pixels(static_cast<size_t>(kFloorTextureSize) * kFloorTextureSize * 4);
    for (int y = 0; y < kFloorTextureSize; ++y) {
        for (int x = 0; x < kFloorTextureSize; ++x) {
            uint8_t* p = &pixels[(static_cast<size_t>(y) * kFloorTextureSize + x) * 4];
            // Squares of 16 pixels alternate between 220 and 40 in red, green and blue follow x
            // and y, and alpha (x + y) / 2 runs from 0 to 255 along the diagonal.
            const uint8_t level = ((x / 16 + y / 16) % 2) ? 220 : 40;
            p[0] = level;
            p[1] = static_cast<uint8_t>(x);
            p[2] = static_cast<uint8_t>(y);
            p[3] = static_cast<uint8_t>((x + y) / 2);
        }
    }
    GlTextureName texture = GlTextureName::Generate();
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kFloorTextureSize, kFloorTextureSize, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, pixels.data());
    return texture;
}

// Fixed-function state for the floor quad, whatever the last part left behind.
void PrepareFloorState(int width, int height) {
    // Only the program entry points that were loaded are called.
    if (gl.UseProgram) gl.UseProgram(0);
    if (gl.UseProgramObjectARB) gl.UseProgramObjectARB(0);
    if (gl.ActiveTexture) gl.ActiveTexture(GL_TEXTURE0);
    glViewport(0, 0, width, height);
    // Identity matrices make the quad's corners at -1 and 1 fill the viewport.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glDisable(GL_FOG);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

void DrawFloorFrame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(-1.0f, -1.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(1.0f, -1.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(1.0f, 1.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(-1.0f, 1.0f);
    glEnd();
    glFlush();
    Present();
}

}  // namespace

TimedemoStats::TimedemoStats() : last(Clock::now()) {}

// Timed like the show's frames: from the end of one presented frame to the next.
void TimedemoStats::MeasureFloor(int width, int height) {
    // The attributes set below are popped again at the end, so the show's own state comes back.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    const GlTextureName texture = MakeFloorTexture();
    PrepareFloorState(width, height);
    // Warm-up frames are not counted; floorMs is the total for the timed batch divided by
    // kFloorFrames.
    for (int i = 0; i < kFloorWarmUpFrames; ++i) DrawFloorFrame();
    const auto start = Clock::now();
    for (int i = 0; i < kFloorFrames; ++i) DrawFloorFrame();
    floorMs =
        std::chrono::duration<double, std::milli>(Clock::now() - start).count() / kFloorFrames;
    glPopAttrib();
}

void TimedemoStats::FrameDone(int position) {
    const auto now = Clock::now();
    // The gap also covers any work done between frames, not only the rendering.
    const double ms = std::chrono::duration<double, std::milli>(now - last).count();
    last = now;
    // Out-of-range positions are dropped, but last has already moved on, so the next frame is not
    // charged for this one.
    if (position >= 0 && position < static_cast<int>(frameMs.size())) {
        frameMs[position].push_back(ms);
    }
}

void TimedemoStats::Print(std::FILE* out) const {
    std::vector<double> all;
    for (size_t part = 0; part < frameMs.size(); ++part) {
        const auto& times = frameMs[part];
        const double mean = Mean(times);
        std::fprintf(out, "part %zu frames %zu mean_ms %.3f p99_ms %.3f ratio %.2f\n", part + 1,
                     times.size(), mean, Percentile99(times), floorMs > 0.0 ? mean / floorMs : 0.0);
        all.insert(all.end(), times.begin(), times.end());
    }
    const double mean = Mean(all);
    // fps comes from the mean frame time: a mean of 16.667 ms gives 60.0.
    std::fprintf(out, "total frames %zu mean_ms %.3f fps %.1f floor_ms %.3f\n", all.size(), mean,
                 mean > 0.0 ? 1000.0 / mean : 0.0, floorMs);
}
