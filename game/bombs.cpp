// bombs.cpp: burning bombs, flying rockets and their blasts.
#include "game/game.h"

#include <algorithm>
#include <cmath>

int bombs[MAX_BOMBS][BOMB_WORDS];

enum { IF_X = 0, IF_Y = 1, IF_XINC = 2, IF_YINC = 3 };

// Rocket and bomb item words.
enum {
    ROCKET_STEERABILITY = 6, ROCKET_DAMAGE_RANGE = 7, ROCKET_MAXIMUM_SPEED = 8,
    ROCKET_ACCELERATION = 9, ROCKET_DIRECTION = 10, ROCKET_FLIGHT_SPEED = 11
};

// bombs words
enum { BOMB_ITEM = 0, BOMB_TIMER = 1, BOMB_STEP = 2, BOMB_SIZE = 3, BOMB_PENDING = 4 };

enum {
    BOMB_SEQUENCE = 25, BOMB_LAST_PICTURE = 11,
    ROCKET_BLAST_TIMER = 5, BLAST_TIMER = 23, BLAST_FRAMES_PER_STEP = 4,
    BLAST_HEALTH_LOSS = 3, ROCKET_MAP_COLOR = 14, BLAST_MAP_COLOR = 10,
    BLAST_DRAW_LIMIT = 4 * LEVEL_PIXELS     // a larger blast covers every screen just the same
};

// ---------------------------------------------------------------------------
// Rockets
// ---------------------------------------------------------------------------

// A rocket's direction is in tenths of the 256-unit turn.
static int rocket_turn(int tenths)
{
    return angle_in_turn(tenths / 10);
}

static int first_free_bomb_slot()
{
    for (int b = 0; b < MAX_BOMBS; b++)
        if (bombs[b][BOMB_ITEM] == 0)
            return b;
    return -1;
}

// The flight's step from the heading: 640 tenths fly right, 0 up, 1280 down.
static void rocket_step(int r)
{
    int *it = items[r];
    if (it[ROCKET_FLIGHT_SPEED] < it[ROCKET_MAXIMUM_SPEED] * 1000LL)
        it[ROCKET_FLIGHT_SPEED] = clamp_to_int((long long)it[ROCKET_FLIGHT_SPEED] + it[ROCKET_ACCELERATION]);
    float a = (float)(it[ROCKET_DIRECTION] - 640) / 640.0f * 1.57f;
    float speed = (float)it[ROCKET_FLIGHT_SPEED] / 1000.0f;
    float *f = itemf[r];
    f[IF_XINC] = cosf(a) * speed;
    f[IF_YINC] = sinf(a) * speed;
    f[IF_X] += f[IF_XINC];
    f[IF_Y] += f[IF_YINC];
}

// Drawn only where it can show, so the fixed-point position never overflows.
static void draw_rocket(int r, int ix, int iy)
{
    BITMAP *b = shape_of(items[r][IT_SHAPE]);
    if (b && frame_buffer && window_x - CELL_SIZE < ix && ix < window_x + screen_width() &&
        window_y - CELL_SIZE < iy && iy < window_y + screen_height())
        draw_rotated(frame_buffer, b, ix - window_x, iy - window_y,
                     rocket_turn(items[r][ROCKET_DIRECTION]));
    if (map_on && map_overlay)
        putpixel(map_overlay, ix / CELL_SIZE, iy / CELL_SIZE, ROCKET_MAP_COLOR);
}

// The rider stays 14 pixels to the side it was on, and steers.
static void carry_rider(int r)
{
    const float *f = itemf[r];
    fall_phase = 0.0f;
    player_y = f[IF_Y] + f[IF_YINC];
    if (player_x >= f[IF_X])
        player_x = f[IF_X] + f[IF_XINC] + 14.0f;
    if (player_x < f[IF_X])
        player_x = f[IF_X] + f[IF_XINC] - 14.0f;
    player_x_int = trunc_to_int(player_x);
    player_y_int = trunc_to_int(player_y);
    if (control_left)
        items[r][ROCKET_DIRECTION] = clamp_to_int((long long)items[r][ROCKET_DIRECTION] -
                                                  items[r][ROCKET_STEERABILITY]);
    if (control_right)
        items[r][ROCKET_DIRECTION] = clamp_to_int((long long)items[r][ROCKET_DIRECTION] +
                                                  items[r][ROCKET_STEERABILITY]);
}

