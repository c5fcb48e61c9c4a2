/*
 * Synthesizes every soundtrack instrument as sample data plus XM playback settings. Each
 * instrument function builds a Wave of doubles in one of two ways. It either samples a time
 * function through Render, which calls it once per sample in order so lambdas may carry phase,
 * filter and noise state, or it sums harmonics over a loop holding a whole number of periods.
 * Quantize then scales the wave to int16. Instrument, Drum, Tone and Loop wrap that data in an
 * XmInstrument, choosing the C-4 playback rate so that a note sounds at its pitch.
 * SynthesizeInstruments stores each result at its enum slot.
 */
#include "soundtrack_synth.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kRate = 44100.0;         // recording rate of the one-shot samples
constexpr double kMiddleC = 261.6255653;  // C-4 in Hz

using Wave = std::vector<double>;

// Small deterministic noise source (xorshift32), so every run makes the same bytes.
struct Noise {
    uint32_t state;
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Dividing by 2^31 maps the unsigned state onto [0, 2), so the result lies in [-1, 1).
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    }
};

// Exponential smoother: each sample moves y toward the input by a fixed fraction. Subtracting its
// output from the input, as Snare, Cymbal and Impact do, leaves the high band.
struct OnePoleLowpass {
    double coefficient;
    double y = 0;
    static OnePoleLowpass At(double cutoff) {
        // The coefficient is 1 - exp(-2*pi*fc/rate). For 1500 Hz that is 1 - exp(-0.2137), about
        // 0.192, so y closes about a fifth of the gap each sample.
        return OnePoleLowpass{1.0 - std::exp(-kTwoPi * cutoff / kRate)};
    }
    double Process(double x) {
        y += coefficient * (x - y);
        return y;
    }
};

// Chamberlin state-variable filter; returns the band-pass output.
struct BandPass {
    // Integrator state carried between samples; a fresh filter starts silent.
    double low = 0;
    double band = 0;
    double Process(double x, double cutoff, double damping) {
        // The cutoff is capped at rate/6 (7350 Hz), so f never exceeds 2*sin(pi/6) = 1. For 1200
        // Hz, f is about 0.171.
        const double f = 2.0 * std::sin(kPi * std::min(cutoff, kRate / 6.0) / kRate);
        // low advances from the previous band value before high is formed, and band then uses the
        // new high; reordering these steps changes the response.
        low += f * band;
        // Smaller damping gives a narrower band, so the riser's 0.5 rings more sharply than the
        // clap's 0.9.
        const double high = x - low - damping * band;
        band += f * high;
        return band;
    }
};

// Renders `seconds` of audio from a function of time.
Wave Render(double seconds, const std::function<double(double)>& at) {
    // The sample count is truncated; 0.5 s gives 22050 samples and 2.0 s gives 88200.
    Wave w(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < w.size(); ++i) {
        // Samples are produced strictly in index order. The stateful lambdas rely on this, because
        // each call advances their phase, filter or noise by exactly one sample.
        w[i] = at(static_cast<double>(i) / kRate);
    }
    return w;
}

// Linear fade-in that starts at 0 and reaches 1 after `seconds`; 0.001 s ramps over about 44
// samples.
double Attack(double t, double seconds) { return std::min(1.0, t / seconds); }

std::vector<int16_t> Quantize(const Wave& w) {
    // Starting at 1e-9 keeps the divisor nonzero for a silent wave, which then quantizes to zeros.
    double peak = 1e-9;
    for (double v : w) peak = std::max(peak, std::abs(v));
    // Normalizes so the largest magnitude lands at 0.95 of full scale, about 31129. A wave peaking
    // at 0.5 is scaled by about 62257, so every instrument comes out at the same peak whatever its
    // synthesis gain.
    const double scale = 0.95 * 32767.0 / peak;
    std::vector<int16_t> out(w.size());
    for (size_t i = 0; i < w.size(); ++i) {
        out[i] = static_cast<int16_t>(std::lround(w[i] * scale));
    }
    return out;
}

// Holds at full level until key-off, then fades out over `releaseTicks`.
XmEnvelope Held() { return XmEnvelope{{{0, 64}, {1, 64}}, 1}; }

