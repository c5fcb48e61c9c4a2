#pragma once

// The seed the parts give the random generator where they would seed it from the
// time of day; a fixed value replaces it for reproducible runs.
void SetFixedSeed(unsigned seed);
unsigned TimeBasedSeed();
