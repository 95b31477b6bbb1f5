// test_editor_selection.cpp: clearing and pasting the selection.
#include "tests/editor_test_util.h"

#include <climits>
#include <cstring>
#include <string>

namespace {

// The selection columns 10..19, rows 10..14, every layer on.
class Selection : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        set_selection(10, 10, 20, 15);
    }
};

// Every cell gets its own number, so a copy shows where it came from.
void number_blocks()
{
    for (int x = 0; x < LEVEL_CELLS; x++)
        for (int y = 0; y < LEVEL_CELLS; y++)
            blocks[x][y] = x * 1000 + y + 1;
}

void put_item_at(int i, int type, int col, int row, int mark, const char *text = NULL)
{
    put_item(i, type, 1007, mark, text);
    items[i][IT_X] = col * CELL_SIZE;
    items[i][IT_Y] = row * CELL_SIZE;
}

void put_enemy_at(int e, int type, int col, int row, int mark)
{
    put_enemy(e, type, mark);
    Ef[e][EF_X] = (float)(col * CELL_SIZE);
    Ef[e][EF_Y] = (float)(row * CELL_SIZE);
}

// -1 when there is none, -2 when there are several.
int item_at(int col, int row)
{
    int found = -1;
    for (int i = 0; i < MAX_ITEMS; i++)
        if (items[i][IT_TYPE] != 0 && items[i][IT_X] == col * CELL_SIZE && items[i][IT_Y] == row * CELL_SIZE)
            found = found == -1 ? i : -2;
    return found;
}

int enemy_at(int col, int row)
{
    int found = -1;
    for (int e = 0; e < MAX_ENEMIES; e++)
        if (Ei[e][EI_TYPE] != 0 && Ef[e][EF_X] == (float)(col * CELL_SIZE) &&
            Ef[e][EF_Y] == (float)(row * CELL_SIZE))
            found = found == -1 ? e : -2;
    return found;
}

int count_items()
{
    int n = 0;
    for (int i = 0; i < MAX_ITEMS; i++)
        n += items[i][IT_TYPE] != 0;
    return n;
}

int count_enemies()
{
    int n = 0;
    for (int e = 0; e < MAX_ENEMIES; e++)
        n += Ei[e][EI_TYPE] != 0;
    return n;
}

// Lift l, named "L<l>", w x h blocks with its box corner at the cell and
// three steps: a move to the cell, a wait, a move to the cell to its right.
void put_lift(int l, int col, int row)
{
    std::string name = "L" + std::to_string(l);
    ASSERT_EQ(construct_lift(l, name.c_str(), 2, 1, 9, 3), 1);
    ASSERT_EQ(construct_lift_step(l, 0, col * CELL_SIZE, row * CELL_SIZE, 20, STEP_MOVE), 1);
    ASSERT_EQ(construct_lift_step(l, 1, 7, 8, 50, STEP_WAIT), 1);
    ASSERT_EQ(construct_lift_step(l, 2, (col + 1) * CELL_SIZE, row * CELL_SIZE, 30, STEP_MOVE), 1);
    reset_lift(l);
}

int lift_named(const char *name)
{
    for (int l = 0; l < num_lifts && l < MAX_LIFTS; l++)
        if (lifts[l] && strcmp(lifts[l]->name, name) == 0)
            return l;
    return -1;
}

// ---------------------------------------------------------------------------
// Blocks
// ---------------------------------------------------------------------------

