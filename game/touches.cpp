// touches.cpp: what touching each kind of item does, the pick-up, and the key's camera flight.
#include "game/game.h"

#include <algorithm>
#include <cmath>

// Map colour given to each cell that a key's range clears.
int empty_cell_map_color = 241;
// Ceiling for ammo from bonuses: a bonus is refused once ammo reaches it, and a sum past it is cut
// back to it.
int ammo_max = 200;

// Word indexes into an item's row of itemf: its position and its vertical speed.
enum { IF_X = 0, IF_Y = 1, IF_YINC = 3 };

// Item words by type.
enum {
    // One word index means different things per type: word 8, for example, is the bullets of a
    // bonus, the exit's all-dead rule, a key's right column, a mine's damage, a warp's level and a
    // switch's on shape.
    DOOR_DEST_X = 6, DOOR_DEST_Y = 7,
    BONUS_HEALTH = 7, BONUS_BULLETS = 8, BONUS_TIME = 9,
    EXIT_ALL_DEAD = 8,
    KEY_X1 = 6, KEY_Y1 = 7, KEY_X2 = 8, KEY_Y2 = 9,
    MINE_DAMAGE = 8,
    BOMB_DAMAGE_RANGE = 7, BOMB_FUSE_LENGTH = 9,
    WARP_LEVEL = 8,
    SWITCH_STATE = 6, SWITCH_LAST_TOGGLE = 7, SWITCH_SHAPE_ON = 8, SWITCH_SHAPE_OFF = 9,
    SWITCH_BLOCK_A = 10, SWITCH_BLOCK_B = 11,
    SPRING_LENGTH = 6, SPRING_SPEED = 7
};

// bombs words
enum { BOMB_ITEM = 0, BOMB_TIMER = 1, BOMB_STEP = 2, BOMB_SIZE = 3, BOMB_PENDING = 4 };

// The bomb's fuse timer is its fuse length times this sequence's frame count; the rocket takes the
// shape value of sequence 26 once launched.
enum {
    BOMB_SEQUENCE = 25, LAUNCHED_ROCKET_SHAPE = FIRST_SEQUENCE_VALUE + 26,
    PLAYER_SEQUENCE = 9, PLAYER_UP_SEQUENCE = 10, PLAYER_DOWN_SEQUENCE = 11,
    FIRST_LEVEL_NUMBER = 1, LAST_LEVEL_NUMBER = 999,
    POP_UP_FRAMES = 120, SWITCH_ON_MAP_COLOR = 10, SWITCH_OFF_MAP_COLOR = 0
};

// An index outside the table is ignored. Only the type word changes, so the item's other words
// stay readable after the call; held_item counts from 1, so 0 means nothing is held.
void free_item(int i)
{
    if (i < 0 || i >= MAX_ITEMS)
        return;
    items[i][IT_TYPE] = ITEM_FREE;
    if (held_item == i + 1)
        held_item = 0;
}

// Keeps the block grid, the level picture and the one-pixel-per-cell map in step; cells outside
// the grid change none of them.
void paint_cell(int column, int row, int v, int map_color)
{
    if (column < 0 || column >= LEVEL_CELLS || row < 0 || row >= LEVEL_CELLS)
        return;
    blocks[column][row] = v;
    BITMAP *b = block_shape(v);
    if (b && level_bitmap)
        blit(b, level_bitmap, 0, 0, column * CELL_SIZE, row * CELL_SIZE, SHAPE_SIZE, SHAPE_SIZE);
    if (level_map)
        putpixel(level_map, column, row, map_color);
}

// ---------------------------------------------------------------------------
// Simple effects
// ---------------------------------------------------------------------------

static void use_door(const int *it)
{
    // The destination is in cells, clamped into the grid and then turned into pixels: -3 becomes
    // column 0.
    int dx = it[DOOR_DEST_X], dy = it[DOOR_DEST_Y];
    // A destination outside the grid would put the player outside the level.
    dx = dx < 0 ? 0 : dx > LEVEL_CELLS - 1 ? LEVEL_CELLS - 1 : dx;
    dy = dy < 0 ? 0 : dy > LEVEL_CELLS - 1 ? LEVEL_CELLS - 1 : dy;
    player_x = (float)(dx * CELL_SIZE);
    player_y = (float)(dy * CELL_SIZE);
    // Zeroing the speeds and the jump and fall phases stops motion from before the door carrying
    // on at the destination.
    left_speed = right_speed = 0.0f;
    jump_phase = fall_phase = 0.0f;
    raise_event(5);
}

