// test_savegame.cpp: saved games: the file's layout, round trips, damaged and hostile files, failed saves.
#include "tests/game_test_util.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Lines of a file without lifts and without Message items.
enum { BASE_LINES = 8 + 9 + 20 + 10000 + 500 * 16 + 2000 + 1600 + 3200 + 100 + 600 };

// Where the sections of the rich game's file begin: it has two Message items
// (one text line each), a lift with 3 steps and a lift with 1 step.
enum {
    // Each section begins where the one before it ends. There are 8 player floats and 9 player
    // ints, 20 header words and 10000 block lines. The items take 500 × 16 words plus one text
    // line for each of the two Message items. After them come 2000 itemf lines, 1600 Ef lines and
    // 3200 Ei lines. A lift takes 16 lines plus 4 per step, so lift 0's three steps make 28 lines.
    // Lift 1 ends at BOMBS_START, and after that come 100 bomb lines and 600 bullet lines. Worked
    // through, RICH_LINES is BASE_LINES + 28 + 20 + 2 = 25587.
    PLAYER_START = 0, HEADER_START = 17, BLOCKS_START = 37, ITEMS_START = 10037,
    ITEMF_START = ITEMS_START + 8000 + 2, EF_START = ITEMF_START + 2000,
    EI_START = EF_START + 1600, LIFTS_START = EI_START + 3200,
    LIFT1_START = LIFTS_START + 16 + 3 * 4, BOMBS_START = LIFT1_START + 16 + 4,
    BULLETS_START = BOMBS_START + 100, RICH_LINES = BULLETS_START + 600
};

// The Message items of the rich game and the rocket and the bomb.
enum { TEXT_ITEM = 3, NO_TEXT_ITEM = 4, ROCKET_ITEM = 5, BOMB_ITEM_SLOT = 6, CARRIED_ITEM = 11 };

// A lift record copied by value so that it can be compared field by field. The record's name
// pointer is cleared and the text kept in name, so lifts are compared by their name's content, not
// its address.
struct lift_snapshot {
    bool present;
    lift rec;                   // name not used
    std::string name;
    bool step_present[MAX_LIFT_STEPS];
    lift_step steps[MAX_LIFT_STEPS];
};

// Everything a saved game holds, and the counts a load sets.
struct game_snapshot {
    float player_f[8];
    int player_i[9];
    int header[HEADER_WORDS];
    int blocks[LEVEL_CELLS][LEVEL_CELLS];
    int items[MAX_ITEMS][ITEM_WORDS];
    bool has_text[MAX_ITEMS];
    std::string texts[MAX_ITEMS];
    float itemf[MAX_ITEMS][ITEMF_WORDS];
    float Ef[MAX_ENEMIES][EF_WORDS];
    int Ei[MAX_ENEMIES][EI_WORDS];
    lift_snapshot lifts[MAX_LIFTS];
    int num_lifts;
    int bombs[MAX_BOMBS][BOMB_WORDS];
    int eb_active[MAX_BULLETS], eb_shape[MAX_BULLETS];
    float eb_x[MAX_BULLETS], eb_y[MAX_BULLETS], eb_xinc[MAX_BULLETS], eb_yinc[MAX_BULLETS];
    int player_bullets[MAX_BULLETS][PLAYER_BULLET_WORDS];
};

// These follow the order of the file's first eight lines; the layout test reads jump_phase at
// PLAYER_START + 6. take_snapshot and clear_running_game both walk this list.
float *player_float_vars[8] = {
    &player_x, &player_y, &health, &right_speed, &left_speed, &player_xinc, &jump_phase, &fall_phase
};
// These follow the order of the next nine lines of the file: lives at PLAYER_START + 8,
// frame_counter at +12, standing_on at +13, held_item at +14 and facing at +16.
int *player_int_vars[9] = {
    &lives, &current_level, &ammo, &level_time, &frame_counter, &standing_on, &held_item, &fire_held, &facing
};

std::unique_ptr<game_snapshot> take_snapshot()
{
    // Copies every table a saved game covers, so the running game can be compared before and after
    // a save or load with expect_same_game.
    auto s = std::make_unique<game_snapshot>();
    for (int i = 0; i < 8; i++)
        s->player_f[i] = *player_float_vars[i];
    for (int i = 0; i < 9; i++)
        s->player_i[i] = *player_int_vars[i];
    memcpy(s->header, level_header, sizeof s->header);
    memcpy(s->blocks, blocks, sizeof s->blocks);
    memcpy(s->items, items, sizeof s->items);
    for (int i = 0; i < MAX_ITEMS; i++) {
        // has_text records whether a text pointer exists at all. Alongside the text, it lets the
        // comparison tell a missing text from whatever message_text gives back.
        s->has_text[i] = item_messages[i] != NULL;
        s->texts[i] = message_text(i);
    }
    memcpy(s->itemf, itemf, sizeof s->itemf);
    memcpy(s->Ef, Ef, sizeof s->Ef);
    memcpy(s->Ei, Ei, sizeof s->Ei);
    for (int n = 0; n < MAX_LIFTS; n++) {
        lift_snapshot &l = s->lifts[n];
        l.present = lifts[n] != NULL;
        // The record is zeroed first, so an absent lift compares equal to another absent lift
        // instead of to leftover bytes.
        memset(&l.rec, 0, sizeof l.rec);
        if (l.present) {
            l.rec = *lifts[n];
            // The copied pointer is cleared so that the record never carries an address that a
            // later load may free. The name is compared only through the string copy.
            l.rec.name = NULL;
            l.name = lifts[n]->name;
        }
        for (int st = 0; st < MAX_LIFT_STEPS; st++) {
            l.step_present[st] = lift_steps[n][st] != NULL;
            // A missing step is stored as a value-initialized lift_step, so two missing steps
            // compare equal.
            l.steps[st] = l.step_present[st] ? *lift_steps[n][st] : lift_step{};
        }
    }
    // num_lifts is kept apart from the header's lift count; the tests check that a load sets both.
    s->num_lifts = num_lifts;
    memcpy(s->bombs, bombs, sizeof s->bombs);
    memcpy(s->eb_active, enemy_bullet_active, sizeof s->eb_active);
    memcpy(s->eb_shape, enemy_bullet_shape, sizeof s->eb_shape);
    memcpy(s->eb_x, enemy_bullet_x, sizeof s->eb_x);
    memcpy(s->eb_y, enemy_bullet_y, sizeof s->eb_y);
    memcpy(s->eb_xinc, enemy_bullet_xinc, sizeof s->eb_xinc);
    memcpy(s->eb_yinc, enemy_bullet_yinc, sizeof s->eb_yinc);
    memcpy(s->player_bullets, player_bullets, sizeof s->player_bullets);
    return s;
}

