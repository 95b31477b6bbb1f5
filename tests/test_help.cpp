// test_help.cpp: the help viewer: reading, sections, contents, keys, mark-up, the built help text.
#include "tests/game_test_util.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Each test reuses the one view v. open rewrites the help file and reopens v, so what a test
// checks is what its last open produced.
class Help : public GameTest {
protected:
    help_view v;
    // Writes the help file, exactly these lines (the last one without an
    // end), and opens it as the viewer would.
    void open(const std::vector<std::string> &lines, const char *topic = NULL, int rows = 54,
              const char *eol = "\n")
    {
        std::string bytes;
        for (size_t i = 0; i < lines.size(); i++)
            bytes += (i ? eol : "") + lines[i];
        write_bytes("vxhelp.txt", bytes);
        // rows is the page height in text lines; the topic, if given, picks the section the view
        // opens on.
        open_help_view(&v, topic, rows);
    }
};

// A text of n lines with headings at the given lines; the others read "line i".
typedef std::vector<std::pair<int, std::string>> heading_list;    // line, title

std::vector<std::string> text_with_sections(int n, const heading_list &heads)
{
    std::vector<std::string> lines;
    for (int i = 0; i < n; i++)
        lines.push_back("line " + std::to_string(i));
    for (auto &h : heads)
        lines[h.first] = "<section>" + h.second;
    return lines;
}

} // namespace

// ---------------------------------------------------------------------------
// Reading the file
// ---------------------------------------------------------------------------

TEST_F(Help, LinesEndAtLineFeedsAndTheRestIsALineToo)
{
    // Only a line feed ends a line. A carriage return just before one is dropped, a lone one
    // inside a line stays, and one at the very end of the file is dropped. Whatever follows the
    // last line feed, even nothing, is a line, so an empty file is one empty line.
    struct {
        const char *bytes;
        std::vector<std::string> lines;
    } cases[] = {
        { "a\nb\n", { "a", "b", "" } },
        { "a\nb", { "a", "b" } },
        { "", { "" } },
        { "a\r\nb\r\n", { "a", "b", "" } },
        { "x\ry\r\n", { "x\ry", "" } },
        { "x\r", { "x" } },
        { "\n\n", { "", "", "" } },
    };
    for (auto &c : cases) {
        write_bytes("vxhelp.txt", c.bytes);
        // load_help_file returns the line count and leaves the lines in help_lines.
        int n = load_help_file();
        ASSERT_EQ(n, (int)c.lines.size()) << c.bytes;
        for (int i = 0; i < n; i++)
            EXPECT_STREQ(help_lines[i], c.lines[i].c_str()) << c.bytes << " line " << i;
    }
}

TEST_F(Help, MissingFileSaysSoAndLeavesAnEmptyViewer)
{
    // No file was written in this test, so loading finds none.
    EXPECT_EQ(load_help_file(), 0);
    EXPECT_STREQ(last_message, "can't find vxhelp.txt");
    help_view v;
    // Opening with a topic on no text leaves every count at 0, and scrolling to the end and then
    // down keeps top at 0.
    open_help_view(&v, "Lift Viewer", 54);
    EXPECT_EQ(v.lines, 0);
    EXPECT_EQ(v.sections, 0);
    EXPECT_EQ(v.top, 0);
    EXPECT_EQ(v.limit, 0);
    scroll_help_view(&v, HELP_KEY_END | HELP_KEY_DOWN);
    EXPECT_EQ(v.top, 0);
    // With no lines, drawing leaves colour 4 at (0, 0) and colour 0 at (320, 240).
    draw_help_page(&v, screen);     // the frame only
    EXPECT_EQ(getpixel(screen, 0, 0), 4);
    EXPECT_EQ(getpixel(screen, 320, 240), 0);
}

// ---------------------------------------------------------------------------
// Mark-up
// ---------------------------------------------------------------------------

