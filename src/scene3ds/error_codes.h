#pragma once

// Result codes of the scene library; ErrorText (library.h) gives their texts.
enum : int {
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
    kErrNotFound = 256,
};
