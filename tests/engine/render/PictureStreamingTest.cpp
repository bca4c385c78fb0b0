// Pictures that go to the driver band by band: the row reader gives exactly the pixels that
// SDL2_image and SDL's conversion to RGBA give, for every kind of PNG it takes, and says no to
// the kinds it would get wrong.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "ErrorLogCheck.h"
#include "RenderTestSupport.h"
#include "engine/render/PngRowReader.h"
#include "engine/render/TextureCache.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

/// A PNG to write: its kind, and what the reader should make of it.
struct Kind {
    const char* name;
    int colourType;
    // Bits per sample, not per pixel: RGBA at depth 8 takes 32 bits a pixel.
    int depth;
    bool interlaced;
    /// Alpha values of the first palette entries (palette pictures), or one transparent grey
    /// or RGB colour (the others) when not empty.
    std::vector<png_byte> alphaTable;
    // The answer expected from isStreamable().
    bool streamable;
};

// Samples stored per pixel. The default covers grey and also palette pictures, whose single sample
// is an index and not a colour.
int channelsOf(int colourType) {
    switch (colourType) {
        case PNG_COLOR_TYPE_RGB: return 3;
        case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
        case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
        default: return 1;
    }
}

// Write callback for libpng, which hands over the file in pieces; each piece goes to the end of
// the Bytes object registered with png_set_write_fn.
void appendData(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Memory needs no flushing, but the callback must exist: given a null one, libpng falls back to
// its own flush, which treats the io pointer as a FILE*.
void flushNothing(png_structp) {}

/// A `width` x `height` picture of the given kind with every sample different from its
/// neighbours, written by libpng.
Bytes writePng(const Kind& kind, int width, int height) {
    Bytes out;
    // Without a jump buffer libpng stops the program on an error: the kinds here are all valid.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, appendData, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), kind.depth,
                 kind.colourType, kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Number of values a sample can take: 2 at 1 bit, 256 at 8 bits, 65536 at 16 bits.
    const int levels = 1 << kind.depth;
    std::vector<png_color> palette;
    if (kind.colourType == PNG_COLOR_TYPE_PALETTE) {
        // One entry for each possible index, so no sample can point past the palette. The casts
        // wrap values that leave the byte range: entry 40 has red 40 * 7 + 3 = 283, stored as 27.
        for (int i = 0; i < levels; ++i) {
            palette.push_back(png_color{static_cast<png_byte>(i * 7 + 3), static_cast<png_byte>(255 - i * 5),
                                        static_cast<png_byte>(i * 13 % 256)});
        }
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    }
    // The transparency chunk has to be set before png_write_info, which writes the chunks that
    // come ahead of the image data.
    if (!kind.alphaTable.empty()) {
        if (kind.colourType == PNG_COLOR_TYPE_PALETTE) {
            png_set_tRNS(png, info, kind.alphaTable.data(), static_cast<int>(kind.alphaTable.size()), nullptr);
        } else {
            // Outside palette pictures the values in alphaTable are not used, only the fact that
            // it is not empty. The transparent colour is then fixed: RGB (1, 2, 3), or grey level
            // 1.
            png_color_16 colour{0, 1, 2, 3, 1};
            png_set_tRNS(png, info, nullptr, 0, &colour);
        }
    }
    png_write_info(png, info);

    const int channels = channelsOf(kind.colourType);
    const int bitsPerPixel = channels * kind.depth;
    // Rounded up to whole bytes: 37 pixels of 1 bit need (37 + 7) / 8 = 5 bytes, the last of them
    // only partly used.
    const std::size_t rowBytes = (static_cast<std::size_t>(width) * static_cast<std::size_t>(bitsPerPixel) + 7) / 8;
    // The rows must start at zero because packed samples are merged in with OR.
    std::vector<Bytes> rows(static_cast<std::size_t>(height), Bytes(rowBytes, 0));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < channels; ++c) {
                // The factors 37, 91 and 53 are all odd, so a step of one pixel, row or channel
                // changes the value modulo any power of two, even at 1 bit. A row or channel mixed
                // up by the reader therefore shows.
                const unsigned value = static_cast<unsigned>(x * 37 + y * 91 + c * 53) % static_cast<unsigned>(levels);
                // Position of the sample in the row, in bits. With 2-bit grey, x = 5 gives bit 10:
                // byte 1, shifted by 8 - 2 - 2 = 4.
                const auto bit = static_cast<std::size_t>(x * channels + c) * static_cast<std::size_t>(kind.depth);
                Bytes& row = rows[static_cast<std::size_t>(y)];
                // PNG stores 16-bit samples with the high byte first.
                if (kind.depth == 16) {
                    row[bit / 8] = static_cast<std::uint8_t>(value >> 8);
                    row[bit / 8 + 1] = static_cast<std::uint8_t>(value & 0xff);
                } else {
                    // Samples narrower than a byte are packed from the high bits down.
                    const int shift = 8 - kind.depth - static_cast<int>(bit % 8);
                    row[bit / 8] = static_cast<std::uint8_t>(row[bit / 8] | (value << shift));
                }
            }
        }
    }
    std::vector<png_bytep> pointers;
    pointers.reserve(rows.size());
    for (Bytes& row : rows) pointers.push_back(row.data());
    // Takes all rows at once and makes the passes of an interlaced picture itself, so both layouts
    // use the same call.
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

