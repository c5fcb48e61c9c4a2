/*
 * Turns timed note events into XM patterns and an order list. SequenceEvents checks its arguments,
 * sorts its own copy of the events by tick and then channel, and lets CheckEvents reject bad or
 * clashing events. It then asks RowStarts for the tick at which each row begins and walks those
 * rows. A new pattern opens every kXmMaxRows rows, an Fxx speed change goes on the control channel
 * whenever a row's length changes, and each event lands in the row that starts on its tick.
 */
#include "xm_sequence.h"

#include <algorithm>

namespace {

// RowStarts caps every row at this many ticks, so each row length fits an Fxx parameter.
constexpr int kMaxRowTicks = 31;  // largest speed an Fxx effect can set
constexpr uint8_t kEffectSetSpeed = 0x0F;

// Expects events sorted by tick and then channel: duplicates are found only by comparing
// neighbours. A negative volume passes here and later leaves the volume column empty.
bool CheckEvents(const std::vector<XmNoteEvent>& events, int totalTicks, int controlChannel,
                 int channels, std::string& error) {
    for (size_t i = 0; i < events.size(); ++i) {
        const XmNoteEvent& e = events[i];
        if (e.tick < 0 || e.tick >= totalTicks || e.channel < 0 || e.channel >= channels ||
            e.channel == controlChannel || e.note < 1 || e.note > kXmKeyOff || e.volume > 64) {
            error = "event at tick " + std::to_string(e.tick) + " on channel " +
                    std::to_string(e.channel) + " is out of range";
            return false;
        }
        if (i > 0 && events[i - 1].tick == e.tick && events[i - 1].channel == e.channel) {
            error = "two notes on channel " + std::to_string(e.channel) + " at tick " +
                    std::to_string(e.tick);
            return false;
        }
    }
    return true;
}

// Row start ticks: every event tick, plus filler rows so no row outlasts the
// largest speed.
std::vector<int> RowStarts(const std::vector<XmNoteEvent>& events, int totalTicks) {
    // Worked case: events at ticks 0, 40 and 45 with totalTicks 100 give starts 0, 31, 40, 45 and
    // 76, where 31 and 76 are fillers, so rows last 31, 9, 5, 31 and 24 ticks.
    std::vector<int> starts{0};
    auto addUpTo = [&starts](int tick) {
        while (tick - starts.back() > kMaxRowTicks) {
            starts.push_back(starts.back() + kMaxRowTicks);
        }
        // An equal tick adds no row, so several events on one tick share a row.
        if (tick > starts.back()) starts.push_back(tick);
    };
    for (const XmNoteEvent& e : events) {
        addUpTo(e.tick);
    }
    addUpTo(totalTicks);
    starts.pop_back();  // totalTicks itself ends the song rather than starting a row
    return starts;
}

}  // namespace

bool SequenceEvents(std::vector<XmNoteEvent> events, int totalTicks, int controlChannel,
                    XmModule& module, std::string& error) {
    const int channels = module.channels;
    if (totalTicks < 1 || controlChannel < 0 || controlChannel >= channels) {
        error = "song length or control channel out of range";
        return false;
    }
    // Ordering by tick lets the row loop below consume events with a single forward index.
    std::stable_sort(events.begin(), events.end(), [](const XmNoteEvent& a, const XmNoteEvent& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.channel < b.channel;
    });
    if (!CheckEvents(events, totalTicks, controlChannel, channels, error)) {
        return false;
    }
    const std::vector<int> starts = RowStarts(events, totalTicks);
    // Rounds up: 300 rows need 2 patterns, one of 256 rows and one of 44.
    const size_t patternCount = (starts.size() + kXmMaxRows - 1) / kXmMaxRows;
    if (patternCount > static_cast<size_t>(std::min(kXmMaxPatterns, kXmMaxOrders))) {
        error = "song needs " + std::to_string(patternCount) + " patterns, more than 256";
        return false;
    }

    module.patterns.clear();
    module.order.clear();
    size_t next = 0;
    // Every row length is at least 1, so starting at 0 forces a speed command on the first row.
    int speed = 0;
    for (size_t row = 0; row < starts.size(); ++row) {
        if (row % kXmMaxRows == 0) {
            const size_t rows = std::min<size_t>(kXmMaxRows, starts.size() - row);
            module.order.push_back(static_cast<uint8_t>(module.patterns.size()));
            module.patterns.push_back(
                XmPattern{static_cast<int>(rows), std::vector<XmCell>(rows * channels)});
        }
        XmPattern& pattern = module.patterns.back();
        XmCell* cells = &pattern.cells[(row % kXmMaxRows) * channels];
        // The last row runs to the end of the song.
        const int end = row + 1 < starts.size() ? starts[row + 1] : totalTicks;
        const int length = end - starts[row];
        if (length != speed) {
            cells[controlChannel].effect = kEffectSetSpeed;
            cells[controlChannel].param = static_cast<uint8_t>(length);
            speed = length;
        }
        // Every event tick is a row start, so each event is consumed in the row that begins on its
        // tick.
        for (; next < events.size() && events[next].tick == starts[row]; ++next) {
            const XmNoteEvent& e = events[next];
            XmCell& cell = cells[e.channel];
            cell.note = e.note;
            cell.instrument = e.instrument;
            // The volume byte is 0x10 plus the volume, so 0 becomes 0x10 and 64 becomes 0x50.
            cell.volume = e.volume < 0 ? 0 : static_cast<uint8_t>(0x10 + e.volume);
        }
    }
    return true;
}