// Rises over attackTicks, falls to `sustain` over decayTicks, holds until key-off.
XmEnvelope Shaped(uint16_t attackTicks, uint16_t decayTicks, uint16_t sustain) {
    // With no attack the envelope starts at full level, and peakTick is at least 1 so the first
    // two points never share tick 0. Shaped(0, 30, 40) gives (0,64), (1,64), (31,40); Shaped(45,
    // 1, 64) gives (0,0), (45,64), (46,64).
    const uint16_t start = attackTicks == 0 ? 64 : 0;
    const uint16_t peakTick = std::max<uint16_t>(attackTicks, 1);
    // The trailing 2 here, like the 1 in Held, is the index of the envelope's last point.
    return XmEnvelope{
        {{0, start}, {peakTick, 64}, {static_cast<uint16_t>(peakTick + decayTicks), sustain}}, 2};
}

// Spreads 32768 over the release length; releaseTicks must be positive. 12 ticks gives 2730 and 90
// ticks gives 364.
uint16_t FadeoutForRelease(int releaseTicks) { return static_cast<uint16_t>(32768 / releaseTicks); }

// Stores the quantized data and panning, and derives relative note and finetune from the rate at
// which the sample must play on C-4.
XmInstrument Instrument(const char* name, std::vector<int16_t> data, double middleCRate,
                        uint8_t panning) {
    XmInstrument ins;
    ins.name = name;
    ins.sample.data = std::move(data);
    ins.sample.panning = panning;
    const XmTuning tuning = TuningForMiddleCRate(middleCRate);
    ins.sample.relativeNote = tuning.relativeNote;
    ins.sample.finetune = tuning.finetune;
    return ins;
}

// A drum plays at its recording rate on C-4.
XmInstrument Drum(const char* name, const Wave& w, uint8_t panning) {
    // The middle-C rate equals the recording rate, so C-4 plays the drum unchanged.
    return Instrument(name, Quantize(w), kRate, panning);
}

// A pitched one-shot recorded with fundamental `pitch`.
XmInstrument Tone(const char* name, const Wave& w, double pitch, uint8_t panning,
                  int releaseTicks) {
    // Scaling the rate by kMiddleC / pitch makes C-4 sound at middle C. Sub, recorded at C-2
    // (about 65.4 Hz), gets 176400 Hz and plays four times faster, two octaves up.
    XmInstrument ins = Instrument(name, Quantize(w), kRate * kMiddleC / pitch, panning);
    ins.volumeEnvelope = Held();
    ins.fadeout = FadeoutForRelease(releaseTicks);
    return ins;
}

// A looped waveform holding `cycles` whole periods of its fundamental.
XmInstrument Loop(const char* name, const Wave& w, int cycles, uint8_t panning) {
    // Samples per period: Bass gives 64 / 1 = 64 and Lead 12800 / 100 = 128.
    const double period = static_cast<double>(w.size()) / cycles;
    // Playing one period in 1/kMiddleC seconds needs rate = kMiddleC * period: about 16744 Hz for
    // 64 samples and 33488 Hz for 128.
    XmInstrument ins = Instrument(name, Quantize(w), kMiddleC * period, panning);
    // The loop spans the whole buffer. It closes seamlessly because each looped generator here
    // puts a whole number of periods in it.
    ins.sample.loopStart = 0;
    ins.sample.loopLength = static_cast<uint32_t>(w.size());
    return ins;
}

// Sum of band-limited saw voices over a loop of `length` samples; voice v runs
// cycles[v] periods per loop, so the loop closes seamlessly and detuned voices beat.
Wave SawLoop(size_t length, const std::vector<int>& cycles, const std::vector<double>& gains,
             int harmonics, double rolloff, Noise& noise) {
    Wave w(length, 0.0);
    for (size_t v = 0; v < cycles.size(); ++v) {
        // Each voice draws a phase in [0, 2π) from the shared noise, so the voices don't start
        // aligned. Harmonic h is offset by h times that phase, which shifts the whole saw in time.
        const double phase = (noise.Next() + 1.0) * kPi;
        for (int h = 1; h <= harmonics; ++h) {
            // 1/h gives a saw spectrum, and 1/(1+(h/rolloff)^2) softens the top; with rolloff 4,
            // harmonic 4 is halved again.
            const double gain = gains[v] / h / (1.0 + (h / rolloff) * (h / rolloff));
            // An integer h * cycles[v] periods fit in the buffer, so every partial ends where it
            // began.
            const double step = kTwoPi * h * cycles[v] / static_cast<double>(length);
            for (size_t i = 0; i < length; ++i) {
                w[i] += gain * std::sin(step * static_cast<double>(i) + phase * h);
            }
        }
    }
    return w;
}

