// The font styles through the real theme loader.
#include <cstddef>
#include <cstdint>

#include "FuzzResourceDir.h"
#include "LibVantrel/Theme.h"
#include "engine/core/AutoreleasePool.h"

// Stores the input as theme.xml, has the shared theme load it through init(), and asks for several
// styles by key. The write comes first so that init() meets the current input, and a null style is
// simply skipped.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzResourceDir::get().write("theme.xml", data, size);
    Vantrel::Theme* theme = Vantrel::Theme::getInstance();
    theme->init(nullptr);
    std::size_t sink = 0;
    for (const char* key : {"score", "dialog", "game-over", "instruction", ""}) {
        const Vantrel::FontStyle* style = theme->getFontStyle(key);
        if (style != nullptr) sink += static_cast<std::size_t>(style->getSize() > 0.0f);
    }
    engine::AutoreleasePool::current().drain();
    return sink == 0xFFFFFFFF ? 1 : 0;
}