TEST_F(Help, MarkUpTable)
{
    // The row tag is <ms followed by 20 three-digit shape numbers, here 128 to 147.
    std::string row = "<ms";
    for (int k = 0; k < 20; k++) {
        char n[8];
        snprintf(n, sizeof n, "%03d", 128 + k);
        row += n;
    }
    // Plain text gives no animation (-1), no shape (-1), no row, no heading, and colour 15 at x
    // 20, not centred. <a with two digits puts an animation at x 20 and moves the text to x 44.
    // <ac with three digits puts it at x 310 and drops the rest of the line. <s moves the text to
    // x 44 for a shape. <section> and <c centre the text at x 320.
    struct {
        std::string line;
        int anim, anim_x, shape, row_count, heading, colour, x, centred;
        const char *text;
    } cases[] = {
        { "plain text", -1, 0, -1, 0, 0, 15, 20, 0, "plain text" },
        { "", -1, 0, -1, 0, 0, 15, 20, 0, "" },
        { "<ac009", 9, 310, -1, 0, 0, 15, 20, 0, "" },
        { "<ac255 ignored", 255, 310, -1, 0, 0, 15, 20, 0, "" },
        { "<a05 Door", 5, 20, -1, 0, 0, 15, 44, 0, "Door" },
        { "<section>03 - Items", -1, 0, -1, 0, 1, 14, 320, 1, "03 - Items" },
        { "<s408 Door", -1, 0, 408, 0, 0, 15, 44, 0, "Door" },
        { "<s999", -1, 0, 999, 0, 0, 15, 44, 0, "" },
        { row, -1, 0, -1, 20, 0, 15, 20, 0, "" },
        { "<l07>hello", -1, 0, -1, 0, 0, 7, 20, 0, "hello" },
        { "<c12 title", -1, 0, -1, 0, 0, 12, 320, 1, "title" },
        // each tag sees what the earlier ones left
        { "<a05 <l03 both", 5, 20, -1, 0, 0, 3, 44, 0, "both" },
        { "<s408 <c09 mid", -1, 0, 408, 0, 0, 9, 320, 1, "mid" },
        // the formatter's only effect
        { "100%% sure", -1, 0, -1, 0, 0, 15, 20, 0, "100% sure" },
        { "%s%n%d%%%", -1, 0, -1, 0, 0, 15, 20, 0, "%s%n%d%%" },
        // bad numbers: plain text
        { "<ac300", -1, 0, -1, 0, 0, 15, 20, 0, "<ac300" },
        { "<ac12", -1, 0, -1, 0, 0, 15, 20, 0, "<ac12" },
        { "<a5 x", -1, 0, -1, 0, 0, 15, 20, 0, "<a5 x" },
        { "<s40", -1, 0, -1, 0, 0, 15, 20, 0, "<s40" },
        { "<s-12 x", -1, 0, -1, 0, 0, 15, 20, 0, "<s-12 x" },
        { "<ms001002", -1, 0, -1, 0, 0, 15, 20, 0, "<ms001002" },
        { "<m", -1, 0, -1, 0, 0, 15, 20, 0, "<m" },
        { "<lx7 hi", -1, 0, -1, 0, 0, 15, 20, 0, "<lx7 hi" },
        { "<l9", -1, 0, -1, 0, 0, 15, 20, 0, "<l9" },
        { "<l12", -1, 0, -1, 0, 0, 12, 20, 0, "" },
    };
    // Each case parses its line into a fresh help_markup. A tag with the wrong number of digits, a
    // number out of range (300 for <ac) or fewer than 20 row shapes is no tag, and the whole line
    // stays text. Only a doubled percent sign changes, to one.
    for (auto &c : cases) {
        help_markup m;
        parse_help_line(c.line.c_str(), &m);
        SCOPED_TRACE(c.line);
        EXPECT_EQ(m.anim_sequence, c.anim);
        // anim_x is set only when there is an animation, so it is checked only then.
        if (c.anim >= 0) {
            EXPECT_EQ(m.anim_x, c.anim_x);
        }
        EXPECT_EQ(m.shape, c.shape);
        EXPECT_EQ(m.row_count, c.row_count);
        EXPECT_EQ(m.heading, c.heading);
        EXPECT_EQ(m.colour, c.colour);
        EXPECT_EQ(m.x, c.x);
        EXPECT_EQ(m.centred, c.centred);
        EXPECT_STREQ(m.text, c.text);
    }
    // The row tag's shape numbers must come back in order, 128 to 147.
    help_markup m;
    parse_help_line(row.c_str(), &m);
    for (int k = 0; k < 20; k++)
        EXPECT_EQ(m.row_shapes[k], 128 + k);
}

