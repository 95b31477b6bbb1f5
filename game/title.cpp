// title.cpp: the title, stretched text, banners and the message pop-up.
#include "game/game.h"

#include <cstdio>
#include <cstring>

int pop_up_item;
int pop_up_timer;

enum {
    GLYPH = 8,                  // the built-in font is 8 x 8
    PROMPT_WIDTH = 248          // "...press any key to continue..." at 8 pixels a character
};

const char *const any_key_prompt = "...press any key to continue...";

void wait_for_any_key()
{
    // Headless runs (tests) have nobody to press a key.
    if (messages_silenced || !keyboard_driver)
        return;
    wait_keys_up_and_clear();
    if (joy_key == 0) {
        while (!keypressed())
            poll_pause();
    } else {
        while (joystick_button(0) || joystick_button(1))
            poll_pause();
        while (!joystick_button(0) && !keypressed() && !joystick_button(1))
            poll_pause();
        while (joystick_button(0) || joystick_button(1))
            poll_pause();
    }
    // The answer is not also a control of the play that follows.
    wait_keys_up_and_clear();
}

// ---------------------------------------------------------------------------
// The title
// ---------------------------------------------------------------------------

// "Vorbix!" in three layers: a thick dark shadow, a lighter rim, the letters.
static void draw_title_word(BITMAP *title, BITMAP *text)
{
    draw_text_centre(text, "Vorbix!", 70, 0, 200);
    for (int i = 0; i <= 4; i++)
        for (int j = 0; j <= 4; j++)
            stretch_sprite(title, text, i, j, 280, 16);

    draw_text_centre(text, "Vorbix!", 70, 0, 136);
    static const int rim[4][2] = { { 1, 1 }, { 1, 3 }, { 3, 1 }, { 3, 3 } };
    for (int k = 0; k < 4; k++)
        stretch_sprite(title, text, rim[k][0], rim[k][1], 280, 16);

    draw_text_centre(text, "Vorbix!", 70, 0, 8);
    stretch_sprite(title, text, 2, 2, 280, 16);
}

static void draw_title_decorations(int w)
{
    BITMAP *box = block_shape(32);
    if (box) {
        blit(box, screen, 0, 0, 30, 70, SHAPE_SIZE, SHAPE_SIZE);
        blit(box, screen, 0, 0, w - 50, 70, SHAPE_SIZE, SHAPE_SIZE);
    }
    BITMAP *figure = block_shape(401);
    if (figure) {
        draw_sprite(screen, figure, 28, 50);
        draw_sprite_h_flip(screen, figure, w - 48, 50);
    }
}

void draw_title_screen()
{
    int w = screen_width(), h = screen_height();
    if (!screen)
        return;
    BITMAP *title = create_bitmap(280, 20);
    BITMAP *text = create_bitmap(140, 8);
    if (title && text) {
        clear_bitmap(title);
        clear_bitmap(text);
        draw_title_word(title, text);
    }

    for (int i = 0; i <= 15; i++)
        rect(screen, i, i, w - 1 - i, h - 1 - i, i * 16 + 8);
    if (title && text)
        blit(title, screen, 0, 0, w / 2 - 140, 20, 280, 20);
    draw_title_decorations(w);

    text_mode(-1);
    draw_text_centre(screen, "Version 4.01", w / 2, h - 9, 15);
    if (title)
        destroy_bitmap(title);
    if (text)
        destroy_bitmap(text);
    text_mode(0);
}

// ---------------------------------------------------------------------------
// Stretched text
// ---------------------------------------------------------------------------

// The text in the 8 x 8 font, stretched to w x h at (x, y); colour 0 stays transparent.
static void stretch_text(BITMAP *bmp, const char *text, int x, int y, int w, int h, int col)
{
    int len = text ? (int)strlen(text) : 0;
    if (!bmp || len == 0 || w <= 0 || h <= 0)
        return;
    BITMAP *b = create_bitmap(len * GLYPH, GLYPH);
    if (!b)
        return;
    clear_bitmap(b);
    draw_text(b, text, 0, 0, col);
    stretch_sprite(bmp, b, x, y, w, h);
    destroy_bitmap(b);
}

static int scaled_text_width(const char *text, float xs)
{
    return trunc_to_int((text ? strlen(text) : 0) * GLYPH * xs);
}

void draw_scaled_text(BITMAP *bmp, const char *text, int x, int y, float xs, float ys, int col)
{
    stretch_text(bmp, text, x, y, scaled_text_width(text, xs), trunc_to_int(GLYPH * ys), col);
}

void draw_scaled_text_centre(BITMAP *bmp, const char *text, int x, int y, float xs, float ys, int col)
{
    int w = scaled_text_width(text, xs);
    stretch_text(bmp, text, x - w / 2, y, w, trunc_to_int(GLYPH * ys), col);
}

static int text_picture_is(const text_picture *tp, const char *text, int w, int h, int col)
{
    return tp->pic && tp->w == w && tp->h == h && tp->col == col &&
           tp->background == text_background && strcmp(tp->text, text) == 0;
}

