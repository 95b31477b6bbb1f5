// test_level_sources.cpp: the level source reader: what a good source fills in, and where bad ones fail.
#include "tests/test_util.h"
#include "tools/tools.h"

#include <cstring>
#include <filesystem>

namespace {

class LevelSources : public ScratchFolder {};

// A small level the cases start from: a 5 x 4 room with a start.
const char *const room =
    "level 7\n"
    "legend # 131\n"
    "legend - 40\n"
    "mark S A B\n"
    "map\n"
    "#####\n"
    "#S.B#\n"
    "#A.-#\n"
    "#####\n"
    "endmap\n"
    "item start at=S\n";

// Appended after the room, these add four items after the room's start item (slots 1 to 4:
// message, door, key, bonus), one enemy and one lift. Indented step lines belong to the lift above
// them. A trailing # starts a comment. Keys such as w12 and ei17 set a raw word by its index.
const char *const rich_lines =
    "item message x=2c y=40 text=\"Two~lines \\\"quoted\\\"\" frame_color=12  # comment\n"
    "item door at=B to=A\n"
    "item key x=40 y=20 color=2 range_x1=1 range_y1=2 range_x2=3 range_y2=2\n"
    "item bonus at=A bullet_bonus=50 w12=-3\n"
    "enemy flapper x=3c y=20 xinc=-1.5 ei17=100\n"
    "lift \"Big lift\" w=2 h=1 col=4\n"
    "  step move at=A speed=2.5\n"
    "  step wait_player distance=12\n"
    "  step move x=40 y=20 speed=1\n"
    "  step loop\n";

// Writes the text to source.txt in the current folder and parses that file. The parser returns 1
// on success and 0 on failure, and the level number goes to *n.
int parse_text(const std::string &text, int *n)
{
    write_bytes("source.txt", text);
    return parse_level_source("source.txt", n);
}

} // namespace

// blocks is indexed [column][row]. For example, map row 2 is "#A.-#", so blocks[3][2] is the
// legend value of '-', which is 40.
TEST_F(LevelSources, GoodSourceFillsTheModel)
{
    int n = 0;
    ASSERT_EQ(parse_text(std::string(room) + rich_lines, &n), 1) << last_message;
    EXPECT_EQ(n, 7);
    EXPECT_EQ(blocks[0][0], 131);
    EXPECT_EQ(blocks[3][2], 40);
    EXPECT_EQ(blocks[1][1], 0);         // a marker is an empty cell
    EXPECT_EQ(blocks[4][99], 0);        // beyond the map
    EXPECT_EQ(level_header[HDR_ITEM_COUNT], 5);
    EXPECT_EQ(level_header[HDR_ENEMY_COUNT], 1);
    EXPECT_EQ(level_header[HDR_LIFT_COUNT], 1);
    EXPECT_EQ(num_lifts, 1);

    // These are the nine leading words of the start item at S. S sits at column 1, row 1 and shows
    // as 20, 20 in words 4 and 5.
    const int start[] = { ITEM_START, 1021, 1, 0, 20, 20, 0, 0, 300 };
    for (int w = 0; w < 9; w++)
        EXPECT_EQ(items[0][w], start[w]) << "start word " << w;
    EXPECT_STREQ(message_text(1), "Two\rlines \"quoted\"");
    EXPECT_EQ(items[1][IT_X], 40);
    EXPECT_EQ(items[1][9], 12);
    // The door's to=A resolves to A's cell, column 1 and row 2, which is kept in cells here rather
    // than scaled.
    EXPECT_EQ(items[2][6], 1);          // door destination, in cells
    EXPECT_EQ(items[2][7], 2);
    EXPECT_EQ(items[3][IT_SHAPE], 1041);
    EXPECT_EQ(items[3][IT_MOTION], MOTION_FALL);
    EXPECT_EQ(items[4][IT_SHAPE], 1008);
    EXPECT_EQ(items[4][12], -3);

    EXPECT_EQ(Ei[0][EI_TYPE], ENEMY_FLAPPER);
    EXPECT_EQ(Ei[0][17], 100);
    EXPECT_EQ(Ei[0][EI_DRAW_MODE], 1);
    EXPECT_EQ(Ef[0][EF_X], 60.0f);
    EXPECT_EQ(Ef[0][EF_XINC], -1.5f);
    EXPECT_EQ(Ef[0][EF_SCALE], 1.0f);

    ASSERT_NE(lifts[0], nullptr);
    EXPECT_STREQ(lifts[0]->name, "Big lift");
    EXPECT_EQ(lifts[0]->w, 2);
    EXPECT_EQ(lifts[0]->ns, 4);
    // Each row is type, value, x, y. The step "move at=A" becomes A's cell scaled by 20, giving
    // 20, 40. Speed is kept as tenths, so 2.5 becomes 25 and 1 becomes 10.
    const int steps[4][4] = { { STEP_MOVE, 25, 20, 40 }, { STEP_WAIT_PROX, 12, 0, 0 },
                              { STEP_MOVE, 10, 40, 20 }, { STEP_LOOP, 0, 0, 0 } };
    for (int s = 0; s < 4; s++) {
        ASSERT_NE(lift_steps[0][s], nullptr);
        EXPECT_EQ(lift_steps[0][s]->type, steps[s][0]) << "step " << s;
        EXPECT_EQ(lift_steps[0][s]->value, steps[s][1]) << "step " << s;
        EXPECT_EQ(lift_steps[0][s]->x, steps[s][2]) << "step " << s;
        EXPECT_EQ(lift_steps[0][s]->y, steps[s][3]) << "step " << s;
    }
}

