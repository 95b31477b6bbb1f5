// help.cpp: the help viewer: "vxhelp.txt" with its sections, contents page and mark-up.
#include "vx.h"

#include <cstdio>
#include <cstring>

char help_lines[HELP_MAX_LINES][HELP_LINE_SIZE];

static const char *const help_filename = "vxhelp.txt";
static const char *const heading_tag = "<section>";
enum { HEADING_TAG_LEN = 9 };

// ---------------------------------------------------------------------------
// Reading the file
// ---------------------------------------------------------------------------

// Every line feed ends a line and the text after the last one is a line too.
// Long lines are cut, a CR that ends a line is dropped, and reading stops
// where the contents would no longer fit.
static int read_help_lines(FILE *f)
{
    int n = 0, len = 0;
    while (n < HELP_MAX_READ) {
        int c = getc(f);
        if (c == EOF || c == '\n') {
            if (len > 0 && help_lines[n][len - 1] == '\r')
                len--;
            help_lines[n][len] = 0;
            n++;
            len = 0;
            if (c == EOF)
                break;
        } else if (len < HELP_LINE_SIZE - 1) {
            help_lines[n][len++] = (char)c;
        }
    }
    return n;
}

int load_help_file()
{
    FILE *f = fopen(help_filename, "rb");
    if (!f) {
        show_message(16, 184, 10, "can't find %s", help_filename);
        pause_ms(5000);
        return 0;
    }
    int n = read_help_lines(f);
    fclose(f);
    return n;
}

// ---------------------------------------------------------------------------
// Sections and the contents
// ---------------------------------------------------------------------------

static int is_heading(const help_view *v, int line)
{
    return line >= 0 && line < v->lines &&
           strncmp(help_lines[line], heading_tag, HEADING_TAG_LEN) == 0;
}

// Headings get their numbers; the 60 first are recorded for the contents.
void number_help_sections(help_view *v)
{
    v->sections = 0;
    for (int i = 0; i < v->lines && v->sections < HELP_MAX_SECTIONS; i++) {
        if (!is_heading(v, i))
            continue;
        int k = v->sections++;
        char *title = v->section_title[k];
        snprintf(title, HELP_TITLE_SIZE, "%s", help_lines[i] + HEADING_TAG_LEN);
        v->section_line[k] = i;
        if (snprintf(help_lines[i], HELP_LINE_SIZE, "%s%02d - %s", heading_tag, k, title) < 0)
            help_lines[i][0] = 0;
    }
}

// One line per section at HELP_CONTENTS_LINE; what stood there moves down.
void insert_help_contents(help_view *v)
{
    int k = v->sections;
    if (k == 0)
        return;
    for (; v->lines < HELP_CONTENTS_LINE; v->lines++)
        help_lines[v->lines][0] = 0;
    memmove(help_lines[HELP_CONTENTS_LINE + k], help_lines[HELP_CONTENTS_LINE],
            (size_t)(v->lines - HELP_CONTENTS_LINE) * HELP_LINE_SIZE);
    for (int s = 0; s < k; s++) {
        if (snprintf(help_lines[HELP_CONTENTS_LINE + s], HELP_LINE_SIZE, "<l07>         %02d   %s",
                     s, v->section_title[s]) < 0)
            help_lines[HELP_CONTENTS_LINE + s][0] = 0;
        if (v->section_line[s] >= HELP_CONTENTS_LINE)
            v->section_line[s] += k;
    }
    v->lines += k;
}

// END shows the last section at the top; a last section longer than the
// page may scroll on to its end. Without sections the text scrolls to its end.
static int help_scroll_limit(const help_view *v)
{
    int end = v->lines - v->rows;
    if (end < 0)
        end = 0;
    if (v->sections == 0)
        return end;
    int last = v->section_line[v->sections - 1];
    return last > end ? last : end;
}

// The start of the last section whose title begins with the topic; 0 without one.
static int help_topic_line(const help_view *v, const char *topic)
{
    if (!topic || strlen(topic) < 2)
        return 0;
    size_t len = strlen(topic);
    int line = 0;
    for (int k = 0; k < v->sections; k++)
        if (strncmp(v->section_title[k], topic, len) == 0)
            line = v->section_line[k];
    return line;
}

