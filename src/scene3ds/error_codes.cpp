/*
 * Maps the library's numeric result codes to fixed message texts through a table indexed from code
 * 1.
 */
#include "scene3ds/error_codes.h"

#include <iterator>

namespace {

// Texts of codes 1 to 15, in code order.
constexpr const char* kTexts[] = {
    "not enough memory",
    "file not found",
    "corrupted file",
    "unsupported version",
    "unsupported format",
    "invalid frame number",
    "invalid object name",
    "no frames in keyframer",
    "scene not loaded",
    "null pointer assignment",
    "invalid parameter",
    "less than 2 keys in spline",
    "cannot inverse singular matrix",
    "bad object id",
    "object already exist",
};
// The table must hold exactly one text for each code from 1 to 15; adding a code without its text
// stops the build.
static_assert(std::size(kTexts) == kErrObjectExists);

}  // namespace

const char* ErrorText(int code) {
    // Zero, negatives, 256 and any other unlisted number land here; code 3 reads kTexts[2],
    // "corrupted file".
    if (code < kErrNoMemory || code > kErrObjectExists) return "internal error";
    return kTexts[code - kErrNoMemory];
}
