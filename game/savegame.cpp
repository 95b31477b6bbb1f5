// savegame.cpp: games saved to and loaded from a text file, with their file selectors.
#include "game/game.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

enum {
    PLAYER_FLOATS = 8, PLAYER_INTS = 9,
    LIFT_FLOATS = 4, LIFT_INTS = 11, STEP_INTS = 4,
    SAVE_LINE_MAX = 2000,       // longer lines are cut, the rest skipped
    SAVE_PATH_SIZE = 1024       // what the selector may write into a path
};

// The file's first two sections, in their order.
static float *const player_floats[PLAYER_FLOATS] = {
    &player_x, &player_y, &health, &right_speed, &left_speed, &player_xinc, &jump_phase, &fall_phase
};
static int *const player_ints[PLAYER_INTS] = {
    &lives, &current_level, &ammo, &level_time, &frame_counter,
    &standing_on, &held_item, &fire_held, &facing
};
enum { PI_STANDING_ON = 5, PI_HELD_ITEM = 6 };

// ---------------------------------------------------------------------------
// Writing
// ---------------------------------------------------------------------------

static void write_int(FILE *f, int v)
{
    fprintf(f, "%d\n", v);
}

static void write_float(FILE *f, float v)
{
    char num[64];
    format_float(num, sizeof num, v);
    fprintf(f, "%s\n", num);
}

static void write_ints(FILE *f, const int *v, int n)
{
    for (int i = 0; i < n; i++)
        write_int(f, v[i]);
}

static void write_floats(FILE *f, const float *v, int n)
{
    for (int i = 0; i < n; i++)
        write_float(f, v[i]);
}

// A message text on one line, each line break as '~'; no text: an empty line.
static void write_text_line(FILE *f, const char *text)
{
    for (const char *p = text; *p; p++)
        putc(*p == '\r' || *p == '\n' ? '~' : *p, f);
    putc('\n', f);
}

static void write_player(FILE *f)
{
    for (int i = 0; i < PLAYER_FLOATS; i++)
        write_float(f, *player_floats[i]);
    for (int i = 0; i < PLAYER_INTS; i++)
        write_int(f, *player_ints[i]);
}

static void write_items(FILE *f)
{
    for (int i = 0; i < MAX_ITEMS; i++) {
        write_ints(f, items[i], ITEM_WORDS);
        if (items[i][IT_TYPE] == ITEM_MESSAGE)
            write_text_line(f, message_text(i));
    }
}

static void write_lift(FILE *f, int n)
{
    const lift *l = lifts[n];
    const float fl[LIFT_FLOATS] = { l->x, l->y, l->xinc, l->yinc };
    const int in[LIFT_INTS] = {
        l->x1, l->y1, l->x2, l->y2, l->w, l->h, l->col, l->current_step, l->ns, l->counter, l->mode
    };
    write_floats(f, fl, LIFT_FLOATS);
    write_ints(f, in, LIFT_INTS);
    fprintf(f, "%.*s\n", LIFT_NAME_MAX, l->name ? l->name : "");
    for (int s = 0; s < l->ns; s++) {
        const lift_step *st = lift_steps[n][s];
        const int step[STEP_INTS] = { st->x, st->y, st->value, st->type };
        write_ints(f, step, STEP_INTS);
    }
}

static void write_bullets(FILE *f)
{
    for (int i = 0; i < MAX_BULLETS; i++) {
        write_int(f, enemy_bullet_active[i]);
        write_int(f, enemy_bullet_shape[i]);
        write_float(f, enemy_bullet_x[i]);
        write_float(f, enemy_bullet_y[i]);
        write_float(f, enemy_bullet_xinc[i]);
        write_float(f, enemy_bullet_yinc[i]);
        write_ints(f, player_bullets[i], PLAYER_BULLET_WORDS);
    }
}

static void write_game(FILE *f)
{
    write_player(f);
    write_ints(f, level_header, HEADER_WORDS);
    write_ints(f, &blocks[0][0], LEVEL_CELLS * LEVEL_CELLS);
    write_items(f);
    write_floats(f, &itemf[0][0], MAX_ITEMS * ITEMF_WORDS);
    write_floats(f, &Ef[0][0], MAX_ENEMIES * EF_WORDS);
    write_ints(f, &Ei[0][0], MAX_ENEMIES * EI_WORDS);
    for (int n = 0; n < level_header[HDR_LIFT_COUNT]; n++)
        write_lift(f, n);
    write_ints(f, &bombs[0][0], MAX_BOMBS * BOMB_WORDS);
    write_bullets(f);
}

