/*
 * Turns bare asset names into paths below a compile-time resource root and reads XML, the asset
 * list and property-list text for checking. loadXml finds its file through resolve, while
 * readRequiredAssets opens a path of its own given by a second macro. Trouble comes back as a
 * value (an empty optional, a null pointer or a message) so that callers can gather it. The
 * element pointers returned by plistRootDict and dictEntries belong to the caller's document and
 * are valid only while it lives and stays unchanged.
 */
#include "ContentFiles.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace content {

namespace {

// Carriage return is in the set so that a list line with CRLF ending still yields the bare name
// after getline. Newline is not, so a newline at either end stays.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::filesystem::path resourceRoot() { return GRUBBIT_CONTENT_ROOT; }

std::optional<std::filesystem::path> resolve(const std::string& name) {
    if (name.empty()) {
        return std::nullopt;
    }
    static const char* const kSearchOrder[] = {"ttf", "audio", "hd", "hd/icons", ""};
    for (const char* dir : kSearchOrder) {
        const auto candidate = resourceRoot() / dir / name;
        std::error_code ec;
        // The error_code overload makes an unreadable or absent candidate count as false instead
        // of throwing, so the search moves on. A directory with the wanted name is passed over
        // too.
        if (std::filesystem::is_regular_file(candidate, ec)) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::string loadXml(const std::string& name, tinyxml2::XMLDocument& doc) {
    const auto path = resolve(name);
    if (!path) {
        return name + ": not found under " + resourceRoot().string();
    }
    std::ifstream in(*path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string content = bytes.str();
    if (doc.Parse(content.data(), content.size()) != tinyxml2::XML_SUCCESS) {
        return name + ": " + (doc.ErrorStr() ? doc.ErrorStr() : "not valid XML");
    }
    // A document holding only comments can parse without having a root. Callers dereference
    // RootElement() after an empty result, so this case has to be an error.
    if (!doc.RootElement()) {
        return name + ": no root element";
    }
    return {};
}

RequiredAssets readRequiredAssets(std::string& error) {
    RequiredAssets assets;
    std::ifstream in(GRUBBIT_REQUIRED_ASSETS);
    if (!in) {
        error = std::string("cannot read ") + GRUBBIT_REQUIRED_ASSETS;
        return assets;
    }
    // Points at the vector in assets that receives names, and stays null until a header is met.
    // That null is how a name ahead of the first header is recognised.
    std::vector<std::string>* section = nullptr;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string name = trimmed(line);
        if (name.empty() || name.front() == '#') {
            continue;
        }
        if (name == "[files]") {
            section = &assets.files;
        } else if (name == "[pictures]") {
            section = &assets.pictures;
        } else if (!section) {
            error += "line " + std::to_string(number) + ": '" + name + "' before any section\n";
        } else {
            section->push_back(name);
        }
    }
    return assets;
}

std::string attributeOf(const tinyxml2::XMLElement* element, const char* name, const std::string& fallback) {
    const char* value = element ? element->Attribute(name) : nullptr;
    return value ? value : fallback;
}

std::string textOf(const tinyxml2::XMLElement* element) {
    const char* text = element ? element->GetText() : nullptr;
    return text ? text : "";
}

const tinyxml2::XMLElement* plistRootDict(const tinyxml2::XMLDocument& doc) {
    const auto* root = doc.RootElement();
    if (!root || std::string(root->Name()) != "plist") {
        return nullptr;
    }
    const auto* dict = root->FirstChildElement();
    return dict && std::string(dict->Name()) == "dict" ? dict : nullptr;
}

PlistEntries dictEntries(const tinyxml2::XMLElement* dict, std::string& error) {
    PlistEntries entries;
    std::optional<std::string> pending;
    for (const auto* e = dict ? dict->FirstChildElement() : nullptr; e; e = e->NextSiblingElement()) {
        if (std::string(e->Name()) == "key") {
            // Being an optional, pending tells an empty <key/> from no key at all. With two keys
            // in a row the first is reported and the second takes its place.
            if (pending) {
                error += "key '" + *pending + "' has no value\n";
            }
            pending = textOf(e);
        } else if (pending) {
            entries.emplace_back(*pending, e);
            pending.reset();
        } else {
            error += std::string("<") + e->Name() + "> without a key\n";
        }
    }
    if (pending) {
        error += "key '" + *pending + "' has no value\n";
    }
    return entries;
}

std::optional<Rect> parseRect(const std::string& text) {
    Rect r;
    char end = 0;
    // The trailing %c is what proves the last brace: sscanf does not count literals, so
    // "{{1,2},{3,4}" stops at 4 conversions, while the complete form gives 5 with '}' in end.
    if (std::sscanf(text.c_str(), " {{ %d , %d } , { %d , %d }%c", &r.x, &r.y, &r.width, &r.height, &end) != 5 ||
        end != '}') {
        return std::nullopt;
    }
    return r;
}

std::optional<std::vector<double>> parseBraces(const std::string& text, std::size_t count) {
    const std::string t = trimmed(text);
    if (t.size() < 2 || t.front() != '{' || t.back() != '}') {
        return std::nullopt;
    }
    std::vector<double> values;
    std::istringstream in(t.substr(1, t.size() - 2));
    std::string part;
    while (std::getline(in, part, ',')) {
        const std::string p = trimmed(part);
        std::size_t used = 0;
        try {
            values.push_back(std::stod(p, &used));
        } catch (...) {
            return std::nullopt;
        }
        // stod stops quietly at the first character it cannot use. For "3px" it reads 3 with used
        // at 1 against a size of 3, so the text is refused.
        if (used != p.size()) {
            return std::nullopt;
        }
    }
    if (values.size() != count) {
        return std::nullopt;
    }
    return values;
}

std::string listed(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) {
        out += "\n  " + line;
    }
    return out;
}

}  // namespace content