// Saving the parsed model and loading it back must keep the counts, the lift step values and the
// message text with its CR.
TEST_F(LevelSources, ParsedLevelReadsBackFromItsFile)
{
    int n = 0;
    ASSERT_EQ(parse_text(std::string(room) + rich_lines, &n), 1) << last_message;
    ASSERT_EQ(save_level(n), 1);
    ASSERT_EQ(load_level(n, 0), 1);
    EXPECT_EQ(level_header[HDR_ITEM_COUNT], 5);
    EXPECT_EQ(num_lifts, 1);
    EXPECT_EQ(lift_steps[0][0]->value, 25);
    EXPECT_STREQ(message_text(1), "Two\rlines \"quoted\"");
}

// Every LF becomes CR LF. blocks[4][1] is the '#' ending map row 1, and it must still be read as
// 131.
TEST_F(LevelSources, WindowsLineEndsAreRead)
{
    std::string text = room;
    std::string crlf;
    for (char c : text)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    int n = 0;
    EXPECT_EQ(parse_text(crlf, &n), 1) << last_message;
    EXPECT_EQ(blocks[4][1], 131);
}

namespace {

// A case either follows the room or, when marked with '!', replaces it. The line number is counted
// within the text the parser sees.
struct bad_case {
    const char *text;       // lines after the room, or a whole source when it starts with '!'
    int line;               // where the error is reported
    const char *says;       // part of the message
};

const bad_case bad_cases[] = {
    { "item bonus at=A", 12, "bonus needs" },
    { "item bonus at=A health_bonus=101", 12, "outside 0..100" },
    { "item start x=60 y=20", 12, "one start item" },
    { "item door at=B dest_x=1 dest_y=0", 12, "destination is not free" },
    { "item door at=B to=B", 12, "touches the door" },
    { "item bonus x=40 x=40 y=20 health_bonus=5", 12, "given twice" },
    { "item bonus at=Q health_bonus=5", 12, "not a marker" },
    { "item message at=A text=\"open", 12, "not closed" },
    { "item key at=A range_x1=3 range_y1=1 range_x2=2 range_y2=1", 12, "top-left" },
    { "item switch at=A block_a=6 block_b=6", 12, "two different blocks" },
    { "item start2 at=A", 12, "unknown item type" },
    { "enemy zodorazur at=A ef2=fast", 12, "needs a number" },
    { "step loop", 12, "under a lift" },
    { "lift \"L\"\n step wait frames=5\n step loop", 12, "first step is a move" },
    { "lift \"L\"\n step move x=1941 y=0 speed=1\n step loop", 13, "outside 0..1940" },
    { "lift \"L\"\n step move x=0 y=0 speed=0\n step loop", 13, "0.1..20.0" },
    { "item message at=A text=\"caf\xc3\xa9\"", 12, "not plain ASCII" },
    { "!level 7\nmap\n#\nendmap", 3, "not in the legend" },
    { "!level 7\nlegend # 131\nlegend # 130", 3, "already defined on line 2" },
    { "!level 7\nlegend # 131\nmap\n#", 4, "not closed with endmap" },
    { "!legend # 131\nmark S\nmap\n#S#\nendmap\nitem start at=S", 6, "no level number" },
    { "!level 7\nmark S\nmap\nS\nS\nendmap\nitem start at=S", 7, "2 times in the map" },
    { "!level 7\nmark S\nitem start at=S", 3, "only after the map" },
    { "!level 0", 1, "outside 1..999" },
    { "!level 7\nfrobnicate", 2, "unknown line" },
};

} // namespace

// On failure n must keep its -1, and no items or lifts may remain. This holds even though the
// room's start item was parsed before the bad line.
TEST_F(LevelSources, BadSourcesNameTheLineAndLeaveNothing)
{
    for (const bad_case &c : bad_cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text[0] == '!' ? std::string(c.text + 1) + "\n"
                                            : std::string(room) + c.text + "\n";
        int n = -1;
        EXPECT_EQ(parse_text(text, &n), 0);
        EXPECT_EQ(n, -1);
        std::string where = "source.txt:" + std::to_string(c.line) + ": ";
        EXPECT_NE(strstr(last_message, where.c_str()), nullptr) << last_message;
        EXPECT_NE(strstr(last_message, c.says), nullptr) << last_message;
        EXPECT_EQ(level_header[HDR_ITEM_COUNT], 0);     // nothing half-made stays
        EXPECT_EQ(num_lifts, 0);
    }
}

// Both files declare level 7, so building the folder fails, and the message names the level.
TEST_F(LevelSources, FolderWithTwoSourcesOfOneLevelIsRefused)
{
    std::filesystem::create_directory("src");
    write_bytes("src/a.txt", room);
    write_bytes("src/b.txt", room);
    EXPECT_EQ(make_levels("src"), 0);
    EXPECT_NE(strstr(last_message, "level 7"), nullptr) << last_message;
}
