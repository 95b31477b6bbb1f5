// test_level_files.cpp: level files written and read back, cut short, over the limits, and the file names.
#include "tests/test_util.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace {

// Item, enemy and lift counts for the rich model; they go into the header and also fix the line
// offsets that rich_layout works out.
const int RICH_ITEMS = 6, RICH_ENEMIES = 3, RICH_LIFTS = 2;

// A model with every kind of field: header words, odd cells, items with their
// spare words, Messages with and without text, whole enemy rows, two lifts.
void fill_rich_model()
{
    // Starts from clear_level so that lifts and message texts from an earlier loop pass do not
    // remain; FileCutShortInEachGroup and CountsOutsideTheTablesAreRefused call this once per
    // case.
    clear_level();
    // Every header word gets its own value, 1000 + w, so a header word that was dropped or shifted
    // shows up; the three count words are then overwritten. Word 0 is 1000, which the cut tests
    // check after a failed load.
    for (int w = 0; w < HEADER_WORDS; w++)
        level_header[w] = 1000 + w;
    level_header[HDR_ITEM_COUNT] = RICH_ITEMS;
    level_header[HDR_ENEMY_COUNT] = RICH_ENEMIES;
    level_header[HDR_LIFT_COUNT] = RICH_LIFTS;
    // num_lifts is kept equal to the header's lift count; after a load the tests expect both to
    // match.
    num_lifts = RICH_LIFTS;
    for (int x = 0; x < LEVEL_CELLS; x++)
        for (int y = 0; y < LEVEL_CELLS; y++)
            blocks[x][y] = (x * 7 + y * 13) % 1100 - 5;
    blocks[3][4] = MAP_TRANSLUCENT_BLOCK;

    for (int i = 0; i < RICH_ITEMS; i++)
        for (int w = 0; w < ITEM_WORDS; w++)
            items[i][w] = i * 100 + w * 3 - 20;
    // There are three Messages, at rows 1, 3 and 5. rich_layout counts one extra text line for
    // each of them.
    int types[RICH_ITEMS] = { ITEM_DOOR, ITEM_MESSAGE, ITEM_ROCKET, ITEM_MESSAGE, ITEM_SWITCH, ITEM_MESSAGE };
    for (int i = 0; i < RICH_ITEMS; i++)
        items[i][IT_TYPE] = types[i];
    // Message text keeps its "\r" separators in memory; in the file it is a single line with "~"
    // in their place (see RoundTripKeepsEveryWord).
    set_message_text(1, "a\rb\rc");
    // item 3 is a Message without text
    set_message_text(5, "one line, with  blanks");

    for (int e = 0; e < RICH_ENEMIES; e++) {
        for (int w = 0; w < EF_WORDS; w++)
            Ef[e][w] = (e * EF_WORDS + w) * 0.25f - 3.5f;
        for (int w = 0; w < EI_WORDS; w++)
            Ei[e][w] = e * 1000 + w * 7 - 11;
    }
    Ei[0][EI_TYPE] = ENEMY_ZODORAZUR;
    Ei[1][EI_TYPE] = ENEMY_FLAPPER;
    // Type 5 on the last enemy serves as the marker that the Ei group was read.
    Ei[2][EI_TYPE] = 5;

    // The last argument matches the step count built below (3 here, 1 for lift 1); rich_layout
    // depends on those counts.
    construct_lift(0, "Lift one", 2, 1, 9, 3);
    construct_lift_step(0, 0, 100, 200, 20, STEP_MOVE);
    construct_lift_step(0, 1, 0, 0, 50, STEP_WAIT);
    construct_lift_step(0, 2, 0, 0, 0, STEP_LOOP);
    // reset_lift places the lift on its first step; after a load the test expects the same
    // starting state.
    reset_lift(0);
    // Leading, trailing and doubled blanks check that lift names are not trimmed or squeezed.
    construct_lift(1, "  spaced   name ", 1, 3, 14, 1);
    construct_lift_step(1, 0, 300, 400, 30, STEP_WAIT_PROX);
    reset_lift(1);
}

