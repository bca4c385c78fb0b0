/*
 * Loads the message file into a map from key to message and looks texts up in the language in
 * force. The first getInstance call runs init, which parses the XML and files each keyed msg
 * element under its key. Lookups go through t, which works out the language again for each key it
 * finds, so a changed setting takes effect without reloading.
 */
#include "LibVantrel/I18n.h"

#include <tinyxml2.h>

#include <cstring>

#include "LibVantrel/Assert.h"
#include "LibVantrel/PlatformLanguage.h"
#include "LibVantrel/ToolkitConstants.h"
#include "LibVantrel/XmlFile.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"

namespace Vantrel {
namespace {

// Element names of the data file, in the field order of a message (Spanish is "es" here even
// though the stored choice for Spanish is "sp").
constexpr const char* ELEMENT_NAMES[] = {"en", "zh", "fr", "it", "de", "es", "ru", "ko", "ja", "hu", "pt", "ar"};

struct StoredCode {
    const char* code;
    Language language;
};
// Codes the language dialog stores under "language".
constexpr StoredCode STORED_CODES[] = {{"en", English},  {"zh", Chinese},   {"fr", French},     {"it", Italian},
                                       {"de", German},   {"sp", Spanish},   {"ru", Russian},    {"ko", Korean},
                                       {"ja", Japanese}, {"hu", Hungarian}, {"pt", Portuguese}, {"ar", Arabic}};

// The two ranges skip what lies between Spanish and Russian, such as Dutch, so a device set to
// Dutch gets English.
bool isOffered(int language) {
    return (language >= English && language <= Spanish) || (language >= Russian && language <= Arabic);
}

}  // namespace

I18n* I18n::getInstance(const char* fileName) {
    static I18n* instance = nullptr;
    if (instance == nullptr) {
        instance = new I18n();
        instance->init(fileName);
    }
    return instance;
}

bool I18n::init(const char* fileName) {
    const std::string name = fileName != nullptr ? fileName : MESSAGES_XML_FILE;
    messages_ = std::make_unique<MessageMap>();

    engine::log("Messages XML full path is %s", engine::FileUtils::getInstance()->fullPathForFilename(name).c_str());
    tinyxml2::XMLDocument document;
    const bool parsed = parseXmlFile(name, document);
    VANTREL_ASSERT(parsed, "There was an error while reading messages XML file %s", name.c_str());

    loadAllMessages(document.RootElement());
    return true;
}

void I18n::loadAllMessages(const tinyxml2::XMLElement* root) {
    // A document without a root element leaves the table empty, and every key then counts as
    // unknown.
    if (root == nullptr) return;
    for (const tinyxml2::XMLElement* message = root->FirstChildElement("msg"); message != nullptr;
         message = message->NextSiblingElement("msg")) {
        loadOneMessage(message);
    }
}

void I18n::loadOneMessage(const tinyxml2::XMLElement* messageElement) {
    const char* key = messageElement->Attribute("key");
    if (key == nullptr) return;  // nothing to file it under

    // The order of ELEMENT_NAMES must match the parameters of I15dMessage::create: texts[5] comes
    // from "es" and lands in the Spanish one. The pointers belong to the XML document, which dies
    // when init returns, so the message has to copy them.
    const char* texts[std::size(ELEMENT_NAMES)];
    for (std::size_t i = 0; i < std::size(ELEMENT_NAMES); ++i)
        texts[i] = getTranslation(messageElement, ELEMENT_NAMES[i]);
    // A later msg with the same key replaces the earlier one. The map's RefPtr keeps the message
    // alive after the autorelease pool lets go.
    I15dMessage* message = I15dMessage::create(texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], texts[6],
                                               texts[7], texts[8], texts[9], texts[10], texts[11]);
    (*messages_)[key] = message;
}

const char* I18n::getTranslation(const tinyxml2::XMLElement* messageElement, const char* language) {
    const tinyxml2::XMLElement* element = messageElement->FirstChildElement(language);
    return element != nullptr ? element->GetText() : nullptr;
}

const char* I18n::t(const std::string& key) const {
    if (!messages_) return nullptr;
    const auto found = messages_->find(key);
    if (found == messages_->end()) return nullptr;
    return found->second->get(getUserLanguage());
}

// The key is also shown when the message exists but has neither the user's language nor English,
// since t gives null then too.
const char* I18n::textOrKey(const char* key) {
    const char* text = getInstance()->t(key);
    return text != nullptr ? text : key;
}

Language I18n::getUserLanguage() {
    // A stored "sp" selects Spanish, while "es" matches no entry and falls through to the device
    // language.
    const std::string stored = storedLanguageCode();
    for (const StoredCode& entry : STORED_CODES) {
        if (stored == entry.code) return entry.language;
    }
    const int device = deviceLanguage();
    return isOffered(device) ? static_cast<Language>(device) : English;
}

bool I18n::isNonLatinAlphabet(Language language) {
    switch (static_cast<int>(language)) {
        case Chinese:
        case Russian:
        case Korean:
        case Japanese:
        case Arabic: return true;
        default: return false;
    }
}

}  // namespace Vantrel
