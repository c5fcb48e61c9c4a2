#include "soundtrack.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

#include "soundtrack_synth.h"
#include "xm_sequence.h"
#include "xm_writer.h"

// The default show's music. Ticks last 10 ms (BPM 250), so every time of the show's
// timeline, all whole multiples of 10 ms, is a tick; the sequencer then starts each
// note exactly on its tick. Each section has its own tempo, fitted so that its bars
// fill the section, and the visual cues (flashes, section changes, beat tables) get
// percussive hits at their exact times.

namespace {

constexpr int kSongTicks = 20950;  // 209.5 s
constexpr double kMsPerTick = 10.0;
constexpr int kTickBpm = 250;  // 2.5 s / 250 = 10 ms per tick

enum Channel : int {
    kChKick,
    kChSnare,
    kChClap,
    kChHat,
    kChAccent,
    kChCymbal,
    kChBass,
    kChPadA,                // three voices
    kChPadB = kChPadA + 3,  // three voices, alternating with A so releases overlap
    kChLead = kChPadB + 3,
    kChArp,
    kChBell,
    kChFx,
    kChPerc,
    kChHarmony,
    kChControl,
    kChannelCount
};

struct ChordVoicing {
    int root;                 // bass note (MIDI)
    std::vector<int> voices;  // three upper notes (MIDI)
};

// A melody note: start and length in 16th steps, MIDI pitch.
struct MelodyNote {
    double step;
    double length;
    int pitch;
};
using Melody = std::vector<MelodyNote>;

// Nothing new starts this shortly before a cue, so every cue is heard as a clear
// attack rather than being masked by something struck just before it.
constexpr int kCueClearTicks = 4;
// Other notes this close to a cue, before or after it, play softer (by
// kCueSpaceVolume / 64), so the cue is the event of its moment.
constexpr int kCueSpaceTicks = 20;
constexpr int kCueSpaceVolume = 48;

// All notes of the song, keyed by (tick, channel): a later note replaces an earlier
// one on the same spot, a release never replaces a note. Cues are the ticks where the
// picture has a flash, a section change or a beat.
struct Song {
    std::map<std::pair<int, int>, XmNoteEvent> events;
    std::vector<int> cueTicks;

    static int Tick(double ms) { return static_cast<int>(std::lround(ms / kMsPerTick)); }

    void Play(double ms, int channel, SoundtrackInstrument instrument, int midi, int volume) {
        const int tick = Tick(ms);
        const int note = midi - 11;  // MIDI 60 (middle C) is XM note C-4 = 49
        if (tick < 0 || tick >= kSongTicks || note < 1 || note > 96) return;
        events[{tick, channel}] = XmNoteEvent{tick, channel, static_cast<uint8_t>(note), instrument,
                                              std::clamp(volume, 0, 64)};
    }
    void Release(double ms, int channel) {
        const int tick = Tick(ms);
        if (tick < 0 || tick >= kSongTicks) return;
        events.emplace(std::make_pair(tick, channel), XmNoteEvent{tick, channel, kXmKeyOff, 0, -1});
    }
    void Drum(double ms, int channel, SoundtrackInstrument instrument, int volume) {
        Play(ms, channel, instrument, 60, volume);
    }
    void Cue(double ms) { cueTicks.push_back(Tick(ms)); }
    // Drops the notes that start within kCueClearTicks before a cue.
    void ClearBeforeCues() {
        for (int cue : cueTicks) {
            auto it = events.lower_bound({cue - kCueClearTicks, 0});
            while (it != events.end() && it->first.first < cue) {
                it = it->second.note == kXmKeyOff ? std::next(it) : events.erase(it);
            }
        }
    }
    // Softens the notes that start near a cue, except those on a cue.
    void SoftenAroundCues() {
        std::vector<int> cues = cueTicks;
        std::sort(cues.begin(), cues.end());
        for (auto& [spot, event] : events) {
            const int tick = spot.first;
            if (event.note == kXmKeyOff) continue;
            const auto next = std::lower_bound(cues.begin(), cues.end(), tick);
            if (next != cues.end() && *next == tick) continue;
            const bool nearNext = next != cues.end() && *next - tick <= kCueSpaceTicks;
            const bool nearPrevious = next != cues.begin() && tick - *(next - 1) <= kCueSpaceTicks;
            if (nearNext || nearPrevious) event.volume = event.volume * kCueSpaceVolume / 64;
        }
    }
    // A big hit for flashes and section changes.
    void Accent(double ms, int volume = 64) {
        Cue(ms);
        Drum(ms, kChAccent, kInsImpact, volume);
        Drum(ms, kChCymbal, kInsCrash, volume * 3 / 4);
    }
};

// A stretch of the song on a 16th-note grid: step s sounds at anchor + s * step
// (odd steps late by `swing` of a step). Notes outside [start, end) are dropped,
// releases past the end are pulled to the end.
struct Section {
    Song& song;
    double start;
    double end;
    double anchor;
    double step;
    double swing = 0;

    double At(double s) const {
        const bool offbeat = std::fmod(std::abs(s), 2.0) == 1.0;
        return anchor + (s + (offbeat ? swing : 0.0)) * step;
    }
    double BarAt(int bar, double s = 0) const { return At(bar * 16 + s); }
    bool Inside(double ms) const { return ms >= start - 0.5 && ms < end - 0.5; }

