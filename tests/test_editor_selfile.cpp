// test_editor_selfile.cpp: selection files written and read back, pasted from disk and previewed.
#include "tests/editor_test_util.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Fixture for the selection-file tests. SetUp clears the disk selection and also zeroes the header
// and the three lift tables, so every test starts from an all-zero selection whatever
// empty_disk_selection leaves. TearDown frees any preview bitmap that a test drew.
class SelFile : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        empty_disk_selection();
        // The header and lift tables are zeroed by hand here. In MissingFileReadsNothing the lift
        // tables survive a failed read, so they cannot be relied on to be cleared with the rest.
        memset(selection_header, 0, sizeof selection_header);
        memset(disk_lifts, 0, sizeof disk_lifts);
        memset(disk_lift_steps, 0, sizeof disk_lift_steps);
        memset(disk_lift_names, 0, sizeof disk_lift_names);
    }
    void TearDown() override
    {
        empty_disk_selection();
        // The pointer is reset after the bitmap is freed so the next test never sees a dangling
        // preview.
        if (paste_preview)
            destroy_bitmap(paste_preview);
        paste_preview = NULL;
        EditorTest::TearDown();
    }
};

// A disk_selection with something in every table.
void fill_disk_selection()
{
    // Every header word gets a distinct value (700 + w), so the round trip can check the first and
    // last words, 700 and 719. The count and size words are then overwritten.
    for (int w = 0; w < HEADER_WORDS; w++)
        selection_header[w] = 700 + w;
    selection_header[HDR_ITEM_COUNT] = 2;
    selection_header[HDR_ENEMY_COUNT] = 1;
    selection_header[HDR_LIFT_COUNT] = 1;
    selection_header[SEL_WIDTH] = 3;
    selection_header[SEL_HEIGHT] = 2;
    // A 3 by 2 selection where block [i][j] holds 10 * i + j + 1. For example, [0][0] is 1, [1][1]
    // is 12 and [2][1] is 22; the paste test checks these values.
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 2; j++)
            disk_blocks[i][j] = 10 * i + j + 1;
    // The two items differ in every word (100 + w against 200 + w), so a swapped or shifted word
    // shows up. Item 0's text holds a carriage return, which the file writes as '~'.
    for (int w = 0; w < ITEM_WORDS; w++) {
        disk_items[0][w] = 100 + w;
        disk_items[1][w] = 200 + w;
    }
    disk_items[0][IT_TYPE] = ITEM_MESSAGE;
    disk_item_texts[0] = strdup("line one\rline two");
    disk_items[1][IT_TYPE] = ITEM_BONUS;
    for (int w = 0; w < EI_WORDS; w++)
        disk_Ei[0][w] = 300 + w;
    disk_Ei[0][EI_TYPE] = ENEMY_BOUNCER;
    // Floats w * 1.25 - 3.5 make word 0 equal -3.5, which the writer prints as "-3.500000".
    for (int w = 0; w < EF_WORDS; w++)
        disk_Ef[0][w] = (float)w * 1.25f - 3.5f;
    snprintf(disk_lift_names[0], sizeof disk_lift_names[0], "Up and away");
    int dl[4] = { 2, 1, 5, 2 };
    memcpy(disk_lifts[0], dl, sizeof dl);
    int s0[4] = { 40, 20, 30, STEP_MOVE }, s1[4] = { 0, 0, 50, STEP_WAIT };
    memcpy(disk_lift_steps[0][0], s0, sizeof s0);
    memcpy(disk_lift_steps[0][1], s1, sizeof s1);
}

// Holds whole disk tables as vectors, so two selections compare with one EXPECT_EQ per table.
struct DiskSnapshot {
    std::vector<int> header, blocks, items, ei, lifts, steps;
    std::vector<float> ef;
    std::vector<std::string> texts, names;
};

