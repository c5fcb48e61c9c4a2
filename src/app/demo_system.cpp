/*
 * Defines the global engine object; Reset restores its capability and music flags.
 */
#include "app/demo_system.h"

DemoSystem demoSystem;

void DemoSystem::Reset() {
    capabilities = 0;
    maxTextureUnits = 1;
    musicPlaying = false;
}