TEST_F(Help, PageShowsShapesHeadingsAndNothingPastTheEnd)
{
    // Shapes 408 and 130 are filled with colours 77 and 78 so their pixels can be told apart on
    // the page.
    clear_to_color(shape_bitmaps[408], 77);
    clear_to_color(shape_bitmaps[130], 78);
    std::string row = "<ms";
    for (int k = 0; k < 20; k++)
        row += "130";
    open({ "", "", "<s408 Door", "", "", row, "", "", "", "<section>Sec", "", "", "last" });
    // Lines past the end get a shape tag, so if the page drew beyond v.lines they would show shape
    // 408.
    for (int i = v.lines; i < v.lines + 10; i++)
        strcpy(help_lines[i], "<s408 stale line past the end");
    v.top = 0;
    draw_help_page(&v, screen);
    // (25, 8·2 + 12 + 5) lies in the shape beside row 2. (405, 60) lies in the twentieth shape of
    // row 5, which starts at x 20 + 20·19 = 400.
    EXPECT_EQ(getpixel(screen, 25, 8 * 2 + 12 + 5), 77);       // beside row 2
    EXPECT_EQ(getpixel(screen, 20 + 20 * 19 + 5, 8 * 5 + 20), 78);  // last of row 5
    // The heading's fading lines: the middle one light green, the outer ones darker.
    int r = v.section_line[0];
    // Colour 15·16 + 10 = 250 lies 15 pixels above and below y 8r + 28 of the heading row r.
    EXPECT_EQ(getpixel(screen, 30, 8 * r + 28 + 15), 15 * 16 + 10);
    EXPECT_EQ(getpixel(screen, 30, 8 * r + 28 - 15), 15 * 16 + 10);
    // Rows past the end of the text are blank.
    int past = v.lines + 1;
    for (int x = 20; x < 600; x++)
        ASSERT_EQ(getpixel(screen, x, 8 * past + 26), 0) << x;
}

// ---------------------------------------------------------------------------
// Sections and the contents
// ---------------------------------------------------------------------------

TEST_F(Help, ContentsGoInAtLine13AndSectionsAfterItMoveDown)
{
    open(text_with_sections(40, { { 1, "Alpha" }, { 20, "Beta" }, { 30, "Gamma" } }));
    ASSERT_EQ(v.sections, 3);
    EXPECT_EQ(v.lines, 43);
    EXPECT_STREQ(help_lines[13], "<l07>         00   Alpha");
    EXPECT_STREQ(help_lines[14], "<l07>         01   Beta");
    EXPECT_STREQ(help_lines[15], "<l07>         02   Gamma");
    EXPECT_STREQ(help_lines[16], "line 13");
    EXPECT_STREQ(help_lines[12], "line 12");
    EXPECT_EQ(v.section_line[0], 1);
    EXPECT_EQ(v.section_line[1], 23);
    EXPECT_EQ(v.section_line[2], 33);
    EXPECT_STREQ(help_lines[1], "<section>00 - Alpha");
    EXPECT_STREQ(help_lines[23], "<section>01 - Beta");
    EXPECT_STREQ(help_lines[33], "<section>02 - Gamma");
    EXPECT_STREQ(v.section_title[1], "Beta");
    help_markup m;
    // A contents line parses as colour 7 with its text kept.
    parse_help_line(help_lines[14], &m);
    EXPECT_EQ(m.colour, 7);
    EXPECT_STREQ(m.text, "         01   Beta");
}

TEST_F(Help, SectionNumbersFromTenHaveTwoDigits)
{
    heading_list heads;
    // Twelve sections sit at 20, 23, ..., 53. Numbers are zero-padded, so 9 reads 09 while 10 and
    // 11 have two digits.
    for (int k = 0; k < 12; k++)
        heads.push_back({ 20 + 3 * k, "S" + std::to_string(k) });
    open(text_with_sections(60, heads));
    ASSERT_EQ(v.sections, 12);
    EXPECT_STREQ(help_lines[13 + 11], "<l07>         11   S11");
    EXPECT_STREQ(help_lines[v.section_line[10]], "<section>10 - S10");
    EXPECT_STREQ(help_lines[v.section_line[9]], "<section>09 - S9");
}