// Inharmonic square partials: the metallic core of hats and cymbals.
double Metal(double t, double scale) {
    static const double kPartials[] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
    double sum = 0;
    for (double f : kPartials) {
        // Each partial is squared off by its sign, and six ±1 terms divided by six stay within
        // [-1, 1].
        sum += std::sin(kTwoPi * f * scale * t) >= 0 ? 1.0 : -1.0;
    }
    return sum / 6.0;
}

XmInstrument Kick() {
    Noise noise{0x1234567u};
    double phase = 0;
    return Drum("kick",
                Render(0.5,
                       [&](double t) {
                           // Phase is accumulated per sample rather than computed as 2π·f(t)·t,
                           // which keeps the sine continuous while the frequency sweeps. The sweep
                           // starts at 150 Hz and falls toward 45 Hz with a 40 ms time constant.
                           phase += kTwoPi * (45.0 + 105.0 * std::exp(-t / 0.04)) / kRate;
                           const double body = std::sin(phase) * std::exp(-t / 0.28);
                           const double click = 0.3 * noise.Next() * std::exp(-t / 0.004);
                           // tanh soft-clips the summed body and click, and the 1.5 ms attack
                           // starts the drum from zero.
                           return std::tanh(1.6 * (body + click)) * Attack(t, 0.0015);
                       }),
                128);
}

// A short kick with a hard click: quick figures keep every hit distinct and audible
// through the bass.
XmInstrument TightKick() {
    Noise noise{0x1726354u};
    double phase = 0;
    return Drum("tight kick",
                Render(0.25,
                       [&](double t) {
                           // Sweeps from 225 Hz toward 55 Hz, faster than Kick, and the body fades
                           // in about 90 ms.
                           phase += kTwoPi * (55.0 + 170.0 * std::exp(-t / 0.025)) / kRate;
                           const double body = std::sin(phase) * std::exp(-t / 0.09);
                           const double click = 0.6 * noise.Next() * std::exp(-t / 0.006);
                           return std::tanh(2.0 * (body + click)) * Attack(t, 0.001);
                       }),
                128);
}

XmInstrument Snare() {
    Noise noise{0x2345671u};
    OnePoleLowpass low = OnePoleLowpass::At(1500);
    return Drum("snare",
                Render(0.35,
                       [&](double t) {
                           // Two decaying sine partials at 180 and 330 Hz form the drum body.
                           const double tone = (0.6 * std::sin(kTwoPi * 180 * t) +
                                                0.3 * std::sin(kTwoPi * 330 * t)) *
                                               std::exp(-t / 0.05);
                           const double n = noise.Next();
                           // Noise minus its 1500 Hz low-pass keeps the high band for the rattle,
                           // which decays more slowly (130 ms) than the tone.
                           const double crisp = (n - low.Process(n)) * std::exp(-t / 0.13);
                           return (tone + 0.8 * crisp) * Attack(t, 0.001);
                       }),
                124);
}

XmInstrument Clap() {
    Noise noise{0x3456712u};
    BandPass band;
    return Drum("clap",
                Render(0.45,
                       [&](double t) {
                           // The envelope is the maximum, not the sum, of three 6 ms bursts at 0,
                           // 11 and 22 ms plus a 0.7-level tail from 30 ms, so overlaps never
                           // exceed 1.
                           double env = 0;
                           for (double start : {0.0, 0.011, 0.022}) {
                               if (t >= start) env = std::max(env, std::exp(-(t - start) / 0.006));
                           }
                           if (t >= 0.03) env = std::max(env, 0.7 * std::exp(-(t - 0.03) / 0.12));
                           // One band-pass filters the noise throughout, so its state runs on
                           // across the bursts.
                           return band.Process(noise.Next(), 1200, 0.9) * env;
                       }),
                140);
}

