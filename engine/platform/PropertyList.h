#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Types.h"
#include "engine/platform/Value.h"

namespace engine {

/// Reads an XML property list: a `plist` root holding one value, or a bare value element as
/// the root. Values are `dict` (pairs of `key` and value), `array`, `string`, `integer`,
/// `real`, `true` and `false`. Text is kept exactly as written, entities decoded.
/// Returns nothing when the text is not a well-formed list; `error` (may be null) then says
/// what is wrong and on which line. Any thread (no shared state).
std::optional<Value> readPropertyList(const std::string& xmlText, std::string* error);

/// Like `readPropertyList`, except that a number in a `dict` that does not fit (an integer
/// outside the int range, a real that is not finite, a text that is no number) is left out
/// instead of failing the whole list. `droppedNumbers` (may be null) gets one line per value
/// left out, naming its key, e.g. `"best-kravix" (line 5: "1e99" is not an integer ...)`.
std::optional<Value> readPropertyListKeepingGoodValues(const std::string& xmlText, std::string* error,
                                                       std::vector<std::string>* droppedNumbers);

/// Writes `value` as an XML property list that `readPropertyList` reads back to an equal
/// value. Null values inside a map or vector are left out and a null at the top becomes an
/// empty string (a property list cannot hold a null). A NUL character inside a string is
/// dropped (XML cannot carry it).
std::string writePropertyList(const Value& value);

/// "{{x,y},{w,h}}" (spaces allowed) as a rectangle; nothing when the text has another shape.
std::optional<Rect> parseRectString(std::string_view text);
/// "{x,y}" as a point.
std::optional<Vec2> parseVec2String(std::string_view text);
/// "{w,h}" as a size.
std::optional<Size> parseSizeString(std::string_view text);
/// "{r,g,b,a}" with components 0 to 1 as a colour (components are not clamped).
std::optional<Color4F> parseColorString(std::string_view text);

}  // namespace engine
