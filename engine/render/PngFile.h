#pragma once

#include <cstdint>
#include <string>

namespace engine {

/// Encodes `height` rows of `width` pixels (8-bit RGB or RGBA, `channels` 3 or 4, rows `pitch`
/// bytes apart, top to bottom) as a PNG and writes it to `path`, checking every write and the
/// close: a full disk, a device such as /dev/full or a vanished directory gives false with
/// `error` saying why, and a regular file left half written is removed, so a picture reported
/// as written is one that is whole on disk. Any thread.
bool writePngFile(const std::string& path, const std::uint8_t* pixels, int width, int height, int pitch, int channels,
                  std::string& error);

}  // namespace engine