TEST_F(Help, ShortFileIsPaddedBeforeTheContents)
{
    open({ "intro", "<section>Only", "text" });
    ASSERT_EQ(v.sections, 1);
    EXPECT_EQ(v.lines, 14);
    EXPECT_STREQ(help_lines[3], "");
    EXPECT_STREQ(help_lines[12], "");
    EXPECT_STREQ(help_lines[13], "<l07>         00   Only");
    EXPECT_EQ(v.section_line[0], 1);
}

TEST_F(Help, ASectionAtOrAfterLine13MovesEvenWhenItIsTheFirst)
{
    open(text_with_sections(30, { { 13, "Late" }, { 20, "Later" } }));
    EXPECT_EQ(v.section_line[0], 15);
    EXPECT_STREQ(help_lines[15], "<section>00 - Late");
    EXPECT_EQ(v.section_line[1], 22);
}

// ---------------------------------------------------------------------------
// Keys
// ---------------------------------------------------------------------------

TEST_F(Help, TwoDigitsJumpToThatSection)
{
    // With three contents lines the sections land at 2, 53 and 103. Typed digits jump only when
    // two form an existing section number: 09 and 99 name none, a non-digit drops a pending first
    // digit (so 0x02 jumps to 02), and a single 1 waits.
    open(text_with_sections(200, { { 2, "A" }, { 50, "B" }, { 100, "C" } }));
    struct {
        const char *typed;
        int section;    // where the page ends up, -1: where it was
    } cases[] = {
        { "02", 2 }, { "01", 1 }, { "00", 0 }, { "0x", -1 }, { "x2", -1 }, { "09", -1 },
        { "99", -1 }, { "0x02", 2 }, { "1", -1 },
    };
    for (auto &c : cases) {
        // Each case starts from top 7 with no digit pending.
        v.top = 7;
        v.pending_digit = -1;
        for (const char *p = c.typed; *p; p++)
            type_help_key(&v, *p);
        EXPECT_EQ(v.top, c.section < 0 ? 7 : v.section_line[c.section]) << c.typed;
    }
    v.pending_digit = -1;
    type_help_key(&v, '1');
    EXPECT_EQ(v.pending_digit, 1);
    v.redraw = 0;
    // A non-digit after a pending 1 clears it and asks for a redraw.
    type_help_key(&v, 'q');     // forgotten; the page is drawn again to wipe the prompt
    EXPECT_EQ(v.pending_digit, -1);
    EXPECT_EQ(v.redraw, 1);
}

TEST_F(Help, PagingStopsAtSectionsAndEndShowsTheLastOne)
{
    // The page is 20 rows. The sections land at 5, 43 and 83 in 103 lines, and the last section,
    // 20 lines long, fits one page, so the limit is its start.
    open(text_with_sections(100, { { 5, "A" }, { 40, "B" }, { 80, "C" } }), NULL, 20);
    int a = v.section_line[0], b = v.section_line[1], c = v.section_line[2];
    ASSERT_EQ(v.limit, c);
    struct {
        int from, keys, to;
    } cases[] = {
        { 0, HELP_KEY_PAGE_DOWN, a },
        { a, HELP_KEY_PAGE_DOWN, b },
        { b, HELP_KEY_PAGE_DOWN, c },
        { c, HELP_KEY_PAGE_DOWN, c },
        { b + 5, HELP_KEY_PAGE_UP, b },
        { b, HELP_KEY_PAGE_UP, a },
        { a, HELP_KEY_PAGE_UP, 0 },
        { 0, HELP_KEY_PAGE_UP, 0 },
        { 0, HELP_KEY_END, c },
        { c, HELP_KEY_DOWN, c },
        { c, HELP_KEY_UP, c - 1 },
        { 0, HELP_KEY_UP, 0 },
        { b, HELP_KEY_HOME, 0 },
        { 5, HELP_KEY_DOWN, 6 },
    };
    // Page down goes to the next section's start and page up to the start of the section above
    // (from b + 5 back to b). Both stop at 0 and at the limit, and every key asks for a redraw.
    for (auto &k : cases) {
        v.top = k.from;
        v.redraw = 0;
        scroll_help_view(&v, k.keys);
        EXPECT_EQ(v.top, k.to) << "from " << k.from << " keys " << k.keys;
        EXPECT_EQ(v.redraw, 1);
    }
    v.redraw = 0;
    // No key means no redraw.
    scroll_help_view(&v, 0);
    EXPECT_EQ(v.redraw, 0);
}

