#pragma once

// Keys pressed so far, indexed by Windows virtual-key code. A key-down event sets
// its entry; nothing clears it again.
inline constexpr int kVirtualKeyEscape = 27;
extern bool KeyState[256];
