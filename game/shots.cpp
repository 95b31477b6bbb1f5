// shots.cpp: the player's and the enemies' shots: firing, flight, blocks they stop at or break, hits on the player.
#include "game/game.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

int player_bullets[MAX_BULLETS][PLAYER_BULLET_WORDS];
int enemy_bullet_active[MAX_BULLETS], enemy_bullet_shape[MAX_BULLETS];
float enemy_bullet_x[MAX_BULLETS], enemy_bullet_y[MAX_BULLETS];
float enemy_bullet_xinc[MAX_BULLETS], enemy_bullet_yinc[MAX_BULLETS];

int player_bullet_speed = 12;
int player_bullet_delay = 1;
int player_bullet_wait = 0;
int fire_request = 0;
int shot_map_color = 14;

// player_bullets words
enum { PB_ACTIVE = 0, PB_X = 2, PB_Y = 3, PB_XINC = 4, PB_YINC = 5 };

enum { PLAYER_SHOT_SEQUENCE = 4, LEVEL_SHOT_RIGHT = 488, LEVEL_SHOT_LEFT = 489 };
enum { KIND_DIZEVAR_SHOT = 20, KIND_VOVEVIDE_SHOT = 54, KIND_CANNON_SHOT = 55, KIND_FLAPPER_SHOT = 62 };

void clear_shots()
{
    memset(player_bullets, 0, sizeof player_bullets);
    memset(enemy_bullet_active, 0, sizeof enemy_bullet_active);
    memset(enemy_bullet_shape, 0, sizeof enemy_bullet_shape);
    memset(enemy_bullet_x, 0, sizeof enemy_bullet_x);
    memset(enemy_bullet_y, 0, sizeof enemy_bullet_y);
    memset(enemy_bullet_xinc, 0, sizeof enemy_bullet_xinc);
    memset(enemy_bullet_yinc, 0, sizeof enemy_bullet_yinc);
}

int enemy_bullet_damage(int shape)
{
    switch (shape) {
    case LEVEL_SHOT_RIGHT:
    case LEVEL_SHOT_LEFT: return 5;
    case FIRST_SEQUENCE_VALUE + KIND_DIZEVAR_SHOT: return 9;
    case FIRST_SEQUENCE_VALUE + KIND_VOVEVIDE_SHOT: return 10;
    case FIRST_SEQUENCE_VALUE + KIND_CANNON_SHOT: return 7;
    case FIRST_SEQUENCE_VALUE + KIND_FLAPPER_SHOT: return 8;
    default: return 0;
    }
}

// ---------------------------------------------------------------------------
// What both kinds of shot share
// ---------------------------------------------------------------------------

// The cell under the shot's centre, when that lies in the grid. Returns 1
// when the block stops the shot; a breakable block is broken on the way.
static int shot_stopped_by_block(long long x, long long y)
{
    long long cx = x + 10, cy = y + 10;
    if (cx < 0 || cy < 0 || cx >= LEVEL_PIXELS || cy >= LEVEL_PIXELS)
        return 0;
    int column = (int)(cx / CELL_SIZE), row = (int)(cy / CELL_SIZE);
    int v = blocks[column][row];
    if (v < FIRST_BOMBABLE || v >= NUM_SHAPES)
        return 0;                               // empty, semi-solid or beyond the shapes
    if (v >= FIRST_BREAKABLE && v < FIRST_SOLID)
        paint_cell(column, row, 0, empty_cell_map_color);
    return 1;
}

// Drawn at its level position in the play window, with its dot on the map.
static void draw_shot(BITMAP *b, long long x, long long y)
{
    long long sx = x - window_x, sy = y - window_y;
    if (b && frame_buffer && sx > -SHAPE_SIZE && sx < screen_width() && sy > -SHAPE_SIZE && sy < screen_height())
        draw_sprite_at(frame_buffer, b, sx, sy, DRAW_PLAIN);
    if (!map_on || !map_overlay)
        return;
    long long cx = x + 10, cy = y + 10;
    if (cx >= 0 && cy >= 0 && cx < LEVEL_PIXELS && cy < LEVEL_PIXELS)
        putpixel(map_overlay, (int)(cx / CELL_SIZE), (int)(cy / CELL_SIZE), shot_map_color);
}

// ---------------------------------------------------------------------------
// The player's shots
// ---------------------------------------------------------------------------

// One shot per press of fire, and not before the wait has run out.
static void read_fire_control()
{
    fire_request = 0;
    if (control_fire && !fire_held && player_bullet_wait == 0) {
        if (ammo > 0) {
            fire_request = 1;
            player_bullet_wait = player_bullet_delay;
            fire_held = 1;
        } else {
            raise_event(20);
        }
    } else {
        player_bullet_wait = player_bullet_wait > 0 ? player_bullet_wait - 1 : 0;
    }
}

// Up and down shots leave 5 pixels toward the side the player faces.
static void launch_player_shot(int *s)
{
    fire_request = 0;
    raise_event(1);
    s[PB_ACTIVE] = 1;
    s[PB_X] = player_x_int;
    s[PB_Y] = player_y_int + 1;
    s[PB_XINC] = s[PB_YINC] = 0;
    ammo--;
    int side = facing ? 5 : -5;
    if (control_up) {
        s[PB_YINC] = -player_bullet_speed;
        s[PB_X] = player_x_int + side;
    } else if (control_down) {
        s[PB_YINC] = player_bullet_speed;
        s[PB_X] = player_x_int + side;
    } else {
        s[PB_XINC] = facing ? player_bullet_speed : -player_bullet_speed;
    }
}

