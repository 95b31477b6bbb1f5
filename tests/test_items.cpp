// test_items.cpp: items in play (falling, riding, carrying, throwing, drawing) and what touching them does.
#include "tests/game_test_util.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Word indices into a slot of itemf: the exact position first, then the per-frame speed on each
// axis, as the tests below read and set them.
enum { W_X = 0, W_Y = 1, W_XINC = 2, W_YINC = 3 };

// Puts the play globals into one known state before each test, so every expected number below can
// be worked out from the player at (200, 200) facing right.
class ItemPlay : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // Runs after the base setup, so its values are the ones each test starts from.
        reset_play();
    }

    // An empty level and the player standing at (200, 200) with nothing held.
    void reset_play()
    {
        clear_level();
        memset(itemf, 0, sizeof itemf);
        memset(bombs, 0, sizeof bombs);
        memset(message_history, 0, sizeof message_history);
        memset(animation_table, 0, sizeof animation_table);
        held_item = 0;
        player_x = player_y = 200.0f;
        player_xinc = left_speed = right_speed = 0.0f;
        jump_phase = fall_phase = 0.0f;
        // 0.05 and 5 are the jump values that a Rezurizo touch either replaces or leaves alone,
        // and a thrown item's fall speed is worked out from jump_speed 5.
        jump_decrement = 0.05f;
        jump_speed = 5.0f;
        spring_jump = 0;
        facing = 1;
        standing_on = 0;
        control_left = control_right = control_up = control_down = 0;
        control_jump = control_fire = 0;
        health = 100.0f;
        ammo = 200;
        lives = 5;
        level_time = 1000;
        level_done = 0;
        game_state = state_playing;
        // Level 3 is the value the warp tests expect to be left in place when a warp is refused.
        current_level = 3;
        enemies_alive = 0;
        // A fixed frame count gives the switch a known stamp: after a press its word 7 reads 100.
        frame_counter = 100;
        map_on = 0;
        window_x = window_y = 0;
        pop_up_item = pop_up_timer = 0;
    }

    // Takes the first slot whose type is ITEM_FREE. The integer words get truncated positions and
    // itemf keeps the exact floats, so 215.9 becomes 215 in IT_X but stays 215.9 in W_X. The speed
    // words keep whatever itemf already held.
    int add_item(int type, float x, float y, int motion = MOTION_STATIONARY)
    {
        int i = 0;
        while (items[i][IT_TYPE] != ITEM_FREE)
            i++;
        items[i][IT_TYPE] = type;
        items[i][IT_VISIBLE] = 1;
        items[i][IT_MOTION] = motion;
        items[i][IT_X] = (int)x;
        items[i][IT_Y] = (int)y;
        itemf[i][W_X] = x;
        itemf[i][W_Y] = y;
        return i;
    }

    // A lift of w x 1 blocks standing with its top-left corner at (x, y).
    lift *add_lift(int n, int x, int y, int w)
    {
        // The lift is one block high in colour 9. It has a single STEP_MOVE step at (x, y), and
        // reset_lift places it there. Each call must return 1, or the lift does not exist.
        EXPECT_EQ(construct_lift(n, "L", w, 1, 9, 1), 1);
        EXPECT_EQ(construct_lift_step(n, 0, x, y, 10, STEP_MOVE), 1);
        reset_lift(n);
        // Raises the header's lift count so that slot n is inside it.
        level_header[HDR_LIFT_COUNT] = n + 1;
        return lifts[n];
    }

    // What move_lifts does to the box, without the player.
    static void step_lift(lift *l)
    {
        l->x += l->xinc;
        l->y += l->yinc;
        l->x1 = trunc_to_int(l->x);
        l->y1 = trunc_to_int(l->y);
        // The box spans w blocks of 20 px. For example, w 3 at x 80 gives x2 = 80 + 60 - 1 = 139,
        // so an item at x 100 lies over the lift.
        l->x2 = l->x1 + 20 * l->w - 1;
        l->y2 = l->y1 + 20 * l->h - 1;
    }

    // Writes v into columns x1..x2 inclusive of one row; blocks is indexed [x][row], and each cell
    // is 20 px.
    static void fill_row(int row, int x1, int x2, int v)
    {
        for (int x = x1; x <= x2; x++)
            blocks[x][row] = v;
    }

    // message_history[0] holds the most recent line.
    static std::string newest_message() { return message_history[0]; }
};

// ---------------------------------------------------------------------------
// Motion
// ---------------------------------------------------------------------------

TEST_F(ItemPlay, ItemFallingFromRestReachesThreeAndLandsOnACellTop)
{
    // An item 20 px tall comes to rest with its top at 300 - 20 = 280.
    fill_row(15, 0, 20, 130);   // floor top at y 300
    // The item starts at 105, which is not a cell multiple, so the test also shows that a fall
    // from an uneven height still ends exactly on the cell top.
    int i = add_item(ITEM_BONUS, 100.0f, 105.0f, MOTION_FALL);
    float fastest = 0.0f;
    for (int f = 0; f < 200; f++) {
        move_items();
        fastest = std::max(fastest, itemf[i][W_YINC]);
    }
    // Falling speed grows from rest but is capped at 3 px per frame.
    EXPECT_EQ(fastest, 3.0f);
    EXPECT_EQ(itemf[i][W_Y], 280.0f);
    EXPECT_EQ(itemf[i][W_YINC], 0.0f);
    EXPECT_EQ(itemf[i][W_X], 100.0f);
}

