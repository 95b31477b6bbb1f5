// test_editor_creators.cpp: the creators driven by a scripted mouse: each to success and to a cancel at every stage, full tables, aiming.
#include "tests/editor_test_util.h"

#include <cmath>
#include <cstring>
#include <string>

namespace {

Script right_cancel()
{
    return { { 7, 7, 0 }, { 7, 7, 2 }, { 7, 7, 0 } };
}

Script esc_cancel()
{
    return { { 7, 7, 0 }, { 7, 7, 0, KEY_ESC }, { 7, 7, 0 } };
}

// Key colour c chosen on its screen (the shapes stand at x 320, y 60 + 20 c).
Script key_colour(int c)
{
    return { { 325, 65 + 20 * c, 0 }, { 325, 65 + 20 * c, 1 }, { 325, 65 + 20 * c, 0 } };
}

// Continue or Abort in the message editor (rows 6 and 7 of its list).
enum { CONTINUE_Y = 196, ABORT_Y = 204 };

Script message_button(int y)
{
    return click_script(150, y);
}

// The whole level model that a cancel must leave as it was.
struct LevelCopy {
    int it[MAX_ITEMS][ITEM_WORDS];
    int cells[LEVEL_CELLS][LEVEL_CELLS];
    int types[MAX_ENEMIES];
    void take()
    {
        memcpy(it, items, sizeof it);
        memcpy(cells, blocks, sizeof cells);
        for (int e = 0; e < MAX_ENEMIES; e++)
            types[e] = Ei[e][EI_TYPE];
    }
    bool same_as_now() const
    {
        for (int e = 0; e < MAX_ENEMIES; e++)
            if (types[e] != Ei[e][EI_TYPE])
                return false;
        return !memcmp(it, items, sizeof it) && !memcmp(cells, blocks, sizeof cells);
    }
};

class Creators : public EditorScreenTest {
protected:
    void SetUp() override
    {
        EditorScreenTest::SetUp();
        init_names_and_menus();
        for (int x = 0; x < LEVEL_CELLS; x++)
            for (int y = 0; y < LEVEL_CELLS; y++)
                blocks[x][y] = (x + y) % 7 == 0 ? 150 : 0;
        // Doors of other shapes, a Start and enemies already there.
        put_item(0, ITEM_DOOR, 1006, 3);
        put_item(1, ITEM_DOOR, 1007, 4);
        put_item(2, ITEM_START, 1021, 5);
        put_item(3, ITEM_BONUS, 30, 6);
        put_enemy(0, ENEMY_BOUNCER, 7);
        sort_item_records(NULL);
        sort_enemy_rows(NULL);
    }
    int run(int kind, int type, const Script &s, int current = 77)
    {
        script_pointer(s);
        return run_creator(kind, type, current);
    }
    // The creator stopped where it should: the marker step was not taken.
    static bool stopped_in_time()
    {
        return !(mouse_x == 633 && mouse_y == 477);
    }
    static int count_of(int type)
    {
        int n = 0;
        for (int i = 0; i < MAX_ITEMS; i++)
            n += items[i][IT_TYPE] == type;
        return n;
    }
};

} // namespace

// ---------------------------------------------------------------------------
// Item creators
// ---------------------------------------------------------------------------

// A door at its location with its destination; both blocks emptied.
TEST_F(Creators, DoorWithItsDestination)
{
    blocks[10][20] = 150;
    blocks[30][40] = 151;
    int n = run(2, ITEM_DOOR, join_scripts({ pick_script(10, 20), pick_script(30, 40) }));
    ASSERT_GE(n, 0);
    ASSERT_LT(n, MAX_ITEMS);
    EXPECT_EQ(items[n][IT_TYPE], ITEM_DOOR);
    EXPECT_EQ(items[n][IT_SHAPE], 1005);
    EXPECT_EQ(items[n][IT_VISIBLE], 1);
    EXPECT_EQ(items[n][IT_MOTION], 0);
    EXPECT_EQ(items[n][IT_X], 200);
    EXPECT_EQ(items[n][IT_Y], 400);
    EXPECT_EQ(items[n][DOOR_DEST_X], 30);
    EXPECT_EQ(items[n][DOOR_DEST_Y], 40);
    EXPECT_EQ(blocks[10][20], 0);
    EXPECT_EQ(blocks[30][40], 0);
    EXPECT_EQ(count_of(ITEM_DOOR), 3);
    EXPECT_TRUE(stopped_in_time());
}

