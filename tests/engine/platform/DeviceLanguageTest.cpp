/*
 * Checks how locale codes become language values and which environment variables decide the
 * language of the device. The first test feeds codes straight to the mapping. The second sets the
 * locale variables for each case through a helper that restores them afterwards, then asks for the
 * language, so the settings of the machine running it do not matter.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/platform/DeviceLanguage.h"

namespace {

using engine::DeviceLanguage;
using engine::LanguageType;

TEST(DeviceLanguage, LocaleCodesMapToTheGamesLanguageValues) {
    struct Case {
        const char* code;
        int expected;
    };
    // Upper and lower case count alike ("DE_at" gives 4), the region and encoding are ignored, and
    // both "_" and "-" end the language part. Languages without a value of their own, such as
    // "tr", give 0, the same as "en_US".
    const Case cases[] = {
        {"en_US.UTF-8", 0}, {"zh_CN", 1},  {"zh-Hant-TW", 1},  {"fr_CA", 2},  {"it", 3},    {"de_DE.UTF-8", 4},
        {"DE_at", 4},       {"es_MX", 5},  {"nl_BE", 6},       {"ru_RU", 7},  {"ko_KR", 8}, {"ja_JP.eucJP", 9},
        {"hu_HU", 10},      {"pt_BR", 11}, {"ar_EG", 12},      {"nb_NO", 13}, {"no", 13},   {"pl_PL", 14},
        {"sv_SE", 0},       {"", 0},       {"sr_RS@latin", 0}, {"tr", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<int>(DeviceLanguage::fromLocaleCode(c.code)), c.expected) << c.code;
    }
}

// Sets environment variables for one test and puts the old values back.
class Environment {
public:
    ~Environment() {
        for (const auto& [name, value] : saved_) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
    }
    void set(const std::string& name, const char* value) {
        bool known = false;
        // Only the first value seen for a name is saved, so setting a name twice still brings back
        // the value from before the test.
        for (const auto& entry : saved_) known = known || entry.first == name;
        if (!known) {
            const char* old = std::getenv(name.c_str());
            // The value is copied, because the text getenv points to may change with the next
            // setenv. An empty optional marks a variable that was not set, which the destructor
            // unsets again.
            saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        }
        if (value) ::setenv(name.c_str(), value, 1);
        else ::unsetenv(name.c_str());
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(DeviceLanguage, FollowsTheDesktopsPreferredLocales) {
    struct Case {
        const char* lang;
        const char* language;
        const char* lcAll;
        LanguageType expected;
    };
    const Case cases[] = {
        {"de_DE.UTF-8", nullptr, nullptr, LanguageType::German},
        {"en_GB.UTF-8", "ja_JP:en", nullptr, LanguageType::English},  // LANG comes first
        {"pl_PL.UTF-8", nullptr, nullptr, LanguageType::Polish},
        {"C", nullptr, "fr_FR.UTF-8", LanguageType::French},  // no language in LANG
        {"C", nullptr, nullptr, LanguageType::English},
        {nullptr, nullptr, nullptr, LanguageType::English},
        {nullptr, "ko_KR", nullptr, LanguageType::Korean},
    };
    for (const Case& c : cases) {
        // Declared inside the loop, so the variables are restored after each case and none leaks
        // into the next.
        Environment environment;
        environment.set("LANG", c.lang);
        environment.set("LANGUAGE", c.language);
        environment.set("LC_ALL", c.lcAll);
        // Cleared in every case, so a value from the surrounding session cannot decide the result.
        environment.set("LC_MESSAGES", nullptr);
        EXPECT_EQ(DeviceLanguage::get(), c.expected)
            << "LANG=" << (c.lang ? c.lang : "(unset)") << " LANGUAGE=" << (c.language ? c.language : "(unset)")
            << " LC_ALL=" << (c.lcAll ? c.lcAll : "(unset)");
    }
}

}  // namespace
