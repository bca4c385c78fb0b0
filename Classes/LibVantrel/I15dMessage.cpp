#include "LibVantrel/I15dMessage.h"

namespace Vantrel {
namespace {

// Field of a language, or -1 for a language the game does not offer. Dutch (6) has no field,
// so the languages after it move down by one.
int fieldOf(Language language) {
    const int value = static_cast<int>(language);
    if (value >= English && value <= Spanish) return value;
    if (value >= Russian && value <= Arabic) return value - 1;
    return -1;
}

}  // namespace

I15dMessage* I15dMessage::create(const char* english, const char* chinese, const char* french, const char* italian,
                                 const char* german, const char* spanish, const char* russian, const char* korean,
                                 const char* japanese, const char* hungarian, const char* portuguese,
                                 const char* arabic) {
    auto* message = new I15dMessage();
    const char* given[FIELD_COUNT] = {english, chinese, french,   italian,   german,     spanish,
                                      russian, korean,  japanese, hungarian, portuguese, arabic};
    for (std::size_t i = 0; i < FIELD_COUNT; ++i) {
        if (given[i] != nullptr) message->texts_[i] = std::string(given[i]);
    }
    message->autorelease();
    return message;
}

const char* I15dMessage::get(Language language) const {
    const int field = fieldOf(language);
    if (field >= 0 && texts_[static_cast<std::size_t>(field)]) return texts_[static_cast<std::size_t>(field)]->c_str();
    return getEnglish();
}

const char* I15dMessage::getEnglish() const { return texts_[0] ? texts_[0]->c_str() : nullptr; }

}  // namespace Vantrel
