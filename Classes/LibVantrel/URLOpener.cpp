/*
 * Looks up web links by name in a list that is filled from an XML file on the first lookup and
 * kept for later ones, and passes URLs on to the Java side. Callers give the bare name; the lookup
 * adds the platform word itself. An empty list counts as not loaded, so clearing it is enough to
 * force a new read.
 */
#include "LibVantrel/URLOpener.h"

#include <tinyxml2.h>

#include <deque>
#include <optional>
#include <string>
#include <utility>

#include "LibVantrel/Assert.h"
#include "LibVantrel/ToolkitConstants.h"
#include "LibVantrel/URLOpener_ANDROID.h"
#include "LibVantrel/XmlFile.h"

namespace Vantrel {
namespace {

struct UrlEntry {
    std::string key;
    std::string url;
};

// A deque, so that the texts handed out stay where they are.
std::deque<UrlEntry>& dictionary() {
    static std::deque<UrlEntry> entries;
    return entries;
}

std::optional<std::string> textOf(const tinyxml2::XMLElement* element) {
    const char* text = element->GetText();
    if (text == nullptr) return std::nullopt;
    return std::string(text);
}

}  // namespace

void URLOpener::loadUrlsIntoUrlsDictionary() {
    if (!dictionary().empty()) return;

    tinyxml2::XMLDocument document;
    const bool parsed = parseXmlFile(URLS_XML_FILE, document);
    VANTREL_ASSERT(parsed, "There was an error while reading urls XML file %s", URLS_XML_FILE);

    const tinyxml2::XMLElement* root = document.RootElement();
    const tinyxml2::XMLElement* entries = root != nullptr ? root->FirstChildElement() : nullptr;
    // Pairs are read only from inside the root's first child element; later siblings of that
    // element are ignored.
    if (entries == nullptr) return;

    // Pairs form in either order: whichever of key and URL comes second completes the pair.
    std::optional<std::string> pendingKey;
    std::optional<std::string> pendingUrl;
    for (const tinyxml2::XMLElement* element = entries->FirstChildElement(); element != nullptr;
         element = element->NextSiblingElement()) {
        const std::string name = element->Name();
        if (name == "key") {
            pendingKey = textOf(element);
        } else if (name == "string") {
            pendingUrl = textOf(element);
        } else {
            // A foreign element between a key and its URL breaks the pair, so neither half can
            // join a later neighbour.
            pendingKey.reset();
            pendingUrl.reset();
        }
        if (pendingKey && pendingUrl) {
            dictionary().push_back({std::move(*pendingKey), std::move(*pendingUrl)});
            // A moved-from optional still holds a value; without these resets the next element
            // would complete a false pair.
            pendingKey.reset();
            pendingUrl.reset();
        }
    }
}

const char* URLOpener::getUrlFromUrlsDictionaryWithKey(const char* name) {
    loadUrlsIntoUrlsDictionary();
    if (name == nullptr) return nullptr;
    // For example, "rate-me" is looked up as "rate-me.android"; with duplicate keys the first in
    // the file wins.
    const std::string fullKey = std::string(name) + "." + getPlatform();
    for (const UrlEntry& entry : dictionary()) {
        if (entry.key == fullKey) return entry.url.c_str();
    }
    return nullptr;
}

const char* URLOpener::getPlatform() { return URLOpener_ANDROID::getPlatform(); }

void URLOpener::openUrl(const char* url) {
    if (url == nullptr) return;
    URLOpener_ANDROID::openUrl(url);
}

void URLOpener::resetUrlsDictionary() { dictionary().clear(); }

}  // namespace Vantrel
