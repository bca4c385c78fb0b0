#pragma once

#include <string>

namespace engine {

/// Where a font lives: a file and the index of the face inside it (collections such as
/// NotoSansCJK-Regular.ttc hold several faces).
struct FontFace {
    std::string path;
    long faceIndex = 0;

    bool operator==(const FontFace&) const = default;
};

}  // namespace engine