// Shared by both hats and the crash. metalScale raises every partial (1.7 for the hats, 2.3 for
// the crash), decay sets the fade and seed gives each its own noise.
Wave Cymbal(double seconds, double decay, double metalScale, uint32_t seed) {
    Noise noise{seed};
    OnePoleLowpass metalLow = OnePoleLowpass::At(6000);
    OnePoleLowpass noiseLow = OnePoleLowpass::At(5000);
    return Render(seconds, [&](double t) {
        const double m = Metal(t, metalScale);
        const double n = noise.Next();
        // Both sources are high-passed by subtracting their own low-pass outputs, so only the
        // bright band remains.
        const double bright = (m - metalLow.Process(m)) * 0.6 + (n - noiseLow.Process(n)) * 0.6;
        return bright * std::exp(-t / decay) * Attack(t, 0.0008);
    });
}

XmInstrument Impact() {
    Noise noise{0x4567123u};
    OnePoleLowpass burstLow = OnePoleLowpass::At(3000);
    OnePoleLowpass tailLow = OnePoleLowpass::At(4000);
    double phase = 0;
    return Drum("impact",
                Render(1.6,
                       [&](double t) {
                           // Uses Kick's accumulated-phase sweep, here from 128 Hz toward 38 Hz,
                           // with a 0.55 s body.
                           phase += kTwoPi * (38.0 + 90.0 * std::exp(-t / 0.06)) / kRate;
                           const double body = std::sin(phase) * std::exp(-t / 0.55);
                           const double n = noise.Next();
                           // One noise sample feeds two filters: its low band makes the short
                           // burst and its high band a quieter 0.5 s tail.
                           const double burst = burstLow.Process(n) * std::exp(-t / 0.09);
                           const double tail = (n - tailLow.Process(n)) * 0.25 * std::exp(-t / 0.5);
                           return std::tanh(1.4 * (body + 1.2 * burst + tail)) * Attack(t, 0.001);
                       }),
                128);
}

XmInstrument Sub() {
    double phase = 0;
    const double pitch = kMiddleC / 4;  // C-2
    return Tone("sub",
                Render(1.6,
                       [&](double t) {
                           // Starts 1.6 times above pitch and glides down within tens of
                           // milliseconds before settling on C-2.
                           phase += kTwoPi * pitch * (1.0 + 0.6 * std::exp(-t / 0.03)) / kRate;
                           return std::tanh(1.3 * std::sin(phase)) * std::exp(-t / 0.9) *
                                  Attack(t, 0.002);
                       }),
                pitch, 128, 12);
}

XmInstrument Zap() {
    double phase = 0;
    return Drum("zap",
                Render(0.35,
                       [&](double t) {
                           // Frequency falls from 2000 Hz toward 200 Hz; tanh(3·sin) flattens the
                           // wave toward a square.
                           phase += kTwoPi * (200.0 + 1800.0 * std::exp(-t / 0.04)) / kRate;
                           return std::tanh(3.0 * std::sin(phase)) * std::exp(-t / 0.12) *
                                  Attack(t, 0.001);
                       }),
                150);
}

XmInstrument Riser() {
    Noise noise{0x5671234u};
    BandPass band;
    constexpr double kLength = 2.0;
    return Drum("riser",
                Render(kLength,
                       [&](double t) {
                           // x runs from 0 to 1 over the two seconds and drives both the
                           // exponential cutoff sweep and the x² swell.
                           const double x = t / kLength;
                           // The cutoff is 300 Hz at x = 0 and about 1549 Hz at x = 0.5. BandPass
                           // caps it at 7350 Hz, which it reaches for the last 0.05 s or so.
                           const double cutoff = 300.0 * std::pow(8000.0 / 300.0, x);
                           return band.Process(noise.Next(), cutoff, 0.5) * x * x;
                       }),
                128);
}

XmInstrument Bass() {
    // One period is built directly, so Loop gets cycles = 1.
    constexpr size_t kPeriod = 64;
    Wave w(kPeriod, 0.0);
    for (size_t i = 0; i < kPeriod; ++i) {
        const double x = kTwoPi * static_cast<double>(i) / kPeriod;
        w[i] = 0.5 * std::sin(x);
        for (int h = 1; h <= 24; ++h) {
            // A saw spectrum with a fourth-order roll-off around harmonic 6, where the level is
            // 1/sqrt(2) of the saw's, plus an extra half-level fundamental.
            w[i] += std::sin(h * x) / h / std::sqrt(1.0 + std::pow(h / 6.0, 4));
        }
    }
    XmInstrument ins = Loop("bass", w, 1, 128);
    // Starts at full level and falls to 40 over 30 ticks; the 6-tick release gives fadeout 5461.
    ins.volumeEnvelope = Shaped(0, 30, 40);
    ins.fadeout = FadeoutForRelease(6);
    return ins;
}

