#pragma once

// One section of the show, as the sequencer sees it: Init once at set-up, Frame
// every frame while the part is current, and Release just before deleting it. How
// a part draws inside its Frame is its own business. The base does nothing.
class nPart {
public:
    virtual ~nPart() = default;
    virtual void Init() {}
    virtual void Release() {}
    virtual void Frame(int /*time*/, float /*step*/, int /*subIndex*/) {}
};
