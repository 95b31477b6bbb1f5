// test_numbers.cpp: whole numbers read straight from a level file's memory, the way strtoll reads a line.
#include "tests/test_util.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// What parse_int gives for the zero-ended copy of a line.
int by_copy(const std::string &s)
{
    return parse_int(s.c_str());
}

TEST(Numbers, SpanReadsAsParseIntReadsTheLine)
{
    const char *cases[] = {
        "0", "131", "-7", "+12", "  42", "\t\v\f\r 9", "12abc", "abc", "", "-", "+-3", "--3",
        "2147483647", "2147483648", "-2147483648", "-2147483649", "99999999999999999999",
        "-99999999999999999999", "00017", "1 2", "0x1f", "3.9", " -0",
    };
    for (const char *c : cases) {
        std::string s(c);
        EXPECT_EQ(parse_int_span(s.data(), s.data() + s.size()), by_copy(s)) << "'" << c << "'";
    }
}

TEST(Numbers, SpanStopsAtItsEndAndAtAZero)
{
    const char text[] = "1234\0" "56";
    EXPECT_EQ(parse_int_span(text, text + 2), 12);             // only the characters given
    EXPECT_EQ(parse_int_span(text, text + sizeof text - 1), 1234);
    EXPECT_EQ(parse_int_span(text, text), 0);
}

}