// A float as it comes back from the file's six decimals.
float as_written(float v)
{
    char buf[64];
    format_float(buf, sizeof buf, v);
    return parse_float(buf);
}

void round_floats(float *v, int n)
{
    for (int i = 0; i < n; i++)
        v[i] = as_written(v[i]);
}

// The snapshot's floats as a load gives them back.
void round_snapshot(game_snapshot *s)
{
    // Only the float tables are rounded. Ints pass through the file exactly.
    round_floats(s->player_f, 8);
    round_floats(&s->itemf[0][0], MAX_ITEMS * ITEMF_WORDS);
    round_floats(&s->Ef[0][0], MAX_ENEMIES * EF_WORDS);
    // Lift records mix ints and floats, so their four float fields are rounded one by one.
    for (lift_snapshot &l : s->lifts) {
        l.rec.x = as_written(l.rec.x);
        l.rec.y = as_written(l.rec.y);
        l.rec.xinc = as_written(l.rec.xinc);
        l.rec.yinc = as_written(l.rec.yinc);
    }
    for (float *t : { s->eb_x, s->eb_y, s->eb_xinc, s->eb_yinc })
        round_floats(t, MAX_BULLETS);
}

bool same_float(float a, float b)
{
    // NaN never equals itself, so two NaNs count as the same. A load keeps the NaN put into Ef.
    return a == b || (std::isnan(a) && std::isnan(b));
}

// The index of the first difference, -1 when none.
int first_difference(const int *a, const int *b, int n)
{
    // Giving the index of the first difference, not just a yes or no, makes a failed comparison
    // point at the word. Two-dimensional tables are passed flattened from their first element.
    for (int i = 0; i < n; i++)
        if (a[i] != b[i])
            return i;
    return -1;
}

int first_difference(const float *a, const float *b, int n)
{
    for (int i = 0; i < n; i++)
        if (!same_float(a[i], b[i]))
            return i;
    return -1;
}

void expect_same_lift(const lift_snapshot &a, const lift_snapshot &b, int n)
{
    SCOPED_TRACE("lift " + std::to_string(n));
    // A fatal assertion returns only from this helper. A lift present on one side and absent on
    // the other skips its own fields, but expect_same_game still compares the remaining lifts.
    ASSERT_EQ(a.present, b.present);
    EXPECT_EQ(a.name, b.name);
    const lift &x = a.rec, &y = b.rec;
    const float fa[] = { x.x, x.y, x.xinc, x.yinc }, fb[] = { y.x, y.y, y.xinc, y.yinc };
    EXPECT_EQ(first_difference(fa, fb, 4), -1);
    // Eleven int fields, compared together. The record's name is left out here because it is
    // checked through the name string above.
    const int ia[] = { x.x1, x.y1, x.x2, x.y2, x.w, x.h, x.col, x.current_step, x.ns, x.counter, x.mode };
    const int ib[] = { y.x1, y.y1, y.x2, y.y2, y.w, y.h, y.col, y.current_step, y.ns, y.counter, y.mode };
    EXPECT_EQ(first_difference(ia, ib, 11), -1);
    for (int s = 0; s < MAX_LIFT_STEPS; s++) {
        // A step present on only one side stops this lift's step comparison at that step.
        ASSERT_EQ(a.step_present[s], b.step_present[s]) << "step " << s;
        const lift_step &p = a.steps[s], &q = b.steps[s];
        EXPECT_TRUE(p.x == q.x && p.y == q.y && p.value == q.value && p.type == q.type) << "step " << s;
    }
}

void expect_same_game(const game_snapshot &a, const game_snapshot &b)
{
    // Each section is compared on its own, with a label, so a failure names the section that
    // differs.
    EXPECT_EQ(first_difference(a.player_f, b.player_f, 8), -1) << "player floats";
    EXPECT_EQ(first_difference(a.player_i, b.player_i, 9), -1) << "player ints";
    EXPECT_EQ(first_difference(a.header, b.header, HEADER_WORDS), -1) << "header";
    EXPECT_EQ(first_difference(&a.blocks[0][0], &b.blocks[0][0], LEVEL_CELLS * LEVEL_CELLS), -1) << "blocks";
    EXPECT_EQ(first_difference(&a.items[0][0], &b.items[0][0], MAX_ITEMS * ITEM_WORDS), -1) << "items";
    for (int i = 0; i < MAX_ITEMS; i++) {
        EXPECT_EQ(a.has_text[i], b.has_text[i]) << "text of item " << i;
        EXPECT_EQ(a.texts[i], b.texts[i]) << "text of item " << i;
    }
    EXPECT_EQ(first_difference(&a.itemf[0][0], &b.itemf[0][0], MAX_ITEMS * ITEMF_WORDS), -1) << "itemf";
    EXPECT_EQ(first_difference(&a.Ef[0][0], &b.Ef[0][0], MAX_ENEMIES * EF_WORDS), -1) << "Ef";
    EXPECT_EQ(first_difference(&a.Ei[0][0], &b.Ei[0][0], MAX_ENEMIES * EI_WORDS), -1) << "Ei";
    for (int n = 0; n < MAX_LIFTS; n++)
        expect_same_lift(a.lifts[n], b.lifts[n], n);
    EXPECT_EQ(a.num_lifts, b.num_lifts);
    EXPECT_EQ(first_difference(&a.bombs[0][0], &b.bombs[0][0], MAX_BOMBS * BOMB_WORDS), -1) << "bombs";
    EXPECT_EQ(first_difference(a.eb_active, b.eb_active, MAX_BULLETS), -1) << "enemy shots";
    EXPECT_EQ(first_difference(a.eb_shape, b.eb_shape, MAX_BULLETS), -1) << "enemy shots";
    EXPECT_EQ(first_difference(a.eb_x, b.eb_x, MAX_BULLETS), -1) << "enemy shots";
    EXPECT_EQ(first_difference(a.eb_y, b.eb_y, MAX_BULLETS), -1) << "enemy shots";
    EXPECT_EQ(first_difference(a.eb_xinc, b.eb_xinc, MAX_BULLETS), -1) << "enemy shots";
    EXPECT_EQ(first_difference(a.eb_yinc, b.eb_yinc, MAX_BULLETS), -1) << "enemy shots";
    EXPECT_EQ(first_difference(&a.player_bullets[0][0], &b.player_bullets[0][0],
                               MAX_BULLETS * PLAYER_BULLET_WORDS), -1) << "player shots";
}

