#pragma once

#include <optional>
#include <string>
#include <vector>

#include <tinyxml2.h>

namespace Vantrel {

/// One line per fault of a data file, in the form a player or packager can act on:
/// `levels.xml line 14: attribute "page" of <level> is not a number`.
namespace DataFileError {

/// What tinyxml2 found wrong with the text of `fileName`: its line and its message. An empty
/// file says so; a missing or unreadable one too (when `readable` is false).
std::string ofParse(const std::string& fileName, const tinyxml2::XMLDocument& document, bool readable = true);
/// `<fileName> line N: <element> <problem>`.
std::string ofElement(const std::string& fileName, const tinyxml2::XMLElement& element, const std::string& problem);
/// `<fileName> line N: attribute "name" of <element> <problem>`.
std::string ofAttribute(const std::string& fileName, const tinyxml2::XMLElement& element, const char* attribute,
                        const std::string& problem);

/// The attribute `name` of `element` read as a number in [lowest, highest]; when it is not a
/// number (a text with anything beyond the number, NaN, an infinity) or out of that range, a
/// line goes to `problems` and the answer is nothing. A missing attribute is named as missing.
std::optional<double> checkNumber(const std::string& fileName, const tinyxml2::XMLElement& element, const char* name,
                                  double lowest, double highest, std::vector<std::string>& problems);
/// The same for whole numbers.
std::optional<long> checkWholeNumber(const std::string& fileName, const tinyxml2::XMLElement& element, const char* name,
                                     long lowest, long highest, std::vector<std::string>& problems);
/// The same for a value the caller has already found on `element` (`value` is null when the
/// element has no attribute `name`): the same lines, without looking the attribute up again and
/// without copying the value. For a file read again and again (the levels file, at every scored
/// slice), whose attributes are gathered in one walk.
std::optional<long> checkWholeNumberValue(const std::string& fileName, const tinyxml2::XMLElement& element,
                                          const char* name, const char* value, long lowest, long highest,
                                          std::vector<std::string>& problems);

/// Logs each of `problems` at error level, unless `problems` is just what `reporter` logged
/// last (the levels file is read again at every scored slice, the foods file at every wave:
/// the same fault is said once, not thousands of times). `reporter` is the state of one
/// reading place.
void logOnce(std::vector<std::string>& reporter, const std::vector<std::string>& problems);

/// The `logOnce` state of the data file `fileName`: what was said about it last, kept for the
/// whole run.
std::vector<std::string>& lastReported(const std::string& fileName);
/// Forgets what was said about every data file, so that a fault is said again the next time
/// it is read (a fresh start in tests that read many files in one process).
void forgetReported();

}  // namespace DataFileError
}  // namespace Vantrel
