#pragma once

// Result codes of the scene library, 0 for success. The constants convert to
// int, so callers may keep codes in ints and print their numbers; ErrorText
// gives the text of any int, "internal error" for a number not listed here.
enum nErrorCode : int {
    kErrNone = 0,
    kErrNoMemory = 1,
    kErrFileNotFound = 2,
    kErrCorruptedFile = 3,
    kErrUnsupportedVersion = 4,
    kErrUnsupportedFormat = 5,
    kErrInvalidFrame = 6,
    kErrInvalidObjectName = 7,
    kErrNoFrames = 8,
    kErrSceneNotLoaded = 9,
    kErrNullPointer = 10,
    kErrInvalidParameter = 11,
    kErrTooFewKeys = 12,
    kErrSingularMatrix = 13,
    kErrBadObjectId = 14,
    kErrObjectExists = 15,
    kErrNotFound = 256,  // a failed name or id lookup; its text is "internal error"
};

const char* ErrorText(int code);