XmInstrument Pad() {
    Noise noise{0x6712345u};
    // Five saws at 198 to 202 cycles sit around the 200 cycles Loop tunes to, and a 100-cycle
    // voice adds the octave below. Neighbours one cycle apart beat once per loop, about every 0.76
    // s on C-4 (200 periods of 261.6 Hz).
    Wave w = SawLoop(64 * 200, {198, 199, 200, 201, 202, 100}, {0.6, 0.8, 1.0, 0.8, 0.6, 0.5}, 12,
                     4.0, noise);
    XmInstrument ins = Loop("pad", w, 200, 128);
    // Swells over 45 ticks, holds full level, and fades over a long 90-tick release.
    ins.volumeEnvelope = Shaped(45, 1, 64);
    ins.fadeout = FadeoutForRelease(90);
    return ins;
}

XmInstrument Lead() {
    constexpr size_t kLength = 128 * 100;
    // The main pulse runs 100 cycles per loop, and a quieter copy one cycle sharp beats against it
    // once per loop, about every 0.38 s on C-4.
    const std::pair<int, double> voices[] = {{100, 1.0}, {101, 0.35}};
    Wave w(kLength, 0.0);
    for (const auto& [cycles, gain] : voices) {
        // Harmonics that are multiples of 10 drop out, since sin(π·h·0.3) is zero at h = 10, 20,
        // 30 and 40.
        for (int h = 1; h <= 40; ++h) {
            // 30% pulse, band-limited with a gentle roll-off.
            const double a =
                gain * (2.0 / (h * kPi)) * std::sin(kPi * h * 0.3) / (1.0 + std::pow(h / 14.0, 2));
            // A whole number of periods per loop again, so the cosine series closes seamlessly.
            const double step = kTwoPi * h * cycles / static_cast<double>(kLength);
            for (size_t i = 0; i < kLength; ++i)
                w[i] += a * std::cos(step * static_cast<double>(i));
        }
    }
    XmInstrument ins = Loop("lead", w, 100, 128);
    ins.volumeEnvelope = Shaped(2, 23, 50);
    ins.fadeout = FadeoutForRelease(12);
    ins.vibratoSweep = 40;
    ins.vibratoDepth = 3;
    ins.vibratoRate = 12;
    return ins;
}

XmInstrument Chip() {
    Wave w(64);
    // First half high, second half low: a 50% square exactly one period long.
    for (size_t i = 0; i < w.size(); ++i) w[i] = i < 32 ? 1.0 : -1.0;
    XmInstrument ins = Loop("chip", w, 1, 128);
    ins.sample.sixteenBit = false;  // an 8-bit square suits the chip voice
    ins.volumeEnvelope = Shaped(0, 12, 44);
    ins.fadeout = FadeoutForRelease(5);
    return ins;
}

// Plucked string (Karplus-Strong): a noise burst circulating in a damped delay line.
XmInstrument Pluck() {
    // The delay sets the pitch: 44100 / 168.5 is about 261.7 Hz, just above middle C.
    constexpr size_t kDelay = 168;
    Noise noise{0x7123456u};
    OnePoleLowpass soften = OnePoleLowpass::At(5000);
    Wave w(static_cast<size_t>(1.6 * kRate), 0.0);
    for (size_t i = 0; i < w.size(); ++i) {
        // The first period of the line is filled with softened noise as the excitation.
        if (i < kDelay) {
            w[i] = soften.Process(noise.Next());
        } else {
            // At i == kDelay there is no sample one further back, so 0 is averaged in.
            const double older = i > kDelay ? w[i - kDelay - 1] : 0.0;
            // Averaging neighbours low-passes each trip around the line, and 0.997 takes a little
            // more off, so the high partials die first.
            w[i] = 0.5 * (w[i - kDelay] + older) * 0.997;
        }
    }
    // The two-point average delays by half a sample, so the loop runs kDelay + 0.5.
    return Tone("pluck", w, kRate / (kDelay + 0.5), 90, 15);
}

