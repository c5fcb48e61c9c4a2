#pragma once
// The parts' random numbers come from the C library generator, one shared
// sequence over the whole show (later parts continue what earlier ones drew).
#include <cstdlib>

// A fraction in [0, 1) from the next draw: its low 15 bits over 32768. The show's
// numbers were made for a generator whose values stop at 32767; the low bits keep
// that range where rand() goes up to 2^31 - 1.
inline float UnitRandom() { return float(std::rand() % 32768) / 32768.0f; }
