/*
 * Feeds XML property lists to the reader and checks the tree of values that comes back, or the
 * error text when the input is malformed. Further tests write a tree and read it again, and parse
 * the brace strings that hold points, sizes, rectangles and colours. A failed read or parse tests
 * as false, so results are checked before their contents are used.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/PropertyList.h"

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

TEST(PropertyList, ReadsEveryValueKindOfASpriteSheet) {
    const std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
  <!-- a comment is ignored -->
  <key>texture</key><string>Main &amp; more.png</string>
  <key>count</key><integer>-42</integer>
  <key>life</key><real>0.25</real>
  <key>rotated</key><true/>
  <key>trimmed</key><false/>
  <key>empty</key><string/>
  <key>list</key><array><integer>1</integer><string>two</string><array/></array>
  <key>frames</key><dict><key>apple.png</key><dict><key>rect</key><string>{{2,2},{180,196}}</string></dict></dict>
</dict>
</plist>)";
    std::string error;
    const auto value = engine::readPropertyList(xml, &error);
    // Stops here on a failed parse, since the lines below dereference the result.
    ASSERT_TRUE(value) << error;
    const ValueMap& top = value->asMap();
    EXPECT_EQ(top.at("texture").asString(), "Main & more.png");
    EXPECT_EQ(top.at("count").asInt(), -42);
    EXPECT_DOUBLE_EQ(top.at("life").asDouble(), 0.25);
    EXPECT_TRUE(top.at("rotated").asBool());
    EXPECT_TRUE(top.at("trimmed").isBool());
    // The default is the opposite of the stored value, so false can only come from the file. The
    // empty string below is checked against the default "x" in the same way.
    EXPECT_FALSE(top.at("trimmed").asBool(true));
    EXPECT_TRUE(top.at("empty").isString());
    EXPECT_EQ(top.at("empty").asString("x"), "");
    const ValueVector& list = top.at("list").asArray();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].asString(), "two");
    EXPECT_TRUE(list[2].isArray());
    EXPECT_EQ(top.at("frames").asMap().at("apple.png").asMap().at("rect").asString(), "{{2,2},{180,196}}");
}

TEST(PropertyList, KeepsWhitespaceOfStringsAndAcceptsABareDictRoot) {
    // The root is a dict without a plist around it, and the caller passes no error string, which
    // the reader has to accept.
    const auto value = engine::readPropertyList("<dict><key>a</key><string>  two\n lines </string></dict>", nullptr);
    ASSERT_TRUE(value);
    EXPECT_EQ(value->asMap().at("a").asString(), "  two\n lines ");
}

TEST(PropertyList, MismatchedAccessorsGiveSafeDefaults) {
    // Text is not converted to a number: "12" gives the default, 0 or the caller's 7. An int does
    // widen to float and to bool.
    const Value text("12");
    EXPECT_EQ(text.asInt(), 0);
    EXPECT_EQ(text.asInt(7), 7);
    EXPECT_FALSE(text.asBool());
    EXPECT_TRUE(text.asMap().empty());
    EXPECT_TRUE(text.asArray().empty());
    const Value number(3);
    EXPECT_EQ(number.asString(), "");
    EXPECT_FLOAT_EQ(number.asFloat(), 3.0f);
    EXPECT_TRUE(number.asBool());
    EXPECT_EQ(Value(2.9).asInt(), 2);
    // Converting a double beyond the int range is undefined in C++, so the accessor has to clamp:
    // 1e30 gives the largest int, while 2.9 just drops its fraction.
    EXPECT_EQ(Value(1e30).asInt(), 2147483647);
    EXPECT_TRUE(Value().isNull());
    EXPECT_EQ(Value().asFloat(1.5f), 1.5f);
}

TEST(PropertyList, RejectsMalformedListsWithTheLine) {
    struct Case {
        const char* xml;
        const char* errorPart;
    };
    const Case cases[] = {
        {"", "XML"},
        {"<plist><dict><key>a</key>", "XML"},
        {"<plist></plist>", "empty <plist>"},
        {"<plist>\n<dict>\n<key>a</key>\n</dict></plist>", "line 3: key \"a\" has no value"},
        {"<plist><dict><string>x</string><string>y</string></dict></plist>", "expected <key>"},
        {"<plist><dict><key>n</key><integer>12abc</integer></dict></plist>", "not an integer"},
        {"<plist><dict><key>n</key><integer>99999999999</integer></dict></plist>", "int range"},
        {"<plist><dict><key>n</key><integer></integer></dict></plist>", "not an integer"},
        {"<plist><dict><key>r</key><real>fast</real></dict></plist>", "not a real"},
        {"<plist><dict><key>d</key><date>2020</date></dict></plist>", "unknown element <date>"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(engine::readPropertyList(c.xml, &error)) << c.xml;
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.xml << " gave: " << error;
    }
}

TEST(PropertyList, RefusesHostileNesting) {
    std::string xml;
    // The tags balance, 300 opened and 300 closed. With no error string passed, only the refusal
    // is checked, not its reason.
    for (int i = 0; i < 300; ++i) xml += "<array>";
    for (int i = 0; i < 300; ++i) xml += "</array>";
    EXPECT_FALSE(engine::readPropertyList(xml, nullptr));
}

TEST(PropertyList, WrittenListsReadBackEqual) {
    ValueMap map;
    map["flag"] = true;
    map["off"] = false;
    map["count"] = -7;
    // 0.1 has no exact binary form, so the writer must print enough digits for the value read back
    // to compare equal.
    map["ratio"] = 0.1;
    map["small"] = 1.0f / 3.0f;
    // XML parsers turn a literal \r\n into \n, so the carriage return survives only if the writer
    // escapes it. The trailing spaces must come back too.
    map["text"] = "a <b> & \"c\" 'd'\r\n\ttail  ";
    map["utf8"] = "Über ñ 日本 العربية";
    map["spaces"] = "   ";
    map["<odd key>"] = "";
    map["list"] = ValueVector{Value(1), Value("x"), Value(ValueMap{{"k", Value(2)}})};
    const Value original(map);
    const std::string xml = engine::writePropertyList(original);
    std::string error;
    const auto back = engine::readPropertyList(xml, &error);
    ASSERT_TRUE(back) << error << "\n" << xml;
    EXPECT_TRUE(*back == original) << xml;
}

TEST(PropertyList, ParsesGeometryStrings) {
    EXPECT_EQ(engine::parseRectString("{{2,3},{180,196}}"), (engine::Rect{2, 3, 180, 196}));
    // Spaces may stand around braces, commas and numbers.
    EXPECT_EQ(engine::parseRectString(" { {-1.5, 2} , {3,4.25} } "), (engine::Rect{-1.5f, 2, 3, 4.25f}));
    EXPECT_EQ(engine::parseVec2String("{0,-200}"), (engine::Vec2{0, -200}));
    EXPECT_EQ(engine::parseSizeString("{180, 196}"), (engine::Size{180, 196}));
    EXPECT_EQ(engine::parseColorString("{1,0.8,0.2,1}"), (engine::Color4F{1.0f, 0.8f, 0.2f, 1.0f}));

    // In order: no text, a missing number, a missing closing brace, a flat list without the inner
    // pairs, text after the end, and a letter for a number.
    const char* badRects[] = {"", "{{1,2},{3}}", "{{1,2},{3,4}", "{1,2,3,4}", "{{1,2},{3,4}}x", "{{a,2},{3,4}}"};
    for (const char* text : badRects) EXPECT_FALSE(engine::parseRectString(text)) << text;
    // The C library's strtof takes "nan" as a number, so this case pins that a coordinate may not
    // be one.
    const char* badPoints[] = {"{1}", "{1,2,3}", "1,2", "{1;2}", "{nan,1}", "{1,2"};
    for (const char* text : badPoints) EXPECT_FALSE(engine::parseVec2String(text)) << text;
    EXPECT_FALSE(engine::parseColorString("{1,1,1}"));
}

}  // namespace