TEST_F(ItemPlay, StationaryItemNeverMoves)
{
    fill_row(6, 0, 20, 130);
    // MOTION_STATIONARY ignores its own speed words and the loss of its floor, and it keeps those
    // speed words unchanged.
    int i = add_item(ITEM_BONUS, 100.0f, 100.0f, MOTION_STATIONARY);
    itemf[i][W_XINC] = 2.0f;
    itemf[i][W_YINC] = -1.0f;
    move_items();
    fill_row(6, 0, 20, 0);      // the floor goes: still nothing moves
    for (int f = 0; f < 20; f++)
        move_items();
    EXPECT_EQ(itemf[i][W_X], 100.0f);
    EXPECT_EQ(itemf[i][W_Y], 100.0f);
    EXPECT_EQ(itemf[i][W_XINC], 2.0f);
}

TEST_F(ItemPlay, SlidingItemNeverStopsExactly)
{
    // Row 6 is y 120, so an item at y 100 rests on it.
    fill_row(6, 0, 40, 130);
    int i = add_item(ITEM_BONUS, 100.0f, 100.0f, MOTION_CARRY);
    itemf[i][W_XINC] = 2.0f;
    for (int f = 0; f < 200; f++)
        move_items();
    // Friction never brings the speed to exactly zero. After 200 frames the speed is still
    // nonzero, under 0.05 in size, and changes sign every frame.
    float a = itemf[i][W_XINC];
    move_items();
    float b = itemf[i][W_XINC];
    EXPECT_NE(a, 0.0f);
    EXPECT_LT(a * b, 0.0f) << "the speed flips sign each frame";
    EXPECT_LT(fabsf(a), 0.05f);
}

TEST_F(ItemPlay, RisingItemPassesThinLedgesAndLiftsButStopsUnderSolidBlocks)
{
    struct rise_case { int block; int lift_above; int stops; };
    // In this table, block values up to 63 let a rising item through and values from 64 up stop
    // it. A lift above the item never stops it.
    const rise_case cases[] = {
        { 31, 0, 0 }, { 32, 0, 0 }, { 63, 0, 0 }, { 64, 0, 1 }, { 100, 0, 1 },
        { 1023, 0, 1 }, { 0, 1, 0 },
    };
    for (const rise_case &c : cases) {
        SCOPED_TRACE(c.block);
        clear_level();
        memset(itemf, 0, sizeof itemf);
        // The item covers x 100..119, which lies under this cell.
        blocks[5][8] = c.block;     // y 160..179, above the item's column
        if (c.lift_above)
            add_lift(0, 80, 140, 3);
        int i = add_item(ITEM_BONUS, 100.0f, 200.0f, MOTION_FALL);
        itemf[i][W_YINC] = -4.0f;
        float highest = 200.0f;
        for (int f = 0; f < 30; f++) {
            move_items();
            highest = std::min(highest, itemf[i][W_Y]);
        }
        // A stopped item stays under the cell's bottom at 180, with a little slack. A free one
        // climbs above 150, past the cell.
        if (c.stops)
            EXPECT_GE(highest, 175.0f);
        else
            EXPECT_LT(highest, 150.0f);
    }
}

TEST_F(ItemPlay, ItemRidesALiftAndDropsWhenItIsGone)
{
    lift *l = add_lift(0, 80, 300, 3);
    // The item sits on the lift's top at 300 - 20.
    int i = add_item(ITEM_BONUS, 100.0f, 280.0f, MOTION_FALL);
    l->xinc = 0.5f;
    l->yinc = -1.0f;
    for (int f = 0; f < 40; f++) {
        step_lift(l);
        move_items();
        // Each frame the item's top equals the lift's new top plus the lift's next step, so the
        // item already carries the lift's motion.
        ASSERT_EQ(itemf[i][W_Y], l->y - 20.0f + l->yinc) << "frame " << f;
    }
    // After 40 frames: x = 100 + 40 * 0.5 = 120 and lift y = 300 - 40 = 260.
    EXPECT_FLOAT_EQ(itemf[i][W_X], 120.0f);
    EXPECT_FLOAT_EQ(l->y, 260.0f);
    l->x = 400.0f;              // the lift leaves it behind
    l->xinc = l->yinc = 0.0f;
    step_lift(l);
    float y = itemf[i][W_Y];
    for (int f = 0; f < 5; f++)
        move_items();
    // With no lift under it, the item starts falling, so y grows.
    EXPECT_GT(itemf[i][W_Y], y);
}

// ---------------------------------------------------------------------------
// Carrying and throwing
// ---------------------------------------------------------------------------

