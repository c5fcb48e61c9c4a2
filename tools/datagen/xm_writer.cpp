/*
 * Serialises an XmModule into the XM byte layout and writes it to disk. EncodeXm first runs
 * CheckModule, so no value later cast into a byte or 16-bit slot can overflow. It then uses a
 * ByteWriter to append the header, each pattern in packed form, and, for each instrument, its
 * header, its single sample header and its sample data. Multi-byte values are written low byte
 * first. Fixed headers are padded to the sizes their size fields announce. TuningForMiddleCRate
 * stands apart and only computes a sample's pitch fields.
 */
#include "xm_writer.h"

#include <cmath>
#include <fstream>

namespace {

// The 4-byte size field, eight 16-bit fields from order count to BPM, and the 256-byte order
// table: 4 + 16 + 256 = 276.
constexpr uint32_t kHeaderSizeField = 276;       // header bytes counted from the size field
constexpr uint32_t kInstrumentHeaderSize = 263;  // as FastTracker 2 writes it
// Four 32-bit fields, six single bytes and a 22-byte name: 16 + 2 + 22 = 40, as written at the end
// of WriteInstrument.
constexpr uint32_t kSampleHeaderSize = 40;
// Size field 4, packing type 1, row count 2 and packed size 2.
constexpr uint32_t kPatternHeaderSize = 9;

// Appends to a vector it does not own, low byte first.
struct ByteWriter {
    std::vector<uint8_t>& out;