/// The picture as the texture code decodes it whole: SDL2_image, then SDL's RGBA32.
std::optional<Bytes> decodeLikeSdlImage(const Bytes& file, int& width, int& height) {
    // The final 1 lets SDL2_image close the stream. The stream reads straight from the vector
    // without copying it, so the vector must live through the call.
    SDL_Surface* decoded = IMG_Load_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1);
    if (decoded == nullptr) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (rgba == nullptr) return std::nullopt;
    width = rgba->w;
    height = rgba->h;
    Bytes pixels;
    for (int y = 0; y < rgba->h; ++y) {
        // Only width * 4 bytes of each row are taken, leaving out any padding in the pitch, so the
        // result compares byte for byte with the reader's tightly packed rows.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        pixels.insert(pixels.end(), row, row + static_cast<std::ptrdiff_t>(rgba->w) * 4);
    }
    SDL_FreeSurface(rgba);
    return pixels;
}

/// Every row through the reader, `band` rows at a time (the last band may be shorter).
std::optional<Bytes> readInBands(engine::PngRowReader& reader, int band) {
    Bytes pixels(static_cast<std::size_t>(reader.getWidth()) * 4 * static_cast<std::size_t>(reader.getHeight()));
    // The reader is told only where to write and how many rows, and keeps its own place in the
    // picture, so the bands must be asked for from top to bottom. With 11 rows and a band of 4 the
    // calls ask for 4, 4 and 3.
    for (int top = 0; top < reader.getHeight(); top += band) {
        const int rows = std::min(band, reader.getHeight() - top);
        if (!reader.readRows(
                pixels.data() + static_cast<std::size_t>(top) * 4 * static_cast<std::size_t>(reader.getWidth()),
                rows)) {
            return std::nullopt;
        }
    }
    return pixels;
}

/// Where the first differing byte lies, for the failure message.
std::string firstDifference(const Bytes& a, const Bytes& b, int width) {
    // Four bytes make a pixel: at width 37, byte 301 lies in pixel 75, which is column 1 of row 2,
    // channel 1.
    const auto mismatch = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    const auto at = static_cast<long>(std::distance(a.begin(), mismatch.first));
    return "pixel (" + std::to_string(at / 4 % width) + ", " + std::to_string(at / 4 / width) + "), channel " +
           std::to_string(at % 4);
}