// The braces give each step as type, value, x, y. The layout test bears this out: step 1 of
// {STEP_MOVE, 15, 300, 200} has its x line read as 300.
void make_lift(int n, const char *name, int w, int h, int col, std::initializer_list<lift_step> steps)
{
    ASSERT_EQ(construct_lift(n, name, w, h, col, (int)steps.size()), 1);
    int s = 0;
    for (const lift_step &st : steps)
        ASSERT_EQ(construct_lift_step(n, s++, st.x, st.y, st.value, st.type), 1);
    reset_lift(n);
    // The lift count becomes n + 1, so lifts must be made in rising order. Making lift 2 after
    // lifts 0 and 1 leaves the count at 3.
    num_lifts = level_header[HDR_LIFT_COUNT] = n + 1;
}

void clear_running_game()
{
    // After the level is cleared, every player variable and every table a saved game holds is
    // zeroed, so nothing from a previous test or game leaks into a snapshot.
    clear_level();
    for (float *v : player_float_vars)
        *v = 0.0f;
    for (int *v : player_int_vars)
        *v = 0;
    memset(itemf, 0, sizeof itemf);
    memset(bombs, 0, sizeof bombs);
    memset(Ei, 0, sizeof Ei);
    memset(Ef, 0, sizeof Ef);
    clear_shots();
}

void set_rich_player()
{
    // Most values are exact in binary with few decimals, so they come back unchanged from the
    // file's six decimals.
    player_x = 512.5f;
    player_y = 301.25f;
    health = 87.5f;
    right_speed = 2.75f;
    left_speed = 0.125f;
    player_xinc = -3.5f;
    jump_phase = 1.0471976f;        // not a six-decimal number: it comes back rounded
    fall_phase = 0.0f;
    lives = 3;
    current_level = 7;
    ammo = 42;
    level_time = 4321;
    frame_counter = 98765;
    // A standing_on of 32 + n names lift n. The hostile cases refuse 34 (no lift 2) and 1.
    standing_on = 33;               // lift 1
    held_item = CARRIED_ITEM + 1;
    fire_held = 1;
    facing = 0;
}

void set_rich_level()
{
    // Every header word gets a distinct value. The item and enemy counts are then brought into
    // range. The lift count is set later by make_lift, which is why lifts are made after the
    // level.
    for (int w = 0; w < HEADER_WORDS; w++)
        level_header[w] = 1000 + w;
    level_header[HDR_ITEM_COUNT] = 40;
    level_header[HDR_ENEMY_COUNT] = 10;
    for (int x = 0; x < LEVEL_CELLS; x++)
        for (int y = 0; y < LEVEL_CELLS; y++)
            blocks[x][y] = (x * 7 + y * 3) % 256;
    blocks[50][60] = MAP_TRANSLUCENT_BLOCK;
    for (int w = 0; w < ITEM_WORDS; w++)
        items[CARRIED_ITEM][w] = w == IT_TYPE ? ITEM_KEY : -7 * w;
    items[TEXT_ITEM][IT_TYPE] = ITEM_MESSAGE;
    items[TEXT_ITEM][IT_X] = 40;
    // The carriage return is written as "~", so the text stays on one line and the file holds no
    // '\r'.
    ASSERT_EQ(set_message_text(TEXT_ITEM, "A\rB"), 1);
    items[NO_TEXT_ITEM][IT_TYPE] = ITEM_MESSAGE;       // a Cloner's copy has no text
    items[ROCKET_ITEM][IT_TYPE] = flying_rocket;
    items[ROCKET_ITEM][10] = 1280;
    itemf[ROCKET_ITEM][0] = 100.5f;
    itemf[ROCKET_ITEM][1] = 200.25f;
    itemf[ROCKET_ITEM][2] = -3.5f;
    itemf[ROCKET_ITEM][3] = 1.75f;
    items[BOMB_ITEM_SLOT][IT_TYPE] = lit_bomb;
    itemf[BOMB_ITEM_SLOT][0] = 240.0f;
    itemf[BOMB_ITEM_SLOT][1] = 80.0f;
    // Word 0 is the item slot plus 32, giving 38 here for the lit bomb in slot 6. It is followed
    // by the timer (40), step (4), size (60) and pending flag (1). The hostile bomb cases refuse
    // word 0 values of 7 and 532.
    const int bomb[BOMB_WORDS] = { BOMB_ITEM_SLOT + 32, 40, 4, 60, 1 };
    memcpy(bombs[2], bomb, sizeof bomb);
}

void set_rich_enemies()
{
    for (int e = 0; e < 3; e++) {
        for (int w = 0; w < EI_WORDS; w++)
            Ei[e][w] = e * 100 + w - 16;
        for (int w = 0; w < EF_WORDS; w++)
            Ef[e][w] = (float)e + (float)w / 4.0f - 1.5f;
    }
    // The types overwrite the EI_TYPE word filled by the loop above.
    Ei[0][EI_TYPE] = ENEMY_BOUNCER;
    Ei[1][EI_TYPE] = ENEMY_FLAPPER;
    Ei[2][EI_TYPE] = ENEMY_DYING;
    Ef[1][EF_HEALTH_DECREMENT] = NAN;       // a level may hold one; play copes with it
}

