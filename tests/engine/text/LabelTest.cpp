/*
 * Checks labels from layout to pixels: their size in points, the font face chosen for a text, the
 * rendered bitmap and how often it is made. A label has two separate stages. Its content size
 * comes from text, font size and effects, while updateBitmap renders for a given number of pixels
 * per point and tells whether it had to. Changes to the text are only noted and are laid out once
 * something asks. Many tests compare a label with a second one made directly in the wanted state,
 * so few absolute pixel values are needed.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "ErrorLogCheck.h"
#include "TextTestSupport.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/text/FontCache.h"
#include "engine/text/Label.h"
#include "engine/text/Utf8.h"

namespace {

using engine::Label;
using engine::TextHAlignment;
using texttest::kNotoSans;

constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class LabelTest : public texttest::TextTest {};

// Alpha of one column range of a picture, for comparing parts of two renderings.
int largestAlphaDifference(const engine::RgbaImage& a, int ax, const engine::RgbaImage& b, int bx, int width) {
    // Only the rows are limited to the shorter picture. The columns are not, so the caller has to
    // keep ax + width and bx + width inside the two pictures. The result runs from 0 for equal
    // alpha to 255.
    int largest = 0;
    for (int y = 0; y < std::min(a.height, b.height); ++y) {
        for (int x = 0; x < width; ++x) {
            largest = std::max(largest, std::abs(int{a.at(ax + x, y).a} - int{b.at(bx + x, y).a}));
        }
    }
    return largest;
}

TEST_F(LabelTest, ContentSizeFollowsTheFontSizeNotTheScale) {
    Label* small = Label::createWithTTF("Hello", kNotoSans, 40);
    Label* large = Label::createWithTTF("Hello", kNotoSans, 80);
    Label* twoLines = Label::createWithTTF("Hello\nHello", kNotoSans, 40);
    ASSERT_NE(small, nullptr);
    // A copy, not a reference, since the label's size is compared with it after the label has
    // changed.
    const engine::Size s = small->getContentSize();
    EXPECT_GT(s.width, 40.0f);
    EXPECT_GT(s.height, 40.0f);
    EXPECT_NEAR(large->getContentSize().width / s.width, 2.0f, 0.05f);
    EXPECT_NEAR(large->getContentSize().height / s.height, 2.0f, 0.05f);
    EXPECT_FLOAT_EQ(twoLines->getContentSize().width, s.width);
    // The factor is a little under 2 because the distance between lines need not equal the height
    // of a single line.
    EXPECT_GT(twoLines->getContentSize().height, 1.8f * s.height);

    small->setScale(3.0f);
    // The scale has to be handed over here, as no drawing takes place that would work it out from
    // the node.
    small->updateBitmap(3.0f);
    EXPECT_EQ(small->getContentSize(), s);
    // Rendered at least as large as shown (render sizes sit on steps of a quarter octave).
    EXPECT_GE(small->getRenderedFontPixelSize(), 120);
    // 40 points at scale 3 need 120 pixels. Rounding up to the next step adds at most a factor of
    // 2^(1/4), about 1.19, which gives 143 and so stays under 144.
    EXPECT_LE(small->getRenderedFontPixelSize(), 144);

    small->setString("Hello, world");
    EXPECT_GT(small->getContentSize().width, s.width);
    // An empty text is allowed and takes no width.
    small->setString("");
    EXPECT_EQ(small->getContentSize().width, 0.0f);
}

TEST_F(LabelTest, LinesAreAlignedLeftCentreOrRight) {
    struct Case {
        TextHAlignment alignment;
        double expectedShare;  // where the short line starts, as a share of the free width
    };
    const Case cases[] = {{TextHAlignment::Left, 0.0}, {TextHAlignment::Center, 0.5}, {TextHAlignment::Right, 1.0}};
    for (const Case& c : cases) {
        // The first line is far wider than the second, so it sets the width of the block and
        // leaves the short line room to move.
        Label* label = Label::createWithTTF("WWWWWWWWWW\nii", kNotoSans, 40, {}, c.alignment);
        label->updateBitmap(1.0f);
        const engine::RgbaImage& image = label->getBitmap().image;
        // The ink of the second line only (below the first line's bottom).
        engine::RgbaImage secondLine = image;
        // Clears the alpha of the upper 55 percent of the rows. Colour stays, but a pixel without
        // alpha is no ink, so the ink box then sees the short line alone.
        for (int y = 0; y < image.height * 55 / 100; ++y) {
            for (int x = 0; x < image.width; ++x)
                secondLine.pixels[(static_cast<std::size_t>(y * image.width + x)) * 4 + 3] = 0;
        }
        const texttest::InkBox first = texttest::inkBox(image);
        const texttest::InkBox second = texttest::inkBox(secondLine);
        ASSERT_GT(second.width, 0);
        const double free = first.width - second.width;
        // With ink 400 wide above ink 20 wide, 380 is free: a start 190 to the right of the first
        // line gives 0.5, which is centred. The tolerance covers the blank space at the sides of
        // the letters.
        const double share = (second.x - first.x) / free;
        EXPECT_NEAR(share, c.expectedShare, 0.08) << static_cast<int>(c.alignment);
    }
}

TEST_F(LabelTest, OutlineAndGlowEnlargeTheContentShadowDoesNot) {
    Label* label = Label::createWithTTF("Score 10", kNotoSans, 60);
    const engine::Size plain = label->getContentSize();
    label->updateBitmap(1.0f);
    const int plainImageWidth = label->getBitmap().image.width;

    label->enableOutline(engine::Color4B{0, 0, 0, 255}, 6);
    // The outline of 6 lies on both sides, so each direction grows by 2 * 6 = 12.
    EXPECT_FLOAT_EQ(label->getContentSize().width, plain.width + 12.0f);
    EXPECT_FLOAT_EQ(label->getContentSize().height, plain.height + 12.0f);
    ASSERT_TRUE(label->updateBitmap(1.0f));
    // The outline is painted in its own colour around the white text.
    const texttest::InkBox ink = texttest::inkBox(label->getBitmap().image, 128);
    // One pixel inside the left end of the ink, at half height, lies in the outline and not in the
    // letter. White would add up to 765, so a sum under 120 shows the dark colour.
    const engine::Color4B edge = label->getBitmap().image.at(ink.x + 1, ink.y + ink.height / 2);
    EXPECT_LT(int{edge.r} + edge.g + edge.b, 120);
    EXPECT_GE(label->getBitmap().image.width, plainImageWidth + 12);

    const engine::Size outlined = label->getContentSize();
    label->enableShadow(engine::Color4B{0, 0, 0, 128}, engine::Size{4.0f, -5.0f}, 2);
    EXPECT_EQ(label->getContentSize(), outlined);
    ASSERT_TRUE(label->updateBitmap(1.0f));
    // The picture needs room for the offset of 4 and for the blur of 2 on both sides, 8 pixels in
    // all, although the content size stays the same.
    EXPECT_EQ(label->getBitmap().image.width, static_cast<int>(outlined.width) + 4 + 2 * 2);
    // The shadow hangs below and to the right: the content box sits at the picture's top left.
    EXPECT_EQ(label->getBitmap().boxX, 2);
    EXPECT_EQ(label->getBitmap().boxY, 2);

    label->enableGlow(engine::Color4B{255, 255, 0, 255});
    EXPECT_GT(label->getContentSize().width, outlined.width);
    label->disableEffects();
    // Turning the effects off must give back the very first size, without a rest from outline or
    // glow.
    EXPECT_EQ(label->getContentSize(), plain);
}

TEST_F(LabelTest, SystemFontHasTheGlyphsOfTheTextsScript) {
    struct Case {
        const char* name;
        const char* text;
        const char* expectedFile;  // part of the path; empty: any face that has the glyphs
    };
    const Case cases[] = {
        {"latin", "Play", "NotoSans-Regular.ttf"},
        {"russian", "Играть", "NotoSans-Regular.ttf"},
        {"japanese", "レベルを選ぶ", "NotoSansCJK-Regular.ttc"},
        {"chinese", "选择关卡", "NotoSansCJK-Regular.ttc"},
        {"korean", "레벨 선택", "NotoSansCJK-Regular.ttc"},
        {"arabic", "اختر المرحلة", ""},
    };
    for (const Case& c : cases) {
        Label* label = Label::createWithSystemFont(c.text, "Noto Sans", 40);
        ASSERT_NE(label, nullptr) << c.name;
        EXPECT_TRUE(label->isSystemFont());
        const engine::FontFace& face = label->getFontFace();
        EXPECT_NE(face.path.find(c.expectedFile), std::string::npos) << c.name << ": " << face.path;
        // The face is looked up by path and index, since a collection file holds several faces and
        // the path alone would not tell which one the label uses.
        engine::Font* font = engine::FontCache::getInstance().getFont(face.path, face.faceIndex, 40);
        ASSERT_NE(font, nullptr) << c.name;
        for (char32_t cp : engine::utf8ToUtf32(c.text)) {
            // A space has nothing to draw, so it is not asked of the font.
            if (cp == U' ') continue;
            EXPECT_TRUE(TTF_GlyphIsProvided32(font->get(), cp))
                << c.name << " U+" << std::hex << static_cast<unsigned>(cp);
        }
    }
    // Japanese is the first face of the collection (Noto Sans CJK JP), as fontconfig ranks it.
    EXPECT_EQ(Label::createWithSystemFont("ひらがな", "Noto Sans", 40)->getFontFace().faceIndex, 0);

    // A new text in another script moves the label to a face that has it.
    Label* label = Label::createWithSystemFont("Play", "Noto Sans", 40);
    // The face is chosen from the text, not just from the name, so a change of text may change the
    // file behind the label.
    label->setString("遊ぶ");
    EXPECT_NE(label->getFontFace().path.find("NotoSansCJK"), std::string::npos);
}

TEST_F(LabelTest, SystemFontNameCanAskForABoldFace) {
    // The properties after the colon choose the weight; the hyphen of "sans-serif" stays part
    // of the family name.
    for (const char* name : {"Noto Sans:bold", "sans-serif:bold"}) {
        // Each name is tried with a script the plain Noto Sans lacks and with one it has, as the
        // weight must survive the move to another face.
        Label* japanese = Label::createWithSystemFont("レベルを選ぶ", name, 40);
        ASSERT_NE(japanese, nullptr) << name;
        EXPECT_NE(japanese->getFontFace().path.find("NotoSansCJK-Bold"), std::string::npos)
            << name << ": " << japanese->getFontFace().path;
        Label* russian = Label::createWithSystemFont("Играть", name, 40);
        ASSERT_NE(russian, nullptr) << name;
        EXPECT_NE(russian->getFontFace().path.find("Bold"), std::string::npos)
            << name << ": " << russian->getFontFace().path;
    }
    // The same family without the property gives the regular weight, so bold above came from the
    // name and not from a default.
    Label* regular = Label::createWithSystemFont("レベルを選ぶ", "sans-serif", 40);
    ASSERT_NE(regular, nullptr);
    EXPECT_NE(regular->getFontFace().path.find("NotoSansCJK-Regular"), std::string::npos)
        << regular->getFontFace().path;
}

TEST_F(LabelTest, ArabicWithDigitsKeepsTheDigitRunInReadingOrder) {
    Label* line = Label::createWithTTF("مرحبا 123", kDejaVuSans, 40);
    Label* digits = Label::createWithTTF("123", kDejaVuSans, 40);
    Label* reversed = Label::createWithTTF("321", kDejaVuSans, 40);
    // All three are rendered at one pixel per point, so that their columns can be compared one to
    // one.
    for (Label* label : {line, digits, reversed}) ASSERT_TRUE(label->updateBitmap(1.0f));
    const engine::RgbaImage& composed = line->getBitmap().image;
    const engine::RgbaImage& alone = digits->getBitmap().image;
    // The line must be clearly wider than the number, or there would be no Arabic part left to
    // look at further down.
    ASSERT_GT(composed.width, alone.width * 2);
    // In a right-to-left line the number comes first from the left, drawn as it is alone.
    EXPECT_LE(largestAlphaDifference(composed, 0, alone, 0, alone.width), 8);
    // The counter-check: the reversed number differs strongly in the same columns, so the small
    // difference above really proves the order of the digits.
    EXPECT_GT(largestAlphaDifference(composed, 0, reversed->getBitmap().image, 0, alone.width), 100);
    // The Arabic word is to its right and has ink.
    engine::RgbaImage right = composed;
    for (int y = 0; y < right.height; ++y) {
        // Wipes the alpha of the number's columns, so that the ink box covers only what stands to
        // the right of them.
        for (int x = 0; x < alone.width; ++x) right.pixels[static_cast<std::size_t>(y * right.width + x) * 4 + 3] = 0;
    }
    EXPECT_GT(texttest::inkBox(right).width, alone.width);
}

TEST_F(LabelTest, RendersAgainWhenShownNoticeablyLargerOrSmaller) {
    Label* label = Label::createWithTTF("Stage 4", kNotoSans, 40);
    EXPECT_TRUE(label->updateBitmap(1.0f));
    EXPECT_EQ(label->getRenderedFontPixelSize(), 40);
    struct Step {
        float pixelsPerPoint;
        bool rendersAgain;
    };
    // The steps build on each other. A bitmap made for 1.0 serves 1.05, within a tenth above it,
    // and also 0.7. 2.0 is too large for it and renders again. That bitmap then serves 2.1 and
    // 1.1, while 0.5, a quarter of 2.0, is small enough to render anew.
    const Step steps[] = {{1.0f, false}, {1.05f, false}, {0.7f, false}, {2.0f, true},
                          {2.1f, false}, {1.1f, false},  {0.5f, true},  {0.5f, false}};
    for (const Step& step : steps) {
        EXPECT_EQ(label->updateBitmap(step.pixelsPerPoint), step.rendersAgain) << step.pixelsPerPoint;
        // Holds after every step, rendered or not: the picture is never shown more than a tenth
        // larger than it was made for.
        EXPECT_GE(label->getRenderedPixelsPerPoint() * 1.1f, step.pixelsPerPoint) << step.pixelsPerPoint;
    }
    const unsigned int renders = label->getRenderCount();
    label->setString("Stage 5");
    // The scale is the one last used, so only the changed text can be the reason to render; the
    // same goes for the colour below.
    EXPECT_TRUE(label->updateBitmap(0.5f));
    label->setColor(engine::Color3B{255, 0, 0});
    EXPECT_TRUE(label->updateBitmap(0.5f));
    EXPECT_EQ(label->getRenderCount(), renders + 2);
    // The text's own colour is in the bitmap.
    bool redInk = false;
    const engine::RgbaImage& image = label->getBitmap().image;
    for (int y = 0; y < image.height && !redInk; ++y) {
        for (int x = 0; x < image.width && !redInk; ++x) {
            const engine::Color4B c = image.at(x, y);
            // Asks for full alpha as well, as the soft edges of letters do not show whether the
            // text's colour was taken over unmixed.
            redInk = c.a == 255 && c.r == 255 && c.g == 0 && c.b == 0;
        }
    }
    EXPECT_TRUE(redInk);
    EXPECT_EQ(label->getColor(), (engine::Color3B{255, 0, 0}));
    EXPECT_EQ(label->getTextColor(), (engine::Color4B{255, 0, 0, 255}));
}

TEST_F(LabelTest, DrawingRendersAtTheShownScaleAndTheBitmapGrowsWithIt) {
    struct SurfaceDeleter {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    struct RendererDeleter {
        void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    };
    // Declared before the renderer that draws into it, so it is destroyed after it.
    std::unique_ptr<SDL_Surface, SurfaceDeleter> target(
        SDL_CreateRGBSurfaceWithFormat(0, 320, 180, 32, SDL_PIXELFORMAT_RGBA32));
    std::unique_ptr<SDL_Renderer, RendererDeleter> sdl(SDL_CreateSoftwareRenderer(target.get()));
    ASSERT_TRUE(sdl) << SDL_GetError();
    // 1080 design points on a 1080-pixel fallback: one pixel a point.
    const float contentScale = engine::Director::getInstance()->getContentScaleFactor();
    {
        // The inner block ends the engine's renderer before the SDL renderer it was given is
        // destroyed.
        engine::Renderer renderer(sdl.get());
        engine::Node* root = engine::Node::create();
        Label* label = Label::createWithTTF("Zoom", kNotoSans, 30);
        root->addChild(label);
        auto drawOnce = [&] {
            renderer.beginFrame(engine::Color4B{0, 0, 0, 255}, 1.0f, 180.0f);
            // Visiting from the root hands the parents' transform down to the label, which can
            // then render for the scale at which it is really shown.
            root->visit(renderer, engine::AffineTransform::identity());
            renderer.endFrame();
        };
        drawOnce();
        EXPECT_EQ(label->getRenderCount(), 1u);
        EXPECT_FLOAT_EQ(label->getRenderedPixelsPerPoint(), contentScale);
        const int smallWidth = label->getBitmap().image.width;
        drawOnce();
        // The second drawing at the same scale uses the bitmap again.
        EXPECT_EQ(label->getRenderCount(), 1u);

        // Growing the parent counts as much as growing the label.
        root->setScale(4.0f);
        drawOnce();
        EXPECT_EQ(label->getRenderCount(), 2u);
        // 30 points under a parent scaled by 4 are shown as 120, times the content scale for
        // pixels.
        EXPECT_EQ(label->getRenderedFontPixelSize(), static_cast<int>(std::lround(120 * contentScale)));
        // Rounding to whole pixels and the spacing of glyphs keep the width from being exactly
        // four times as large, hence the margin of 8.
        EXPECT_NEAR(label->getBitmap().image.width, 4 * smallWidth, 8);
        EXPECT_GE(renderer.getDrawCallCount(), 1u);
    }
}

// A score label changes many times in one frame (the blender's jar scores fifty slices at once):
// the text is laid out when its size is needed, once, and whatever asks (a measure, a placement,
// a drawing) sees the last text, as a label made with that text would.
TEST_F(LabelTest, TheLastOfManyTextsInAFrameIsWhatIsMeasuredPlacedAndDrawn) {
    // Every label here has the same font, outline and position, so a difference from fresh can
    // only come from the history of its texts.
    auto styled = [](const std::string& text) {
        Label* label = Label::createWithTTF(text, kNotoSans, 48);
        label->enableOutline(engine::Color4B{110, 45, 0, 255}, 3);
        label->setPosition(engine::Vec2{200.0f, 100.0f});
        return label;
    };
    Label* fresh = styled("46");
    ASSERT_NE(fresh, nullptr);
    fresh->updateBitmap(1.0f);

    struct Ask {
        const char* what;
        std::function<void(Label&)> ask;
    };
    const Ask asks[] = {
        {"content size", [&](Label& l) { EXPECT_EQ(l.getContentSize(), fresh->getContentSize()); }},
        {"bounding box", [&](Label& l) { EXPECT_EQ(l.getBoundingBox(), fresh->getBoundingBox()); }},
        {"anchor in points", [&](Label& l) { EXPECT_EQ(l.getAnchorPointInPoints(), fresh->getAnchorPointInPoints()); }},
        {"a corner placed by the transform",
         [&](Label& l) {
             EXPECT_EQ(l.convertToWorldSpace({0, 0}), fresh->convertToWorldSpace({0, 0}));
         }},
        {"the bitmap drawn",
         [&](Label& l) {
             EXPECT_TRUE(l.updateBitmap(1.0f));
             const engine::RasterizedText& drawn = l.getBitmap();
             const engine::RasterizedText& wanted = fresh->getBitmap();
             EXPECT_EQ(drawn.image.width, wanted.image.width);
             EXPECT_EQ(drawn.image.height, wanted.image.height);
             EXPECT_EQ(drawn.boxWidth, wanted.boxWidth);
             EXPECT_TRUE(drawn.image.pixels == wanted.image.pixels);
         }},
    };
    for (const Ask& ask : asks) {
        SCOPED_TRACE(ask.what);
        Label* label = styled("0");
        // Brings the label to a settled state with the old text, so that the count taken next has
        // no layout outstanding.
        label->updateBitmap(1.0f);
        const unsigned int layouts = label->getLayoutCount();
        for (int score = 1; score <= 46; ++score) label->setString(std::to_string(score));
        EXPECT_EQ(label->getString(), "46");
        EXPECT_EQ(label->getLayoutCount(), layouts);  // nothing has asked yet
        ask.ask(*label);
        // A second question after the first must find the layout done, so the count goes up by one
        // in total, not by one for each question.
        label->getBoundingBox();
        EXPECT_EQ(label->getLayoutCount(), layouts + 1);
    }

    // A size given after a change of text is the size, as it was when every change laid out.
    Label* sized = styled("0");
    sized->setString("a longer text");
    // The new text is still waiting to be laid out at this point. That layout must not come later
    // and overwrite the given size.
    sized->setContentSize(engine::Size{10.0f, 20.0f});
    EXPECT_EQ(sized->getContentSize(), (engine::Size{10.0f, 20.0f}));
    // The given size holds only until the text changes again; then the text decides.
    sized->setString("46");
    EXPECT_EQ(sized->getContentSize(), fresh->getContentSize());
}

TEST_F(LabelTest, MissingFontFileFallsBackToTheSystemFontWithALogLine) {
    testsupport::expectErrorLog(
        "Label: font file \"no-such-font.ttf\" not found in the search paths; using the system font");
    testsupport::LogCapture log;
    // The label is made all the same: a missing file leads to another face, not to null.
    Label* label = Label::createWithTTF("Retry", "no-such-font.ttf", 40);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(log.containsSubstring("no-such-font.ttf"));
    EXPECT_TRUE(label->isSystemFont());
    EXPECT_FALSE(label->getFontFace().path.empty());
    EXPECT_GT(label->getContentSize().width, 0.0f);
}

TEST_F(LabelTest, WrapsToAGivenWidthAndKeepsTheGivenSize) {
    // A width of 200 with a height of 0 wraps the text and lets the height follow from the number
    // of lines.
    Label* label = Label::createWithTTF("one two three four five six", kNotoSans, 40, engine::Size{200.0f, 0.0f});
    const Label* single = Label::createWithTTF("one", kNotoSans, 40);
    EXPECT_FLOAT_EQ(label->getContentSize().width, 200.0f);
    // More than 2.5 single heights means at least three lines.
    EXPECT_GT(label->getContentSize().height, 2.5f * single->getContentSize().height);
    label->updateBitmap(1.0f);
    EXPECT_LE(texttest::inkBox(label->getBitmap().image).width, 200);

    // A width of 0 lifts the limit, so the words go back to one line.
    label->setDimensions(engine::Size{0.0f, 0.0f});
    EXPECT_NEAR(label->getContentSize().height, single->getContentSize().height, 0.5f);
}

}  // namespace
