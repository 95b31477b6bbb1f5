// view.cpp: the play window, the zoom transitions and the map.
#include "game/game.h"

#include <cstdio>
#include <cstring>

int window_x, window_y;
int map_on;
int status_line_on = 1;

// ---------------------------------------------------------------------------
// The play window
// ---------------------------------------------------------------------------

void compute_window_position()
{
    int w = screen_width(), h = screen_height();
    window_x = trunc_to_int(player_x - (float)(w / 2) - 10.0f);
    window_y = trunc_to_int(player_y - (float)(h / 2) - 10.0f);
    if (window_x < 0)
        window_x = 0;
    if (window_x > LEVEL_PIXELS - 1 - w)
        window_x = LEVEL_PIXELS - 1 - w;
    if (window_y > LEVEL_PIXELS - 1 - h)
        window_y = LEVEL_PIXELS - 1 - h;
    if (window_y < 0)
        window_y = 0;
}

void copy_window_to_frame()
{
    copy_frame_rect(level_bitmap, frame_buffer, window_x, window_y, 0, 0, screen_width(),
                    screen_height());
}

void set_window()
{
    compute_window_position();
    copy_window_to_frame();
}

void show_frame()
{
    copy_frame_rect(frame_buffer, screen, 0, 0, 0, 0, screen_width(), screen_height());
}

// ---------------------------------------------------------------------------
// Zoom transitions
// ---------------------------------------------------------------------------

// The eight values a transition steps through: a source rectangle of the
// level and the destination rectangle on the screen it is stretched onto.
struct zoom_frame {
    float sx, sy, sw, sh;
    float dx, dy, dw, dh;
};

struct zoom_rect {
    int x, y, w, h;
};

// zoom_steps is 0 before any layout; a transition then jumps in one step.
static float zoom_step_count()
{
    return zoom_steps >= 1.0f ? zoom_steps : 1.0f;
}

// The steps that take the whole level in the preview to the window on the whole screen.
static zoom_frame zoom_in_steps(float n)
{
    int w = screen_width(), h = screen_height();
    float side = (float)(LEVEL_CELLS * preview_scale);
    zoom_frame st;
    st.sx = (float)window_x / n;
    st.sy = (float)window_y / n;
    st.sw = -(float)(LEVEL_PIXELS - w) / n;
    st.sh = -(float)(LEVEL_PIXELS - h) / n;
    st.dx = -(float)preview_x / n;
    st.dy = -(float)preview_y / n;
    st.dw = -(side - (float)w) / n;
    st.dh = -(side - (float)h) / n;
    return st;
}

static void add_zoom_steps(zoom_frame *f, const zoom_frame &st, float sign)
{
    f->sx += sign * st.sx;
    f->sy += sign * st.sy;
    f->sw += sign * st.sw;
    f->sh += sign * st.sh;
    f->dx += sign * st.dx;
    f->dy += sign * st.dy;
    f->dw += sign * st.dw;
    f->dh += sign * st.dh;
}

static zoom_rect zoom_destination(const zoom_frame &f)
{
    zoom_rect r = { trunc_to_int(f.dx), trunc_to_int(f.dy), trunc_to_int(f.dw), trunc_to_int(f.dh) };
    return r;
}

static void stretch_zoom_frame(BITMAP *scratch, const zoom_frame &f)
{
    zoom_rect d = zoom_destination(f);
    int sw = trunc_to_int(f.sw), sh = trunc_to_int(f.sh);
    if (sw <= 0 || sh <= 0 || d.w <= 0 || d.h <= 0)
        return;
    stretch_blit(level_bitmap, scratch, trunc_to_int(f.sx), trunc_to_int(f.sy), sw, sh,
                 d.x, d.y, d.w, d.h);
}

// A picture of the screen's size, for one transition; NULL without a screen.
static BITMAP *create_zoom_scratch()
{
    int w = screen_width(), h = screen_height();
    if (!screen || !level_bitmap || w <= 0 || h <= 0)
        return NULL;
    return create_bitmap_ex(bitmap_color_depth(screen), w, h);
}

