#pragma once

#include <array>
#include <optional>
#include <string>

#include "LibVantrel/Language.h"
#include "engine/core/Ref.h"

namespace Vantrel {

/// One message in all the languages the game offers. Each text is an owned copy, or absent.
/// Never changes after creation. Main thread only.
class I15dMessage : public engine::Ref {
public:
    /// Every text may be null (absent). The texts are copied. Autoreleased.
    static I15dMessage* create(const char* english, const char* chinese, const char* french, const char* italian,
                               const char* german, const char* spanish, const char* russian, const char* korean,
                               const char* japanese, const char* hungarian, const char* portuguese, const char* arabic);

    /// The text of `language`, or the English one when that language has none (which may be
    /// null too). Languages the game does not offer pick nothing and so get English.
    const char* get(Language language) const;
    /// The English text as stored, with no fallback.
    const char* getEnglish() const;
    const char* getChinese() const { return get(Chinese); }
    const char* getFrench() const { return get(French); }
    const char* getItalian() const { return get(Italian); }
    const char* getGerman() const { return get(German); }
    const char* getSpanish() const { return get(Spanish); }
    const char* getRussian() const { return get(Russian); }
    const char* getKorean() const { return get(Korean); }
    const char* getJapanese() const { return get(Japanese); }
    const char* getHungarian() const { return get(Hungarian); }
    const char* getPortuguese() const { return get(Portuguese); }
    const char* getArabic() const { return get(Arabic); }

private:
    static constexpr std::size_t FIELD_COUNT = 12;
    I15dMessage() = default;

    /// en zh fr it de es ru ko ja hu pt ar, in that order.
    std::array<std::optional<std::string>, FIELD_COUNT> texts_;
};

}  // namespace Vantrel
