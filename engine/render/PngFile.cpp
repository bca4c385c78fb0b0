/*
 * Encodes a picture to PNG in memory with libpng, then writes the bytes to a file, syncs and
 * closes it. The callbacks collect libpng's output and error text through the Encoder. Once the
 * file is open, a failure still passes through the close, and a regular file is then removed.
 */
#include "engine/render/PngFile.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

namespace engine {
namespace {

// libpng reports errors by a long jump; the encoder below keeps no object with a destructor
// alive across its calls into libpng other than the output buffer, which lives outside.
struct Encoder {
    std::vector<std::uint8_t>* out = nullptr;
    // Lives in the Encoder so that the text is still there after the long jump; longer messages
    // are truncated.
    char message[160] = {};
};

// Must not return to libpng: it saves the text and jumps to the setjmp in encode, which reports
// it.
[[noreturn]] void onError(png_structp png, png_const_charp message) {
    auto* encoder = static_cast<Encoder*>(png_get_error_ptr(png));
    std::snprintf(encoder->message, sizeof encoder->message, "%s", message != nullptr ? message : "cannot encode");
    png_longjmp(png, 1);
}

// Warnings do not stop the encoding; this handler keeps libpng from printing them itself.
void onWarning(png_structp, png_const_charp) {}

void appendData(png_structp png, png_bytep data, png_size_t length) {
    auto* encoder = static_cast<Encoder*>(png_get_io_ptr(png));
    encoder->out->insert(encoder->out->end(), data, data + length);
}

// A vector needs no flushing, but with a null callback libpng would fall back to its default,
// which treats the io pointer as a FILE.
void noFlush(png_structp) {}

bool encode(const std::uint8_t* pixels, int width, int height, int pitch, int channels, std::vector<std::uint8_t>& out,
            std::string& error) {
    Encoder encoder;
    encoder.out = &out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &encoder, onError, onWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // Covers both failed allocations, since info is also null when png is; only a png that exists
    // is destroyed.
    if (info == nullptr) {
        if (png != nullptr) png_destroy_write_struct(&png, nullptr);
        error = "out of memory";
        return false;
    }
    // Has to be armed before the calls below, because an error in any of them resumes here with a
    // non-zero value.
    if (setjmp(png_jmpbuf(png)) != 0) {
        error = encoder.message;
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &encoder, appendData, noFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        // Padding between rows is skipped: at width 3, 3 channels and pitch 12, libpng takes 9
        // bytes a row and row 2 starts at byte 24.
        png_write_row(png, pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch));
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Reads errno, so it has to run before another call can change it.
std::string systemError(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

}  // namespace

bool writePngFile(const std::string& path, const std::uint8_t* pixels, int width, int height, int pitch, int channels,
                  std::string& error) {
    if (pixels == nullptr || width <= 0 || height <= 0 || (channels != 3 && channels != 4) ||
        pitch < width * channels) {
        error = "no picture to write";
        return false;
    }
    std::vector<std::uint8_t> encoded;
    // Encoding comes before the open, which truncates, so a failed encode leaves an existing file
    // as it was.
    if (!encode(pixels, width, height, pitch, channels, encoded, error)) return false;

    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = systemError("cannot be opened for writing");
        return false;
    }
    struct stat status {};
    // When fstat fails the target counts as not regular, so it is neither synced nor removed.
    const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    std::size_t written = 0;
    bool ok = true;
    while (written < encoded.size()) {
        const ssize_t put = ::write(fd, encoded.data() + written, encoded.size() - written);
        // An interrupted call wrote nothing and is simply repeated.
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            error = systemError("cannot be written");
            ok = false;
            break;
        }
        // A write may take only part: 4096 of 10000 bytes leaves 5904 for the next round.
        written += static_cast<std::size_t>(put);
    }
    // A network or quota-limited file system may report the failure only here.
    if (ok && regular && ::fsync(fd) != 0 && errno != EINVAL) {
        error = systemError("cannot be written to disk");
        ok = false;
    }
    // The close runs even after an earlier failure, but its own error is reported only when there
    // was none, so the first cause is kept.
    if (::close(fd) != 0 && ok) {
        error = systemError("cannot be closed");
        ok = false;
    }
    // A file cut short is no picture; only a regular file (never a device) is removed.
    if (!ok && regular) ::unlink(path.c_str());
    return ok;
}

}  // namespace engine
