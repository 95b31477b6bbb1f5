// pages.cpp: the viewer pages behind an object's controls: title bar, marked zoom map, preview, map shapes and legend.
#include "editor/editor.h"

#include <cstring>

enum { EXTEND_WALK_LIMIT = 20000 };     // more frames than any extended position needs

void draw_title_bar(const char *text, int y, int text_colour, int base_colour)
{
    BITMAP *scr = edit_screen();
    if (!scr)
        return;
    for (int i = 0; i < 15; i++)
        hline(scr, zoom_scale * LEVEL_CELLS, y + i, screen_width(),
              palette_colour((long long)base_colour + 16 * i));
    text_mode(-1);
    draw_text_centre(scr, text, panel_x, y + 3, text_colour);
    text_mode(0);
}

void draw_zoom_map_crosshair(int x0, int y0, int bx, int by, int colour)
{
    BITMAP *scr = edit_screen();
    if (!scr)
        return;
    long long zs = zoom_scale, x = x0 + bx * zs, y = y0 + by * zs, span = zs * LEVEL_CELLS;
    fill_rect_at(scr, x, y, x + zs - 1, y + zs - 1, colour);
    draw_line_at(scr, x0, y + zs / 2, x0 + span, y + zs / 2, colour);
    draw_line_at(scr, x + zs / 2, y0, x + zs / 2, y0 + span, colour);
}

void draw_object_shape(int x, int y, int kind, int type, int n)
{
    hide_pointer();
    if (kind == 2)
        draw_item_shape(n, x, y);
    else if (kind == 3)
        draw_enemy_shape(n, x, y);
    show_pointer();
}

// ---------------------------------------------------------------------------
// Legends
// ---------------------------------------------------------------------------

struct LegendEntry {
    int kind, type;
    const char *lines[LEGEND_LINES - 1];    // lines 1.. in order
    int colours[LEGEND_LINES - 1];
};

static const LegendEntry legend_entries[] = {
    { 3, 3, { "ZodoRazur Location", "Bullet Proximity" }, { 13, 14 } },
    { 3, 4, { "Bouncer Location" }, { 13 } },
    { 3, 6, { "Cannon Location" }, { 13 } },
    { 3, 7, { "Vovevide Location", "Trigger Box", "Extended Postion" }, { 13, 14, 10 } },
    { 3, 8, { "DizeVar Location", "Bullet Proximity" }, { 13, 14 } },
    { 3, 9, { "Cloner Location", "Source Area", "Destination Area", "Trigger Box" },
      { 13, 10, 11, 14 } },
    { 3, 11, { "Block Walker Location" }, { 13 } },
    { 3, 12, { "Flapper Location", "Bullet Trigger Box" }, { 13, 14 } },
    { 2, 1, { "Door Location", "Destination" }, { 13, 10 } },
    { 2, 2, { "Bonus Location" }, { 13 } },
    { 2, 3, { "Exit Location" }, { 13 } },
    { 2, 4, { "Key Location", "Block Range" }, { 13, 10 } },
    { 2, 5, { "Start Location" }, { 13 } },
    { 2, 6, { "Free Man Location" }, { 13 } },
    { 2, 7, { "Mine Location" }, { 13 } },
    { 2, 8, { "Bomb Location", "Damage Range" }, { 13, 14 } },
    { 2, 10, { "Message Location" }, { 13 } },
    { 2, 11, { "Rocket Location", "Damage Range" }, { 13, 14 } },
    { 2, 12, { "Warp Location" }, { 13 } },
    { 2, 14, { "Switch Location" }, { 13 } },
    { 2, 15, { "Rezurizo Location" }, { 13 } },
};

// Line 0 is never filled; the box shows lines 1 .. count - 1 under "Legend".
ViewerLegend viewer_legend(int kind, int type)
{
    ViewerLegend g;
    static const int default_colours[LEGEND_LINES] = { 7, 13, 14, 10, 0 };
    memset(&g, 0, sizeof g);
    g.count = 2;
    for (int i = 0; i < LEGEND_LINES; i++) {
        g.lines[i] = "";
        g.colours[i] = default_colours[i];
    }
    for (const LegendEntry &e : legend_entries) {
        if (e.kind != kind || e.type != type)
            continue;
        int i = 0;
        for (; i < LEGEND_LINES - 1 && e.lines[i]; i++) {
            g.lines[i + 1] = e.lines[i];
            g.colours[i + 1] = e.colours[i];
        }
        g.count = i + 1;
    }
    return g;
}

static void draw_legend_box(BITMAP *scr, const ViewerLegend &g)
{
    int bottom = zoom_scale * LEVEL_CELLS, c = g.count;
    for (int i = 1; i < c; i++)
        draw_text_centre(scr, g.lines[i], panel_x, bottom - 26 + 8 * (i + 3 - c), g.colours[i]);
    int top = bottom + 8 * (4 - c) - 38;
    draw_text_centre(scr, "Legend", panel_x, bottom + 8 * (4 - c) - 36, g.colours[0]);
    rect(scr, panel_x - 100, top, panel_x + 100, bottom - 1, 13);
    rect(scr, panel_x - 100, top, panel_x + 100, bottom + 8 * (4 - c) - 28, 13);
}