// Health, shots and time, in that order; taking any part takes the bonus.
static void take_bonus(int i)
{
    const int *it = items[i];
    // Each part overwrites the event, so only the last applies: with full health, 0 bullets and 3
    // time, 26 gives way to 8. A part refused for being full frees nothing, but any part taken
    // frees the whole item.
    int event = 0;
    if (it[BONUS_HEALTH] != 0) {
        if (health < 100.0f) {
            free_item(i);
            health += (float)it[BONUS_HEALTH];
            if (health > 100.0f)
                health = 100.0f;
            event = 6;
        } else {
            event = 26;
        }
    }
    if (it[BONUS_BULLETS] != 0) {
        if (ammo < ammo_max) {
            free_item(i);
            // The sum is formed in long long and clamped to int before the cap, so a huge bonus
            // word cannot overflow ammo.
            ammo = clamp_to_int((long long)ammo + it[BONUS_BULLETS]);
            if (ammo > ammo_max)
                ammo = ammo_max;
            event = 7;
        } else {
            event = 27;
        }
    }
    if (it[BONUS_TIME] != 0) {
        free_item(i);
        // The word is in seconds and level_time counts 50 a second: a bonus of 3 adds 150.
        level_time = clamp_to_int(level_time + it[BONUS_TIME] * 50LL);
        event = 8;
    }
    if (it[BONUS_HEALTH] != 0 && it[BONUS_BULLETS] != 0)
        event = 29;
    if (event)
        raise_event(event);
}

static void use_exit(const int *it)
{
    // With its word set, the exit refuses while any enemy lives and raises 3 instead of ending the
    // level.
    if (it[EXIT_ALL_DEAD] != 0 && enemies_alive != 0) {
        raise_event(3);
        return;
    }
    level_done = 1;
    raise_event(4);
}

static void light_bomb(int i)
{
    // The type becomes lit_bomb so a second touch does not light it again.
    int *it = items[i];
    it[IT_TYPE] = lit_bomb;
    it[IT_MOTION] = MOTION_CARRY;
    int b = 0;
    while (b < MAX_BOMBS && bombs[b][BOMB_ITEM] != 0)
        b++;
    // With every bombs row taken the bomb just vanishes, yet event 24 is still raised.
    if (b == MAX_BOMBS) {
        free_item(i);
    } else {
        // Stores the index plus 32, so even item 0 gives a nonzero entry, and 0 keeps marking a
        // free row for the search above.
        bombs[b][BOMB_ITEM] = i + 32;
        // Fuse 3 with an 8-frame bomb sequence gives 24; the product is formed in long long and
        // clamped to the bombs word limit.
        long long timer = (long long)it[BOMB_FUSE_LENGTH] * animation_table[last_frame][BOMB_SEQUENCE];
        bombs[b][BOMB_TIMER] = (int)std::clamp<long long>(timer, -BOMB_WORD_LIMIT, BOMB_WORD_LIMIT);
        bombs[b][BOMB_STEP] = it[BOMB_FUSE_LENGTH];
        bombs[b][BOMB_SIZE] = it[BOMB_DAMAGE_RANGE];
        bombs[b][BOMB_PENDING] = 1;
    }
    raise_event(24);
}

static void launch_rocket(int i)
{
    int *it = items[i];
    it[IT_TYPE] = flying_rocket;
    it[IT_SHAPE] = LAUNCHED_ROCKET_SHAPE;
    it[IT_VISIBLE] = 0;
    it[IT_MOTION] = MOTION_CARRY;
    itemf[i][IF_YINC] = 0.0f;
    raise_event(25);
}

static void use_warp(const int *it)
{
    // Numbers outside 1 to 999 do nothing; otherwise the level only changes later, when game_state
    // is acted on.
    int n = it[WARP_LEVEL];
    if (n < FIRST_LEVEL_NUMBER || n > LAST_LEVEL_NUMBER)
        return;     // there is no such level file to load
    current_level = n;
    game_state = state_load_level;
}

