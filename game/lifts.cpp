// lifts.cpp: lifts in play: moving, carrying, drawing and their paths.
#include "game/game.h"

#include <cstdio>
#include <cstdlib>

// The centre of a step's lift box: steps hold the box's top-left corner.
static void lift_path_centre(const lift *l, const lift_step *st, long long *x, long long *y)
{
    *x = st->x + 10LL * l->w;
    *y = st->y + 10LL * l->h;
}

// One lift's route: a line through the centres of its move steps, a ringed dot
// at each, and a line back from the last to the first step's centre.
static void draw_lift_path(int n)
{
    const lift *l = lifts[n];
    if (!l || !lift_steps[n][0])
        return;
    int col = l->col, c = col + 128;
    long long sx0, sy0;
    lift_path_centre(l, lift_steps[n][0], &sx0, &sy0);
    long long px = sx0, py = sy0;
    int moves = 0;
    for (int s = 0; s < l->ns && s < MAX_LIFT_STEPS; s++) {
        const lift_step *st = lift_steps[n][s];
        if (!st || st->type != STEP_MOVE)
            continue;
        long long cx, cy;
        lift_path_centre(l, st, &cx, &cy);
        draw_line_at(level_bitmap, px, py, cx, cy, c);
        for (int k = 3; k >= 0; k--)
            fill_circle_at(level_bitmap, cx, cy, k, col + 32 + 48 * k);
        px = cx;
        py = cy;
        moves++;
    }
    if (moves > 0) {
        draw_line_at(level_bitmap, sx0, sy0, px, py, c);
    }
}

void draw_lift_paths()
{
    if (!level_bitmap)
        return;
    for (int n = 0; n < level_header[HDR_LIFT_COUNT] && n < MAX_LIFTS; n++)
        draw_lift_path(n);
}

// ---------------------------------------------------------------------------
// Moving the lifts
// ---------------------------------------------------------------------------

// The lifts in play: the level's count, never more than the table holds.
static int lift_count_in_play()
{
    int n = level_header[HDR_LIFT_COUNT];
    return n < 0 ? 0 : n > MAX_LIFTS ? MAX_LIFTS : n;
}

// The rider goes along sideways unless a wall is beside them; vertically always.
static void carry_player(const lift *l)
{
    player_x_int = trunc_to_int(player_x);
    player_y_int = trunc_to_int(player_y);
    if (l->xinc > 0.0f && is_right_solid(player_x_int, player_y_int) == 0) {
        player_x += l->xinc;
        if (player_x > 1980.0f)
            player_x = 1980.0f;
    }
    if (l->xinc < 0.0f && is_left_solid(player_x_int, player_y_int) == 0) {
        player_x += l->xinc;
        if (player_x < 0.0f)
            player_x = 0.0f;
    }
    player_y = l->y - 20.0f;
}

// The player's centre strictly inside the box widened by the lift's distance.
static int player_near_lift(const lift *l)
{
    float d = (float)l->counter;
    float cx = player_x + 10.0f, cy = player_y + 10.0f;
    return (float)l->x1 - d < cx && cx < (float)l->x2 + d &&
           (float)l->y1 - d < cy && cy < (float)l->y2 + d;
}

static void move_lift(int n)
{
    lift *l = lifts[n];
    l->x += l->xinc;
    l->y += l->yinc;
    if (standing_on == 32 + n)
        carry_player(l);
    refresh_lift_box(l);
    run_lift_steps(n, l->mode == lift_awaiting_player && player_near_lift(l));
}

void move_lifts()
{
    int count = lift_count_in_play();
    for (int n = 0; n < count; n++)
        if (lifts[n])
            move_lift(n);
}

// ---------------------------------------------------------------------------
// Drawing the lifts
// ---------------------------------------------------------------------------

// Frame coordinates of a level position, kept in a range the drawing can take.
static int frame_coord(long long v)
{
    return v < -100000 ? -100000 : v > 100000 ? 100000 : (int)v;
}