// ---------------------------------------------------------------------------
// Map shapes
// ---------------------------------------------------------------------------

// Whole blocks at the map's scale: a reach in pixels counts its whole blocks.
static long long reach_on_map(int r)
{
    return (long long)(r / CELL_SIZE) * zoom_scale;
}

// The object's cell grown by so many map pixels to the sides, up and down.
static void draw_grown_cell(BITMAP *scr, int bx, int by, long long side, long long up,
                            long long down, int colour)
{
    long long zs = zoom_scale, x = (long long)bx * zs, y = (long long)by * zs;
    draw_rect_at(scr, x - side, y - up, x + zs + side - 1, y + zs + down - 1, colour);
}

// The object's cell grown by r in whole blocks on every side.
static void draw_reach_box(BITMAP *scr, int bx, int by, int r, int colour)
{
    long long k = reach_on_map(r);
    draw_grown_cell(scr, bx, by, k, k, k, colour);
}

// Blocks x1, y1 (their first pixel) to x2, y2 at the map's scale.
static void draw_block_outline(BITMAP *scr, long long x1, long long y1, long long x2,
                               long long y2, int colour)
{
    long long zs = zoom_scale;
    draw_rect_at(scr, x1 * zs, y1 * zs, x2 * zs, y2 * zs, colour);
}

// A VovEvide's or Cloner's trigger box, in blocks.
static void draw_trigger_box(BITMAP *scr, int e)
{
    draw_block_outline(scr, Ei[e][EI_TRIGGER_X1] + 1LL, Ei[e][EI_TRIGGER_Y1] + 1LL,
                       Ei[e][EI_TRIGGER_X2], Ei[e][EI_TRIGGER_Y2], 14);
}

// Where the VovEvide stands once out: its position stepped extend_frames
// times by its speeds, as play steps it.
void extended_position_block(int e, int *bx, int *by)
{
    float x = Ef[e][EF_X], y = Ef[e][EF_Y];
    int frames = Ei[e][EI_EXTEND_FRAMES];
    for (int f = 0; f < frames && f < EXTEND_WALK_LIMIT; f++) {
        x += Ef[e][EF_XINC];
        y += Ef[e][EF_YINC];
    }
    *bx = trunc_to_int(x / CELL_SIZE);
    *by = trunc_to_int(y / CELL_SIZE);
}

// A Cloner's area: its corner less 2 pixels, the source's size, in pixels.
static void draw_cloner_area(BITMAP *scr, int e, int wx, int wy, int colour)
{
    long long sx = trunc_to_int(Ef[e][wx] - 2.0f), sy = trunc_to_int(Ef[e][wy] - 2.0f);
    long long ex = trunc_to_int((double)sx + Ef[e][EF_SOURCE_W]);
    long long ey = trunc_to_int((double)sy + Ef[e][EF_SOURCE_H]);
    draw_rect_at(scr, map_coord(sx), map_coord(sy), map_coord(ex), map_coord(ey), colour);
}

// Reaching width to both sides, height above and depth below.
static void draw_flapper_box(BITMAP *scr, int e, int bx, int by)
{
    draw_grown_cell(scr, bx, by, reach_on_map(Ei[e][EI_TRIGGER_BOX_WIDTH]),
                    reach_on_map(Ei[e][EI_TRIGGER_BOX_HEIGHT]),
                    reach_on_map(Ei[e][EI_TRIGGER_BOX_DEPTH]), 14);
}

static void draw_enemy_map_shapes(BITMAP *scr, int type, int e, int bx, int by)
{
    int ex, ey;
    switch (type) {
    case ENEMY_ZODORAZUR:
    case ENEMY_DIZEVAR:
        draw_reach_box(scr, bx, by, Ei[e][EI_BULLET_PROXIMITY], 14);
        break;
    case ENEMY_VOVEVIDE:
        draw_trigger_box(scr, e);
        extended_position_block(e, &ex, &ey);
        draw_zoom_map_crosshair(0, 0, ex, ey, 10);
        break;
    case ENEMY_CLONER:
        draw_trigger_box(scr, e);
        draw_cloner_area(scr, e, EF_SOURCE_X, EF_SOURCE_Y, 10);
        draw_cloner_area(scr, e, EF_DEST_X, EF_DEST_Y, 11);
        break;
    case ENEMY_FLAPPER: draw_flapper_box(scr, e, bx, by); break;
    default: break;
    }
}

// A Key's block range with a cross through its middle over the whole map.
static void draw_key_range(BITMAP *scr, const int *it)
{
    long long zs = zoom_scale, span = zs * LEVEL_CELLS;
    long long x1 = it[KEY_RANGE_X1], y1 = it[KEY_RANGE_Y1], x2 = it[KEY_RANGE_X2], y2 = it[KEY_RANGE_Y2];
    draw_rect_at(scr, x1 * zs, y1 * zs, x2 * zs + zs - 1, y2 * zs + zs - 1, 10);
    long long cy = (y1 + y2) / 2 * zs + zs / 2, cx = (x1 + x2) / 2 * zs + zs / 2;
    draw_line_at(scr, 0, cy, span, cy, 10);
    draw_line_at(scr, cx, 0, cx, span, 10);
}

