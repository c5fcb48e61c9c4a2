#pragma once
#include "timeline/npart.h"
#include "timeline/part_sequencer.h"

// Holds a timeline slot until the section that belongs there exists: it only clears
// the screen with the current clear colour.
class PlaceholderPart : public nPart {
public:
    void Frame(int time, float step, int subIndex) override;
};

// Nine placeholders, added and mapped to positions 0 to 8.
void RegisterPlaceholderParts(PartSequencer& sequencer);