XmInstrument Keys() {
    return Tone("keys",
                Render(2.5,
                       [](double t) {
                           // The modulation index decays from 1.85 to a 0.25 floor, giving a
                           // bright attack and a near-sine sustain.
                           const double index = 1.6 * std::exp(-t / 0.35) + 0.25;
                           const double body = std::sin(kTwoPi * kMiddleC * t +
                                                        index * std::sin(kTwoPi * kMiddleC * t));
                           // A brief partial at 14 times middle C, gone within about 30 ms, adds
                           // the strike.
                           const double tine =
                               0.08 * std::sin(kTwoPi * 14 * kMiddleC * t) * std::exp(-t / 0.03);
                           return (body * std::exp(-t / 1.1) + tine) * Attack(t, 0.002);
                       }),
                kMiddleC, 128, 20);
}

XmInstrument Bell() {
    return Tone("bell",
                Render(3.0,
                       [](double t) {
                           // The index starts at 2.2 and decays over 0.6 s. The 3.5 modulator
                           // ratio is not an integer, so the sidebands are inharmonic.
                           const double index = 2.2 * std::exp(-t / 0.6);
                           const double body =
                               std::sin(kTwoPi * kMiddleC * t +
                                        index * std::sin(kTwoPi * 3.5 * kMiddleC * t));
                           // An extra partial at 2.76 times middle C that decays faster than the
                           // body.
                           const double shimmer =
                               0.15 * std::sin(kTwoPi * 2.76 * kMiddleC * t) * std::exp(-t / 0.4);
                           return (body + shimmer) * std::exp(-t / 1.4) * Attack(t, 0.001);
                       }),
                kMiddleC, 170, 40);
}

// Three detuned saws through a closing low-pass: a short brass-like stab.
XmInstrument Stab() {
    return Tone("stab",
                Render(0.6,
                       [](double t) {
                           // The cutoff starts at 5600 Hz and closes toward 600 Hz with a 0.12 s
                           // time constant.
                           const double cutoff = 600.0 + 5000.0 * std::exp(-t / 0.12);
                           double sum = 0;
                           // A detune of ±0.5% is about ±1.3 Hz at middle C, so the three saws
                           // beat slowly.
                           for (double detune : {0.995, 1.0, 1.005}) {
                               const double f = kMiddleC * detune;
                               for (int h = 1; h <= 40; ++h) {
                                   // Fourth-order magnitude roll-off: a harmonic at the cutoff
                                   // gets 1/sqrt(2), and one at twice the cutoff gets about 0.24.
                                   const double weight =
                                       1.0 / std::sqrt(1.0 + std::pow(h * f / cutoff, 4));
                                   sum += weight * std::sin(kTwoPi * h * f * t) / h;
                               }
                           }
                           return sum * std::exp(-t / 0.3) * Attack(t, 0.003);
                       }),
                kMiddleC, 128, 10);
}

}  // namespace

std::vector<XmInstrument> SynthesizeInstruments() {
    // kInsCount is one past the last instrument number, so the list holds exactly the 19
    // instruments.
    std::vector<XmInstrument> list(kInsCount - 1);
    auto set = [&list](SoundtrackInstrument which, XmInstrument ins) {
        // Instrument numbers start at 1, hence slot which - 1. Each enum value is set once below,
        // so no slot keeps its default.
        list[which - 1] = std::move(ins);
    };
    set(kInsKick, Kick());
    set(kInsSnare, Snare());
    set(kInsClap, Clap());
    set(kInsClosedHat, Drum("closed hat", Cymbal(0.12, 0.022, 1.7, 0x11111111u), 160));
    set(kInsOpenHat, Drum("open hat", Cymbal(0.7, 0.22, 1.7, 0x22222222u), 100));
    set(kInsCrash, Drum("crash", Cymbal(2.5, 0.7, 2.3, 0x33333333u), 110));
    set(kInsImpact, Impact());
    set(kInsBass, Bass());
    set(kInsPad, Pad());
    set(kInsLead, Lead());
    set(kInsPluck, Pluck());
    set(kInsKeys, Keys());
    set(kInsBell, Bell());
    set(kInsChip, Chip());
    set(kInsStab, Stab());
    set(kInsSub, Sub());
    set(kInsZap, Zap());
    set(kInsRiser, Riser());
    set(kInsTightKick, TightKick());
    return list;
}