// ---------------------------------------------------------------------------
// Switch and spring: pressed by coming down onto them
// ---------------------------------------------------------------------------

// Swaps block_a and block_b over the whole grid.
static void swap_switch_blocks(int a, int b)
{
    // Each cell is visited once: cells of b become a in the on colour and cells of a become b in
    // the off colour, so a second press swaps them back.
    int changed = 0;
    for (int x = 0; x < LEVEL_CELLS; x++)
        for (int y = 0; y < LEVEL_CELLS; y++) {
            if (blocks[x][y] == b) {
                paint_cell(x, y, a, SWITCH_ON_MAP_COLOR);
                changed = 1;
            } else if (blocks[x][y] == a) {
                paint_cell(x, y, b, SWITCH_OFF_MAP_COLOR);
                changed = 1;
            }
        }
    // Drawing the paths once after all cells gives the same picture as
    // drawing them after each cell.
    if (changed)
        draw_lift_paths();
}

static void press_switch(int *it, float x, float y)
{
    // A switch toggles at most once in five frames: after a toggle at frame 100, frame 105 is the
    // first that can toggle it again.
    if (!(it[SWITCH_LAST_TOGGLE] < frame_counter - 4))
        return;
    // The player must be within 12 pixels across, 8 to 16 pixels above and falling, so landing on
    // it presses it but walking into it does not.
    if (!(x - 12.0f < player_x && player_x < x + 12.0f))
        return;
    if (!(y - 16.0f < player_y && player_y < y - 8.0f) || fall_phase == 0.0f)
        return;
    raise_event(30);
    it[SWITCH_LAST_TOGGLE] = frame_counter;
    // Any state other than 0 flips to 0.
    it[SWITCH_STATE] = it[SWITCH_STATE] == 0 ? 1 : 0;
    it[IT_SHAPE] = it[SWITCH_STATE] == 1 ? it[SWITCH_SHAPE_ON] : it[SWITCH_SHAPE_OFF];
    swap_switch_blocks(it[SWITCH_BLOCK_A], it[SWITCH_BLOCK_B]);
}

static void use_spring(const int *it, float x, float y)
{
    if (!(x - 10.0f < player_x && player_x < x + 10.0f))
        return;
    // Same landing test as the switch over 10 pixels across, and the jump control must also be
    // held.
    if (!(y - 16.0f < player_y && player_y < y - 8.0f) || fall_phase == 0.0f || !control_jump)
        return;
    raise_event(31);
    spring_jump = 1;
    // The decrement is the length word over 100, so length 5 gives 0.05; under 0.005 it becomes
    // 0.05 instead. The speed is at least 5.
    jump_phase = 1.27f;
    jump_decrement = (float)it[SPRING_LENGTH] / 100.0f;
    if (jump_decrement < 0.005f)
        jump_decrement = 0.05f;
    jump_speed = (float)it[SPRING_SPEED];
    if (jump_speed < 5.0f)
        jump_speed = 5.0f;
}

// ---------------------------------------------------------------------------
// The key's camera flight
// ---------------------------------------------------------------------------

// The player as draw_player shows it, but always with the walking frame of
// its position: the flight keeps the frame of the touch.
static void draw_player_figure()
{
    // Also refreshes player_x_int and player_y_int as a side effect.
    player_x_int = trunc_to_int(player_x);
    player_y_int = trunc_to_int(player_y);
    int seq = PLAYER_SEQUENCE;
    if (control_up)
        seq = PLAYER_UP_SEQUENCE;
    if (control_down)
        seq = PLAYER_DOWN_SEQUENCE;
    int last = animation_table[last_frame][seq];
    // The frame advances every 4 pixels of x and wraps over the sequence: x 37 with 3 frames gives
    // 9 % 3 = 0; a negative remainder falls back to frame 0.
    int f = last > 0 ? (player_x_int / 4) % last : 0;
    int s = sequence_frame_shape(seq, f < 0 ? 0 : f);
    BITMAP *b = s < 0 ? NULL : block_shape(s);
    if (b && frame_buffer)
        draw_sprite_at(frame_buffer, b, (long long)player_x_int - window_x,
                       (long long)player_y_int - window_y, facing == 1 ? DRAW_PLAIN : DRAW_H_FLIP);
    if (!map_on || !map_overlay)
        return;
    // The map mark alternates between a plus and a cross every 10 frames around the player's cell.
    int c = (player_x_int + 10) / CELL_SIZE, r = player_y_int / CELL_SIZE;
    static const int plus[4][2] = { { 1, 0 }, { -1, 0 }, { 0, 1 }, { 0, -1 } };
    static const int cross[4][2] = { { 1, 1 }, { -1, -1 }, { 1, -1 }, { -1, 1 } };
    const int (*mark)[2] = frame_counter % 20 < 10 ? plus : cross;
    for (int k = 0; k < 4; k++)
        putpixel(map_overlay, c + mark[k][0], r + mark[k][1], 74);
    putpixel(map_overlay, c, r, 10);
}