// Lift 0 halfway through its second step's move; lift 1 waiting.
void set_rich_lifts()
{
    // Three steps for lift 0 and one for lift 1 give 16 + 12 and 16 + 4 lines. These match
    // LIFT1_START and BOMBS_START.
    make_lift(0, "Up and over", 3, 1, 9, {
        { STEP_MOVE, 20, 100, 400 }, { STEP_MOVE, 15, 300, 200 }, { STEP_LOOP, 0, 0, 0 } });
    make_lift(1, "Second", 2, 2, 4, { { STEP_WAIT, 80, 600, 600 } });
    lift *l = lifts[0];
    l->current_step = 1;
    // Lift 0 starts its second step's move and is then moved 7 frames by hand. Its position
    // advances by 7 increments and its box is rebuilt from the new corner: 3 blocks of 20 make x2
    // = x1 + 59, and 1 block makes y2 = y1 + 19. Its counter also drops by 7. The round trip then
    // expects the lift still moving.
    start_lift_move(0, 1);
    l->x += 7.0f * l->xinc;
    l->y += 7.0f * l->yinc;
    l->x1 = (int)l->x;
    l->y1 = (int)l->y;
    l->x2 = l->x1 + 59;
    l->y2 = l->y1 + 19;
    l->counter -= 7;
    lifts[1]->counter = 33;
}

void set_rich_shots()
{
    // Enemy shots go in the first slot, a middle slot and the last slot of the 50 bullet slots.
    const int eb[] = { 0, 17, 49 };
    for (int k = 0; k < 3; k++) {
        int i = eb[k];
        enemy_bullet_active[i] = 1;
        enemy_bullet_shape[i] = 1054 + k;
        enemy_bullet_x[i] = 10.5f * (k + 1);
        enemy_bullet_y[i] = 700.25f - k;
        enemy_bullet_xinc[i] = -2.125f;
        enemy_bullet_yinc[i] = 0.75f * k;
    }
    // A player shot, with 900 as word 2 and -12 as word 4. The copy in slot 49 gets +12 as word 4,
    // so the file's second-last line tells it apart.
    const int pb[PLAYER_BULLET_WORDS] = { 1, 0, 900, 350, -12, 0 };
    memcpy(player_bullets[4], pb, sizeof pb);
    memcpy(player_bullets[49], pb, sizeof pb);
    player_bullets[49][4] = 12;
}

class SavedGame : public GameTest {
protected:
    // The game is cleared on both sides of each test, so every test starts from zeros and leaves
    // none of its lifts or texts behind.
    void SetUp() override
    {
        GameTest::SetUp();
        clear_running_game();
    }
    void TearDown() override
    {
        clear_running_game();
        GameTest::TearDown();
    }

    static void make_rich_game()
    {
        // The order matters: set_rich_level writes 1000 + w into every header word, including the
        // lift count, and set_rich_lifts then sets the count to 2.
        set_rich_player();
        set_rich_level();
        set_rich_enemies();
        set_rich_lifts();
        set_rich_shots();
    }

    // A running game that differs from the rich one everywhere a load would show.
    static void make_other_game()
    {
        // This game differs from the rich one, and a refused load must leave it untouched. Its
        // "keep me" text is checked after each refusal.
        clear_running_game();
        player_x = 40.0f;
        health = 12.0f;
        lives = 1;
        current_level = 2;
        level_header[HDR_ITEM_COUNT] = 1;
        blocks[1][1] = 130;
        items[0][IT_TYPE] = ITEM_MESSAGE;
        ASSERT_EQ(set_message_text(0, "keep me"), 1);
        make_lift(0, "running", 1, 1, 3, { { STEP_WAIT, 5, 20, 20 }, { STEP_LOOP, 0, 0, 0 } });
        Ei[5][EI_TYPE] = ENEMY_CANNON;
        bombs[0][0] = 32;
        enemy_bullet_active[3] = 1;
    }

    // The rich game's file as lines.
    static std::vector<std::string> rich_lines()
    {
        // The write uses EXPECT, so a failed write is reported while the test goes on to read
        // whatever file is there.
        make_rich_game();
        EXPECT_EQ(write_saved_game("rich.vsg"), 1);
        return read_lines("rich.vsg");
    }
};

} // namespace

// ---------------------------------------------------------------------------
// The file
// ---------------------------------------------------------------------------

TEST_F(SavedGame, LinesFollowTheSectionLayout)
{
    std::vector<std::string> lines = rich_lines();
    // The exact count shows that no section is longer or shorter than the layout.
    ASSERT_EQ((int)lines.size(), RICH_LINES);
    struct { int line; const char *text; } cases[] = {
        { PLAYER_START, "512.500000" },
        { PLAYER_START + 6, "1.047198" },                // jump_phase
        { PLAYER_START + 8, "3" },                       // lives
        { PLAYER_START + 12, "98765" },                  // frame_counter
        { PLAYER_START + 16, "0" },                      // facing
        { HEADER_START, "1000" },
        { HEADER_START + HDR_LIFT_COUNT, "2" },
        { BLOCKS_START + 1, "3" },                       // blocks[0][1]: y runs within x
        { BLOCKS_START + 100, "7" },                     // blocks[1][0]
        { BLOCKS_START + 50 * 100 + 60, "169" },
        { ITEMS_START + TEXT_ITEM * 16, "10" },
        { ITEMS_START + TEXT_ITEM * 16 + 16, "A~B" },
        { ITEMS_START + NO_TEXT_ITEM * 16 + 17, "" },    // the line after its 16 words
        { ITEMS_START + NO_TEXT_ITEM * 16 + 18, "98" },  // the rocket's type
        { ITEMF_START + ROCKET_ITEM * 4 + 2, "-3.500000" },
        { LIFTS_START + 12, "3" },                       // ns
        { LIFTS_START + 15, "Up and over" },
        { LIFTS_START + 16 + 4, "300" },                 // step 1's x
        { LIFT1_START + 15, "Second" },
        { BOMBS_START + 2 * 5, "38" },
        { BULLETS_START, "1" },
        { BULLETS_START + 1, "1054" },
        { BULLETS_START + 2, "10.500000" },
        { BULLETS_START + 4 * 12 + 6, "1" },             // slot 4's player shot: active
        { BULLETS_START + 4 * 12 + 8, "900" },
        { RICH_LINES - 2, "12" },                        // slot 49's player shot: xinc
    };
    for (const auto &c : cases)
        EXPECT_EQ(lines[c.line], c.text) << "line " << c.line;
    // Checks the whole file for '\r': the "A\rB" text must be encoded, and the lines must end in
    // "\n" alone.
    EXPECT_EQ(read_bytes("rich.vsg").find('\r'), std::string::npos);
}

