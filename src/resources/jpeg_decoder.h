#pragma once
#include <cstddef>
#include <cstdint>

#include "resources/decoded_image.h"

// The pixels a decode hands back: red, green, blue, or the same with alpha 255 for
// callers that want RGBA anyway (the decoder writes it directly, with no second pass).
enum class JpegOutput { Rgb, Rgba };

// Decodes a JPEG held in memory into RGB (a greyscale image is expanded to RGB), or
// RGBA when asked. 0 on success; non-zero for data libjpeg cannot decode or a picture
// over the pixel cap. Data that ends early is finished with an end-of-image marker, so
// a truncated image decodes as far as it goes.
int DecodeJpegFromMemory(const uint8_t* data, size_t size, DecodedImage& image,
                         JpegOutput output = JpegOutput::Rgb);