    void Drum(double s, int channel, SoundtrackInstrument instrument, int volume) const {
        if (Inside(At(s))) song.Drum(At(s), channel, instrument, volume);
    }
    void Note(double s, double length, int channel, SoundtrackInstrument instrument, int midi,
              int volume) const {
        const double on = At(s);
        if (!Inside(on)) return;
        song.Play(on, channel, instrument, midi, volume);
        song.Release(std::min(At(s + length), end), channel);
    }
    void Chord(double s, double length, int firstChannel, SoundtrackInstrument instrument,
               const std::vector<int>& voices, int volume) const {
        for (size_t v = 0; v < voices.size() && v < 3; ++v) {
            Note(s, length, firstChannel + static_cast<int>(v), instrument, voices[v], volume);
        }
    }
    // Drum pattern over one bar: 'X' loud, 'x' soft, '.' rest.
    void Pattern(int bar, const char* steps, int channel, SoundtrackInstrument instrument, int loud,
                 int soft) const {
        for (int s = 0; s < 16 && steps[s]; ++s) {
            if (steps[s] == 'X' || steps[s] == 'x') {
                Drum(bar * 16 + s, channel, instrument, steps[s] == 'X' ? loud : soft);
            }
        }
    }
    // Hats over one bar: 'C' accented closed, 'c' closed, 'o' open, '.' rest.
    void Hats(int bar, const char* steps, int volume) const {
        for (int s = 0; s < 16 && steps[s]; ++s) {
            const char c = steps[s];
            if (c == 'C' || c == 'c')
                Drum(bar * 16 + s, kChHat, kInsClosedHat, c == 'C' ? volume : volume * 2 / 3);
            if (c == 'o') Drum(bar * 16 + s, kChHat, kInsOpenHat, volume);
        }
    }
    // Bass line over one bar: 'r' root, 'o' octave, 'f' fifth; a note lasts until
    // the next one, at most two steps.
    void Bass(int bar, const char* steps, int root, SoundtrackInstrument instrument,
              int volume) const {
        for (int s = 0; s < 16 && steps[s]; ++s) {
            const char c = steps[s];
            if (c == '.') continue;
            int next = s + 1;
            while (next < 16 && steps[next] == '.' && next - s < 2) ++next;
            const int pitch = root + (c == 'o' ? 12 : c == 'f' ? 7 : 0);
            Note(bar * 16 + s, next - s, kChBass, instrument, pitch, volume);
        }
    }
    void Tune(int bar, const Melody& melody, int channel, SoundtrackInstrument instrument,
              int volume, int transpose = 0) const {
        for (const MelodyNote& n : melody) {
            Note(bar * 16 + n.step, n.length, channel, instrument, n.pitch + transpose, volume);
        }
    }
    // Pads alternate between two channel sets so one chord's release overlaps the next.
    void Pad(int bar, double bars, const ChordVoicing& chord, int volume) const {
        Chord(bar * 16, bars * 16, bar % 2 ? kChPadB : kChPadA, kInsPad, chord.voices, volume);
    }
    // Sixteenth-note arpeggio over the chord's voices, an octave up.
    void Arpeggio(int bar, const ChordVoicing& chord, int channel, SoundtrackInstrument instrument,
                  int volume, int octaveShift = 12) const {
        static const int kOrder[] = {0, 1, 2, 1};
        for (int s = 0; s < 16; ++s) {
            Note(bar * 16 + s, 1, channel, instrument, chord.voices[kOrder[s % 4]] + octaveShift,
                 volume);
        }
    }
    // A roll of 16th notes with a volume ramp.
    void Roll(double fromStep, double toStep, int channel, SoundtrackInstrument instrument,
              int fromVolume, int toVolume) const {
        for (double s = fromStep; s < toStep; s += 1) {
            const double x = (s - fromStep) / std::max(1.0, toStep - fromStep - 1);
            Drum(s, channel, instrument,
                 static_cast<int>(fromVolume + (toVolume - fromVolume) * x));
        }
    }
};

// Chords used across the song.
const ChordVoicing kAm{45, {57, 60, 64}};
const ChordVoicing kF{41, {57, 60, 65}};
const ChordVoicing kC{48, {55, 60, 64}};
const ChordVoicing kG{43, {55, 59, 62}};
const ChordVoicing kGsus{43, {55, 60, 62}};
const ChordVoicing kGhigh{43, {59, 62, 67}};
const ChordVoicing kEm{40, {59, 64, 67}};
const ChordVoicing kE{40, {56, 59, 64}};

// ---- 0 - 19.5 s: the disco-ball opening. A pad alone with the two count-ins, a
// plucked arpeggio and a riser into the white flash at 9.5 s; then a four-on-the-floor
// disco groove at 120 BPM that builds over its last bar into the second section.
void ComposeOpening(Song& song) {
    const Section intro{song, 0, 9500, 9500, 125};
    song.Play(0, kChPadA, kInsPad, 60, 14);
    song.Play(0, kChPadA + 1, kInsPad, 64, 14);
    song.Play(0, kChPadA + 2, kInsPad, 71, 14);
    for (int v = 0; v < 3; ++v) song.Release(4750, kChPadA + v);
    song.Play(4750, kChPadB, kInsPad, 57, 15);
    song.Play(4750, kChPadB + 1, kInsPad, 64, 15);
    song.Play(4750, kChPadB + 2, kInsPad, 67, 15);
    for (int v = 0; v < 3; ++v) song.Release(9500, kChPadB + v);
    song.Play(4750, kChBass, kInsBass, 41, 22);
    song.Release(9500, kChBass);
    // The count-in words "eins", "zwei" pop up twice.
    const std::pair<double, int> countIn[] = {{1000, 81}, {1300, 76}, {5770, 84}, {6070, 79}};
    for (const auto& [ms, pitch] : countIn) {
        song.Play(ms, kChBell, kInsBell, pitch, 34);
        song.Drum(ms, kChClap, kInsClap, 24);
    }
    const int arpeggio[] = {65, 69, 72, 76, 79, 76, 72, 69};
    for (int i = 0; i < 16; ++i) {
        intro.Note(-32 + 2 * i, 2, kChArp, kInsPluck, arpeggio[i % 8], 10 + i);
    }
    song.Drum(7400, kChFx, kInsRiser, 30);
    song.Accent(9500);

    const Section groove{song, 9500, 19500, 9500, 125};
    const ChordVoicing chords[] = {kAm, kF, kC, kG, kGsus};
    for (int bar = 0; bar < 5; ++bar) {
        const ChordVoicing& chord = chords[bar];
        groove.Pattern(bar, "X...X...X...X...", kChKick, kInsKick, 60, 60);
        groove.Pad(bar, 1, chord, 15);
        if (bar >= 1) {
            groove.Pattern(bar, "....X.......X...", kChClap, kInsClap, 46, 46);
            groove.Hats(bar, bar == 1 ? "c.o.c.o.c.o.c.o." : "ccocccoccco.ccoc", 24);
            groove.Arpeggio(bar, chord, kChArp, kInsPluck, 18);
        }
        groove.Bass(bar, bar < 4 ? "r.o.r.o.r.o.r.o." : "rrrrrrrroooooooo", chord.root, kInsBass,
                    42);
    }
    groove.Roll(64, 72, kChSnare, kInsSnare, 18, 30);
    groove.Roll(72, 80, kChSnare, kInsSnare, 34, 54);
    song.Drum(17400, kChFx, kInsRiser, 34);
}

// ---- 19.5 - 57 s: logo, collage and the mouth scene. The main groove (about 124
// BPM), five half-note-triplet stabs on the zoom flashes at 35 s, then the groove
// again (about 119 BPM) with a bell sparkle for the petals and a lead for the mouth.
void ComposeCollage(Song& song) {
    song.Accent(19500);
    const Section first{song, 19500, 35000, 19500, 15500.0 / 8 / 16};
    const ChordVoicing chordsA[] = {kF, kGhigh, kEm, kAm};
    const Melody melodyA[] = {
        {{0, 3, 72}, {3, 3, 69}, {6, 2, 72}, {8, 4, 74}, {12, 2, 72}, {14, 2, 69}},
        {{0, 3, 71}, {3, 3, 74}, {6, 6, 79}, {12, 2, 76}, {14, 2, 74}},
        {{0, 6, 76}, {6, 2, 74}, {8, 4, 71}, {12, 4, 67}},
        {{0, 3, 69}, {3, 3, 72}, {6, 4, 76}, {10, 2, 74}, {12, 4, 72}},
    };
    for (int bar = 0; bar < 8; ++bar) {
        const ChordVoicing& chord = chordsA[bar % 4];
        first.Pattern(bar, "X...X...X...X...", kChKick, kInsKick, 60, 60);
        first.Pattern(bar, "....X.......X...", kChClap, kInsClap, 46, 46);
        first.Hats(bar, "ccocccoccco.ccoc", 24);
        first.Bass(bar, "r.or..o.r.or..o.", chord.root, kInsBass, 44);
        first.Pad(bar, 1, chord, 14);
        if (bar < 4) {
            first.Arpeggio(bar, chord, kChArp, kInsPluck, 18);
        } else {
            first.Tune(bar, melodyA[bar % 4], kChLead, kInsLead, 34);
        }
    }
    first.Roll(7 * 16 + 8, 8 * 16, kChSnare, kInsSnare, 24, 48);

    // The zoom-and-pan flashes: half-note triplets at 125 BPM, 640 ms apart.
    const ChordVoicing stabs[] = {kAm, kAm, kF, kF, kG, kE};
    for (int k = 0; k < 6; ++k) {
        const double ms = 35000 + 640.0 * k;
        song.Cue(ms);
        song.Drum(ms, kChAccent, kInsImpact, k < 5 ? 60 : 48);
        for (int v = 0; v < 3; ++v) {
            song.Play(ms, kChPadB + v, kInsStab, stabs[k].voices[v], 40);
            song.Release(ms + 500, kChPadB + v);
        }
        song.Play(ms, kChBass, kInsBass, stabs[k].root, 44);
        song.Release(ms + 500, kChBass);
    }
    song.Drum(35000, kChCymbal, kInsCrash, 48);
    for (int v = 0; v < 3; ++v) {
        song.Play(35000, kChPadA + v, kInsPad, kAm.voices[v], 12);
        song.Release(38840, kChPadA + v);
    }
    song.Drum(36740, kChFx, kInsRiser, 26);
    for (int k = 1; k <= 5; ++k) song.Drum(38200 + 120.0 * k, kChSnare, kInsSnare, 24 + 6 * k);

    const Section second{song, 38840, 57000, 38840, 18160.0 / 9 / 16};
    const ChordVoicing chordsB[] = {kAm, kF, kC, kG, kAm, kF, kC, kG, kE};
    const Melody melodyB[] = {
        {{0, 2, 76}, {2, 2, 81}, {4, 2, 84}, {6, 2, 83}, {8, 4, 81}, {12, 4, 76}},
        {{0, 2, 77}, {2, 2, 81}, {4, 2, 84}, {6, 2, 81}, {8, 4, 79}, {12, 2, 77}, {14, 2, 76}},
        {{0, 2, 76}, {2, 2, 79}, {4, 4, 84}, {8, 2, 86}, {10, 2, 88}, {12, 4, 86}},
        {{0, 4, 83}, {4, 2, 79}, {6, 2, 81}, {8, 4, 83}, {12, 4, 86}},
    };
    song.Accent(38840, 52);
    for (int bar = 0; bar < 9; ++bar) {
        const ChordVoicing& chord = chordsB[bar];
        second.Pad(bar, 1, chord, 14);
        if (bar == 8) {
            second.Pattern(bar, "X...X...........", kChKick, kInsKick, 56, 56);
            second.Bass(bar, "r...............", chord.root, kInsBass, 40);
            second.Roll(8 * 16 + 4, 9 * 16, kChSnare, kInsSnare, 16, 50);
            continue;
        }
        second.Pattern(bar, "X...X...X...X...", kChKick, kInsKick, 60, 60);
        second.Pattern(bar, "....X.......X...", kChClap, kInsClap, 46, 46);
        second.Hats(bar, "ccocccoccco.ccoc", 24);
        second.Bass(bar, "r.or..o.r.or..o.", chord.root, kInsBass, 44);
        if (bar >= 1 && bar <= 3) {
            for (int s = 2; s < 16; s += 4) {
                second.Note(bar * 16 + s, 2, kChBell, kInsBell,
                            chord.voices[(s / 4 + bar) % 3] + 24, 20);
            }
        }
        if (bar >= 4) second.Tune(bar, melodyB[bar % 4], kChLead, kInsLead, 32);
    }
    song.Drum(54900, kChFx, kInsRiser, 30);
}

// ---- 57 - 68 s: slideshow and line scene. A lighter interlude at 109 BPM: half-time
// drums, electric-piano comping over ii-V-I, a plucked tune; it thins out into the
// fade to black.
void ComposeInterlude(Song& song) {
    song.Accent(57000, 56);
    const Section s{song, 57000, 68000, 57000, 137.5};
    const ChordVoicing chords[] = {
        {38, {60, 65, 69}}, {43, {59, 65, 67}}, {36, {59, 64, 67}}, {45, {60, 64, 67}}};
    const Melody tune[] = {
        {{0, 2, 69}, {2, 2, 72}, {4, 4, 74}, {8, 2, 77}, {10, 2, 76}, {12, 4, 74}},
        {{0, 2, 71}, {2, 2, 74}, {4, 4, 77}, {8, 2, 76}, {10, 2, 74}, {12, 4, 71}},
        {{0, 2, 72}, {2, 2, 76}, {4, 4, 79}, {8, 4, 83}, {12, 4, 79}},
        {{0, 2, 69}, {2, 2, 72}, {4, 4, 76}, {8, 4, 79}, {12, 4, 76}},
    };
    for (int bar = 0; bar < 4; ++bar) {
        const ChordVoicing& chord = chords[bar];
        s.Pattern(bar, "X......x..X.....", kChKick, kInsKick, 56, 40);
        s.Pattern(bar, "........X.......", kChSnare, kInsSnare, 44, 44);
        s.Hats(bar, "c.c.C.c.c.c.C.c.", 20);
        s.Chord(bar * 16, 6, kChPadB, kInsKeys, chord.voices, 24);
        s.Chord(bar * 16 + 6, 4, kChPadB, kInsKeys, chord.voices, 20);
        s.Chord(bar * 16 + 10, 6, kChPadB, kInsKeys, chord.voices, 22);
        s.Chord(bar * 16, 16, kChPadA, kInsPad, chord.voices, 10);
        s.Note(bar * 16, 6, kChBass, kInsBass, chord.root, 36);
        s.Note(bar * 16 + 10, 4, kChBass, kInsBass, chord.root, 32);
        s.Tune(bar, tune[bar], kChArp, kInsPluck, 30);
    }
    s.Chord(64, 8, kChPadA, kInsPad, chords[3].voices, 12);
    s.Note(64, 6, kChBass, kInsBass, chords[3].root, 30);
    song.Drum(65900, kChFx, kInsRiser, 28);
}

// The fourth section's beat table: the part reacts 180 ms after each listed time,
// from entry 7 on. Mode 2 flashes the caption, mode 1 toggles the threshold look.
struct TableBeat {
    int ms;
    int mode;
};
const TableBeat kPhotoBeats[] = {
    {69300, 3}, {69600, 3}, {70000, 3}, {70340, 3}, {70620, 3}, {71200, 3}, {71600, 3}, {71900, 3},
    {72400, 3}, {72680, 3}, {73550, 3}, {74000, 3}, {74300, 3}, {75300, 3}, {75900, 2}, {76360, 2},
    {76660, 3}, {76800, 2}, {77250, 3}, {77400, 2}, {77820, 3}, {78270, 2}, {78720, 2}, {79000, 1},
    {79170, 3}, {79600, 1}, {79750, 3}, {80040, 3}, {80190, 1}, {80360, 3}, {81060, 3}, {81360, 1},
    {81510, 3}, {81960, 3}, {82100, 3}, {82540, 3}, {82980, 3}, {83420, 3}, {83730, 3}, {83870, 3},
    {84320, 3}, {84450, 3}, {84750, 3}, {84900, 3}, {85330, 3}, {85770, 3}, {86070, 3}, {86230, 3},
};
constexpr int kBeatReactionMs = 180;

// ---- 68 - 97 s: beat-synchronised photo planes. A syncopated funk groove at about
// 102 BPM whose kicks are the part's beat table, claps and bells on the caption
// flashes, zaps on the threshold toggles; then a dreamier stretch for the hearts.
void ComposePhotoBeats(Song& song) {
    song.Accent(68000, 60);
    // The table's beats sit near a 147.35 ms sixteenth grid; bars start where the
    // recurring kick figure begins.
    const Section s{song, 68000, 97000, 69013.45, 147.35};
    const ChordVoicing am7{45, {55, 60, 64}};
    const ChordVoicing d9{38, {54, 60, 64}};
    const ChordVoicing fmaj7{41, {57, 60, 64}};
    const ChordVoicing e7{40, {56, 62, 64}};
    const ChordVoicing em7{40, {55, 59, 62}};
    const ChordVoicing dm7{38, {57, 60, 65}};
    const ChordVoicing chords[] = {am7, d9, am7, d9, am7, d9, fmaj7, e7, fmaj7, em7, dm7, e7};
    auto chordAt = [&](double ms) -> const ChordVoicing& {
        const int bar = static_cast<int>(std::floor((ms - s.anchor) / (16 * s.step)));
        return chords[std::clamp(bar, 0, 11)];
    };

    for (int v = 0; v < 3; ++v) song.Play(68000, kChPadA + v, kInsPad, am7.voices[v], 16);
    s.Roll(-6, 0, kChHat, kInsClosedHat, 10, 24);
    for (size_t i = 0; i < std::size(kPhotoBeats); ++i) {
        const double ms = kPhotoBeats[i].ms + kBeatReactionMs;
        const double next =
            i + 1 < std::size(kPhotoBeats) ? kPhotoBeats[i + 1].ms + kBeatReactionMs : ms + 300;
        const ChordVoicing& chord = chordAt(ms);
        song.Cue(ms);
        song.Drum(ms, kChKick, kInsTightKick, 64);
        const int step = static_cast<int>(std::lround((ms - s.anchor) / s.step)) % 16;
        song.Play(ms, kChBass, kInsBass, chord.root + (step % 8 == 0 ? 0 : step % 2 ? 12 : 7), 46);
        // Short notes, so each beat of a quick figure starts from near silence.
        song.Release(ms + std::min(0.6 * (next - ms), 2 * s.step), kChBass);
        if (kPhotoBeats[i].mode == 2) {
            song.Drum(ms, kChClap, kInsClap, 54);
            song.Play(ms, kChBell, kInsBell, chord.voices[2] + 24, 30);
        } else if (kPhotoBeats[i].mode == 1) {
            song.Drum(ms, kChPerc, kInsZap, 40);
        }
    }
    for (int bar = 0; bar < 8; ++bar) {
        const ChordVoicing& chord = chords[bar];
        s.Pattern(bar, "....X.......X...", kChSnare, kInsSnare, 34, 34);
        s.Hats(bar, "CcccCcccCcccCccc", 22);
        s.Chord(bar * 16 + 6, 2, kChPadB, kInsKeys, chord.voices, 20);
        s.Chord(bar * 16 + 14, 2, kChPadB, kInsKeys, chord.voices, 18);
        s.Chord(bar * 16, 16, kChPadA, kInsPad, chord.voices, 12);
    }
    const Melody hearts[] = {
        {{0, 4, 71}, {4, 4, 74}, {8, 6, 76}, {14, 2, 79}},
        {{0, 4, 77}, {4, 4, 76}, {8, 4, 74}, {12, 4, 72}},
    };
    for (int bar = 8; bar < 12; ++bar) {
        const ChordVoicing& chord = chords[bar];
        s.Pad(bar, 1, chord, 16);
        s.Note(bar * 16, 6, kChBass, kInsBass, chord.root, 38);
        s.Note(bar * 16 + 6, 4, kChBass, kInsBass, chord.root + 12, 32);
        s.Note(bar * 16 + 10, 6, kChBass, kInsBass, chord.root, 36);
        if (bar == 11) {
            s.Pattern(bar, "X.......X.......", kChKick, kInsKick, 50, 50);
            s.Roll(bar * 16 + 4, bar * 16 + 16, kChSnare, kInsSnare, 14, 48);
            continue;
        }
        s.Pattern(bar, "X.....X...X.....", kChKick, kInsKick, 50, 50);
        s.Pattern(bar, "....X.......X...", kChClap, kInsClap, 36, 36);
        s.Hats(bar, "c.C.c.C.c.C.c.C.", 18);
        s.Arpeggio(bar, chord, kChArp, kInsBell, 12 + 2 * (bar - 8), 24);
        if (bar == 9 || bar == 10) s.Tune(bar, hearts[bar - 9], kChLead, kInsLead, 30);
    }
    song.Drum(94900, kChFx, kInsRiser, 30);
}

// ---- 97 - 113 s: beat-pulsed scene. Heavy half-time at about 102 BPM; every bar
// starts with a big hit on the part's beat, under a slow, warm minor theme.
void ComposePulse(Song& song) {
    const int kStabChannels[] = {kChArp, kChBell, kChHarmony};
    song.Accent(97000);
    const double beats[] = {97840, 100200, 102550, 104890, 107250, 109600, 111952};
    const ChordVoicing chords[] = {{38, {57, 62, 65}}, {34, {58, 62, 65}}, {31, {55, 58, 62}},
                                   {33, {57, 61, 64}}, {38, {57, 62, 65}}, {34, {58, 62, 65}},
                                   {33, {57, 61, 64}}};
    const Melody theme[] = {
        {{0, 8, 74}, {8, 4, 77}, {12, 4, 76}}, {{0, 12, 74}, {12, 4, 72}},
        {{0, 8, 70}, {8, 4, 74}, {12, 4, 72}}, {{0, 8, 69}, {8, 4, 73}, {12, 4, 76}},
        {{0, 8, 77}, {8, 4, 81}, {12, 4, 79}}, {{0, 8, 77}, {8, 8, 74}},
    };
    const Section pickup{song, 97000, 97840, 97840, 147};
    pickup.Roll(-5, 0, kChSnare, kInsSnare, 24, 50);
    for (int bar = 0; bar < 7; ++bar) {
        const double end = bar + 1 < 7 ? beats[bar + 1] : 113000;
        const Section s{song, beats[bar], std::min(end, 113000.0), beats[bar],
                        (end - beats[bar]) / 16};
        const ChordVoicing& chord = chords[bar];
        s.Chord(0, 16, bar % 2 ? kChPadB : kChPadA, kInsPad, chord.voices, 16);
        if (bar == 6) {
            s.Note(0, 6, kChBass, kInsBass, chord.root + 12, 34);
            continue;
        }
        if (bar < 5) {
            song.Cue(beats[bar]);
            song.Drum(beats[bar], kChAccent, kInsImpact, 60);
        }
        song.Drum(beats[bar], kChCymbal, kInsCrash, 44);
        for (int v = 0; v < 3; ++v) {
            s.Note(0, 3, kStabChannels[v], kInsStab, chord.voices[v], 34);
        }
        s.Note(0, 10, kChPerc, kInsSub, chord.root + 12, 54);
        s.Pattern(0, "X.........X.....", kChKick, kInsKick, 62, 62);
        s.Pattern(0, "........X.......", kChSnare, kInsSnare, 54, 54);
        s.Hats(0, "c.C.c.C.c.C.c.o.", 22);
        s.Note(10, 6, kChBass, kInsBass, chord.root + 12, 40);
        s.Tune(0, theme[bar], kChLead, kInsLead, 32);
    }
    song.Drum(110900, kChFx, kInsRiser, 32);
}

// The note two degrees below a note of the C major scale.
int DiatonicThirdBelow(int pitch) {
    static const int kScale[] = {0, 2, 4, 5, 7, 9, 11};
    int octave = pitch / 12;
    int degree = 0;
    while (degree < 6 && kScale[degree] < pitch % 12) ++degree;
    degree -= 2;
    if (degree < 0) {
        degree += 7;
        --octave;
    }
    return octave * 12 + kScale[degree];
}

// ---- 113 - 151 s: greetings. Cheerful 120 BPM house in C major (I-V-vi-IV) with a
// bright lead; each greeting pops up with a bell.
void ComposeGreetings(Song& song) {
    song.Accent(113000);
    const Section s{song, 113000, 151000, 113000, 125};
    const ChordVoicing chords[] = {kC, kG, kAm, kF};
    const Melody melody[] = {
        {{0, 2, 76}, {2, 2, 79}, {4, 4, 84}, {8, 2, 83}, {10, 2, 79}, {12, 4, 76}},
        {{0, 2, 74}, {2, 2, 79}, {4, 4, 83}, {8, 2, 81}, {10, 2, 79}, {12, 4, 74}},
        {{0, 2, 72}, {2, 2, 76}, {4, 4, 81}, {8, 2, 79}, {10, 2, 76}, {12, 4, 72}},
        {{0, 2, 69}, {2, 2, 72}, {4, 4, 77}, {8, 2, 76}, {10, 2, 74}, {12, 4, 72}},
    };
    for (int bar = 0; bar < 19; ++bar) {
        const ChordVoicing& chord = chords[bar % 4];
        s.Pad(bar, 1, chord, 14);
        if (bar == 18) {
            s.Pattern(bar, "X...X...........", kChKick, kInsKick, 56, 56);
            s.Note(bar * 16, 8, kChBass, kInsBass, chord.root, 38);
            continue;
        }
        s.Pattern(bar, "X...X...X...X...", kChKick, kInsKick, 60, 60);
        s.Bass(bar, "..r...r...r...ro", chord.root, kInsBass, 44);
        if (bar < 2) {
            s.Hats(bar, "c.c.c.c.c.c.c.c.", 22);
            continue;
        }
        s.Pattern(bar, "....X.......X...", kChClap, kInsClap, 46, 46);
        s.Hats(bar, "ccocccoccco.ccoc", 24);
        s.Tune(bar, melody[bar % 4], kChLead, kInsLead, 32);
        if (bar >= 10) {
            for (const MelodyNote& n : melody[bar % 4]) {
                s.Note(bar * 16 + n.step, n.length, kChHarmony, kInsLead,
                       DiatonicThirdBelow(n.pitch), 20);
            }
            s.Arpeggio(bar, chord, kChArp, kInsPluck, 14, 12);
        }
    }
    for (int ms : {117000, 121000, 124000, 128000, 133000, 137000, 142000, 146000}) {
        const int top = chords[((ms - 113000) / 2000) % 4].voices[2] + 24;
        song.Play(ms, kChBell, kInsBell, top, 36);
        song.Play(ms + 125, kChBell, kInsBell, top + 5, 30);
    }
    song.Drum(148900, kChFx, kInsRiser, 30);
}

// ---- 151 - 178 s: shattering object and picture flipper. A fast (151 BPM) chiptune
// romp with square-wave bass, arpeggios and melody, a "1UP" jingle when the flipper
// starts.
void ComposeFlipper(Song& song) {
    song.Accent(151000);
    const Section s{song, 151000, 178000, 151000, 27000.0 / 17 / 16};
    const ChordVoicing chords[] = {
        {45, {69, 72, 76}}, {41, {65, 69, 72}}, {48, {67, 72, 76}}, {43, {67, 71, 74}}};
    const ChordVoicing lastChord{40, {68, 71, 76}};
    const Melody melody[] = {
        {{0, 2, 81}, {2, 2, 84}, {4, 2, 88}, {6, 2, 86}, {8, 4, 84}, {12, 2, 83}, {14, 2, 84}},
        {{0, 2, 81}, {2, 2, 77}, {4, 2, 81}, {6, 2, 84}, {8, 4, 89}, {12, 4, 88}},
        {{0, 2, 79}, {2, 2, 76}, {4, 2, 79}, {6, 2, 84}, {8, 4, 88}, {12, 2, 86}, {14, 2, 84}},
        {{0, 4, 83}, {4, 4, 86}, {8, 4, 91}, {12, 2, 89}, {14, 2, 86}},
    };
    for (int bar = 0; bar < 17; ++bar) {
        const ChordVoicing& chord = bar == 16 ? lastChord : chords[bar % 4];
        if (bar == 16) {
            s.Bass(bar, "r.r.r.r.r.r.r.r.", chord.root, kInsChip, 30);
            s.Roll(bar * 16, bar * 16 + 16, kChSnare, kInsSnare, 20, 50);
            s.Arpeggio(bar, chord, kChArp, kInsChip, 14, 0);
            continue;
        }
        s.Pattern(bar, "X.....X...X.....", kChKick, kInsKick, 60, 60);
        s.Hats(bar, "C.c.C.c.C.c.C.c.", 22);
        s.Bass(bar, "r.o.r.o.r.o.r.o.", chord.root, kInsChip, 30);
        if (bar >= 2) {
            s.Pattern(bar, "....X.......X...", kChSnare, kInsSnare, 50, 50);
            s.Arpeggio(bar, chord, kChArp, kInsChip, 14, 0);
        }
        if (bar >= 4) s.Tune(bar, melody[bar % 4], kChLead, kInsChip, 24, bar >= 12 ? 12 : 0);
    }
    song.Drum(154500, kChCymbal, kInsCrash, 40);
    song.Drum(156400, kChAccent, kInsImpact, 44);
    const int jingle[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i) {
        song.Play(157000 + 60.0 * i, kChBell, kInsChip, jingle[i], 30);
    }
    song.Release(157000 + 60.0 * 4 + 100, kChBell);
    song.Drum(175900, kChFx, kInsRiser, 30);
}

// ---- 178 - 188 s: the spray-painted title. Swaggering boom-bap at 96 BPM in C minor
// with a long sine bass drum and brassy stabs; zaps on the two lens flares.
void ComposeTitle(Song& song) {
    song.Accent(178000);
    Section s{song, 178000, 187500, 178000, 156.25};
    s.swing = 0.3;
    const ChordVoicing chords[] = {
        {36, {60, 63, 67}}, {32, {60, 63, 68}}, {29, {60, 65, 68}}, {31, {59, 62, 67}}};
    const Melody riff[] = {
        {{0, 2, 67}, {3, 1, 72}, {4, 2, 75}, {6, 2, 74}, {8, 6, 72}},
        {{0, 2, 75}, {3, 1, 72}, {4, 4, 68}, {8, 6, 67}},
        {{0, 2, 65}, {3, 1, 68}, {4, 2, 72}, {6, 2, 70}, {8, 6, 68}},
        {{0, 2, 67}, {3, 1, 71}, {4, 4, 74}, {8, 4, 77}, {12, 4, 74}},
    };
    for (int bar = 0; bar < 4; ++bar) {
        const ChordVoicing& chord = chords[bar];
        s.Pattern(bar, "X......X..X.....", kChKick, kInsKick, 62, 62);
        s.Pattern(bar, "....X.......X...", kChSnare, kInsSnare, 50, 50);
        s.Pattern(bar, "....X.......X...", kChClap, kInsClap, 36, 36);
        s.Hats(bar, "c.c.c.c.c.c.c.o.", 24);
        s.Note(bar * 16, 10, kChFx, kInsSub, chord.root + 12, 58);
        s.Note(bar * 16 + 10, 6, kChFx, kInsSub, chord.root + 12, 50);
        s.Chord(bar * 16, 2, kChPadB, kInsStab, chord.voices, 30);
        s.Chord(bar * 16 + 6, 2, kChPadB, kInsStab, chord.voices, 24);
        s.Pad(bar, 1, chord, 10);
        s.Tune(bar, riff[bar], kChLead, kInsLead, 30, -12);
    }
    song.Drum(181000, kChPerc, kInsZap, 40);
    song.Drum(182000, kChPerc, kInsZap, 40);
}

// ---- 188 - 209.5 s: the spray-painted credits. A mellow 96 BPM outro: electric
// piano over Fmaj7-Em7-Dm7-Cmaj7, brushed-soft drums, a plucked tune, and a last
// chord that has faded out by the end of the show.
void ComposeCredits(Song& song) {
    song.Accent(188000, 52);
    Section s{song, 188000, 208000, 188000, 156.25};
    s.swing = 0.2;
    const ChordVoicing chords[] = {
        {41, {57, 60, 64}}, {40, {55, 59, 62}}, {38, {57, 60, 65}}, {36, {55, 59, 64}}};
    const Melody tune[] = {
        {{0, 2, 72}, {2, 2, 76}, {4, 6, 81}, {10, 2, 79}, {12, 4, 76}},
        {{0, 2, 71}, {2, 2, 74}, {4, 6, 79}, {10, 2, 76}, {12, 4, 74}},
        {{0, 2, 69}, {2, 2, 72}, {4, 6, 77}, {10, 2, 76}, {12, 4, 72}},
        {{0, 2, 67}, {2, 2, 71}, {4, 8, 76}, {12, 4, 74}},
    };
    for (int bar = 0; bar < 8; ++bar) {
        const ChordVoicing& chord = chords[bar % 4];
        s.Chord(bar * 16, 6, kChPadB, kInsKeys, chord.voices, 22);
        s.Chord(bar * 16 + 7, 3, kChPadB, kInsKeys, chord.voices, 18);
        s.Chord(bar * 16 + 10, 6, kChPadB, kInsKeys, chord.voices, 20);
        s.Chord(bar * 16, 16, kChPadA, kInsPad, chord.voices, 10);
        s.Note(bar * 16, 6, kChBass, kInsBass, chord.root, 34);
        s.Note(bar * 16 + 10, 4, kChBass, kInsBass, chord.root, 30);
        if (bar >= 1) {
            s.Pattern(bar, "X.......X.x.....", kChKick, kInsKick, 42, 34);
            s.Pattern(bar, "....X.......X...", kChClap, kInsClap, 26, 26);
            s.Hats(bar, "c.c.c.c.c.c.c.c.", 16);
        }
        if (bar >= 2) s.Tune(bar, tune[bar % 4], kChArp, kInsPluck, 30);
    }
    for (int ms : {189000, 195000, 204000}) song.Play(ms, kChBell, kInsBell, 88, 20);
    const std::vector<int> last{59, 64, 67};
    for (int v = 0; v < 3; ++v) {
        song.Play(208000, kChPadB + v, kInsKeys, last[v], 22);
        song.Release(209000, kChPadB + v);
    }
    song.Play(208000, kChBass, kInsBass, 36, 28);
    song.Release(208800, kChBass);
    song.Play(208000, kChArp, kInsPluck, 72, 24);
    song.Release(209000, kChArp);
}

XmModule ComposeModule(std::string& error, bool& ok) {
    Song song;
    ComposeOpening(song);
    ComposeCollage(song);
    ComposeInterlude(song);
    ComposePhotoBeats(song);
    ComposePulse(song);
    ComposeGreetings(song);
    ComposeFlipper(song);
    ComposeTitle(song);
    ComposeCredits(song);
    song.ClearBeforeCues();
    song.SoftenAroundCues();

    XmModule module;
    module.name = "vexo";
    module.channels = kChannelCount;
    module.defaultBpm = kTickBpm;
    module.instruments = SynthesizeInstruments();
    std::vector<XmNoteEvent> events;
    events.reserve(song.events.size());
    for (const auto& entry : song.events) events.push_back(entry.second);
    ok = SequenceEvents(std::move(events), kSongTicks, kChControl, module, error);
    return module;
}

}  // namespace

bool WriteSoundtrack(const std::filesystem::path& dataDir) {
    std::string error;
    bool ok = false;
    const XmModule module = ComposeModule(error, ok);
    if (ok) ok = WriteXm(module, dataDir / "vexo.xm", error);
    if (!ok) std::fprintf(stderr, "soundtrack: %s\n", error.c_str());
    return ok;
}