// Copies every row of every table, not only the counted ones, so a stray write past a count also
// fails the comparison. A null text is recorded as "", so a missing text and an empty one compare
// equal.
DiskSnapshot snapshot()
{
    DiskSnapshot s;
    s.header.assign(selection_header, selection_header + HEADER_WORDS);
    s.blocks.assign(&disk_blocks[0][0], &disk_blocks[0][0] + LEVEL_CELLS * LEVEL_CELLS);
    s.items.assign(&disk_items[0][0], &disk_items[0][0] + MAX_ITEMS * ITEM_WORDS);
    s.ei.assign(&disk_Ei[0][0], &disk_Ei[0][0] + MAX_ENEMIES * EI_WORDS);
    s.ef.assign(&disk_Ef[0][0], &disk_Ef[0][0] + MAX_ENEMIES * EF_WORDS);
    s.lifts.assign(&disk_lifts[0][0], &disk_lifts[0][0] + MAX_LIFTS * DISK_LIFT_WORDS);
    s.steps.assign(&disk_lift_steps[0][0][0], &disk_lift_steps[0][0][0] + MAX_LIFTS * MAX_LIFT_STEPS * DISK_STEP_WORDS);
    for (int n = 0; n < MAX_ITEMS; n++)
        s.texts.push_back(disk_item_texts[n] ? disk_item_texts[n] : "");
    for (int l = 0; l < MAX_LIFTS; l++)
        s.names.push_back(disk_lift_names[l]);
    return s;
}

void expect_same(const DiskSnapshot &a, const DiskSnapshot &b)
{
    EXPECT_EQ(a.header, b.header);
    EXPECT_EQ(a.blocks, b.blocks);
    EXPECT_EQ(a.items, b.items);
    EXPECT_EQ(a.ei, b.ei);
    EXPECT_EQ(a.ef, b.ef);
    EXPECT_EQ(a.lifts, b.lifts);
    EXPECT_EQ(a.steps, b.steps);
    EXPECT_EQ(a.texts, b.texts);
    EXPECT_EQ(a.names, b.names);
}

// Counts the rows of n rows, each `words` ints wide, whose first word is nonzero. A row that is
// all zero counts as unused.
int count_used(const int *rows, int n, int words)
{
    int c = 0;
    for (int r = 0; r < n; r++)
        c += rows[r * words] != 0;
    return c;
}

TEST_F(SelFile, WrittenAndReadBackGivesTheSameSelection)
{
    fill_disk_selection();
    DiskSnapshot before = snapshot();
    ASSERT_EQ(write_selection_file("round.sel"), 1);
    std::vector<std::string> lines = read_lines("round.sel");
    // 20 header, 6 blocks, 16 + text, 16, 48 for the enemy, name + 4 + 8 for the lift
    ASSERT_EQ(lines.size(), 20u + 6 + 17 + 16 + 48 + 13);
    // Index 42 is the line after the header (20), the blocks (6) and item 0's 16 words: the text
    // line.
    EXPECT_EQ(lines[26 + 16], "line one~line two");
    // Index 91 follows item 0 (17 lines) and item 1 (16 lines) plus 32 more enemy lines. So the
    // enemy's floats come after its ints, and this is Ef word 0.
    EXPECT_EQ(lines[26 + 33 + 32], "-3.500000");

    // The blocks are filled with 0x55 bytes and the header is zeroed, so only the read can bring
    // the saved values back.
    memset(disk_blocks, 0x55, sizeof disk_blocks);
    memset(selection_header, 0, sizeof selection_header);
    ASSERT_EQ(read_selection_file("round.sel"), 1);
    expect_same(before, snapshot());
    EXPECT_STREQ(disk_item_texts[0], "line one\rline two");
    EXPECT_EQ(selection_header[0], 700);
    EXPECT_EQ(selection_header[19], 719);
}

TEST_F(SelFile, WriterLeavesNoHalfFileWhenItCannotWrite)
{
    fill_disk_selection();
    EXPECT_EQ(write_selection_file("no_such_folder/x.sel"), 0);
    EXPECT_NE(std::string(last_message).find("Error writing no_such_folder/x.sel"), std::string::npos);
    // With a count over the item table, the writer refuses before any line reaches disk.
    selection_header[HDR_ITEM_COUNT] = MAX_ITEMS + 1;   // a table the file could not promise
    EXPECT_EQ(write_selection_file("bad.sel"), 0);
    EXPECT_TRUE(read_bytes("bad.sel").empty());
}

