// Replay scripts through the real parser.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ReplayScript.h"

// Parses the input as text and checks that the parser either returns a script, whose events are
// then read by frame, or fills in an error.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<ReplayScript> script = ReplayScript::parse(text, &error);
    std::size_t sink = error.size();
    if (script) {
        for (long frame = 0; frame <= script->lastFrame() && frame < 64; ++frame) {
            sink += script->eventsForFrame(frame).size();
        }
        // The loop stops after 64 frames to bound the work; a script ending at frame 1000 is asked
        // for 0 to 63, then 1000.
        sink += script->eventsForFrame(script->lastFrame()).size();
    } else if (error.empty()) {
        __builtin_trap();  // a refused script always says why
    }
    return sink == 0xFFFFFFFF ? 1 : 0;
}