struct lift_copy {
    std::string name;
    int w, h, col, ns;
    std::vector<lift_step> steps;
};

// A snapshot by value of everything a save writes, so the model can be compared after clear_level
// and a load have replaced it.
struct model_copy {
    std::vector<int> header, cells, item_words, ei;
    std::vector<float> ef;
    std::vector<std::string> texts;
    std::vector<lift_copy> lift_list;
};

model_copy copy_model()
{
    model_copy m;
    m.header.assign(level_header, level_header + HEADER_WORDS);
    m.cells.assign(&blocks[0][0], &blocks[0][0] + LEVEL_CELLS * LEVEL_CELLS);
    m.item_words.assign(&items[0][0], &items[0][0] + MAX_ITEMS * ITEM_WORDS);
    for (int i = 0; i < MAX_ITEMS; i++)
        m.texts.push_back(items[i][IT_TYPE] == ITEM_MESSAGE ? message_text(i) : "");
    // Enemy rows and lifts are copied only up to the header counts, since rows past those counts
    // are not compared.
    int ne = level_header[HDR_ENEMY_COUNT];
    m.ei.assign(&Ei[0][0], &Ei[0][0] + ne * EI_WORDS);
    m.ef.assign(&Ef[0][0], &Ef[0][0] + ne * EF_WORDS);
    for (int l = 0; l < level_header[HDR_LIFT_COUNT]; l++) {
        // Steps are copied by value because the lift_steps entries are pointers that clear_level
        // frees.
        lift_copy c{ lifts[l]->name, lifts[l]->w, lifts[l]->h, lifts[l]->col, lifts[l]->ns, {} };
        for (int s = 0; s < c.ns; s++)
            c.steps.push_back(*lift_steps[l][s]);
        m.lift_list.push_back(c);
    }
    return m;
}

void expect_same_model(const model_copy &a, const model_copy &b)
{
    EXPECT_EQ(a.header, b.header);
    EXPECT_EQ(a.cells, b.cells);
    EXPECT_EQ(a.item_words, b.item_words);
    EXPECT_EQ(a.texts, b.texts);
    EXPECT_EQ(a.ei, b.ei);
    EXPECT_EQ(a.ef, b.ef);
    // ASSERT rather than EXPECT, so the loop below never indexes past the shorter list.
    ASSERT_EQ(a.lift_list.size(), b.lift_list.size());
    for (size_t l = 0; l < a.lift_list.size(); l++) {
        const lift_copy &x = a.lift_list[l], &y = b.lift_list[l];
        EXPECT_EQ(x.name, y.name);
        // The four numbers are compared as one vector, so a mismatch gives one message showing all
        // four.
        EXPECT_EQ(std::vector<int>({ x.w, x.h, x.col, x.ns }), std::vector<int>({ y.w, y.h, y.col, y.ns }));
        ASSERT_EQ(x.steps.size(), y.steps.size());
        for (size_t s = 0; s < x.steps.size(); s++) {
            // Only the four step fields x, y, value and type are compared.
            EXPECT_EQ(x.steps[s].x, y.steps[s].x);
            EXPECT_EQ(x.steps[s].y, y.steps[s].y);
            EXPECT_EQ(x.steps[s].value, y.steps[s].value);
            EXPECT_EQ(x.steps[s].type, y.steps[s].type);
        }
    }
}