// Columns 10..19, rows 10..14: what the capture keeps of doors and keys.
TEST_F(SelFile, CaptureKeepsOnlyDoorsAndKeysWhoseCellsStayInRange)
{
    // Each case gives an item type, its words 6 to 9 as cells, and whether the capture keeps it.
    struct Case { int type, w6, w7, w8, w9; int kept; };
    const Case cases[] = {
        { ITEM_DOOR, 12, 11, 0, 0, 1 },
        { ITEM_DOOR, 9, 11, 0, 0, 0 },      // destination left of the selection
        { ITEM_DOOR, 12, 9, 0, 0, 0 },      // above it
        { ITEM_KEY, 10, 10, 30, 30, 1 },
        { ITEM_KEY, 5, 12, 30, 30, 0 },     // range starts left of it
        { ITEM_KEY, 10, 12, 30, 200, 0 },   // range ends off the grid
    };
    set_selection(20, 15, 10, 10);          // corners in any order
    for (const Case &c : cases) {
        clear_level();
        put_item(0, c.type, 5, 1);
        items[0][IT_X] = 10 * CELL_SIZE;    // the first column is taken
        items[0][IT_Y] = 12 * CELL_SIZE;
        int cells[4] = { c.w6, c.w7, c.w8, c.w9 };
        memcpy(&items[0][6], cells, sizeof cells);
        // A kept item is stored relative to the selection corner, both its position and its cells,
        // shifted by 10 columns and 10 rows.
        capture_selection();
        ASSERT_EQ(selection_header[HDR_ITEM_COUNT], c.kept) << c.type << " " << c.w6 << " " << c.w7;
        EXPECT_EQ(count_used(&disk_items[0][0], MAX_ITEMS, ITEM_WORDS), c.kept);
        if (c.kept) {
            EXPECT_EQ(disk_items[0][IT_X], 0);
            EXPECT_EQ(disk_items[0][IT_Y], 2 * CELL_SIZE);
            EXPECT_EQ(disk_items[0][6], c.w6 - 10);
            EXPECT_EQ(disk_items[0][7], c.w7 - 10);
        }
    }
    // Corners (20, 15) and (10, 10) give a width of 20 - 10 = 10 and a height of 15 - 10 = 5.
    EXPECT_EQ(selection_header[SEL_WIDTH], 10);
    EXPECT_EQ(selection_header[SEL_HEIGHT], 5);
}

TEST_F(SelFile, EnemyLayerOnlyWritesNoItemsOrLiftsButAllBlocks)
{
    // These blocks survive because the capture here does not take blocks. The file still writes
    // all 5 by 4 of them, and they come back as 900-based values rather than the level's 1s.
    for (int i = 0; i < 5; i++)
        for (int j = 0; j < 4; j++)
            disk_blocks[i][j] = 900 + i * 10 + j;   // what the last load left
    for (int x = 0; x < LEVEL_CELLS; x++)
        for (int y = 0; y < LEVEL_CELLS; y++)
            blocks[x][y] = 1;
    put_item(0, ITEM_BONUS, 5, 1);
    items[0][IT_X] = 22 * CELL_SIZE;
    items[0][IT_Y] = 32 * CELL_SIZE;
    put_enemy(0, ENEMY_BOUNCER, 2);
    Ef[0][EF_X] = 21 * CELL_SIZE;
    Ef[0][EF_Y] = 31 * CELL_SIZE;
    put_enemy(1, ENEMY_BOUNCER, 3);
    Ef[1][EF_X] = 20 * CELL_SIZE;           // first column: outside
    Ef[1][EF_Y] = 31 * CELL_SIZE;
    ASSERT_EQ(construct_lift(0, "L", 1, 1, 3, 1), 1);
    ASSERT_EQ(construct_lift_step(0, 0, 22 * CELL_SIZE, 32 * CELL_SIZE, 10, STEP_MOVE), 1);
    reset_lift(0);
    num_lifts = 1;
    set_selection(20, 30, 25, 34);
    // Only the second layer is selected, so the item and the lift in range are not captured.
    int layers[4] = { 0, 1, 0, 0 };
    memcpy(selection_layers, layers, sizeof layers);

    capture_selection();
    EXPECT_EQ(selection_header[HDR_ITEM_COUNT], 0);
    EXPECT_EQ(selection_header[HDR_ENEMY_COUNT], 1);
    EXPECT_EQ(selection_header[HDR_LIFT_COUNT], 0);
    EXPECT_EQ(disk_Ef[0][EF_X], (float)CELL_SIZE);
    ASSERT_EQ(write_selection_file("enemy.sel"), 1);
    std::vector<std::string> lines = read_lines("enemy.sel");
    ASSERT_EQ(lines.size(), 20u + 5 * 4 + 48);
    EXPECT_EQ(lines[20], "900");
    // Blocks are written column by column, 4 lines per column. Index 4 * 4 + 3 is therefore column
    // 4, row 3: 900 + 40 + 3 = 943.
    EXPECT_EQ(lines[20 + 4 * 4 + 3], "943");
}