TEST(PngRowReader, GivesTheSamePixelsAsSdlImageForEveryKindItTakesAndRefusesTheOthers) {
    // name, colour type, bits, interlaced, alpha table, streamable
    const std::vector<Kind> kinds = {
        {"RGBA", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, {}, true},
        {"RGB", PNG_COLOR_TYPE_RGB, 8, false, {}, true},
        {"grey", PNG_COLOR_TYPE_GRAY, 8, false, {}, true},
        {"grey, 1 bit", PNG_COLOR_TYPE_GRAY, 1, false, {}, true},
        {"grey, 2 bits", PNG_COLOR_TYPE_GRAY, 2, false, {}, true},
        {"grey, 4 bits", PNG_COLOR_TYPE_GRAY, 4, false, {}, true},
        {"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {}, true},
        {"palette", PNG_COLOR_TYPE_PALETTE, 8, false, {}, true},
        {"palette, 2 bits", PNG_COLOR_TYPE_PALETTE, 2, false, {}, true},
        {"palette, 4 bits, soft alpha", PNG_COLOR_TYPE_PALETTE, 4, false, {0, 40, 128, 255, 7}, true},
        {"palette, alpha table all opaque", PNG_COLOR_TYPE_PALETTE, 8, false, {255, 255, 255}, true},
        {"palette, two clear entries", PNG_COLOR_TYPE_PALETTE, 8, false, {0, 255, 0}, true},
        // SDL2_image makes a single clear entry a colour key.
        {"palette, one clear entry", PNG_COLOR_TYPE_PALETTE, 8, false, {255, 0, 255}, false},
        {"RGB with a transparent colour", PNG_COLOR_TYPE_RGB, 8, false, {0}, false},
        {"grey with a transparent level", PNG_COLOR_TYPE_GRAY, 8, false, {0}, false},
        {"RGBA, 16 bits", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, {}, false},
        {"RGB, interlaced", PNG_COLOR_TYPE_RGB, 8, true, {}, false},
    };
    constexpr int kWidth = 37;  // odd, so packed rows end inside a byte
    constexpr int kHeight = 11;
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const Bytes file = writePng(kind, kWidth, kHeight);
        ASSERT_FALSE(file.empty());
        engine::PngRowReader reader(file);
        // The kind is judged before any row is asked for, so a caller can still choose another way
        // to decode.
        ASSERT_EQ(reader.isStreamable(), kind.streamable) << reader.getError();
        // A refused kind must give its reason; there are no rows to compare.
        if (!kind.streamable) {
            EXPECT_FALSE(reader.getError().empty());
            continue;
        }
        EXPECT_EQ(reader.getWidth(), kWidth);
        EXPECT_EQ(reader.getHeight(), kHeight);
        int width = 0;
        int height = 0;
        const std::optional<Bytes> expected = decodeLikeSdlImage(file, width, height);
        ASSERT_TRUE(expected.has_value()) << IMG_GetError();
        ASSERT_EQ(width, kWidth);
        ASSERT_EQ(height, kHeight);
        const std::optional<Bytes> streamed = readInBands(reader, 4);
        ASSERT_TRUE(streamed.has_value()) << reader.getError();
        // Comparing inside EXPECT_TRUE keeps a failure from printing both buffers; the message
        // names the first differing place instead.
        EXPECT_TRUE(*streamed == *expected) << "first difference at " << firstDifference(*streamed, *expected, kWidth);
    }
}

TEST(PngRowReader, DamagedOrForeignDataFailsWithAReasonAndNoMoreRows) {
    const Bytes whole = writePng(Kind{"RGB", PNG_COLOR_TYPE_RGB, 8, false, {}, true}, 64, 64);
    ASSERT_FALSE(whole.empty());

    // Half the file keeps the header at the front, so the damage appears only while rows are being
    // read.
    const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2));
    engine::PngRowReader damaged(cut);
    ASSERT_TRUE(damaged.isStreamable());  // the header is whole
    // Earlier bands may still succeed; readInBands gives up the whole picture at the first band
    // that fails.
    EXPECT_FALSE(readInBands(damaged, 16).has_value());
    EXPECT_FALSE(damaged.getError().empty());
    Bytes row(std::size_t{64} * 4);
    // A reader that has failed stays failed: asking for a single row, with room for it, is refused
    // too.
    EXPECT_FALSE(damaged.readRows(row.data(), 1));

    const std::string text = "not a picture at all";
    const Bytes notPng(text.begin(), text.end());
    engine::PngRowReader foreign(notPng);
    EXPECT_FALSE(foreign.isStreamable());
    EXPECT_EQ(foreign.getError(), "not a PNG file");

    engine::PngRowReader tooMany(whole);
    // The buffer has room for 65 rows of a 64-row picture, so the refusal concerns the number of
    // rows and not the space.
    Bytes rows(std::size_t{64} * 4 * 65);
    EXPECT_FALSE(tooMany.readRows(rows.data(), 65));
}