// Where each group of the rich level starts in its file.
struct rich_layout {
    // Each value takes one line: the header words come first, then the grid.
    int grid = HEADER_WORDS;
    int items = HEADER_WORDS + LEVEL_CELLS * LEVEL_CELLS;
    // Each item is ITEM_WORDS lines, and a Message's text line follows its own words. Item 1's
    // text therefore comes after the rows of items 0 and 1.
    int first_text = items + ITEM_WORDS * 2;          // right after item 1
    // The three Messages add three text lines to the item group.
    int ef = items + ITEM_WORDS * RICH_ITEMS + 3;     // three Messages
    int ei = ef + EF_WORDS * RICH_ENEMIES;
    int lift0 = ei + EI_WORDS * RICH_ENEMIES;
    // Each lift takes five lines, then four lines for each step; lift 0 has three steps.
    int lift1 = lift0 + 5 + 4 * 3;
    // One past the last line, which is the file's line count; lift 1 has one step.
    int end = lift1 + 5 + 4 * 1;
};

class LevelFiles : public ScratchFolder {};

} // namespace

TEST_F(LevelFiles, RoundTripKeepsEveryWord)
{
    fill_rich_model();
    model_copy before = copy_model();
    // save_level returns 1 on success. Number 7 builds the name in level_filename with a
    // three-digit, zero-padded number.
    ASSERT_EQ(save_level(7), 1);
    EXPECT_STREQ(level_filename, "LEVELS/LEVEL007.VXL");

    std::vector<std::string> lines = read_lines(level_filename);
    rich_layout at;
    EXPECT_EQ((int)lines.size(), at.end);
    EXPECT_EQ(lines[at.first_text], "a~b~c");
    // This is item 3's text line: two item rows (items 2 and 3) plus item 1's text line after
    // first_text. An empty line stands for a Message without text.
    EXPECT_EQ(lines[at.first_text + ITEM_WORDS * 2 + 1], "");     // the Message without text
    EXPECT_EQ(lines[at.ef], "-3.500000");
    EXPECT_EQ(lines[at.lift1], "  spaced   name ");
    // A successful save must not leave its temporary file behind.
    EXPECT_FALSE(std::filesystem::exists("LEVELS/LEVEL007.VXL.tmp"));

    clear_level();
    // loaded_level is zeroed so that the next check proves load_level set it.
    loaded_level = 0;
    ASSERT_EQ(load_level(7, 0), 1);
    EXPECT_EQ(loaded_level, 7);
    // A successful load posts no message.
    EXPECT_EQ(message_count, 0);
    expect_same_model(before, copy_model());
    EXPECT_STREQ(message_text(1), "a\rb\rc");
    EXPECT_STREQ(message_text(3), "");
    EXPECT_EQ(num_lifts, RICH_LIFTS);
    // Lifts come back on their first step.
    EXPECT_EQ(lifts[0]->x1, 100);
    EXPECT_EQ(lifts[0]->y2, 219);
    EXPECT_EQ(lifts[0]->mode, lift_waiting);
}

TEST_F(LevelFiles, DosLineEndsReadTheSame)
{
    fill_rich_model();
    model_copy before = copy_model();
    ASSERT_EQ(save_level(3), 1);
    // The file is rewritten with "\r\n" line ends; the loader must read it into the same model.
    write_lines(level_filename, read_lines(level_filename), "\r\n");
    ASSERT_EQ(load_level(3, 0), 1);
    expect_same_model(before, copy_model());
}