// In place and in rising order: a target to the right of or below the
// source repeats the first column or row; one to the left or above is a
// plain copy.
TEST_F(Selection, PastedBlocksOverlappingTheSource)
{
    struct Case {
        int bx, by;
    };
    const Case cases[] = {
        { 11, 10 },     // one to the right: columns 11..20 all hold column 10
        { 10, 11 },     // one down: rows 11..15 all hold row 10
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "paste at " << c.bx << "," << c.by);
        number_blocks();
        paste_selection(c.bx, c.by);
        for (int i = 0; i < 10; i++)
            for (int j = 0; j < 5; j++) {
                int sx = c.bx == 11 ? 10 : 10 + i, sy = c.by == 11 ? 10 : 10 + j;
                ASSERT_EQ(blocks[c.bx + i][c.by + j], sx * 1000 + sy + 1) << i << "," << j;
            }
        EXPECT_EQ(blocks[10][10], 10 * 1000 + 10 + 1);     // the source's corner stays
    }

    number_blocks();
    paste_selection(5, 3);      // up and to the left: an exact copy
    for (int i = 0; i < 10; i++)
        for (int j = 0; j < 5; j++)
            ASSERT_EQ(blocks[5 + i][3 + j], (10 + i) * 1000 + 10 + j + 1);
}

TEST_F(Selection, ClearEmptiesTheCellsOnly)
{
    number_blocks();
    clear_selection();
    for (int x = 0; x < LEVEL_CELLS; x++)
        for (int y = 0; y < LEVEL_CELLS; y++) {
            bool inside = x >= 10 && x < 20 && y >= 10 && y < 15;
            ASSERT_EQ(blocks[x][y], inside ? 0 : x * 1000 + y + 1) << x << "," << y;
        }
}

// At the bottom-right corner only the cells that fit are copied; objects
// past 2000 pixels are dropped, those that fit are kept.
TEST_F(Selection, PasteAtTheBottomRightCorner)
{
    number_blocks();
    put_item_at(0, ITEM_BONUS, 10, 10, 1);      // lands on (95, 97)
    put_item_at(1, ITEM_BONUS, 16, 12, 2);      // would land on (101, 99): past 2000
    put_item_at(2, ITEM_BONUS, 15, 13, 3);      // lands on (100, 100): exactly 2000, kept
    put_item_at(3, ITEM_BONUS, 12, 14, 4);      // would land on (97, 101)
    put_enemy_at(0, 3, 11, 11, 1);              // lands on (96, 98)
    put_enemy_at(1, 3, 16, 11, 2);              // would land on (101, 98)
    put_lift(0, 15, 11);                        // its second move would reach column 101
    num_lifts = 1;

    paste_selection(95, 97);

    for (int x = 95; x < LEVEL_CELLS; x++)
        for (int y = 97; y < LEVEL_CELLS; y++)
            ASSERT_EQ(blocks[x][y], (x - 85) * 1000 + (y - 87) + 1) << x << "," << y;
    EXPECT_EQ(blocks[94][97], 94 * 1000 + 97 + 1);
    EXPECT_EQ(blocks[95][96], 95 * 1000 + 96 + 1);

    EXPECT_GE(item_at(95, 97), 0);
    EXPECT_GE(item_at(100, 100), 0);
    EXPECT_EQ(count_items(), 6);
    EXPECT_GE(enemy_at(96, 98), 0);
    EXPECT_EQ(count_enemies(), 3);
    EXPECT_EQ(num_lifts, 1);
    EXPECT_EQ(lifts[1], nullptr);
}