// One block high: a line on the map; taller: a rectangle.
static void mark_lift_on_map(const lift *l)
{
    if (!map_overlay)
        return;
    if ((long long)l->y2 - l->y1 > 20)
        rect(map_overlay, l->x1 / 20, l->y1 / 20, l->x2 / 20, l->y2 / 20 - 1, l->col);
    else
        hline(map_overlay, l->x1 / 20, l->y1 / 20, l->x2 / 20, l->col);
}

// The box in frame coordinates: left, top, right, bottom.
static void lift_frame_box(const lift *l, int box[4])
{
    box[0] = frame_coord((long long)l->x1 - window_x);
    box[1] = frame_coord((long long)l->y1 - window_y);
    box[2] = frame_coord((long long)l->x2 - window_x);
    box[3] = frame_coord((long long)l->y2 - window_y);
}

// The middle of the box in frame coordinates, halved in level coordinates.
static int lift_centre_x(const lift *l)
{
    return frame_coord(((long long)l->x1 + l->x2) / 2 - window_x);
}

static int lift_centre_y(const lift *l)
{
    return frame_coord(((long long)l->y1 + l->y2) / 2 - window_y);
}

// Each lift's name kept as a picture while the name and its colour stay: a
// name stays through a level, and drawing the picture masked costs far less
// than drawing the glyphs again each frame.
static text_picture name_pictures[MAX_LIFTS];

static void draw_lift_name(int n, const lift *l)
{
    const char *name = l->name ? l->name : "";
    int col = l->col + 160, x = lift_centre_x(l), y = lift_centre_y(l) - 2;
    if (text_picture_serves(col))
        draw_text_picture_centre(frame_buffer, &name_pictures[n], name, x, y, 1.0f, 1.0f, col);
    else
        draw_text_centre(frame_buffer, name, x, y, col);
}

// Ten rings from col + 144 outside to col inside, the filling, the name.
static void draw_lift_body(int n, const lift *l, const int b[4])
{
    for (int k = 0; k <= 9; k++)
        draw_rect_at(frame_buffer, b[0] + k, b[1] + k, b[2] - k, b[3] - k, l->col + (9 - k) * 16);
    fill_rect_at(frame_buffer, b[0] + 10, b[1] + 10, b[2] - 10, b[3] - 10, l->col);
    draw_lift_name(n, l);
}

// A waiting lift shows its count above it; one waiting for the player its reach.
static void draw_lift_state(const lift *l, const int b[4])
{
    if (l->mode == lift_waiting) {
        char count[16];
        snprintf(count, sizeof count, "%d", l->counter);
        draw_text_centre(frame_buffer, count, lift_centre_x(l) + 2, b[1] - 8, l->col + 64);
    } else if (l->mode == lift_awaiting_player) {
        int d = frame_coord(l->counter);
        draw_rect_at(frame_buffer, frame_coord((long long)b[0] - d + 10),
                    frame_coord((long long)b[1] - d + 10), frame_coord((long long)b[2] + d - 10),
                    frame_coord((long long)b[3] + d - 10), l->col + 128);
    }
}

// Whether anything of the lift reaches the frame: its box, widened by how
// far its name, its count and the player's reach can stand out of it. A
// full level has lifts all over it; those out of sight cost nothing.
static int lift_in_sight(const lift *l)
{
    long long m = text_length(font, l->name ? l->name : "") / 2 + 64;
    if (l->mode == lift_awaiting_player)
        m += llabs((long long)l->counter);
    return box_meets_bitmap(frame_buffer, (long long)l->x1 - window_x - m, (long long)l->y1 - window_y - m,
                            (long long)l->x2 - window_x + m, (long long)l->y2 - window_y + m);
}

void draw_lifts()
{
    if (!frame_buffer)
        return;
    int count = lift_count_in_play();
    for (int n = 0; n < count; n++) {
        const lift *l = lifts[n];
        if (!l)
            continue;
        if (map_on)
            mark_lift_on_map(l);
        if (!lift_in_sight(l))
            continue;
        int box[4];
        lift_frame_box(l, box);
        draw_lift_body(n, l, box);
        draw_lift_state(l, box);
    }
}