// Every lift the header counts must be there with all its steps, or the file
// would not read back.
static int lifts_are_writable()
{
    int count = level_header[HDR_LIFT_COUNT];
    if (count < 0 || count > MAX_LIFTS)
        return 0;
    for (int n = 0; n < count; n++) {
        if (!lifts[n] || lifts[n]->ns < 1 || lifts[n]->ns > MAX_LIFT_STEPS)
            return 0;
        for (int s = 0; s < lifts[n]->ns; s++)
            if (!lift_steps[n][s])
                return 0;
    }
    return 1;
}

// Writes beside the file and renames over it only when all of it was
// written, so a failed save leaves an earlier file as it was.
int write_saved_game(const char *path)
{
    if (!lifts_are_writable())
        return 0;
    char temp[SAVE_PATH_SIZE + 8];
    FILE *f = begin_file_write(path, "w", temp, sizeof temp);
    if (f)
        write_game(f);
    return end_file_write(f, temp, path);
}

// ---------------------------------------------------------------------------
// Reading: into a game of its own, handed over only when all of it was good
// ---------------------------------------------------------------------------

struct saved_lift {
    lift rec;                           // its name is not used
    char name[LIFT_NAME_MAX + 1];
    lift_step steps[MAX_LIFT_STEPS];
};

struct saved_game {
    float player_floats[PLAYER_FLOATS];
    int player_ints[PLAYER_INTS];
    int header[HEADER_WORDS];
    int blocks[LEVEL_CELLS][LEVEL_CELLS];
    int items[MAX_ITEMS][ITEM_WORDS];
    char *texts[MAX_ITEMS];             // owned here until handed to the model
    float itemf[MAX_ITEMS][ITEMF_WORDS];
    float Ef[MAX_ENEMIES][EF_WORDS];
    int Ei[MAX_ENEMIES][EI_WORDS];
    saved_lift lifts[MAX_LIFTS];
    int bombs[MAX_BOMBS][BOMB_WORDS];
    int enemy_bullet_active[MAX_BULLETS], enemy_bullet_shape[MAX_BULLETS];
    float enemy_bullet_x[MAX_BULLETS], enemy_bullet_y[MAX_BULLETS];
    float enemy_bullet_xinc[MAX_BULLETS], enemy_bullet_yinc[MAX_BULLETS];
    int player_bullets[MAX_BULLETS][PLAYER_BULLET_WORDS];
};

// The file's sections, each with the message its faults show.
enum save_section {
    SEC_PLAYER, SEC_HEADER, SEC_BLOCKS, SEC_ITEMS, SEC_ITEMF, SEC_EF, SEC_EI,
    SEC_LIFTS, SEC_BOMBS, SEC_BULLETS
};

static const char *const section_messages[] = {
    "Error reading %s ", "Error reading %s ", "Error reading %s ",
    "Error reading items in %s ", "Error reading itemf in %s ",
    "Error reading Ef in %s ", "Error reading Ei in %s ",
    "Error reading lifts in %s ", "Error reading bombs in %s ",
    "Error reading bullets in %s "
};

struct save_reader {
    FILE *f;
    const char *path;
    int failed;         // the first fault was shown; nothing more is read
};

// The message names the file without its folders, starts further left when
// it would run off the screen, and stays until a key is pressed.
static void report_fault(save_reader *r, save_section s)
{
    if (r->failed)
        return;
    r->failed = 1;
    char text[SAVE_PATH_SIZE + 64];
    snprintf(text, sizeof text, section_messages[s], get_filename(r->path));
    int x = screen_width() / 2, y = screen_height() * 3 / 4 + 10;
    show_message(x_that_fits(x, text), y, 1, "%s", text);
    show_prompt(x_that_fits(x, any_key_prompt), y + 12, PROMPT_COLOUR, any_key_prompt);
    wait_for_any_key();
}

static void require(save_reader *r, save_section s, int ok)
{
    if (!ok)
        report_fault(r, s);
}

// One line into buf; a missing line is a fault of the section.
static int read_value_line(save_reader *r, save_section s, char *buf, int size)
{
    buf[0] = '\0';
    if (r->failed)
        return 0;
    if (!read_text_line(r->f, buf, size)) {
        report_fault(r, s);
        return 0;
    }
    return 1;
}

