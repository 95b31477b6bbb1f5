// test_frames.cpp: whole frames of play show, pixel for pixel, what stretching the map and the message lines onto each frame showed.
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
// the frame anew. The status line shows the values from before the frame.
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
        draw_status_line();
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

TEST_F(Frames, MapAndMessageLinesShowWhatStretchingShowed)
{
    struct { int level, w, h; } cases[] = {
        { 5, 640, 480 }, { 4, 1024, 768 }, { 4, 320, 200 }, { 3, 800, 600 },
    };
    for (auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " at " << c.w << " x " << c.h);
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
            health = 100.0f;
            level_time = 100000;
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
}

}