// Floors and ceilings stop a rocket; walls, lifts and thin ledges above do not.
// Past the level's edge the grid ends: a rocket that reaches it explodes
// there, so none flies on for ever with its sound looping.
static int rocket_hits(int r, int ix, int iy)
{
    float yinc = itemf[r][IF_YINC];
    if (yinc < 0.0f && is_up_solid(ix, iy, 0, 0) == 1)
        return 1;
    if (yinc > 0.0f && is_down_solid(ix, iy, 0) == 1)
        return 1;
    return ix < 0 || ix > LEVEL_PIXELS - CELL_SIZE || iy < 0 || iy > LEVEL_PIXELS - CELL_SIZE;
}

// The rocket becomes a lit bomb whose blast starts at once.
static void explode_rocket(int r)
{
    if (held_item == r + 1 && is_down_solid(player_x_int, player_y_int, 0) == 1)
        player_y -= fmodf(player_y, (float)CELL_SIZE);     // set down on the cell boundary
    int b = first_free_bomb_slot();
    if (b < 0) {
        free_item(r);
        return;
    }
    bombs[b][BOMB_ITEM] = r + 32;
    bombs[b][BOMB_TIMER] = ROCKET_BLAST_TIMER;
    bombs[b][BOMB_STEP] = 1;
    bombs[b][BOMB_SIZE] = items[r][ROCKET_DAMAGE_RANGE];
    bombs[b][BOMB_PENDING] = 1;
    itemf[r][IF_YINC] = 0.1f;
    items[r][IT_TYPE] = lit_bomb;
}

void move_rockets()
{
    for (int r = 0; r < MAX_ITEMS; r++) {
        if (items[r][IT_TYPE] != flying_rocket)
            continue;
        loop_sound_wanted = 1;
        rocket_step(r);
        int ix = trunc_to_int(itemf[r][IF_X]), iy = trunc_to_int(itemf[r][IF_Y]);
        draw_rocket(r, ix, iy);
        if (held_item == r + 1)
            carry_rider(r);
        if (rocket_hits(r, ix, iy))
            explode_rocket(r);
    }
}

// ---------------------------------------------------------------------------
// Bombs and blasts
// ---------------------------------------------------------------------------

static int bomb_item(int b)
{
    return bombs[b][BOMB_ITEM] - 32;
}

static void free_bomb_slot(int b)
{
    for (int w = 0; w < BOMB_WORDS; w++)
        bombs[b][w] = 0;
}

// Step s shows frame 11 - s of sequence 25. A fuse sequence longer than 11
// frames would ask for a frame below 0: its first frame shows instead.
static BITMAP *bomb_picture(int s)
{
    int frame = BOMB_LAST_PICTURE - s;
    int shape = sequence_frame_shape(BOMB_SEQUENCE, frame < 0 ? 0 : frame);
    return shape < 0 ? NULL : block_shape(shape);
}

// The blast's picture grows from the bomb's cell; a carried bomb is let go.
static void draw_growing_blast(int b, BITMAP *pic, int ix, int iy)
{
    int step = bombs[b][BOMB_STEP], timer = bombs[b][BOMB_TIMER];
    if (held_item == bomb_item(b) + 1)
        held_item = 0;
    // Wide: the words may be as large as a fuse and a range from a file make them.
    long long wide = (6LL * step - timer) * 2 * bombs[b][BOMB_SIZE] / (5LL * step);
    int d = (int)std::clamp<long long>(wide, -BLAST_DRAW_LIMIT, BLAST_DRAW_LIMIT);
    if (map_on && map_overlay) {
        int mx = ix / CELL_SIZE, my = iy / CELL_SIZE, h = d / 40;
        rect(map_overlay, mx - h, my - h, mx + h, my + h, BLAST_MAP_COLOR);
        if (pic)
            stretch_sprite(map_overlay, pic, mx - h, my - h, d / 20 + 1, d / 20 + 1);
    }
    if (pic && frame_buffer && d + CELL_SIZE > 0)
        stretch_sprite(frame_buffer, pic, ix - window_x - d / 2, iy - window_y - d / 2,
                       d + CELL_SIZE, d + CELL_SIZE);
}

static void draw_bomb(int b)
{
    int step = bombs[b][BOMB_STEP], timer = bombs[b][BOMB_TIMER];
    if (step == 0)
        return;     // a fuse of length 0 has no pictures; its blast starts at once
    int i = bomb_item(b);
    BITMAP *pic = bomb_picture(timer / step);
    int ix = trunc_to_int(itemf[i][IF_X]), iy = trunc_to_int(itemf[i][IF_Y]);
    if (timer < 5 * step)
        draw_growing_blast(b, pic, ix, iy);
    else if (pic && frame_buffer)
        draw_sprite_at(frame_buffer, pic, (long long)ix - window_x, (long long)iy - window_y, DRAW_PLAIN);
}

