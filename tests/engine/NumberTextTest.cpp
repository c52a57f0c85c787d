/*
 * Runs one table of texts through the number parser and checks which are accepted and what value
 * they give.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "engine/math/NumberText.h"

namespace {

// The desktop reads through std::from_chars and the browser build through strtod: both must take
// and refuse the same texts.
TEST(NumberText, TakesWholeFiniteDecimalsOnly) {
    struct Case {
        std::string_view text;
        bool taken;
        double value;
    };
    // strtod alone would take "+1", " 1" and "0x10", so these rows hold it to the stricter rule;
    // "1e999" is well formed but overflows a double.
    const Case cases[] = {
        {"0", true, 0.0},        {"12.5", true, 12.5},    {"-3", true, -3.0},       {".5", true, 0.5},
        {"2.", true, 2.0},       {"1e3", true, 1000.0},   {"1.5E-2", true, 0.015},  {"", false, 0},
        {"-", false, 0},         {".", false, 0},         {"+1", false, 0},         {" 1", false, 0},
        {"1 ", false, 0},        {"0x10", false, 0},      {"inf", false, 0},        {"nan", false, 0},
        {"1e", false, 0},        {"1e+", false, 0},       {"1.2.3", false, 0},      {"1e999", false, 0},
        {"12abc", false, 0},
    };
    for (const Case& c : cases) {
        // No row expects -42, so a Parse that reports success without writing the value fails.
        double value = -42.0;
        EXPECT_EQ(engine::NumberText::Parse(c.text, value), c.taken) << "'" << c.text << "'";
        if (c.taken) EXPECT_DOUBLE_EQ(value, c.value) << "'" << c.text << "'";
    }
}

}  // namespace