TEST_F(ItemPlay, CarriedItemIsHeldBesideThePlayerAndKeepsItsSpeed)
{
    int i = add_item(ITEM_BONUS, 500.0f, 500.0f, MOTION_CARRY);
    itemf[i][W_XINC] = 1.0f;
    itemf[i][W_YINC] = 0.5f;
    // held_item is the slot index plus 1, so 0 means nothing is held.
    held_item = i + 1;
    control_fire = 1;
    facing = 0;
    update_carried_item();
    // The held item is placed 15 px on the player's facing side and 2 px above: 200 - 15 = 185
    // facing left, 200 + 15 = 215 facing right, and y 198.
    EXPECT_EQ(itemf[i][W_X], 185.0f);
    EXPECT_EQ(itemf[i][W_Y], 198.0f);
    facing = 1;
    update_carried_item();
    EXPECT_EQ(itemf[i][W_X], 215.0f);
    EXPECT_EQ(itemf[i][W_XINC], 1.0f);
    EXPECT_EQ(itemf[i][W_YINC], 0.5f);
    // While fire is held, the item stays held and its own speed words are not touched.
    EXPECT_EQ(held_item, i + 1);
    float x = itemf[i][W_X];
    move_items();
    EXPECT_EQ(itemf[i][W_X], x) << "move_items leaves the carried item alone";
}

TEST_F(ItemPlay, ThrowingTakesThePlayersMotion)
{
    struct throw_case {
        const char *name;
        float xinc, fall, jump;
        int up, wall;
        float want_xinc, want_yinc;
    };
    // The item's own vertical speed, which is kept only when the throw has no vertical part of its
    // own.
    const float kept = 0.7f;
    // On release, xinc is replaced by the player's speed, or by 0 against a wall. yinc is -6 with
    // up held. When falling it is sin(1.57 - fall_phase) * jump_speed, so fall_phase 0.57 gives
    // sin(1.0) * 5, about 4.21. When jumping it is sin(jump_phase) * 5. With up held while jumping
    // it is -6 - 4.21 / 4, about -7.05.
    const throw_case cases[] = {
        { "standing", 0.0f, 0.0f, 0.0f, 0, 0, 0.0f, kept },
        { "running right", 2.5f, 0.0f, 0.0f, 0, 0, 2.5f, kept },
        { "running left", -2.0f, 0.0f, 0.0f, 0, 0, -2.0f, kept },
        { "running right into a wall", 2.5f, 0.0f, 0.0f, 0, 1, 0.0f, kept },
        { "up held, standing", 0.0f, 0.0f, 0.0f, 1, 0, 0.0f, -6.0f },
        { "falling", 0.0f, 0.57f, 0.0f, 0, 0, 0.0f, sinf(1.57f - 0.57f) * 5.0f },
        { "jumping", 0.0f, 0.0f, 1.0f, 0, 0, 0.0f, sinf(1.0f) * 5.0f },
        { "up held, jumping", 0.0f, 0.0f, 1.0f, 1, 0, 0.0f, -6.0f - sinf(1.0f) * 5.0f / 4.0f },
    };
    for (const throw_case &c : cases) {
        SCOPED_TRACE(c.name);
        clear_level();
        if (c.wall)
            blocks[11][10] = 130;   // right beside the held item at x 215
        int i = add_item(ITEM_BONUS, 0.0f, 0.0f, MOTION_CARRY);
        // The item's own 3.0 is always overwritten, even when standing still.
        itemf[i][W_XINC] = 3.0f;
        itemf[i][W_YINC] = kept;
        held_item = i + 1;
        player_xinc = c.xinc;
        fall_phase = c.fall;
        jump_phase = c.jump;
        control_up = c.up;
        control_fire = 0;
        update_carried_item();
        EXPECT_EQ(held_item, 0);
        EXPECT_EQ(itemf[i][W_X], 215.0f);
        EXPECT_FLOAT_EQ(itemf[i][W_XINC], c.want_xinc);
        EXPECT_FLOAT_EQ(itemf[i][W_YINC], c.want_yinc);
    }
}

TEST_F(ItemPlay, RiddenRocketIsLetGoWithoutBeingMoved)
{
    // A ridden flying_rocket is not moved to the player's side while fire is held. On release it
    // keeps its own speed of 4 rather than taking the player's 0.
    int i = add_item(flying_rocket, 400.0f, 300.0f, MOTION_CARRY);
    itemf[i][W_XINC] = 4.0f;
    held_item = i + 1;
    control_fire = 1;
    update_carried_item();
    EXPECT_EQ(itemf[i][W_X], 400.0f);
    control_fire = 0;
    update_carried_item();
    EXPECT_EQ(held_item, 0);
    EXPECT_EQ(itemf[i][W_XINC], 4.0f);
}

TEST_F(ItemPlay, CarriedSlotFreedElsewhereIsLetGo)
{
    int i = add_item(ITEM_BONUS, 0.0f, 0.0f, MOTION_CARRY);
    held_item = i + 1;
    control_fire = 1;
    // The slot is freed without going through free_item, and update_carried_item still sees that
    // and drops the hold.
    items[i][IT_TYPE] = ITEM_FREE;
    update_carried_item();
    EXPECT_EQ(held_item, 0);

    int j = add_item(lit_bomb, 0.0f, 0.0f, MOTION_CARRY);
    held_item = j + 1;
    // free_item on the held slot clears held_item as well.
    free_item(j);
    EXPECT_EQ(held_item, 0);
    EXPECT_EQ(items[j][IT_TYPE], ITEM_FREE);
}

// ---------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------