// Of several bombs lit in the same frame on the very same spot, only the one
// in the lowest slot explodes.
static void remove_twin_bombs(int b)
{
    int i = bomb_item(b);
    int ix = trunc_to_int(itemf[i][IF_X]), iy = trunc_to_int(itemf[i][IF_Y]);
    for (int c = 0; c < MAX_BOMBS; c++) {
        if (c == b || bombs[c][BOMB_ITEM] == 0 || bombs[c][BOMB_TIMER] != bombs[b][BOMB_TIMER] + 1)
            continue;
        int j = bomb_item(c);
        if (j < 0 || j >= MAX_ITEMS)
            continue;
        if (trunc_to_int(itemf[j][IF_X]) == ix && trunc_to_int(itemf[j][IF_Y]) == iy) {
            free_item(j);
            free_bomb_slot(c);
        }
    }
}

static void start_blast(int b)
{
    remove_twin_bombs(b);
    raise_event(22);
    bombs[b][BOMB_TIMER] = BLAST_TIMER;
    bombs[b][BOMB_STEP] = BLAST_FRAMES_PER_STEP;
    bombs[b][BOMB_PENDING] = 0;
}

// Bombable blocks in the square go, but never in the grid's outer frame.
static void blast_blocks(int ix, int iy, int bs)
{
    int k = bs / CELL_SIZE, cx = ix / CELL_SIZE, cy = iy / CELL_SIZE;
    int x1 = cx - k < 1 ? 1 : cx - k, x2 = cx + k > LEVEL_CELLS - 2 ? LEVEL_CELLS - 2 : cx + k;
    int y1 = cy - k < 1 ? 1 : cy - k, y2 = cy + k > LEVEL_CELLS - 2 ? LEVEL_CELLS - 2 : cy + k;
    for (int x = x1; x <= x2; x++)
        for (int y = y1; y <= y2; y++)
            if (blocks[x][y] >= FIRST_BOMBABLE && blocks[x][y] < FIRST_BREAKABLE)
                paint_cell(x, y, 0, empty_cell_map_color);
}

// Everything inside the square around the bomb: enemies, the player, blocks.
static void blast_damage(int b)
{
    int bs = bombs[b][BOMB_SIZE], i = bomb_item(b);
    int ix = trunc_to_int(itemf[i][IF_X]), iy = trunc_to_int(itemf[i][IF_Y]);
    float x1 = (float)(ix - bs), x2 = (float)(ix + bs), y1 = (float)(iy - bs), y2 = (float)(iy + bs);
    for (int e = 0; e < MAX_ENEMIES; e++) {
        if (Ei[e][EI_TYPE] == ENEMY_FREE)
            continue;
        if (x1 < Ef[e][EF_X] && Ef[e][EF_X] < x2 && y1 < Ef[e][EF_Y] && Ef[e][EF_Y] < y2) {
            Ei[e][EI_HIT] = 2;
            raise_event(23);
        }
    }
    if (x1 < player_x && player_x < x2 && y1 < player_y && player_y < y2)
        health -= (float)BLAST_HEALTH_LOSS;
    blast_blocks(ix, iy, bs);
    draw_lift_paths();
}

static void update_bomb(int b)
{
    int i = bomb_item(b);
    if (i < 0 || i >= MAX_ITEMS) {
        free_bomb_slot(b);      // names no item: nothing to burn
        return;
    }
    loop_sound_wanted = 1;
    bombs[b][BOMB_TIMER] -= 1;
    if (bombs[b][BOMB_TIMER] > 0)
        draw_bomb(b);
    if (bombs[b][BOMB_TIMER] < 6 * bombs[b][BOMB_STEP] && bombs[b][BOMB_PENDING] == 1)
        start_blast(b);
    // Only a started blast does damage, whatever the fuse length.
    if (bombs[b][BOMB_PENDING] == 0 && bombs[b][BOMB_TIMER] < 3 * bombs[b][BOMB_STEP])
        blast_damage(b);
    if (bombs[b][BOMB_TIMER] <= 0) {
        free_item(i);
        free_bomb_slot(b);
    }
}

void update_bombs()
{
    for (int b = 0; b < MAX_BOMBS; b++)
        if (bombs[b][BOMB_ITEM] != 0)
            update_bomb(b);
}