TEST_F(SavedGame, LineCountGrowsWithEachLiftAndMessage)
{
    // Each lift adds 16 lines plus 4 per step. Each Message item adds one text line even when it
    // has no text, as items 100 and 101 have none here.
    struct { int steps; int messages; int lines; } cases[] = {
        { 0, 0, BASE_LINES },                       // no lifts: an empty lift section
        { 3, 0, BASE_LINES + 16 + 12 },
        { 1, 2, BASE_LINES + 16 + 4 + 2 },
        { 20, 0, BASE_LINES + 16 + 80 },
    };
    for (const auto &c : cases) {
        clear_running_game();
        if (c.steps > 0) {
            ASSERT_EQ(construct_lift(0, "L", 1, 1, 2, c.steps), 1);
            for (int s = 0; s < c.steps; s++)
                ASSERT_EQ(construct_lift_step(0, s, 20 * s, 40, 10, STEP_MOVE), 1);
            reset_lift(0);
            level_header[HDR_LIFT_COUNT] = num_lifts = 1;
        }
        for (int m = 0; m < c.messages; m++)
            items[100 + m][IT_TYPE] = ITEM_MESSAGE;
        ASSERT_EQ(write_saved_game("count.vsg"), 1);
        EXPECT_EQ((int)read_lines("count.vsg").size(), c.lines) << c.steps << " steps";
    }
}

// ---------------------------------------------------------------------------
// Round trips
// ---------------------------------------------------------------------------

TEST_F(SavedGame, RoundTripRestoresEveryField)
{
    make_rich_game();
    auto before = take_snapshot();
    // The expected state is rounded the way the file rounds it, so the comparison after the load
    // is exact.
    round_snapshot(before.get());
    ASSERT_EQ(write_saved_game("rich.vsg"), 1);

    clear_running_game();
    // These start non-zero so the checks below show that a load resets them.
    level_done = 1;
    message_timer = 50;
    pop_up_item = 4;
    pop_up_timer = 20;
    ASSERT_EQ(read_saved_game("rich.vsg"), 1);
    // A message count of zero means the load reported no error.
    EXPECT_EQ(message_count, 0);

    auto after = take_snapshot();
    expect_same_game(*before, *after);
    EXPECT_EQ(message_text(TEXT_ITEM), std::string("A\rB"));
    EXPECT_EQ(item_messages[NO_TEXT_ITEM], nullptr);
    EXPECT_TRUE(std::isnan(Ef[1][EF_HEALTH_DECREMENT]));
    EXPECT_EQ(num_lifts, 2);
    EXPECT_EQ(level_header[HDR_LIFT_COUNT], 2);
    EXPECT_EQ(lifts[0]->mode, lift_moving);
    EXPECT_EQ(level_done, 0);
    EXPECT_EQ(message_timer, 0);
    EXPECT_EQ(pop_up_timer, 0);
    EXPECT_EQ(frame_counter, 98765);
    // A load sets the last-change time of the animation sequences to the loaded frame_counter. The
    // first, a middle and the last sequence are sampled.
    for (int s : { 0, 9, 255 })
        EXPECT_EQ(animation_table[last_change][s], 98765) << "sequence " << s;
}

// A game loaded over a running one keeps nothing of it: lifts, steps and
// texts beyond the file's are gone, the rest replaced.
TEST_F(SavedGame, LoadReplacesRunningGameWithMoreLifts)
{
    clear_running_game();
    // A smaller game with one lift of two steps. The rich game loaded after it gives lift 0 three
    // steps, and lifts 1 and 2 plus a text on item 200 are added.
    player_x = 60.0f;
    level_header[HDR_ITEM_COUNT] = 2;
    items[7][IT_TYPE] = ITEM_MESSAGE;
    make_lift(0, "only", 1, 1, 2, { { STEP_WAIT, 5, 20, 20 }, { STEP_MOVE, 10, 20, 80 } });
    ASSERT_EQ(write_saved_game("one.vsg"), 1);
    auto saved = take_snapshot();
    round_snapshot(saved.get());

    make_rich_game();
    make_lift(2, "third", 1, 1, 5, { { STEP_WAIT, 5, 0, 0 } });
    ASSERT_EQ(set_message_text(200, "stale"), 1);
    ASSERT_EQ(read_saved_game("one.vsg"), 1);

    expect_same_game(*saved, *take_snapshot());
    EXPECT_EQ(lifts[1], nullptr);
    EXPECT_EQ(lifts[2], nullptr);
    // Lift 0 had three steps, so the file's two-step lift must leave no third step behind.
    EXPECT_EQ(lift_steps[0][2], nullptr);       // lift 0 had 3 steps before
    EXPECT_EQ(item_messages[200], nullptr);
    EXPECT_EQ(num_lifts, 1);
}

TEST_F(SavedGame, CrLfFileReadsTheSame)
{
    std::vector<std::string> lines = rich_lines();
    auto saved = take_snapshot();
    round_snapshot(saved.get());
    // The same lines are joined with "\r\n". The reader must drop the '\r' and still return the
    // text as "A\rB" from its "~" form.
    write_lines("dos.vsg", lines, "\r\n");

    clear_running_game();
    ASSERT_EQ(read_saved_game("dos.vsg"), 1);
    EXPECT_EQ(message_count, 0);
    expect_same_game(*saved, *take_snapshot());
    EXPECT_EQ(message_text(TEXT_ITEM), std::string("A\rB"));
    EXPECT_EQ(lifts[0]->name, std::string("Up and over"));
}

TEST_F(SavedGame, LoadRedrawsLevelPictures)
{
    // Shape 5 gets a known map colour and picture, so the redrawn level map and level bitmap can
    // be sampled.
    int old_color = shape_map_colors[5];
    shape_map_colors[5] = 33;
    clear_to_color(shape_bitmaps[5], 77);
    blocks[10][20] = 5;
    blocks[30][40] = MAP_TRANSLUCENT_BLOCK;
    make_lift(0, "path", 1, 1, 9, { { STEP_MOVE, 20, 100, 400 }, { STEP_MOVE, 20, 300, 400 } });
    ASSERT_EQ(write_saved_game("pic.vsg"), 1);

    clear_running_game();
    clear_to_color(level_map, 7);
    clear_to_color(level_bitmap, 7);
    ASSERT_EQ(read_saved_game("pic.vsg"), 1);

    // The level map has one pixel per cell. A shape block takes its map colour, and the
    // translucent block's cell is drawn as 0.
    EXPECT_EQ(getpixel(level_map, 10, 20), 33);
    EXPECT_EQ(getpixel(level_map, 30, 40), 0);
    EXPECT_EQ(getpixel(level_map, 0, 0), 241);
    // The level bitmap draws cells 20 pixels wide. Pixel (205, 405) lies inside cell (10, 20) and
    // shows the shape's fill.
    EXPECT_EQ(getpixel(level_bitmap, 10 * 20 + 5, 20 * 20 + 5), 77);
    EXPECT_EQ(getpixel(level_bitmap, 300 + 10, 400 + 11), 9 + 80);    // the ring round a move step's dot
    shape_map_colors[5] = old_color;
}

