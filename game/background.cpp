// background.cpp: the level picture, the whole level with its actors, and the menu's level preview.
#include "game/game.h"


enum {
    PLAYER_SEQUENCE = 9, PLAYER_UP_SEQUENCE = 10, PLAYER_DOWN_SEQUENCE = 11,
    ROCKET_DIRECTION = 10       // item word: tenths of a 256-unit turn
};

static void draw_turned_sprite(BITMAP *bmp, BITMAP *sprite, int x, int y, int angle)
{
    angle = angle_in_turn(angle);
    if (angle != 0)
        draw_rotated_at(bmp, sprite, x, y, angle);
    else
        draw_sprite_at(bmp, sprite, x, y, DRAW_PLAIN);
}

// Values outside the shapes leave the cell as it was; the translucent block
// shows as empty.
void draw_level_blocks()
{
    if (!level_bitmap)
        return;
    copy_block_rows(level_bitmap, -1, MAP_TRANSLUCENT_BLOCK);
}

void color_level_map()
{
    if (!level_map)
        return;
    for (int x = 0; x < LEVEL_CELLS; x++)
        for (int y = 0; y < LEVEL_CELLS; y++)
            putpixel(level_map, x, y, cell_map_color(blocks[x][y]));
}

void redraw_level_bitmap()
{
    draw_level_blocks();
    draw_lift_paths();
}

// The level picture and its map from the grid, after a load or a mode
// change. The map gets every cell's colour, so it needs no shrunk copy of
// the picture first.
void redraw_level_pictures()
{
    redraw_level_bitmap();
    color_level_map();
}

// ---------------------------------------------------------------------------
// The whole level with its actors
// ---------------------------------------------------------------------------

static int player_frame(int seq)
{
    if (jump_phase != 0.0f || fall_phase != 0.0f)
        return 0;
    if (standing_on != 0 && right_speed < 0.5f && left_speed < 0.5f)
        return 0;
    int last = animation_table[last_frame][seq];
    if (last <= 0)
        return 0;       // a still sequence has only frame 0
    return (player_x_int / 4) % last;
}

static void draw_whole_level_player()
{
    player_x_int = trunc_to_int(player_x);
    player_y_int = trunc_to_int(player_y);
    int seq = PLAYER_SEQUENCE;
    if (control_up)
        seq = PLAYER_UP_SEQUENCE;
    if (control_down)
        seq = PLAYER_DOWN_SEQUENCE;
    BITMAP *b = block_shape(sequence_frame_shape(seq, player_frame(seq)));
    if (!b)
        return;
    draw_sprite_at(level_bitmap, b, player_x_int, player_y_int, facing == 0 ? DRAW_H_FLIP : DRAW_PLAIN);
}

static void draw_whole_level_enemies()
{
    if (!enemy_scratch)
        return;
    for (int e = 0; e < MAX_ENEMIES; e++) {
        int type = Ei[e][EI_TYPE];
        if (type == ENEMY_FREE)
            continue;
        int x = trunc_to_int(Ef[e][EF_X]), y = trunc_to_int(Ef[e][EF_Y]);
        if (type == 5 || type == ENEMY_CANNON)     // 5 is inert, yet aims like the Cannon
            Ei[e][EI_ANGLE] = get_angle_to_player(e, x, y);
        if (type == ENEMY_BOUNCER)
            Ei[e][EI_ANGLE] = get_enemy_heading(e);
        compose_enemy_picture(shape_of(Ei[e][EI_SHAPE]), Ei[e][EI_DRAW_MODE]);
        draw_turned_sprite(level_bitmap, enemy_scratch, x, y, Ei[e][EI_ANGLE]);
    }
}

static void draw_whole_level_items()
{
    for (int i = 0; i < MAX_ITEMS; i++) {
        const int *it = items[i];
        if (it[IT_TYPE] == ITEM_FREE)
            continue;
        BITMAP *b = shape_of(it[IT_SHAPE]);
        if (!b)
            continue;
        if (it[IT_TYPE] == ITEM_ROCKET)
            draw_turned_sprite(level_bitmap, b, it[IT_X], it[IT_Y], it[ROCKET_DIRECTION] / 10);
        else if (it[IT_VISIBLE] == 1)
            draw_sprite_at(level_bitmap, b, it[IT_X], it[IT_Y], DRAW_PLAIN);
    }
}

static void draw_whole_level_lifts()
{
    for (int n = 0; n < level_header[HDR_LIFT_COUNT] && n < MAX_LIFTS; n++) {
        const lift *l = lifts[n];
        if (!l)
            continue;
        long long x1 = l->x1, y1 = l->y1, x2 = l->x2, y2 = l->y2;
        for (int j = 0; j <= 9; j++)
            draw_rect_at(level_bitmap, x1 + j, y1 + j, x2 - j, y2 - j, l->col + (9 - j) * 16);
        fill_rect_at(level_bitmap, x1 + 10, y1 + 10, x2 - 10, y2 - 10, l->col);
        draw_text_centre_at(level_bitmap, l->name ? l->name : "", (x1 + x2) / 2, (y1 + y2) / 2 - 2,
                            l->col + 160);
    }
}

void draw_whole_level()
{
    if (!level_bitmap)
        return;
    draw_level_blocks();
    if (game_state == state_playing)
        draw_whole_level_player();
    draw_whole_level_enemies();
    draw_whole_level_items();
    draw_lift_paths();
    draw_whole_level_lifts();
}

// ---------------------------------------------------------------------------
// The menu's level preview
// ---------------------------------------------------------------------------

static void draw_preview_captions(int n, const char *second, int second_col)
{
    char line[40];
    snprintf(line, sizeof line, " Level %d ", n);
    draw_text_centre(screen, line, preview_text_x, preview_text_y, 11);
    draw_text_centre(screen, second, preview_text_x, preview_text_y + 8, second_col);
}

// One pixel a cell in its map colour, where the preview is one pixel a cell.
static void draw_preview_map_colors()
{
    for (int x = 0; x < LEVEL_CELLS; x++)
        for (int y = 0; y < LEVEL_CELLS; y++)
            if (blocks[x][y] != 0)
                putpixel(screen, preview_x + x, preview_y + y, cell_map_color(blocks[x][y]));
}

void draw_level_preview()
{
    if (!screen || !level_bitmap)
        return;
    int w = screen_width(), h = screen_height();
    int ps = preview_scale;
    draw_whole_level();

    set_clip_rect(screen, 0, 0, w - 1, h - 16);    // the bottom rows stay as they are
    stretch_blit(level_bitmap, screen, 0, 0, LEVEL_PIXELS, LEVEL_PIXELS, preview_x, preview_y,
                 LEVEL_CELLS * ps, LEVEL_CELLS * ps);
    if (ps == 1)
        draw_preview_map_colors();
    set_clip_rect(screen, 0, 0, w - 1, h - 1);

    if (game_in_progress)
        draw_preview_captions(current_level, " (paused) ", 14);
}

int show_start_level(int n)
{
    int loaded = load_level(n, 0) ? 1 : 0;
    if (!screen)
        return loaded;
    int ps = preview_scale;
    if (loaded) {
        draw_level_preview();
        draw_preview_captions(n, "start level", 9);
    } else {
        rectfill(screen, preview_x, preview_y - 10, preview_x + LEVEL_CELLS * ps,
                 preview_y + LEVEL_CELLS * ps, 0);
        draw_preview_captions(n, "not found!", 10);
    }
    return loaded;
}
