// render.cpp: the editor's level picture and zoom maps, single object drawing and view centring.
#include "editor/editor.h"

// Builds the editor's picture of the whole level and the zoom maps made from it. level_bitmap is
// an 8-bit picture of every level pixel. redraw_level repaints it in layers (blocks, enemies,
// items, lift boxes, then lift routes) and shrinks it into the one zoom map whose scale equals
// zoom_scale. shape_buffer is a scratch square of one shape, used to flip, turn or isolate a
// single enemy or item before it is drawn. create_render_bitmaps has to succeed before drawing,
// and the drawing routines return early while the bitmaps they need are NULL. view_x and view_y
// hold the view's top-left corner in cells.
BITMAP *level_bitmap;
BITMAP *zoom_maps[ZOOM_MAP_COUNT];
BITMAP *shape_buffer;
int zoom_scale = 4;
int view_x, view_y;

enum { ROCKET_DIRECTION = 10, LIFT_RINGS = 10 };

// Scales in the same order as zoom_maps. A zoom_scale missing here has no map, so current_zoom_map
// gives NULL and nothing is refreshed or drawn.
static const int zoom_map_scales[ZOOM_MAP_COUNT] = { 4, 6, 7 };

// 4, 6 or 7 pixels a block at 640 x 480, 800 x 600 and 1024 x 768.
void set_zoom_scale_for_screen()
{
    // Integer division, so a height of 1080 gives 10, which has no zoom map.
    zoom_scale = screen_height() / 100;
}

int zoom_map_index(int scale)
{
    for (int i = 0; i < ZOOM_MAP_COUNT; i++)
        if (zoom_map_scales[i] == scale)
            return i;
    // -1 for a scale with no map; callers test for it before indexing zoom_maps.
    return -1;
}

int zoom_map_scale_of(int i)
{
    return i >= 0 && i < ZOOM_MAP_COUNT ? zoom_map_scales[i] : 0;
}

BITMAP *current_zoom_map()
{
    int i = zoom_map_index(zoom_scale);
    return i < 0 ? NULL : zoom_maps[i];
}

int create_render_bitmaps()
{
    // Freeing first lets this be called again without leaking the earlier bitmaps.
    destroy_render_bitmaps();
    level_bitmap = create_bitmap_ex(8, LEVEL_PIXELS, LEVEL_PIXELS);
    shape_buffer = create_bitmap_ex(8, SHAPE_SIZE, SHAPE_SIZE);
    int ok = level_bitmap && shape_buffer;
    for (int i = 0; i < ZOOM_MAP_COUNT; i++) {
        // Each map is LEVEL_CELLS blocks wide at its scale's pixels per block, e.g. LEVEL_CELLS *
        // 4 pixels for scale 4.
        int size = LEVEL_CELLS * zoom_map_scales[i];
        zoom_maps[i] = create_bitmap_ex(8, size, size);
        ok = ok && zoom_maps[i];
    }
    // All or nothing: if any allocation failed, everything made so far is freed and 0 returned, so
    // callers never see a partial set.
    if (!ok) {
        destroy_render_bitmaps();
        return 0;
    }
    clear_bitmap(level_bitmap);
    clear_bitmap(shape_buffer);
    for (int i = 0; i < ZOOM_MAP_COUNT; i++)
        clear_bitmap(zoom_maps[i]);
    return 1;
}

void destroy_render_bitmaps()
{
    if (level_bitmap)
        destroy_bitmap(level_bitmap);
    if (shape_buffer)
        destroy_bitmap(shape_buffer);
    // The pointers are nulled, so a second call, or the one at the start of create_render_bitmaps,
    // frees nothing twice.
    level_bitmap = shape_buffer = NULL;
    for (int i = 0; i < ZOOM_MAP_COUNT; i++) {
        if (zoom_maps[i])
            destroy_bitmap(zoom_maps[i]);
        zoom_maps[i] = NULL;
    }
}

// The sequences stand still in the editor: every one shows its first frame.
void reset_animations()
{
    frame_counter = 0;
    for (int n = 0; n < NUM_SEQUENCES; n++) {
        int first = sequence_frame_shape(n, 0);
        // Both rows of the table are set for each sequence; a sequence whose first frame is
        // negative shows shape 0.
        animation_table[last_change][n] = 0;
        animation_table[current_shape][n] = first < 0 ? 0 : first;
    }
}

// Every cell's own shape, 169 included; values outside the shapes stay colour 0.
void draw_editor_blocks(BITMAP *bmp)
{
    copy_block_rows(bmp, 0, -1);
}