static void read_ints(save_reader *r, save_section s, int *v, int n)
{
    char buf[SAVE_LINE_MAX + 1];
    for (int i = 0; i < n && !r->failed; i++) {
        read_value_line(r, s, buf, sizeof buf);
        v[i] = parse_int(buf);
    }
}

static void read_floats(save_reader *r, save_section s, float *v, int n)
{
    char buf[SAVE_LINE_MAX + 1];
    for (int i = 0; i < n && !r->failed; i++) {
        read_value_line(r, s, buf, sizeof buf);
        v[i] = parse_float(buf);
    }
}

static int in_range(int v, int lo, int hi)
{
    return v >= lo && v <= hi;
}

static int all_finite(const float *v, int n)
{
    for (int i = 0; i < n; i++)
        if (!std::isfinite(v[i]))
            return 0;
    return 1;
}

static void read_player(save_reader *r, saved_game *g)
{
    read_floats(r, SEC_PLAYER, g->player_floats, PLAYER_FLOATS);
    read_ints(r, SEC_PLAYER, g->player_ints, PLAYER_INTS);
    // Positions, health, speeds and phases that are not numbers never recover in play.
    require(r, SEC_PLAYER, all_finite(g->player_floats, PLAYER_FLOATS));
}

static void read_header_and_blocks(save_reader *r, saved_game *g)
{
    read_ints(r, SEC_HEADER, g->header, HEADER_WORDS);
    require(r, SEC_HEADER, in_range(g->header[HDR_ITEM_COUNT], 0, MAX_ITEMS) &&
                           in_range(g->header[HDR_ENEMY_COUNT], 0, MAX_ENEMIES) &&
                           in_range(g->header[HDR_LIFT_COUNT], 0, MAX_LIFTS));
    read_ints(r, SEC_BLOCKS, &g->blocks[0][0], LEVEL_CELLS * LEVEL_CELLS);
}

// A message text: each '~' back to a line break; an empty line is no text.
static char *read_text(save_reader *r)
{
    char buf[SAVE_LINE_MAX + 1];
    if (!read_value_line(r, SEC_ITEMS, buf, sizeof buf) || buf[0] == '\0')
        return NULL;
    size_t n = strlen(buf);
    for (size_t i = 0; i < n; i++)
        if (buf[i] == '~')
            buf[i] = '\r';
    char *copy = (char *)malloc(n + 1);
    if (!copy) {
        report_fault(r, SEC_ITEMS);
        return NULL;
    }
    memcpy(copy, buf, n + 1);
    return copy;
}

static void read_items(save_reader *r, saved_game *g)
{
    for (int i = 0; i < MAX_ITEMS && !r->failed; i++) {
        read_ints(r, SEC_ITEMS, g->items[i], ITEM_WORDS);
        if (!r->failed && g->items[i][IT_TYPE] == ITEM_MESSAGE)
            g->texts[i] = read_text(r);
    }
}

static void read_lift_name(save_reader *r, saved_lift *sl)
{
    char buf[SAVE_LINE_MAX + 1];
    read_value_line(r, SEC_LIFTS, buf, sizeof buf);
    size_t n = strnlen(buf, LIFT_NAME_MAX);
    memcpy(sl->name, buf, n);
    sl->name[n] = '\0';
}

static void read_lift(save_reader *r, saved_lift *sl)
{
    lift *l = &sl->rec;
    float fl[LIFT_FLOATS];
    int in[LIFT_INTS];
    read_floats(r, SEC_LIFTS, fl, LIFT_FLOATS);
    read_ints(r, SEC_LIFTS, in, LIFT_INTS);
    read_lift_name(r, sl);
    if (r->failed)
        return;
    l->x = fl[0];
    l->y = fl[1];
    l->xinc = fl[2];
    l->yinc = fl[3];
    l->x1 = in[0];
    l->y1 = in[1];
    l->x2 = in[2];
    l->y2 = in[3];
    l->w = in[4];
    l->h = in[5];
    l->col = in[6];
    l->current_step = in[7];
    l->ns = in[8];
    l->counter = in[9];
    l->mode = in[10];
    require(r, SEC_LIFTS, all_finite(fl, LIFT_FLOATS) && in_range(l->ns, 1, MAX_LIFT_STEPS) &&
                          in_range(l->current_step, 0, l->ns - 1));
    for (int s = 0; s < l->ns && !r->failed; s++) {
        int step[STEP_INTS];
        read_ints(r, SEC_LIFTS, step, STEP_INTS);
        lift_step *st = &sl->steps[s];
        st->x = step[0];
        st->y = step[1];
        st->value = step[2];
        st->type = step[3];
    }
}

