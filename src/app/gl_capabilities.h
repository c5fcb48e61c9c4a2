#pragma once
#include "app/demo_system.h"

// The level a GL_VERSION string stands for; `previous` when it names none.
// Any major version of 3 or more is the top level.
unsigned GLLevelFromVersion(const char* version, unsigned previous);
// Whether a space-separated extension list names `name` exactly.
bool ExtensionListHas(const char* extensions, const char* name);

void DetectGLVersion(DemoSystem& demo);
bool HasGLLevel(const DemoSystem& demo, unsigned level);
bool HasExtension(const char* name);
// The ARB shader-object family is used below OpenGL 2.0 or when forced.
bool UseArbShaders(const DemoSystem& demo);
// Fills the entry-point table `gl`; false after a message when something the show
// needs is missing.
bool LoadExtensions(DemoSystem& demo);
