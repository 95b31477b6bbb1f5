// test_editor_placing.cpp: copies of items and enemies placed with the mouse, templates, a VovEvide's path.
#include "tests/editor_test_util.h"

#include <cmath>
#include <cstring>

// Fixture for copies and templates: each test queues replies with preset_answer, and the fixture
// checks at teardown that every queued reply was used up by a question.
class EditorPlacing : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // Starts each test with an empty answer queue so replies queued by an earlier test cannot
        // answer this one's questions.
        preset_answer_count = 0;
    }
    void TearDown() override
    {
        // A reply left in the queue means the code under test skipped a question the test
        // expected, so the test fails here instead of passing quietly.
        EXPECT_EQ(preset_answer_count, 0) << "a question expected by the test was not asked";
        preset_answer_count = 0;
        EditorTest::TearDown();
    }
    // The record of a type standing at (x, y), wherever the sort put it.
    int item_of_type_at(int type, int x, int y)
    {
        // Scans every slot instead of trusting an index, because sorting may move a record;
        // returns -1 when no record matches both the type and the place.
        for (int i = 0; i < MAX_ITEMS; i++)
            if (items[i][IT_TYPE] == type && items[i][IT_X] == x && items[i][IT_Y] == y)
                return i;
        return -1;
    }
};

// A door at block (5, 5) leading to block (8, 3), copied to block (10, 7).
TEST_F(EditorPlacing, DoorAndKeyCopiesMoveTheirTargetsOnlyWhenAsked)
{
    // Blocks are 20 pixels, so the prototype at (100, 100) is block (5, 5), and a copy at block
    // (10, 7) is 5 blocks right and 2 down. Answer 1 shifts the target words by that offset, (8,
    // 3) to (13, 5), and for a key also (11, 5) to (16, 7); answer 2 copies them unchanged.
    struct { int type, answer; int words[4]; } cases[] = {
        { ITEM_DOOR, 1, { 13, 5, 0, 0 } },      // Move: the same offset from the door
        { ITEM_DOOR, 2, { 8, 3, 0, 0 } },       // Leave
        { ITEM_KEY, 1, { 13, 5, 16, 7 } },      // range (8, 3)-(11, 5) follows
        { ITEM_KEY, 2, { 8, 3, 11, 5 } },
    };
    for (const auto &c : cases) {
        clear_level();
        put_item(0, c.type, 300);
        items[0][IT_X] = 100;
        items[0][IT_Y] = 100;
        // Words 6 to 9 hold the target block and, for a key only, the far corner of its range; a
        // door leaves the last two at 0.
        int proto[4] = { 8, 3, c.type == ITEM_KEY ? 11 : 0, c.type == ITEM_KEY ? 5 : 0 };
        memcpy(&items[0][6], proto, sizeof proto);
        sort_items();
        // Queues the reply to the move-or-leave question that copy_item_to asks for these two
        // types.
        preset_answer(c.answer);
        int n = copy_item_to(0, 10, 7);
        ASSERT_GE(n, 0);
        // Block (10, 7) times 20 pixels gives (200, 140).
        EXPECT_EQ(items[n][IT_X], 200);
        EXPECT_EQ(items[n][IT_Y], 140);
        for (int w = 0; w < 4; w++)
            EXPECT_EQ(items[n][6 + w], c.words[w]) << "type " << c.type << " answer " << c.answer << " word " << 6 + w;
        // The copy may re-sort the table, so the prototype is found again by its type and place
        // before checking that it kept word 6.
        int p = item_of_type_at(c.type, 100, 100);
        ASSERT_GE(p, 0);
        EXPECT_EQ(items[p][6], 8);      // the prototype is untouched
    }
}

// Each message copy must own a separate text buffer, and a message that had no text copies as an
// empty string.
TEST_F(EditorPlacing, MessageCopyGetsItsOwnText)
{
    put_item(0, ITEM_MESSAGE, 310, 1, "Mind the gap");     // at (104, 105)
    put_item(1, ITEM_MESSAGE, 310, 2);                      // at (204, 205), no text at all
    sort_items();
    int p = item_of_type_at(ITEM_MESSAGE, 104, 105);
    ASSERT_GE(p, 0);
    int n = copy_item_to(p, 3, 4);
    ASSERT_GE(n, 0);
    // Looked up again because the copy may have moved the prototype's record.
    p = item_of_type_at(ITEM_MESSAGE, 104, 105);
    EXPECT_STREQ(message_text(n), "Mind the gap");
    EXPECT_NE(item_messages[n], item_messages[p]);
    // Freeing the prototype's text would also wipe the copy's if the two shared a buffer; the copy
    // still reads the same afterwards.
    free_message_text(p);
    EXPECT_STREQ(message_text(n), "Mind the gap");

    int q = item_of_type_at(ITEM_MESSAGE, 204, 205);
    ASSERT_GE(q, 0);
    int m = copy_item_to(q, 9, 9);
    ASSERT_GE(m, 0);
    EXPECT_STREQ(message_text(m), "");
}

