// Every asset the game names, directly or through its data files, is there and decodes.

#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ContentFiles.h"
#include "MediaEnvironment.h"
#include "PictureIndex.h"

namespace content {
namespace {

// The length test must come first: with a text shorter than the tail the subtraction would wrap
// round and compare would throw. For "a.png" and ".png" it compares the 4 characters from position
// 1.
bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

/// "" when the file decodes as what its extension says, else the problem.
std::string checkFile(const std::string& name, PictureIndex& pictures) {
    const auto path = resolve(name);
    if (!path) {
        return name + ": not found";
    }
    // The extension picks the decoder. Whatever is not a picture, a sound or a font falls through
    // to the XML reader at the end, so a required file of a new kind needs its own branch here.
    if (endsWith(name, ".png")) {
        return pictures.checkPngFile(name);
    }
    if (endsWith(name, ".mp3")) {
        Mix_Chunk* chunk = Mix_LoadWAV(path->c_str());
        if (!chunk) {
            return name + ": does not decode (" + Mix_GetError() + ")";
        }
        // Read before the chunk is freed. A file can decode without error and still hold no
        // samples.
        const bool empty = chunk->alen == 0;
        Mix_FreeChunk(chunk);
        return empty ? name + ": decodes to no sound at all" : "";
    }
    if (endsWith(name, ".ttf") || endsWith(name, ".otf")) {
        TTF_Font* font = TTF_OpenFont(path->c_str(), 32);
        if (!font) {
            return name + ": does not open as a font (" + TTF_GetError() + ")";
        }
        TTF_CloseFont(font);
        return {};
    }
    tinyxml2::XMLDocument doc;
    if (std::string error = loadXml(name, doc); !error.empty()) {
        return error;
    }
    // Well-formed XML is not enough for a property list: it must also have its top dictionary,
    // from which particleProblems takes its entries.
    if (endsWith(name, ".plist") && !plistRootDict(doc)) {
        return name + ": not a property list (<plist><dict>...)";
    }
    return {};
}

// Reads the list once, on first use, and shares it between the tests. An error in reading it is
// reported in whichever test asks first; later callers just get the same list.
const RequiredAssets& required() {
    static const RequiredAssets assets = [] {
        std::string error;
        RequiredAssets list = readRequiredAssets(error);
        EXPECT_EQ(error, "");
        return list;
    }();
    return assets;
}

TEST(RequiredAssets, EveryListedFileIsThereAndDecodes) {
    ASSERT_TRUE(MediaEnvironment::ready());
    // Without this an empty list would pass, as the loop would check nothing.
    ASSERT_FALSE(required().files.empty());
    PictureIndex pictures;
    std::vector<std::string> problems;
    for (const auto& name : required().files) {
        if (std::string problem = checkFile(name, pictures); !problem.empty()) {
            problems.push_back(problem);
        }
    }
    EXPECT_TRUE(problems.empty()) << problems.size() << " file(s):" << listed(problems);
}

TEST(RequiredAssets, EveryListedPictureIsAFrameOrAFile) {
    ASSERT_FALSE(required().pictures.empty());
    PictureIndex pictures;
    std::vector<std::string> problems;
    for (const auto& name : required().pictures) {
        if (std::string problem = pictures.checkPicture(name); !problem.empty()) {
            problems.push_back(problem);
        }
    }
    EXPECT_TRUE(problems.empty()) << problems.size() << " picture(s):" << listed(problems);
}

TEST(SpriteSheets, FramesLieOnTheirTexture) {
    PictureIndex pictures;
    EXPECT_TRUE(pictures.sheetProblems().empty()) << listed(pictures.sheetProblems());
    EXPECT_FALSE(pictures.frames().empty());
}

/// A picture as RGBA32, rows top to bottom; null when it does not decode.
struct FreeSurface {
    // As a type of its own the deleter needs no value, so an RgbaPicture can be
    // default-constructed, which the textures map relies on when operator[] adds an entry.
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using RgbaPicture = std::unique_ptr<SDL_Surface, FreeSurface>;

// Both sides of a comparison go through here, so they have the same four bytes a pixel in the same
// order, whatever format each file was stored in.
RgbaPicture loadRgba(const std::filesystem::path& path) {
    RgbaPicture decoded(IMG_Load(path.c_str()));
    if (!decoded) return nullptr;
    return RgbaPicture(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// Returns the four bytes of a pixel as one number. Its value depends on the machine's byte order,
// so it is good for comparing, not for picking out a channel. Rows are pitch bytes apart, which
// may be more than width * 4: with a pitch of 64, pixel (3, 2) starts at byte 2 * 64 + 3 * 4 =
// 140. x and y must lie inside the picture.
std::uint32_t pixelAt(const SDL_Surface* picture, int x, int y) {
    const auto* row =
        static_cast<const std::uint8_t*>(picture->pixels) + static_cast<std::ptrdiff_t>(y) * picture->pitch;
    std::uint32_t value = 0;
    std::memcpy(&value, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
    return value;
}

// Colour is ignored: a pixel with alpha 0 counts as clear whatever its other bytes hold.
bool isClearAt(const SDL_Surface* picture, int x, int y) {
    // RGBA32 keeps the bytes in that order whatever the machine: alpha is the fourth.
    return (static_cast<const std::uint8_t*>(picture->pixels) +
            static_cast<std::ptrdiff_t>(y) * picture->pitch)[x * 4 + 3] == 0;
}

// The sheets store a frame trimmed to its visible part: put back at its offset it must give
// the picture file of the same name, which must be clear everywhere else.
TEST(SpriteSheets, EveryFrameShowsItsPictureFileAndOnlyClearPixelsAreLeftOut) {
    PictureIndex pictures;
    std::map<std::string, RgbaPicture> textures;
    std::vector<std::string> problems;
    int compared = 0;
    for (const auto& [name, layout] : pictures.layouts()) {
        const auto file = resolve(name);
        const auto texturePath = resolve(layout.texture);
        // Frames with no picture file of their own name have nothing to be compared with. A
        // rotated frame is stored turned, so the straight mapping of pixels below would not hold
        // for it.
        if (!file || !texturePath || layout.rotated) continue;
        // A reference into the map, so the texture loaded on the next line is kept for later
        // frames of the same sheet.
        auto& texture = textures[layout.texture];
        if (!texture) texture = loadRgba(*texturePath);
        const RgbaPicture picture = loadRgba(*file);
        if (!texture || !picture) {
            problems.push_back(name + ": does not decode");
            continue;
        }
        // The offset runs from the centre of the full picture to the centre of the stored part,
        // with y upwards, hence the minus sign in top. A 60x40 part of a 100x80 picture with
        // offset (5, -10) starts at left 5 + 50 - 30 = 25 and top 40 + 10 - 20 = 30.
        const double left = layout.offsetX + layout.sourceWidth / 2.0 - layout.rect.width / 2.0;
        const double top = layout.sourceHeight / 2.0 - layout.offsetY - layout.rect.height / 2.0;
        // A part 60 wide in a picture 101 wide at offset 0 would start at 20.5 and is refused,
        // since the casts below would silently cut off the half. The limits keep the part inside
        // the picture, and a picture file of another size than the sheet recorded is refused too.
        if (picture->w != static_cast<int>(layout.sourceWidth) || picture->h != static_cast<int>(layout.sourceHeight) ||
            left != std::floor(left) || top != std::floor(top) || left < 0 || top < 0 ||
            left + layout.rect.width > picture->w || top + layout.rect.height > picture->h) {
            problems.push_back(name + ": the stored part does not lie on whole pixels of the " +
                               std::to_string(picture->w) + "x" + std::to_string(picture->h) + " picture");
            continue;
        }
        const int x0 = static_cast<int>(left);
        const int y0 = static_cast<int>(top);
        int wrong = 0;
        // Walks the full picture, not just the stored part, so that visible pixels lost in
        // trimming are found as well.
        for (int y = 0; y < picture->h; ++y) {
            for (int x = 0; x < picture->w; ++x) {
                const bool stored = x >= x0 && x < x0 + layout.rect.width && y >= y0 && y < y0 + layout.rect.height;
                // Inside the stored part all four bytes must match the sheet. With x0 = 25 and the
                // part at x 200 in the texture, picture column 30 is compared with texture column
                // 205.
                if (stored ? pixelAt(texture.get(), layout.rect.x + x - x0, layout.rect.y + y - y0) !=
                                 pixelAt(picture.get(), x, y)
                           : !isClearAt(picture.get(), x, y)) {
                    ++wrong;
                }
            }
        }
        if (wrong > 0) problems.push_back(name + ": " + std::to_string(wrong) + " pixel(s) differ from the file");
        // Counts frames that got as far as the pixel comparison, matching or not; a run that
        // skipped every frame fails on it below.
        ++compared;
    }
    EXPECT_TRUE(problems.empty()) << listed(problems);
    EXPECT_GT(compared, 0);
}

// ---------------------------------------------------------------- particle files

enum class Value { Text, Number, Integer, Colour, Vector };

// The keys a particle file may use and the kind of value each must have. A key left out here is
// reported as unknown.
const std::map<std::string, Value>& particleKeys() {
    static const std::map<std::string, Value> keys = [] {
        std::map<std::string, Value> k = {
            {"texture", Value::Text},      {"blend", Value::Text},           {"mode", Value::Text},
            {"positionType", Value::Text}, {"maxParticles", Value::Integer}, {"sourceVar", Value::Vector},
            {"gravity", Value::Vector},
        };
        for (const char* c : {"startColor", "startColorVar", "endColor", "endColorVar"}) {
            k[c] = Value::Colour;
        }
        for (const char* n :
             {"duration",        "emissionRate",       "life",        "lifeVar",        "startSize",   "startSizeVar",
              "endSize",         "endSizeVar",         "startSpin",   "startSpinVar",   "endSpin",     "endSpinVar",
              "angle",           "angleVar",           "speed",       "speedVar",       "radialAccel", "radialAccelVar",
              "tangentialAccel", "tangentialAccelVar", "startRadius", "startRadiusVar", "endRadius",   "endRadiusVar",
              "rotatePerSecond", "rotatePerSecondVar"}) {
            k[n] = Value::Number;
        }
        return k;
    }();
    return keys;
}

std::vector<std::string> particleProblems(const std::string& file, PictureIndex& pictures) {
    std::vector<std::string> problems;
    tinyxml2::XMLDocument doc;
    if (std::string error = loadXml(file, doc); !error.empty()) {
        return {error};
    }
    std::string format;
    // A format problem is noted, and the entries that were returned are still checked.
    const auto entries = dictEntries(plistRootDict(doc), format);
    if (!format.empty()) {
        problems.push_back(file + ": " + format);
    }
    static const std::map<std::string, std::set<std::string>> kChoices = {
        {"blend", {"normal", "additive"}},
        {"mode", {"gravity", "radius"}},
        {"positionType", {"free", "relative"}},
    };
    bool hasTexture = false;
    for (const auto& [key, element] : entries) {
        const std::string where = file + ", '" + key + "'";
        const auto known = particleKeys().find(key);
        if (known == particleKeys().end()) {
            problems.push_back(where + ": unknown key (misspelt keys fall back to defaults)");
            continue;
        }
        const std::string kind = element->Name();
        const std::string text = textOf(element);
        double number = 0.0;
        switch (known->second) {
            case Value::Text:
                if (kind != "string" || text.empty()) {
                    problems.push_back(where + ": expects a non-empty <string>");
                } else if (key == "texture") {
                    // Set before the picture is looked up, so a texture that does not resolve
                    // gives one problem and not also "has no texture".
                    hasTexture = true;
                    if (std::string problem = pictures.checkPicture(text); !problem.empty()) {
                        problems.push_back(file + ": texture " + problem);
                    }
                } else if (!kChoices.at(key).count(text)) {
                    // at() throws for a key missing from kChoices, so each Text key but texture
                    // must have an entry there.
                    problems.push_back(where + ": '" + text + "' is not one of its choices");
                }
                break;
            case Value::Integer:
                // Read as a double so that fractions show up: "250" passes, "12.5" fails the floor
                // test, and "0" and negative numbers fail the test before it.
                if (kind != "integer" || element->QueryDoubleText(&number) != tinyxml2::XML_SUCCESS || number <= 0 ||
                    std::floor(number) != number) {
                    problems.push_back(where + ": expects a positive <integer>");
                }
                break;
            case Value::Number:
                // Whole numbers may be written as integer elements too, and either sign is
                // accepted.
                if ((kind != "real" && kind != "integer") ||
                    element->QueryDoubleText(&number) != tinyxml2::XML_SUCCESS) {
                    problems.push_back(where + ": expects a <real> number");
                }
                break;
            case Value::Colour: {
                const auto rgba = parseBraces(text, 4);
                bool inRange = rgba.has_value();
                // When the braces could not be parsed, value_or gives an empty list, the loop does
                // nothing and inRange stays false. Parts are fractions, so {1,0.5,0,1} passes and
                // {255,128,0,255} does not.
                for (double c : rgba.value_or(std::vector<double>{})) {
                    inRange = inRange && c >= 0.0 && c <= 1.0;
                }
                if (kind != "string" || !inRange) {
                    problems.push_back(where + ": expects a <string> {r,g,b,a} with parts 0 to 1");
                }
                break;
            }
            case Value::Vector:
                if (kind != "string" || !parseBraces(text, 2)) {
                    problems.push_back(where + ": expects a <string> {x,y}");
                }
                break;
        }
    }
    if (!hasTexture) {
        problems.push_back(file + ": has no texture");
    }
    return problems;
}

TEST(ParticleFiles, KeysAreKnownAndTexturesResolve) {
    PictureIndex pictures;
    std::vector<std::string> problems;
    int files = 0;
    for (const auto& name : required().files) {
        // Each required plist but these two is taken for a particle file. A further plist of
        // another kind has to be excluded here as well, or it would be measured against the
        // particle keys.
        if (!endsWith(name, ".plist") || name == "Main.plist" || name == "Decorate.plist") {
            continue;
        }
        ++files;
        for (auto& problem : particleProblems(name, pictures)) {
            problems.push_back(problem);
        }
    }
    EXPECT_GT(files, 0);
    EXPECT_TRUE(problems.empty()) << listed(problems);
}

// ---------------------------------------------------------------- names held by data files

/// Collects the problem of each picture named by an attribute, with where it was named.
struct PictureCheck {
    PictureIndex pictures;
    std::vector<std::string> problems;

    void check(const std::string& where, const char* name) {
        // tinyxml2's Attribute returns null for a missing attribute, so callers can pass its
        // result straight in.
        if (!name || !*name) {
            return;  // optional pictures may be left out
        }
        if (std::string problem = pictures.checkPicture(name); !problem.empty()) {
            problems.push_back(where + ": " + problem);
        }
    }
};

TEST(DataFileAssets, EveryFoodPictureResolves) {
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(loadXml("kravix-foods.xml", doc), "");
    PictureCheck pictures;
    int foods = 0;
    for (const auto* group = doc.RootElement()->FirstChildElement(); group; group = group->NextSiblingElement()) {
        const std::string where = "group " + attributeOf(group, "key", "?");
        for (const auto* food = group->FirstChildElement(); food; food = food->NextSiblingElement()) {
            ++foods;
            const std::string at = where + ", " + attributeOf(food, "name", "?");
            pictures.check(at + " model", food->Attribute("model"));
            pictures.check(at + " fragmentA", food->Attribute("fragmentA"));
            pictures.check(at + " fragmentB", food->Attribute("fragmentB"));
            // A food may have no adornment or splash; of several, only the first is looked at.
            if (const auto* adornment = food->FirstChildElement("adornment")) {
                pictures.check(at + " adornment", adornment->Attribute("sprite"));
            }
            if (const auto* splash = food->FirstChildElement("splash")) {
                pictures.check(at + " splash", splash->Attribute("sprite"));
            }
        }
    }
    EXPECT_GT(foods, 0);
    EXPECT_TRUE(pictures.problems.empty()) << listed(pictures.problems);
}

TEST(DataFileAssets, EveryLevelButtonAndBackgroundResolves) {
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(loadXml("levels.xml", doc), "");
    PictureCheck pictures;
    int levels = 0;
    for (const auto* level = doc.RootElement()->FirstChildElement(); level; level = level->NextSiblingElement()) {
        // Counted before use, so the first level gets "Bg1.png". The number comes from the order
        // in the file, not from the level's key.
        ++levels;
        const std::string where = "level " + attributeOf(level, "key", "?");
        pictures.check(where + " spriteON", level->Attribute("spriteON"));
        pictures.check(where + " spriteOFF", level->Attribute("spriteOFF"));
        // level N of the game is drawn over "Bg" N ".png"
        const std::string background = "Bg" + std::to_string(levels) + ".png";
        // Unlike the attributes above, this name is never empty, so every level must have its
        // background.
        pictures.check("background of level " + std::to_string(levels), background.c_str());
    }
    EXPECT_GT(levels, 0);
    EXPECT_TRUE(pictures.problems.empty()) << listed(pictures.problems);
}

TEST(DataFileAssets, EveryOtherGameIconResolves) {
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(loadXml("other-games.xml", doc), "");
    PictureCheck pictures;
    for (const auto* game = doc.RootElement()->FirstChildElement(); game; game = game->NextSiblingElement()) {
        const char* icon = game->Attribute("iconSprite");
        const std::string where = "game " + attributeOf(game, "key", "?");
        // An icon is required here, but check passes over a missing name, so its absence is
        // reported separately. The call below then adds nothing.
        if (!icon || !*icon) {
            pictures.problems.push_back(where + ": no iconSprite");
        }
        pictures.check(where, icon);
    }
    EXPECT_TRUE(pictures.problems.empty()) << listed(pictures.problems);
}

TEST(DataFileAssets, EveryThemeFontOpensAtItsSize) {
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(loadXml("theme.xml", doc), "");
    std::vector<std::string> problems;
    for (const auto* font = doc.RootElement()->FirstChildElement("font"); font;
         font = font->NextSiblingElement("font")) {
        const auto* ttf = font->FirstChildElement("ttf");
        // A style without a ttf element names no font file to open.
        if (!ttf) {
            continue;
        }
        const std::string where = "style " + attributeOf(font, "key", "?");
        const char* name = ttf->Attribute("name");
        const auto path = resolve(name ? name : "");
        if (!path) {
            problems.push_back(where + ": font '" + (name ? name : "") + "' not found");
            continue;
        }
        // A fraction is cut off, so 18.5 opens at 18; a font without a size opens at 12.
        const int size = static_cast<int>(font->FloatAttribute("size", 12.0f));
        TTF_Font* opened = TTF_OpenFont(path->c_str(), size);
        if (!opened) {
            problems.push_back(where + ": '" + name + "' does not open (" + TTF_GetError() + ")");
        } else {
            TTF_CloseFont(opened);
        }
    }
    EXPECT_TRUE(problems.empty()) << listed(problems);
}

}  // namespace
}  // namespace content