// Corners off the grid or the wrong way round, and a count of lifts beyond
// the table, neither reach outside the tables.
TEST_F(Selection, HostileCornersAndCountsStayInTheTables)
{
    number_blocks();
    put_item_at(0, ITEM_BONUS, 50, 50, 1);
    put_lift(0, 50, 50);
    num_lifts = 1;
    set_selection(150, 120, -30, -40);      // reversed and past both edges
    paste_selection(100, 100);
    paste_selection(-5, -5);
    EXPECT_EQ(selection_rect[0], -30);
    EXPECT_EQ(selection_rect[2], 150);
    int real_lifts = num_lifts;
    num_lifts = 1000;
    paste_selection(0, 0);
    num_lifts = real_lifts;
    clear_selection();
    for (int x = 0; x < LEVEL_CELLS; x++)
        for (int y = 0; y < LEVEL_CELLS; y++)
            ASSERT_EQ(blocks[x][y], 0);
    EXPECT_EQ(count_items(), 0);
    EXPECT_EQ(num_lifts, 0);

    set_selection(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    paste_selection(100, 100);
    clear_selection();
}

// ---------------------------------------------------------------------------
// Items and enemies
// ---------------------------------------------------------------------------

// Objects stand at whole blocks: one in the first column or row is on the
// open bound. A paste takes an item there, a clear does not; an enemy
// there is neither pasted nor cleared.
TEST_F(Selection, FirstColumnAndRow)
{
    put_item_at(0, ITEM_BONUS, 10, 12, 1);      // first column
    put_item_at(1, ITEM_BONUS, 12, 10, 2);      // first row
    put_item_at(2, ITEM_BONUS, 12, 12, 3);      // well inside
    put_item_at(3, ITEM_BONUS, 20, 12, 4);      // the column after the last
    put_enemy_at(0, 3, 10, 12, 1);
    put_enemy_at(1, 3, 12, 12, 2);
    sort_items();
    sort_enemies();

    paste_selection(50, 60);
    EXPECT_GE(item_at(50, 62), 0);
    EXPECT_GE(item_at(52, 60), 0);
    EXPECT_GE(item_at(52, 62), 0);
    EXPECT_EQ(item_at(60, 62), -1);
    EXPECT_EQ(count_items(), 7);
    EXPECT_EQ(enemy_at(50, 62), -1);
    EXPECT_GE(enemy_at(52, 62), 0);
    EXPECT_EQ(count_enemies(), 3);

    clear_selection();
    EXPECT_GE(item_at(10, 12), 0);
    EXPECT_GE(item_at(12, 10), 0);
    EXPECT_EQ(item_at(12, 12), -1);
    EXPECT_GE(item_at(20, 12), 0);
    EXPECT_GE(enemy_at(10, 12), 0);
    EXPECT_EQ(enemy_at(12, 12), -1);
    EXPECT_EQ(count_items(), 6);
    EXPECT_EQ(count_enemies(), 2);
}

// A copy keeps every word but its position and the places it refers to.
TEST_F(Selection, PastedCopiesKeepTheirWords)
{
    put_item_at(0, ITEM_BONUS, 12, 12, 7);
    put_enemy_at(0, 3, 12, 12, 7);
    paste_selection(30, 40);
    int i = item_at(32, 42), e = enemy_at(32, 42);
    ASSERT_GE(i, 0);
    ASSERT_GE(e, 0);
    for (int w = 0; w < ITEM_WORDS; w++)
        if (w != IT_X && w != IT_Y && w != IT_SHAPE && w != IT_TYPE) {
            EXPECT_EQ(items[i][w], 700 + w) << "word " << w;
        }
    for (int w = 1; w < EI_WORDS; w++)
        EXPECT_EQ(Ei[e][w], enemy_word_mark(7, w)) << "word " << w;
    for (int w = 2; w < EF_WORDS; w++)
        EXPECT_EQ(Ef[e][w], enemy_float_mark(7, w)) << "word " << w;
}

// Doors, keys, VovEvide trigger boxes and Cloner areas move with the copy;
// a door or key whose cells would leave the grid is not copied.
TEST_F(Selection, ReferencesMoveWithTheCopy)
{
    struct Case {
        int type, col;
        int cells[4];       // destination x, y or range x1, y1, x2, y2 (words 6..9)
        bool kept;
    };
    const Case cases[] = {
        { ITEM_DOOR, 12, { 40, 50, 0, 0 }, true },      // to (70, 45)
        { ITEM_DOOR, 13, { 70, 5, 0, 0 }, false },      // column 100
        { ITEM_DOOR, 14, { 10, 4, 0, 0 }, false },      // row -1
        { ITEM_KEY, 15, { 1, 12, 69, 14 }, true },      // x2 to 99, the last column
        { ITEM_KEY, 16, { 1, 12, 70, 14 }, false },     // x2 to 100
        { ITEM_KEY, 17, { 1, 5, 3, 14 }, true },        // y1 to 0
    };
    int i = 0;
    for (const Case &c : cases) {
        put_item_at(i, c.type, c.col, 12, i + 1);
        memcpy(&items[i][6], c.cells, sizeof c.cells);
        i++;
    }
    put_enemy_at(0, ENEMY_VOVEVIDE, 12, 12, 1);
    Ei[0][EI_TRIGGER_X1] = 5;
    Ei[0][EI_TRIGGER_Y1] = 6;
    Ei[0][EI_TRIGGER_X2] = 7;
    Ei[0][EI_TRIGGER_Y2] = 8;
    Ef[0][EF_EXTENDED_X] = 300.0f;
    Ef[0][EF_EXTENDED_Y] = 310.0f;
    put_enemy_at(1, ENEMY_CLONER, 13, 12, 2);
    Ef[1][EF_SOURCE_X] = 100.0f;
    Ef[1][EF_SOURCE_Y] = 110.0f;
    Ef[1][EF_DEST_X] = 120.0f;
    Ef[1][EF_DEST_Y] = 130.0f;
    Ei[1][EI_TRIGGER_X1] = 9;
    sort_items();
    sort_enemies();

    paste_selection(40, 5);     // 30 columns right, 5 rows up

    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "item in column " << c.col);
        int n = item_at(c.col + 30, 7);
        ASSERT_EQ(n >= 0, c.kept);
        if (!c.kept)
            continue;
        int words = c.type == ITEM_DOOR ? 2 : 4;
        for (int w = 0; w < words; w++)
            EXPECT_EQ(items[n][6 + w], c.cells[w] + (w % 2 == 0 ? 30 : -5)) << "word " << 6 + w;
    }
    EXPECT_EQ(count_items(), 6 + 3);

    int vov = enemy_at(42, 7);
    ASSERT_GE(vov, 0);
    EXPECT_EQ(Ei[vov][EI_TRIGGER_X1], 35);
    EXPECT_EQ(Ei[vov][EI_TRIGGER_Y1], 1);
    EXPECT_EQ(Ei[vov][EI_TRIGGER_X2], 37);
    EXPECT_EQ(Ei[vov][EI_TRIGGER_Y2], 3);
    EXPECT_EQ(Ef[vov][EF_EXTENDED_X], 300.0f);      // the extended position stays
    EXPECT_EQ(Ef[vov][EF_EXTENDED_Y], 310.0f);
    int cloner = enemy_at(43, 7);
    ASSERT_GE(cloner, 0);
    EXPECT_EQ(Ef[cloner][EF_SOURCE_X], 700.0f);
    EXPECT_EQ(Ef[cloner][EF_SOURCE_Y], 10.0f);
    EXPECT_EQ(Ef[cloner][EF_DEST_X], 720.0f);
    EXPECT_EQ(Ef[cloner][EF_DEST_Y], 30.0f);
    EXPECT_EQ(Ei[cloner][EI_TRIGGER_X1], 9);        // a Cloner's trigger box stays
}

