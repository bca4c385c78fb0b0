#pragma once

#include <functional>
#include <string>

namespace engine {

class Renderer;

/// Told whether the picture was written, and the file's full path.
using CaptureCallback = std::function<void(bool succeeded, const std::string& outputFile)>;

/// Writes the next drawn frame to the PNG file `filename` (a bare name goes into the writable
/// directory, an absolute path is used as it is), then calls `callback` on the main thread
/// from the scheduler at the start of the following frame. Any failure (no drawing surface,
/// pixels unreadable, file not writable) calls back with false. Main thread only.
void captureScreen(const CaptureCallback& callback, const std::string& filename);

/// Reads the pixels of what `renderer` has drawn and writes them to the PNG file `path` (an
/// opaque RGB picture). False, with a log line, on failure.
bool saveRenderedPng(Renderer& renderer, const std::string& path);

}  // namespace engine
