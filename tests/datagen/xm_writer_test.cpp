// The XM writer and the tick sequencer, checked by loading and rendering their
// output with libopenmpt.
#include "xm_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <libopenmpt/libopenmpt.hpp>
#include <string>
#include <vector>

#include "support/test_paths.h"
#include "xm_sequence.h"

namespace {

constexpr int kRate = 48000;
constexpr double kPi = 3.14159265358979323846;

// Encodes into memory; a failed encode is recorded as a test failure with the writer's message,
// and the bytes are still returned so the test goes on.
std::vector<uint8_t> Encode(const XmModule& module) {
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(EncodeXm(module, bytes, error)) << error;
    return bytes;
}

// Renders mono float frames at kRate; read returns how many frames it produced, which is fewer
// when the song ends first, so the vector is cut to that count.
std::vector<float> RenderMono(const std::vector<uint8_t>& bytes, double seconds) {
    openmpt::module module(bytes.data(), bytes.size());
    std::vector<float> out(static_cast<size_t>(seconds * kRate));
    out.resize(module.read(kRate, out.size(), out.data()));
    return out;
}

// A 64-sample sine period, tuned so that notes sound at their true pitch.
XmInstrument SineInstrument(bool sixteenBit) {
    XmInstrument ins;
    ins.name = sixteenBit ? "sine16" : "sine8";
    for (int i = 0; i < 64; ++i) {
        ins.sample.data.push_back(
            static_cast<int16_t>(std::lround(20000 * std::sin(2 * kPi * i / 64))));
    }
    ins.sample.sixteenBit = sixteenBit;
    ins.sample.loopLength = 64;
    // A 64-sample period played at 64 times the middle C frequency gives one period every 1/261.63
    // s, so middle C sounds at 261.63 Hz and other notes follow by semitones.
    const XmTuning tuning = TuningForMiddleCRate(261.6255653 * 64);
    ins.sample.relativeNote = tuning.relativeNote;
    ins.sample.finetune = tuning.finetune;
    return ins;
}

XmModule OneNoteModule(XmInstrument instrument, uint8_t note) {
    XmModule m;
    // Cells are stored row by row, so row r of channel c is cells[r * channels + c]. Speed 6 at
    // 125 BPM gives 20 ms ticks and 120 ms rows, so the 16 rows last 1.92 s, longer than the
    // one-second render.
    m.channels = 2;
    m.defaultSpeed = 6;
    m.defaultBpm = 125;
    m.order = {0};
    XmPattern p{16, std::vector<XmCell>(16 * 2)};
    // Row 0, channel 0: the note, instrument 1 (instruments count from 1, so 2 is missing in a
    // one-instrument module), and volume column 0x50, which is XM volume 64.
    p.cells[0] = XmCell{note, 1, 0x50, 0, 0};
    m.patterns.push_back(p);
    m.instruments.push_back(std::move(instrument));
    return m;
}

// Frequency from upward zero crossings over the middle of the render.
double MeasuredFrequency(const std::vector<float>& x) {
    // Only the middle half is measured, away from the note's start and the end of the render.
    const size_t from = x.size() / 4;
    const size_t to = x.size() * 3 / 4;
    int crossings = 0;
    size_t first = 0;
    size_t last = 0;
    for (size_t i = from + 1; i < to; ++i) {
        if (x[i - 1] < 0 && x[i] >= 0) {
            if (crossings++ == 0) first = i;
            last = i;
        }
    }
    // Crossings minus one whole periods span last - first samples: for example, 221 crossings
    // 24000 samples apart give 220 * 48000 / 24000 = 440 Hz. Fewer than two crossings give 0,
    // which fails any pitch check.
    return crossings > 1
               ? (crossings - 1) * static_cast<double>(kRate) / static_cast<double>(last - first)
               : 0;
}

TEST(XmWriter, LayoutReadsBackThroughLibopenmpt) {
    XmModule m;
    m.name = "layout";
    m.channels = 4;
    // Pattern 0 appears twice, so the number of orders (3) and the number of patterns (2) are
    // checked separately.
    m.order = {0, 1, 0};
    m.patterns.push_back(XmPattern{16, std::vector<XmCell>(16 * 4)});
    m.patterns.push_back(XmPattern{32, std::vector<XmCell>(32 * 4)});
    m.patterns[1].cells[5 * 4 + 2] = XmCell{kXmMiddleC, 2, 0x30, 0x0F, 0x03};
    m.patterns[1].cells[6 * 4 + 2] = XmCell{kXmKeyOff, 0, 0, 0, 0};
    m.instruments.push_back(SineInstrument(true));
    m.instruments.push_back(SineInstrument(false));
    const std::vector<uint8_t> bytes = Encode(m);

    openmpt::module module(bytes.data(), bytes.size());
    EXPECT_EQ(module.get_metadata("type"), "xm");
    EXPECT_EQ(module.get_metadata("title"), "layout");
    EXPECT_EQ(module.get_num_channels(), 4);
    EXPECT_EQ(module.get_num_orders(), 3);
    EXPECT_EQ(module.get_num_patterns(), 2);
    EXPECT_EQ(module.get_order_pattern(1), 1);
    EXPECT_EQ(module.get_pattern_num_rows(0), 16);
    EXPECT_EQ(module.get_pattern_num_rows(1), 32);
    ASSERT_EQ(module.get_num_instruments(), 2);
    EXPECT_EQ(module.get_instrument_names()[1], "sine8");
    // libopenmpt counts notes one octave higher than XM and marks key-off as 255.
    const auto cell = [&module](int row, int command) {
        return module.get_pattern_row_channel_command(1, row, 2, command);
    };
    EXPECT_EQ(cell(5, openmpt::module::command_note), kXmMiddleC + 12);
    EXPECT_EQ(cell(5, openmpt::module::command_instrument), 2);
    // In XM the volume column bytes 0x10 to 0x50 set volume 0 to 64, so 0x30 comes back as 0x30 -
    // 0x10 = 0x20.
    EXPECT_EQ(cell(5, openmpt::module::command_volume), 0x20);
    EXPECT_EQ(cell(5, openmpt::module::command_parameter), 3);
    EXPECT_EQ(cell(4, openmpt::module::command_note), 0);
    EXPECT_EQ(cell(6, openmpt::module::command_note), 255);
}

// A clean tone at the intended pitch also shows that both delta encodings of the
// sample data decode to the sine that was written.
TEST(XmWriter, TunedSamplesPlayAtTheirPitch) {
    struct Case {
        bool sixteenBit;
        uint8_t note;
        double hz;
    };
    // The expected values put middle C at note 49: 58 is nine semitones higher (261.63 * 2^(9/12)
    // = 440 Hz), 70 is one octave above that, and 37 is one octave below middle C. The tolerance
    // is 0.5 %, which is 2.2 Hz at 440 Hz.
    const Case cases[] = {
        {true, 58, 440.0}, {false, 58, 440.0}, {true, 37, 130.8128}, {false, 70, 880.0}};
    for (const Case& c : cases) {
        const std::vector<float> x =
            RenderMono(Encode(OneNoteModule(SineInstrument(c.sixteenBit), c.note)), 1.0);
        EXPECT_NEAR(MeasuredFrequency(x), c.hz, c.hz * 0.005)
            << (c.sixteenBit ? "16" : "8") << "-bit note " << int(c.note);
    }
}

TEST(XmWriter, RejectsModulesBeyondTheFormat) {
    struct Case {
        const char* what;
        void (*spoil)(XmModule&);
    };
    // Each case breaks one rule of a module that otherwise encodes, and the writer must both
    // refuse it and give a message. The XM limits used are 1 to 32 channels, up to 256 rows per
    // pattern and up to 12 envelope points.
    const Case cases[] = {
        {"no channels", [](XmModule& m) { m.channels = 0; }},
        {"33 channels", [](XmModule& m) { m.channels = 33; }},
        {"empty order list", [](XmModule& m) { m.order.clear(); }},
        {"order names a missing pattern", [](XmModule& m) { m.order = {1}; }},
        {"257 rows",
         [](XmModule& m) {
             // The cell count matches 257 rows, so only the row count is out of range.
             m.patterns[0] = XmPattern{257, std::vector<XmCell>(257 * 2)};
         }},
        {"cells do not fill the rows", [](XmModule& m) { m.patterns[0].cells.pop_back(); }},
        {"note 98", [](XmModule& m) { m.patterns[0].cells[0].note = 98; }},
        {"missing instrument", [](XmModule& m) { m.patterns[0].cells[0].instrument = 2; }},
        {"volume byte below 0x10", [](XmModule& m) { m.patterns[0].cells[0].volume = 5; }},
        {"13 envelope points",
         [](XmModule& m) {
             for (uint16_t k = 0; k < 13; ++k)
                 m.instruments[0].volumeEnvelope.points.push_back({k, 64});
         }},
        {"envelope ticks not rising",
         [](XmModule& m) {
             m.instruments[0].volumeEnvelope.points = {{4, 64}, {4, 0}};
         }},
        {"sustain past the points",
         [](XmModule& m) { m.instruments[0].volumeEnvelope.sustainPoint = 0; }},
        {"loop past the data", [](XmModule& m) { m.instruments[0].sample.loopStart = 1; }},
        {"speed 0", [](XmModule& m) { m.defaultSpeed = 0; }},
    };
    for (const Case& c : cases) {
        XmModule m = OneNoteModule(SineInstrument(true), kXmMiddleC);
        c.spoil(m);
        std::vector<uint8_t> bytes;
        std::string error;
        EXPECT_FALSE(EncodeXm(m, bytes, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(XmWriter, UnwritablePathFails) {
    std::string error;
    // The "no" folder is never created inside the fresh directory, so the file cannot be opened.
    EXPECT_FALSE(WriteXm(OneNoteModule(SineInstrument(true), kXmMiddleC),
                         FreshTempDir() / "no" / "x.xm", error));
    EXPECT_FALSE(error.empty());
}

// A short click, so its start can be found in the render.
XmInstrument Click() {
    XmInstrument ins;
    ins.name = "click";
    // 96 samples at 20000 followed by zeros, 480 samples in all, so each note gives one short
    // burst with a clear start.
    ins.sample.data.assign(96, 20000);
    ins.sample.data.resize(480, 0);
    return ins;
}

XmModule TickModule(int channels) {
    // Patterns and the order list are left empty for SequenceEvents to fill. Only the channel
    // count, the tempo and the click instrument are set here.
    XmModule m;
    m.channels = channels;
    m.defaultBpm = 250;  // 10 ms ticks
    m.instruments.push_back(Click());
    return m;
}

TEST(XmSequence, NotesStartOnTheirExactTicks) {
    // The list mixes close ticks (0 and 7, 300 and 331) with far ones. At 10 ms per tick they
    // should start at 0, 70, 450 ms and so on.
    const int ticks[] = {0, 7, 45, 300, 331, 1234};
    std::vector<XmNoteEvent> events;
    for (int t : ticks) events.push_back(XmNoteEvent{t, 0, kXmMiddleC, 1, 64});
    XmModule m = TickModule(2);
    std::string error;
    ASSERT_TRUE(SequenceEvents(events, 1300, 1, m, error)) << error;
    const std::vector<uint8_t> bytes = Encode(m);
    openmpt::module module(bytes.data(), bytes.size());
    // 1300 ticks of 10 ms make the song exactly 13 s long.
    EXPECT_NEAR(module.get_duration_seconds(), 13.0, 1e-6);

    const std::vector<float> x = RenderMono(bytes, 13.0);
    std::vector<double> startsMs;
    for (size_t i = 1; i < x.size(); ++i) {
        const bool loud = std::abs(x[i]) > 0.05f;
        // A loud sample opens a new onset only when more than 20 ms have passed since the last
        // onset began. The samples of one click therefore count once, while clicks 70 ms apart
        // stay separate.
        if (loud && (startsMs.empty() || i * 1000.0 / kRate - startsMs.back() > 20)) {
            startsMs.push_back(i * 1000.0 / kRate);
        }
    }
    ASSERT_EQ(startsMs.size(), std::size(ticks));
    for (size_t k = 0; k < startsMs.size(); ++k) {
        // Each onset must land within 1 ms of tick * 10 ms; for example, tick 1234 must start at
        // 12340 ms.
        EXPECT_NEAR(startsMs[k], ticks[k] * 10.0, 1.0) << "tick " << ticks[k];
    }
}

TEST(XmSequence, RejectsEventsItCannotPlace) {
    struct Case {
        const char* what;
        std::vector<XmNoteEvent> events;
        int totalTicks;
    };
    // Each case holds one event the sequencer must refuse. Valid ticks run from 0 to totalTicks -
    // 1, so tick 100 of 100 is past the end.
    const Case cases[] = {
        {"two notes on one spot", {{5, 0, 49, 1, 64}, {5, 0, 50, 1, 64}}, 100},
        {"note on the control channel", {{5, 1, 49, 1, 64}}, 100},
        {"note past the end", {{100, 0, 49, 1, 64}}, 100},
        {"negative tick", {{-1, 0, 49, 1, 64}}, 100},
        {"no note value", {{5, 0, 0, 1, 64}}, 100},
        {"volume above 64", {{5, 0, 49, 1, 65}}, 100},
        {"no song", {}, 0},
    };
    for (const Case& c : cases) {
        XmModule m = TickModule(2);
        std::string error;
        EXPECT_FALSE(SequenceEvents(c.events, c.totalTicks, 1, m, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(XmSequence, RejectsASongLongerThanTheOrderList) {
    std::vector<XmNoteEvent> events;
    // One note on every tick fills 257 * 256 ticks, more than the order list can reach.
    for (int t = 0; t < 257 * 256; ++t) events.push_back(XmNoteEvent{t, 0, kXmMiddleC, 1, 64});
    XmModule m = TickModule(2);
    std::string error;
    EXPECT_FALSE(SequenceEvents(events, 257 * 256, 1, m, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
