// test_numbers.cpp: whole numbers read straight from a level file's memory, the way strtoll reads a line.
#include "tests/test_util.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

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

class NumberLines : public ScratchFolder {};

// Grid lines spelt every way a number line can be: each reads as parse_int
// reads the line, whether the reader takes its one-pass way or the long one.
TEST_F(NumberLines, EverySpellingReadsAsParseInt)
{
    const char *spellings[] = {
        "5", "-5", "+5", " 7", "007", "12abc", "", "-", "123456789", "1234567890",
        "-2147483649", "99999999999", "5\r", "-0", "\t9", "3 4", "1e3", "--2",
    };
    int n = (int)(sizeof spellings / sizeof spellings[0]);
    std::vector<std::string> lines;
    for (int w = 0; w < HEADER_WORDS; w++)
        lines.push_back("0");
    for (int c = 0; c < LEVEL_CELLS * LEVEL_CELLS; c++)
        lines.push_back(spellings[c % n]);
    write_lines("LEVELS/LEVEL007.VXL", lines);
    ASSERT_EQ(load_level(7, 0), 1);
    for (int c = 0; c < LEVEL_CELLS * LEVEL_CELLS; c++) {
        std::string line = spellings[c % n];
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        ASSERT_EQ(blocks[c / LEVEL_CELLS][c % LEVEL_CELLS], parse_int(line.c_str())) << "'" << line << "'";
    }
}

TEST_F(NumberLines, AnEmptyFileIsAnErrorOfTheGrid)
{
    write_lines("LEVELS/LEVEL008.VXL", {});
    EXPECT_EQ(load_level(8, 0), 0);
    EXPECT_STREQ(last_message, "Error reading LEVELS/LEVEL008.VXL ");
}

TEST(Numbers, SpanStopsAtItsEndAndAtAZero)
{
    const char text[] = "1234\0" "56";
    EXPECT_EQ(parse_int_span(text, text + 2), 12);             // only the characters given
    EXPECT_EQ(parse_int_span(text, text + sizeof text - 1), 1234);
    EXPECT_EQ(parse_int_span(text, text), 0);
}

}