// Copying returns -1 when the table has no free slot, when the prototype slot is free or empty,
// and for indices below 0 or at the table size, for items and enemies alike.
TEST_F(EditorPlacing, NothingIsPlacedWithoutAFreeSlotOrAPrototype)
{
    for (int i = 0; i < MAX_ITEMS; i++)
        put_item(i, ITEM_BONUS, 300);
    sort_items();
    EXPECT_EQ(copy_item_to(0, 1, 1), -1);
    erase_item(MAX_ITEMS - 1);
    // Freeing the last slot makes room, yet copying from that free slot still fails, and the
    // failed copy leaves it free.
    EXPECT_EQ(copy_item_to(MAX_ITEMS - 1, 1, 1), -1);   // a free slot is no prototype
    EXPECT_EQ(copy_item_to(-1, 1, 1), -1);
    EXPECT_EQ(copy_item_to(MAX_ITEMS, 1, 1), -1);
    EXPECT_EQ(items[MAX_ITEMS - 1][IT_TYPE], ITEM_FREE);

    for (int e = 0; e < MAX_ENEMIES; e++)
        put_enemy(e, 4, e + 1);
    EXPECT_EQ(copy_enemy_to(0, 1, 1), -1);
    // Type 0 empties slot 50, which also opens a free slot, so the -1 here comes from the empty
    // prototype and not from a full table.
    Ei[50][EI_TYPE] = 0;
    EXPECT_EQ(copy_enemy_to(50, 1, 1), -1);
    EXPECT_EQ(copy_enemy_to(MAX_ENEMIES, 1, 1), -1);
}

// With the table sorted the copy lands in slot 1; every integer word and the float words from
// index 2 on match the prototype, while the position becomes block (12, 13), that is (240, 260).
TEST_F(EditorPlacing, EnemyCopyCarriesEveryWord)
{
    put_enemy(0, 4, 3);
    Ef[0][EF_X] = 40.0f;
    Ef[0][EF_Y] = 60.0f;
    sort_enemies();
    int n = copy_enemy_to(0, 12, 13);
    ASSERT_EQ(n, 1);
    for (int w = 0; w < EI_WORDS; w++)
        EXPECT_EQ(Ei[n][w], Ei[0][w]) << w;
    for (int w = 2; w < EF_WORDS; w++)
        EXPECT_EQ(Ef[n][w], Ef[0][w]) << w;
    EXPECT_EQ(Ef[n][EF_X], 240.0f);
    EXPECT_EQ(Ef[n][EF_Y], 260.0f);
}

// A VovEvide at block (2, 3) reaching out to block (6, 3), its trigger box
// blocks (1, 1)-(4, 5); copied to block (12, 8).
static void put_vovevide(int e)
{
    // Type 7 at pixel (40, 60) is block (2, 3), and its extended point (120, 60) is block (6, 3),
    // reached at 10 pixels a frame.
    put_enemy(e, 7, 1);
    Ef[e][EF_X] = 40.0f;
    Ef[e][EF_Y] = 60.0f;
    Ef[e][EF_EXTENDED_X] = 120.0f;
    Ef[e][EF_EXTENDED_Y] = 60.0f;
    Ef[e][EF_EXTEND_SPEED] = 10.0f;
    Ei[e][EI_TRIGGER_X1] = 1;
    Ei[e][EI_TRIGGER_Y1] = 1;
    Ei[e][EI_TRIGGER_X2] = 4;
    Ei[e][EI_TRIGGER_Y2] = 5;
}