// Every cancel of every item creator leaves the level as it was: records,
// blocks (those a creator emptied come back) and counts; the caller's record
// is answered.
TEST_F(Creators, EveryItemCancelLeavesTheLevelAsItWas)
{
    blocks[10][20] = 150;
    blocks[30][40] = 151;
    struct {
        const char *what;
        int type;
        Script script;
    } cases[] = {
        { "door at its location, right", ITEM_DOOR, join_scripts({ right_cancel() }) },
        { "door at its location, ESC", ITEM_DOOR, join_scripts({ esc_cancel() }) },
        { "door at its destination, right", ITEM_DOOR, join_scripts({ pick_script(10, 20), right_cancel() }) },
        { "door at its destination, ESC", ITEM_DOOR, join_scripts({ pick_script(10, 20), esc_cancel() }) },
        { "exit", ITEM_EXIT, join_scripts({ right_cancel() }) },
        { "key colour, right", ITEM_KEY, join_scripts({ { { 5, 5, 0 }, { 5, 5, 2 }, { 5, 5, 0 } } }) },
        { "key colour, ESC", ITEM_KEY, join_scripts({ { { 5, 5, 0 }, { 5, 5, 0, KEY_ESC }, { 5, 5, 0 } } }) },
        { "key location", ITEM_KEY, join_scripts({ key_colour(1), esc_cancel() }) },
        { "key range", ITEM_KEY, join_scripts({ key_colour(1), pick_script(10, 20), right_cancel() }) },
        { "start", ITEM_START, join_scripts({ right_cancel() }) },
        { "message text", ITEM_MESSAGE, join_scripts({ message_button(ABORT_Y) }) },
        { "message location", ITEM_MESSAGE,
          join_scripts({ { { 5, 5, 0, 0, "Hi" } }, message_button(CONTINUE_Y), esc_cancel() }) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        LevelCopy before;
        before.take();
        EXPECT_EQ(run(2, c.type, c.script), 77);
        EXPECT_TRUE(before.same_as_now());
        EXPECT_TRUE(stopped_in_time());
        EXPECT_EQ(mouse_b, 0);
    }
}

TEST_F(Creators, ExitAndStart)
{
    int n = run(2, ITEM_EXIT, join_scripts({ pick_script(5, 6) }));
    EXPECT_EQ(items[n][IT_TYPE], ITEM_EXIT);
    EXPECT_EQ(items[n][IT_SHAPE], 1022);
    EXPECT_EQ(items[n][8], 0);                  // all dead: off
    EXPECT_EQ(items[n][IT_X], 100);

    // The new Start replaces the old one; only one remains.
    n = run(2, ITEM_START, join_scripts({ pick_script(50, 60) }));
    EXPECT_EQ(count_of(ITEM_START), 1);
    EXPECT_EQ(items[n][IT_TYPE], ITEM_START);
    EXPECT_EQ(items[n][IT_SHAPE], 1021);
    EXPECT_EQ(items[n][8], 300);
    EXPECT_EQ(items[n][IT_Y], 1200);
    EXPECT_EQ(view_x, 54 - 16);                 // centred 4 blocks right of the new Start
}

// A message made with typed text: two lines, its place picked on the map.
TEST_F(Creators, MessageWithTypedText)
{
    int n = run(2, ITEM_MESSAGE, join_scripts({ { { 5, 5, 0, 0, "Go" }, { 5, 5, 0, 0, "\rup!" } },
                                        message_button(CONTINUE_Y), pick_script(12, 13) }));
    ASSERT_EQ(items[n][IT_TYPE], ITEM_MESSAGE);
    EXPECT_STREQ(message_text(n), "Go\rup!");
    EXPECT_EQ(items[n][IT_SHAPE], 1036);
    EXPECT_EQ(items[n][8], 14);                 // the text and frame colours of a new message
    EXPECT_EQ(items[n][9], 10);
    EXPECT_EQ(items[n][IT_X], 240);
    EXPECT_EQ(items[n][IT_Y], 260);
    EXPECT_TRUE(stopped_in_time());
}

// A key of colour c locks its range: 136 -> 188 + c, 139 -> 204 + c, the
// rest 220 + c; the range is stored inclusive (one block: both corners equal).
TEST_F(Creators, KeysOfEachColour)
{
    for (int c = 0; c < 4; c++) {
        SCOPED_TRACE(c);
        blocks[60][10] = 136;
        blocks[61][10] = 139;
        blocks[62][10] = 50;
        blocks[60][11] = 0;
        int n = run(2, ITEM_KEY, join_scripts({ key_colour(c), pick_script(40, 5), range_script(60, 10, 62, 11) }));
        EXPECT_EQ(items[n][IT_SHAPE], 1039 + c);
        EXPECT_EQ(items[n][IT_MOTION], 1);
        EXPECT_EQ(items[n][KEY_RANGE_X1], 60);
        EXPECT_EQ(items[n][KEY_RANGE_Y1], 10);
        EXPECT_EQ(items[n][KEY_RANGE_X2], 62);
        EXPECT_EQ(items[n][KEY_RANGE_Y2], 11);
        EXPECT_EQ(blocks[60][10], 188 + c);
        EXPECT_EQ(blocks[61][10], 204 + c);
        EXPECT_EQ(blocks[62][10], 220 + c);
        EXPECT_EQ(blocks[60][11], 220 + c);
        EXPECT_EQ(blocks[63][10] == 220 + c, false);
        EXPECT_TRUE(stopped_in_time());
    }
    int n = run(2, ITEM_KEY, join_scripts({ key_colour(0), pick_script(40, 5), range_script(70, 70, 70, 70) }));
    EXPECT_EQ(items[n][KEY_RANGE_X1], items[n][KEY_RANGE_X2]);
    EXPECT_EQ(items[n][KEY_RANGE_Y1], items[n][KEY_RANGE_Y2]);
}

// The page behind a picker names the object and its place in its group.
static std::string page_name_line()
{
    return text_at(screen, panel_x - panel_half_width + 28, 29, 13);
}

// The Start creator started on the level's only Start replaces it: its page
// counts the new one alone.
TEST_F(Creators, TheStartsPageCountsOnlyTheNewStart)
{
    int old = item_type_first[ITEM_START];
    ASSERT_EQ(items[old][IT_TYPE], ITEM_START);
    script_pointer(join_scripts({ pick_script(50, 60) }));
    run_creator(2, ITEM_START, old);
    EXPECT_EQ(page_name_line(), "Start 1 of 1");
    EXPECT_EQ(count_of(ITEM_START), 1);
}

// The new Start cancelled: the old one comes back, the level never loses its only Start.
TEST_F(Creators, ACancelledStartPutsTheOldOneBack)
{
    LevelCopy before;
    before.take();
    EXPECT_EQ(run(2, ITEM_START, join_scripts({ esc_cancel() })), 77);
    EXPECT_EQ(count_of(ITEM_START), 1);
    EXPECT_TRUE(before.same_as_now());
}

// A type without a creator is refused before a slot is taken; a full table
// makes nothing. Both answer the caller's record.
TEST_F(Creators, NoCreatorOrAFullTableMakesNothing)
{
    LevelCopy before;
    before.take();
    message_count = 0;
    EXPECT_EQ(run(2, ITEM_BONUS, join_scripts({ pick_script(1, 1) })), 77);
    EXPECT_STREQ(last_message, "No creator exists for the current item type.");
    EXPECT_TRUE(before.same_as_now());
    EXPECT_EQ(run(3, ENEMY_BOUNCER, join_scripts({ pick_script(1, 1) })), 77);
    EXPECT_EQ(run(4, 1, join_scripts({ pick_script(1, 1) })), 77);

    for (int i = 0; i < MAX_ITEMS; i++)
        if (items[i][IT_TYPE] == 0)
            put_item(i, ITEM_MINE, 30);
    before.take();
    EXPECT_EQ(run(2, ITEM_DOOR, join_scripts({ pick_script(1, 1), pick_script(2, 2) })), 77);
    EXPECT_STREQ(last_message, "Item lift full!");
    EXPECT_TRUE(before.same_as_now());

    for (int e = 0; e < MAX_ENEMIES; e++)
        if (Ei[e][EI_TYPE] == 0)
            put_enemy(e, ENEMY_FLAPPER, 1);
    before.take();
    EXPECT_EQ(run(3, ENEMY_CLONER, join_scripts({ pick_script(1, 1) })), 77);
    EXPECT_STREQ(last_message, "Enemy list full!");
    EXPECT_EQ(run(3, ENEMY_VOVEVIDE, join_scripts({ pick_script(1, 1) })), 77);
    EXPECT_TRUE(before.same_as_now());
}

// ---------------------------------------------------------------------------
// Enemy creators
// ---------------------------------------------------------------------------

// A VovEvide in a row where a Bouncer was deleted: its values, its extended
// position 100 px to the right (speed 10: 10 frames of 10 px), its trigger
// box, and play's state words back at their start.
TEST_F(Creators, VovEvideWithItsPickers)
{
    Ei[0][EI_TYPE] = 0;                         // the Bouncer deleted: its words stay
    Ei[0][EI_HIT] = 1;
    Ei[0][EI_MODE] = 3;
    Ei[0][EI_STATE_TIME] = 44;
    sort_enemy_rows(NULL);
    int n = run(3, ENEMY_VOVEVIDE, join_scripts({ pick_script(10, 10), pick_script(15, 10), range_script(20, 30, 25, 33) }));
    ASSERT_EQ(Ei[n][EI_TYPE], ENEMY_VOVEVIDE);
    EXPECT_EQ(Ei[n][EI_SHAPE], 374);
    EXPECT_EQ(Ef[n][EF_X], 200.0f);
    EXPECT_EQ(Ef[n][EF_EXTENDED_X], 300.0f);
    EXPECT_FLOAT_EQ(Ef[n][EF_XINC], 10.0f);
    EXPECT_EQ(Ef[n][EF_YINC], 0.0f);
    EXPECT_EQ(Ei[n][EI_EXTEND_FRAMES], 10);
    EXPECT_EQ(Ei[n][EI_TRIGGER_X1], 19);        // one before the picked corner
    EXPECT_EQ(Ei[n][EI_TRIGGER_Y1], 29);
    EXPECT_EQ(Ei[n][EI_TRIGGER_X2], 26);
    EXPECT_EQ(Ei[n][EI_TRIGGER_Y2], 34);
    EXPECT_EQ(Ei[n][EI_HIT], 0);
    EXPECT_EQ(Ei[n][EI_MODE], 0);
    EXPECT_EQ(Ei[n][EI_STATE_TIME], 0);
    EXPECT_EQ(Ef[n][EF_SCALE], 1.0f);
    EXPECT_TRUE(stopped_in_time());
}

TEST_F(Creators, ClonerWithItsAreas)
{
    int n = run(3, ENEMY_CLONER, join_scripts({ pick_script(40, 40), range_script(10, 10, 12, 11), pick_script(60, 10),
                                         range_script(30, 30, 35, 35) }));
    ASSERT_EQ(Ei[n][EI_TYPE], ENEMY_CLONER);
    EXPECT_EQ(Ei[n][EI_SHAPE], 231);
    EXPECT_EQ(Ei[n][EI_MODE], 1);
    EXPECT_EQ(Ei[n][EI_CREATE_DELAY], 1000);
    EXPECT_EQ(Ef[n][EF_SOURCE_X], 200.0f);
    EXPECT_EQ(Ef[n][EF_SOURCE_W], 60.0f);
    EXPECT_EQ(Ef[n][EF_SOURCE_H], 40.0f);
    EXPECT_EQ(Ef[n][EF_DEST_X], 1200.0f);
    EXPECT_EQ(Ei[n][EI_TRIGGER_X2], 36);
    EXPECT_TRUE(stopped_in_time());
}

// The first cancel of an enemy creator frees the row and asks nothing more.
TEST_F(Creators, EnemyCancelsStopAtOnce)
{
    struct {
        const char *what;
        int type;
        Script script;
    } cases[] = {
        { "vovevide location", ENEMY_VOVEVIDE, join_scripts({ right_cancel() }) },
        { "vovevide extended position", ENEMY_VOVEVIDE, join_scripts({ pick_script(10, 10), esc_cancel() }) },
        { "vovevide trigger box", ENEMY_VOVEVIDE, join_scripts({ pick_script(10, 10), pick_script(12, 10), right_cancel() }) },
        { "cloner location", ENEMY_CLONER, join_scripts({ esc_cancel() }) },
        { "cloner source", ENEMY_CLONER, join_scripts({ pick_script(40, 40), right_cancel() }) },
        { "cloner destination", ENEMY_CLONER,
          join_scripts({ pick_script(40, 40), range_script(10, 10, 12, 11), esc_cancel() }) },
        { "cloner trigger box", ENEMY_CLONER,
          join_scripts({ pick_script(40, 40), range_script(10, 10, 12, 11), pick_script(60, 10), right_cancel() }) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        LevelCopy before;
        before.take();
        EXPECT_EQ(run(3, c.type, c.script), 77);
        EXPECT_TRUE(before.same_as_now());
        EXPECT_TRUE(stopped_in_time());
    }
}

// ---------------------------------------------------------------------------
// Aiming and picking
// ---------------------------------------------------------------------------

// A rocket aimed right gives 640, up 0, left 1920, down 1280; at its own point 640.
TEST_F(Creators, AimRocketInEveryDirection)
{
    put_item(5, ITEM_ROCKET, 30);
    items[5][IT_X] = 400;
    items[5][IT_Y] = 400;
    struct {
        int x, y, direction;
    } cases[] = { { 600, 400, 640 }, { 400, 100, 0 }, { 100, 400, 1920 }, { 400, 700, 1280 },
                  { 400, 400, 640 }, { 600, 200, 320 }, { 200, 200, 2240 }, { 200, 600, 1600 },
                  { 600, 600, 960 } };
    for (const auto &c : cases) {
        aim_rocket_at(5, c.x, c.y);
        EXPECT_EQ(items[5][10], c.direction) << c.x << "," << c.y;
    }
}

// Toward the point at the seek speed; on its own point it goes left, unmoved vertically.
TEST_F(Creators, AimEnemyInEveryDirection)
{
    Ef[0][EF_X] = 400;
    Ef[0][EF_Y] = 400;
    Ef[0][EF_SEEK_SPEED] = 4.0f;
    struct {
        int x, y;
        float xinc, yinc;
    } cases[] = { { 600, 400, 4, 0 }, { 200, 400, -4, 0 }, { 400, 100, 0, -4 },
                  { 400, 700, 0, 4 }, { 500, 500, 2.828427f, 2.828427f },
                  { 300, 300, -2.828427f, -2.828427f }, { 400, 400, -4, 0 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        aim_enemy_at(0, c.x, c.y);
        EXPECT_NEAR(Ef[0][EF_XINC], c.xinc, 0.001f);
        EXPECT_NEAR(Ef[0][EF_YINC], c.yinc, 0.001f);
    }
}

// Blocks 10..12 by 5..6 (the picker's rectangle 10, 5, 13, 7) give 9, 4, 13, 7.
TEST_F(Creators, TriggerBoxIsOneBeforeThePickedCorner)
{
    script_pointer(range_script(10, 5, 12, 6));
    ASSERT_EQ(pick_trigger_box(0), 1);
    EXPECT_EQ(Ei[0][EI_TRIGGER_X1], 9);
    EXPECT_EQ(Ei[0][EI_TRIGGER_Y1], 4);
    EXPECT_EQ(Ei[0][EI_TRIGGER_X2], 13);
    EXPECT_EQ(Ei[0][EI_TRIGGER_Y2], 7);
    script_pointer(right_cancel());
    EXPECT_EQ(pick_trigger_box(0), 0);
    EXPECT_EQ(Ei[0][EI_TRIGGER_X1], 9);
}

// "Get New" on a placed copy of the only VovEvide runs both pickers; the
// picker's page counts the copy, which the sort after it makes the second
// of two, though a Bouncer stands between them in the table.
TEST_F(Creators, GetNewOnAPlacedVovEvideRunsThePickers)
{
    put_enemy(5, ENEMY_VOVEVIDE, 1);
    Ef[5][EF_X] = Ef[5][EF_Y] = 100.0f;
    Ef[5][EF_EXTEND_SPEED] = 10.0f;
    sort_enemy_rows(NULL);
    int proto = enemy_type_first[ENEMY_VOVEVIDE];
    preset_answer(2);
    preset_answer(2);
    script_pointer(join_scripts({ pick_script(20, 30), range_script(1, 2, 3, 4) }));
    int n = copy_enemy_to(proto, 12, 8);
    EXPECT_EQ(page_name_line(), "VovEvide  2 of 2");     // the name ends in a blank
    ASSERT_GE(n, 0);
    EXPECT_EQ(Ef[n][EF_EXTENDED_X], 400.0f);
    EXPECT_EQ(Ef[n][EF_EXTENDED_Y], 600.0f);
    EXPECT_EQ(Ei[n][EI_TRIGGER_X1], 0);
    EXPECT_EQ(Ei[n][EI_TRIGGER_Y2], 5);
    EXPECT_EQ(n, enemy_type_first[ENEMY_VOVEVIDE] + 1);
    EXPECT_EQ(enemy_type_count[ENEMY_VOVEVIDE], 2);
}