TEST_F(ItemPlay, DrawnItemsAndTheirMapDots)
{
    // Every pixel of shape 50 is colour 5, so any pixel drawn from it reads 5.
    clear_to_color(shape_bitmaps[50], 5);
    struct draw_case { const char *name; int type, visible; float x; int carried, drawn; };
    const draw_case cases[] = {
        { "visible", ITEM_BONUS, 1, 100.0f, 0, 1 },
        { "hidden", ITEM_BONUS, 0, 100.0f, 0, 0 },
        { "rocket, hidden", ITEM_ROCKET, 0, 100.0f, 0, 1 },
        { "lit bomb", lit_bomb, 1, 100.0f, 0, 0 },
        { "carried", ITEM_BONUS, 1, 100.0f, 1, 0 },
    };
    map_on = 1;
    window_x = 40;
    window_y = 20;
    for (const draw_case &c : cases) {
        SCOPED_TRACE(c.name);
        clear_level();
        clear_bitmap(frame_buffer);
        clear_bitmap(map_overlay);
        int i = add_item(c.type, c.x, 120.0f, MOTION_CARRY);
        items[i][IT_SHAPE] = 50;
        items[i][IT_VISIBLE] = c.visible;
        held_item = c.carried ? i + 1 : 0;
        draw_items();
        // The screen position is x - window_x + 10: for x 100 and window (40, 20) that gives (70,
        // 110), the centre of a 20 px shape.
        int px = (int)c.x - window_x + 10, py = 120 - window_y + 10;
        // A hidden rocket is still drawn. A visible lit bomb and a carried item are not drawn by
        // draw_items.
        EXPECT_EQ(getpixel(frame_buffer, px, py), c.drawn ? 5 : 0);
        // The map dot is at cell (x / 20, y / 20) = (5, 6), and every case gets one.
        EXPECT_EQ(getpixel(map_overlay, (int)c.x / 20, 6), 7) << "every item has its dot";
    }
}

TEST_F(ItemPlay, CarriedItemIsDrawnBesideThePlayer)
{
    clear_to_color(shape_bitmaps[50], 5);
    int i = add_item(ITEM_BONUS, 600.0f, 400.0f, MOTION_CARRY);
    items[i][IT_SHAPE] = 50;
    held_item = i + 1;
    control_fire = 1;
    update_carried_item();
    // The carried item is drawn from its new place at (215, 198), so the shape's centre pixel is
    // (225, 208) with the window at 0.
    EXPECT_EQ(getpixel(frame_buffer, 215 + 10, 198 + 10), 5);
}

// ---------------------------------------------------------------------------
// Touches
// ---------------------------------------------------------------------------

struct word_value { int word, value; };

// Sets the listed integer words on a fresh item, touches it once from reset_play's state, then
// checks the newest message, whether the slot was freed, and any extra expectations given the slot
// index.
struct touch_case {
    const char *name;
    int type;
    std::vector<word_value> words;
    const char *message;        // the newest message line afterwards; "" none
    int freed;
    std::function<void(int)> check;
};