// The key shows its own shape, or the first frame of its sequence.
static BITMAP *key_bitmap(int shape)
{
    if (shape >= FIRST_SEQUENCE_VALUE && shape < FIRST_SEQUENCE_VALUE + NUM_SEQUENCES) {
        int s = sequence_frame_shape(shape - FIRST_SEQUENCE_VALUE, 0);
        return s < 0 ? NULL : block_shape(s);
    }
    return shape_of(shape);
}

static void centre_window_on(float cx, float cy)
{
    int w = screen_width(), h = screen_height();
    // Centres the window on the point, then clamps it against the edges of the level picture.
    window_x = trunc_to_int(cx - (float)(w / 2));
    window_y = trunc_to_int(cy - (float)(h / 2));
    if (window_x < 0)
        window_x = 0;
    if (window_x > LEVEL_PIXELS - w)
        window_x = LEVEL_PIXELS - w;
    if (window_y > LEVEL_PIXELS - h)
        window_y = LEVEL_PIXELS - h;
    if (window_y < 0)
        window_y = 0;
}

// One picture of the flight; key NULL draws none.
static void draw_flight_picture(BITMAP *key, float cx, float cy)
{
    // Later steps draw over earlier ones: the level window, the player, the key, the enemies, then
    // the items.
    copy_window_to_frame();
    draw_player_figure();
    if (key && frame_buffer)
        draw_sprite_at(frame_buffer, key, (long long)trunc_to_int(cx) - window_x,
                       (long long)trunc_to_int(cy) - window_y, DRAW_PLAIN);
    collide_and_draw_enemies();
    draw_items();
    show_frame();
}

// The key shown still where the flight ended.
static void hold_key_picture(BITMAP *key, float cx, float cy)
{
    // About 60 pauses of 8 ms; each blanks the key's place with shape 0 and draws the key at scale
    // 1 straight onto the screen.
    int kx = trunc_to_int(cx) - window_x, ky = trunc_to_int(cy) - window_y;
    BITMAP *empty = block_shape(0);
    for (int k = 0; k < 60; k++) {
        pause_ms(8);
        if (!screen)
            continue;
        if (empty)
            blit(empty, screen, 0, 0, kx, ky, SHAPE_SIZE, SHAPE_SIZE);
        if (key)
            rotate_scaled_sprite(screen, key, kx, ky, itofix(0), ftofix(1.0));
    }
}

// The range within the grid; 0 when nothing of it lies there.
static int clip_key_range(const int *it, int r[4])
{
    // Only the low ends are raised to 0 and the high ends lowered, so an inverted range or one
    // wholly outside yields 0.
    r[0] = it[KEY_X1] < 0 ? 0 : it[KEY_X1];
    r[1] = it[KEY_Y1] < 0 ? 0 : it[KEY_Y1];
    r[2] = it[KEY_X2] > LEVEL_CELLS - 1 ? LEVEL_CELLS - 1 : it[KEY_X2];
    r[3] = it[KEY_Y2] > LEVEL_CELLS - 1 ? LEVEL_CELLS - 1 : it[KEY_Y2];
    return r[0] <= r[2] && r[1] <= r[3];
}

static void clear_key_range(const int r[4])
{
    for (int x = r[0]; x <= r[2]; x++)
        for (int y = r[1]; y <= r[3]; y++)
            paint_cell(x, y, 0, empty_cell_map_color);
    draw_lift_paths();
}

