#include "resources/jpeg_decoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <memory>

// clang-format off
#include <cstdio>  // jpeglib.h needs FILE declared before it
#include <jpeglib.h>
// clang-format on

namespace {

// The decoder is handed the data in chunks of this size.
constexpr size_t kChunkSize = 65536;
// Fed to the decoder once the data has run out, so damaged data ends the decode rather
// than asking for more forever.
const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};

struct MemorySource {
    jpeg_source_mgr manager;  // first member: libjpeg hands back a pointer to it
    const uint8_t* data;
    size_t size;
    size_t position;
    JOCTET buffer[kChunkSize];
};

// libjpeg's standard error exit ends the process; this one jumps back to the decode
// call, which then fails cleanly.
struct ErrorManager {
    jpeg_error_mgr manager;  // first member: libjpeg hands back a pointer to it
    std::jmp_buf jump;
};

// All state of one decode lives here, on the heap, so that no local variable of the
// function holding the jump target changes between setjmp and a longjmp.
struct Decoder {
    jpeg_decompress_struct info;
    ErrorManager errors;
    MemorySource source;
    DecodedImage image;
};

void InitSource(j_decompress_ptr) {}

void TermSource(j_decompress_ptr) {}

boolean FillInput(j_decompress_ptr info) {
    auto* source = reinterpret_cast<MemorySource*>(info->src);
    const size_t count = std::min(kChunkSize, source->size - source->position);
    if (count == 0) {
        source->manager.next_input_byte = kEndOfImage;
        source->manager.bytes_in_buffer = sizeof(kEndOfImage);
        return TRUE;
    }
    std::memcpy(source->buffer, source->data + source->position, count);
    source->position += count;
    source->manager.next_input_byte = source->buffer;
    source->manager.bytes_in_buffer = count;
    return TRUE;
}

void SkipInput(j_decompress_ptr info, long count) {
    if (count <= 0) return;
    jpeg_source_mgr* source = info->src;
    // Every fill supplies at least the two marker bytes, so this ends.
    while (static_cast<size_t>(count) > source->bytes_in_buffer) {
        count -= static_cast<long>(source->bytes_in_buffer);
        FillInput(info);
    }
    source->next_input_byte += count;
    source->bytes_in_buffer -= static_cast<size_t>(count);
}

[[noreturn]] void ExitWithJump(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

// The program keeps no log: the library's warnings about damaged data are dropped.
void DropMessage(j_common_ptr) {}

void InstallMemorySource(Decoder& decoder, const uint8_t* data, size_t size) {
    MemorySource& source = decoder.source;
    source.data = data;
    source.size = data ? size : 0;
    source.position = 0;
    source.manager.init_source = InitSource;
    source.manager.fill_input_buffer = FillInput;
    source.manager.skip_input_data = SkipInput;
    source.manager.resync_to_restart = jpeg_resync_to_restart;
    source.manager.term_source = TermSource;
    source.manager.next_input_byte = nullptr;
    source.manager.bytes_in_buffer = 0;
    decoder.info.src = &source.manager;
}

// False for a picture over the pixel cap; a decoding error leaves through the jump.
bool DecodeRows(jpeg_decompress_struct& info, DecodedImage& image, JpegOutput output) {
    jpeg_read_header(&info, TRUE);
    // Greyscale is expanded too: the caller relies on RGB or RGBA.
    info.out_color_space = output == JpegOutput::Rgba ? JCS_EXT_RGBA : JCS_RGB;
    jpeg_calc_output_dimensions(&info);
    const int64_t pixels = static_cast<int64_t>(info.output_width) * info.output_height;
    if (pixels <= 0 || pixels > kMaxImagePixels) return false;
    const size_t rowBytes = static_cast<size_t>(info.output_width) * info.output_components;
    image.width = static_cast<int>(info.output_width);
    image.height = static_cast<int>(info.output_height);
    image.pixels.resize(rowBytes * info.output_height);
    jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.pixels.data() + static_cast<size_t>(info.output_scanline) * rowBytes;
        if (jpeg_read_scanlines(&info, &row, 1) != 1) return false;
    }
    jpeg_finish_decompress(&info);
    return true;
}

}  // namespace

int DecodeJpegFromMemory(const uint8_t* data, size_t size, DecodedImage& image, JpegOutput output) {
    const auto decoder = std::make_unique<Decoder>();
    decoder->info.err = jpeg_std_error(&decoder->errors.manager);
    decoder->errors.manager.error_exit = ExitWithJump;
    decoder->errors.manager.output_message = DropMessage;
    decoder->errors.manager.first_addon_message = 1000;
    decoder->errors.manager.last_addon_message = 1007;
    decoder->errors.manager.addon_message_table = nullptr;
    if (setjmp(decoder->errors.jump) != 0) {
        jpeg_destroy_decompress(&decoder->info);
        return 1;
    }
    jpeg_create_decompress(&decoder->info);
    InstallMemorySource(*decoder, data, size);
    const bool decoded = DecodeRows(decoder->info, decoder->image, output);
    jpeg_destroy_decompress(&decoder->info);
    if (!decoded) return 1;
    image = std::move(decoder->image);
    return 0;
}