TEST_F(LevelFiles, FileCutShortInEachGroup)
{
    rich_layout at;
    // Each case keeps `keep` whole lines and appends `tail` as an unterminated last line.
    // items_read is true when the last item is still a Message, enemies_read when the last enemy
    // still has type 5, and lifts_built counts the lifts kept.
    struct cut_case {
        const char *where;
        int keep;               // whole lines kept
        const char *tail;       // a partial last line, without its line end
        const char *message;
        bool items_read, enemies_read;
        int lifts_built;
    } cases[] = {
        { "header",          10,               "",    "Error reading LEVELS/LEVEL009.VXL ",          false, false, 0 },
        { "grid",            5000,             "",    "Error reading LEVELS/LEVEL009.VXL ",          false, false, 0 },
        { "grid, part line", 5000,             "4",   "Error reading LEVELS/LEVEL009.VXL ",          false, false, 0 },
        { "items",           at.items + 20,    "",    "Error reading items in LEVELS/LEVEL009.VXL ", false, false, 0 },
        { "message text",    at.first_text,    "",    "Error reading items in LEVELS/LEVEL009.VXL ", false, false, 0 },
        { "message, part",   at.first_text,    "a~b", "Error reading items in LEVELS/LEVEL009.VXL ", false, false, 0 },
        { "Ef",              at.ef + 5,        "",    "Error reading Ef in LEVELS/LEVEL009.VXL ",    true,  false, 0 },
        { "Ei",              at.ei + 40,       "",    "Error reading Ei in LEVELS/LEVEL009.VXL ",    true,  false, 0 },
        { "lift name",       at.lift0,         "",    "Error reading lifts in LEVELS/LEVEL009.VXL ", true,  true,  0 },
        { "lift name, part", at.lift0,         "Lif", "Error reading lifts in LEVELS/LEVEL009.VXL ", true,  true,  0 },
        { "lift steps",      at.lift0 + 5 + 6, "",    "Error reading lifts in LEVELS/LEVEL009.VXL ", true,  true,  0 },
        { "second lift",     at.lift1 + 2,     "",    "Error reading lifts in LEVELS/LEVEL009.VXL ", true,  true,  1 },
        { "last line",       at.end - 1,       "1",   "Error reading lifts in LEVELS/LEVEL009.VXL ", true,  true,  1 },
    };
    for (const cut_case &c : cases) {
        SCOPED_TRACE(c.where);
        fill_rich_model();
        model_copy whole = copy_model();
        ASSERT_EQ(save_level(9), 1);
        std::vector<std::string> lines = read_lines(level_filename);
        // Only the first `keep` lines are kept; the tail is added without a line end to make a
        // partial last line.
        lines.resize(c.keep);
        std::string bytes;
        for (const std::string &l : lines)
            bytes += l + "\n";
        write_bytes(level_filename, bytes + c.tail);

        message_count = 0;
        EXPECT_EQ(load_level(9, 0), 0);
        // Loading stops at the first group that fails and posts exactly one message, naming that
        // group.
        EXPECT_EQ(message_count, 1) << "one message per failed group";
        EXPECT_STREQ(last_message, c.message);

        // The header and the grid are always there, as far as the file went.
        EXPECT_EQ(level_header[0], 1000);
        // The whole grid is compared only when the cut falls after it.
        if (c.keep > at.items) {
            EXPECT_EQ(std::vector<int>(&blocks[0][0], &blocks[0][0] + 10000), whole.cells);
        }
        if (std::string(c.where) == "grid, part line") {
            // Keeping 5000 lines leaves the partial line on cell 4980, whose saved value is 278.
            // The lone "4" must still be read as 4.
            EXPECT_EQ(blocks[49][80], 4);     // the 4980th cell
        }
        EXPECT_EQ(items[RICH_ITEMS - 1][IT_TYPE] == ITEM_MESSAGE, c.items_read);
        EXPECT_EQ(Ei[RICH_ENEMIES - 1][EI_TYPE] == 5, c.enemies_read);
        EXPECT_EQ(num_lifts, c.lifts_built);
        EXPECT_EQ(level_header[HDR_LIFT_COUNT], c.lifts_built);
        // Only fully read lifts remain: in the "second lift" case lift 0 is kept and lift 1 is
        // NULL. Every other entry of the table is NULL.
        for (int l = 0; l < MAX_LIFTS; l++)
            EXPECT_EQ(lifts[l] != NULL, l < c.lifts_built) << "lift " << l;
        if (c.lifts_built) {
            EXPECT_STREQ(lifts[0]->name, "Lift one");
        }
    }
}