TEST_F(ItemPlay, EachTypesTouch)
{
    const touch_case cases[] = {
        { "door", ITEM_DOOR, { { 6, 10 }, { 7, 20 } }, "Door!", 0, [](int) {
              // The door's words 6 and 7 are destination cells: 10 * 20 = 200 and 20 * 20 = 400.
              // Sideways speed and fall are zeroed.
              EXPECT_EQ(player_x, 200.0f);
              EXPECT_EQ(player_y, 400.0f);
              EXPECT_EQ(right_speed, 0.0f);
              EXPECT_EQ(fall_phase, 0.0f);
          } },
        { "health bonus", ITEM_BONUS, { { 7, 10 } }, "Health Bonus! 10", 1,
          [](int) { EXPECT_EQ(health, 60.0f); } },
        { "bullet bonus, shots full", ITEM_BONUS, { { 8, 50 } }, "", 0,
          [](int) { EXPECT_EQ(ammo, 200); } },
        { "timer bonus", ITEM_BONUS, { { 9, 30 } }, "Timer Bonus! 30", 1,
          [](int) { EXPECT_EQ(level_time, 1000 + 1500); } },
        { "exit", ITEM_EXIT, {}, "", 0, [](int) { EXPECT_EQ(level_done, 1); } },
        { "key", ITEM_KEY, { { 6, 30 }, { 7, 40 }, { 8, 31 }, { 9, 40 } }, "You got a key!", 1,
          [](int) {
              // The key's range is x 30..31 on row 40. Cell 32 is outside the range and keeps its
              // 220.
              EXPECT_EQ(blocks[30][40], 0);
              EXPECT_EQ(blocks[31][40], 0);
              EXPECT_EQ(blocks[32][40], 220);
          } },
        { "start", ITEM_START, {}, "", 0, nullptr },
        { "free man", ITEM_FREE_MAN, {}, "Wahoo! You got a Free Man!", 1,
          [](int) { EXPECT_EQ(lives, 6); } },
        { "mine", ITEM_MINE, { { 8, 20 } }, "You hit a Mine!", 0,
          [](int) { EXPECT_EQ(health, 48.0f); } },
        { "bomb", ITEM_BOMB, { { 7, 40 }, { 9, 10 } }, "#2 bomb with 1 second fuse", 0,
          [](int i) {
              EXPECT_EQ(items[i][IT_TYPE], lit_bomb);
              EXPECT_EQ(items[i][IT_MOTION], MOTION_CARRY);
              // The lit bomb takes bomb slot 0. The slot's words include the item's own words 9
              // and 7 as its third and fourth.
              const int want[BOMB_WORDS] = { i + 32, 110, 10, 40, 1 };
              for (int w = 0; w < BOMB_WORDS; w++)
                  EXPECT_EQ(bombs[0][w], want[w]) << "word " << w;
          } },
        { "undefined", ITEM_UNDEFINED, {}, "", 0, nullptr },
        { "message", ITEM_MESSAGE, {}, "", 0, [](int i) {
              EXPECT_EQ(pop_up_item, i + 1);
              EXPECT_EQ(pop_up_timer, 120);
          } },
        { "rocket", ITEM_ROCKET, {}, "Rocket!", 0, [](int i) {
              EXPECT_EQ(items[i][IT_TYPE], flying_rocket);
              EXPECT_EQ(items[i][IT_SHAPE], 1026);
              EXPECT_EQ(items[i][IT_VISIBLE], 0);
              EXPECT_EQ(items[i][IT_MOTION], MOTION_CARRY);
              EXPECT_EQ(itemf[i][W_YINC], 0.0f);
          } },
        { "warp", ITEM_WARP, { { 8, 7 } }, "", 0, [](int) {
              EXPECT_EQ(current_level, 7);
              EXPECT_EQ(game_state, state_load_level);
          } },
        { "13", 13, {}, "", 0, nullptr },
        { "switch", ITEM_SWITCH, { { 7, 50 }, { 8, 1030 }, { 9, 1032 }, { 10, 145 }, { 11, 6 } },
          "You got a Switch", 0, [](int i) {
              // The switch is marked pressed in word 6, stamped in word 7 with frame_counter 100,
              // and shown with word 8's shape. Cells holding word 10's value (145) and word 11's
              // value (6) trade values.
              EXPECT_EQ(items[i][6], 1);
              EXPECT_EQ(items[i][7], 100);
              EXPECT_EQ(items[i][IT_SHAPE], 1030);
              EXPECT_EQ(blocks[50][50], 6);
              EXPECT_EQ(blocks[51][50], 145);
          } },
        { "rezurizo", ITEM_REZURIZO, { { 6, 2 }, { 7, 8 } }, "Rezurizo!", 0, [](int) {
              // Word 6 at 2 gives jump_decrement 0.02 and word 7 at 8 gives jump_speed 8.
              EXPECT_EQ(spring_jump, 1);
              EXPECT_EQ(jump_phase, 1.27f);
              EXPECT_EQ(jump_decrement, 0.02f);
              EXPECT_EQ(jump_speed, 8.0f);
          } },
    };
    for (const touch_case &c : cases) {
        SCOPED_TRACE(c.name);
        reset_play();
        animation_table[last_frame][25] = 11;
        health = 50.0f;
        // These are the cells that the key and switch cases expect to change or keep.
        blocks[30][40] = blocks[31][40] = blocks[32][40] = 220;
        blocks[50][50] = 145;
        blocks[51][50] = 6;
        fall_phase = 1.0f;      // coming down, as the switch and spring want
        control_jump = 1;
        // The item is 12 px below the player's position, within the touch square, as a thing stood
        // on.
        int i = add_item(c.type, 200.0f, 212.0f);
        for (const word_value &w : c.words)
            items[i][w.word] = w.value;
        apply_item_touches();
        EXPECT_EQ(newest_message(), c.message);
        EXPECT_EQ(items[i][IT_TYPE] == ITEM_FREE, c.freed != 0);
        if (c.check)
            c.check(i);
    }
}

TEST_F(ItemPlay, ItemsOutsideTheTouchSquareAreNotTouched)
{
    // An item exactly 16 px off on either axis is not touched.
    const float offsets[][2] = { { 16, 0 }, { -16, 0 }, { 0, 16 }, { 0, -16 } };
    for (const auto &o : offsets) {
        clear_level();
        add_item(ITEM_FREE_MAN, 200.0f + o[0], 200.0f + o[1]);
        apply_item_touches();
        EXPECT_EQ(lives, 5);
    }
    clear_level();
    // Offsets of 15.9 on both axes are just inside the square, so the free man is taken and lives
    // go to 6.
    add_item(ITEM_FREE_MAN, 215.9f, 184.1f);
    apply_item_touches();
    EXPECT_EQ(lives, 6);
}

struct bonus_case {
    const char *name;
    int health_bonus, bullet_bonus, timer_bonus;
    float health_before;
    int ammo_before;
    float health_after;
    int ammo_after, freed;
    const char *message;
};

