#include "LibVantrel/DataFileError.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string_view>

#include "engine/core/Log.h"

namespace Vantrel::DataFileError {
namespace {

std::string lineOf(const std::string& fileName, int line) {
    return fileName + " line " + std::to_string(line < 1 ? 1 : line) + ": ";
}

// Blanks around a number are a slip no one would call damage; anything else beyond it is.
std::string_view trimmed(const char* text) {
    std::string_view view(text);
    const auto first = view.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = view.find_last_not_of(" \t\r\n");
    return view.substr(first, last - first + 1);
}

// A hostile value of a megabyte is named, not echoed.
std::string shown(const std::string& text) { return text.size() <= 40 ? text : text.substr(0, 40) + "..."; }

std::string rangeText(double lowest, double highest) {
    auto text = [](double value) {
        std::string result = std::to_string(value);
        if (result.find('.') != std::string::npos) {
            result.erase(result.find_last_not_of('0') + 1);
            if (result.back() == '.') result.pop_back();
        }
        return result;
    };
    return "from " + text(lowest) + " to " + text(highest);
}

}  // namespace

std::string ofParse(const std::string& fileName, const tinyxml2::XMLDocument& document, bool readable) {
    if (!readable) return fileName + ": cannot be found or read";
    if (document.ErrorID() == tinyxml2::XML_ERROR_EMPTY_DOCUMENT) return lineOf(fileName, 1) + "the file is empty";
    if (document.Error())
        return lineOf(fileName, document.ErrorLineNum()) + "not well-formed XML (" + document.ErrorStr() + ")";
    return lineOf(fileName, 1) + "no root element";
}

std::string ofElement(const std::string& fileName, const tinyxml2::XMLElement& element, const std::string& problem) {
    return lineOf(fileName, element.GetLineNum()) + "<" + element.Name() + "> " + problem;
}

std::string ofAttribute(const std::string& fileName, const tinyxml2::XMLElement& element, const char* attribute,
                        const std::string& problem) {
    return lineOf(fileName, element.GetLineNum()) + "attribute \"" + attribute + "\" of <" + element.Name() + "> " +
           problem;
}

namespace {

// The attribute's text without surrounding spaces, or nothing (with the fault in `problems`)
// when the element has no such attribute.
std::optional<std::string> attributeText(const std::string& fileName, const tinyxml2::XMLElement& element,
                                         const char* name, std::vector<std::string>& problems) {
    const char* value = element.Attribute(name);
    if (value == nullptr) {
        problems.push_back(ofElement(fileName, element, std::string("has no attribute \"") + name + "\""));
        return std::nullopt;
    }
    return std::string(trimmed(value));
}

}  // namespace

std::optional<double> checkNumber(const std::string& fileName, const tinyxml2::XMLElement& element, const char* name,
                                  double lowest, double highest, std::vector<std::string>& problems) {
    const std::optional<std::string> attribute = attributeText(fileName, element, name, problems);
    if (!attribute) return std::nullopt;
    const std::string& text = *attribute;
    char* end = nullptr;
    errno = 0;
    const double number = text.empty() ? 0.0 : std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(number)) {
        problems.push_back(ofAttribute(fileName, element, name, "is not a number"));
        return std::nullopt;
    }
    if (number < lowest || number > highest) {
        problems.push_back(ofAttribute(fileName, element, name,
                                       "is out of range (" + shown(text) + "; " + rangeText(lowest, highest) + ")"));
        return std::nullopt;
    }
    return number;
}

std::optional<long> checkWholeNumber(const std::string& fileName, const tinyxml2::XMLElement& element, const char* name,
                                     long lowest, long highest, std::vector<std::string>& problems) {
    return checkWholeNumberValue(fileName, element, name, element.Attribute(name), lowest, highest, problems);
}

namespace {

// The usual value: up to nine plain digits and nothing else, which is that number to every check
// below (no blank to trim, no sign, nothing after it, no overflow). Nothing for any other text.
std::optional<long> plainDigits(const char* value) {
    constexpr int MOST_DIGITS = 9;
    long number = 0;
    int digits = 0;
    for (const char* c = value; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9' || digits == MOST_DIGITS) return std::nullopt;
        number = number * 10 + (*c - '0');
        ++digits;
    }
    if (digits == 0) return std::nullopt;
    return number;
}

}  // namespace

std::optional<long> checkWholeNumberValue(const std::string& fileName, const tinyxml2::XMLElement& element,
                                          const char* name, const char* value, long lowest, long highest,
                                          std::vector<std::string>& problems) {
    if (value == nullptr) {
        problems.push_back(ofElement(fileName, element, std::string("has no attribute \"") + name + "\""));
        return std::nullopt;
    }
    // The levels file is checked at every scored slice: its plain numbers take the short way.
    if (const std::optional<long> plain = plainDigits(value); plain && *plain >= lowest && *plain <= highest) {
        return plain;
    }
    // Read in place: the blanks cut off the end are followed by more blanks or the value's end,
    // so the number stops where the trimmed text does, as it would in a copy of it.
    const std::string_view text = trimmed(value);
    char* end = nullptr;
    errno = 0;
    const long number = text.empty() ? 0 : std::strtol(text.data(), &end, 10);
    if (text.empty() || end != text.data() + text.size()) {
        problems.push_back(ofAttribute(fileName, element, name, "is not a whole number"));
        return std::nullopt;
    }
    if (errno == ERANGE || number < lowest || number > highest) {
        problems.push_back(ofAttribute(fileName, element, name,
                                       "is out of range (" + shown(std::string(text)) + "; from " +
                                           std::to_string(lowest) + " to " + std::to_string(highest) + ")"));
        return std::nullopt;
    }
    return number;
}

namespace {

std::map<std::string, std::vector<std::string>>& reportedByFile() {
    static std::map<std::string, std::vector<std::string>> reported;
    return reported;
}

}  // namespace

std::vector<std::string>& lastReported(const std::string& fileName) { return reportedByFile()[fileName]; }

void forgetReported() { reportedByFile().clear(); }

void logOnce(std::vector<std::string>& reporter, const std::vector<std::string>& problems) {
    if (problems == reporter) return;
    reporter = problems;
    for (const std::string& line : problems) engine::logMessage(engine::LogLevel::Error, "%s", line.c_str());
}

}  // namespace Vantrel::DataFileError
