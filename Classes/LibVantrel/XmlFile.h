#pragma once

#include <string>

#include <tinyxml2.h>

namespace Vantrel {

/// Reads the data file `fileName` whole through the engine's search paths and parses it into
/// `document` (entities decoded, white space kept). A missing file parses as an empty text.
/// Returns false when the parser reports an error; the document then holds whatever the parser
/// delivered (possibly a partial tree, possibly no root). Logs nothing itself.
bool parseXmlFile(const std::string& fileName, tinyxml2::XMLDocument& document);

}  // namespace Vantrel