static void show_scratch(BITMAP *scratch)
{
    blit(scratch, screen, 0, 0, 0, 0, scratch->w, scratch->h);
}

void zoom_in()
{
    draw_whole_level();
    compute_window_position();
    BITMAP *scratch = create_zoom_scratch();
    if (scratch) {
        blit(screen, scratch, 0, 0, 0, 0, scratch->w, scratch->h);
        float n = zoom_step_count();
        float side = (float)(LEVEL_CELLS * preview_scale);
        zoom_frame f = { 0.0f, 0.0f, (float)LEVEL_PIXELS, (float)LEVEL_PIXELS,
                         (float)preview_x, (float)preview_y, side, side };
        zoom_frame st = zoom_in_steps(n);
        for (int k = 0; (float)k <= n; k++) {
            stretch_zoom_frame(scratch, f);
            show_scratch(scratch);
            pause_ms(trunc_to_int((float)k / n * 5.0f));
            add_zoom_steps(&f, st, 1.0f);
        }
        destroy_bitmap(scratch);
    }
    redraw_level_bitmap();
}

static void fill_strip(BITMAP *b, int x1, int y1, int x2, int y2)
{
    if (x1 <= x2 && y1 <= y2)       // rectfill would swap the corners of an empty strip
        rectfill(b, x1, y1, x2, y2, 0);
}

// Clears what the previous picture covered outside the current one.
static void clear_zoom_margin(BITMAP *b, const zoom_rect &prev, const zoom_rect &cur)
{
    int px2 = prev.x + prev.w - 1, py2 = prev.y + prev.h - 1;
    int cx2 = cur.x + cur.w - 1, cy2 = cur.y + cur.h - 1;
    fill_strip(b, prev.x, prev.y, px2, cur.y - 1);                  // above
    fill_strip(b, prev.x, cy2 + 1, px2, py2);                       // below
    fill_strip(b, prev.x, cur.y, cur.x - 1, cy2);                   // left
    fill_strip(b, cx2 + 1, cur.y, px2, cy2);                        // right
}

void zoom_out()
{
    draw_whole_level();
    compute_window_position();
    int w = screen_width(), h = screen_height();
    BITMAP *scratch = create_zoom_scratch();
    if (!scratch)
        return;
    float n = zoom_step_count();
    zoom_frame f = { (float)window_x, (float)window_y, (float)w, (float)h,
                     0.0f, 0.0f, (float)w, (float)h };
    zoom_frame st = zoom_in_steps(n);
    zoom_rect prev = zoom_destination(f);
    for (int k = 0; (float)k <= n; k++) {
        stretch_zoom_frame(scratch, f);
        zoom_rect cur = zoom_destination(f);
        clear_zoom_margin(scratch, prev, cur);
        show_scratch(scratch);
        prev = cur;
        add_zoom_steps(&f, st, -1.0f);
    }
    destroy_bitmap(scratch);
}

// ---------------------------------------------------------------------------
// The map
// ---------------------------------------------------------------------------

// Hundreds of dots a frame on a full level: written straight into the
// overlay where it is a plain 8-bit picture, as putpixel would.
void put_map_dot(int c, int r, int col)
{
    BITMAP *m = map_overlay;
    if (!m || c < 0 || c >= m->w || r < 0 || r >= m->h)
        return;
    if (m->clip && (c < m->cl || c >= m->cr || r < m->ct || r >= m->cb))
        return;
    if (is_plain_8bit(m))
        m->line[r][c] = (unsigned char)col;
    else
        putpixel(map_overlay, c, r, col);
}

// On a 320-wide screen the top 20 rows belong to the status line.
static void keep_map_below_status_line()
{
    if (screen_width() == 320 && map_y < 20)
        map_y = 20;
}

