/*
 * Decodes a PNG held in memory to RGBA rows through libpng. The constructor runs readHeader, where
 * inspect accepts or refuses the picture and sets up the conversions; readRows then continues from
 * row to row and tracks the rows left and whether alpha stayed full. A libpng error stores its
 * text in the Decoder and jumps back to the method in progress, which returns false. isCutShort
 * and readHeaderSize work on the raw bytes without a reader.
 */
#include "engine/render/PngRowReader.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace engine {

// libpng reports errors by a long jump back to the last setjmp. Every function below that
// calls into it keeps no object with a destructor alive across those calls, and nothing set
// before the setjmp is changed after it.
struct PngRowReader::Decoder {
    std::span<const std::uint8_t> file;
    // Stays at or below file.size(), which the subtraction in readData relies on.
    std::size_t offset = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;
    char message[160] = {};

    // Copes with each stage readHeader can stop at: no libpng state, png without info, or both.
    ~Decoder() {
        if (png != nullptr) png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
    }
};

namespace {

using Decoder = PngRowReader::Decoder;

// Must not return to libpng; the jump lands in the setjmp of readHeader or readRows, whichever is
// running.
[[noreturn]] void onError(png_structp png, png_const_charp message) {
    auto* decoder = static_cast<Decoder*>(png_get_error_ptr(png));
    std::snprintf(decoder->message, sizeof decoder->message, "%s", message != nullptr ? message : "damaged picture");
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

void readData(png_structp png, png_bytep out, png_size_t length) {
    auto* decoder = static_cast<Decoder*>(png_get_io_ptr(png));
    // Comparing with what is left cannot overflow as offset + length could. At offset 90 of 100 a
    // request for 12 fails, and png_error does not return, so nothing is copied.
    if (length > decoder->file.size() - decoder->offset) png_error(png, "the file ends in the middle of the picture");
    std::memcpy(out, decoder->file.data() + decoder->offset, length);
    decoder->offset += length;
}

/// Whether SDL2_image would make the palette's alpha table a colour key: every entry opaque or
/// clear, and exactly one clear.
bool isColourKey(png_structp png, png_infop info) {
    png_bytep alphas = nullptr;
    int count = 0;
    png_color_16p values = nullptr;
    png_get_tRNS(png, info, &alphas, &count, &values);
    int clear = 0;
    // Alphas 0, 255, 255 make a colour key; 0, 0, 255 do not, having two clear entries, nor do 0,
    // 128. Without a table count stays 0 and the answer is false.
    for (int i = 0; i < count; ++i) {
        if (alphas[i] == 0) {
            ++clear;
        } else if (alphas[i] != 255) {
            return false;
        }
    }
    return clear == 1;
}

/// Reads the header and sets the transformations to RGBA; null when the picture can be
/// streamed, else why not.
const char* inspect(Decoder& decoder, int& width, int& height) {
    png_structp png = decoder.png;
    png_infop info = decoder.info;
    // Has to be set before png_read_info, which already pulls bytes through it.
    png_set_read_fn(png, &decoder, readData);
    png_read_info(png, info);
    png_uint_32 pixelsWide = 0;
    png_uint_32 pixelsHigh = 0;
    int depth = 0;
    int colourType = 0;
    int interlace = 0;
    png_get_IHDR(png, info, &pixelsWide, &pixelsHigh, &depth, &colourType, &interlace, nullptr, nullptr);
    if (depth > 8) return "more than 8 bits a channel";
    if (interlace != PNG_INTERLACE_NONE) return "interlaced";
    if (pixelsWide > 65535 || pixelsHigh > 65535) return "too large";
    const bool alphaTable = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    // Outside palette pictures this chunk names one colour as transparent instead of listing
    // alphas.
    if (alphaTable && colourType != PNG_COLOR_TYPE_PALETTE) return "a transparent colour";
    if (alphaTable && isColourKey(png, info)) return "a palette colour key";

    // Together these steps bring each accepted kind to four bytes a pixel. A 1-bit grey picture,
    // for example, is widened to 8 bits, spread to RGB and given a filler byte of 255 as its
    // alpha.
    if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (alphaTable) png_set_tRNS_to_alpha(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if ((colourType & PNG_COLOR_MASK_ALPHA) == 0 && !alphaTable) png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    // Only after this update does the row size reflect the conversions. The check that follows
    // matters because readRows spaces rows width * 4 bytes apart, and a longer row would run past
    // the caller's buffer.
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(pixelsWide) * 4) return "an unexpected row size";
    width = static_cast<int>(pixelsWide);
    height = static_cast<int>(pixelsHigh);
    return nullptr;
}

// libpng remembers its position, so rows follow on from the previous call.
void decodeRows(png_structp png, std::uint8_t* out, int rows, std::size_t stride) {
    for (int row = 0; row < rows; ++row) png_read_row(png, out + static_cast<std::size_t>(row) * stride, nullptr);
}

}  // namespace

bool PngRowReader::isCutShort(std::span<const std::uint8_t> file) {
    constexpr std::size_t kSignatureSize = 8;
    constexpr std::size_t kChunkFrame = 12;  // length, type and CRC around the data
    // Data without the signature is not called cut short; readHeader refuses it instead.
    if (file.size() < kSignatureSize || png_sig_cmp(file.data(), 0, kSignatureSize) != 0) return false;
    std::size_t at = kSignatureSize;
    // Steps from chunk to chunk, with at never past the end, so the subtraction cannot wrap. A
    // 13-byte header chunk moves at from 8 to 33; in a 40-byte file the 7 bytes left cannot hold
    // another chunk, and the result is true.
    while (file.size() - at >= kChunkFrame) {
        const std::uint8_t* chunk = file.data() + at;
        const std::size_t length = (std::size_t{chunk[0]} << 24) | (std::size_t{chunk[1]} << 16) |
                                   (std::size_t{chunk[2]} << 8) | std::size_t{chunk[3]};
        // The length comes from the file and may be huge, so it is compared with the space left
        // before at is advanced.
        if (length > file.size() - at - kChunkFrame) return true;
        if (std::memcmp(chunk + 4, "IEND", 4) == 0) return false;
        at += kChunkFrame + length;
    }
    return true;
}

bool PngRowReader::readHeaderSize(std::span<const std::uint8_t> file, std::uint32_t& width, std::uint32_t& height) {
    // Signature, then the header chunk: length 13, "IHDR", width and height big-endian.
    constexpr std::size_t kHeaderEnd = 8 + 8 + 13;
    // 29 bytes up to the end of the header data plus 4 for its CRC, so at least 33.
    if (file.size() < kHeaderEnd + 4 || png_sig_cmp(file.data(), 0, 8) != 0) return false;
    const std::uint8_t* chunk = file.data() + 8;
    auto bigEndian = [](const std::uint8_t* at) {
        return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) | (std::uint32_t{at[2]} << 8) |
               std::uint32_t{at[3]};
    };
    // The outputs are written only once this check passes. The bytes 0, 0, 7, 128 read as 7 * 256
    // + 128 = 1920.
    if (bigEndian(chunk) != 13 || std::memcmp(chunk + 4, "IHDR", 4) != 0) return false;
    width = bigEndian(chunk + 8);
    height = bigEndian(chunk + 12);
    return true;
}