// A shot that ends this frame is still drawn where it stopped.
static void fly_player_shot(int *s)
{
    long long x = (long long)s[PB_X] + s[PB_XINC], y = (long long)s[PB_Y] + s[PB_YINC];
    s[PB_X] = clamp_to_int(x);
    s[PB_Y] = clamp_to_int(y);
    x = s[PB_X];
    y = s[PB_Y];
    if (x <= 4 || x > 1995 || y <= 4 || y > 1995)
        s[PB_ACTIVE] = 0;
    if (shot_stopped_by_block(x, y))
        s[PB_ACTIVE] = 0;
    draw_shot(shape_of(FIRST_SEQUENCE_VALUE + PLAYER_SHOT_SEQUENCE), x, y);
}

void move_player_bullets()
{
    read_fire_control();
    for (int i = 0; i < MAX_BULLETS; i++) {
        int *s = player_bullets[i];
        if (s[PB_ACTIVE])
            fly_player_shot(s);
        else if (fire_request == 1)
            launch_player_shot(s);              // it first moves in the next frame
    }
}

// ---------------------------------------------------------------------------
// The enemies' shots
// ---------------------------------------------------------------------------

// Above 1000 a shot shows a sequence, otherwise the shape itself.
static BITMAP *enemy_shot_bitmap(int shape)
{
    if (shape > FIRST_SEQUENCE_VALUE)
        return block_shape(sequence_current_shape(shape - FIRST_SEQUENCE_VALUE));
    return block_shape(shape);
}

static void hit_player_with_shot(int i, int ix, int iy)
{
    long long t = enemy_bullet_tolerance;
    long long px = player_x_int, py = player_y_int;
    if (!(px - t < ix && ix < px + t && py - t < iy && iy < py + t))
        return;
    health -= (float)((long long)enemy_bullet_damage(enemy_bullet_shape[i]) * difficulty);
    raise_event(11);
    enemy_bullet_active[i] = 0;
}

static void fly_enemy_shot(int i)
{
    enemy_bullet_x[i] += enemy_bullet_xinc[i];
    enemy_bullet_y[i] += enemy_bullet_yinc[i];
    int ix = trunc_to_int(enemy_bullet_x[i]), iy = trunc_to_int(enemy_bullet_y[i]);
    if (ix < 0 || ix > LEVEL_PIXELS || iy < 0 || iy > LEVEL_PIXELS)
        enemy_bullet_active[i] = 0;
    // A position that is not a number would otherwise fly for ever at (0, 0).
    if (std::isnan(enemy_bullet_x[i]) || std::isnan(enemy_bullet_y[i]))
        enemy_bullet_active[i] = 0;
    if (shot_stopped_by_block(ix, iy))
        enemy_bullet_active[i] = 0;
    draw_shot(enemy_shot_bitmap(enemy_bullet_shape[i]), ix, iy);
    hit_player_with_shot(i, ix, iy);            // also a shot that ended this frame
}

void move_enemy_bullets()
{
    for (int i = 0; i < MAX_BULLETS; i++)
        if (enemy_bullet_active[i])
            fly_enemy_shot(i);
}

static int first_free_enemy_shot()
{
    for (int i = 0; i < MAX_BULLETS; i++)
        if (!enemy_bullet_active[i])
            return i;
    return -1;
}

// Speed bullet_speed along the line to the player's top-left corner.
void fire_aimed_bullet(int e, int x, int y, int bullet_kind)
{
    if (e < 0 || e >= MAX_ENEMIES)
        return;
    int i = first_free_enemy_shot();
    if (i < 0)
        return;
    float dx = fabsf((float)player_x_int - (float)x);
    float dy = fabsf((float)player_y_int - (float)y);
    if (dx == 0.0f)
        dx = 0.00001f;
    if (dy == 0.0f)
        dy = 0.00001f;
    float a = atanf(dy / dx);
    float speed = Ef[e][EF_BULLET_SPEED];
    float xs = cosf(a) * speed, ys = sinf(a) * speed;
    enemy_bullet_active[i] = 1;
    enemy_bullet_shape[i] = clamp_to_int((long long)bullet_kind + FIRST_SEQUENCE_VALUE);
    enemy_bullet_x[i] = (float)x;
    enemy_bullet_y[i] = (float)y;
    enemy_bullet_xinc[i] = x < player_x_int ? xs : x > player_x_int ? -xs : 0.0f;
    enemy_bullet_yinc[i] = y < player_y_int ? ys : y > player_y_int ? -ys : 0.0f;
    if (bullet_kind == KIND_VOVEVIDE_SHOT)
        raise_event(17);
    else if (bullet_kind == KIND_CANNON_SHOT)
        raise_event(18);
    else if (bullet_kind == KIND_DIZEVAR_SHOT)
        raise_event(19);
}

// A level shot toward the player's side; an enemy without a usable shot
// speed shoots at three times its walking step.
void fire_horizontal_bullet(int e, int x, int y)
{
    if (e < 0 || e >= MAX_ENEMIES)
        return;
    int i = first_free_enemy_shot();
    if (i < 0)
        return;
    int s = trunc_to_int(Ef[e][EF_BULLET_SPEED]);
    if (s <= 0 || s > 20)
        s = clamp_to_int(llabs((long long)trunc_to_int(Ef[e][EF_XINC] * 3.0f)));
    enemy_bullet_active[i] = 1;
    enemy_bullet_yinc[i] = 0.0f;
    enemy_bullet_x[i] = (float)x;
    enemy_bullet_y[i] = (float)y;
    if (x < player_x_int) {
        enemy_bullet_xinc[i] = (float)s;
        enemy_bullet_shape[i] = LEVEL_SHOT_RIGHT;
    } else {
        enemy_bullet_xinc[i] = (float)-s;
        enemy_bullet_shape[i] = LEVEL_SHOT_LEFT;
    }
    raise_event(16);
}
