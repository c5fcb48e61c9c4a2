/*
 * Compresses an 8-bit RGB picture to JPEG bytes in memory with libjpeg. EncodeJpeg checks the
 * picture's size against its pixel buffer, then Compress runs the libjpeg sequence: create, memory
 * destination, parameters, start, rows, finish and destroy. Any libjpeg error goes through
 * JumpOnError back to the setjmp in Compress, which turns it into a false return. EncodeJpeg then
 * copies the library-allocated buffer into a vector and frees it in either case.
 */
#include "jpeg_writer.h"

#include <csetjmp>
#include <cstdlib>

// jpeglib.h needs size_t and FILE declared before it.
// clang-format off
#include <cstddef>
#include <cstdio>
#include <jpeglib.h>
// clang-format on

namespace {

// The manager must stay the first member. JumpOnError only receives info->err, a pointer to the
// manager, and casts it back to the whole ErrorTrap to reach the jump buffer.
struct ErrorTrap {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void JumpOnError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorTrap*>(info->err)->jump, 1);
}

// Runs the compressor; returns false when libjpeg signalled an error. Kept free of
// C++ objects with destructors because an error leaves it through longjmp.
bool Compress(const RgbImage& image, int quality, unsigned char** out, unsigned long* size) {
    jpeg_compress_struct info;
    ErrorTrap trap;
    info.err = jpeg_std_error(&trap.manager);
    trap.manager.error_exit = JumpOnError;
    // setjmp returns 0 on the first pass. A later longjmp from JumpOnError lands here with 1, and
    // the compressor is destroyed before failure is reported.
    if (setjmp(trap.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, out, size);
    info.image_width = static_cast<JDIMENSION>(image.width);
    info.image_height = static_cast<JDIMENSION>(image.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    // jpeg_set_defaults chooses 2x2 sampling for luma, so the factors are forced to 1x1 on every
    // component only after that call.
    for (int c = 0; c < info.num_components; ++c) {
        info.comp_info[c].h_samp_factor = 1;
        info.comp_info[c].v_samp_factor = 1;
    }
    info.optimize_coding = TRUE;
    jpeg_start_compress(&info, TRUE);
    // Rows are packed with no padding, so row n starts n*width*3 bytes into the buffer. libjpeg
    // takes non-const row pointers, hence the const_cast below.
    const int stride = image.width * 3;
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(image.pixels.data() + info.next_scanline * stride);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

std::vector<std::uint8_t> EncodeJpeg(const RgbImage& image, int quality) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height * 3) {
        return {};
    }
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const bool ok = Compress(image, quality, &buffer, &size);
    std::vector<std::uint8_t> bytes;
    if (ok && buffer) bytes.assign(buffer, buffer + size);
    // The memory destination allocates the buffer with malloc even when compression fails
    // part-way, so it is freed on both paths. free of a null pointer does nothing.
    std::free(buffer);
    return bytes;
}