TEST_F(LevelFiles, CountsOutsideTheTablesAreRefused)
{
    rich_layout at;
    // Each case replaces one line of a good file with a count just past its table, a negative
    // count, or zero steps.
    struct limit_case {
        const char *what;
        int line;
        const char *value;
        const char *message;
        bool enemies_read;
        int lifts_built;
    } cases[] = {
        { "501 items",     HDR_ITEM_COUNT,  "501", "Error reading items in LEVELS/LEVEL004.VXL ", false, 0 },
        { "-1 items",      HDR_ITEM_COUNT,  "-1",  "Error reading items in LEVELS/LEVEL004.VXL ", false, 0 },
        { "101 enemies",   HDR_ENEMY_COUNT, "101", "Error reading Ef in LEVELS/LEVEL004.VXL ",    false, 0 },
        { "-5 enemies",    HDR_ENEMY_COUNT, "-5",  "Error reading Ef in LEVELS/LEVEL004.VXL ",    false, 0 },
        { "21 lifts",      HDR_LIFT_COUNT,  "21",  "Error reading lifts in LEVELS/LEVEL004.VXL ", true,  0 },
        { "-1 lifts",      HDR_LIFT_COUNT,  "-1",  "Error reading lifts in LEVELS/LEVEL004.VXL ", true,  0 },
        { "0 steps",       at.lift0 + 4,    "0",   "Error reading lifts in LEVELS/LEVEL004.VXL ", true,  0 },
        { "21 steps",      at.lift1 + 4,    "21",  "Error reading lifts in LEVELS/LEVEL004.VXL ", true,  1 },
        { "-3 steps",      at.lift1 + 4,    "-3",  "Error reading lifts in LEVELS/LEVEL004.VXL ", true,  1 },
    };
    for (const limit_case &c : cases) {
        SCOPED_TRACE(c.what);
        fill_rich_model();
        ASSERT_EQ(save_level(4), 1);
        std::vector<std::string> lines = read_lines(level_filename);
        // The line index is the header word itself, or a step-count line, which is the fifth line
        // of a lift.
        lines[c.line] = c.value;
        write_lines(level_filename, lines);

        message_count = 0;
        EXPECT_EQ(load_level(4, 0), 0);
        EXPECT_EQ(message_count, 1);
        EXPECT_STREQ(last_message, c.message);
        EXPECT_EQ(Ei[RICH_ENEMIES - 1][EI_TYPE] == 5, c.enemies_read);
        EXPECT_EQ(num_lifts, c.lifts_built);
        EXPECT_EQ(level_header[HDR_LIFT_COUNT], c.lifts_built);
        // After a refused count, the item and enemy counts left in the header must lie within
        // 0..MAX_ITEMS.
        for (int w : { HDR_ITEM_COUNT, HDR_ENEMY_COUNT })
            EXPECT_TRUE(level_header[w] >= 0 && level_header[w] <= MAX_ITEMS);
    }
}

TEST_F(LevelFiles, OddLinesAreReadSafely)
{
    rich_layout at;
    fill_rich_model();
    ASSERT_EQ(save_level(5), 1);
    std::vector<std::string> lines = read_lines(level_filename);
    // A value too large for int is read as INT_MAX; the next line's is read as INT_MIN.
    lines[0] = "99999999999";                   // beyond int: saturates
    lines[at.grid] = "-99999999999";
    lines[at.grid + 1] = "abc";                 // not a number: 0
    // Leading blanks are skipped, and digits stop at the first non-digit, so "7xyz" reads as 7.
    lines[at.grid + 2] = "  12";
    lines[at.grid + 3] = "7xyz";
    lines[at.ef] = "nan";
    lines[at.ef + 1] = "+2.5";
    lines[at.ef + 2] = "1e3";
    // The name is cut to LIFT_NAME_MAX characters, and the load still succeeds.
    lines[at.lift0] = std::string(3000, 'n');   // longer than a line may be
    // With this width the test expects x2 to be INT_MAX, not a wrapped value.
    lines[at.lift0 + 1] = "2147483647";         // a lift far too wide
    write_lines(level_filename, lines);

    ASSERT_EQ(load_level(5, 0), 1);
    EXPECT_EQ(level_header[0], INT_MAX);
    EXPECT_EQ(blocks[0][0], INT_MIN);
    EXPECT_EQ(blocks[0][1], 0);
    EXPECT_EQ(blocks[0][2], 12);
    EXPECT_EQ(blocks[0][3], 7);
    EXPECT_TRUE(std::isnan(Ef[0][0]));
    EXPECT_EQ(Ef[0][1], 2.5f);
    EXPECT_EQ(Ef[0][2], 1000.0f);
    EXPECT_EQ(strlen(lifts[0]->name), (size_t)LIFT_NAME_MAX);
    EXPECT_EQ(lifts[0]->x2, INT_MAX);
    // Lift 1's name still reads correctly, so the 3000-character line was taken as exactly one
    // line and later lines stay in step.
    EXPECT_STREQ(lifts[1]->name, "  spaced   name ");
}