// The enemy's shape flipped by its draw mode; another mode leaves the buffer empty.
static void fill_enemy_buffer(int e)
{
    // Cleared first, so a missing shape or a mode outside 0..3 leaves a blank square rather than
    // the previous sprite.
    clear_bitmap(shape_buffer);
    BITMAP *b = block_shape(Ei[e][EI_SHAPE]);
    if (!b)
        return;
    switch (Ei[e][EI_DRAW_MODE]) {
    case 0: draw_sprite_h_flip(shape_buffer, b, 0, 0); break;
    case 1: draw_sprite(shape_buffer, b, 0, 0); break;
    case 2: draw_sprite_v_flip(shape_buffer, b, 0, 0); break;
    case 3: draw_sprite_vh_flip(shape_buffer, b, 0, 0); break;
    default: break;
    }
}

static void draw_turned(BITMAP *bmp, BITMAP *sprite, int x, int y, int angle)
{
    // Only angle 0 takes the plain path; any other value goes through the rotation.
    if (angle == 0)
        draw_sprite_at(bmp, sprite, x, y, DRAW_PLAIN);
    else
        draw_rotated_at(bmp, sprite, x, y, angle);
}

void draw_enemy(int e)
{
    if (e < 0 || e >= MAX_ENEMIES || !level_bitmap || !shape_buffer)
        return;
    fill_enemy_buffer(e);
    draw_turned(level_bitmap, shape_buffer, trunc_to_int(Ef[e][EF_X]), trunc_to_int(Ef[e][EF_Y]),
                Ei[e][EI_ANGLE]);
}

void draw_enemy_shape(int e, int x, int y)
{
    if (e < 0 || e >= MAX_ENEMIES || !screen || !shape_buffer)
        return;
    fill_enemy_buffer(e);
    // Clipped to the shape square so a turned sprite's corners stay inside the preview box; the
    // full-screen clip is put back after.
    set_clip_rect(screen, x, y, x + SHAPE_SIZE - 1, y + SHAPE_SIZE - 1);
    draw_turned(screen, shape_buffer, x, y, Ei[e][EI_ANGLE]);
    set_clip_rect(screen, 0, 0, screen_width() - 1, screen_height() - 1);
}

// A Rocket points along its direction (tenths of a 256-unit turn).
int item_draw_angle(int i)
{
    if (items[i][IT_TYPE] != ITEM_ROCKET)
        return 0;
    // Example: a direction of 640 gives 64, a quarter of the 256-unit turn.
    return items[i][ROCKET_DIRECTION] / 10;
}

static void draw_item_sprite(BITMAP *bmp, int i, int x, int y)
{
    BITMAP *b = shape_of(items[i][IT_SHAPE]);
    if (!b)
        return;
    if (items[i][IT_TYPE] == ITEM_ROCKET)
        draw_rotated_at(bmp, b, x, y, item_draw_angle(i));
    else
        draw_sprite_at(bmp, b, x, y, DRAW_PLAIN);
}

void draw_item_shape(int i, int x, int y)
{
    if (i < 0 || i >= MAX_ITEMS || !screen || !shape_buffer)
        return;
    // Built in the buffer and then blitted whole, so the preview box is fully overwritten and
    // transparent parts show colour 0.
    clear_bitmap(shape_buffer);
    draw_item_sprite(shape_buffer, i, 0, 0);
    blit(shape_buffer, screen, 0, 0, x, y, SHAPE_SIZE, SHAPE_SIZE);
}

static void draw_level_enemies()
{
    for (int e = 0; e < MAX_ENEMIES; e++)
        if (Ei[e][EI_TYPE] != ENEMY_FREE)
            draw_enemy(e);
}

static void draw_level_items()
{
    for (int i = 0; i < MAX_ITEMS; i++)
        if (items[i][IT_TYPE] != ITEM_FREE)
            draw_item_sprite(level_bitmap, i, items[i][IT_X], items[i][IT_Y]);
}

// Ten nested frames from c + 144 outside to c inside, a filled middle and the name.
static void draw_lift_box(const lift *l)
{
    int c = l->col;
    long long x1 = l->x1, y1 = l->y1;
    // Right and bottom edges in long long, so a large w or h times CELL_SIZE cannot overflow an
    // int.
    long long r = x1 + (long long)l->w * CELL_SIZE - 1, b = y1 + (long long)l->h * CELL_SIZE - 1;
    for (int k = 0; k < LIFT_RINGS; k++)
        draw_rect_at(level_bitmap, x1 + k, y1 + k, r - k, b - k, c + (LIFT_RINGS - 1 - k) * 16);
    fill_rect_at(level_bitmap, x1 + LIFT_RINGS, y1 + LIFT_RINGS, r - LIFT_RINGS, b - LIFT_RINGS, c);
    // Text mode -1 draws the name with no background box; the earlier mode is restored after.
    int old = text_mode(-1);
    draw_text_centre_at(level_bitmap, l->name ? l->name : "", (x1 + r) / 2, (y1 + b) / 2 - 2, c + 160);
    text_mode(old);
}

