// enemies.cpp: the enemy record's common behaviour: turns by kind, contact, death, the dying state, shots and drawing, aiming.
#include "game/game.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

int enemies_alive;
int enemy_hit_type;
int ex, ey;

enum { CONTACT_COOLDOWN = 40, BOUNCER_CONTACT_COOLDOWN = 60, ENEMY_MAP_COLOR = 5 };
enum { BONUS_HEALTH = 7, BONUS_BULLETS = 8 };       // item words of a Bonus
enum { IF_X = 0, IF_Y = 1, IF_XINC = 2, IF_YINC = 3 };

// Allegro's fixed-point corners overflow near scale 1600; no shape needs to
// be larger than the level itself (100 x 20 pixels).
static const float MAX_DRAW_SCALE = 100.0f;

// The angle (256 units a turn, 0 facing down, 64 left, 128 up, 192 right)
// that turns a shape toward the player, seen from (x, y). A right angle is
// taken as 1.57, as in the enemy heading, so results lie in 0..256.
int get_angle_to_player(int e, int x, int y)
{
    (void)e;
    int px = player_x_int, py = player_y_int;
    float dx = fabsf((float)px - (float)x);
    if (dx == 0.0f)
        dx = 0.001f;
    float dy = fabsf((float)py - (float)y);
    float a = (float)(atan(dy / dx) * 40.76433121019108);
    if (x >= px)
        return y >= py ? trunc_to_int(64.0f + a) : trunc_to_int(64.0f - a);
    return y <= py ? trunc_to_int(192.0f + a) : trunc_to_int(192.0f - a);
}

// Velocity of length seek_speed toward the player; a coordinate level with
// the player keeps its old speed.
void aim_enemy_at_player(int e, int x, int y)
{
    if (e < 0 || e >= MAX_ENEMIES)
        return;
    float dx = fabsf((float)player_x_int - (float)x);
    if (dx == 0.0f)
        dx = 0.001f;
    float dy = fabsf((float)player_y_int - (float)y);
    float a = atanf(dy / dx);
    float speed = Ef[e][EF_SEEK_SPEED];
    float sx = cosf(a) * speed, sy = sinf(a) * speed;
    if (x < player_x_int)
        Ef[e][EF_XINC] = sx;
    else if (x > player_x_int)
        Ef[e][EF_XINC] = -sx;
    if (y < player_y_int)
        Ef[e][EF_YINC] = sy;
    else if (y > player_y_int)
        Ef[e][EF_YINC] = -sy;
}

// Timers loaded from a level may already sit at the bottom of the range.
static int count_down(int v)
{
    return v == INT_MIN ? v : v - 1;
}

void move_enemies()
{
    for (int e = 0; e < MAX_ENEMIES; e++) {
        int type = Ei[e][EI_TYPE];
        if (type == ENEMY_FREE)
            continue;
        ex = trunc_to_int(Ef[e][EF_X]);
        ey = trunc_to_int(Ef[e][EF_Y]);
        switch (type) {
        case ENEMY_ZODORAZUR:
        case ENEMY_BLOCK_WALKER: move_walker(e); break;
        case ENEMY_BOUNCER: move_bouncer(e); break;
        case ENEMY_CANNON: move_cannon(e); break;
        case ENEMY_VOVEVIDE: move_vovevide(e); break;
        case ENEMY_DIZEVAR: move_dizevar(e); break;
        case ENEMY_CLONER: move_cloner(e); break;
        case ENEMY_FLAPPER: move_flapper(e); break;
        case ENEMY_DYING: move_dying_enemy(e); break;
        default: break;                         // inert: drawn, hit and counted only
        }
    }
}

// ---------------------------------------------------------------------------
// Contact and death
// ---------------------------------------------------------------------------

void enemy_contact_step(int e)
{
    if (e < 0 || e >= MAX_ENEMIES)
        return;
    int *w = Ei[e];
    w[EI_CONTACT_TIMER] = count_down(w[EI_CONTACT_TIMER]);
    if (w[EI_CONTACT_TIMER] >= 0) {
        w[EI_PLAYER_CONTACT] = 0;
        return;
    }
    if (w[EI_PLAYER_CONTACT] == 0)
        return;
    w[EI_PLAYER_CONTACT] = 0;
    if (w[EI_TYPE] == ENEMY_CLONER) {           // touching a Cloner costs nothing
        w[EI_CONTACT_TIMER] = CONTACT_COOLDOWN;
        return;
    }
    // A damage that is not a number would leave health unusable for good.
    if (!std::isnan(Ef[e][EF_HEALTH_DECREMENT]))
        health -= Ef[e][EF_HEALTH_DECREMENT];
    enemy_hit_type = w[EI_TYPE];
    raise_event(12);
    w[EI_CONTACT_TIMER] = w[EI_TYPE] == ENEMY_BOUNCER ? BOUNCER_CONTACT_COOLDOWN : CONTACT_COOLDOWN;
}