TEST_F(LevelFiles, MissingFileClearsTheModel)
{
    fill_rich_model();
    // A missing file returns 0, yet loaded_level is set and the model is cleared, texts and lifts
    // included.
    EXPECT_EQ(load_level(42, 0), 0);
    EXPECT_STREQ(last_message, "Can't Find Level LEVELS/LEVEL042.VXL ");
    EXPECT_EQ(loaded_level, 42);
    EXPECT_EQ(items[0][IT_TYPE], 0);
    EXPECT_EQ(item_messages[1], nullptr);
    EXPECT_EQ(lifts[0], nullptr);
    EXPECT_EQ(num_lifts, 0);
    EXPECT_EQ(level_header[0], 0);
}

TEST_F(LevelFiles, ChosenNamesAndTheThousandConvention)
{
    fill_rich_model();
    model_copy before = copy_model();
    // A number of 1000 or more makes save and load use level_filename as it is. "TEST.VXL" has no
    // number, so 0 + 1000 is used and loaded_level comes back as 0.
    snprintf(level_filename, sizeof level_filename, "%s", "TEST.VXL");
    ASSERT_EQ(save_level(level_number_of_name(level_filename) + 1000), 1);
    EXPECT_STREQ(level_filename, "TEST.VXL");
    EXPECT_TRUE(std::filesystem::exists("TEST.VXL"));
    ASSERT_EQ(load_level(1000, 0), 1);
    EXPECT_EQ(loaded_level, 0);
    expect_same_model(before, copy_model());

    std::filesystem::create_directories("some/deep/folder");
    // The name is longer than 200 characters; the last check needs level_filename to hold it
    // without truncation.
    std::string longname = "some/deep/folder/" + std::string(200, 'x') + "LEVEL005.VXL";
    snprintf(level_filename, sizeof level_filename, "%s", longname.c_str());
    // The name ends in "LEVEL005.VXL", which gives 5, so the number is 1005 and loaded_level
    // becomes 5.
    ASSERT_EQ(save_level(1000 + level_number_of_name(level_filename)), 1);
    ASSERT_EQ(load_level(1005, 0), 1);
    EXPECT_EQ(loaded_level, 5);
    EXPECT_EQ(level_filename, longname);
}

