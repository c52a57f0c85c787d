#include <gtest/gtest.h>

#include <string>

#include "persistence/DocumentLimits.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerDataDocument.h"

namespace {

using Json = nlohmann::ordered_json;

// Text within the limits reads as the library's own reader reads it: the same values, keys in the
// same order, a repeated key in its first place with its last value; broken text reads as nothing.
TEST(DocumentLimits, ParsesAsTheLibraryDoes) {
    PlayerData record;
    record.PlayerInventory.AddResource(ResourceType::Coin, 77);
    record.PlayerWorld.GetCageData(3).AddPrisoner(ResourceType::Witch_Wolf);
    const std::string cases[] = {
        PlayerDataDocument::Write(record),
        R"({"b":1,"a":[1,-2,3.5,"x",true,null,{},[]],"c":{"z":{"y":[[],[{}]]}}})",
        R"({"k":1,"j":2,"k":{"again":[3]}})",
        R"([1,{"a":"\u00e9\n"},[[["deep"]]]])",
        R"("just text")",
        "18446744073709551615",
        R"({"a":[1,2)",
        R"({"a":1} trailing)",
        R"({"a":1,})",
        "",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 60));
        Json parsed;
        EXPECT_EQ(DocumentLimits::Parse(text, parsed), "");
        const Json expected = Json::parse(text, nullptr, /*allow_exceptions=*/false);
        EXPECT_EQ(parsed.is_discarded(), expected.is_discarded());
        if (!expected.is_discarded()) EXPECT_EQ(parsed.dump(), expected.dump());
    }
}

// A limit broken before the text goes wrong is named, and nothing is kept of the document.
TEST(DocumentLimits, ALimitBrokenBeforeAnyErrorIsNamedAndNothingKept) {
    std::string wide = "[";
    for (std::size_t i = 0; i <= DocumentLimits::kMaxArrayLength; ++i)
        wide += "[],";
    wide += "oops";
    const std::string deep = std::string(DocumentLimits::kMaxDepth + 1, '[');
    Json parsed;
    EXPECT_NE(DocumentLimits::Parse(wide, parsed).find("more than"), std::string::npos);
    EXPECT_TRUE(parsed.is_discarded());
    EXPECT_NE(DocumentLimits::Parse(deep, parsed).find("deep"), std::string::npos);
    EXPECT_TRUE(parsed.is_discarded());
    EXPECT_EQ(DocumentLimits::Parse(std::string(DocumentLimits::kMaxDepth, '[') + "oops", parsed), "");
    EXPECT_TRUE(parsed.is_discarded());
}

}  // namespace
