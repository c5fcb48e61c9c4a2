/*
 * Checks the size against the buffer and hands the pixels to libpng's simplified write API,
 * releasing its state whether or not the write succeeded.
 */
#include "platform/png_writer.h"

#include <png.h>

#include <cstring>

bool WritePngRgb(const std::filesystem::path& path, int width, int height,
                 std::span<const uint8_t> rgb) {
    if (width <= 0 || height <= 0) return false;
    if (rgb.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 3) return false;
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    // A row stride of 0 means tightly packed rows of width × 3 bytes.
    const int written = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr);
    png_image_free(&image);
    return written != 0;
}
