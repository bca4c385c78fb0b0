// The message table through the real loader, and look-ups in every language.
#include <cstddef>
#include <cstdint>

#include "FuzzResourceDir.h"
#include "LibVantrel/I18n.h"
#include "Touch.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/platform/SettingsStore.h"

// Stores the input as messages.xml, has the shared table load again through init(), and looks up a
// fixed set of keys under several language codes. The table outlives the call, so init() has to
// follow the write for each input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzResourceDir::get().write("messages.xml", data, size);
    Vantrel::I18n* table = Vantrel::I18n::getInstance();
    table->init(nullptr);
    std::size_t sink = 0;
    engine::SettingsStore* settings = engine::SettingsStore::getInstance();
    for (const char* code : {"en", "sp", "ja", "ar", "xx"}) {
        // t() takes only a key, so the language goes into the settings store before each round of
        // look-ups.
        settings->setStringForKey("language", code);
        for (const char* key : {"Stage", "retry", "back", "BonusLevel", "best", "choose-level", "", "a"}) {
            sink += touchText(table->t(key));
        }
    }
    engine::AutoreleasePool::current().drain();
    return sink == 0xFFFFFFFF ? 1 : 0;
}
