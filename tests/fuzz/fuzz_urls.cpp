// The link dictionary through the real loader. The first line of the input is the name looked
// up (names of any length), the rest is the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzResourceDir.h"
#include "LibVantrel/URLOpener.h"
#include "Touch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    const std::string name(input.substr(0, newline));
    const std::string_view file = newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);
    FuzzResourceDir::get().write("urls.xml", file);
    Vantrel::URLOpener::resetUrlsDictionary();
    std::size_t sink = touchText(Vantrel::URLOpener::getUrlFromUrlsDictionaryWithKey(name.c_str()));
    sink += touchText(Vantrel::URLOpener::getUrlFromUrlsDictionaryWithKey("rate-me"));
    return sink == 0xFFFFFFFF ? 1 : 0;
}