TEST_F(ItemPlay, BonusParts)
{
    // A bonus gives only what can still be taken and is freed when something was taken. With
    // health full and 130 bullets: 130 + 50 = 180 and it is freed. Health caps at 100 (90 + 30)
    // and ammo caps at 200 (190 + 50). Ammo already above 200 is left as it is. A bonus whose
    // parts are both refused stays, but its full message still shows.
    const bonus_case cases[] = {
        { "both, health full", 10, 50, 0, 100.0f, 130, 100.0f, 180, 1,
          "Bonus! (10 health) (50 bullets)" },
        { "both, both full", 10, 50, 0, 100.0f, 200, 100.0f, 200, 0,
          "Bonus! (10 health) (50 bullets)" },
        { "health capped", 30, 0, 0, 90.0f, 150, 100.0f, 150, 1, "Health Bonus! 30" },
        { "health full", 30, 0, 0, 100.0f, 150, 100.0f, 150, 0, "" },
        { "bullets capped", 0, 50, 0, 100.0f, 190, 100.0f, 200, 1, "Bullet Bonus! 50" },
        { "bullets one short", 0, 50, 0, 100.0f, 199, 100.0f, 200, 1, "Bullet Bonus! 50" },
        { "bullets full", 0, 50, 0, 100.0f, 200, 100.0f, 200, 0, "" },
        { "bullets above full", 0, 50, 0, 100.0f, 250, 100.0f, 250, 0, "" },
        { "health full, time taken", 30, 0, 20, 100.0f, 150, 100.0f, 150, 1, "Timer Bonus! 20" },
        { "nothing in it", 0, 0, 0, 50.0f, 150, 50.0f, 150, 0, "" },
    };
    for (const bonus_case &c : cases) {
        SCOPED_TRACE(c.name);
        clear_level();
        memset(message_history, 0, sizeof message_history);
        health = c.health_before;
        ammo = c.ammo_before;
        int i = add_item(ITEM_BONUS, 200.0f, 200.0f);
        items[i][7] = c.health_bonus;
        items[i][8] = c.bullet_bonus;
        items[i][9] = c.timer_bonus;
        for (int f = 0; f < 3; f++)     // a bonus that stays works again every frame
            apply_item_touches();
        EXPECT_EQ(health, c.health_after);
        EXPECT_EQ(ammo, c.ammo_after);
        EXPECT_EQ(items[i][IT_TYPE] == ITEM_FREE, c.freed != 0);
        EXPECT_EQ(newest_message(), c.message);
    }
}

TEST_F(ItemPlay, ExitWaitsForTheEnemiesWhenItAsks)
{
    int i = add_item(ITEM_EXIT, 200.0f, 200.0f);
    // A nonzero word 8 makes the exit wait until enemies_alive is 0, and it says how many enemies
    // are left.
    items[i][8] = 1;
    enemies_alive = 2;
    apply_item_touches();
    EXPECT_EQ(level_done, 0);
    EXPECT_EQ(newest_message(), "2 enemies still alive!");
    enemies_alive = 0;
    apply_item_touches();
    EXPECT_EQ(level_done, 1);
    // Taking the exit never frees it.
    EXPECT_EQ(items[i][IT_TYPE], ITEM_EXIT);
}

TEST_F(ItemPlay, MineCostsHealthInEveryFrameOfTouching)
{
    int i = add_item(ITEM_MINE, 200.0f, 200.0f);
    // Word 8 at 20 costs 2 health per frame, so 50 frames empty 100 health. The mine stays in
    // place.
    items[i][8] = 20;
    for (int f = 0; f < 50; f++)
        apply_item_touches();
    EXPECT_FLOAT_EQ(health, 0.0f);
    EXPECT_EQ(items[i][IT_TYPE], ITEM_MINE);
}

TEST_F(ItemPlay, BombLitWhileAllSlotsBurnIsFreedWithoutABlast)
{
    for (int b = 0; b < MAX_BOMBS; b++)
        bombs[b][0] = 400 + b;
    int i = add_item(ITEM_BOMB, 200.0f, 200.0f);
    items[i][7] = 40;
    items[i][9] = 10;
    apply_item_touches();
    // The bomb is freed and no slot is overwritten.
    EXPECT_EQ(items[i][IT_TYPE], ITEM_FREE);
    for (int b = 0; b < MAX_BOMBS; b++)
        EXPECT_EQ(bombs[b][0], 400 + b);
}

TEST_F(ItemPlay, DoorDestinationTouchesLaterItemsInTheSameFrame)
{
    int door = add_item(ITEM_DOOR, 200.0f, 200.0f);
    items[door][6] = 30;
    items[door][7] = 40;
    // The door sends the player to cell (30, 40), which is (600, 800). The free man in a later
    // slot is touched in the same pass.
    add_item(ITEM_FREE_MAN, 600.0f, 800.0f);
    apply_item_touches();
    EXPECT_EQ(lives, 6);
}

TEST_F(ItemPlay, SwitchIsPressedOnlyByComingDownOntoIt)
{
    blocks[3][3] = 145;
    int i = add_item(ITEM_SWITCH, 200.0f, 212.0f);
    items[i][7] = -100;
    items[i][8] = 1030;
    items[i][9] = 1032;
    items[i][10] = 145;
    items[i][11] = 6;
    // With fall_phase 0 the player is walking, not coming down, so the switch is not pressed.
    apply_item_touches();       // walking onto it
    EXPECT_EQ(items[i][6], 0);
    fall_phase = 1.0f;
    apply_item_touches();
    // Pressed at frame 100. The cell holding 145 turns to 6 and the map pixel is redrawn.
    EXPECT_EQ(items[i][6], 1);
    EXPECT_EQ(blocks[3][3], 6);
    EXPECT_EQ(getpixel(level_map, 3, 3), 0);
    // It stays pressed through frames 101..104 and is released at frame 105, when the shape, the
    // block and the map pixel all go back.
    for (int f = 1; f <= 4; f++) {
        frame_counter++;
        apply_item_touches();
        EXPECT_EQ(items[i][6], 1) << "frame " << f;
    }
    frame_counter++;
    apply_item_touches();
    EXPECT_EQ(items[i][6], 0);
    EXPECT_EQ(items[i][IT_SHAPE], 1032);
    EXPECT_EQ(blocks[3][3], 145);
    EXPECT_EQ(getpixel(level_map, 3, 3), 10);
}

