/*
 * Turns property-list XML into a `Value` tree and back, and parses brace texts such as "{1,2}"
 * into points, sizes, rectangles and colours. Reading builds a tinyxml2 document, steps past a
 * plist wrapper and lets a `Reader` descend, dicts and arrays calling back into `read`; a failure
 * records its message and unwinds as an empty optional. Writing recurses over the tree, appending
 * to one string. The brace parsers share a cursor that only moves forward, so each check picks up
 * where the last one stopped.
 */
#include "engine/platform/PropertyList.h"

#include <tinyxml2.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/core/ParseNumber.h"

namespace engine {
namespace {

// Deep enough for any real file; stops a hostile one from exhausting the stack.
constexpr int kMaxDepth = 128;

class Reader {
public:
    std::optional<Value> read(const tinyxml2::XMLElement& element, int depth) {
        // The top value has depth 0, so a value at depth 128 is still read and one at 129 is
        // refused.
        if (depth > kMaxDepth) return fail(element, "nesting deeper than 128 levels");
        const char* name = element.Name();
        if (std::strcmp(name, "dict") == 0) return readDict(element, depth);
        if (std::strcmp(name, "array") == 0) return readArray(element, depth);
        if (std::strcmp(name, "string") == 0) return Value(std::string(textOf(element)));
        if (std::strcmp(name, "integer") == 0) return readInteger(element);
        if (std::strcmp(name, "real") == 0) return readReal(element);
        if (std::strcmp(name, "true") == 0) return Value(true);
        if (std::strcmp(name, "false") == 0) return Value(false);
        return fail(element, std::string("unknown element <") + name + ">");
    }

    std::string error;
    /// When set, a number that does not fit is left out of its dict and described here,
    /// instead of failing the whole list.
    std::vector<std::string>* droppedNumbers = nullptr;

private:
    static bool isNumberElement(const tinyxml2::XMLElement& element) {
        return std::strcmp(element.Name(), "integer") == 0 || std::strcmp(element.Name(), "real") == 0;
    }

    static const char* textOf(const tinyxml2::XMLElement& element) {
        // GetText gives null for an element that does not begin with text, an empty one included;
        // that reads as an empty string, not as a failure.
        const char* text = element.GetText();
        return text != nullptr ? text : "";
    }

    std::nullopt_t fail(const tinyxml2::XMLElement& element, const std::string& message) {
        // The first message stays, so the innermost cause is the one reported. Returning
        // `nullopt_t` lets every reader return this call directly.
        if (error.empty()) error = "line " + std::to_string(element.GetLineNum()) + ": " + message;
        return std::nullopt;
    }

    std::optional<Value> readDict(const tinyxml2::XMLElement& element, int depth) {
        ValueMap map;
        // Keys and values are siblings, so each turn uses up two elements: the body moves `child`
        // on to the value, and the loop header then steps to the next key.
        for (const tinyxml2::XMLElement* child = element.FirstChildElement(); child != nullptr;
             child = child->NextSiblingElement()) {
            if (std::strcmp(child->Name(), "key") != 0) {
                return fail(*child, std::string("expected <key> in <dict>, found <") + child->Name() + ">");
            }
            const std::string key = textOf(*child);
            const tinyxml2::XMLElement* valueElement = child->NextSiblingElement();
            if (valueElement == nullptr) return fail(*child, "key \"" + key + "\" has no value");
            std::optional<Value> value = read(*valueElement, depth + 1);
            if (!value && droppedNumbers != nullptr && isNumberElement(*valueElement)) {
                // Only this number failed (anything else fails before it is reached): the
                // rest of the list is still good.
                droppedNumbers->push_back("\"" + key + "\" (" + error + ")");
                // Without this the next failure would find a message already there and be reported
                // with this number's text.
                error.clear();
                child = valueElement;
                continue;
            }
            if (!value) return std::nullopt;
            // A repeated key takes the later value; when the later one was a dropped number, the
            // earlier value stays.
            map.insert_or_assign(key, std::move(*value));
            child = valueElement;
        }
        return Value(std::move(map));
    }

    std::optional<Value> readArray(const tinyxml2::XMLElement& element, int depth) {
        ValueVector vector;
        for (const tinyxml2::XMLElement* child = element.FirstChildElement(); child != nullptr;
             child = child->NextSiblingElement()) {
            std::optional<Value> value = read(*child, depth + 1);
            // A bad number directly in an array fails the array, and with it the list, even when
            // numbers may be dropped: leaving it out would shift the elements after it.
            if (!value) return std::nullopt;
            vector.push_back(std::move(*value));
        }
        return Value(std::move(vector));
    }