TEST_F(SelFile, ProposedNameSkipsExistingFiles)
{
    write_bytes("sel0.sel", "x");
    write_bytes("sel1.sel", "x");
    // The first selN.sel not on disk is proposed. With sel0 to sel20 all present, the proposal
    // stops at sel20.
    propose_selection_name();
    EXPECT_STREQ(selection_path, "sel2.sel");
    for (int k = 2; k <= 20; k++)
        write_bytes("sel" + std::to_string(k) + ".sel", "x");
    propose_selection_name();
    EXPECT_STREQ(selection_path, "sel20.sel");
}

TEST_F(SelFile, MissingFileReadsNothing)
{
    fill_disk_selection();
    EXPECT_EQ(read_selection_file("nothing.sel"), 0);
    EXPECT_NE(std::string(last_message).find("Can't Find nothing.sel"), std::string::npos);
    EXPECT_EQ(count_used(&disk_items[0][0], MAX_ITEMS, ITEM_WORDS), 0);
    EXPECT_EQ(disk_item_texts[0], nullptr);
    EXPECT_EQ(disk_blocks[0][0], 0);
    // A missing file empties the items, texts and blocks, but the lift rows filled beforehand are
    // left as they were.
    EXPECT_EQ(disk_lifts[0][DL_NS], 2);     // the lift tables stay
}

// A header word (or a lift's step count) beyond the tables is refused.
TEST_F(SelFile, FileWithCountsBeyondTheTablesIsRefused)
{
    struct Case { int word, value; };
    const Case cases[] = {
        { HDR_ITEM_COUNT, 501 }, { HDR_ENEMY_COUNT, 101 }, { HDR_LIFT_COUNT, 21 },
        { SEL_WIDTH, 101 }, { SEL_HEIGHT, -1 }, { HDR_ITEM_COUNT, -5 }, { -1, 21 },
    };
    for (const Case &c : cases) {
        // A file that is valid apart from the case: a 2 by 2 selection of 7s, one item of 3s, and
        // a lift named "lift". The last line is the lift's step count, which the case with word -1
        // overrides.
        std::vector<std::string> lines(20, "0");
        lines[SEL_WIDTH] = lines[SEL_HEIGHT] = "2";
        lines[HDR_ITEM_COUNT] = "1";
        lines[HDR_LIFT_COUNT] = "1";
        for (int k = 0; k < 4; k++)
            lines.push_back("7");
        for (int w = 0; w < ITEM_WORDS; w++)
            lines.push_back("3");
        lines.push_back("lift");
        for (const char *v : { "1", "1", "3" })
            lines.push_back(v);
        lines.push_back(c.word < 0 ? std::to_string(c.value) : "1");
        if (c.word >= 0)
            lines[c.word] = std::to_string(c.value);
        write_lines("hostile.sel", lines);
        // The tables are filled before each read, so a refused read must empty them, not merely
        // leave them alone.
        fill_disk_selection();
        EXPECT_EQ(read_selection_file("hostile.sel"), 0) << c.word << " " << c.value;
        EXPECT_NE(std::string(last_message).find("Error reading hostile.sel"), std::string::npos);
        EXPECT_EQ(count_used(&disk_items[0][0], MAX_ITEMS, ITEM_WORDS), 0);
        EXPECT_EQ(disk_blocks[0][0], 0);
        // After a refusal the header no longer holds the bad count.
        EXPECT_TRUE(disk_selection_fits(selection_header));
        empty_disk_selection();
    }
}