void open_help_view(help_view *v, const char *topic, int rows)
{
    memset(v, 0, sizeof *v);
    v->rows = rows > 0 ? rows : 1;
    v->lines = load_help_file();
    number_help_sections(v);
    insert_help_contents(v);
    v->limit = help_scroll_limit(v);
    v->top = help_topic_line(v, topic);
    v->pending_digit = -1;
    v->redraw = 1;
}

// ---------------------------------------------------------------------------
// Keys
// ---------------------------------------------------------------------------

void scroll_help_view(help_view *v, int keys)
{
    if (!keys)
        return;
    v->redraw = 1;
    if (keys & HELP_KEY_UP)
        v->top--;
    if (keys & HELP_KEY_DOWN)
        v->top++;
    if (keys & HELP_KEY_PAGE_UP) {
        v->top--;
        while (v->top > 0 && !is_heading(v, v->top))
            v->top--;
    }
    if (keys & HELP_KEY_PAGE_DOWN) {
        v->top++;
        while (v->top < v->lines - v->rows && !is_heading(v, v->top))
            v->top++;
    }
    if (keys & HELP_KEY_HOME)
        v->top = 0;
    if (keys & HELP_KEY_END)
        v->top = v->limit;
    if (v->top > v->limit)
        v->top = v->limit;
    if (v->top < 0)
        v->top = 0;
}

// UP and DOWN step once a press and then at a steady rate while held; the
// other keys act on every pass they are down.
void press_help_keys(help_view *v, int keys, int now)
{
    if (!key_repeat_step(&v->up_repeat, keys & HELP_KEY_UP, now))
        keys &= ~HELP_KEY_UP;
    if (!key_repeat_step(&v->down_repeat, keys & HELP_KEY_DOWN, now))
        keys &= ~HELP_KEY_DOWN;
    scroll_help_view(v, keys);
}

// Two digits jump to that section; anything else forgets a first digit.
// Forgetting one redraws the page, which wipes its prompt.
void type_help_key(help_view *v, int c)
{
    if (c < '0' || c > '9') {
        if (v->pending_digit >= 0)
            v->redraw = 1;
        v->pending_digit = -1;
        return;
    }
    if (v->pending_digit < 0) {
        v->pending_digit = c - '0';
        return;
    }
    int k = v->pending_digit * 10 + (c - '0');
    if (k < v->sections)
        v->top = v->section_line[k];
    v->pending_digit = -1;
    v->redraw = 1;
}

// ---------------------------------------------------------------------------
// Mark-up
// ---------------------------------------------------------------------------

// The file's text is never a format: "%%" shows as one "%", nothing else changes.
static void unescape_percent(const char *in, char *out)
{
    int j = 0;
    for (int i = 0; in[i] && j < HELP_LINE_SIZE - 1; i++) {
        out[j++] = in[i];
        if (in[i] == '%' && in[i + 1] == '%')
            i++;
    }
    out[j] = 0;
}

// The number written in count digits from position at, or -1 when the line
// holds fewer digits there.
static int digits_at(const char *s, int at, int count)
{
    int v = 0;
    for (int i = 0; i < count; i++) {
        char c = s[at + i];
        if (c < '0' || c > '9')
            return -1;
        v = v * 10 + (c - '0');
    }
    return v;
}

static int has_tag(const char *s, const char *tag)
{
    return strncmp(s, tag, strlen(tag)) == 0;
}

// The text keeps what follows position at ("" when the line is shorter).
static void keep_text_from(help_markup *m, int at)
{
    int len = (int)strlen(m->text);
    if (at >= len) {
        m->text[0] = 0;
        return;
    }
    memmove(m->text, m->text + at, (size_t)(len - at + 1));
}

static void parse_animation_tags(help_markup *m)
{
    int seq;
    if (has_tag(m->text, "<ac") && (seq = digits_at(m->text, 3, 3)) >= 0 && seq < NUM_SEQUENCES) {
        m->anim_sequence = seq;
        m->anim_x = 310;
        m->text[0] = 0;
    } else if (has_tag(m->text, "<a") && (seq = digits_at(m->text, 2, 2)) >= 0) {
        m->anim_sequence = seq;
        m->anim_x = 20;
        m->x = 44;
        keep_text_from(m, 5);
    }
}

