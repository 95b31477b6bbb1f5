// test_level_lines.cpp: hostile lines through the level reader, each value checked against the long way.
#include "tests/test_util.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

namespace {

enum { LINE_MAX_CHARS = 2000 };

// A line as the reader hands it to the long way: cut to LINE_MAX_CHARS, one
// CR before the line feed dropped.
std::string line_text(std::string line)
{
    if (line.size() > LINE_MAX_CHARS)
        line.resize(LINE_MAX_CHARS);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

int long_way_int(const std::string &line)
{
    std::string t = line_text(line);
    return parse_int_span(t.data(), t.data() + t.size());
}

float long_way_float(const std::string &line)
{
    return parse_float(line_text(line).c_str());    // as a C string: up to any NUL
}

// The file's lines, the last one without a line feed when the file ends first.
std::vector<std::string> split_lines(const std::string &bytes)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t lf = bytes.find('\n', start);
        if (lf == std::string::npos)
            lf = bytes.size();
        lines.push_back(bytes.substr(start, lf - start));
        start = lf + 1;
    }
    return lines;
}

std::string join_lines(const std::vector<std::string> &lines)
{
    std::string bytes;
    for (const std::string &l : lines)
        bytes += l + "\n";
    return bytes;
}

std::vector<std::string> header_lines(int items, int enemies)
{
    std::vector<std::string> h(HEADER_WORDS, "0");
    h[HDR_ITEM_COUNT] = std::to_string(items);
    h[HDR_ENEMY_COUNT] = std::to_string(enemies);
    return h;
}

const std::string NUL(1, '\0');

// Lines that are numbers, nearly numbers and not numbers, in runs and next to
// lines that differ from them in one character.
const std::vector<std::string> int_lines = {
    "170", "170", "170", "1700", "170", "17", "170\r", "170\r", "170", "0", "0", "00", "0",
    "-0", "+5", " 5", "5 ", "\t7", "7\t", "-", "+", "", "", "--5", "-+5", "1-2", "12a", "a12",
    "12345678", "12345678", "-12345678", "123456789", "-123456789", "1234567890",
    "2147483647", "2147483648", "-2147483648", "-2147483649", "99999999999999999999",
    "-99999999999999999999", "0000000012", "-00000001", "00000000000000000000000007",
    "1\r", "\r", "5\r\r", "\r5", "17" + NUL + "3", NUL, NUL + "4", "9" + NUL,
    "\xb9", "9\xb9", "\xff\xff", "\x80" "1", "1\x80", "0x10", "1e3", "0.5", "/", ":", "9:",
    std::string(2001, '7'), std::string(1999, ' ') + "42", std::string(1998, '0') + "123",
    std::string(3000, 'n'), "1" + std::string(2500, '0'),
};

// A level file whose grid holds the lines in order, over and over, each
// repeated once to three times so that runs start at every offset.
std::vector<std::string> grid_of(const std::vector<std::string> &table)
{
    std::vector<std::string> lines = header_lines(0, 0);
    for (size_t k = 0; lines.size() < (size_t)(HEADER_WORDS + LEVEL_CELLS * LEVEL_CELLS); k++) {
        const std::string &l = table[k % table.size()];
        for (size_t r = 0; r < 1 + k / table.size() % 3; r++)
            lines.push_back(l);
    }
    lines.resize(HEADER_WORDS + LEVEL_CELLS * LEVEL_CELLS);
    return lines;
}

// What the long way reads into the grid from these file lines; cells past
// the end of the file are 0.
std::vector<int> grid_the_long_way(const std::vector<std::string> &lines)
{
    std::vector<int> cells(LEVEL_CELLS * LEVEL_CELLS, 0);
    for (size_t n = HEADER_WORDS; n < lines.size() && n < HEADER_WORDS + cells.size(); n++)
        cells[n - HEADER_WORDS] = long_way_int(lines[n]);
    return cells;
}

// The first cell the reader filled otherwise than expected, or -1.
int first_wrong_cell(const std::vector<int> &expected)
{
    for (int c = 0; c < LEVEL_CELLS * LEVEL_CELLS; c++)
        if (blocks[c / LEVEL_CELLS][c % LEVEL_CELLS] != expected[c])
            return c;
    return -1;
}

void expect_grid_read_the_long_way(const std::string &bytes)
{
    std::vector<std::string> lines = split_lines(bytes);
    std::vector<int> expected = grid_the_long_way(lines);
    int c = first_wrong_cell(expected);
    ASSERT_EQ(c, -1) << "read " << blocks[c / LEVEL_CELLS][c % LEVEL_CELLS] << " for \""
                     << lines[HEADER_WORDS + c].substr(0, 40) << "\", the long way " << expected[c];
}

