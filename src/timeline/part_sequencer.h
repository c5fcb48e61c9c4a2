#pragma once
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "timeline/demo_clock.h"
#include "timeline/fade_table.h"
#include "timeline/npart.h"

// When each timeline position hands over to the next (ms); the last entry only
// bounds the switch into the final position.
inline constexpr std::array<int, 9> kPartEndTimes = {19500,  57000,  68000,  97000, 113000,
                                                     151000, 178000, 188000, 207000};
inline constexpr int kShowEndTime = 209500;

struct nPartMapping {
    int partIndex = 0;
    int subIndex = 0;
};

// Owns the demo parts and decides from the clock which one draws the frame.
class PartSequencer {
public:
    int offscreenWidth = 0;
    int offscreenHeight = 0;
    DemoClock* clock = &demoClock;
    FadeTable* fades = &fadeTable;

    PartSequencer() = default;
    PartSequencer(const PartSequencer&) = delete;
    PartSequencer& operator=(const PartSequencer&) = delete;
    // Releases every part in registration order, then deletes it.
    ~PartSequencer();

    void AddPart(std::unique_ptr<nPart> part);
    // -1 when the key is already mapped (the first mapping stays), else 0.
    int AddMapping(int key, int partIndex, int subIndex);
    void InitAll();
    // Runs one frame of the current part with fades and letterbox: 1, or -1 when
    // the current position has no mapping (the show ends).
    int RunFrame();

    bool IsTimeBetween(int from, int to) const { return from <= time && time <= to; }
    bool IsTimeAfter(int from) const { return time >= from; }
    int Current() const { return current; }
    int Time() const { return time; }
    float Step() const { return step; }
    size_t PartCount() const { return parts.size(); }

private:
    std::vector<std::unique_ptr<nPart>> parts;
    std::map<int, nPartMapping> mapping;
    int current = -1;
    int time = 0;
    float step = 0.0f;
};