    void U8(uint8_t v) { out.push_back(v); }
    void U16(uint16_t v) {
        U8(static_cast<uint8_t>(v & 0xFF));
        U8(static_cast<uint8_t>(v >> 8));
    }
    void U32(uint32_t v) {
        U16(static_cast<uint16_t>(v & 0xFFFF));
        U16(static_cast<uint16_t>(v >> 16));
    }
    // Fixed-width text field, cut or padded with `pad`.
    void Text(const std::string& s, size_t width, uint8_t pad = 0) {
        for (size_t i = 0; i < width; ++i) {
            U8(i < s.size() ? static_cast<uint8_t>(s[i]) : pad);
        }
    }
    void Zeros(size_t count) { out.insert(out.end(), count, 0); }
};

// Checks each limit the writers rely on and stops at the first failure, leaving its message in
// error.
bool CheckModule(const XmModule& m, std::string& error) {
    if (m.channels < 1 || m.channels > kXmMaxChannels) {
        error = "channel count must be 1.." + std::to_string(kXmMaxChannels);
        return false;
    }
    if (m.defaultSpeed < 1 || m.defaultSpeed > 31 || m.defaultBpm < 32 || m.defaultBpm > 255) {
        error = "default speed must be 1..31 and BPM 32..255";
        return false;
    }
    if (m.order.empty() || m.order.size() > kXmMaxOrders) {
        error = "order list must hold 1.." + std::to_string(kXmMaxOrders) + " entries";
        return false;
    }
    if (m.patterns.empty() || m.patterns.size() > kXmMaxPatterns) {
        error = "pattern count must be 1.." + std::to_string(kXmMaxPatterns);
        return false;
    }
    for (uint8_t o : m.order) {
        // Order entries index patterns from 0.
        if (o >= m.patterns.size()) {
            error = "order entry " + std::to_string(o) + " names a missing pattern";
            return false;
        }
    }
    for (size_t p = 0; p < m.patterns.size(); ++p) {
        const XmPattern& pat = m.patterns[p];
        if (pat.rows < 1 || pat.rows > kXmMaxRows) {
            error = "pattern " + std::to_string(p) + " must have 1..256 rows";
            return false;
        }
        if (pat.cells.size() != static_cast<size_t>(pat.rows) * m.channels) {
            error = "pattern " + std::to_string(p) + " cell count does not match rows x channels";
            return false;
        }
        for (const XmCell& c : pat.cells) {
            // Instrument numbers in cells count from 1, so a value equal to the instrument count
            // passes. Volume bytes 0x01 to 0x0F are refused.
            if (c.note > kXmKeyOff || c.instrument > m.instruments.size() ||
                (c.volume != 0 && c.volume < 0x10)) {
                error =
                    "pattern " + std::to_string(p) + " holds an invalid note, instrument or volume";
                return false;
            }
        }
    }
    if (m.instruments.size() > kXmMaxInstruments) {
        error = "instrument count must be at most " + std::to_string(kXmMaxInstruments);
        return false;
    }
    for (size_t i = 0; i < m.instruments.size(); ++i) {
        const XmInstrument& ins = m.instruments[i];
        const XmEnvelope& env = ins.volumeEnvelope;
        const XmSample& s = ins.sample;
        const std::string which = "instrument " + std::to_string(i + 1);
        if (env.points.size() > kXmMaxEnvelopePoints ||
            env.sustainPoint >= static_cast<int>(env.points.size())) {
            error = which + ": envelope has too many points or a bad sustain point";
            return false;
        }
        for (size_t k = 0; k < env.points.size(); ++k) {
            if (env.points[k].value > 64 ||
                (k > 0 && env.points[k].tick <= env.points[k - 1].tick)) {
                error = which + ": envelope values must be 0..64 with rising ticks";
                return false;
            }
        }
        // The 2^28 cap keeps the byte length, doubled for 16-bit data, within 32 bits. The loop
        // end is summed in 64 bits, so a huge start plus length cannot wrap.
        if (s.volume > 64 || s.data.size() > (1u << 28) ||
            static_cast<uint64_t>(s.loopStart) + s.loopLength > s.data.size()) {
            error = which + ": sample volume, length or loop out of range";
            return false;
        }
    }
    return true;
}

void WriteHeader(const XmModule& m, ByteWriter& w) {
    w.Text("Extended Module: ", 17);
    w.Text(m.name, 20);
    // 0x1A follows the name, and 0x0104 is version 1.04.
    w.U8(0x1A);
    w.Text("vexo datagen", 20);
    w.U16(0x0104);
    w.U32(kHeaderSizeField);
    w.U16(static_cast<uint16_t>(m.order.size()));
    w.U16(0);  // restart position
    w.U16(static_cast<uint16_t>(m.channels));
    w.U16(static_cast<uint16_t>(m.patterns.size()));
    w.U16(static_cast<uint16_t>(m.instruments.size()));
    w.U16(1);  // linear frequency table
    w.U16(static_cast<uint16_t>(m.defaultSpeed));
    w.U16(static_cast<uint16_t>(m.defaultBpm));
    // The order table is always 256 bytes, zero-filled past the used entries.
    for (size_t i = 0; i < kXmMaxOrders; ++i) {
        w.U8(i < m.order.size() ? m.order[i] : 0);
    }
}

// Packed cell: a flag byte (0x80 | which fields follow), then the present fields.
void PackCell(const XmCell& c, std::vector<uint8_t>& out) {
    // An empty cell packs to the single byte 0x80 and a full one to 6 bytes, so 256 rows of 32
    // channels stay within 49152 bytes and fit the 16-bit size field.
    uint8_t flags = 0x80;
    if (c.note) flags |= 0x01;
    if (c.instrument) flags |= 0x02;
    if (c.volume) flags |= 0x04;
    if (c.effect) flags |= 0x08;
    if (c.param) flags |= 0x10;
    out.push_back(flags);
    if (c.note) out.push_back(c.note);
    if (c.instrument) out.push_back(c.instrument);
    if (c.volume) out.push_back(c.volume);
    if (c.effect) out.push_back(c.effect);
    if (c.param) out.push_back(c.param);
}

void WritePattern(const XmPattern& p, ByteWriter& w) {
    // Packing first gives the data size that the pattern header needs.
    std::vector<uint8_t> packed;
    for (const XmCell& c : p.cells) {
        PackCell(c, packed);
    }
    w.U32(kPatternHeaderSize);
    w.U8(0);  // packing type
    w.U16(static_cast<uint16_t>(p.rows));
    w.U16(static_cast<uint16_t>(packed.size()));
    w.out.insert(w.out.end(), packed.begin(), packed.end());
}

void WriteEnvelopeTable(const XmEnvelope& env, ByteWriter& w) {
    for (int k = 0; k < kXmMaxEnvelopePoints; ++k) {
        // Unused slots are written as zeros, so each table takes 12 × 4 = 48 bytes.
        const bool used = k < static_cast<int>(env.points.size());
        w.U16(used ? env.points[k].tick : 0);
        w.U16(used ? env.points[k].value : 0);
    }
}

void WriteInstrument(const XmInstrument& ins, ByteWriter& w) {
    const XmSample& s = ins.sample;
    const XmEnvelope& env = ins.volumeEnvelope;
    const size_t start = w.out.size();
    w.U32(kInstrumentHeaderSize);
    w.Text(ins.name, 22);
    w.U8(0);   // instrument type
    w.U16(1);  // one sample
    w.U32(kSampleHeaderSize);
    // 96 zero bytes map each note to the instrument's only sample.
    w.Zeros(96);  // every note maps to sample 0
    WriteEnvelopeTable(env, w);
    WriteEnvelopeTable(XmEnvelope{}, w);  // panning envelope unused
    w.U8(static_cast<uint8_t>(env.points.size()));
    w.U8(0);
    // With no sustain point the index is written as 0. The type flag below is what turns sustain
    // off.
    w.U8(static_cast<uint8_t>(env.sustainPoint < 0 ? 0 : env.sustainPoint));
    w.U8(0);     // volume loop start
    w.U8(0);     // volume loop end
    w.Zeros(3);  // panning sustain and loop
    // Bit 0 turns the envelope on and bit 1 turns sustain on. Sustain is set only when points
    // exist.
    uint8_t volumeType = env.points.empty() ? 0 : 1;
    if (!env.points.empty() && env.sustainPoint >= 0) volumeType |= 2;
    w.U8(volumeType);
    w.U8(0);  // panning type
    w.U8(ins.vibratoType);
    w.U8(ins.vibratoSweep);
    w.U8(ins.vibratoDepth);
    w.U8(ins.vibratoRate);
    w.U16(ins.fadeout);
    // Pads up to the announced header size: the fields above take 241 bytes, so 22 zero bytes
    // follow.
    w.Zeros(start + kInstrumentHeaderSize - w.out.size());

    // Frame counts become byte counts: a 1000-frame 16-bit sample is stored with length 2000.
    const uint32_t bytesPerFrame = s.sixteenBit ? 2 : 1;
    w.U32(static_cast<uint32_t>(s.data.size()) * bytesPerFrame);
    w.U32(s.loopStart * bytesPerFrame);
    w.U32(s.loopLength * bytesPerFrame);
    w.U8(s.volume);
    w.U8(static_cast<uint8_t>(s.finetune));
    // Bit 0 sets a forward loop whenever a loop length is given, and 0x10 marks 16-bit data.
    w.U8(static_cast<uint8_t>((s.loopLength > 0 ? 1 : 0) | (s.sixteenBit ? 0x10 : 0)));
    w.U8(s.panning);
    w.U8(static_cast<uint8_t>(s.relativeNote));
    w.U8(0);  // reserved
    // The sample name slot reuses the instrument name.
    w.Text(ins.name, 22);
}

// Sample data is stored as differences between consecutive values.
void WriteSampleData(const XmSample& s, ByteWriter& w) {
    if (s.sixteenBit) {
        // Deltas wrap modulo 2^16 through unsigned arithmetic. Values 100 then -100 store 100 then
        // 65336, which reads back as -200.
        int16_t previous = 0;
        for (int16_t v : s.data) {
            w.U16(
                static_cast<uint16_t>(static_cast<uint16_t>(v) - static_cast<uint16_t>(previous)));
            previous = v;
        }
        return;
    }
    uint8_t previous = 0;
    for (int16_t v : s.data) {
        // Only the high byte is kept: 0x1234 gives 0x12 and -1 gives 0xFF.
        const auto high = static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8);
        w.U8(static_cast<uint8_t>(high - previous));
        previous = high;
    }
}

}  // namespace