TEST_F(SelFile, ShortFileLoadsWithZerosAndLongLinesAreCut)
{
    std::vector<std::string> lines(20, "0");
    lines[SEL_WIDTH] = lines[SEL_HEIGHT] = "2";
    lines[HDR_ITEM_COUNT] = "1";
    lines[HDR_LIFT_COUNT] = "1";
    lines.push_back("4");
    // 5000 nines are clamped to a positive value, not wrapped or overrun. Block [1][1] is missing
    // from the file and reads as 0.
    lines.push_back(std::string(5000, '9'));    // clamped, never overrun
    write_lines("short.sel", lines);
    ASSERT_EQ(read_selection_file("short.sel"), 1);
    EXPECT_EQ(disk_blocks[0][0], 4);
    EXPECT_GT(disk_blocks[0][1], 0);
    EXPECT_EQ(disk_blocks[1][1], 0);
    EXPECT_EQ(count_used(&disk_items[0][0], MAX_ITEMS, ITEM_WORDS), 0);
    EXPECT_STREQ(disk_lift_names[0], "");
    EXPECT_EQ(disk_lifts[0][DL_NS], 0);

    // A second file with a zero-sized selection and one item. The line after its words is taken as
    // its text, cut to 2000 characters; the lift name is cut to LIFT_NAME_MAX.
    lines.assign(20, "0");
    lines[HDR_ITEM_COUNT] = lines[HDR_LIFT_COUNT] = "1";
    for (int w = 0; w < ITEM_WORDS; w++)
        lines.push_back(w == IT_TYPE ? "10" : "1");
    lines.push_back(std::string(3000, 'a'));
    lines.push_back(std::string(100, 'n'));
    write_lines("long.sel", lines);
    ASSERT_EQ(read_selection_file("long.sel"), 1);
    EXPECT_EQ(strlen(disk_item_texts[0]), 2000u);
    EXPECT_EQ(strlen(disk_lift_names[0]), (size_t)LIFT_NAME_MAX);
}

TEST_F(SelFile, PasteFromDiskPlacesFromTheCornerAndDropsWhatLeaves)
{
    fill_disk_selection();
    disk_items[1][IT_X] = 20;
    disk_items[1][IT_Y] = 0;
    disk_items[0][IT_TYPE] = ITEM_DOOR;     // destination 6, 7 from the corner
    disk_items[0][IT_X] = 0;
    disk_items[0][IT_Y] = 20;
    disk_items[0][DOOR_DEST_X] = 6;
    disk_items[0][DOOR_DEST_Y] = 7;
    disk_Ef[0][EF_X] = 40.5f;
    disk_Ef[0][EF_Y] = 20.0f;
    // The corner (10, 20) adds 200 and 400 pixels. The door moves from x 0 to 200, its cells from
    // (6, 7) to (16, 27), and the enemy from (40.5, 20) to (240.5, 420). Block [2][1], which is
    // 22, lands at [12][21].
    paste_from_disk(10, 20);
    EXPECT_EQ(blocks[10][20], 1);
    EXPECT_EQ(blocks[12][21], 22);
    EXPECT_EQ(count_used(&items[0][0], MAX_ITEMS, ITEM_WORDS), 2);
    int door = items[0][IT_TYPE] == ITEM_DOOR ? 0 : 1;
    EXPECT_EQ(items[door][IT_X], 200);
    EXPECT_EQ(items[door][DOOR_DEST_X], 16);
    EXPECT_EQ(items[door][DOOR_DEST_Y], 27);
    EXPECT_EQ(Ef[0][EF_X], 240.5f);
    EXPECT_EQ(Ef[0][EF_Y], 420.0f);
    ASSERT_EQ(num_lifts, 1);
    EXPECT_EQ(lifts[0]->x1, 240);
    EXPECT_EQ(lifts[0]->y1, 420);
    EXPECT_STREQ(lifts[0]->name, "Up and away");

    clear_level();
    // Ei and num_lifts are reset by hand, so the counts checked next come only from the second
    // paste.
    memset(Ei, 0, sizeof Ei);
    num_lifts = 0;
    paste_from_disk(98, 95);                // the door's destination (104, 102) leaves the grid
    EXPECT_EQ(blocks[98][95], 1);
    EXPECT_EQ(blocks[99][96], 12);
    EXPECT_EQ(count_used(&items[0][0], MAX_ITEMS, ITEM_WORDS), 1);
    EXPECT_EQ(items[0][IT_X], 1980);
    EXPECT_EQ(Ef[0][EF_X], 2000.5f);        // its whole part is still on the level
    EXPECT_EQ(num_lifts, 1);                // its box corner at x 2000 too

    clear_level();
    memset(Ei, 0, sizeof Ei);
    num_lifts = 0;
    // One column further right, the bonus sits at x 99 * 20 + 20 = 2000 and stays. The enemy at
    // 2020.5 and the lift are dropped.
    paste_from_disk(99, 95);
    EXPECT_EQ(blocks[99][95], 1);
    EXPECT_EQ(count_used(&items[0][0], MAX_ITEMS, ITEM_WORDS), 1);   // the bonus at x 2000, no door
    EXPECT_EQ(items[0][IT_TYPE], ITEM_BONUS);
    EXPECT_EQ(count_used(&Ei[0][0], MAX_ENEMIES, EI_WORDS), 0);
    EXPECT_EQ(num_lifts, 0);
}