// Twenty shape numbers of three digits from position 3; 0 when one is missing.
static int parse_shape_row(help_markup *m)
{
    if (!has_tag(m->text, "<m") || m->text[2] == 0)
        return 0;
    int row[HELP_ROW_SHAPES];
    for (int k = 0; k < HELP_ROW_SHAPES; k++) {
        row[k] = digits_at(m->text, 3 + 3 * k, 3);
        if (row[k] < 0 || row[k] >= NUM_SHAPES)
            return 0;
    }
    memcpy(m->row_shapes, row, sizeof row);
    m->row_count = HELP_ROW_SHAPES;
    m->text[0] = 0;
    return 1;
}

static void parse_shape_tags(help_markup *m)
{
    int n;
    if (has_tag(m->text, heading_tag)) {
        m->heading = 1;
        m->colour = 14;
        m->centred = 1;
        m->x = HELP_PAGE_W / 2;
        keep_text_from(m, HEADING_TAG_LEN);
    }
    if (has_tag(m->text, "<s") && (n = digits_at(m->text, 2, 3)) >= 0 && n < NUM_SHAPES) {
        m->shape = n;
        m->x = 44;
        keep_text_from(m, 6);
    }
    parse_shape_row(m);
}

static void parse_colour_tags(help_markup *m)
{
    int c;
    if (has_tag(m->text, "<l") && (c = digits_at(m->text, 2, 2)) >= 0) {
        m->colour = c;
        keep_text_from(m, 5);
    }
    if (has_tag(m->text, "<c") && (c = digits_at(m->text, 2, 2)) >= 0) {
        m->colour = c;
        m->centred = 1;
        m->x = HELP_PAGE_W / 2;
        keep_text_from(m, 5);
    }
}

// The tags are tried in a fixed order, each on what the earlier ones left.
// A tag without its numbers, or with numbers out of range, is plain text.
void parse_help_line(const char *line, help_markup *m)
{
    memset(m, 0, sizeof *m);
    m->anim_sequence = -1;
    m->shape = -1;
    m->colour = 15;
    m->x = 20;
    unescape_percent(line, m->text);
    parse_animation_tags(m);
    parse_shape_tags(m);
    parse_colour_tags(m);
}

// ---------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------

static void draw_help_frame(BITMAP *page)
{
    int h = page->h;
    for (int j = 0; j < 16; j++)
        rect(page, j, j, HELP_PAGE_W - 1 - j, h - 1 - j, j * 16 + 4);
    draw_text(page, "<UP><DOWN>", 16, 2, 9);
    draw_text(page, "<ESC>-quits", 536, 2, 9);
    draw_text(page, "<PAGEUP><PAGEDOWN>", 16, h - 9, 9);
    draw_text(page, "<HOME><END>", 536, h - 9, 9);
    draw_text_centre(page, "Vorbix Help", HELP_PAGE_W / 2, 2, 9);
}

static void put_shape(BITMAP *target, int n, int x, int y)
{
    BITMAP *b = block_shape(n);
    if (b && target)
        blit(b, target, 0, 0, x, y, SHAPE_SIZE, SHAPE_SIZE);
}

// Sixteen lines above and below the heading's text, fading outward.
static void draw_heading_lines(BITMAP *page, int r)
{
    int y = 8 * r + 28;
    for (int j = 0; j < 16; j++) {
        hline(page, j, y + j, HELP_PAGE_W - 1 - j, j * 16 + 10);
        hline(page, j, y - j, HELP_PAGE_W - 1 - j, j * 16 + 10);
    }
}

static void draw_help_row(BITMAP *page, const help_markup *m, int r)
{
    int y = 8 * r + 12;
    if (m->heading)
        draw_heading_lines(page, r);
    if (m->shape >= 0)
        put_shape(page, m->shape, 20, y);
    for (int k = 0; k < m->row_count; k++)
        put_shape(page, m->row_shapes[k], 20 + 20 * k, y);
    if (m->centred)
        draw_text_centre(page, m->text, m->x, 8 * r + 24, m->colour);
    else
        draw_text(page, m->text, m->x, 8 * r + 24, m->colour);
}

// Rows past the end of the text stay blank.
void draw_help_page(const help_view *v, BITMAP *page)
{
    clear_bitmap(page);
    draw_help_frame(page);
    help_markup m;
    for (int r = 0; r < v->rows; r++) {
        int line = v->top + r;
        if (line < 0 || line >= v->lines)
            continue;
        parse_help_line(help_lines[line], &m);
        draw_help_row(page, &m, r);
    }
}

