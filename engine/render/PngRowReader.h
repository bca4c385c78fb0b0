#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace engine {

/// Decodes a PNG file to RGBA (8 bits a channel, rows top to bottom) a few rows at a time, so
/// that a picture can go to the driver band by band without ever being whole in our memory.
///
/// Only files whose pixels come out exactly as SDL2_image's and SDL's conversion to RGBA give
/// them are taken: 8 bits a channel or fewer, not interlaced, and transparency only as a
/// palette's alpha table that is not a single colour key (SDL2_image turns such a key into a
/// colour that makes every pixel of the same colour clear). `isStreamable` is false for the
/// others, which the caller decodes whole through SDL2_image instead. Main thread only.
class PngRowReader {
public:
    /// Reads the header of the PNG in `file`, which must outlive the reader. Not streamable
    /// when the data is not a PNG, its header is damaged or its kind is not one of the above.
    explicit PngRowReader(std::span<const std::uint8_t> file);
    ~PngRowReader();
    PngRowReader(const PngRowReader&) = delete;
    PngRowReader& operator=(const PngRowReader&) = delete;

    bool isStreamable() const { return streamable_; }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }

    /// Decodes the next `rows` rows into `out`, `getWidth() * 4` bytes a row, one row after
    /// the other. False (with `getError`) when the data is damaged or the picture has fewer rows
    /// left; the reader is no good after that.
    bool readRows(std::uint8_t* out, int rows);
    /// Whether every pixel decoded so far has full alpha; once every row is read, whether the
    /// picture has no pixel that lets through what lies beneath.
    bool isOpaqueSoFar() const { return opaqueSoFar_; }
    /// Whether each of `pixels` RGBA pixels has an alpha of 255.
    static bool allOpaque(const std::uint8_t* rgba, std::size_t pixels);
    /// What went wrong, once something has; why the file is not streamable, when it is not.
    const std::string& getError() const { return error_; }

    /// Whether `file` starts as a PNG but does not hold its chunks whole up to the end chunk.
    /// SDL2_image does not notice that its reads come back short, and on such a file it can
    /// loop for ever; nothing is decoded from it.
    static bool isCutShort(std::span<const std::uint8_t> file);
    /// The picture size that the header of the PNG in `file` claims, read from the bytes
    /// alone (nothing is decoded or allocated); false when `file` does not start with the PNG
    /// signature and a whole header chunk.
    static bool readHeaderSize(std::span<const std::uint8_t> file, std::uint32_t& width, std::uint32_t& height);

    /// libpng's state (in the source file).
    struct Decoder;

private:
    bool readHeader();

    std::unique_ptr<Decoder> decoder_;
    bool streamable_ = false;
    bool failed_ = false;
    int width_ = 0;
    int height_ = 0;
    int rowsLeft_ = 0;
    bool opaqueSoFar_ = true;
    std::string error_;
};

}  // namespace engine
