#pragma once

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/text/RgbaImage.h"

namespace texttest {

/// Debian's Noto Sans (fonts-noto-core): the font every text test measures with.
constexpr const char* kNotoSansDirectory = "/usr/share/fonts/truetype/noto";
constexpr const char* kNotoSans = "NotoSans-Regular.ttf";

/// An engine test that finds fonts in Debian's Noto folder and the game's ttf folder.
class TextTest : public testsupport::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

private:
    std::vector<std::string> savedSearchPaths_;
    std::vector<std::string> savedOrder_;
};

/// The bounding box of pixels with alpha above `threshold`: x, y, width, height (all 0 when
/// nothing is there).
struct InkBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
InkBox inkBox(const engine::RgbaImage& image, int threshold = 32);

/// Saves the picture as PNG (for looking at a failing case).
bool savePng(const engine::RgbaImage& image, const std::string& path);

}  // namespace texttest