// How each kind dies. sequence -1: the Bouncer's own, from its current ans.
struct death_kind {
    int type, drop_base, sequence, timer;
    float scale, spin;
};

static const death_kind death_kinds[] = {
    { ENEMY_ZODORAZUR, 929, 34, 20, 1.08f, 0.0f },
    { ENEMY_BOUNCER,   928, -1, 20, 1.03f, 2.0f },
    { ENEMY_CANNON,    930, 37, 20, 1.08f, 1.0f },
    { ENEMY_VOVEVIDE,  932, 45, 40, 0.94f, 0.0f },
    { ENEMY_DIZEVAR,   931, 44, 12, 1.0f, 15.0f },  // three quarters of a turn
    { ENEMY_CLONER,    934, 53, 40, 0.98f, 7.0f },
    { ENEMY_FLAPPER,   933, 63, 20, 1.04f, 0.0f },
};

static const float VOVEVIDE_DEATH_SCALE_START = 2.8f;

static const death_kind *death_kind_of(int type)
{
    for (const death_kind &d : death_kinds)
        if (d.type == type)
            return &d;
    return NULL;
}

static int bouncer_death_sequence(int ans)
{
    if (ans == 29)
        return 46;
    if (ans == 14)
        return 13;
    return ans;
}

// hit 1 (a shot) or 2 (a blast): the drop shape moves 32 on and the bonus
// grows with it. Words from a level file may hold anything, hence the clamps.
static void set_death_drop(int *w, int h)
{
    const death_kind *d = death_kind_of(w[EI_TYPE]);
    w[EI_DROP_TYPE] = ITEM_BONUS;
    w[EI_DROP_SHAPE] = clamp_to_int(d->drop_base + 32LL * ((long long)h - 1));
    w[EI_BULLET_BONUS] = clamp_to_int((long long)w[EI_BULLET_BONUS] * h);
    w[EI_HEALTH_BONUS] = clamp_to_int((long long)w[EI_HEALTH_BONUS] * h);
}

void enemy_death_step(int e)
{
    if (e < 0 || e >= MAX_ENEMIES)
        return;
    int *w = Ei[e];
    const death_kind *d = death_kind_of(w[EI_TYPE]);
    if (!d)
        return;                                 // the Block Walker and the inert have no such death
    set_death_drop(w, w[EI_HIT]);
    int seq = d->sequence >= 0 ? d->sequence : bouncer_death_sequence(w[EI_ANS]);
    w[EI_ANS] = seq;
    w[EI_DEATH_TIMER] = d->timer;
    Ef[e][EF_DEATH_SCALE] = d->scale;
    Ef[e][EF_DEATH_SPIN] = d->spin;
    if (d->type == ENEMY_VOVEVIDE)
        Ef[e][EF_SCALE] = VOVEVIDE_DEATH_SCALE_START;
    restart_sequence(seq, d->timer, frame_counter);     // nothing for a sequence that isn't there
    w[EI_TYPE] = ENEMY_DYING;
    enemy_hit_type = d->type;
    raise_event(13);
}

static int first_free_item()
{
    for (int i = 0; i < MAX_ITEMS; i++)
        if (items[i][IT_TYPE] == ITEM_FREE)
            return i;
    return -1;
}

// The bonus falls from where the enemy died; its message text is left alone.
static void drop_bonus(int e)
{
    int i = first_free_item();
    if (i < 0)
        return;
    const int *w = Ei[e];
    int *it = items[i];
    memset(it, 0, sizeof items[i]);
    it[IT_TYPE] = w[EI_DROP_TYPE];
    it[IT_SHAPE] = w[EI_DROP_SHAPE];
    it[IT_VISIBLE] = 1;
    it[IT_MOTION] = MOTION_FALL;
    itemf[i][IF_X] = (float)ex;
    itemf[i][IF_Y] = (float)ey;
    it[IT_X] = ex;
    it[IT_Y] = ey;
    it[BONUS_HEALTH] = w[EI_HEALTH_BONUS];
    it[BONUS_BULLETS] = w[EI_BULLET_BONUS];
    itemf[i][IF_XINC] = 0.0f;
    itemf[i][IF_YINC] = 0.0f;
}

void move_dying_enemy(int e)
{
    if (e < 0 || e >= MAX_ENEMIES)
        return;
    int *w = Ei[e];
    float *f = Ef[e];
    w[EI_DEATH_TIMER] = count_down(w[EI_DEATH_TIMER]);
    if (w[EI_DEATH_TIMER] < 0) {
        drop_bonus(e);
        w[EI_TYPE] = ENEMY_FREE;
    }
    w[EI_ANGLE] = trunc_to_int((float)w[EI_ANGLE] + f[EF_DEATH_SPIN]);
    f[EF_SCALE] *= f[EF_DEATH_SCALE];
    f[EF_HEALTH_DECREMENT] = 0.0f;
    w[EI_SHAPE] = sequence_current_shape(w[EI_ANS]);   // -1, drawn as nothing, for no sequence
}