TEST_F(LevelFiles, FailedSaveKeepsTheOldFile)
{
    fill_rich_model();
    ASSERT_EQ(save_level(6), 1);
    std::string old_bytes = read_bytes(level_filename);

    // A lift count that promises a lift the table does not hold.
    level_header[HDR_LIFT_COUNT] = 3;
    // The changed cell would appear if the partly written new file had replaced the old one.
    blocks[0][0] = 555;
    message_count = 0;
    EXPECT_EQ(save_level(6), 0);
    EXPECT_EQ(message_count, 1);
    EXPECT_STREQ(last_message, "Error writing LEVELS/LEVEL006.VXL ");
    EXPECT_EQ(read_bytes(level_filename), old_bytes);
    EXPECT_FALSE(std::filesystem::exists("LEVELS/LEVEL006.VXL.tmp"));

    level_header[HDR_LIFT_COUNT] = 2;
    // The folder does not exist, so the save fails, and the message names the chosen path.
    snprintf(level_filename, sizeof level_filename, "%s", "no/such/folder/LEVEL001.VXL");
    EXPECT_EQ(save_level(1001), 0);
    EXPECT_STREQ(last_message, "Error writing no/such/folder/LEVEL001.VXL ");
}

TEST_F(LevelFiles, FewerEnemiesKeepTheRunTimeWordsOfTheOldRows)
{
    fill_rich_model();
    ASSERT_EQ(save_level(1), 1);
    // Level 2 is saved with one enemy row; rows 1 and 2 are not written to it.
    level_header[HDR_ENEMY_COUNT] = 1;
    ASSERT_EQ(save_level(2), 1);
    ASSERT_EQ(load_level(1, 0), 1);
    int word20 = Ei[2][20];
    float word12 = Ef[2][12];
    ASSERT_EQ(load_level(2, 0), 1);
    // Loading level 2 clears the type and word 9 of row 2, while word 20 and Ef word 12 keep the
    // values level 1 gave them.
    EXPECT_EQ(Ei[2][EI_TYPE], 0);
    EXPECT_EQ(Ei[2][9], 0);
    EXPECT_EQ(Ei[2][20], word20);
    EXPECT_EQ(Ef[2][12], word12);
}

TEST_F(LevelFiles, ClearingFreesEveryRecordWhateverTheCounts)
{
    fill_rich_model();
    // Lift 7 and its step 4 lie past every count; clear_level must free them anyway.
    construct_lift(7, "stray", 1, 1, 1, 1);     // beyond every count
    construct_lift_step(7, 4, 0, 0, 0, STEP_LOOP);
    // The text is attached to row 20, which is not a Message item.
    set_message_text(20, "stray text");         // not a Message item
    level_header[HDR_LIFT_COUNT] = 0;
    num_lifts = 0;
    clear_level();
    EXPECT_EQ(lifts[7], nullptr);
    EXPECT_EQ(lift_steps[7][4], nullptr);
    EXPECT_EQ(item_messages[20], nullptr);
    EXPECT_EQ(num_lifts, 0);
    // LeakSanitizer checks that nothing was lost.
}

// A row is cleared whichever one of its words is the only one set, -0 among
// the floats; enemy words past the cleared ones keep their values. Items and
// texts are set alone at the first, last and middle rows, with one bit.
TEST_F(LevelFiles, ClearingEmptiesARowWhateverWordIsSet)
{
    // The rows include both ends and neighbours of 20 and 260. Each word gets a single bit, 1u <<
    // ((row + w) % 32), because % binds tighter than <<. Bit 31 cast to int is INT_MIN.
    for (int row : { 0, 1, 19, 20, 21, 259, MAX_ITEMS - 1 })
        for (int w = 0; w < ITEM_WORDS; w++) {
            items[row][w] = (int)(1u << (row + w) % 32);
            clear_level();
            EXPECT_EQ(items[row][w], 0) << "item " << row << " word " << w;
        }
    for (int i : { 0, 95, 96, 99, 100, 103, MAX_ITEMS - 1 }) {
        ASSERT_EQ(set_message_text(i, "x"), 1);
        clear_level();
        EXPECT_EQ(item_messages[i], nullptr) << "text " << i;
    }
    // The same word is set in three rows at once, to check that clearing one row does not skip
    // another.
    for (int w = 0; w < ITEM_WORDS; w++) {
        for (int row : { 0, 1, MAX_ITEMS - 1 })
            items[row][w] = row == 1 ? INT_MIN : 7;
        clear_level();
        for (int row : { 0, 1, MAX_ITEMS - 1 })
            EXPECT_EQ(items[row][w], 0) << "item " << row << " word " << w;
    }
    for (int w = 0; w < ENEMY_CLEARED_WORDS; w++) {
        Ei[0][w] = 1;
        Ei[MAX_ENEMIES - 1][w] = -1;
        // -0.0 compares equal to 0, so the signbit check below shows the word was truly reset to
        // +0. 1e-45 is a tiny subnormal.
        Ef[0][w] = -0.0f;
        Ef[MAX_ENEMIES - 1][w] = 1e-45f;
        // The last words of row 0 lie past the cleared range and must keep 33 and 3.5.
        Ei[0][EI_WORDS - 1] = 33;
        Ef[0][EF_WORDS - 1] = 3.5f;
        clear_level();
        for (int e : { 0, MAX_ENEMIES - 1 }) {
            EXPECT_EQ(Ei[e][w], 0) << "enemy " << e << " word " << w;
            EXPECT_FALSE(std::signbit(Ef[e][w])) << "enemy " << e << " word " << w;
            EXPECT_EQ(Ef[e][w], 0.0f) << "enemy " << e << " word " << w;
        }
        EXPECT_EQ(Ei[0][EI_WORDS - 1], 33);
        EXPECT_EQ(Ef[0][EF_WORDS - 1], 3.5f);
    }
}

