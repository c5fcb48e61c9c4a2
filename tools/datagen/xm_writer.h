#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A FastTracker 2 extended module (XM, version 1.04) in memory, and its writer.
// Every instrument carries exactly one sample; patterns are stored unpacked and
// packed on output.

inline constexpr int kXmMaxChannels = 32;
inline constexpr int kXmMaxRows = 256;
inline constexpr int kXmMaxPatterns = 256;
inline constexpr int kXmMaxOrders = 256;
inline constexpr int kXmMaxInstruments = 128;
inline constexpr int kXmMaxEnvelopePoints = 12;
inline constexpr uint8_t kXmKeyOff = 97;   // note value that releases the playing note
inline constexpr uint8_t kXmMiddleC = 49;  // C-4, played at 8363 Hz by an untuned sample

// One pattern cell. note 0 = none, 1..96 = C-0..B-7, 97 = key off; instrument 0 =
// none; volume is the raw volume-column byte (0 = none, 0x10..0x50 = volume 0..64).
struct XmCell {
    uint8_t note = 0;
    uint8_t instrument = 0;
    uint8_t volume = 0;
    uint8_t effect = 0;
    uint8_t param = 0;
};

struct XmPattern {
    int rows = 64;
    std::vector<XmCell> cells;  // rows * channels, row-major
};

struct XmEnvelopePoint {
    uint16_t tick = 0;
    uint16_t value = 0;  // 0..64
};

struct XmEnvelope {
    std::vector<XmEnvelopePoint> points;  // empty = envelope off
    int sustainPoint = -1;                // index into points, -1 = none
};

// Sample data as signed 16-bit values; stored as 8-bit when sixteenBit is false
// (each value's high byte). Loop bounds count sample frames.
struct XmSample {
    std::vector<int16_t> data;
    bool sixteenBit = true;
    uint32_t loopStart = 0;
    uint32_t loopLength = 0;  // 0 = no loop
    uint8_t volume = 64;
    uint8_t panning = 128;
    int8_t relativeNote = 0;
    int8_t finetune = 0;
};

struct XmInstrument {
    std::string name;
    XmSample sample;
    XmEnvelope volumeEnvelope;
    uint16_t fadeout = 0;
    uint8_t vibratoType = 0;  // auto-vibrato: 0 sine, 1 square, 2 ramp down, 3 ramp up
    uint8_t vibratoSweep = 0;
    uint8_t vibratoDepth = 0;
    uint8_t vibratoRate = 0;
};

struct XmModule {
    std::string name;
    int channels = 8;
    int defaultSpeed = 6;  // ticks per row
    int defaultBpm = 125;  // a tick lasts 2.5 / bpm seconds
    std::vector<uint8_t> order;
    std::vector<XmPattern> patterns;
    std::vector<XmInstrument> instruments;
};

// Relative note and finetune that make a sample sound at its recorded pitch
// when it is played back at `rate` samples per second for the note C-4.
struct XmTuning {
    int8_t relativeNote = 0;
    int8_t finetune = 0;
};
XmTuning TuningForMiddleCRate(double rate);

// The module in XM file layout. False with a message in `error` when the module
// breaks a limit of the format (counts, rows, note or envelope values).
bool EncodeXm(const XmModule& module, std::vector<uint8_t>& bytes, std::string& error);
bool WriteXm(const XmModule& module, const std::filesystem::path& path, std::string& error);
