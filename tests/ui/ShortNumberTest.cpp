/*
 * Checks that Format cuts digits off instead of rounding, so 3999 reads 3.9K and 999999 stays
 * 999K.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "ui/ShortNumber.h"

namespace {

TEST(ShortNumber, CountsAndPricesReadAsPhoneGamesShowThem) {
    struct Case {
        std::int64_t value;
        const char* shown;
    };
    const Case cases[] = {
        {0, "0"},           {999, "999"},        {1000, "1K"},          {1050, "1K"},
        {3999, "3.9K"},     {39250, "39.2K"},    {99999, "99.9K"},      {100000, "100K"},
        {392500, "392K"},   {999999, "999K"},    {1000000, "1M"},       {1234567, "1.2M"},
        {2500000000, "2.5B"}, {-4200, "-4.2K"},  {-7, "-7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShortNumber::Format(c.value), c.shown) << c.value;
    // The lowest value has no positive counterpart in 64 bits, so a plain negation of it would
    // overflow; only the sign is checked here.
    EXPECT_EQ(ShortNumber::Format(std::numeric_limits<std::int64_t>::min()).front(), '-');
    EXPECT_LE(ShortNumber::Format(std::numeric_limits<std::int64_t>::max()).size(), 6u);
}

}  // namespace
