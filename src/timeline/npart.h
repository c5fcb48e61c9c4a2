#pragma once

// One section of the show. The sequencer calls Init once at set-up, Frame every
// frame while the part is current, and Release just before deleting it. DrawExtra
// and Draw are the part's own, called from its Frame. The base does nothing.
class nPart {
public:
    virtual ~nPart() = default;
    virtual void Init() {}
    virtual void Release() {}
    virtual void DrawExtra(int /*time*/, float /*step*/, int /*value*/) {}
    virtual void Draw(int /*time*/, float /*step*/, int /*value*/) {}
    virtual void Frame(int /*time*/, float /*step*/, int /*subIndex*/) {}
};