// The lines the page moves while keys are held from tick 0 to hold_ms and
// the viewer makes a pass every pass_ms, on a clock of our own; counted from
// the press, or only those from tick from_ms on.
static int lines_moved(help_view *v, int keys, int hold_ms, int pass_ms, int from_ms = 0)
{
    // Presses every pass_ms from 0 through hold_ms + pass_ms, holding the keys while now <
    // hold_ms; the final pass, with nothing held, is the release. Passes before from_ms reset the
    // starting top, so only movement from from_ms on counts. With hold 30 and pass 20, the passes
    // at 0 and 20 hold and the one at 40 releases.
    int top_before = v->top;
    for (int now = 0; now <= hold_ms + pass_ms; now += pass_ms) {
        press_help_keys(v, now < hold_ms ? keys : 0, now);
        if (now < from_ms)
            top_before = v->top;
    }
    return abs(v->top - top_before);
}

// However fast the passes run, a tap is one line and a held key scrolls
// at about 25 lines a second.
TEST_F(Help, UpAndDownMoveOneLineATapAndScrollSteadilyWhileHeld)
{
    // With 3000 lines and no sections, nothing stops the page near 500 or 1000. Taps of up to 250
    // ms move one line at any pass spacing, and a 2000 ms hold moves 20 to 30 lines in its second
    // second.
    open(text_with_sections(3000, {}), NULL, 20);
    struct {
        int keys, hold_ms;
    } taps[] = { { HELP_KEY_DOWN, 30 }, { HELP_KEY_DOWN, 100 }, { HELP_KEY_DOWN, 150 },
                 { HELP_KEY_UP, 100 }, { HELP_KEY_UP, 250 } };
    for (int pass_ms : { 1, 5, 20, 37 }) {
        for (auto &t : taps) {
            v.top = 500;
            EXPECT_EQ(lines_moved(&v, t.keys, t.hold_ms, pass_ms), 1)
                << "tap of " << t.hold_ms << " ms, a pass every " << pass_ms << " ms";
        }
        for (int keys : { HELP_KEY_DOWN, HELP_KEY_UP }) {
            v.top = 1000;
            int second = lines_moved(&v, keys, 2000, pass_ms, 1000);
            EXPECT_GE(second, 20) << "keys " << keys << ", a pass every " << pass_ms << " ms";
            EXPECT_LE(second, 30) << "keys " << keys << ", a pass every " << pass_ms << " ms";
        }
    }
    // Two taps are two lines; END still acts at once.
    v.top = 500;
    // Each call ends with a release, so the second tap steps at once again, taking top from 500 to
    // 502.
    lines_moved(&v, HELP_KEY_DOWN, 80, 5);
    lines_moved(&v, HELP_KEY_DOWN, 80, 5);
    EXPECT_EQ(v.top, 502);
    // END moves straight to the limit, with no repeat delay.
    press_help_keys(&v, HELP_KEY_END, 0);
    EXPECT_EQ(v.top, v.limit);
}

// A machine that stalls makes no burst of lines when it comes back.
TEST(KeyRepeat, ALatePassStepsOnce)
{
    // The state starts at {0, 0}. A press steps at once, and then nothing happens before
    // KEY_REPEAT_DELAY_MS. A pass late at 5000 steps once rather than once for every missed
    // interval, and the next step waits a full KEY_REPEAT_MS from there. A release returns 0, and
    // the next press steps at once.
    key_repeat r = { 0, 0 };
    EXPECT_EQ(key_repeat_step(&r, 1, 0), 1);
    EXPECT_EQ(key_repeat_step(&r, 1, KEY_REPEAT_DELAY_MS - 1), 0);
    EXPECT_EQ(key_repeat_step(&r, 1, 5000), 1);
    int steps = 0;
    for (int now = 5001; now < 5000 + KEY_REPEAT_MS; now++)
        steps += key_repeat_step(&r, 1, now);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(key_repeat_step(&r, 1, 5000 + KEY_REPEAT_MS), 1);
    EXPECT_EQ(key_repeat_step(&r, 0, 5100), 0);
    EXPECT_EQ(key_repeat_step(&r, 1, 5101), 1);     // a new press steps at once
}

