/*
 * Checks the exact text JsonObjectWriter builds through chained Member calls between Begin and
 * End, and that a parser reads the escaped string back unchanged.
 */
#include "engine/base/json_writer.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "engine/reflection/content_json.hpp"

namespace {

TEST(JsonObjectWriter, WritesMembersInOrderAndReadsBackAsJson) {
    engine::JsonObjectWriter writer;
    std::string_view text = writer.Begin()
                                .Member("event", "level_end")
                                .Member("levelComplete", true)
                                .Member("level", 12)
                                .Member("score", 2.5f)
                                .Member("note", "a \"quoted\"\\ line\n\t\x01")
                                .End();
    EXPECT_EQ(text, R"({"event":"level_end","levelComplete":true,"level":12,"score":2.5,)"
                    R"("note":"a \"quoted\"\\ line\n\t\u0001"})");
    engine::Json read = engine::Json::parse(text);
    EXPECT_EQ(read["note"], "a \"quoted\"\\ line\n\t\x01");
}

TEST(JsonObjectWriter, NumbersThatAreNotFiniteAreNull) {
    engine::JsonObjectWriter writer;
    // JSON has no notation for NaN or infinity, so writing them as digits or words would make the
    // text unreadable to a parser.
    EXPECT_EQ(writer.Begin()
                  .Member("a", std::numeric_limits<float>::quiet_NaN())
                  .Member("b", -std::numeric_limits<double>::infinity())
                  .End(),
              R"({"a":null,"b":null})");
    // The same writer is used again, so Begin must discard the members of the previous object.
    EXPECT_EQ(writer.Begin().End(), "{}") << "a new object starts empty";
}

}  // namespace
