// test_frames.cpp: whole frames of play show, pixel for pixel, what stretching the map and the message lines and drawing the status line's glyphs onto each frame showed.
#include "tests/game_test_util.h"

#include <cstring>

namespace {

class Frames : public GameTest {
protected:
    void TearDown() override
    {
        for (int k = 0; k < KEY_MAX; k++)
            key[k] = 0;
        map_on = 0;
        message_timer = 0;
        GameTest::TearDown();
    }
};

// What a frame's overlays were before: each line and the map stretched onto
// the frame anew, the status line drawn glyph by glyph. The status line shows
// the values from before the frame.
struct before_frame {
    int message_timer, pop_up_timer, pop_up_item;
    int level_time, lives, ammo, current_level;
    float health;
    char history[5][80];
};

before_frame note_before_frame()
{
    before_frame b;
    b.message_timer = message_timer;
    b.pop_up_timer = pop_up_timer;
    b.pop_up_item = pop_up_item;
    b.level_time = level_time;
    b.lives = lives;
    b.ammo = ammo;
    b.current_level = current_level;
    b.health = health;
    memcpy(b.history, message_history, sizeof b.history);
    return b;
}

// The status line glyph by glyph, as every frame drew it.
void draw_status_glyphs(BITMAP *frame, int x, int y)
{
    char text[40];
    snprintf(text, sizeof text, "Level:%-3d", current_level);
    draw_text(frame, text, x + 2, y + 2, status_color);
    snprintf(text, sizeof text, "Lives:%-1d", lives);
    draw_text(frame, text, x + 2, y + 11, status_color);
    draw_text(frame, "Health", x + 71, y + 2, status_color);
    rectfill(frame, x + 69, y + 10, x + 119, y + 17, 10);
    int fill = trunc_to_int(health / 2.0f);
    if (fill > 50)
        fill = 50;
    if (fill > 0)
        rectfill(frame, x + 69, y + 10, x + 69 + fill, y + 17, 11);
    snprintf(text, sizeof text, "Time:%-3d", level_time / 50);
    draw_text(frame, text, x + 124, y + 2, status_color);
    snprintf(text, sizeof text, "Shot:%-3d", ammo);
    draw_text(frame, text, x + 124, y + 11, status_color);
}

void draw_overlays_by_stretching(BITMAP *frame, BITMAP *overlay, const before_frame &b)
{
    BITMAP *real_frame = frame_buffer;
    frame_buffer = frame;
    if (b.message_timer - 1 > 0) {
        float y = screen_height() - 14.4f;
        for (int i = 0; i < 5; i++) {
            float s = 1.8f - 1.6f * i / 5;
            int col = (int)(i / 5.0f * 12) * 16 + 15;
            draw_scaled_text_centre(frame, b.history[i], screen_width() / 2, (int)y, s, s, col);
            y -= 8 * s;
        }
    }
    int item = pop_up_item;
    pop_up_item = b.pop_up_item;
    if (b.pop_up_timer - 1 > 0)
        draw_pop_up_message();
    pop_up_item = item;
    int now[5] = { level_time, lives, ammo, current_level, 0 };
    float now_health = health;
    level_time = b.level_time, lives = b.lives, ammo = b.ammo, current_level = b.current_level;
    health = b.health;
    if (status_line_on)
        draw_status_glyphs(frame, status_x, status_y);
    level_time = now[0], lives = now[1], ammo = now[2], current_level = now[3];
    health = now_health;
    if (map_on)
        stretch_sprite(frame, overlay, map_x, map_y, map_size * 100, map_size * 100);
    frame_buffer = real_frame;
}

int same_pixels(BITMAP *a, BITMAP *b)
{
    for (int y = 0; y < a->h; y++)
        if (memcmp(a->line[y], b->line[y], a->w) != 0)
            return 0;
    return 1;
}

// The player runs right, fires and jumps by a fixed script; events push new
// message lines now and then.
void press_keys_of_frame(int f)
{
    key[KEY_RIGHT] = (f / 40) % 2 == 0;
    key[KEY_LEFT] = (f / 40) % 2 == 1;
    key[KEY_C] = f % 10 < 5;
    key[KEY_SPACE] = f % 50 < 8;
    if (f % 25 == 0)
        raise_event(1 + f / 25 % 31);
}

// Text is transparent in play; an opaque text background draws the status
// line's glyphs each frame, as before.
TEST_F(Frames, OverlaysShowWhatDrawingThemAnewShowed)
{
    struct { int level, w, h, text_background; } cases[] = {
        { 5, 640, 480, -1 }, { 4, 1024, 768, -1 }, { 4, 320, 200, -1 }, { 3, 800, 600, -1 },
        { 5, 640, 480, 0 }, { 2, 1600, 1200, -1 },
    };
    int old_text_mode = text_mode(-1);
    for (auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " at " << c.w << " x " << c.h
                                        << ", text background " << c.text_background);
        text_mode(c.text_background);
        use_screen(c.w, c.h);
        destroy_game_bitmaps();
        ASSERT_EQ(create_game_bitmaps(), 1);
        set_screen_layout();
        start_shipped_level(c.level);
        map_on = 1;
        rectfill(level_map, 10, 30, 70, 60, 0);     // colour 0 lets the frame show through
        snprintf(message_history[0], 80, "%s", "A long first line of the history, to be stretched");
        snprintf(message_history[1], 80, "%s", "Second");
        message_timer = 100000;
        BITMAP *frame = create_bitmap_ex(8, c.w, c.h);
        BITMAP *overlay = create_bitmap_ex(8, LEVEL_CELLS, LEVEL_CELLS);
        int differing = 0;
        for (int f = 0; f < 160 && game_state == state_playing; f++) {
            press_keys_of_frame(f);
            health = 100.0f - (float)(f % 97);     // the status line changes often
            level_time = 100000 - f * 37;
            blit(frame_buffer, frame, 0, 0, 0, 0, c.w, c.h);
            blit(map_overlay, overlay, 0, 0, 0, 0, LEVEL_CELLS, LEVEL_CELLS);
            before_frame b = note_before_frame();
            run_frame();
            draw_overlays_by_stretching(frame, overlay, b);
            if (!same_pixels(frame, screen))
                differing++;
            if (f == 80)
                map_on = 0;         // hidden for a while, then shown again
            if (f == 100)
                map_on = 1;
        }
        EXPECT_EQ(differing, 0);
        destroy_bitmap(frame);
        destroy_bitmap(overlay);
    }
    text_mode(old_text_mode);
}

// The widest values the line can show fit its kept picture.
TEST_F(Frames, StatusLineOfTheWidestValuesShowsWhatItsGlyphsShowed)
{
    int old_text_mode = text_mode(-1);
    BITMAP *reference = create_bitmap_ex(8, screen_width(), screen_height());
    const struct { int level, lives, time, ammo; float health; } cases[] = {
        { INT_MIN, INT_MIN, INT_MIN, INT_MIN, -1e9f }, { INT_MAX, INT_MAX, INT_MAX, INT_MAX, 1e9f },
        { 1, 5, 100000, 200, 100.0f },
    };
    for (const auto &c : cases) {
        current_level = c.level, lives = c.lives, level_time = c.time, ammo = c.ammo;
        health = c.health;
        clear_to_color(frame_buffer, 3);
        clear_to_color(reference, 3);
        draw_status_line();
        draw_status_glyphs(reference, status_x, status_y);
        EXPECT_TRUE(same_pixels(frame_buffer, reference)) << c.level << " " << c.time;
    }
    destroy_bitmap(reference);
    text_mode(old_text_mode);
}
}