TEST_F(Help, ScrollLimitWithoutSectionsAndWithALongLastSection)
{
    // Without sections the limit is lines minus rows (100 - 20 = 80), or 0 when the text is
    // shorter than a page. With two sections, two contents lines go in, making 102 lines. B at 92
    // leaves 10 lines, which fit, so the limit is 92. B at 32 runs 70 lines, so the limit falls
    // back to 102 - 20 = 82.
    struct {
        int lines, rows;
        heading_list heads;
        int limit;
    } cases[] = {
        { 100, 20, {}, 80 },                        // no sections: to the end of the text
        { 10, 20, {}, 0 },                          // shorter than the page
        { 100, 20, { { 1, "A" }, { 90, "B" } }, 92 },   // a short last section at the top
        { 100, 20, { { 1, "A" }, { 30, "B" } }, 82 },   // a long one can be read to its end
    };
    for (auto &c : cases) {
        open(text_with_sections(c.lines, c.heads), NULL, c.rows);
        EXPECT_EQ(v.limit, c.limit) << c.lines << " lines, " << c.heads.size() << " sections";
        // END and then DOWN must stop exactly at the limit.
        scroll_help_view(&v, HELP_KEY_END);
        scroll_help_view(&v, HELP_KEY_DOWN);
        EXPECT_EQ(v.top, c.limit);
    }
}

TEST_F(Help, TopicOpensTheLastSectionItBegins)
{
    auto text = text_with_sections(120, { { 1, "Intro" }, { 20, "Door Viewer" },
                                          { 40, "Lift Viewer" }, { 60, "Door Viewer tips" },
                                          { 80, "Lifts" } });
    struct {
        const char *topic;
        int section;    // -1: line 0
    } cases[] = {
        { NULL, -1 }, { "", -1 }, { "L", -1 }, { "Lift Viewer", 2 }, { "Door Viewer", 3 },
        { "Lif", 4 }, { "lift viewer", -1 }, { "Nothing", -1 }, { "Lift Viewer and more", -1 },
    };
    for (auto &c : cases) {
        open(text, c.topic);
        EXPECT_EQ(v.top, c.section < 0 ? 0 : v.section_line[c.section])
            << (c.topic ? c.topic : "NULL");
    }
}

// ---------------------------------------------------------------------------
// A hostile file
// ---------------------------------------------------------------------------

TEST_F(Help, HostileFileIsCutToTheTables)
{
    // These are 3000 lines of tags with bad numbers and format-like text, ended by CR LF, with a
    // heading every ten lines (300 headings). The loaded counts stop at the tables' sizes. Each
    // line stays below HELP_LINE_SIZE with no carriage return left, and a 200-letter title is cut
    // to HELP_TITLE_SIZE - 1.
    std::vector<std::string> lines;
    for (int i = 0; i < 3000; i++) {
        switch (i % 10) {
        case 0: lines.push_back("<section>" + std::string(200, 'T')); break;
        case 1: lines.push_back(std::string(300, 'x')); break;
        case 2: lines.push_back("%s%n%s%n%p%x%%"); break;
        case 3: lines.push_back("<ac999 <a99 <s9999"); break;
        case 4: lines.push_back("<ms999999"); break;
        case 5: lines.push_back("<l<c<s<a<ac<section>"); break;
        case 6: lines.push_back("<section>%s%n"); break;
        default: lines.push_back("<a" + std::string(100, '9')); break;
        }
    }
    open(lines, "TTTT", 54, "\r\n");
    EXPECT_EQ(v.sections, HELP_MAX_SECTIONS);
    EXPECT_EQ(v.lines, HELP_MAX_LINES);
    for (int i = 0; i < v.lines; i++) {
        ASSERT_LT(strlen(help_lines[i]), (size_t)HELP_LINE_SIZE) << i;
        ASSERT_EQ(strchr(help_lines[i], '\r'), nullptr) << i;
    }
    for (int k = 0; k < v.sections; k++)
        EXPECT_LT(strlen(v.section_title[k]), (size_t)HELP_TITLE_SIZE);
    EXPECT_STREQ(v.section_title[0], std::string(HELP_TITLE_SIZE - 1, 'T').c_str());
    // The second heading is the one from the seventh line, %s%n, kept as text.
    EXPECT_STREQ(v.section_title[1], "%s%n");
    // Every page of it draws, and the animations of every page are looked up.
    for (v.top = 0; v.top <= v.limit; v.top += 50)
        draw_help_page(&v, screen);
    for (int c = 0; c < 256; c++)
        type_help_key(&v, c);
    scroll_help_view(&v, HELP_KEY_END);
    EXPECT_EQ(v.top, v.limit);
    EXPECT_LE(v.limit, HELP_MAX_LINES - 1);
}

