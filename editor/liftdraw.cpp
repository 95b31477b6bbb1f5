// liftdraw.cpp: the editor's lifts and their routes at the zoom map's scale, and the lift preview.
#include "editor/editor.h"

BITMAP *path_overlays[ZOOM_MAP_COUNT];

enum { LIFT_RINGS = 10 };

// A colour from stored words: the byte an 8-bit bitmap keeps of it.
int palette_colour(long long c)
{
    return (int)(c & 255);
}

// A level pixel at the zoom map's scale, the product first; wide, since the
// words come from files (the *_at drawing calls take it as it is).
long long map_coord(long long v)
{
    return v * zoom_scale / CELL_SIZE;
}

int create_path_overlays()
{
    destroy_path_overlays();
    for (int i = 0; i < ZOOM_MAP_COUNT; i++) {
        int size = LEVEL_CELLS * zoom_map_scale_of(i);
        path_overlays[i] = create_bitmap_ex(8, size, size);
        if (!path_overlays[i]) {
            destroy_path_overlays();
            return 0;
        }
        clear_bitmap(path_overlays[i]);
    }
    return 1;
}

void destroy_path_overlays()
{
    for (int i = 0; i < ZOOM_MAP_COUNT; i++) {
        if (path_overlays[i])
            destroy_bitmap(path_overlays[i]);
        path_overlays[i] = NULL;
    }
}

BITMAP *current_path_overlay()
{
    int i = zoom_map_index(zoom_scale);
    return i < 0 ? NULL : path_overlays[i];
}

// The routes over the zoom map; colour 0 lets the map show through.
void draw_path_overlay()
{
    BITMAP *o = current_path_overlay(), *scr = edit_screen();
    if (o && scr)
        draw_sprite(scr, o, 0, 0);
}

// ---------------------------------------------------------------------------
// Lifts on the zoom map
// ---------------------------------------------------------------------------

// The name in c + 160, stretched to the map's scale and centred on (cx, cy).
static void draw_scaled_name(BITMAP *scr, const char *name, long long cx, long long cy, int c)
{
    if (!name || !name[0] || !font)
        return;
    int w = text_length(font, name), h = text_height(font);
    int sw = w * zoom_scale / CELL_SIZE, sh = h * zoom_scale / CELL_SIZE;
    if (sw <= 0 || sh <= 0 || !box_meets_bitmap(scr, cx - sw / 2, cy - sh / 2, cx + sw, cy + sh))
        return;
    BITMAP *b = create_bitmap_ex(8, w, h);
    if (!b)
        return;
    clear_bitmap(b);
    textout_ex(b, font, name, 0, 0, palette_colour((long long)c + 160), -1);
    stretch_sprite(scr, b, (int)(cx - sw / 2), (int)(cy - sh / 2), sw, sh);
    destroy_bitmap(b);
}

// The crosshair through the box's centre and a frame one map pixel outside it.
static void mark_current_lift(BITMAP *scr, long long bx1, long long by1, long long bx2,
                              long long by2)
{
    long long span = zoom_scale * LEVEL_CELLS - 1;
    long long cx = map_coord((bx1 + bx2) / 2), cy = map_coord((by1 + by2) / 2);
    draw_line_at(scr, cx, 0, cx, span, 10);
    draw_line_at(scr, 0, cy, span, cy, 10);
    draw_rect_at(scr, map_coord(bx1) - 1, map_coord(by1) - 1, map_coord(bx2) + 1, map_coord(by2) + 1, 15);
}

static void draw_map_lift(BITMAP *scr, int n)
{
    const lift *l = lifts[n];
    int c = palette_colour(l->col);
    long long bx1 = (long long)l->x1 + 4, by1 = (long long)l->y1 + 4;
    long long bx2 = (long long)l->x1 + (long long)CELL_SIZE * l->w;
    long long by2 = (long long)l->y1 + (long long)CELL_SIZE * l->h;
    if (n == current_lift)
        mark_current_lift(scr, bx1, by1, bx2, by2);
    for (int i = 0; i < LIFT_RINGS; i++)
        draw_rect_at(scr, map_coord(bx1 + i), map_coord(by1 + i), map_coord(bx2 - i),
                     map_coord(by2 - i), palette_colour((long long)(LIFT_RINGS - 1 - i) * 16 + c));
    fill_rect_at(scr, map_coord(bx1 + LIFT_RINGS), map_coord(by1 + LIFT_RINGS),
                 map_coord(bx2 - LIFT_RINGS), map_coord(by2 - LIFT_RINGS), c);
    draw_scaled_name(scr, l->name, map_coord((bx1 + bx2) / 2), map_coord((by1 + by2) / 2), c);
}

