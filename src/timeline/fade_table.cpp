/*
 * Builds the show's fade rows, keeps them in a global table and draws each frame's overlays.
 * DrawFades walks the rows in order and draws each active row as a blended full-screen quad
 * through DrawFadeQuad. It marks rows that are past their end as done.
 */
#include "timeline/fade_table.h"

#include <GL/gl.h>

#include <cmath>

FadeTable ShowFadeTable() {
    constexpr float B = 0.0f, G = 0.5f, L = 0.75f, W = 1.0f;
    FadeTable table;
    // Each row is start, end, from colour, to colour, fromAlpha and toAlpha.
    table.rows = {
        {0, 2000, {B, B, B}, {B, B, B}, 1, 0},        {9500, 10000, {W, W, W}, {W, W, W}, 1, 0},
        {18500, 19500, {W, W, B}, {W, W, W}, 0, 1},   {19500, 20000, {W, W, W}, {W, W, W}, 1, 0},
        {35000, 36000, {G, G, G}, {G, G, G}, 1, 0},   {35640, 36640, {L, L, L}, {L, L, L}, 1, 0},
        {36280, 37280, {W, W, W}, {W, W, W}, 1, 0},   {36920, 37920, {W, W, W}, {W, W, W}, 1, 0},
        {37560, 38560, {W, W, W}, {W, W, W}, 1, 0},   {66000, 68000, {B, B, B}, {B, B, B}, 0, 1},
        {68000, 69000, {B, B, B}, {B, B, B}, 1, 0},   {97000, 97600, {W, W, W}, {W, W, W}, 1, 0},
        {112000, 113000, {B, B, B}, {B, B, B}, 0, 1}, {113000, 114000, {B, B, B}, {B, B, B}, 1, 0},
        {150000, 151000, {B, B, B}, {B, B, B}, 0, 1}, {151000, 152000, {B, B, B}, {B, B, B}, 1, 0},
        {177000, 178000, {B, B, B}, {B, B, B}, 0, 1}, {178000, 179000, {B, B, B}, {B, B, B}, 1, 0},
        {187500, 188000, {B, B, B}, {B, B, B}, 0, 1}, {188000, 188500, {B, B, B}, {B, B, B}, 1, 0},
        {208000, 209000, {B, B, B}, {B, B, B}, 0, 1}, {209000, 220000, {B, B, B}, {B, B, B}, 1, 1},
    };
    return table;
}

FadeTable fadeTable = ShowFadeTable();

void ResetFades(FadeTable& table) {
    for (nFadeRow& row : table.rows) row.done = false;
}

void DrawFadeQuad(const float from[3], const float to[3], float fromAlpha, float toAlpha, float t) {
    const float s = 1.0f - t;
    // Colour and alpha interpolate linearly: t of 0 gives the from values and t of 1 gives the to
    // values.
    glColor4f(s * from[0] + t * to[0], s * from[1] + t * to[1], s * from[2] + t * to[2],
              s * fromAlpha + t * toAlpha);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glBegin(GL_QUADS);
    // The quad lies at z -1 under an identity modelview and covers ±10.2 by ±5.2.
    glVertex3f(-10.2f, -5.2f, -1.0f);
    glVertex3f(10.2f, -5.2f, -1.0f);
    glVertex3f(10.2f, 5.2f, -1.0f);
    glVertex3f(-10.2f, 5.2f, -1.0f);
    glEnd();
}

void DrawFades(FadeTable& table, int time) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    for (nFadeRow& row : table.rows) {
        if (row.done) continue;
        const int start = static_cast<int>(row.start);
        const int end = static_cast<int>(row.end);
        if (time >= start && time <= end) {
            // t grows by |toAlpha - fromAlpha| over the row's span, so it reaches 1 at end only
            // when the alphas differ by 1; a row with equal alphas, like the last one, stays at t
            // 0 throughout.
            const float rate = std::fabs((row.toAlpha - row.fromAlpha) / (row.end - row.start));
            // For the 0 to 2000 row at time 500, t is 0.25 and the alpha is 0.75.
            const float t = static_cast<float>(time - start) * rate;
            DrawFadeQuad(row.from, row.to, row.fromAlpha, row.toAlpha, t);
        } else if (time > end) {
            DrawFadeQuad(row.from, row.to, row.fromAlpha, row.toAlpha, 1.0f);
            row.done = true;
        }
    }
    // Lighting and texturing are left disabled; culling and the depth test are restored.
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}
