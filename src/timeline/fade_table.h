#pragma once
#include <vector>

// Timed colour overlays drawn over every frame: each row blends a full-screen quad
// from one colour and opacity to another over its span of the demo clock.
struct nFadeRow {
    float start = 0.0f;  // ms
    float end = 0.0f;    // ms
    float from[3] = {};
    float to[3] = {};
    float fromAlpha = 0.0f;
    float toAlpha = 0.0f;
    bool done = false;  // a finished row is drawn once more at t = 1, then never again
};

struct FadeTable {
    std::vector<nFadeRow> rows;
};

// The show's 22 rows, none done.
FadeTable ShowFadeTable();
extern FadeTable fadeTable;

void ResetFades(FadeTable& table);
// Draws the rows for this time (ms) with the projection that is current.
void DrawFades(FadeTable& table, int time);
void DrawFadeQuad(const float from[3], const float to[3], float fromAlpha, float toAlpha, float t);
