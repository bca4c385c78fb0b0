#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "LibVantrel/I15dMessage.h"
#include "LibVantrel/Language.h"
#include "engine/core/RefPtr.h"

namespace tinyxml2 {
class XMLElement;
}

namespace Vantrel {

/// The message table: every on-screen text by key, in all languages, read once from
/// "messages.xml". One table for the process, created on first use and never destroyed.
/// Main thread only.
class I18n {
public:
    /// The single table; the first call creates it and loads `fileName` (null: "messages.xml").
    /// Later calls ignore the argument.
    static I18n* getInstance(const char* fileName = nullptr);

    /// Replaces the table with a new one loaded from `fileName` (null: "messages.xml"). A file
    /// that cannot be parsed is reported as a failed check and whatever parsed is kept.
    /// Returns true in every case.
    bool init(const char* fileName);
    void loadAllMessages(const tinyxml2::XMLElement* root);
    void loadOneMessage(const tinyxml2::XMLElement* messageElement);
    /// The text of the first child element named `language`, or null without one or without text.
    static const char* getTranslation(const tinyxml2::XMLElement* messageElement, const char* language);

    /// The text of `key` in the user's language (English when the message lacks it), or null
    /// for an unknown key. Valid for the life of the process. Reads the stored language afresh.
    const char* t(const std::string& key) const;
    /// The table's text of `key`, or `key` itself for an unknown key: a screen then shows the
    /// key rather than nothing.
    static const char* textOrKey(const char* key);

    /// The language in force: the stored choice ("language" setting), else the device language
    /// if the game offers it, else English.
    static Language getUserLanguage();
    /// True for Chinese, Russian, Korean, Japanese and Arabic.
    static bool isNonLatinAlphabet(Language language);

private:
    I18n() = default;

    using MessageMap = std::unordered_map<std::string, engine::RefPtr<I15dMessage>>;
    std::unique_ptr<MessageMap> messages_;
};

}  // namespace Vantrel
