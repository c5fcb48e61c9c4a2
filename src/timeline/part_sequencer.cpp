#include "timeline/part_sequencer.h"

#include "render/screen_helpers.h"

PartSequencer::~PartSequencer() {
    for (auto& part : parts) {
        part->Release();
        part.reset();
    }
}

void PartSequencer::AddPart(std::unique_ptr<nPart> part) { parts.push_back(std::move(part)); }

int PartSequencer::AddMapping(int key, int partIndex, int subIndex) {
    return mapping.try_emplace(key, nPartMapping{partIndex, subIndex}).second ? 0 : -1;
}

void PartSequencer::InitAll() {
    current = 0;
    for (auto& part : parts) part->Init();
}

int PartSequencer::RunFrame() {
    // The switch looks at the previous frame's time; a stall past the next end
    // time as well keeps the old part.
    const int last = static_cast<int>(kPartEndTimes.size()) - 1;
    if (current >= 0 && current < last && time >= kPartEndTimes[current] &&
        time < kPartEndTimes[current + 1]) {
        ++current;
    }
    const auto found = mapping.find(current);
    if (found == mapping.end()) return -1;
    unsigned delta = 0;
    time = static_cast<int>(clock->TimeAndDelta(delta));
    step = static_cast<float>(static_cast<double>(delta) * static_cast<double>(0.05f));
    const nPartMapping pair = found->second;
    // A mapping to a part that was never added draws nothing rather than crashing.
    if (pair.partIndex >= 0 && static_cast<size_t>(pair.partIndex) < parts.size()) {
        parts[pair.partIndex]->Frame(time, step, pair.subIndex);
    }
    DrawFades(*fades, time);
    DrawLetterbox();
    return 1;
}