TEST_F(Selection, MessageCopyHasItsOwnText)
{
    put_item_at(0, ITEM_MESSAGE, 12, 12, 1, "hello there");
    put_item_at(1, ITEM_BONUS, 60, 60, 2);
    ASSERT_EQ(set_message_text(2, "stale"), 1);     // a free slot still holding a text
    paste_selection(30, 30);
    int copy = item_at(32, 32);
    ASSERT_GE(copy, 0);
    EXPECT_STREQ(message_text(copy), "hello there");
    int original = item_at(12, 12);
    ASSERT_GE(original, 0);
    EXPECT_NE(item_messages[copy], item_messages[original]);
    erase_item(original);
    sort_items();
    copy = item_at(32, 32);
    ASSERT_GE(copy, 0);
    EXPECT_STREQ(message_text(copy), "hello there");
    for (int i = 0; i < MAX_ITEMS; i++)
        if (items[i][IT_TYPE] == 0) {
            EXPECT_EQ(item_messages[i], nullptr) << "slot " << i;
        }
}

// Clearing frees a Message's text with the item.
TEST_F(Selection, ClearFreesMessageTexts)
{
    put_item_at(0, ITEM_MESSAGE, 12, 12, 1, "gone");
    put_item_at(1, ITEM_MESSAGE, 30, 30, 2, "kept");
    clear_selection();
    ASSERT_EQ(count_items(), 1);
    int kept = item_at(30, 30);
    ASSERT_GE(kept, 0);
    EXPECT_STREQ(message_text(kept), "kept");
    for (int i = 0; i < MAX_ITEMS; i++)
        if (i != kept) {
            EXPECT_EQ(item_messages[i], nullptr) << "slot " << i;
        }
}

