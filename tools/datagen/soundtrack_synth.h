#pragma once
#include <cstdint>
#include <vector>

#include "xm_writer.h"

// The soundtrack's instruments, synthesized from scratch. Pitched instruments are
// tuned so that a note sounds at its equal-tempered pitch (A-4 = 440 Hz); drums
// play at their recorded speed on C-4.

// Instrument numbers as they appear in the module (1-based, in this order).
enum SoundtrackInstrument : uint8_t {
    kInsKick = 1,
    kInsSnare,
    kInsClap,
    kInsClosedHat,
    kInsOpenHat,
    kInsCrash,
    kInsImpact,  // deep hit with a noise burst, for flashes and section changes
    kInsBass,
    kInsPad,
    kInsLead,
    kInsPluck,
    kInsKeys,  // electric-piano-like FM voice
    kInsBell,
    kInsChip,  // plain square wave
    kInsStab,  // brassy saw stab
    kInsSub,   // long sine bass drum
    kInsZap,   // falling laser blip
    kInsRiser,
    kInsTightKick,  // short kick for quick figures whose hits must stay distinct
    kInsCount
};

// All instruments, index i holding instrument number i + 1.
std::vector<XmInstrument> SynthesizeInstruments();