TEST_F(EditorPlacing, VovEvideCopyMovesItsPathOrLeavesIt)
{
    // The copy at block (12, 8) is pixel (240, 160), offset (+200, +100). Moving the path gives
    // extended point (320, 160) and box (11, 6)-(14, 10): 80 pixels right at speed 10 is 8 frames
    // of x 10. Leaving it keeps (120, 60), so the copy travels (-120, -100), about 156 pixels,
    // which at speed 10 is 15 whole frames along that angle.
    struct { int answers[2]; float ex, ey; int box[4]; float xinc, yinc; int frames; } cases[] = {
        { { 1, 1 }, 320.0f, 160.0f, { 11, 6, 14, 10 }, 10.0f, 0.0f, 8 },
        { { 3, 3 }, 120.0f, 60.0f, { 1, 1, 4, 5 }, -10.0f * cosf(atanf(100.0f / 120.0f)),
          -10.0f * sinf(atanf(100.0f / 120.0f)), 15 },
    };
    for (const auto &c : cases) {
        // Both tables are cleared so only slots 0 and 1 are ever used, which lets 1 - n name the
        // prototype.
        memset(Ei, 0, sizeof Ei);
        memset(Ef, 0, sizeof Ef);
        put_vovevide(0);
        preset_answer(c.answers[0]);
        preset_answer(c.answers[1]);
        int n = copy_enemy_to(0, 12, 8);
        ASSERT_GE(n, 0);
        int p = 1 - n;
        EXPECT_EQ(Ef[n][EF_EXTENDED_X], c.ex);
        EXPECT_EQ(Ef[n][EF_EXTENDED_Y], c.ey);
        EXPECT_EQ(Ei[n][EI_TRIGGER_X1], c.box[0]);
        EXPECT_EQ(Ei[n][EI_TRIGGER_Y1], c.box[1]);
        EXPECT_EQ(Ei[n][EI_TRIGGER_X2], c.box[2]);
        EXPECT_EQ(Ei[n][EI_TRIGGER_Y2], c.box[3]);
        // The path is worked out again from the new place in every case.
        EXPECT_FLOAT_EQ(Ef[n][EF_XINC], c.xinc);
        EXPECT_NEAR(Ef[n][EF_YINC], c.yinc, 1e-4);
        EXPECT_EQ(Ei[n][EI_EXTEND_FRAMES], c.frames);
        // The prototype keeps its own extended point and trigger box in either case.
        EXPECT_EQ(Ef[p][EF_EXTENDED_X], 120.0f);
        EXPECT_EQ(Ei[p][EI_TRIGGER_X1], 1);
    }
}

TEST_F(EditorPlacing, VovEvideGetNewAsksThePickers)
{
    // Answer 2 to both questions takes the picker path instead of moving or leaving.
    put_vovevide(0);
    preset_answer(2);
    preset_answer(2);
    message_count = 0;
    int n = copy_enemy_to(0, 12, 8);
    ASSERT_GE(n, 0);
    // Without a screen both pickers count as cancelled: the copy keeps the prototype's.
    EXPECT_EQ(Ef[n][EF_EXTENDED_X], 120.0f);
    EXPECT_EQ(Ei[n][EI_TRIGGER_X1], 1);
}

// A type 9 at (100, 100) copied to block (7, 3), pixel (140, 60), moves 40 right and 40 up; answer
// 1 shifts the source and destination points by that much, answer 2 leaves them, and the trigger
// words keep the values enemy_word_mark gives for the mark passed to put_enemy.
TEST_F(EditorPlacing, ClonerCopyMovesItsAreasButNeverItsTriggerBox)
{
    for (int answer = 1; answer <= 2; answer++) {
        memset(Ei, 0, sizeof Ei);
        memset(Ef, 0, sizeof Ef);
        put_enemy(0, 9, 2);
        Ef[0][EF_X] = 100.0f;
        Ef[0][EF_Y] = 100.0f;
        Ef[0][EF_SOURCE_X] = 200.0f;
        Ef[0][EF_SOURCE_Y] = 220.0f;
        Ef[0][EF_DEST_X] = 400.0f;
        Ef[0][EF_DEST_Y] = 420.0f;
        preset_answer(answer);
        int n = copy_enemy_to(0, 7, 3);          // 40 right, 40 up
        ASSERT_GE(n, 0);
        float d = answer == 1 ? 40.0f : 0.0f;
        EXPECT_EQ(Ef[n][EF_SOURCE_X], 200.0f + d);
        EXPECT_EQ(Ef[n][EF_SOURCE_Y], 220.0f - d);
        EXPECT_EQ(Ef[n][EF_DEST_X], 400.0f + d);
        EXPECT_EQ(Ef[n][EF_DEST_Y], 420.0f - d);
        for (int w = EI_TRIGGER_X1; w <= EI_TRIGGER_Y2; w++)
            EXPECT_EQ(Ei[n][w], enemy_word_mark(2, w));
    }
}