TEST_F(Help, FormatLikeTitlesStayText)
{
    // The title keeps its doubled percent sign. Only parsing turns it into one, both in the
    // numbered heading and in the contents line at 13.
    open({ "<section>50%% %s%n", "%n%n%n" });
    EXPECT_STREQ(v.section_title[0], "50%% %s%n");
    help_markup m;
    parse_help_line(help_lines[v.section_line[0]], &m);
    EXPECT_STREQ(m.text, "00 - 50% %s%n");
    parse_help_line(help_lines[13], &m);
    EXPECT_STREQ(m.text, "         00   50% %s%n");
    draw_help_page(&v, screen);
}

// ---------------------------------------------------------------------------
// The help text the data builder writes
// ---------------------------------------------------------------------------

class BuiltHelp : public Help {
protected:
    // Copies the built help text and the sprite file into the working directory. The test stops
    // unless the sprites load, since the picture checks need them.
    void SetUp() override
    {
        Help::SetUp();
        write_bytes("vxhelp.txt", read_bytes(std::string(VX_DATA_DIR) + "/vxhelp.txt"));
        write_bytes("sprit001.vx", read_bytes(std::string(VX_DATA_DIR) + "/sprit001.vx"));
        ASSERT_EQ(load_sprit_file(), 1);
    }
};

TEST_F(BuiltHelp, HoldsASectionForEveryEditorTopic)
{
    const char *topics[] = {
        "Level Editor Basics", "Status Window", "Selection Window", "Lift Viewer",
        "Zodorazur Viewer", "Bouncer Viewer", "Cannon Viewer", "Vovevide Viewer", "Dizevar Viewer",
        "Cloner Viewer", "Block Walker Viewer", "Flapper Viewer",
        "Door Viewer", "Exit Viewer", "Key Viewer", "Start Viewer", "Free Man Viewer",
        "Mine Viewer", "Bomb Viewer", "Message Viewer", "Rocket Viewer", "Switch Viewer",
        "Rezurizo Viewer",
        "Health Bonus Viewer", "Bullet Bonus Viewer", "Timer Bonus Viewer",
    };
    for (const char *t : topics) {
        help_view v;
        open_help_view(&v, t, 54);
        EXPECT_GT(v.top, 0) << t;
        EXPECT_TRUE(strstr(help_lines[v.top], t) != NULL) << t << ": " << help_lines[v.top];
    }
}

TEST_F(BuiltHelp, OpensOnItsContentsAndFitsThePage)
{
    open_help_view(&v, NULL, 54);
    // There must be fewer than 600 lines besides the contents, and the first section must come
    // before the contents line. The view opens at 0, and END shows the last section whole within
    // 54 rows.
    EXPECT_LT(v.lines - v.sections, 600);
    ASSERT_GT(v.sections, 0);
    EXPECT_LT(v.section_line[0], HELP_CONTENTS_LINE);
    EXPECT_EQ(v.top, 0);
    // The last section fits one page, so END shows it whole.
    EXPECT_EQ(v.limit, v.section_line[v.sections - 1]);
    EXPECT_LE(v.lines - v.limit, 54);
    for (int i = 0; i < v.lines; i++) {
        help_markup m;
        parse_help_line(help_lines[i], &m);
        // A centred line's left edge is x less half its width. Every line must keep 16 pixels from
        // both page edges. No < may be left in the shown text, since that would be a tag that
        // failed to parse.
        int w = text_length(font, m.text);
        int left = m.centred ? m.x - w / 2 : m.x;
        EXPECT_GE(left, 16) << i << ": " << help_lines[i];
        EXPECT_LE(left + w, HELP_PAGE_W - 16) << i << ": " << help_lines[i];
        EXPECT_EQ(strstr(m.text, "<"), nullptr)
            << "a tag shown as text, line " << i << ": " << help_lines[i];
    }
}