// A lift without a step 0 has no place to stand and is not drawn.
void draw_lift_editor_lifts()
{
    BITMAP *scr = edit_screen();
    if (!scr)
        return;
    for (int n = 0; n < lift_count(); n++)
        if (lifts[n] && lift_steps[n][0])
            draw_map_lift(scr, n);
}

// ---------------------------------------------------------------------------
// Routes
// ---------------------------------------------------------------------------

// Where the lift's centre stands on step s, at the map's scale.
static void route_point(const lift *l, const lift_step *st, long long *x, long long *y)
{
    *x = map_coord(10LL * l->w + st->x);
    *y = map_coord(10LL * l->h + st->y);
}

// The ringed dot's outer radius: 1, 2 or 3 pixels at zoom scales 4, 6 and 7.
static int route_dot_radius()
{
    return zoom_scale >= 7 ? 3 : zoom_scale >= 6 ? 2 : 1;
}

static void draw_lift_route_on(BITMAP *o, int n)
{
    const lift *l = lifts[n];
    int col = palette_colour(l->col), p = palette_colour(128LL + col);
    long long sx, sy;
    route_point(l, lift_steps[n][0], &sx, &sy);
    long long px = sx, py = sy;
    for (int s = 0; s < step_count(l->ns); s++) {
        const lift_step *st = lift_steps[n][s];
        if (!st || st->type != STEP_MOVE)
            continue;
        long long qx, qy;
        route_point(l, st, &qx, &qy);
        draw_line_at(o, px, py, qx, qy, p);
        for (int r = route_dot_radius(); r >= 0; r--)
            fill_circle_at(o, qx, qy, r, palette_colour(col + 32LL + 48LL * r));
        px = qx;
        py = qy;
    }
    // Back to the start; a route that ends where it began keeps its dot whole.
    if (px != sx || py != sy)
        draw_line_at(o, sx, sy, px, py, p);
}

void draw_lift_editor_paths()
{
    BITMAP *o = current_path_overlay();
    if (!o)
        return;
    clear_bitmap(o);
    for (int n = 0; n < lift_count(); n++)
        if (lifts[n] && lift_steps[n][0])
            draw_lift_route_on(o, n);
}

// ---------------------------------------------------------------------------
// The lift preview
// ---------------------------------------------------------------------------

// A lift's size for its picture: 1..100 blocks whatever the record holds.
static int preview_blocks(int v)
{
    return v < 1 ? 1 : v > LEVEL_CELLS ? LEVEL_CELLS : v;
}

// The game's rings, filling and name at full size, the corner at (x, y);
// a size from a file is kept to 1..100 blocks for the picture.
void draw_lift_picture(BITMAP *bmp, int x, int y, const lift *l)
{
    int w = preview_blocks(l->w) * CELL_SIZE, h = preview_blocks(l->h) * CELL_SIZE;
    int c = palette_colour(l->col);
    for (int i = 0; i < LIFT_RINGS; i++)
        rect(bmp, x + i, y + i, x + w - 1 - i, y + h - 1 - i,
             palette_colour((LIFT_RINGS - 1 - i) * 16LL + c));
    rectfill(bmp, x + LIFT_RINGS, y + LIFT_RINGS, x + w - 1 - LIFT_RINGS, y + h - 1 - LIFT_RINGS, c);
    int old = text_mode(-1);
    draw_text_centre(bmp, l->name ? l->name : "", x + w / 2 - 2, y + h / 2 - 2,
                     palette_colour(c + 160LL));
    text_mode(old);
}

// The current lift at full size, stretched to the map's scale.
void draw_lift_preview()
{
    if (!lift_preview)
        return;
    clear_bitmap(lift_preview);
    if (current_lift < 0 || current_lift >= MAX_LIFTS || !lifts[current_lift])
        return;
    const lift *l = lifts[current_lift];
    int w = preview_blocks(l->w) * CELL_SIZE, h = preview_blocks(l->h) * CELL_SIZE;
    BITMAP *b = create_bitmap_ex(8, w, h);
    if (!b)
        return;
    clear_bitmap(b);
    draw_lift_picture(b, 0, 0, l);
    stretch_sprite(lift_preview, b, 0, 0, w * zoom_scale / CELL_SIZE, h * zoom_scale / CELL_SIZE);
    destroy_bitmap(b);
}