class LevelLines : public ScratchFolder {};

} // namespace

TEST_F(LevelLines, IntLinesReadAsTheLongWayReadsThem)
{
    for (const char *eol : { "\n", "\r\n" }) {
        SCOPED_TRACE(eol[0] == '\r' ? "CR LF" : "LF");
        std::vector<std::string> lines = grid_of(int_lines);
        std::string bytes;
        for (const std::string &l : lines)
            bytes += l + eol;
        write_bytes("LEVELS/LEVEL001.VXL", bytes);
        ASSERT_EQ(load_level(1, 0), 1);
        expect_grid_read_the_long_way(bytes);
    }
}

// Cut anywhere among the first and last lines and all through: the level
// fails, and every cell holds what the long way reads in what is left.
TEST_F(LevelLines, FileCutAnywhereReadsWhatIsThere)
{
    std::vector<std::string> short_lines;
    for (const std::string &l : int_lines)
        if (l.size() < 40)
            short_lines.push_back(l);
    std::vector<std::string> lines = grid_of(short_lines);
    std::string whole = join_lines(lines);
    std::vector<int> whole_grid = grid_the_long_way(lines);
    std::vector<size_t> cuts;
    for (size_t n = 0; n < 300; n++)
        cuts.push_back(n);
    for (size_t n = 1000; n < whole.size(); n += 977)
        cuts.push_back(n);
    for (size_t n = whole.size() - 130; n < whole.size(); n++)
        cuts.push_back(n);
    for (size_t cut : cuts) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        write_bytes("LEVELS/LEVEL002.VXL", whole.substr(0, cut));
        EXPECT_EQ(load_level(2, 0), 0);
        EXPECT_STREQ(last_message, "Error reading LEVELS/LEVEL002.VXL ");
        // The lines before the cut whole, the one it cuts read as far as it goes.
        size_t line = std::count(whole.begin(), whole.begin() + cut, '\n');
        size_t start = whole.rfind('\n', cut == 0 ? std::string::npos : cut - 1);
        start = cut == 0 || start == std::string::npos ? 0 : start + 1;
        std::vector<int> expected(LEVEL_CELLS * LEVEL_CELLS, 0);
        for (size_t c = 0; c + HEADER_WORDS < line && c < expected.size(); c++)
            expected[c] = whole_grid[c];
        if (line >= HEADER_WORDS && line < HEADER_WORDS + expected.size())
            expected[line - HEADER_WORDS] = long_way_int(whole.substr(start, cut - start));
        int c = first_wrong_cell(expected);
        ASSERT_EQ(c, -1) << "cell " << c << ": read " << blocks[c / LEVEL_CELLS][c % LEVEL_CELLS]
                         << ", the long way " << expected[c];
    }
    write_bytes("LEVELS/LEVEL002.VXL", whole);
    EXPECT_EQ(load_level(2, 0), 1);
}

// Long runs of one line, of every length a plain line has, next to runs of
// the same value written another way, across column ends and on past the
// grid into the items, which must read as items. A missing level then
// clears the grid.
TEST_F(LevelLines, LongRunsReadAsTheLongWayReadsThem)
{
    const std::vector<std::string> run_lines = {
        "0", "170", "0\r", "17", "-5", "1234567", "12345678", "-1234567\r", "-12345678\r", "99",
        "5", "05", "5\r", "0005",      // one value written four ways, run after run
    };
    const int run_lengths[] = { 1, 15, 16, 17, 63, 64, 65, 100, 101, 250, 2, 4, 5, 8, 9, 3 };
    const size_t lengths = sizeof run_lengths / sizeof run_lengths[0];
    std::vector<std::string> lines = header_lines(2, 0);
    for (size_t k = 0; lines.size() < (size_t)(HEADER_WORDS + LEVEL_CELLS * LEVEL_CELLS); k++)
        for (int r = 0; r < run_lengths[k % lengths]; r++)
            lines.push_back(run_lines[k % run_lines.size()]);
    // The grid ends inside a run that goes on into both items' lines.
    lines.resize(HEADER_WORDS + LEVEL_CELLS * LEVEL_CELLS - 40, "7");
    lines.resize(HEADER_WORDS + LEVEL_CELLS * LEVEL_CELLS + 2 * ITEM_WORDS, "3");
    write_lines("LEVELS/LEVEL005.VXL", lines);
    std::string whole = join_lines(lines);

    ASSERT_EQ(load_level(5, 0), 1);
    expect_grid_read_the_long_way(whole);
    for (int w = 0; w < ITEM_WORDS; w++) {
        EXPECT_EQ(items[0][w], 3) << "word " << w;
        EXPECT_EQ(items[1][w], 3) << "word " << w;
    }
    EXPECT_EQ(items[2][0], 0);

    // Cut inside the long runs: cells past the cut are 0.
    for (size_t cut : { (size_t)5000, (size_t)20011, whole.size() - 300 }) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        write_bytes("LEVELS/LEVEL006.VXL", whole.substr(0, cut));
        EXPECT_EQ(load_level(6, 0), 0);
        expect_grid_read_the_long_way(whole.substr(0, cut));
    }

    ASSERT_EQ(load_level(5, 0), 1);
    EXPECT_EQ(load_level(99, 0), 0);
    EXPECT_EQ(first_wrong_cell(std::vector<int>(LEVEL_CELLS * LEVEL_CELLS, 0)), -1);
}