// bombs words: item index + 32 (0 for a free slot), timer, step, size, pending
enum { BOMB_ITEM_WORD = 0, BOMB_TIMER_WORD = 1, BOMB_SIZE_WORD = 3, BOMB_PENDING_WORD = 4 };

static int bomb_item_known(int v)
{
    return v == 0 || in_range(v, 32, 32 + MAX_ITEMS - 1);
}

// Timer, step and size within what lighting a bomb can give them.
static int bomb_known(const int *bomb)
{
    for (int w = BOMB_TIMER_WORD; w <= BOMB_SIZE_WORD; w++)
        if (!in_range(bomb[w], -BOMB_WORD_LIMIT, BOMB_WORD_LIMIT))
            return 0;
    return bomb_item_known(bomb[BOMB_ITEM_WORD]) && in_range(bomb[BOMB_PENDING_WORD], 0, 1);
}

static void read_bombs(save_reader *r, saved_game *g)
{
    read_ints(r, SEC_BOMBS, &g->bombs[0][0], MAX_BOMBS * BOMB_WORDS);
    for (int b = 0; b < MAX_BOMBS; b++)
        require(r, SEC_BOMBS, bomb_known(g->bombs[b]));
}

static void read_bullets(save_reader *r, saved_game *g)
{
    for (int i = 0; i < MAX_BULLETS && !r->failed; i++) {
        int kind[2];
        float f[4];
        read_ints(r, SEC_BULLETS, kind, 2);
        read_floats(r, SEC_BULLETS, f, 4);
        g->enemy_bullet_active[i] = kind[0];
        g->enemy_bullet_shape[i] = kind[1];
        g->enemy_bullet_x[i] = f[0];
        g->enemy_bullet_y[i] = f[1];
        g->enemy_bullet_xinc[i] = f[2];
        g->enemy_bullet_yinc[i] = f[3];
        read_ints(r, SEC_BULLETS, g->player_bullets[i], PLAYER_BULLET_WORDS);
    }
}

// What the player stands on and carries must be in this game's tables.
static void check_player_references(save_reader *r, const saved_game *g)
{
    int on = g->player_ints[PI_STANDING_ON];
    int lift_count = g->header[HDR_LIFT_COUNT];
    require(r, SEC_PLAYER, (on == 0 || in_range(on, 32, 32 + lift_count - 1)) &&
                           in_range(g->player_ints[PI_HELD_ITEM], 0, MAX_ITEMS));
}

static void read_sections(save_reader *r, saved_game *g)
{
    read_player(r, g);
    read_header_and_blocks(r, g);
    read_items(r, g);
    read_floats(r, SEC_ITEMF, &g->itemf[0][0], MAX_ITEMS * ITEMF_WORDS);
    read_floats(r, SEC_EF, &g->Ef[0][0], MAX_ENEMIES * EF_WORDS);
    read_ints(r, SEC_EI, &g->Ei[0][0], MAX_ENEMIES * EI_WORDS);
    for (int n = 0; n < g->header[HDR_LIFT_COUNT] && !r->failed; n++)
        read_lift(r, &g->lifts[n]);
    read_bombs(r, g);
    read_bullets(r, g);
    if (!r->failed)
        check_player_references(r, g);
}

// ---------------------------------------------------------------------------
// Handing a read game over to the running one
// ---------------------------------------------------------------------------

static void copy_tables(const saved_game *g)
{
    for (int i = 0; i < PLAYER_FLOATS; i++)
        *player_floats[i] = g->player_floats[i];
    for (int i = 0; i < PLAYER_INTS; i++)
        *player_ints[i] = g->player_ints[i];
    memcpy(level_header, g->header, sizeof level_header);
    memcpy(blocks, g->blocks, sizeof blocks);
    memcpy(items, g->items, sizeof items);
    memcpy(itemf, g->itemf, sizeof itemf);
    memcpy(Ef, g->Ef, sizeof Ef);
    memcpy(Ei, g->Ei, sizeof Ei);
    memcpy(bombs, g->bombs, sizeof bombs);
    memcpy(enemy_bullet_active, g->enemy_bullet_active, sizeof enemy_bullet_active);
    memcpy(enemy_bullet_shape, g->enemy_bullet_shape, sizeof enemy_bullet_shape);
    memcpy(enemy_bullet_x, g->enemy_bullet_x, sizeof enemy_bullet_x);
    memcpy(enemy_bullet_y, g->enemy_bullet_y, sizeof enemy_bullet_y);
    memcpy(enemy_bullet_xinc, g->enemy_bullet_xinc, sizeof enemy_bullet_xinc);
    memcpy(enemy_bullet_yinc, g->enemy_bullet_yinc, sizeof enemy_bullet_yinc);
    memcpy(player_bullets, g->player_bullets, sizeof player_bullets);
}