// Animated shapes go straight to the screen on every pass.
static void draw_help_animations(const help_view *v, int x0)
{
    help_markup m;
    for (int r = 0; r < v->rows; r++) {
        int line = v->top + r;
        if (line < 0 || line >= v->lines)
            continue;
        parse_help_line(help_lines[line], &m);
        if (m.anim_sequence >= 0)
            put_shape(screen, sequence_current_shape(m.anim_sequence), x0 + m.anim_x, 8 * r + 12);
    }
}

// ---------------------------------------------------------------------------
// The viewer
// ---------------------------------------------------------------------------

// The grey key, or its keypad twin while Num Lock is off.
static int help_key_down(int grey, int pad)
{
    return key[grey] || (key[pad] && !(key_shifts & KB_NUMLOCK_FLAG));
}

static int help_keys_down()
{
    int keys = 0;
    if (help_key_down(KEY_UP, KEY_8_PAD))
        keys |= HELP_KEY_UP;
    if (help_key_down(KEY_DOWN, KEY_2_PAD))
        keys |= HELP_KEY_DOWN;
    if (help_key_down(KEY_PGUP, KEY_9_PAD))
        keys |= HELP_KEY_PAGE_UP;
    if (help_key_down(KEY_PGDN, KEY_3_PAD))
        keys |= HELP_KEY_PAGE_DOWN;
    if (help_key_down(KEY_HOME, KEY_7_PAD))
        keys |= HELP_KEY_HOME;
    if (help_key_down(KEY_END, KEY_1_PAD))
        keys |= HELP_KEY_END;
    return keys;
}

static void wait_page_keys_released()
{
    while (help_key_down(KEY_PGUP, KEY_9_PAD) || help_key_down(KEY_PGDN, KEY_3_PAD))
        poll_pause();
}

static void draw_pending_digit(const help_view *v, int x0)
{
    if (v->pending_digit < 0)
        return;
    char text[32];
    snprintf(text, sizeof text, "jump to section %c_", '0' + v->pending_digit);
    draw_text_centre(screen, text, x0 + HELP_PAGE_W / 2, screen_height() - 9, 9);
}

// A key typed: a digit (the rest of the buffer is dropped), or ESC, which
// closes even when it came and went between two passes. 1: close.
static int read_typed_key(help_view *v)
{
    if (!keypressed())
        return 0;
    int k = readkey();
    if ((k >> 8) == KEY_ESC)
        return 1;
    int c = k & 0xff;
    if (c >= '0' && c <= '9')
        clear_keybuf();
    type_help_key(v, c);
    return 0;
}

// Every pass lasts at least HELP_PASS_MS, one that draws the page too: a
// held key is paced by the clock, never by how fast the page is drawn.
static void run_help_page(help_view *v, BITMAP *page)
{
    int x0 = (screen_width() - HELP_PAGE_W) / 2;
    int closing = 0;
    int pass_start = tick_counter() - HELP_PASS_MS;
    while (!closing && !key[KEY_ESC] && !(mouse_b & 2)) {
        sleep_until_tick(pass_start + HELP_PASS_MS);
        pass_start = tick_counter();
        update_animations();
        if (v->redraw) {
            draw_help_page(v, page);
            blit(page, screen, 0, 0, x0, 0, page->w, page->h);
            v->redraw = 0;
        }
        draw_help_animations(v, x0);
        int keys = help_keys_down();
        press_help_keys(v, keys, tick_counter());
        if (keys & (HELP_KEY_PAGE_UP | HELP_KEY_PAGE_DOWN))
            wait_page_keys_released();
        draw_pending_digit(v, x0);
        closing = read_typed_key(v);
    }
}

void run_help_viewer(const char *topic)
{
    help_screen_enter();
    help_view view;
    BITMAP *page = create_bitmap(HELP_PAGE_W, screen_height());
    if (page) {
        open_help_view(&view, topic, (screen_height() - 48) / 8);
        text_mode(-1);
        show_mouse(NULL);
        clear_keybuf();
        run_help_page(&view, page);
    }
    wait_for_quiet_input();
    help_screen_leave();
    text_mode(0);
    if (page)
        destroy_bitmap(page);
    if (screen)
        clear_bitmap(screen);
}
