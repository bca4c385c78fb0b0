// The data files hold everything the code looks up, in the form its loaders read.

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "ContentFiles.h"
#include "MediaEnvironment.h"

namespace content {
namespace {

// Element names of the twelve languages offered by the language dialog.
const std::vector<std::string> kLanguages = {"en", "zh", "fr", "it", "de", "es", "ru", "ko", "ja", "hu", "pt", "ar"};
// Languages drawn with the TrueType fonts of the theme (the rest use system fonts).
const std::set<std::string> kLatinLanguages = {"en", "fr", "it", "de", "es", "hu", "pt"};

// Keys checked by name in messages.xml. The titles of the other games are not listed here, because
// the test adds them from other-games.xml.
const std::vector<std::string> kMessageKeys = {"Stage",
                                               "retry",
                                               "back",
                                               "BonusLevel",
                                               "rank",
                                               "score",
                                               "best",
                                               "highscore",
                                               "choose-level",
                                               "rate-me",
                                               "thankYouForRating",
                                               "choose-language",
                                               "moreApps"};

const std::vector<std::string> kStyleKeys = {"score",       "game-over", "game-over-button", "game-over-text",
                                             "instruction", "dialog",    "dialog2",          "games-dialog"};

/// key -> language element -> text, read as the message table reads it: the first child
/// of each language counts, an element without text counts as absent.
struct Messages {
    std::map<std::string, std::map<std::string, std::string>> texts;
    std::vector<std::string> problems;
};

// Gathers texts and structural problems in one pass. If the file does not load, the result has
// that single problem and no texts, so a test that looks only at texts has nothing to iterate
// over.
Messages readMessages() {
    Messages m;
    tinyxml2::XMLDocument doc;
    if (std::string error = loadXml("messages.xml", doc); !error.empty()) {
        m.problems.push_back(error);
        return m;
    }
    const std::set<std::string> known(kLanguages.begin(), kLanguages.end());
    for (const auto* msg = doc.RootElement()->FirstChildElement("msg"); msg; msg = msg->NextSiblingElement("msg")) {
        const char* key = msg->Attribute("key");
        if (!key) {
            m.problems.emplace_back("a <msg> without key (it can never be looked up)");
            continue;
        }
        if (m.texts.count(key)) {
            m.problems.push_back(std::string("'") + key + "' twice: the second replaces the first");
        }
        auto& texts = m.texts[key];
        // A repeated key starts again from nothing, so languages found only in the earlier <msg>
        // are lost and then show up as missing, as they would after a replacement.
        texts.clear();
        for (const auto* t = msg->FirstChildElement(); t; t = t->NextSiblingElement()) {
            const std::string language = t->Name();
            if (!known.count(language)) {
                m.problems.push_back(std::string("'") + key + "' has <" + language + ">, which is never read" +
                                     (language == "sp" ? " (Spanish belongs in <es>)" : ""));
            } else if (!texts.count(language) && t->GetText()) {
                // Once a language has a text, later elements of the same name are ignored without
                // a report.
                texts[language] = t->GetText();
            }
        }
    }
    return m;
}

// Each field is an empty string when its attribute is absent, which lets the tests name the gap
// instead of handling null.
struct OtherGame {
    std::string key, icon, titleKey, urlKey;
};

// Overwrites error instead of appending to it. When loading fails, frequency is left as the caller
// passed it and the list is empty, so error has to be checked before either is relied on.
std::vector<OtherGame> readOtherGames(std::string& frequency, std::string& error) {
    std::vector<OtherGame> games;
    tinyxml2::XMLDocument doc;
    error = loadXml("other-games.xml", doc);
    if (!error.empty()) {
        return games;
    }
    frequency = attributeOf(doc.RootElement(), "refreshFrequency");
    // Every child element is taken as a game whatever its name, so a misnamed element surfaces as
    // an entry with empty fields.
    for (const auto* g = doc.RootElement()->FirstChildElement(); g; g = g->NextSiblingElement()) {
        games.push_back({attributeOf(g, "key"), attributeOf(g, "iconSprite"), attributeOf(g, "titleKey"),
                         attributeOf(g, "urlKey")});
    }
    return games;
}

/// Code points of a UTF-8 text; a malformed byte gives U+FFFD.
std::vector<std::uint32_t> codePoints(const std::string& text) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the number of bytes that follow. 0xC3 shifted right
        // by 5 is 0x6, so one follows; a lone continuation byte such as 0xA9 fits no pattern and
        // gives -1.
        const int extra = lead < 0x80           ? 0
                          : (lead >> 5) == 0x6  ? 1
                          : (lead >> 4) == 0xE  ? 2
                          : (lead >> 3) == 0x1E ? 3
                                                : -1;
        // Also catches a sequence cut off by the end of the text, which keeps the inner loop
        // within bounds. Advancing by a single byte lets decoding pick up again at the next valid
        // lead.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead: 0x1F, 0x0F or 0x07 for one, two or three
        // following bytes. For C3 A9, 0xC3 & 0x1F is 3, then (3 << 6) | 0x29 gives 0xE9.
        std::uint32_t cp = extra == 0 ? lead : lead & (0x3Fu >> extra);
        for (int k = 1; k <= extra; ++k) {
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3Fu);
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// ---------------------------------------------------------------- messages

TEST(Messages, EveryKeyTheGameLooksUpIsThereInEveryLanguage) {
    const Messages m = readMessages();
    // Starting from the reader's own findings makes this the test that fails on duplicate keys,
    // unknown languages or an unloadable file. The other message tests look only at the texts.
    std::vector<std::string> problems = m.problems;
    std::string frequency, error;
    std::vector<std::string> keys = kMessageKeys;
    for (const auto& game : readOtherGames(frequency, error)) {
        // A game without a titleKey adds an empty key here, which is then reported as missing
        // unless messages.xml has a <msg> with an empty key.
        keys.push_back(game.titleKey);
    }
    EXPECT_EQ(error, "");
    for (const auto& key : keys) {
        const auto found = m.texts.find(key);
        if (found == m.texts.end()) {
            problems.push_back("'" + key + "' is missing");
            continue;
        }
        for (const auto& language : kLanguages) {
            if (!found->second.count(language)) {
                problems.push_back("'" + key + "' has no <" + language + "> text");
            }
        }
    }
    EXPECT_TRUE(problems.empty()) << listed(problems);
}

TEST(Messages, TextsCarryNoStrayWhitespace) {
    // The loader keeps whitespace, so an indented text would show its indent on screen.
    std::vector<std::string> problems;
    // The loop binds to a member of the temporary, which keeps the whole Messages object alive
    // until the loop ends. Fetching texts through a function that returns a reference would not
    // extend its life in the same way.
    for (const auto& [key, texts] : readMessages().texts) {
        for (const auto& [language, text] : texts) {
            const std::string where = "'" + key + "' <" + language + ">";
            // Position 0 means a leading blank and the last index a trailing one: "Retry " has
            // size 6 and its last blank at 5. A text without blanks gives npos, which equals
            // neither for a non-empty text.
            if (text.find_first_of(" \t\n") == 0 || text.find_last_of(" \t\n") == text.size() - 1) {
                problems.push_back(where + " starts or ends with white space");
            }
            if (text.find("\n ") != std::string::npos || text.find("\n\t") != std::string::npos) {
                problems.push_back(where + " has a line that starts with white space");
            }
        }
    }
    EXPECT_TRUE(problems.empty()) << listed(problems);
}

TEST(Messages, StageHoldsItsNumberPlaceholderOnceInEveryLanguage) {
    // Only the first "${stage}" is replaced with the stage number.
    const Messages m = readMessages();
    // Has to stop the test, because at() below throws when the key is absent.
    ASSERT_TRUE(m.texts.count("Stage"));
    for (const auto& [language, text] : m.texts.at("Stage")) {
        const auto first = text.find("${stage}");
        EXPECT_NE(first, std::string::npos) << language << ": " << text;
        // If no placeholder was found, first + 1 wraps round to 0 and the text is searched again
        // in full. That search finds nothing either, so a missing placeholder fails only the check
        // above.
        EXPECT_EQ(text.find("${stage}", first + 1), std::string::npos) << language << ": " << text;
    }
}

TEST(Messages, LatinScriptTextsHaveGlyphsInEveryThemeFont) {
    // SDL_ttf can open fonts only once it is initialised, so the test stops here unless the media
    // environment reports that it is ready.
    ASSERT_TRUE(MediaEnvironment::ready());
    tinyxml2::XMLDocument theme;
    ASSERT_EQ(loadXml("theme.xml", theme), "");
    std::set<std::string> fonts;
    for (const auto* f = theme.RootElement()->FirstChildElement("font"); f; f = f->NextSiblingElement("font")) {
        if (const auto* ttf = f->FirstChildElement("ttf")) {
            // Several styles may name the same font file, and the set makes sure each is opened
            // and scanned once. A <ttf> without a name adds an empty string, which resolve turns
            // down and the loop below reports.
            fonts.insert(attributeOf(ttf, "name"));
        }
    }
    ASSERT_FALSE(fonts.empty());
    const Messages m = readMessages();
    std::vector<std::string> problems;
    for (const auto& name : fonts) {
        const auto path = resolve(name);
        // Some size is needed to open the font, but which glyphs a TrueType font provides does not
        // depend on it.
        TTF_Font* font = path ? TTF_OpenFont(path->c_str(), 24) : nullptr;
        if (!font) {
            problems.push_back(name + ": does not open");
            continue;
        }
        // Declared inside the font loop, so a code point is reported once for each font that lacks
        // it, with the first message found to use it.
        std::set<std::uint32_t> missing;
        for (const auto& [key, texts] : m.texts) {
            for (const auto& [language, text] : texts) {
                if (!kLatinLanguages.count(language)) {
                    continue;
                }
                for (std::uint32_t cp : codePoints(text)) {
                    // The order of the conditions matters: insert runs only for a glyph that is
                    // really lacking, and its second member is false for one already reported.
                    // Newline is exempt because it breaks a line and needs no glyph.
                    if (cp != '\n' && !TTF_GlyphIsProvided32(font, cp) && missing.insert(cp).second) {
                        problems.push_back(name + " lacks U+" + std::to_string(cp) + " used by '" + key + "' <" +
                                           language + ">");
                    }
                }
            }
        }
        // The only early continue above happens with a null font, so each opened font reaches this
        // call.
        TTF_CloseFont(font);
    }
    EXPECT_TRUE(problems.empty()) << listed(problems);
}

// ---------------------------------------------------------------- theme

TEST(Theme, EveryStyleTheGameUsesHasATrueTypeAndASystemPart) {
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(loadXml("theme.xml", doc), "");
    // The mapped pointers belong to doc, so doc must outlive this map and must not be parsed again
    // while it is in use.
    std::map<std::string, const tinyxml2::XMLElement*> styles;
    std::vector<std::string> problems;
    for (const auto* f = doc.RootElement()->FirstChildElement("font"); f; f = f->NextSiblingElement("font")) {
        const std::string key = attributeOf(f, "key");
        if (key.empty()) {
            problems.emplace_back("a <font> without key");
        } else if (!styles.emplace(key, f).second) {
            problems.push_back("style '" + key + "' twice: the second replaces the first");
        }
    }
    // Only the listed styles are required. Further styles in the theme pass unnoticed, apart from
    // the key checks above.
    for (const auto& key : kStyleKeys) {
        const auto found = styles.find(key);
        if (found == styles.end()) {
            problems.push_back("style '" + key + "' is missing");
            continue;
        }
        // Non-Latin languages always take the system part, Latin ones the TrueType part.
        for (const char* part : {"ttf", "system"}) {
            const auto* element = found->second->FirstChildElement(part);
            if (!element || attributeOf(element, "name").empty()) {
                problems.push_back("style '" + key + "' has no <" + part + "> with a name");
            }
        }
    }
    EXPECT_TRUE(problems.empty()) << listed(problems);
}

// Runs a table of value forms over three levels of the theme: each <font>, its parts, and the
// effects inside those parts. An attribute that is absent, or an element the table does not name,
// is not a problem here.
TEST(Theme, ValuesAreWrittenInTheFormsTheLoaderReads) {
    // The loader scans colours with "rgb %d %d %d" / "rgba %d %d %d %d" and keeps the low
    // eight bits, so a wrong kind or a number past 255 gives a surprising colour.
    struct Form {
        const char* element;
        const char* attribute;
        std::regex pattern;
        // How many capture groups, counted from 1, must stay at or below 255. Zero skips that
        // check, as for sizes and offsets.
        int byteGroups;
    };
    // Allows a minus sign and a decimal fraction but no plus sign or exponent. With it "size 0
    // -2.5" is a valid offset, while "size 0,-2.5" is not.
    const std::string n = "(-?[0-9]+(\\.[0-9]+)?)";
    const std::vector<Form> forms = {
        {"font", "size", std::regex("[0-9]+(\\.[0-9]+)?"), 0},
        {"ttf", "color", std::regex("rgb ([0-9]+) ([0-9]+) ([0-9]+)"), 3},
        {"system", "color", std::regex("rgb ([0-9]+) ([0-9]+) ([0-9]+)"), 3},
        {"outline", "color", std::regex("rgba ([0-9]+) ([0-9]+) ([0-9]+) ([0-9]+)"), 4},
        {"glow", "color", std::regex("rgba ([0-9]+) ([0-9]+) ([0-9]+) ([0-9]+)"), 4},
        {"shadow", "color", std::regex("rgba ([0-9]+) ([0-9]+) ([0-9]+) ([0-9]+)"), 4},
        {"outline", "size", std::regex("[0-9]+(\\.[0-9]+)?"), 0},
        {"shadow", "offset", std::regex("size " + n + " " + n), 0},
        {"shadow", "blur-radius", std::regex("[0-9]+"), 0},
    };
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(loadXml("theme.xml", doc), "");
    std::vector<std::string> problems;
    auto check = [&](const tinyxml2::XMLElement* e, const std::string& style) {
        for (const auto& form : forms) {
            // An element can have several rows, as shadow does for colour, offset and blur radius,
            // so the loop carries on after a match and judges each attribute separately.
            if (std::string(e->Name()) != form.element || !e->Attribute(form.attribute)) {
                continue;
            }
            const std::string value = e->Attribute(form.attribute);
            std::smatch match;
            // regex_match needs the whole value to fit, so a trailing blank or a fourth number
            // after "rgb" fails.
            bool ok = std::regex_match(value, match, form.pattern);
            // Testing ok first keeps the groups from being read when nothing matched, and ends the
            // loop at the first bad number. "rgb 256 0 0" matches the pattern but fails at group
            // 1.
            for (int g = 1; ok && g <= form.byteGroups; ++g) {
                ok = std::stoi(match[g].str()) <= 255;
            }
            if (!ok) {
                problems.push_back("style '" + style + "' <" + form.element + " " + form.attribute + "=\"" + value +
                                   "\">");
            }
        }
    };
    for (const auto* f = doc.RootElement()->FirstChildElement("font"); f; f = f->NextSiblingElement("font")) {
        const std::string style = attributeOf(f, "key");
        check(f, style);
        for (const auto* part = f->FirstChildElement(); part; part = part->NextSiblingElement()) {
            check(part, style);
            for (const auto* effect = part->FirstChildElement(); effect; effect = effect->NextSiblingElement()) {
                check(effect, style);
            }
        }
    }
    EXPECT_TRUE(problems.empty()) << "malformed values:" << listed(problems);
}

// ---------------------------------------------------------------- links and other games

std::map<std::string, std::string> readUrls(std::vector<std::string>& problems) {
    // Holds whatever was read before trouble appeared: misplaced elements go into problems and
    // reading continues, while a load failure or an empty root returns an empty map.
    std::map<std::string, std::string> urls;
    tinyxml2::XMLDocument doc;
    if (std::string error = loadXml("urls.xml", doc); !error.empty()) {
        problems.push_back(error);
        return urls;
    }
    // The opener reads the first child of the root, whatever it is called.
    const auto* dict = doc.RootElement()->FirstChildElement();
    if (!dict) {
        problems.emplace_back("urls.xml: the root has no dictionary");
        return urls;
    }
    // Doubles as the state of the walk: empty means a <key> is due, otherwise its <string> is.
    std::string key;
    for (const auto* e = dict->FirstChildElement(); e; e = e->NextSiblingElement()) {
        const std::string name = e->Name();
        // A <key> without text leaves the state unchanged, so the <string> after it is reported as
        // out of place.
        if (name == "key" && key.empty()) {
            key = textOf(e);
        } else if (name == "string" && !key.empty()) {
            if (!urls.emplace(key, textOf(e)).second) {
                problems.push_back("'" + key + "' twice");
            }
            key.clear();
        } else {
            problems.push_back("<" + name + "> out of place after '" + key +
                               "': each <key> is followed by its <string>");
            // Dropping the key makes the walk expect a fresh <key>. Two keys followed by one
            // string therefore give two problems: the second key, then the string left without
            // one.
            key.clear();
        }
    }
    return urls;
}

TEST(Urls, EveryLinkIsAnAndroidKeyWithAnHttpsAddress) {
    std::vector<std::string> problems;
    const auto urls = readUrls(problems);
    // This link is asked for by name because the general checks below would pass on a file that
    // simply leaves it out.
    EXPECT_TRUE(urls.count("rate-me.android")) << "the rating dialog opens 'rate-me'";
    // The host needs a dot with text on both sides, the path is optional, and white space is
    // allowed nowhere.
    const std::regex address(R"(https://[^\s/]+\.[^\s/]+(/[^\s]*)?)");
    for (const auto& [key, url] : urls) {
        const std::string tail = ".android";
        // The size test comes first because the subtraction would wrap for a shorter key and
        // compare would then throw. Using <= also refuses a key that is nothing but the suffix.
        if (key.size() <= tail.size() || key.compare(key.size() - tail.size(), tail.size(), tail) != 0) {
            problems.push_back("'" + key + "' does not end in .android, so no lookup finds it");
        }
        if (!std::regex_match(url, address)) {
            problems.push_back("'" + key + "' -> '" + url + "' is not a plain https address");
        }
    }
    EXPECT_TRUE(problems.empty()) << listed(problems);
}

// Cross-checks the catalogue against urls.xml, so a problem in the layout of the links file fails
// this test as well.
TEST(OtherGames, CatalogueIsCompleteAndLeavesThisGameOut) {
    std::string frequency, error;
    const auto games = readOtherGames(frequency, error);
    ASSERT_EQ(error, "");
    char* end = nullptr;
    const double seconds = std::strtod(frequency.c_str(), &end);
    // strtod leaves end at the terminator only if the whole text was used, so "5s" fails. An empty
    // text would also leave it there, hence the separate test for emptiness.
    EXPECT_TRUE(!frequency.empty() && *end == '\0' && seconds >= 1.0 && seconds <= 30.0)
        << "refreshFrequency '" << frequency << "' should be a few seconds";

    std::vector<std::string> problems;
    const auto urls = readUrls(problems);
    std::set<std::string> keys;
    int shown = 0;
    for (const auto& game : games) {
        // urlKey is left out of this check because, for the games that are shown, the link lookup
        // below reports an empty one.
        if (game.key.empty() || game.icon.empty() || game.titleKey.empty()) {
            problems.emplace_back("an entry lacks key, iconSprite or titleKey");
        }
        // Comes before the skip so that the game's own entry is recorded too; the expectation
        // after the loop depends on it.
        if (!keys.insert(game.key).second) {
            problems.push_back("'" + game.key + "' twice: the later entry replaces the earlier");
        }
        if (game.key == "grubbit") {
            continue;  // this game itself; the catalogue skips it
        }
        ++shown;
        if (!urls.count(game.urlKey + ".android")) {
            problems.push_back("'" + game.key + "': no link '" + game.urlKey + ".android' in urls.xml");
        }
    }
    EXPECT_TRUE(keys.count("grubbit")) << "the catalogue's self-entry is expected in the file";
    EXPECT_GE(shown, 2) << "the title's button cycles through the games";
    EXPECT_TRUE(problems.empty()) << listed(problems);
}

// ---------------------------------------------------------------- foods and levels

TEST(Catalogues, EveryLevelHasAValidRecordAndAFoodGroup) {
    // Both documents stay in scope for the whole test, since the loops walk elements that they
    // own. The foods are counted first because each level is then checked against those counts.
    tinyxml2::XMLDocument levelsDoc;
    tinyxml2::XMLDocument foodsDoc;
    ASSERT_EQ(loadXml("levels.xml", levelsDoc), "");
    ASSERT_EQ(loadXml("kravix-foods.xml", foodsDoc), "");
    std::vector<std::string> problems;

    std::map<std::string, int> groupSizes;
    for (const auto* group = foodsDoc.RootElement()->FirstChildElement(); group; group = group->NextSiblingElement()) {
        // Groups without a key share "?", which can never equal a level number, so they satisfy no
        // level.
        const std::string key = attributeOf(group, "key", "?");
        int foods = 0;
        for (const auto* food = group->FirstChildElement(); food; food = food->NextSiblingElement()) {
            ++foods;
            const auto* body = food->FirstChildElement("physicsBody");
            // A missing or non-numeric scale or radius reads as 0.0 and so fails its limit. body
            // is tested before its radius is read, as it is null when the food has no physicsBody.
            const bool complete = food->Attribute("model") && food->Attribute("name") &&
                                  food->DoubleAttribute("scale", 0.0) > 0.0 && body &&
                                  body->DoubleAttribute("radius", 0.0) >= 1.0;
            if (!complete) {
                problems.push_back("food " + std::to_string(foods) + " of group " + key +
                                   " lacks model, name, a positive scale or a physicsBody radius");
            }
        }
        groupSizes.emplace(key, foods);  // the first group of a key is the one found
    }

    int position = 0;
    std::set<int> keys;
    for (const auto* level = levelsDoc.RootElement()->FirstChildElement(); level; level = level->NextSiblingElement()) {
        ++position;
        const std::string where = "level " + std::to_string(position);
        // The default of 0 lies outside the accepted range for key and minimum, so a missing
        // attribute is reported like a bad value. A missing maximum falls below any valid minimum.
        const int key = level->IntAttribute("key", 0);
        const int low = level->IntAttribute("minFoodsOnEachSpawn", 0);
        const int high = level->IntAttribute("maxFoodsOnEachSpawn", 0);
        // The insert runs only for a key within range, so an invalid key is not remembered and
        // cannot cause a false duplicate.
        if (key < 1 || key > 12 || !keys.insert(key).second) {
            problems.push_back(where + ": key must be 1 to 12 and unique (the dialog has 12 places)");
        }
        if (!level->Attribute("spriteON") || !level->Attribute("spriteOFF") || !level->Attribute("page")) {
            problems.push_back(where + ": lacks spriteON, spriteOFF or page");
        }
        if (low < 1 || high < low) {
            problems.push_back(where + ": needs 1 <= minFoodsOnEachSpawn <= maxFoodsOnEachSpawn");
        }
        // The game finds foods by its level number, which is the position in levels.xml.
        const auto group = groupSizes.find(std::to_string(position));
        // The key attribute plays no part here: the third level needs group "3" even if its own
        // key is 7.
        if (group == groupSizes.end() || group->second < 5) {
            problems.push_back(where + ": needs a food group with key " + std::to_string(position) +
                               " of at least 5 foods (first food, three plain, specials)");
        }
    }
    // Without this a levels.xml that has no levels would skip the loop and pass.
    EXPECT_GT(position, 0);
    // Looked up separately because the loop above asks only for groups named after a level's
    // position.
    const auto bonus = groupSizes.find("99");
    if (bonus == groupSizes.end() || bonus->second < 4) {
        problems.emplace_back("the bonus stage needs a food group with key 99 of at least 4 foods");
    }
    EXPECT_TRUE(problems.empty()) << listed(problems);
}

}  // namespace
}  // namespace content
