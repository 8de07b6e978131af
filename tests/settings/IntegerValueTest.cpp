// Reading a settings value as an integer.

#include "settings/IntegerValue.h"

#include <gtest/gtest.h>

namespace {

// Runs a table of texts through parseInteger and compares each result with the number expected, or
// with none where the text is refused. The optional keeps a refusal apart from a valid 0.
struct Case {
    const char* text;
    std::optional<int32_t> value;
};

TEST(ParseInteger, Rule)
{
    const std::optional<int32_t> none;
    // Decimals must fit the signed range, while hexadecimal may fill all 32 bits: $FFFFFFFF gives
    // -1. Leading zeros do not count towards that width. Leading blanks and a sign are accepted
    // before decimals only.
    const Case table[] = {
        {"503", 503},
        {"-12", -12},
        {"+7", 7},
        {"0", 0},
        {"007", 7},
        {" 7", 7},
        {"   -3", -3},
        {"0x200", 512},
        {"0X1f", 31},
        {"$ff", 255},
        {"$FFFFFFFF", -1},
        {"$80000000", INT32_MIN},
        {"$000000001", 1},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"", none},
        {"7 ", none},
        {"0x", none},
        {"0x ", none},
        {"$", none},
        {"+", none},
        {"-", none},
        {"-$1", none},
        {"+$1", none},
        {"-0x1", none},
        {" 0x10", none},
        {"$100000000", none},
        {"2147483648", none},
        {"-2147483649", none},
        {"99999999999999999999", none},
        {"12a", none},
        {"1 2", none},
        {"$G", none},
        {"1.5", none},
        {"\t7", none},
    };
    for (const Case& row : table)
        EXPECT_EQ(settings::parseInteger(row.text), row.value) << '"' << row.text << '"';
}

}  // namespace