TEST(PngRowReader, EveryShippedPictureItTakesComesOutAsSdlImageDecodesIt) {
    const std::filesystem::path pictures = std::filesystem::path(GRUBBIT_RESOURCE_DIR) / "hd";
    int streamed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(pictures)) {
        if (entry.path().extension() != ".png") continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        const Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        engine::PngRowReader reader(file);
        // Kinds the reader turns down are skipped here, since there are no streamed rows to
        // compare.
        if (!reader.isStreamable()) continue;
        int width = 0;
        int height = 0;
        const std::optional<Bytes> expected = decodeLikeSdlImage(file, width, height);
        ASSERT_TRUE(expected.has_value());
        const std::optional<Bytes> rows = readInBands(reader, 64);
        ASSERT_TRUE(rows.has_value()) << reader.getError();
        EXPECT_TRUE(*rows == *expected) << "first difference at " << firstDifference(*rows, *expected, width);
        ++streamed;
    }
    // Without this the test would pass with an empty folder or a reader that refused every
    // picture.
    EXPECT_GT(streamed, 0);
}

using DamagedPicture = rendertest::RenderTest;

TEST_F(DamagedPicture, APngCutShortIsRefusedWithOrWithoutARenderer) {
    testsupport::expectErrorLog("TextureCache: cannot decode the picture *: the file ends in the middle of a chunk");
    // Found by fuzz_png: a palette picture cut inside its alpha table, on which SDL2_image
    // loops for ever (its reads come back short and it does not notice).
    const Bytes cutInAlphaTable = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
        0x00, 0x09, 0x00, 0x00, 0x00, 0x07, 0x04, 0x03, 0x00, 0x00, 0x00, 0x28, 0xb5, 0x7a, 0x53, 0x00, 0x00, 0x00,
        0x30, 0x50, 0x4c, 0x54, 0x45, 0x00, 0xff, 0x00, 0x10, 0xef, 0x28, 0x20, 0xdf, 0x50, 0x30, 0xcf, 0x78, 0x40,
        0xbf, 0xa0, 0x50, 0xaf, 0xc8, 0x60, 0x9f, 0xf0, 0x70, 0x8f, 0x18, 0x80, 0x7f, 0x40, 0x90, 0x6f, 0x68, 0xa0,
        0x5f, 0x90, 0xb0, 0x4f, 0xb8, 0xc0, 0x3f, 0xe0, 0xd0, 0x2f, 0x08, 0xe0, 0x1f, 0x30, 0xf0, 0x0f, 0x58, 0x59,
        0xd0, 0x2d, 0x89, 0x00, 0x00, 0x00, 0x10, 0x74, 0x52, 0x4e, 0x53, 0x00, 0x3c, 0x80, 0xc8, 0xff, 0xff, 0xff,
        0xff, 0xff, 0xff, 0xff, 0xff, 0x89, 0x50, 0x4e, 0x47, 0x0d, 0xff, 0xff};
    // The row reader does not take interlaced pictures, so the files cut from this one cover data
    // that cannot be streamed in bands even with a renderer.
    const Bytes whole = writePng(Kind{"RGB", PNG_COLOR_TYPE_RGB, 8, true, {}, false}, 40, 40);  // interlaced
    // The end chunk is 12 bytes long: 4 of length, 4 of type, no data and 4 of checksum. The guard
    // keeps the subtraction from the end within the file.
    ASSERT_GT(whole.size(), 12u);
    struct Case {
        const char* name;
        Bytes file;
    };
    const Case cases[] = {
        {"cut inside the alpha table", cutInAlphaTable},
        {"cut inside the image data",
         Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2))},
        {"without its end chunk", Bytes(whole.begin(), whole.end() - 12)},
    };
    // The pass without a renderer has to come first, because the surface stays in place once it is
    // set.
    for (const bool withRenderer : {false, true}) {
        if (withRenderer) useSoftwareSurface(32, 32);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (withRenderer ? ", with a renderer" : ", without a renderer"));
            EXPECT_TRUE(engine::PngRowReader::isCutShort(c.file));
            // Each pass writes under its own name, so the second one loads a path the cache has
            // not been asked for before.
            const std::string path =
                (writable_.path() / (std::string(c.name) + (withRenderer ? "-drawn" : "") + ".png")).string();
            // The temporary stream is destroyed at the end of the statement, which flushes and
            // closes the file before addImage opens it.
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(c.file.data()), static_cast<std::streamsize>(c.file.size()));
            // Created anew for each case, so the message found below belongs to this file.
            testsupport::LogCapture log;
            EXPECT_EQ(engine::TextureCache::getInstance()->addImage(path), nullptr);
            EXPECT_TRUE(log.containsSubstring("cannot decode the picture")) << path;
        }
    }
    // The uncut picture passes the same check, so being interlaced is not what counts as cut
    // short.
    EXPECT_FALSE(engine::PngRowReader::isCutShort(whole));
}

