// Loads arbitrary bytes as a .3DS file, world then keyframer, and evaluates
// the result a few frames in, as the player would.
#include <cstddef>
#include <cstdint>
#include <span>

#include "scene3ds/library.h"
#include "scene3ds/scene.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    nScene scene;
    scene.Prepare(0x13);
    if (LoadWorldFromBytes(bytes, &scene) == kErrNone) {
        LoadMotionFromBytes(bytes, &scene);
        for (float frame : {0.0f, 7.5f, 1000.0f}) {
            scene.currentFrame = frame;
            scene.UpdateScene();
        }
    }
    scene.FreeAll();
    return 0;
}