// Full tables: nothing is copied and nothing is overwritten.
TEST_F(Selection, FullTablesCopyNothing)
{
    for (int i = 0; i < MAX_ITEMS; i++)
        put_item_at(i, ITEM_BONUS, 12 + i % 5, 12, 1);
    put_item_at(0, ITEM_MESSAGE, 12, 12, 1, "only one");
    for (int e = 0; e < MAX_ENEMIES; e++)
        put_enemy_at(e, 3, 12 + e % 5, 12, 1);
    paste_selection(40, 40);
    EXPECT_EQ(count_items(), MAX_ITEMS);
    EXPECT_EQ(count_enemies(), MAX_ENEMIES);
    for (int i = 0; i < MAX_ITEMS; i++)
        ASSERT_EQ(items[i][IT_Y], 12 * CELL_SIZE);
    for (int e = 0; e < MAX_ENEMIES; e++)
        ASSERT_EQ(Ef[e][EF_Y], 12.0f * CELL_SIZE);
}

// Copies into later slots that are still inside the selection are copied
// again, until the table is full.
TEST_F(Selection, EnemyCopiesStillInsideAreCopiedAgain)
{
    put_enemy_at(0, 3, 12, 12, 1);
    paste_selection(9, 8);      // one column left, two rows up: onto the first row
    EXPECT_GE(enemy_at(11, 10), 0);
    EXPECT_EQ(count_enemies(), 2);

    clear_level();
    memset(Ei, 0, sizeof Ei);
    put_enemy_at(0, 3, 11, 11, 1);
    paste_selection(11, 11);    // right and down by one: each copy but the last is inside again
    for (int k = 12; k <= 15; k++)
        EXPECT_GE(enemy_at(k, k), 0) << k;
    EXPECT_EQ(count_enemies(), 5);
}

// ---------------------------------------------------------------------------
// Lifts
// ---------------------------------------------------------------------------

TEST_F(Selection, PastedLiftMovesItsMoveStepsOnly)
{
    put_lift(0, 12, 12);
    num_lifts = 1;
    paste_selection(30, 40);
    ASSERT_EQ(num_lifts, 2);
    ASSERT_NE(lifts[1], nullptr);
    EXPECT_STREQ(lifts[1]->name, "L0");
    EXPECT_EQ(lifts[1]->w, 2);
    EXPECT_EQ(lifts[1]->h, 1);
    EXPECT_EQ(lifts[1]->col, 9);
    EXPECT_EQ(lifts[1]->ns, 3);
    EXPECT_EQ(lifts[1]->x1, 32 * CELL_SIZE);        // reset on its first step
    EXPECT_EQ(lifts[1]->y1, 42 * CELL_SIZE);
    const lift_step *st[3] = { lift_steps[1][0], lift_steps[1][1], lift_steps[1][2] };
    for (const lift_step *s : st)
        ASSERT_NE(s, nullptr);
    EXPECT_EQ(st[0]->x, 32 * CELL_SIZE);
    EXPECT_EQ(st[0]->y, 42 * CELL_SIZE);
    EXPECT_EQ(st[0]->value, 20);
    EXPECT_EQ(st[1]->type, STEP_WAIT);
    EXPECT_EQ(st[1]->x, 0);
    EXPECT_EQ(st[1]->y, 0);
    EXPECT_EQ(st[1]->value, 50);
    EXPECT_EQ(st[2]->x, 33 * CELL_SIZE);
    EXPECT_EQ(lift_steps[1][3], nullptr);
    EXPECT_NE(lifts[1]->name, lifts[0]->name);
}