TEST_F(SelFile, PreviewHasTheSizeOfTheSelectionAtTheZoomScale)
{
    fill_disk_selection();
    disk_lifts[0][DL_W] = 2000000000;       // hostile sizes are drawn clipped
    int old_scale = zoom_scale;
    zoom_scale = 6;
    draw_paste_preview();
    ASSERT_NE(paste_preview, nullptr);
    // 3 by 2 cells at scale 6 give an 18 by 12 bitmap. A width of 100 gives 600, and a width of 0
    // gives no bitmap at all.
    EXPECT_EQ(paste_preview->w, 18);
    EXPECT_EQ(paste_preview->h, 12);
    BITMAP *first = paste_preview;
    selection_header[SEL_WIDTH] = 100;
    draw_paste_preview();                   // the old one is freed (the leak check sees it)
    ASSERT_NE(paste_preview, nullptr);
    EXPECT_EQ(paste_preview->w, 600);
    (void)first;
    selection_header[SEL_WIDTH] = 0;
    draw_paste_preview();
    EXPECT_EQ(paste_preview, nullptr);
    zoom_scale = old_scale;
}

}  // namespace

namespace {

// The name the stub selector returns; NULL makes it act as a cancel.
const char *chosen_name;
// Records the selector's title, proposed path, extension and size, joined by spaces.
std::string selector_title;

int choose_name(const char *title, char *path, const char *ext, int size)
{
    // Recorded before the cancel check, so a cancelled dialog can still be inspected.
    selector_title = std::string(title) + " " + path + " " + ext + " " + std::to_string(size);
    if (!chosen_name)
        return 0;
    snprintf(path, size, "%s", chosen_name);
    return 1;
}

// The dialogs around the selector: the proposed names, a cancel, a save and a load.
TEST_F(SelFile, DialogsSaveAndLoadThroughTheSelector)
{
    // The stub replaces the file selector and is reset to NULL at the end so later tests do not
    // use it.
    selection_file_selector = choose_name;
    set_selection(0, 0, 2, 2);
    blocks[1][1] = 33;
    chosen_name = NULL;
    save_selection();
    EXPECT_EQ(selector_title, "Save Selection sel0.sel SEL 1024");
    EXPECT_TRUE(read_bytes("sel0.sel").empty());
    chosen_name = "mine.sel";
    save_selection();
    // The proposal is still sel0.sel because the cancelled save wrote nothing. Then 20 header
    // lines plus a 2 by 2 block of cells make 24 lines.
    EXPECT_EQ(selector_title, "Save Selection sel0.sel SEL 1024");
    EXPECT_EQ(read_lines("mine.sel").size(), 24u);

    disk_blocks[1][1] = 0;
    // The load proposes default.sel, reads mine.sel, puts back the 33, and draws the preview.
    EXPECT_EQ(load_selection(), 1);
    EXPECT_EQ(selector_title, "Load Selection default.sel SEL 1024");
    EXPECT_EQ(disk_blocks[1][1], 33);
    EXPECT_NE(paste_preview, nullptr);      // drawn after the load
    chosen_name = NULL;
    EXPECT_EQ(load_selection(), 0);
    selection_file_selector = NULL;
}

}  // namespace
