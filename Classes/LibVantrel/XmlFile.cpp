/*
 * Reads a data file and parses it into the caller's document; a missing file becomes empty text,
 * which tinyxml2 reports as an error.
 */
#include "LibVantrel/XmlFile.h"

#include "engine/platform/FileUtils.h"

namespace Vantrel {

bool parseXmlFile(const std::string& fileName, tinyxml2::XMLDocument& document) {
    const std::string content = engine::FileUtils::getInstance()->getStringFromFile(fileName).value_or(std::string());
    const tinyxml2::XMLError result = document.Parse(content.data(), content.size());
    return result == tinyxml2::XML_SUCCESS;
}

}  // namespace Vantrel