// ---------------------------------------------------------------------------
// Shots, contact and drawing
// ---------------------------------------------------------------------------

// The player's shots in flight as the enemies are met, in slot order. Only
// a hit changes a shot meanwhile, clearing it, so the list stays whole: a
// full level meets a hundred enemies and most slots are empty.
static int shots_in_flight[MAX_BULLETS];
static int shots_in_flight_count;

static void list_shots_in_flight()
{
    shots_in_flight_count = 0;
    for (int b = 0; b < MAX_BULLETS; b++)
        if (player_bullets[b][0])
            shots_in_flight[shots_in_flight_count++] = b;
}

// The lowest-index enemy under a shot takes it; dying enemies let it pass.
static void take_player_shots(int e)
{
    for (int k = 0; k < shots_in_flight_count; k++) {
        int *s = player_bullets[shots_in_flight[k]];
        if (!s[0])
            continue;
        long long tx = llabs((long long)s[4] / 2) + player_bullet_tolerance;
        long long ty = llabs((long long)s[5] / 2) + player_bullet_tolerance;
        if (llabs((long long)s[2] - ex) < tx && llabs((long long)s[3] - ey) < ty) {
            Ei[e][EI_HIT] = 1;
            s[0] = 0;
        }
    }
}

static void find_player_contact(int e)
{
    long long c = Ei[e][EI_COLLISION_BOX];
    long long px = player_x_int, py = player_y_int;
    if (ex - c < px && px < ex + c && ey - c < py && py < ey + c)
        Ei[e][EI_PLAYER_CONTACT] = 1;
}

static const int mode_flips[4] = { DRAW_H_FLIP, DRAW_PLAIN, DRAW_V_FLIP, DRAW_VH_FLIP };

void compose_enemy_picture(BITMAP *shape, int draw_mode)
{
    clear_bitmap(enemy_scratch);
    if (shape && draw_mode >= 0 && draw_mode < 4)
        draw_sprite_at(enemy_scratch, shape, 0, 0, mode_flips[draw_mode]);
}

// Upright at full size, the composed picture drawn masked is the shape drawn
// masked with its flip, when the shape fills the picture exactly: that skips
// composing it. 0 when it must be composed after all.
static int draw_upright_enemy(BITMAP *shape, int draw_mode, int x, int y)
{
    if (!shape || draw_mode < 0 || draw_mode >= 4)
        return 1;                               // the picture is empty: nothing shows
    return shape->w == enemy_scratch->w && shape->h == enemy_scratch->h &&
           draw_masked_sprite(frame_buffer, shape, x, y, mode_flips[draw_mode]);
}

static int in_play_window(int x, int y)
{
    return (long long)x > (long long)window_x - 20 && (long long)x < (long long)window_x + screen_width() &&
           (long long)y > (long long)window_y - 20 && (long long)y < (long long)window_y + screen_height();
}

// Scaled about the centre of its 20 x 20 cell, so the shape stays in place.
static void draw_enemy(int e)
{
    if (!frame_buffer || !enemy_scratch || !in_play_window(ex, ey))
        return;
    float s = Ef[e][EF_SCALE];
    BITMAP *shape = block_shape(Ei[e][EI_SHAPE]);
    int mode = Ei[e][EI_DRAW_MODE];
    if (s == 0.0f || !(fabsf(s) <= MAX_DRAW_SCALE))
        return;                                 // not a number, or too large to mean anything
    fixed scale = ftofix(s);
    if (scale == 0)
        return;                                 // below the library's precision
    float grow = (s * 20.0f - 20.0f) / 2.0f;
    int x = trunc_to_int((float)(ex - window_x) - grow);
    int y = trunc_to_int((float)(ey - window_y) - grow);
    if (scale == 0x10000 && angle_in_turn(Ei[e][EI_ANGLE]) == 0 && draw_upright_enemy(shape, mode, x, y))
        return;
    compose_enemy_picture(shape, mode);
    draw_rotated_scaled(frame_buffer, enemy_scratch, x, y, Ei[e][EI_ANGLE], scale);
}

static void enemy_map_dot()
{
    if (!map_on || !map_overlay)
        return;
    put_map_dot(ex / CELL_SIZE, ey / CELL_SIZE, ENEMY_MAP_COLOR);
}

void collide_and_draw_enemies()
{
    int count = 0;
    list_shots_in_flight();
    for (int e = 0; e < MAX_ENEMIES; e++) {
        int type = Ei[e][EI_TYPE];
        if (type == ENEMY_FREE)
            continue;
        ex = trunc_to_int(Ef[e][EF_X]);
        ey = trunc_to_int(Ef[e][EF_Y]);
        count++;
        if (type != ENEMY_DYING)
            take_player_shots(e);
        find_player_contact(e);
        draw_enemy(e);
        enemy_map_dot();
    }
    enemies_alive = count;
}
