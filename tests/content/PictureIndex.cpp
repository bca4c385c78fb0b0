/*
 * Reads the sprite sheets into frame tables and gathers anything malformed as text instead of
 * stopping at it. The constructor passes each sheet to readSheet(), which decodes the texture,
 * checks the frames against its size and fills frames_ and layouts_. Later picture checks answer
 * from those tables first and fall back to decode(), which remembers its result per name, failures
 * included.
 */
#include "PictureIndex.h"

#include <SDL_image.h>

#include <set>

#include "ContentFiles.h"

namespace content {

PictureIndex::PictureIndex() {
    // The loading screen loads Decorate.plist first, then Main.plist.
    readSheet("Decorate.plist");
    // Comes last so that its frames replace those of the same name: readSheet() assigns by key.
    readSheet("Main.plist");
}

const PictureIndex::Decoded& PictureIndex::decode(const std::string& name) {
    auto found = decoded_.find(name);
    if (found != decoded_.end()) {
        return found->second;
    }
    Decoded result;
    const auto path = resolve(name);
    if (!path) {
        result.problem = name + ": no frame and no file of that name";
    } else if (SDL_Surface* surface = IMG_Load(path->c_str())) {
        result.width = surface->w;
        result.height = surface->h;
        SDL_FreeSurface(surface);
        if (result.width <= 0 || result.height <= 0) {
            result.problem = name + ": empty picture";
        }
    } else {
        result.problem = name + ": does not decode (" + IMG_GetError() + ")";
    }
    // A std::map does not move its nodes, so the reference stays good while further names are
    // added. readSheet() relies on this, holding one through its loop over the frames.
    return decoded_.emplace(name, result).first->second;
}

std::string PictureIndex::checkPngFile(const std::string& name) { return decode(name).problem; }

std::string PictureIndex::checkPicture(const std::string& name) {
    // A frame wins over a file of the same name. It counts as found even if its sheet has
    // problems, since those are listed in sheetProblems_.
    if (frames_.count(name)) {
        return {};
    }
    return decode(name).problem;
}

void PictureIndex::readSheet(const std::string& sheet) {
    tinyxml2::XMLDocument doc;
    if (const std::string error = loadXml(sheet, doc); !error.empty()) {
        sheetProblems_.push_back(error);
        return;
    }
    std::string format;
    const auto top = dictEntries(plistRootDict(doc), format);
    std::string texture;
    const tinyxml2::XMLElement* frames = nullptr;
    for (const auto& [key, value] : top) {
        if (key == "texture") {
            texture = textOf(value);
        } else if (key == "frames") {
            frames = value;
        }
    }
    if (texture.empty() || !frames || std::string(frames->Name()) != "dict") {
        sheetProblems_.push_back(sheet + ": needs a <plist><dict> with 'texture' and 'frames'");
        return;
    }
    // An undecodable texture is reported but does not end the read, so the frames still get their
    // entries and their format checks.
    const Decoded& picture = decode(texture);
    if (!picture.problem.empty()) {
        sheetProblems_.push_back(sheet + ": texture " + picture.problem);
    }

    static const std::set<std::string> kFrameKeys = {"rect", "rotated", "offset", "sourceSize", "insets"};
    for (const auto& [name, frame] : dictEntries(frames, format)) {
        const std::string where = sheet + ", frame '" + name + "'";
        if (std::string(frame->Name()) != "dict") {
            sheetProblems_.push_back(where + ": not a <dict>");
            continue;
        }
        std::optional<Rect> rect;
        FrameLayout layout;
        layout.texture = texture;
        std::optional<std::vector<double>> offset;
        std::optional<std::vector<double>> sourceSize;
        for (const auto& [key, value] : dictEntries(frame, format)) {
            const std::string kind = value->Name();
            const std::string text = textOf(value);
            // The answer is the element's name, true or false, not its text.
            if (key == "rotated") layout.rotated = kind == "true";
            if (key == "offset") offset = parseBraces(text, 2);
            if (key == "sourceSize") sourceSize = parseBraces(text, 2);
            // A bad rect gets no message here, because after the loop a missing and an unreadable
            // one are reported alike. The other known keys are checked by shape: a boolean
            // element, a rect for insets, a pair for offset and sourceSize.
            if (!kFrameKeys.count(key)) {
                sheetProblems_.push_back(where + ": unknown key '" + key + "'");
            } else if (key == "rect") {
                rect = parseRect(text);
            } else if (key == "rotated"  ? (kind != "true" && kind != "false")
                       : key == "insets" ? !parseRect(text).has_value()
                                         : !parseBraces(text, 2).has_value()) {
                sheetProblems_.push_back(where + ": '" + key + "' is malformed");
            }
        }
        if (!rect) {
            sheetProblems_.push_back(where + ": no readable 'rect' {{x,y},{w,h}}");
            continue;
        }
        // The texture's size means something only if it decoded. The far edges may touch the
        // border: in a texture 100 wide, x 90 with width 10 passes (90 + 10 = 100), and width 11
        // is reported.
        if (picture.problem.empty() &&
            (rect->x < 0 || rect->y < 0 || rect->width <= 0 || rect->height <= 0 ||
             rect->x + rect->width > picture.width || rect->y + rect->height > picture.height)) {
            sheetProblems_.push_back(where + ": rect lies outside the " + std::to_string(picture.width) + "x" +
                                     std::to_string(picture.height) + " texture");
        }
        frames_[name] = sheet;
        layout.rect = *rect;
        if (offset) {
            layout.offsetX = (*offset)[0];
            layout.offsetY = (*offset)[1];
        }
        const bool turned = layout.rotated;
        // Without a readable sourceSize the stored part counts as the whole picture. A rotated
        // frame lies on its side in the texture, so its sides are swapped back: a rect of 30x20
        // gives a source of 20x30.
        layout.sourceWidth = sourceSize ? (*sourceSize)[0] : (turned ? rect->height : rect->width);
        layout.sourceHeight = sourceSize ? (*sourceSize)[1] : (turned ? rect->width : rect->height);
        layouts_[name] = layout;
    }
    if (!format.empty()) {
        sheetProblems_.push_back(sheet + ": " + format);
    }
}

}  // namespace content
