#pragma once
#include <string>
#include <vector>

#include "xm_writer.h"

// Lays out notes given at absolute tick times as XM pattern rows. Each row starts
// at a tick where something happens and lasts until the next one (its speed,
// set with effect Fxx on the control channel whenever it changes), so every
// note starts exactly on its tick: no grid rounding and no drift over the song.

struct XmNoteEvent {
    int tick = 0;
    int channel = 0;
    uint8_t note = 0;        // 1..96, or kXmKeyOff
    uint8_t instrument = 0;  // 0 = keep the channel's instrument
    int volume = -1;         // 0..64, -1 = the sample's own volume
};

// Fills module.patterns and module.order (module.channels must already be set)
// with `totalTicks` ticks of song. The control channel carries only speed changes
// and must not receive notes. False with a message when two notes share a channel
// and tick, an event lies outside [0, totalTicks), or the song needs more than 256
// patterns.
bool SequenceEvents(std::vector<XmNoteEvent> events, int totalTicks, int controlChannel,
                    XmModule& module, std::string& error);