// Columns written as the one before them or as one some columns back, in
// stretches, next to columns that differ from them in one line, in one
// character of a line, or only in how a line ends; some with lines only the
// long way reads. Cut anywhere in the repeated columns, the level fails and
// the cells hold what the long way reads in what is left.
TEST_F(LevelLines, RepeatedColumnsReadAsTheLongWayReadsThem)
{
    std::vector<std::string> a(LEVEL_CELLS, "170");
    std::fill(a.begin() + 30, a.begin() + 55, "0");
    std::vector<std::string> b = a, c = a, d = a, e = a;
    b.back() = "171";               // the last line differs
    c[0] = "17";                    // the first line is shorter
    d[40] = "0\r";                  // the same value, another line end
    e[10] = "+5";                   // lines the long way reads
    e[11] = std::string(2001, '7');
    std::vector<std::vector<std::string>> columns = { a, b, c, d, e };
    for (int k = 1; columns.size() < 12; k++) {     // more kinds than the reader keeps
        columns.push_back(a);
        columns.back()[k * 7] = "39";
    }
    // Kinds in an order that brings each back after a few others or after many.
    const int stretches[] = { 1, 2, 3, 1, 5, 1, 8, 13, 2, 4, 1, 6, 1, 1, 10, 30 };
    std::mt19937 rng(5);
    std::vector<std::string> lines = header_lines(1, 0);
    for (size_t k = 0; lines.size() < (size_t)(HEADER_WORDS + LEVEL_CELLS * LEVEL_CELLS); k++) {
        const std::vector<std::string> &col = columns[k < 5 ? k : rng() % columns.size()];
        for (int r = 0; r < stretches[k % 16]; r++)
            lines.insert(lines.end(), col.begin(), col.end());
    }
    lines.resize(HEADER_WORDS + LEVEL_CELLS * LEVEL_CELLS);
    // The one item's lines start as the last column does.
    lines.insert(lines.end(), a.begin(), a.begin() + ITEM_WORDS);
    std::string whole = join_lines(lines);
    write_bytes("LEVELS/LEVEL004.VXL", whole);

    ASSERT_EQ(load_level(4, 0), 1);
    expect_grid_read_the_long_way(whole);
    EXPECT_EQ(items[0][0], 170);
    EXPECT_EQ(items[1][0], 0);

    size_t last_column = whole.rfind(std::string("\n170\n170\n"), whole.size() - 200);
    for (size_t cut : { (size_t)900, (size_t)5003, (size_t)21000, (size_t)30001,
                        last_column, whole.size() - 100 }) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        write_bytes("LEVELS/LEVEL006.VXL", whole.substr(0, cut));
        EXPECT_EQ(load_level(6, 0), 0);
        expect_grid_read_the_long_way(whole.substr(0, cut));
    }
}