// The lift's centre at each Move step, joined in order and closed back to step 0.
static void draw_lift_route(int n)
{
    const lift *l = lifts[n];
    const lift_step *first = lift_steps[n][0];
    if (!first)
        return;
    int c = l->col, moves = 0;
    // Each step position is moved by w * 10, h * 10 pixels to the point the route passes through.
    long long dx = l->w * 10LL, dy = l->h * 10LL;
    // The route starts at step 0 whatever its type; if step 0 is a Move, its first segment has
    // zero length.
    long long sx = first->x + dx, sy = first->y + dy, px = sx, py = sy;
    for (int k = 0; k < l->ns && k < MAX_LIFT_STEPS; k++) {
        const lift_step *s = lift_steps[n][k];
        if (!s || s->type != STEP_MOVE)
            continue;
        long long qx = s->x + dx, qy = s->y + dy;
        // Largest circle first so the smaller ones sit on top: radius 3 in c + 176 down to radius
        // 0 in c + 32.
        for (int r = 3; r >= 0; r--)
            fill_circle_at(level_bitmap, qx, qy, r, c + 32 + 48 * r);
        draw_line_at(level_bitmap, px, py, qx, qy, c + 128);
        px = qx;
        py = qy;
        moves++;
    }
    // The closing line back to step 0 is drawn only when at least one Move was drawn.
    if (moves)
        draw_line_at(level_bitmap, sx, sy, px, py, c + 128);
}

static void draw_level_lifts()
{
    // All boxes are drawn before any route, so no route is hidden under another lift's box.
    for (int n = 0; n < num_lifts && n < MAX_LIFTS; n++)
        if (lifts[n])
            draw_lift_box(lifts[n]);
    for (int n = 0; n < num_lifts && n < MAX_LIFTS; n++)
        if (lifts[n])
            draw_lift_route(n);
}

static void refresh_zoom_map()
{
    BITMAP *map = current_zoom_map();
    if (!map)
        return;
    // Only the current scale's map is refreshed; other maps keep their old picture until
    // zoom_scale selects them and the level is redrawn.
    clear_bitmap(map);
    stretch_blit(level_bitmap, map, 0, 0, LEVEL_PIXELS, LEVEL_PIXELS, 0, 0, map->w, map->h);
}

void redraw_level()
{
    if (!level_bitmap || !shape_buffer)
        return;
    // Later layers paint over earlier ones, and the zoom map is refreshed last so it shows all of
    // them.
    reset_animations();
    draw_editor_blocks(level_bitmap);     // every cell, so no clearing first
    draw_level_enemies();
    draw_level_items();
    draw_level_lifts();
    refresh_zoom_map();
}

void draw_zoom_map()
{
    BITMAP *map = current_zoom_map();
    if (map && screen)
        blit(map, screen, 0, 0, 0, 0, map->w, map->h);
}

// The view's corner kept where the screen shows only level.
void clamp_view_to_screen()
{
    // The upper limits are applied before the lower ones, so when view_limit gives a negative
    // maximum the corner ends at 0.
    int max_x = view_limit(screen_width()), max_y = view_limit(screen_height());
    if (view_x > max_x)
        view_x = max_x;
    if (view_y > max_y)
        view_y = max_y;
    if (view_x < 0)
        view_x = 0;
    if (view_y < 0)
        view_y = 0;
}

void center_view_on(int x, int y)
{
    // screen_width() / 40 is 16 at 640 wide, so centring on cell (50, 30) at 640 x 480 puts the
    // corner at (34, 18) before clamping.
    view_x = x - screen_width() / 40;
    view_y = y - screen_height() / 40;
    clamp_view_to_screen();
}

// With no Start item the view goes to the level's top-left corner.
void center_view_on_start()
{
    // The first Start item in table order wins. Its pixel position is turned into cells and moved
    // 4 cells right.
    for (int i = 0; i < MAX_ITEMS; i++)
        if (items[i][IT_TYPE] == ITEM_START) {
            center_view_on(items[i][IT_X] / CELL_SIZE + 4, items[i][IT_Y] / CELL_SIZE);
            return;
        }
    center_view_on(0, 0);
}