// Flies the camera from the key to the blocks it unlocks, clears them and flies back.
static void take_key(int i)
{
    const int *it = items[i];
    int range[4];
    // Freeing first is harmless: free_item changes only the type word, so the range and shape are
    // still read below.
    free_item(i);
    if (!clip_key_range(it, range)) {
        raise_event(2);     // nothing of the range lies in the level: no flight
        return;
    }
    float cx = itemf[i][IF_X], cy = itemf[i][IF_Y];
    // The target is 10 times the sum of the range's ends, its middle in pixels: columns 4 to 6
    // give x 100.
    float dx = 10.0f * (float)(range[0] + range[2]) - cx;
    float dy = 10.0f * (float)(range[1] + range[3]) - cy;
    float m = fabsf(dx) > fabsf(dy) ? fabsf(dx) : fabsf(dy);
    // Step length grows with the longer distance m: m 1000 gives k 19 and n 52 steps of dx/52; m 0
    // gives no flight steps at all.
    int k = trunc_to_int(m / 2000.0f * 14.0f + 12.0f);
    int n = trunc_to_int(m / (float)k);
    float sx = n ? dx / (float)n : 0.0f, sy = n ? dy / (float)n : 0.0f;
    BITMAP *key = key_bitmap(it[IT_SHAPE]);
    for (int s = 0; s < n; s++) {
        cx += sx;
        cy += sy;
        centre_window_on(cx, cy);
        draw_flight_picture(key, cx, cy);
        pause_ms(2);
    }
    hold_key_picture(key, cx, cy);
    // Event 2 is raised on arrival, before the blocks vanish; the return retraces the same steps
    // in reverse.
    raise_event(2);
    clear_key_range(range);
    draw_flight_picture(NULL, cx, cy);
    pause_ms(300);
    for (int s = 0; s < n; s++) {
        cx -= sx;
        cy -= sy;
        centre_window_on(cx, cy);
        draw_flight_picture(NULL, cx, cy);
        pause_ms(2);
    }
    copy_window_to_frame();
    pause_ms(300);
}

// ---------------------------------------------------------------------------
// The touch pass
// ---------------------------------------------------------------------------

static int touches_player(float x, float y)
{
    // Touching is an open box 16 pixels each way around the player.
    return player_x - 16.0f < x && x < player_x + 16.0f && player_y - 16.0f < y && y < player_y + 16.0f;
}

static void apply_touch(int i, float x, float y)
{
    int *it = items[i];
    switch (it[IT_TYPE]) {
    case ITEM_DOOR: use_door(it); break;
    case ITEM_BONUS: take_bonus(i); break;
    case ITEM_EXIT: use_exit(it); break;
    case ITEM_KEY: take_key(i); break;
    case ITEM_FREE_MAN:
        free_item(i);
        lives += 1;
        raise_event(9);
        break;
    case ITEM_MINE:
        // A whole-number tenth: damage 20 costs 2 health a frame, below 10 nothing.
        health -= (float)(it[MINE_DAMAGE] / 10);
        raise_event(10);
        break;
    case ITEM_BOMB: light_bomb(i); break;
    case ITEM_MESSAGE:
        // Stored as index plus 1 so 0 means no pop-up; it shows for 120 frames.
        pop_up_item = i + 1;
        pop_up_timer = POP_UP_FRAMES;
        break;
    case ITEM_ROCKET: launch_rocket(i); break;
    case ITEM_WARP: use_warp(it); break;
    case ITEM_SWITCH: press_switch(it, x, y); break;
    case ITEM_REZURIZO: use_spring(it, x, y); break;
    default: break;     // start, undefined, 13, and the flying and burning ones
    }
}

void apply_item_touches()
{
    for (int i = 0; i < MAX_ITEMS; i++) {
        if (items[i][IT_TYPE] == ITEM_FREE)
            continue;
        float x = itemf[i][IF_X], y = itemf[i][IF_Y];
        if (!touches_player(x, y))
            continue;
        // A carried item is grabbed only while fire is held and nothing is held yet.
        if (items[i][IT_MOTION] == MOTION_CARRY && control_fire && held_item == 0)
            held_item = i + 1;
        // Recorded as the plain index, unlike held_item and pop_up_item, before the item's effect
        // runs.
        event_item = i;
        apply_touch(i, x, y);
    }
}