PngRowReader::PngRowReader(std::span<const std::uint8_t> file) : decoder_(std::make_unique<Decoder>()) {
    decoder_->file = file;
    streamable_ = readHeader();
    rowsLeft_ = streamable_ ? height_ : 0;
}

PngRowReader::~PngRowReader() = default;

bool PngRowReader::readHeader() {
    Decoder& decoder = *decoder_;
    if (decoder.file.size() < 8 || png_sig_cmp(decoder.file.data(), 0, 8) != 0) {
        error_ = "not a PNG file";
        return false;
    }
    decoder.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &decoder, onError, onWarning);
    if (decoder.png != nullptr) decoder.info = png_create_info_struct(decoder.png);
    if (decoder.info == nullptr) {
        error_ = "out of memory";
        return false;
    }
    // Covers the libpng calls inside inspect. A jump needs the frame that called setjmp to be
    // still running, so readRows arms its own.
    if (setjmp(png_jmpbuf(decoder.png)) != 0) {
        error_ = decoder.message;
        return false;
    }
    if (const char* reason = inspect(decoder, width_, height_); reason != nullptr) {
        error_ = reason;
        return false;
    }
    return true;
}

bool PngRowReader::readRows(std::uint8_t* out, int rows) {
    // One failure is final, since libpng cannot resume after an error jump.
    if (!streamable_ || failed_) return false;
    if (rows < 0 || rows > rowsLeft_) {
        failed_ = true;
        error_ = "asked for more rows than the picture has";
        return false;
    }
    if (setjmp(png_jmpbuf(decoder_->png)) != 0) {
        failed_ = true;
        error_ = decoder_->message;
        return false;
    }
    decodeRows(decoder_->png, out, rows, static_cast<std::size_t>(width_) * 4);
    rowsLeft_ -= rows;
    // Once a band has shown a pixel that is not opaque, later bands are not scanned.
    if (opaqueSoFar_) opaqueSoFar_ = allOpaque(out, static_cast<std::size_t>(width_) * static_cast<std::size_t>(rows));
    return true;
}

bool PngRowReader::allOpaque(const std::uint8_t* rgba, std::size_t pixels) {
    // An AND over the alpha bytes without a branch a pixel: the compiler vectorises it.
    std::uint8_t all = 0xff;
    // Every fourth byte is an alpha; a single 254 clears a bit for good, so the result is no
    // longer 0xff. Zero pixels count as opaque.
    for (std::size_t i = 0; i < pixels; ++i) all &= rgba[i * 4 + 3];
    return all == 0xff;
}

}  // namespace engine