    std::optional<Value> readInteger(const tinyxml2::XMLElement& element) {
        const std::string text = trimmed(textOf(element));
        int result = 0;
        const char* begin = text.data();
        const char* end = text.data() + text.size();
        // `from_chars` takes a leading minus but not a plus, so a plus is stepped over first.
        if (!text.empty() && *begin == '+') ++begin;
        const auto [ptr, ec] = std::from_chars(begin, end, result);
        // All of the text must be used up: "12.5" stops at the point and is refused, and a number
        // too large for an int comes back with an error code.
        if (text.empty() || ec != std::errc() || ptr != end) {
            return fail(element, "\"" + text + "\" is not an integer in the int range");
        }
        return Value(result);
    }

    std::optional<Value> readReal(const tinyxml2::XMLElement& element) {
        const std::string text = trimmed(textOf(element));
        double result = 0.0;
        const char* begin = text.data();
        const char* end = text.data() + text.size();
        if (!text.empty() && *begin == '+') ++begin;
        const char* ptr = begin;
        const std::errc ec = parseReal(begin, end, result, ptr);
        // Infinity and NaN are refused even if the parse accepts them, so a real that was read is
        // always finite.
        if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(result)) {
            return fail(element, "\"" + text + "\" is not a real number");
        }
        return Value(result);
    }

    // The document keeps the whitespace around text, so numbers are trimmed here: for "  42\n" the
    // first and last hits are 2 and 3, which gives the two characters "42". Blank text becomes
    // empty, which both number readers refuse.
    static std::string trimmed(const char* text) {
        std::string_view view(text);
        const auto first = view.find_first_not_of(" \t\r\n");
        if (first == std::string_view::npos) return {};
        const auto last = view.find_last_not_of(" \t\r\n");
        return std::string(view.substr(first, last - first + 1));
    }
};

void appendEscaped(std::string& out, const std::string& text) {
    // The XML reader drops text made only of whitespace; character references keep it.
    if (!text.empty() && text.find_first_not_of(" \t\n") == std::string::npos) {
        // A lone space, for example, goes out as the reference to character 32.
        for (const char c : text) out += "&#" + std::to_string(static_cast<int>(c)) + ";";
        return;
    }
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default:
                // Control characters (and a carriage return, which XML would turn into a
                // newline) go out as character references so they read back unchanged.
                if ((static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t') || c == '\r') {
                    // Leaves the switch, not the loop: only this character is lost.
                    if (c == '\0') break;  // cannot travel through XML at all
                    out += "&#" + std::to_string(static_cast<int>(c)) + ";";
                } else {
                    // The bytes of multi-byte UTF-8 characters land here too: the unsigned cast
                    // above keeps them from counting as control codes where `char` is signed.
                    out += c;
                }
        }
    }
}

void appendIndent(std::string& out, int depth) { out.append(static_cast<std::size_t>(depth) * 2, ' '); }

void appendValue(std::string& out, const Value& value, int depth) {
    appendIndent(out, depth);
    switch (value.getType()) {
        case Value::Type::Null:
            out += "<string/>\n";  // only reached for a null at the top
            return;
        case Value::Type::Bool: out += value.asBool() ? "<true/>\n" : "<false/>\n"; return;
        case Value::Type::Integer: out += "<integer>" + std::to_string(value.asInt()) + "</integer>\n"; return;
        case Value::Type::Real: {
            // Ample room: a sign, 17 digits, a point and an exponent take at most 24 characters.
            char buffer[64];
            // 17 significant digits read back to the same double.
            std::snprintf(buffer, sizeof buffer, "%.17g", value.asDouble());
            // 0.1 goes out as 0.10000000000000001. 2.0 goes out as plain 2, but the element name
            // still makes it read back as a real.
            out += std::string("<real>") + buffer + "</real>\n";
            return;
        }
        case Value::Type::String:
            out += "<string>";
            appendEscaped(out, value.asString());
            out += "</string>\n";
            return;
        case Value::Type::Map:
            out += "<dict>\n";
            for (const auto& [key, child] : value.asMap()) {
                // The key is left out along with its null: written alone, it would make the reader
                // take the next key for its value and fail.
                if (child.isNull()) continue;
                appendIndent(out, depth + 1);
                out += "<key>";
                appendEscaped(out, key);
                out += "</key>\n";
                appendValue(out, child, depth + 1);
            }
            appendIndent(out, depth);
            out += "</dict>\n";
            return;
        case Value::Type::Vector:
            out += "<array>\n";
            for (const Value& child : value.asArray()) {
                // Nulls are left out, so an array of 1, null, 3 reads back as two elements with 3
                // at index 1.
                if (!child.isNull()) appendValue(out, child, depth + 1);
            }
            appendIndent(out, depth);
            out += "</array>\n";
            return;
    }
}

// A tiny cursor over "{...}" texts: numbers separated by commas inside braces.
class BraceParser {
public:
    // Only a view is kept, so the text must outlive the parser.
    explicit BraceParser(std::string_view text) : text_(text) {}

