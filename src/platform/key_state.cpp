/*
 * The one definition of the key table; it is zero-initialised, so no key starts pressed.
 */
#include "platform/key_state.h"

bool KeyState[256] = {};
