#pragma once
// Time windows of the parts, on the clock value the sequencer hands to Frame.

// from <= time <= to: both ends included.
inline bool InWindow(int time, int from, int to) { return from <= time && time <= to; }
// time >= from.
inline bool FromTime(int time, int from) { return time >= from; }
