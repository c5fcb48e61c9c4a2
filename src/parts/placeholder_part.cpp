/*
 * Fills the nine timeline slots with parts that only clear the colour and depth buffers, each
 * mapped to its own position.
 */
#include "parts/placeholder_part.h"

#include <GL/gl.h>

#include <memory>

void PlaceholderPart::Frame(int, float, int) { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }

void RegisterPlaceholderParts(PartSequencer& sequencer) {
    for (int position = 0; position < 9; ++position) {
        sequencer.AddPart(std::make_unique<PlaceholderPart>());
        sequencer.AddMapping(position, position, 0);
    }
}