static void draw_item_map_shapes(BITMAP *scr, int type, int i, int bx, int by)
{
    switch (type) {
    case ITEM_DOOR:
        draw_zoom_map_crosshair(0, 0, items[i][DOOR_DEST_X], items[i][DOOR_DEST_Y], 10);
        break;
    case ITEM_KEY: draw_key_range(scr, items[i]); break;
    case ITEM_BOMB:
    case ITEM_ROCKET:
        draw_reach_box(scr, bx, by, items[i][ITEM_DAMAGE_RANGE], 14);
        break;
    default: break;
    }
}

// ---------------------------------------------------------------------------
// The page
// ---------------------------------------------------------------------------

static const char *viewer_title(int kind)
{
    return kind == 2 ? "Item Viewer" : kind == 3 ? "Enemy Viewer" : "Lift Viewer";
}

// The preview frame, the lift at the map's scale, and "Lift k of n".
static void draw_lift_page_top(BITMAP *scr)
{
    rect(scr, panel_x - 90, 20, panel_x + 90, 43, 15);
    draw_lift_preview();
    if (lift_preview) {
        set_clip_rect(scr, panel_x - 89, 21, panel_x + 89, 42);
        draw_sprite(scr, lift_preview, panel_x - 86, 24);
        set_clip_rect(scr, 0, 0, scr->w - 1, scr->h - 1);
    }
    char line[48];
    snprintf(line, sizeof line, "Lift %d of %d", current_lift + 1, num_lifts);
    draw_text_centre(scr, line, panel_x, 29, 13);
}

static int record_type(int kind, int i)
{
    return kind == 2 ? items[i][IT_TYPE] : Ei[i][EI_TYPE];
}

// "Door 1 of 2"; a type without a group shows its name alone. The records
// are counted as the table stands, so a page drawn while a record is placed
// shows what the sort after it will make: a copy not yet sorted in, or a
// new Start whose type is still 0 after the old one went, counts as one of
// its type. In a sorted table the numbers are those of the type's group.
void format_object_place(char *buf, int size, int kind, int type, int n)
{
    const char *name = kind == 2 ? item_type_name(type) : enemy_type_name(type);
    int first, count;       // asked only whether the sort counts the type
    if (!type_group(kind, type, &first, &count)) {
        snprintf(buf, size, "%s", name);
        return;
    }
    int records = kind == 2 ? MAX_ITEMS : MAX_ENEMIES, before = 0, of_type = 0;
    for (int i = 0; i < records; i++)
        if (record_type(kind, i) == type) {
            of_type++;
            before += i < n;
        }
    if (n >= 0 && n < records && record_type(kind, n) != type)
        of_type++;
    snprintf(buf, size, "%s %d of %d", name, before + 1, of_type);
}

static void draw_object_page_top(BITMAP *scr, int kind, int type, int n)
{
    int left = panel_x - panel_half_width;
    rect(scr, left, 20, panel_x + panel_half_width, 43, 15);
    if (kind == 2)
        draw_item_shape(n, left + 2, 22);
    else
        draw_enemy_shape(n, left + 2, 22);
    char line[80];
    format_object_place(line, sizeof line, kind, type, n);
    draw_text(scr, line, left + 28, 29, 13);
}

// The object's block: items from their position, enemies from their floats.
static void object_block(int kind, int n, int *bx, int *by)
{
    if (kind == 2) {
        *bx = items[n][IT_X] / CELL_SIZE;
        *by = items[n][IT_Y] / CELL_SIZE;
    } else {
        *bx = trunc_to_int(Ef[n][EF_X] / CELL_SIZE);
        *by = trunc_to_int(Ef[n][EF_Y] / CELL_SIZE);
    }
}

static int valid_object(int kind, int n)
{
    return (kind == 2 && n >= 0 && n < MAX_ITEMS) || (kind == 3 && n >= 0 && n < MAX_ENEMIES);
}

void draw_viewer_page(int kind, int type, int n)
{
    BITMAP *scr = edit_screen();
    if (!scr)
        return;
    hide_pointer();
    clear_bitmap(scr);
    draw_title_bar(viewer_title(kind), 0, 15, 13);
    draw_zoom_map();
    int object = kind != 4 && valid_object(kind, n), bx = 0, by = 0;
    if (object) {
        object_block(kind, n, &bx, &by);
        draw_zoom_map_crosshair(0, 0, bx, by, 13);
    }
    int span = zoom_scale * LEVEL_CELLS - 1;
    rect(scr, 0, 0, span, span, 13);
    rect(scr, 0, 0, screen_width() - 1, span, 13);
    if (kind == 4) {
        draw_lift_page_top(scr);
        return;
    }
    if (!object)
        return;
    draw_object_page_top(scr, kind, type, n);
    if (kind == 3)
        draw_enemy_map_shapes(scr, type, n, bx, by);
    else
        draw_item_map_shapes(scr, type, n, bx, by);
    draw_legend_box(scr, viewer_legend(kind, type));
}
