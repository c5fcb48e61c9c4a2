/*
 * Defines the single shared entry-point table that the header declares extern.
 */
#include "platform/gl_api.h"

GlEntryPoints gl;