// The model's texts give way to the read ones, which the model then owns.
static void hand_over_texts(saved_game *g)
{
    for (int i = 0; i < MAX_ITEMS; i++) {
        free_message_text(i);
        item_messages[i] = g->texts[i];
        g->texts[i] = NULL;
    }
}

// Lift n through the program's constructor, where the file left it.
static int build_lift(const saved_lift *sl, int n)
{
    const lift *src = &sl->rec;
    if (!construct_lift(n, sl->name, src->w, src->h, src->col, src->ns) || !lifts[n])
        return 0;
    lift *l = lifts[n];
    l->x = src->x;
    l->y = src->y;
    l->xinc = src->xinc;
    l->yinc = src->yinc;
    l->x1 = src->x1;
    l->y1 = src->y1;
    l->x2 = src->x2;
    l->y2 = src->y2;
    l->current_step = src->current_step;
    l->counter = src->counter;
    l->mode = src->mode;
    for (int s = 0; s < src->ns; s++) {
        const lift_step *st = &sl->steps[s];
        if (!construct_lift_step(n, s, st->x, st->y, st->value, st->type)) {
            for (int t = 0; t < MAX_LIFT_STEPS; t++)
                destroy_lift_step(n, t);
            destroy_lift(n);
            return 0;
        }
    }
    return 1;
}

// The lift count afterwards is the lifts built: all, unless memory ran out.
static void build_lifts(const saved_game *g, save_reader *r)
{
    destroy_all_lifts();
    int count = g->header[HDR_LIFT_COUNT], built = 0;
    while (built < count && build_lift(&g->lifts[built], built))
        built++;
    num_lifts = level_header[HDR_LIFT_COUNT] = built;
    if (built < count)
        report_fault(r, SEC_LIFTS);
}

static void take_over_game(saved_game *g, save_reader *r)
{
    copy_tables(g);
    hand_over_texts(g);
    build_lifts(g, r);
    settle_play_values();
    redraw_level_pictures();
    reset_animation_timers(frame_counter);
    level_done = 0;
    message_timer = 0;
    pop_up_item = pop_up_timer = 0;     // it would name an item of the game left behind
}

static void discard_saved_game(saved_game *g)
{
    for (int i = 0; i < MAX_ITEMS; i++)
        free(g->texts[i]);
    free(g);
}

// Reads the whole file first; the running game changes only when all of it
// was there and in range. A fault shows one message and changes nothing.
int read_saved_game(const char *path)
{
    save_reader r = { NULL, path, 0 };
    saved_game *g = (saved_game *)calloc(1, sizeof *g);
    if (g)
        r.f = fopen(path, "r");
    if (!r.f) {
        report_fault(&r, SEC_PLAYER);
        free(g);
        return 0;
    }
    read_sections(&r, g);
    fclose(r.f);
    int taken = !r.failed;
    if (taken)
        take_over_game(g, &r);
    discard_saved_game(g);
    return taken;
}

// ---------------------------------------------------------------------------
// The selectors
// ---------------------------------------------------------------------------

static int choose_saved_game(const char *title, char *path, int size)
{
    text_mode(0);
    gui_fg_color = 10;
    snprintf(path, size, "untitled.vsg");
    return run_file_selector(title, path, "VSG", size);
}

void save_game()
{
    char path[SAVE_PATH_SIZE];
    if (!choose_saved_game("Save game as...", path, sizeof path))
        return;
    if (!write_saved_game(path))
        run_alert("Can't save the game:", path, NULL, "OK", NULL, 13, 0);
}

int load_game()
{
    char path[SAVE_PATH_SIZE];
    if (!choose_saved_game("Load saved game...", path, sizeof path))
        return 0;
    return read_saved_game(path);
}