// Row 0 is an item template, QTF_FIRST_ITEM plus the item type, and row 1 an enemy template of
// type 4; rows marked QTF_NOTHING or QTF_KEY_CREATOR, and row numbers outside the table, place
// nothing and return -1.
TEST_F(EditorPlacing, TemplatesPlaceItemsAndEnemiesOnly)
{
    qtf_ints[0][0] = QTF_FIRST_ITEM + ITEM_BONUS;
    qtf_ints[0][IT_SHAPE] = 305;
    qtf_ints[0][IT_VISIBLE] = 1;
    qtf_ints[1][0] = 4;
    qtf_ints[1][EI_SHAPE] = 420;
    qtf_floats[1][EF_SCALE] = 1.0f;
    qtf_ints[2][0] = QTF_NOTHING;
    qtf_ints[3][0] = QTF_KEY_CREATOR;

    int i = place_template(0, 4, 5);
    ASSERT_GE(i, 0);
    EXPECT_EQ(items[i][IT_TYPE], ITEM_BONUS);
    EXPECT_EQ(items[i][IT_SHAPE], 305);
    // Block (4, 5) is pixel (80, 100); likewise the enemy's block (6, 7) gives x 120.
    EXPECT_EQ(items[i][IT_X], 80);
    EXPECT_EQ(items[i][IT_Y], 100);

    int e = place_template(1, 6, 7);
    ASSERT_GE(e, 0);
    EXPECT_EQ(Ei[e][EI_TYPE], 4);
    EXPECT_EQ(Ei[e][EI_SHAPE], 420);
    EXPECT_EQ(Ef[e][EF_SCALE], 1.0f);
    EXPECT_EQ(Ef[e][EF_X], 120.0f);

    for (int r : { 2, 3, 4, -1, (int)QTF_TEMPLATES })
        EXPECT_EQ(place_template(r, 1, 1), -1) << r;
    EXPECT_EQ(sort_items(), 1);
    EXPECT_EQ(sort_enemies(), 1);
}

// With every item slot taken, an item template returns -1, posts this message and overwrites
// nothing.
TEST_F(EditorPlacing, ItemTemplateOnAFullTableSaysSo)
{
    qtf_ints[0][0] = QTF_FIRST_ITEM + ITEM_BONUS;
    for (int i = 0; i < MAX_ITEMS; i++)
        put_item(i, ITEM_MINE, 300);
    EXPECT_EQ(place_template(0, 1, 1), -1);
    EXPECT_STREQ(last_message, " item list full ");
    EXPECT_EQ(items[0][IT_TYPE], ITEM_MINE);
}

TEST_F(EditorPlacing, ExtendedMoveSteps)
{
    // From (100, 100): 100 pixels right at speed 10 is 10 frames of x 10; 60 pixels up at speed 5
    // is 12 frames of y -5; no distance or no speed gives 0 frames and zero steps; a NaN target x
    // is taken as 0, so 100 pixels left is 10 frames of x -10.
    struct { float ex, ey, speed, xinc, yinc; int frames; } cases[] = {
        { 200.0f, 100.0f, 10.0f, 10.0f, 0.0f, 10 },     // 100 px right
        { 100.0f, 100.0f, 10.0f, 0.0f, 0.0f, 0 },       // no way to go
        { 100.0f, 40.0f, 5.0f, 0.0f, -5.0f, 12 },       // 60 px up
        { 200.0f, 100.0f, 0.0f, 0.0f, 0.0f, 0 },        // no speed: no steps, no division by zero
        { NAN, 100.0f, 10.0f, -10.0f, 0.0f, 10 },       // NaN reads as 0
    };
    for (const auto &c : cases) {
        put_enemy(0, 7, 1);
        Ef[0][EF_X] = 100.0f;
        Ef[0][EF_Y] = 100.0f;
        Ef[0][EF_EXTENDED_X] = c.ex;
        Ef[0][EF_EXTENDED_Y] = c.ey;
        Ef[0][EF_EXTEND_SPEED] = c.speed;
        set_extended_move(0);
        SCOPED_TRACE(c.ex);
        EXPECT_NEAR(Ef[0][EF_XINC], c.xinc, 1e-3);
        EXPECT_NEAR(Ef[0][EF_YINC], c.yinc, 1e-3);
        EXPECT_EQ(Ei[0][EI_EXTEND_FRAMES], c.frames);
    }
    // Indices -1 and MAX_ENEMIES are passed only to show that the call returns without crashing.
    set_extended_move(-1);
    set_extended_move(MAX_ENEMIES);
}