// Whatever item types the level reader takes, a game saved on that level
// loads back.
TEST_F(SavedGame, GameOnLevelWithAnyItemTypesLoadsBack)
{
    // The types include extremes and ones past the reader's bounds. After load_level they have
    // been settled, so the saved game is compared against the state as loaded, not against these
    // raw types.
    static const int types[] = { 16, 97, 100, -1, 12345, INT_MAX, INT_MIN };
    clear_running_game();
    for (int i = 0; i < (int)(sizeof types / sizeof types[0]); i++) {
        items[i][IT_TYPE] = types[i];
        items[i][IT_X] = 40 * i;
    }
    level_header[HDR_ITEM_COUNT] = (int)(sizeof types / sizeof types[0]);
    ASSERT_EQ(save_level(9), 1);
    clear_running_game();
    ASSERT_EQ(load_level(9, 0), 1);
    auto loaded = take_snapshot();
    ASSERT_EQ(write_saved_game("odd.vsg"), 1);

    clear_running_game();
    ASSERT_EQ(read_saved_game("odd.vsg"), 1);
    EXPECT_EQ(message_count, 0);
    expect_same_game(*loaded, *take_snapshot());
    // Types as the level reader keeps them: words beyond its bounds are settled.
    for (int i = 0; i < (int)(sizeof types / sizeof types[0]); i++)
        EXPECT_EQ(items[i][IT_TYPE], settle_word(types[i]));
}

TEST_F(SavedGame, OverlongMessageLineIsCutAndTheRestStillReads)
{
    make_rich_game();
    // The 3000-character text is cut to 2000 on reading. The rest of the line must be skipped so
    // that later sections, such as lift 1's name, still line up.
    std::string text(3000, 'x');
    ASSERT_EQ(set_message_text(TEXT_ITEM, text.c_str()), 1);
    ASSERT_EQ(write_saved_game("long.vsg"), 1);
    clear_running_game();
    ASSERT_EQ(read_saved_game("long.vsg"), 1);
    EXPECT_EQ(message_text(TEXT_ITEM), std::string(2000, 'x'));
    EXPECT_EQ(lifts[1]->name, std::string("Second"));
}

// ---------------------------------------------------------------------------
// Damaged and hostile files: one message, and the running game goes on as it was
// ---------------------------------------------------------------------------

struct bad_file_case {
    const char *what;
    // Counted from the start of the file. Zero gives an empty file.
    int keep_lines;         // the file is cut after this many lines (-1: not cut)
    // The new value is put in before the file is cut.
    int line;               // a line given another value (-1: none)
    const char *value;
    const char *message;
};

class DamagedSavedGame : public SavedGame {
protected:
    // Writes the damaged file and sets up a running game. The read must then fail with exactly one
    // message with the expected text. The running game, including level_done and message_timer
    // (both reset by a successful load), must be unchanged.
    void expect_refused(const std::vector<std::string> &lines, const bad_file_case &c)
    {
        SCOPED_TRACE(c.what);
        std::vector<std::string> bad = lines;
        if (c.line >= 0)
            bad[c.line] = c.value;
        if (c.keep_lines >= 0)
            bad.resize(c.keep_lines);
        write_lines("bad.vsg", bad);

        make_other_game();
        level_done = 1;
        message_timer = 9;
        auto running = take_snapshot();
        // The count is reset after the snapshot so that only the read's own messages are counted.
        message_count = 0;
        EXPECT_EQ(read_saved_game("bad.vsg"), 0);
        EXPECT_EQ(message_count, 1);
        EXPECT_STREQ(last_message, c.message);
        expect_same_game(*running, *take_snapshot());
        EXPECT_EQ(message_text(0), std::string("keep me"));
        EXPECT_EQ(level_done, 1);
        EXPECT_EQ(message_timer, 9);
    }
};

TEST_F(DamagedSavedGame, FileCutInsideEachSection)
{
    std::vector<std::string> lines = rich_lines();
    // Damage in the player, header or blocks sections gets the plain message. From the items on,
    // the message names the section being read; each message ends with a space.
    const bad_file_case cases[] = {
        { "empty", 0, -1, "", "Error reading bad.vsg " },
        { "player floats", PLAYER_START + 3, -1, "", "Error reading bad.vsg " },
        { "player ints", PLAYER_START + 12, -1, "", "Error reading bad.vsg " },
        { "header", HEADER_START + 4, -1, "", "Error reading bad.vsg " },
        { "blocks", BLOCKS_START + 5000, -1, "", "Error reading bad.vsg " },
        { "items", ITEMS_START + 20, -1, "", "Error reading items in bad.vsg " },
        { "message text", ITEMS_START + TEXT_ITEM * 16 + 16, -1, "", "Error reading items in bad.vsg " },
        { "itemf", ITEMF_START + 1000, -1, "", "Error reading itemf in bad.vsg " },
        { "Ef", EF_START + 5, -1, "", "Error reading Ef in bad.vsg " },
        { "Ei", EI_START + 3199, -1, "", "Error reading Ei in bad.vsg " },
        { "lift floats", LIFTS_START + 2, -1, "", "Error reading lifts in bad.vsg " },
        { "lift name", LIFTS_START + 15, -1, "", "Error reading lifts in bad.vsg " },
        { "lift steps", LIFTS_START + 20, -1, "", "Error reading lifts in bad.vsg " },
        { "second lift", LIFT1_START + 17, -1, "", "Error reading lifts in bad.vsg " },
        { "bombs", BOMBS_START + 50, -1, "", "Error reading bombs in bad.vsg " },
        { "bullets", BULLETS_START + 1, -1, "", "Error reading bullets in bad.vsg " },
        { "last line", RICH_LINES - 1, -1, "", "Error reading bullets in bad.vsg " },
    };
    for (const bad_file_case &c : cases)
        expect_refused(lines, c);
}