// Every picture the text shows is a drawn shape of the art, not an empty one.
TEST_F(BuiltHelp, PicturesAreShapesOfTheArt)
{
    open_help_view(&v, NULL, 54);
    int pictures = 0;
    // A shape counts as drawn when block_shape returns one with a pixel other than colour 0 in its
    // SHAPE_SIZE square.
    auto drawn = [](int s) {
        BITMAP *b = block_shape(s);
        if (!b)
            return false;
        for (int y = 0; y < SHAPE_SIZE; y++)
            for (int x = 0; x < SHAPE_SIZE; x++)
                if (getpixel(b, x, y) != 0)
                    return true;
        return false;
    };
    for (int i = 0; i < v.lines; i++) {
        help_markup m;
        parse_help_line(help_lines[i], &m);
        // Single shapes and animations count toward the 30 pictures; row shapes are checked but
        // not counted.
        if (m.shape >= 0) {
            EXPECT_TRUE(drawn(m.shape)) << help_lines[i];
            pictures++;
        }
        if (m.anim_sequence >= 0) {
            EXPECT_TRUE(drawn(sequence_current_shape(m.anim_sequence))) << help_lines[i];
            pictures++;
        }
        for (int k = 0; k < m.row_count; k++)
            EXPECT_TRUE(drawn(m.row_shapes[k])) << help_lines[i] << " shape " << k;
    }
    EXPECT_GE(pictures, 30);
}

namespace {

// An inclusive pixel range of a line; overlaps is false when either side is empty.
struct span {
    int x1, x2;     // -1, -1: nothing
    bool overlaps(const span &o) const { return x1 >= 0 && o.x1 >= 0 && x1 <= o.x2 && o.x1 <= x2; }
};

// Where a line's text and its picture stand in its own band of 8 pixels.
void line_spans(const char *line, span *text, span *picture, int *heading)
{
    // Leading blanks are left out of the text span since they show nothing, so a line of only
    // blanks has none. A shape, or an animation at x 20, takes x 20 to 39. An animation elsewhere
    // takes 20 pixels from anim_x, and a row takes 20 pixels for each shape from x 20.
    help_markup m;
    parse_help_line(line, &m);
    int w = text_length(font, m.text);
    int left = m.centred ? m.x - w / 2 : m.x;
    int blanks = (int)strspn(m.text, " ") * text_length(font, " ");    // they show nothing
    *text = w > blanks ? span{ left + blanks, left + w - 1 } : span{ -1, -1 };
    *picture = span{ -1, -1 };
    if (m.shape >= 0 || (m.anim_sequence >= 0 && m.anim_x == 20))
        *picture = span{ 20, 39 };
    else if (m.anim_sequence >= 0)
        *picture = span{ m.anim_x, m.anim_x + 19 };
    else if (m.row_count)
        *picture = span{ 20, 20 + 20 * m.row_count - 1 };
    *heading = m.heading;
}

} // namespace

// A picture reaches 12 pixels above its row, over the two lines before it;
// a heading's lines reach two lines up and two down. Nothing may stand there.
TEST_F(BuiltHelp, PicturesAndHeadingsCoverNoText)
{
    open_help_view(&v, NULL, 54);
    for (int r = 0; r < v.lines; r++) {
        span text, picture;
        int heading;
        line_spans(help_lines[r], &text, &picture, &heading);
        // Looks at the two lines above and the two below each line r. A heading needs all four
        // empty, while a picture is checked only against the lines above it (d < 0), which it
        // reaches into.
        for (int d = -2; d <= 2; d++) {
            int o = r + d;
            if (d == 0 || o < 0 || o >= v.lines)
                continue;
            span other_text, other_picture;
            int other_heading;
            line_spans(help_lines[o], &other_text, &other_picture, &other_heading);
            bool empty = other_text.x1 < 0 && other_picture.x1 < 0 && !other_heading;
            if (heading) {
                EXPECT_TRUE(empty) << "line " << o << " by the heading on line " << r << ": "
                                   << help_lines[o];
            }
            if (picture.x1 >= 0 && d < 0) {
                EXPECT_FALSE(picture.overlaps(other_text) || picture.overlaps(other_picture) ||
                             other_heading)
                    << "line " << o << " under the picture on line " << r << ": " << help_lines[o];
            }
        }
    }
}
