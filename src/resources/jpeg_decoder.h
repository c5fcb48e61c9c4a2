#pragma once
#include <cstddef>
#include <cstdint>

#include "resources/decoded_image.h"

// Decodes a JPEG held in memory into RGB (a greyscale image is expanded to RGB).
// 0 on success; non-zero for data libjpeg cannot decode or a picture over the pixel cap.
// Data that ends early is finished with an end-of-image marker, so a truncated image
// decodes as far as it goes.
int DecodeJpegFromMemory(const uint8_t* data, size_t size, DecodedImage& image);
