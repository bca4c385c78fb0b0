#pragma once

// What the sprite loader can draw: the frames of the two sheets the loading screen puts
// into the sprite-frame cache, and PNG files found through the search paths.

#include <map>
#include <string>
#include <vector>

#include "ContentFiles.h"

namespace content {

class PictureIndex {
public:
    /// Reads and checks "Main.plist" and "Decorate.plist".
    PictureIndex();

    /// Problems found in the sheets themselves (format, texture, frames off the texture).
    const std::vector<std::string>& sheetProblems() const { return sheetProblems_; }
    /// Frame name -> sheet that defines it (a later sheet wins, as in the cache).
    const std::map<std::string, std::string>& frames() const { return frames_; }

    /// Where a frame's pixels lie: `rect` in the sheet's texture, the centre of that stored
    /// part `offsetX`, `offsetY` pixels (y up) from the centre of the whole picture, which is
    /// `sourceWidth` x `sourceHeight`.
    struct FrameLayout {
        std::string texture;
        Rect rect;
        bool rotated = false;
        double offsetX = 0.0;
        double offsetY = 0.0;
        double sourceWidth = 0.0;
        double sourceHeight = 0.0;
    };
    const std::map<std::string, FrameLayout>& layouts() const { return layouts_; }

    /// "" when `name` is a frame of a sheet or a PNG file that decodes, else the problem.
    std::string checkPicture(const std::string& name);
    /// "" when `name` is a PNG file that decodes, else the problem.
    std::string checkPngFile(const std::string& name);

private:
    struct Decoded {
        std::string problem;
        int width = 0;
        int height = 0;
    };
    const Decoded& decode(const std::string& name);
    void readSheet(const std::string& sheet);

    std::map<std::string, std::string> frames_;
    std::map<std::string, FrameLayout> layouts_;
    std::map<std::string, Decoded> decoded_;
    std::vector<std::string> sheetProblems_;
};

}  // namespace content