void toggle_map()
{
    if (!map_on) {
        map_on = 1;
        return;
    }
    int side = map_size * LEVEL_CELLS;
    map_on = 0;
    map_x = map_x >= 40 ? 0 : screen_width() - side;
    map_y = map_y >= 40 ? 0 : screen_height() - side;
    keep_map_below_status_line();
}

// The map keeps to the half of the screen the player is not in.
static void move_map_from_player()
{
    int w = screen_width(), h = screen_height();
    int side = map_size * LEVEL_CELLS;
    float px = player_x - (float)window_x, py = player_y - (float)window_y;
    if (px < (float)(w / 2 - 20))
        map_x = w - side;
    else if (px > (float)(w / 2 + 20))
        map_x = 0;
    if (py < (float)(h / 2 - 20))
        map_y = h - side;
    else if (py > (float)(h / 2 + 20))
        map_y = 0;
    keep_map_below_status_line();
}

// The map's rows enlarged map_size times across, kept between frames: only
// the rows of the overlay that changed since the last frame are enlarged
// again. Each is drawn map_size times down, so the picture is enlarged one
// way only.
static BITMAP *map_picture;
static unsigned char map_picture_rows[LEVEL_CELLS][LEVEL_CELLS];   // the overlay it shows

static int map_picture_fits(int side)
{
    return map_overlay && is_memory_bitmap(map_overlay) && bitmap_color_depth(map_overlay) == 8 &&
           map_overlay->w == LEVEL_CELLS && map_overlay->h == LEVEL_CELLS &&
           is_memory_bitmap(frame_buffer) && bitmap_color_depth(frame_buffer) == 8 &&
           side == map_size * LEVEL_CELLS;
}

// Each cell k bytes wide.
static void enlarge_map_row(int row, int k)
{
    const unsigned char *from = map_overlay->line[row];
    unsigned char *to = map_picture->line[row];
    for (int x = 0; x < LEVEL_CELLS; x++)
        memset(to + x * k, from[x], k);
    memcpy(map_picture_rows[row], from, LEVEL_CELLS);
}

// 0 when there is no picture of that size to be had.
static int update_map_picture(int side)
{
    int fresh = 0;
    if (!map_picture || map_picture->w != side) {
        if (map_picture)
            destroy_bitmap(map_picture);
        map_picture = create_bitmap_ex(8, side, LEVEL_CELLS);
        if (!map_picture)
            return 0;
        fresh = 1;
    }
    for (int y = 0; y < LEVEL_CELLS; y++)
        if (fresh || memcmp(map_picture_rows[y], map_overlay->line[y], LEVEL_CELLS) != 0)
            enlarge_map_row(y, map_size);
    return 1;
}

// The enlarged map drawn masked at (map_x, map_y), clipped as stretch_sprite clips.
static void draw_map_picture()
{
    BITMAP *f = frame_buffer;
    int cl = f->clip ? f->cl : 0, ct = f->clip ? f->ct : 0;
    int cr = f->clip ? f->cr : f->w, cb = f->clip ? f->cb : f->h;     // never past the frame
    int x1 = map_x > cl ? map_x : cl, y1 = map_y > ct ? map_y : ct;
    int x2 = map_x + map_picture->w, y2 = map_y + map_picture->w;     // square on the frame
    x2 = x2 < cr ? x2 : cr;
    y2 = y2 < cb ? y2 : cb;
    for (int y = y1; y < y2; y++)      // colour 0 lets the frame show through
        copy_masked_line(f->line[y] + x1, map_picture->line[(y - map_y) / map_size] + (x1 - map_x), x2 - x1);
}

void draw_map()
{
    move_map_from_player();
    int side = map_size * LEVEL_CELLS;
    if (side > 0 && frame_buffer && map_overlay) {
        if (map_picture_fits(side) && update_map_picture(side))
            draw_map_picture();
        else
            stretch_sprite(frame_buffer, map_overlay, map_x, map_y, side, side);
    }
    blit(level_map, map_overlay, 0, 0, 0, 0, LEVEL_CELLS, LEVEL_CELLS);
}