// A header that lies about its size, or a file that is no PNG at all, goes no further than its
// first bytes: nothing is allocated for it, and the game goes on as for a missing picture.
TEST_F(DamagedPicture, AForeignFileOrAHugeHeaderIsRefusedBeforeAnythingIsDecoded) {
    testsupport::expectErrorLog("claims 60000x60000 pixels; the largest picture this renderer takes is 16384x16384");
    testsupport::expectErrorLog("an SVG saved as .png*: not a PNG file (pictures must be PNG)");
    testsupport::expectErrorLog("a PNG signature and nothing else*: the PNG header is damaged");
    // The 110 is the length of the small picture written below, which the altered copy keeps;
    // another size or kind there changes this text.
    testsupport::expectErrorLog("claims 8000x8000 pixels, more than its 110 bytes can hold");
    testsupport::expectErrorLog("claims 0x0 pixels");
    const Bytes small = writePng(Kind{"RGB", PNG_COLOR_TYPE_RGB, 8, false, {}, true}, 8, 8);
    ASSERT_GT(small.size(), 24u);
    // The same file with its header claiming 60000 x 60000 pixels (the chunk's checksum is now
    // wrong too, which a decoder that allocates first would only notice later).
    Bytes huge = small;
    // Width and height are 4-byte numbers, high byte first, at offsets 16 and 20: after 8 bytes of
    // signature, 4 of chunk length and 4 of chunk type. 0x0000ea60 is 60000.
    for (const std::size_t at : {16u, 20u}) {
        huge[at] = 0x00;
        huge[at + 1] = 0x00;
        huge[at + 2] = 0xea;
        huge[at + 3] = 0x60;
    }
    const std::string svgText =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"30000\" height=\"30000\"><rect width=\"1\" "
        "height=\"1\"/></svg>";
    struct Case {
        const char* name;
        Bytes file;
        const char* expected;
    };
    const Case cases[] = {
        {"header of 60000 x 60000", huge, "its header claims 60000x60000 pixels"},
        {"an SVG saved as .png", Bytes(svgText.begin(), svgText.end()), "not a PNG file"},
        {"a PNG signature and nothing else", Bytes(small.begin(), small.begin() + 8), "the PNG header is damaged"},
        // Within any renderer's largest texture, but far more than its bytes could unpack to.
        {"header of 8000 x 8000",
         [&] {
             Bytes claim = small;
             // The upper two bytes of each number are already zero in an 8 x 8 picture, so setting
             // the lower two to 0x1f40 gives 8000. That is below the 16384 limit, so only the
             // comparison with the file's length can refuse it: 8000 * 8000 * 3 bytes are 192
             // million.
             for (const std::size_t at : {16u, 20u}) {
                 claim[at + 2] = 0x1f;
                 claim[at + 3] = 0x40;
             }
             return claim;
         }(),
         "its header claims 8000x8000 pixels, more than its"},
        {"a header of 0 x 0",
         [&] {
             Bytes zero = small;
             // Clears bytes 16 to 23, which are the width and the height together.
             std::fill(zero.begin() + 16, zero.begin() + 24, std::uint8_t{0});
             return zero;
         }(),
         "its header claims 0x0 pixels"},
    };
    for (const bool withRenderer : {false, true}) {
        if (withRenderer) useSoftwareSurface(32, 32);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (withRenderer ? ", with a renderer" : ", without a renderer"));
            const std::string path =
                (writable_.path() / (std::string(c.name) + (withRenderer ? "-drawn" : "") + ".png")).string();
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(c.file.data()), static_cast<std::streamsize>(c.file.size()));
            testsupport::LogCapture log;
            EXPECT_EQ(engine::TextureCache::getInstance()->addImage(path), nullptr);
            // Each file must be refused for its own reason, not merely fail to load.
            EXPECT_TRUE(log.containsSubstring(c.expected)) << path;
        }
    }
    // The small picture itself is fine either way.
    const std::string good = (writable_.path() / "good.png").string();
    std::ofstream(good, std::ios::binary)
        .write(reinterpret_cast<const char*>(small.data()), static_cast<std::streamsize>(small.size()));
    // The renderer from the second pass is still in place. This file is written in the same way as
    // the refused ones, so their refusal comes from their contents.
    EXPECT_NE(engine::TextureCache::getInstance()->addImage(good), nullptr);
}

}  // namespace