TEST_F(DamagedSavedGame, LastLineWithoutLineEndIsMissing)
{
    // A file that lacks only its final newline is refused: its last line counts as missing, so the
    // error falls in the bullets section.
    rich_lines();
    std::string bytes = read_bytes("rich.vsg");
    ASSERT_EQ(bytes.back(), '\n');
    bytes.pop_back();
    write_bytes("bad.vsg", bytes);
    make_other_game();
    auto running = take_snapshot();
    EXPECT_EQ(read_saved_game("bad.vsg"), 0);
    EXPECT_EQ(message_count, 1);
    EXPECT_STREQ(last_message, "Error reading bullets in bad.vsg ");
    expect_same_game(*running, *take_snapshot());
}

TEST_F(DamagedSavedGame, HostileValuesAreRefused)
{
    std::vector<std::string> lines = rich_lines();
    const char *player = "Error reading bad.vsg ";
    const char *lift_msg = "Error reading lifts in bad.vsg ";
    const int ns = LIFTS_START + 12, step = LIFTS_START + 11;
    // Counts past the tables, counts too large for an int, and negative counts are refused. So are
    // a step count of 0 or above 20, a current step outside 0..ns-1 (3 here, where ns is 3), and
    // non-finite lift or player floats. A held item of 501 and bomb item numbers naming no slot,
    // such as 7 and 532 (slot 500), are refused too.
    const bad_file_case cases[] = {
        { "lift count 50", -1, HEADER_START + HDR_LIFT_COUNT, "50", player },
        { "lift count 21", -1, HEADER_START + HDR_LIFT_COUNT, "21", player },
        { "lift count -1", -1, HEADER_START + HDR_LIFT_COUNT, "-1", player },
        { "huge lift count", -1, HEADER_START + HDR_LIFT_COUNT, "99999999999", player },
        { "item count 501", -1, HEADER_START + HDR_ITEM_COUNT, "501", player },
        { "huge enemy count", -1, HEADER_START + HDR_ENEMY_COUNT, "2147483647", player },
        { "ns 0", -1, ns, "0", lift_msg },
        { "ns 21", -1, ns, "21", lift_msg },
        { "ns negative", -1, ns, "-2147483648", lift_msg },
        { "current step past ns", -1, step, "3", lift_msg },
        { "current step -1", -1, step, "-1", lift_msg },
        { "lift x NaN", -1, LIFTS_START, "nan", lift_msg },
        { "lift yinc infinite", -1, LIFTS_START + 3, "inf", lift_msg },
        { "lift xinc huge", -1, LIFTS_START + 2, "1e999", lift_msg },
        { "player x NaN", -1, PLAYER_START, "nan", player },
        { "health -NaN", -1, PLAYER_START + 2, "-nan", player },
        { "fall phase infinite", -1, PLAYER_START + 7, "-inf", player },
        { "standing on no lift", -1, PLAYER_START + 13, "34", player },
        { "standing on 1", -1, PLAYER_START + 13, "1", player },
        { "held item 501", -1, PLAYER_START + 14, "501", player },
        { "bomb names no item", -1, BOMBS_START + 5, "7", "Error reading bombs in bad.vsg " },
        { "bomb past the items", -1, BOMBS_START + 10, "532", "Error reading bombs in bad.vsg " },
    };
    for (const bad_file_case &c : cases)
        expect_refused(lines, c);
}

TEST_F(DamagedSavedGame, MissingFileIsReportedOnce)
{
    make_other_game();
    auto running = take_snapshot();
    EXPECT_EQ(read_saved_game("nowhere/none.vsg"), 0);
    EXPECT_EQ(message_count, 1);
    // Only the file name is reported; the folders of the path are dropped.
    EXPECT_STREQ(last_message, "Error reading none.vsg ");
    expect_same_game(*running, *take_snapshot());
}

// The selector hands over a whole path: the message names the file only, and
// a long name moves it left so that all of it is on the screen. Under it the
// prompt says that a key goes on, whole and on its own line.
TEST_F(DamagedSavedGame, ErrorNamesTheFileAndFitsTheScreen)
{
    struct { const char *path, *message; } cases[] = {
        { "deep/folders/of/a/home/bad.vsg", "Error reading items in bad.vsg " },
        { "deep/a_saved_game_with_a_name_long_enough_to_run_off.vsg",
          "Error reading items in a_saved_game_with_a_name_long_enough_to_run_off.vsg " },
    };
    std::vector<std::string> lines = rich_lines();
    lines.resize(ITEMS_START + 20);
    std::filesystem::create_directories("deep/folders/of/a/home");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        write_lines(c.path, lines);
        clear_bitmap(screen);
        // Messages are drawn for this read only and silenced again after it, so other tests draw
        // nothing.
        messages_silenced = 0;          // drawn; no keyboard, so no wait
        EXPECT_EQ(read_saved_game(c.path), 0);
        messages_silenced = 1;
        EXPECT_STREQ(last_message, c.message);

        // Every pixel of the text is on the screen: as many as on a wide bitmap.
        BITMAP *wide = create_bitmap_ex(8, 2000, 8);
        clear_bitmap(wide);
        // The message is drawn in colour 1 on a bitmap 2000 pixels wide and counted. Finding the
        // same count on the cleared screen shows that no pixel was clipped off its edges.
        textout_ex(wide, font, c.message, 0, 0, 1, -1);
        int whole = 0, shown = 0;
        for (int x = 0; x < wide->w; x++)
            for (int y = 0; y < 8; y++)
                whole += getpixel(wide, x, y) == 1;
        for (int x = 0; x < screen->w; x++)
            for (int y = 0; y < screen->h; y++)
                shown += getpixel(screen, x, y) == 1;
        EXPECT_GT(whole, 0);
        EXPECT_EQ(shown, whole);

        clear_bitmap(wide);
        textout_ex(wide, font, any_key_prompt, 0, 0, PROMPT_COLOUR, -1);
        // The prompt's pixels must all lie at or below message_y + 10, none above. For example, on
        // a 480-pixel-high screen message_y is 370, so every prompt pixel must have y of at least
        // 380. The prompt must also be drawn exactly once, whole.
        int prompt = 0, below = 0, elsewhere = 0, message_y = screen->h * 3 / 4 + 10;
        for (int x = 0; x < wide->w; x++)
            for (int y = 0; y < 8; y++)
                prompt += getpixel(wide, x, y) == PROMPT_COLOUR;
        for (int x = 0; x < screen->w; x++)
            for (int y = 0; y < screen->h; y++) {
                int mine = getpixel(screen, x, y) == PROMPT_COLOUR;
                below += mine && y >= message_y + 10;
                elsewhere += mine && y < message_y + 10;
            }
        destroy_bitmap(wide);
        EXPECT_GT(prompt, 0);
        EXPECT_EQ(below, prompt);
        EXPECT_EQ(elsewhere, 0);
    }
}