TEST_F(ItemPlay, RezurizoSpeedsAndLengths)
{
    struct spring_case { int length, speed; float decrement, jump; int jump_held; };
    // jump_decrement is the length word / 100 (1 gives 0.01 and 7 gives 0.07), and a length of 0
    // keeps 0.05. A speed word of 3 leaves jump_speed at 5, while 12 and 40 are taken as they are.
    // Without jump held nothing changes.
    const spring_case cases[] = {
        { 1, 3, 0.01f, 5.0f, 1 }, { 0, 12, 0.05f, 12.0f, 1 }, { 7, 40, 0.07f, 40.0f, 1 },
        { 2, 6, 0.05f, 5.0f, 0 },
    };
    for (const spring_case &c : cases) {
        SCOPED_TRACE(c.length);
        clear_level();
        jump_decrement = 0.05f;
        jump_speed = 5.0f;
        spring_jump = 0;
        fall_phase = 1.0f;
        control_jump = c.jump_held;
        int i = add_item(ITEM_REZURIZO, 200.0f, 212.0f);
        items[i][6] = c.length;
        items[i][7] = c.speed;
        apply_item_touches();
        EXPECT_EQ(spring_jump, c.jump_held);
        EXPECT_FLOAT_EQ(jump_decrement, c.decrement);
        EXPECT_EQ(jump_speed, c.jump);
        // fall_phase is left as it was in every case.
        EXPECT_EQ(fall_phase, 1.0f);
    }
}

TEST_F(ItemPlay, KeyFlightClearsItsRangeAndRepaintsIt)
{
    // Shape 0 is colour 3 and shape 220 is colour 9, so the repainted cells show which shape was
    // drawn.
    clear_to_color(shape_bitmaps[0], 3);
    clear_to_color(shape_bitmaps[220], 9);
    for (int x = 60; x <= 61; x++)
        for (int y = 80; y <= 82; y++) {
            blocks[x][y] = 220;
            blit(shape_bitmaps[220], level_bitmap, 0, 0, x * 20, y * 20, 20, 20);
        }
    int i = add_item(ITEM_KEY, 200.0f, 200.0f, MOTION_FALL);
    // The range is columns 60..61 by rows 80..82, six cells.
    items[i][6] = 60;
    items[i][7] = 80;
    items[i][8] = 61;
    items[i][9] = 82;
    apply_item_touches();
    EXPECT_EQ(items[i][IT_TYPE], ITEM_FREE);
    for (int x = 60; x <= 61; x++)
        for (int y = 80; y <= 82; y++) {
            EXPECT_EQ(blocks[x][y], 0);
            // The cleared cells are painted with shape 0 in the level bitmap and with the empty
            // colour on the map.
            EXPECT_EQ(getpixel(level_bitmap, x * 20 + 10, y * 20 + 10), 3);
            EXPECT_EQ(getpixel(level_map, x, y), empty_cell_map_color);
        }
    // The camera came back to the key: the window centres on where it lay.
    EXPECT_EQ(window_x, 0);
    EXPECT_EQ(window_y, 0);
    EXPECT_EQ(newest_message(), "You got a key!");
}

TEST_F(ItemPlay, KeyNextToItsRangeClearsItWithoutMoving)
{
    // The range is one cell, which the player is already over, so there is no flight.
    blocks[10][10] = 220;
    int i = add_item(ITEM_KEY, 200.0f, 200.0f, MOTION_FALL);
    items[i][6] = items[i][8] = 10;
    items[i][7] = items[i][9] = 10;
    window_x = 7;
    window_y = 9;
    apply_item_touches();
    EXPECT_EQ(blocks[10][10], 0);
    EXPECT_EQ(window_x, 7) << "no steps: the window stays";
    EXPECT_EQ(window_y, 9);
}

// ---------------------------------------------------------------------------
// Ranges the grid can't hold
// ---------------------------------------------------------------------------