// The stretched line drawn once into its own picture; colour 0 stays
// transparent there as on the target, so drawing the picture masked shows
// the same pixels as stretching onto the target.
static int make_text_picture(text_picture *tp, const char *text, int w, int h, int col)
{
    free_text_picture(tp);
    tp->pic = create_bitmap(w, h);
    if (!tp->pic)
        return 0;
    clear_bitmap(tp->pic);
    stretch_text(tp->pic, text, 0, 0, w, h, col);
    snprintf(tp->text, sizeof tp->text, "%s", text);
    tp->w = w;
    tp->h = h;
    tp->col = col;
    tp->background = text_background;
    return 1;
}

void draw_text_picture_centre(BITMAP *bmp, text_picture *tp, const char *text, int x, int y,
                              float xs, float ys, int col)
{
    int w = scaled_text_width(text, xs), h = trunc_to_int(GLYPH * ys);
    if (!bmp || !text || !text[0] || w <= 0 || h <= 0)
        return;
    if (!text_picture_is(tp, text, w, h, col) &&
        (strlen(text) >= sizeof tp->text || !make_text_picture(tp, text, w, h, col))) {
        stretch_text(bmp, text, x - w / 2, y, w, h, col);
        return;
    }
    draw_sprite_at(bmp, tp->pic, (long long)x - w / 2, y, DRAW_PLAIN);
}

int text_picture_serves(int col)
{
    return text_background < 0 && col > 0 && col <= 255;
}

void free_text_picture(text_picture *tp)
{
    if (tp->pic)
        destroy_bitmap(tp->pic);
    tp->pic = NULL;
}

// ---------------------------------------------------------------------------
// Banners
// ---------------------------------------------------------------------------

static int banner_text_length(const char *top, const char *bottom)
{
    int a = (int)strlen(top), b = (int)strlen(bottom);
    return a > b ? a : b;
}

// Where the banner's stretched text lies on a w x h screen: rect = x, y, width, height.
// Letters are stretched twice as tall as wide, as large as half the screen width allows.
void banner_rect(const char *top, const char *bottom, int w, int h, int rect[4])
{
    if (!top)
        top = "";
    if (!bottom)
        bottom = "";
    int bw = banner_text_length(top, bottom) * GLYPH;
    int bh = (bottom[0] ? 2 : 1) * GLYPH;
    if (bw == 0) {          // nothing to show: an empty rectangle in the middle
        rect[0] = w / 2;
        rect[1] = h / 2;
        rect[2] = rect[3] = 0;
        return;
    }
    int s = (w / bw) / 2;
    int x0 = (w - bw * s) / 2, y0 = (h - bh * 2 * s) / 2;
    rect[0] = x0;
    rect[1] = y0;
    rect[2] = w - 2 * x0;
    rect[3] = h - 2 * y0;
}

// Where "...press any key to continue..." lies under the banner: x, y, width, height.
void banner_prompt_rect(const char *top, const char *bottom, int w, int h, int rect[4])
{
    int text[4];
    banner_rect(top, bottom, w, h, text);
    int m = w / PROMPT_WIDTH;
    if (m < 1)
        m = 1;
    rect[0] = (w - m * PROMPT_WIDTH) / 2;
    rect[1] = h - text[1] + 10;
    rect[2] = m * PROMPT_WIDTH;
    rect[3] = m * GLYPH;
}

// Eight shaded copies, each one pixel further down and right, under the banner's text.
static void draw_banner_layers(const char *top, const char *bottom, const int r[4], int col)
{
    int bw = banner_text_length(top, bottom) * GLYPH;
    int bh = (bottom[0] ? 2 : 1) * GLYPH;
    if (bw == 0 || r[2] <= 0 || r[3] <= 0)
        return;
    BITMAP *b = create_bitmap(bw, bh);
    if (!b)
        return;
    clear_bitmap(b);
    for (int n = 8; n >= 0; n--) {
        int c = n == 0 ? col : col + (n + 6) * 16;
        draw_text_centre(b, top, bw / 2, 0, c);
        draw_text_centre(b, bottom, bw / 2, GLYPH, c);
        stretch_sprite(screen, b, r[0] + n, r[1] + n, r[2], r[3]);
    }
    destroy_bitmap(b);
}

// The banner and its prompt, without waiting.
void draw_banner(const char *top, const char *bottom, int col)
{
    if (!screen)
        return;
    if (!top)
        top = "";
    if (!bottom)
        bottom = "";
    int w = screen_width(), h = screen_height();
    int r[4], p[4];
    banner_rect(top, bottom, w, h, r);
    draw_banner_layers(top, bottom, r, col);

    banner_prompt_rect(top, bottom, w, h, p);
    BITMAP *b = create_bitmap(PROMPT_WIDTH, GLYPH);
    if (!b)
        return;
    clear_bitmap(b);
    draw_text(b, any_key_prompt, 0, 0, PROMPT_COLOUR);
    stretch_sprite(screen, b, p[0], p[1], p[2], p[3]);
    destroy_bitmap(b);
}

void show_banner(const char *top, const char *bottom, int col)
{
    draw_banner(top, bottom, col);
    wait_for_any_key();
}

// ---------------------------------------------------------------------------
// The message pop-up
// ---------------------------------------------------------------------------

void draw_pop_up_message()
{
    if (!frame_buffer || pop_up_item < 1 || pop_up_item > MAX_ITEMS)
        return;
    int i = pop_up_item - 1;
    draw_message_box(frame_buffer, message_text(i), screen_width() / 2, 40, items[i][8], items[i][9]);
}
