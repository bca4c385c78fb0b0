#pragma once

// Reading the shipped Resources/ tree the way the game does: bare names found through the
// search order, XML data files, the committed list of required assets, and the small
// pieces of the property-list format used by sprite sheets, particle files and links.

#include <tinyxml2.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace content {

/// Resources/ of the source tree.
std::filesystem::path resourceRoot();

/// Full path of a bare asset name: the sub-directories "ttf", "audio", "hd", "hd/icons"
/// in this order, then Resources/ itself (where the data files live).
std::optional<std::filesystem::path> resolve(const std::string& name);

/// Parses a resource by bare name. Empty result on success, else what went wrong.
std::string loadXml(const std::string& name, tinyxml2::XMLDocument& doc);

/// The committed list of asset names, split by how the game loads them.
struct RequiredAssets {
    std::vector<std::string> files;     ///< must be files of their own
    std::vector<std::string> pictures;  ///< sprite frame or PNG file
};
/// Reads the list; throws nothing, reports a malformed line through `error`.
RequiredAssets readRequiredAssets(std::string& error);

/// Value of an attribute, or `fallback` when the element does not have it.
std::string attributeOf(const tinyxml2::XMLElement* element, const char* name, const std::string& fallback = "");

/// Text of an element, or "" when it has none.
std::string textOf(const tinyxml2::XMLElement* element);

/// The <dict> under <plist>, or null.
const tinyxml2::XMLElement* plistRootDict(const tinyxml2::XMLDocument& doc);

/// Entries of a property-list dictionary in file order: each <key> with the element that
/// follows it. A key without a value, or a value without a key, is reported in `error`.
using PlistEntries = std::vector<std::pair<std::string, const tinyxml2::XMLElement*>>;
PlistEntries dictEntries(const tinyxml2::XMLElement* dict, std::string& error);

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
};
/// "{{x,y},{w,h}}".
std::optional<Rect> parseRect(const std::string& text);
/// "{a,b}" and "{a,b,c,d}" with real numbers.
std::optional<std::vector<double>> parseBraces(const std::string& text, std::size_t count);

/// Lines joined for a failure message.
std::string listed(const std::vector<std::string>& lines);

}  // namespace content