TEST_F(LevelLines, FloatLinesReadAsTheLongWayReadsThem)
{
    std::vector<std::string> table = {
        "0.000000", "0.000000", "-0.000000", "1.500000", "-1.500000", "0.1", "0.000001",
        "123456789.000000", "999999999.999999", "1234567890.000000", "99999999999.9999",
        "16777216.000000", "16777217.000000", "16777218.000000", "33554434.000000",
        "33554435.000000", "0.30000001192092896", "3.4028235e38", "1e39", "1e-50", "nan",
        "-nan", "inf", "-inf", "+2.5", " 2.5", "2.5 ", "2.5\r", "1.", ".5", "-.5", "1.2.3",
        "--1.0", "-", "", ".", "1,5", "7", "-7", "0x1p3", "2.5" + NUL + "9", "1" + NUL,
        "0.000000000000001", "0.0000000000000001", "00000000000001.5", "--0.500000",
        "-12345678.123456", "123456789.123456", "1a.000000", "1.00000a", "1.0000000",
        "+1.000000", " 1.000000", "1.000000 ", "12345678.000000\r", ".000000", "1.-00000",
        std::string(1990, '0') + "1.25", "1." + std::string(2500, '5'),
        // whole ones in a row, as levels mostly hold them
        "440.000000", "1780.000000", "-3.000000", "0.000000", "-0.000000", "99999999.000000",
        "-99999999.000000", "16777217.000000", "-16777219.000000", "00000001.000000",
        "-00000000.000000", "8.000000\r", "100000000.000000", "7.000000", "-.000000",
        "5.000001", "12.000000", "-1.000000", "3.000000", "-16777215.000000", "2.000000",
        "1-.000000", "4.000000", "6.000000", "9.000000", "10.000000", "-+1.000000",
    };
    std::mt19937 rng(7);
    char num[64];
    for (int k = 0; k < 2 * MAX_ENEMIES * EF_WORDS; k++) {
        if (k % 2) {
            // as the level writer writes floats, from a wide range of sizes
            float f = std::ldexp((float)(rng() % 16777216), (int)(rng() % 44) - 34);
            format_float(num, sizeof num, rng() % 2 ? -f : f);
        } else {
            // any digits around a point, up to 16 of them
            int whole = (int)(rng() % 9), fraction = 1 + (int)(rng() % 8);
            std::string s = rng() % 2 ? "-" : "";
            for (int d = 0; d < whole + 1; d++)
                s += (char)('0' + rng() % 10);
            s += '.';
            for (int d = 0; d < fraction; d++)
                s += (char)('0' + rng() % 10);
            snprintf(num, sizeof num, "%s", s.c_str());
        }
        table.push_back(num);
    }

    for (size_t first = 0; first < table.size(); first += MAX_ENEMIES * EF_WORDS) {
        std::vector<std::string> lines = header_lines(0, MAX_ENEMIES);
        lines.resize(HEADER_WORDS + LEVEL_CELLS * LEVEL_CELLS, "0");
        std::vector<std::string> ef;
        for (size_t k = first; ef.size() < (size_t)(MAX_ENEMIES * EF_WORDS); k++)
            ef.push_back(table[k % table.size()]);
        lines.insert(lines.end(), ef.begin(), ef.end());
        lines.resize(lines.size() + MAX_ENEMIES * EI_WORDS, "0");
        write_lines("LEVELS/LEVEL003.VXL", lines);
        ASSERT_EQ(load_level(3, 0), 1);
        for (int k = 0; k < MAX_ENEMIES * EF_WORDS; k++) {
            float expected = settle_float(long_way_float(ef[k]));
            float got = Ef[k / EF_WORDS][k % EF_WORDS];
            uint32_t eb, gb;
            memcpy(&eb, &expected, 4);
            memcpy(&gb, &got, 4);
            ASSERT_EQ(gb, eb) << "line \"" << ef[k].substr(0, 40) << "\": " << got << " for " << expected;
        }
    }
}

TEST_F(LevelLines, MessageLinesKeepTheirTexts)
{
    std::vector<std::string> texts = {
        "", "~", "a~b~", "plain words", "x" + NUL + "y~z", "with CR\r", "\r\r",
        std::string(2500, 'm'), std::string(1999, 'w') + "~~", "170",
    };
    std::vector<std::string> lines = header_lines((int)texts.size(), 0);
    lines.resize(HEADER_WORDS + LEVEL_CELLS * LEVEL_CELLS, "0");
    for (const std::string &t : texts) {
        std::vector<std::string> item(ITEM_WORDS, "0");
        item[IT_TYPE] = std::to_string(ITEM_MESSAGE);
        lines.insert(lines.end(), item.begin(), item.end());
        lines.push_back(t);
    }
    write_lines("LEVELS/LEVEL004.VXL", lines);
    ASSERT_EQ(load_level(4, 0), 1);
    for (size_t i = 0; i < texts.size(); i++) {
        std::string expected = line_text(texts[i]).c_str();
        for (char &c : expected)
            if (c == '~')
                c = '\r';
        EXPECT_EQ(std::string(message_text((int)i)), expected) << "item " << i;
    }
}