TEST_F(ItemPlay, KeyRangeIsClippedToTheGrid)
{
    struct clip_case { const char *name; int x1, y1, x2, y2; int cleared; };
    // The range is clipped to columns and rows 0..LEVEL_CELLS-1. For example, x -5..140 with y
    // 97..120 becomes 0..99 by 97..99, which is 100 * 3 = 300 cells. A reversed range, or one
    // wholly outside the grid, clears nothing. In every case the key is still taken and its
    // message shown.
    const clip_case cases[] = {
        { "over the edges", -5, 97, 140, 120, 1 },
        { "reversed", 20, 10, 10, 12, 0 },
        { "all outside", 100, 0, 120, 5, 0 },
        { "all below 0", -9, -9, -1, -1, 0 },
    };
    for (const clip_case &c : cases) {
        SCOPED_TRACE(c.name);
        clear_level();
        for (int x = 0; x < LEVEL_CELLS; x++)
            for (int y = 0; y < LEVEL_CELLS; y++)
                blocks[x][y] = 131;
        memset(message_history, 0, sizeof message_history);
        int i = add_item(ITEM_KEY, 200.0f, 200.0f, MOTION_FALL);
        items[i][6] = c.x1;
        items[i][7] = c.y1;
        items[i][8] = c.x2;
        items[i][9] = c.y2;
        apply_item_touches();
        EXPECT_EQ(items[i][IT_TYPE], ITEM_FREE);
        EXPECT_EQ(newest_message(), "You got a key!");
        int empty = 0;
        for (int x = 0; x < LEVEL_CELLS; x++)
            for (int y = 0; y < LEVEL_CELLS; y++)
                empty += blocks[x][y] == 0;
        EXPECT_EQ(empty, c.cleared ? 100 * 3 : 0);
        if (c.cleared) {
            EXPECT_EQ(blocks[0][97], 0);
            EXPECT_EQ(blocks[99][99], 0);
        }
    }
}

TEST_F(ItemPlay, DoorDestinationIsClampedToTheGrid)
{
    int i = add_item(ITEM_DOOR, 200.0f, 200.0f);
    // Column 150 clamps to 99, giving 99 * 20 = 1980, and row -3 clamps to 0.
    items[i][6] = 150;
    items[i][7] = -3;
    apply_item_touches();
    EXPECT_EQ(player_x, 1980.0f);
    EXPECT_EQ(player_y, 0.0f);
}

TEST_F(ItemPlay, WarpOutsideTheLevelNumbersDoesNothing)
{
    // Level numbers 0, -1 and 1000 are refused while 999 is taken, so the level and state stay as
    // they were.
    for (int n : { 0, -1, 1000 }) {
        SCOPED_TRACE(n);
        clear_level();
        int i = add_item(ITEM_WARP, 200.0f, 200.0f);
        items[i][8] = n;
        apply_item_touches();
        EXPECT_EQ(current_level, 3);
        EXPECT_EQ(game_state, state_playing);
    }
    clear_level();
    int i = add_item(ITEM_WARP, 200.0f, 200.0f);
    items[i][8] = 999;
    apply_item_touches();
    EXPECT_EQ(current_level, 999);
}

// ---------------------------------------------------------------------------
// Picking up
// ---------------------------------------------------------------------------

TEST_F(ItemPlay, PickUpNeedsFireHeldAndEmptyHands)
{
    struct pick_case { const char *name; int motion, fire, held_before, held_after; };
    // Picking up needs fire held, empty hands and MOTION_CARRY. A hand that is already full keeps
    // the item it holds.
    const pick_case cases[] = {
        { "fire held", MOTION_CARRY, 1, 0, 1 },
        { "fire up", MOTION_CARRY, 0, 0, 0 },
        { "already carrying", MOTION_CARRY, 1, 7, 7 },
        { "falls, not carryable", MOTION_FALL, 1, 0, 0 },
        { "stationary", MOTION_STATIONARY, 1, 0, 0 },
    };
    for (const pick_case &c : cases) {
        SCOPED_TRACE(c.name);
        clear_level();
        int i = add_item(ITEM_UNDEFINED, 200.0f, 200.0f, c.motion);
        control_fire = c.fire;
        held_item = c.held_before;
        apply_item_touches();
        EXPECT_EQ(held_item, c.held_after ? (c.held_before ? c.held_before : i + 1) : 0);
    }
}

TEST_F(ItemPlay, PickedUpItemTakenInTheSameTouchIsNotCarried)
{
    // The free man is taken by the touch, and its freed slot is not then picked up.
    int i = add_item(ITEM_FREE_MAN, 200.0f, 200.0f, MOTION_CARRY);
    control_fire = 1;
    apply_item_touches();
    EXPECT_EQ(items[i][IT_TYPE], ITEM_FREE);
    EXPECT_EQ(held_item, 0);
}

TEST_F(ItemPlay, LitBombCanBePickedUpAndThrown)
{
    animation_table[last_frame][25] = 11;
    int i = add_item(ITEM_BOMB, 200.0f, 200.0f);
    items[i][7] = 40;
    items[i][9] = 10;
    // The first touch lights the bomb. The second touch, with fire held, picks it up without
    // lighting a second bomb slot.
    apply_item_touches();
    ASSERT_EQ(items[i][IT_TYPE], lit_bomb);
    control_fire = 1;
    apply_item_touches();
    ASSERT_EQ(held_item, i + 1);
    EXPECT_EQ(bombs[1][0], 0) << "lit once only";
    update_carried_item();
    EXPECT_EQ(itemf[i][W_X], 215.0f);
    control_fire = 0;
    player_xinc = 3.0f;
    // With fire released, the throw takes player_xinc of 3.
    update_carried_item();
    EXPECT_EQ(held_item, 0);
    EXPECT_EQ(itemf[i][W_XINC], 3.0f);
}

} // namespace