TEST(LevelNames, BuiltNames)
{
    struct { int n; const char *name; } cases[] = {
        { 0, "LEVELS/LEVEL000.VXL" }, { 7, "LEVELS/LEVEL007.VXL" },
        { 42, "LEVELS/LEVEL042.VXL" }, { 999, "LEVELS/LEVEL999.VXL" },
    };
    for (auto &c : cases) {
        // make_level_filename writes into level_filename, padding the number to three digits.
        make_level_filename(c.n);
        EXPECT_STREQ(level_filename, c.name);
    }
}

TEST(LevelNames, NumberOfAChosenName)
{
    // Only names ending in three digits before an upper-case ".VXL" give a number: "123.VXL" gives
    // 123, while "12.VXL", "LEVEL-12.VXL" and "lvl 07.vxl" give 0.
    struct { const char *name; int n; } cases[] = {
        { "LEVELS/LEVEL012.VXL", 12 }, { "/home/me/LEVEL999.VXL", 999 },
        { "TEST.VXL", 0 }, { "123.VXL", 123 }, { "12.VXL", 0 }, { ".VXL", 0 },
        { "", 0 }, { "X1A3.VXL", 0 }, { "LEVEL-12.VXL", 0 }, { "lvl 07.vxl", 0 },
    };
    for (auto &c : cases)
        EXPECT_EQ(level_number_of_name(c.name), c.n) << c.name;
}

TEST(Numbers, ParsedWithoutTheLocale)
{
    // Leading blanks and one '+' are allowed, trailing text ends the number, an exponent is read,
    // and empty text or "--1" gives 0.
    struct { const char *text; float v; } floats[] = {
        { "1.500000", 1.5f }, { "-3.250000", -3.25f }, { " 2.5", 2.5f }, { "+2.5", 2.5f },
        { "7abc", 7.0f }, { "abc", 0.0f }, { "", 0.0f }, { "1e3", 1000.0f }, { "--1", 0.0f },
    };
    for (auto &c : floats)
        EXPECT_EQ(parse_float(c.text), c.v) << c.text;
    // A value too large for float is read as infinity.
    EXPECT_TRUE(std::isinf(parse_float("1e99")));

    char buf[64];
    // format_float prints six decimals, like "%f", with a '.' separator.
    format_float(buf, sizeof buf, -3.5f);
    EXPECT_STREQ(buf, "-3.500000");
    format_float(buf, sizeof buf, 1234.125f);
    EXPECT_STREQ(buf, "1234.125000");
}