// No more lifts are pasted once the table holds 19.
TEST_F(Selection, EighteenLiftsAndTwoInsideAddOne)
{
    for (int l = 0; l < 18; l++)
        put_lift(l, l == 3 || l == 7 ? 12 + l % 5 : 40 + l, l == 3 || l == 7 ? 12 : 60);
    num_lifts = 18;
    paste_selection(50, 30);
    EXPECT_EQ(num_lifts, 19);
    ASSERT_NE(lifts[18], nullptr);
    EXPECT_STREQ(lifts[18]->name, "L3");
    EXPECT_EQ(lifts[19], nullptr);
    paste_selection(50, 30);
    EXPECT_EQ(num_lifts, 19);
}

// erase_lift closes the gap, so adjacent lifts inside are all erased.
TEST_F(Selection, ClearErasesAdjacentLifts)
{
    put_lift(0, 50, 50);
    put_lift(1, 11, 11);
    put_lift(2, 12, 12);
    put_lift(3, 13, 13);
    put_lift(4, 10, 12);        // on the first column: outside
    num_lifts = 5;
    clear_selection();
    ASSERT_EQ(num_lifts, 2);
    EXPECT_EQ(lift_named("L0"), 0);
    EXPECT_EQ(lift_named("L4"), 1);
    EXPECT_EQ(lifts[2], nullptr);
    EXPECT_EQ(lift_steps[2][0], nullptr);
}

// ---------------------------------------------------------------------------
// Layers
// ---------------------------------------------------------------------------

// Each layer switched off keeps its objects, whatever the others do.
TEST_F(Selection, LayersSwitchedOffAreUntouched)
{
    enum { BLOCKS, ENEMIES, ITEMS, LIFTS };
    for (int on = -1; on < 4; on++) {
        SCOPED_TRACE(testing::Message() << "only layer " << on);
        clear_level();
        memset(Ei, 0, sizeof Ei);
        number_blocks();
        put_item_at(0, ITEM_BONUS, 12, 12, 1);
        put_enemy_at(0, 3, 12, 12, 1);
        put_lift(0, 12, 12);
        num_lifts = 1;
        for (int l = 0; l < 4; l++)
            selection_layers[l] = l == on;

        paste_selection(40, 40);
        EXPECT_EQ(blocks[42][42], on == BLOCKS ? 12 * 1000 + 12 + 1 : 42 * 1000 + 42 + 1);
        EXPECT_EQ(enemy_at(42, 42) >= 0, on == ENEMIES);
        EXPECT_EQ(item_at(42, 42) >= 0, on == ITEMS);
        EXPECT_EQ(num_lifts, on == LIFTS ? 2 : 1);

        clear_selection();
        EXPECT_EQ(blocks[12][12], on == BLOCKS ? 0 : 12 * 1000 + 12 + 1);
        EXPECT_EQ(enemy_at(12, 12) >= 0, on != ENEMIES);
        EXPECT_EQ(item_at(12, 12) >= 0, on != ITEMS);
        EXPECT_EQ(lift_named("L0") == 0 && lifts[0]->x1 == 12 * CELL_SIZE, on != LIFTS);
    }
}

}  // namespace