// ---------------------------------------------------------------------------
// Saving that fails
// ---------------------------------------------------------------------------

TEST_F(SavedGame, FailedSaveLeavesExistingFileIntact)
{
    make_rich_game();
    std::filesystem::create_directory("keep");
    write_bytes("keep/game.vsg", "an earlier game\n");
    // A folder takes the temporary file's name, so the save cannot create it. The earlier file
    // must be left as it was.
    std::filesystem::create_directory("keep/game.vsg.tmp");     // the temporary file can't be made
    EXPECT_EQ(write_saved_game("keep/game.vsg"), 0);
    EXPECT_EQ(read_bytes("keep/game.vsg"), "an earlier game\n");
    // A save into a missing folder fails and does not create the folder.
    EXPECT_EQ(write_saved_game("missing/game.vsg"), 0);
    EXPECT_FALSE(std::filesystem::exists("missing"));
}

TEST_F(SavedGame, SaveIntoUnwritableFolderFails)
{
    // Root ignores folder permissions, so the write would succeed there.
    if (geteuid() == 0)
        GTEST_SKIP() << "folder permissions do not bind root";
    make_rich_game();
    std::filesystem::create_directory("ro");
    write_bytes("ro/game.vsg", "an earlier game\n");
    ASSERT_EQ(chmod("ro", 0555), 0);
    EXPECT_EQ(write_saved_game("ro/game.vsg"), 0);
    // Write permission is restored so that the folder can be changed and removed afterwards.
    chmod("ro", 0755);
    EXPECT_EQ(read_bytes("ro/game.vsg"), "an earlier game\n");
    EXPECT_FALSE(std::filesystem::exists("ro/game.vsg.tmp"));
}

// A header that counts a lift with no record would give a file that cannot
// be read back: nothing is written.
TEST_F(SavedGame, LiftsMissingFromTheTablesAreNotSaved)
{
    make_rich_game();
    write_bytes("game.vsg", "an earlier game\n");
    // A lift count of 3 names a lift with no record. Then, with the count back at 2, lift 0 still
    // counts 3 steps while its third step is gone. Both saves must write nothing and leave no
    // temporary file.
    level_header[HDR_LIFT_COUNT] = 3;
    EXPECT_EQ(write_saved_game("game.vsg"), 0);
    level_header[HDR_LIFT_COUNT] = 2;
    destroy_lift_step(0, 2);
    EXPECT_EQ(write_saved_game("game.vsg"), 0);
    EXPECT_EQ(read_bytes("game.vsg"), "an earlier game\n");
    EXPECT_FALSE(std::filesystem::exists("game.vsg.tmp"));
}

// Saving over an earlier game replaces it whole.
TEST_F(SavedGame, SaveReplacesEarlierFile)
{
    write_bytes("game.vsg", std::string(200000, 'z'));
    make_rich_game();
    ASSERT_EQ(write_saved_game("game.vsg"), 1);
    // The exact line count shows that no tail of the older, longer file survives.
    EXPECT_EQ((int)read_lines("game.vsg").size(), RICH_LINES);
    EXPECT_FALSE(std::filesystem::exists("game.vsg.tmp"));
}

// A bomb's timer, step and size can be no larger than lighting a bomb makes
// them, and it waits for its blast or has started it: anything else is refused.
TEST_F(DamagedSavedGame, BombWordsBeyondALitBombAreRefused)
{
    std::vector<std::string> lines = rich_lines();
    const char *bomb_msg = "Error reading bombs in bad.vsg ";
    // The bounds are worked out in long long, so limit ± 1 cannot overflow an int.
    const std::string over = std::to_string((long long)BOMB_WORD_LIMIT + 1);
    const std::string under = std::to_string(-(long long)BOMB_WORD_LIMIT - 1);
    // The cases change words of bomb 0 and bomb 1, five lines apart: timer, step, size and a
    // pending flag that is neither 0 nor 1.
    const bad_file_case cases[] = {
        { "timer past the limit", -1, BOMBS_START + 1, over.c_str(), bomb_msg },
        { "timer at the int limit", -1, BOMBS_START + 6, "2147483647", bomb_msg },
        { "step below the limit", -1, BOMBS_START + 2, under.c_str(), bomb_msg },
        { "size at the int limit", -1, BOMBS_START + 8, "-2147483648", bomb_msg },
        { "pending 2", -1, BOMBS_START + 4, "2", bomb_msg },
        { "pending -1", -1, BOMBS_START + 9, "-1", bomb_msg },
    };
    for (const bad_file_case &c : cases)
        expect_refused(lines, c);
}

TEST_F(SavedGame, BombWordsAtTheLimitAreKept)
{
    make_rich_game();
    // Bomb 3 names item slot 7 and holds each word exactly at its limit. All of them must come
    // back unchanged.
    bombs[3][0] = 32 + 7;
    bombs[3][1] = BOMB_WORD_LIMIT;
    bombs[3][2] = -BOMB_WORD_LIMIT;
    bombs[3][3] = BOMB_WORD_LIMIT;
    bombs[3][4] = 1;
    ASSERT_EQ(write_saved_game("game.vsg"), 1);
    // The table is cleared, so the values checked below can only come from the file.
    memset(bombs, 0, sizeof bombs);
    ASSERT_EQ(read_saved_game("game.vsg"), 1);
    EXPECT_EQ(bombs[3][1], BOMB_WORD_LIMIT);
    EXPECT_EQ(bombs[3][2], -BOMB_WORD_LIMIT);
    EXPECT_EQ(bombs[3][3], BOMB_WORD_LIMIT);
}