    bool expect(char c) {
        skipSpaces();
        // On a mismatch nothing but blanks has been passed, and the cursor stands at the
        // unexpected character.
        if (pos_ >= text_.size() || text_[pos_] != c) return false;
        ++pos_;
        return true;
    }

    bool number(float& out) {
        skipSpaces();
        const char* begin = text_.data() + pos_;
        const char* end = text_.data() + text_.size();
        if (begin < end && *begin == '+') ++begin;
        const char* ptr = begin;
        const std::errc ec = parseReal(begin, end, out, ptr);
        if (ec != std::errc() || !std::isfinite(out)) return false;
        // `ptr` is where the number ended: in "{12,5}" the first number starts at 1 and leaves the
        // cursor at 3, on the comma.
        pos_ = static_cast<std::size_t>(ptr - text_.data());
        return true;
    }

    /// "{a,b,...}" with exactly `count` numbers.
    bool group(float* out, int count) {
        if (!expect('{')) return false;
        for (int i = 0; i < count; ++i) {
            // A comma is wanted before every number but the first, so with a count of 2 the texts
            // "{1}", "{1,2,3}" and "{1,2,}" all fail.
            if (i > 0 && !expect(',')) return false;
            if (!number(out[i])) return false;
        }
        return expect('}');
    }

    // Blanks after the last brace are fine; anything else there makes the callers refuse the text.
    bool atEnd() {
        skipSpaces();
        return pos_ == text_.size();
    }

private:
    // Line breaks are not skipped, so a text split over several lines is refused.
    void skipSpaces() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

std::optional<Value> readPropertyList(const std::string& xmlText, std::string* error) {
    // With no list to collect dropped numbers, a single bad number fails the whole read.
    return readPropertyListKeepingGoodValues(xmlText, error, nullptr);
}

std::optional<Value> readPropertyListKeepingGoodValues(const std::string& xmlText, std::string* error,
                                                       std::vector<std::string>* droppedNumbers) {
    // Entities are decoded, which undoes the escaping done on writing, and whitespace is kept so
    // that strings do not lose their leading and trailing blanks.
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (document.Parse(xmlText.data(), xmlText.size()) != tinyxml2::XML_SUCCESS) {
        if (error != nullptr) {
            *error = std::string("not well-formed XML: ") + document.ErrorStr();
        }
        return std::nullopt;
    }
    const tinyxml2::XMLElement* root = document.RootElement();
    // A document holding only comments parses without error yet has no root.
    if (root == nullptr) {
        if (error != nullptr) *error = "no root element";
        return std::nullopt;
    }
    const tinyxml2::XMLElement* valueElement = root;
    // The wrapper is optional: a bare dict at the root is read the same way. Inside a wrapper only
    // the first element is read.
    if (std::strcmp(root->Name(), "plist") == 0) {
        valueElement = root->FirstChildElement();
        if (valueElement == nullptr) {
            if (error != nullptr) *error = "line " + std::to_string(root->GetLineNum()) + ": empty <plist>";
            return std::nullopt;
        }
    }
    Reader reader;
    reader.droppedNumbers = droppedNumbers;
    std::optional<Value> value = reader.read(*valueElement, 0);
    // On success `*error` is left as the caller had it, even when numbers were dropped.
    if (!value && error != nullptr) *error = reader.error;
    return value;
}

std::string writePropertyList(const Value& value) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<plist version=\"1.0\">\n";
    appendValue(out, value, 0);
    out += "</plist>\n";
    return out;
}

std::optional<Rect> parseRectString(std::string_view text) {
    BraceParser parser(text);
    float origin[2];
    float size[2];
    // The chain stops at the first mismatch, so the arrays are used only once both are filled.
    // "{{10,20},{30,40}}" gives Rect{10, 20, 30, 40}.
    if (!parser.expect('{') || !parser.group(origin, 2) || !parser.expect(',') || !parser.group(size, 2) ||
        !parser.expect('}') || !parser.atEnd()) {
        return std::nullopt;
    }
    return Rect{origin[0], origin[1], size[0], size[1]};
}

std::optional<Vec2> parseVec2String(std::string_view text) {
    BraceParser parser(text);
    float v[2];
    if (!parser.group(v, 2) || !parser.atEnd()) return std::nullopt;
    return Vec2{v[0], v[1]};
}

std::optional<Size> parseSizeString(std::string_view text) {
    // A size is written just like a vector: "{640,480}" gives Size{640, 480}.
    const std::optional<Vec2> v = parseVec2String(text);
    if (!v) return std::nullopt;
    return Size{v->x, v->y};
}

std::optional<Color4F> parseColorString(std::string_view text) {
    BraceParser parser(text);
    float c[4];
    // Exactly four numbers are needed, and they are taken as they stand, without scaling or
    // clamping: 255 stays 255.
    if (!parser.group(c, 4) || !parser.atEnd()) return std::nullopt;
    return Color4F{c[0], c[1], c[2], c[3]};
}

}  // namespace engine