// 16726 Hz is exactly 12 semitones above 8363 Hz, giving note 12 and finetune 0. For 44100 Hz the
// interval is about 28.78 semitones, giving note 28 with fine near 100, which the branch below
// turns into note 29 with finetune near -28.
XmTuning TuningForMiddleCRate(double rate) {
    const double semitones = 12.0 * std::log2(rate / 8363.0);
    int note = static_cast<int>(std::floor(semitones));
    // A fraction that rounds to 128 also takes the branch below and becomes the next note with
    // finetune 0.
    int fine = static_cast<int>(std::lround((semitones - note) * 128.0));
    if (fine >= 64) {  // finetune is signed: prefer the nearer note
        ++note;
        fine -= 128;
    }
    return XmTuning{static_cast<int8_t>(note), static_cast<int8_t>(fine)};
}

bool EncodeXm(const XmModule& module, std::vector<uint8_t>& bytes, std::string& error) {
    if (!CheckModule(module, error)) {
        return false;
    }
    // Bytes are cleared only after the module passes its checks, so a failed check leaves them
    // untouched.
    bytes.clear();
    ByteWriter w{bytes};
    WriteHeader(module, w);
    for (const XmPattern& p : module.patterns) {
        WritePattern(p, w);
    }
    // Each instrument's sample data follows directly after its header, before the next instrument
    // starts.
    for (const XmInstrument& ins : module.instruments) {
        WriteInstrument(ins, w);
        WriteSampleData(ins.sample, w);
    }
    return true;
}

bool WriteXm(const XmModule& module, const std::filesystem::path& path, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!EncodeXm(module, bytes, error)) {
        return false;
    }
    // If the file fails to open, the stream is left in a failed state, so the check below reports
    // that too.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}
