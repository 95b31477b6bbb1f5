// test_editor_buttons.cpp: every button kind's label and action after a click, and the colour bar's colours.
#include "tests/editor_test_util.h"

#include <climits>
#include <cstring>
#include <functional>
#include <string>

namespace {

enum { X1 = 404, Y1 = 100, X2 = 636, Y2 = 116, IN_X = 500, IN_Y = 108 };

// The release that ends the click, then what the picker behind it is given.
Script after_click(Script then = {})
{
    Script s = { { IN_X, IN_Y, 0 } };
    s.insert(s.end(), then.begin(), then.end());
    return s;
}

Script cancel()
{
    return { { 7, 7, 0 }, { 7, 7, 2 }, { 7, 7, 0 } };
}

class Buttons : public EditorScreenTest {
protected:
    void SetUp() override
    {
        EditorScreenTest::SetUp();
        init_names_and_menus();
        put_item(4, ITEM_DOOR, 1005, 0);
        items[4][IT_X] = items[4][IT_Y] = 400;
        put_enemy(4, ENEMY_BOUNCER, 0);
        Ef[4][EF_X] = Ef[4][EF_Y] = 400;
        Ef[4][EF_SEEK_SPEED] = 4.0f;
        ASSERT_EQ(construct_lift(1, "Up", 2, 1, 4, 1), 1);
        num_lifts = 2;
    }
    // A click on the button, and the script for whatever follows it.
    int click(int kind, int n, const Script &s)
    {
        mouse_x = IN_X;
        mouse_y = IN_Y;
        mouse_b = 1;
        widget_changed = 0;
        script_pointer(s);
        return handle_button(X1, Y1, X2, Y2, kind, n, 0, 12, 15);
    }
    std::string label_of(int kind, int n)
    {
        mouse_b = 0;
        handle_button(X1, Y1, X2, Y2, kind, n, 0, 12, 15);
        return widget_label;
    }
};

} // namespace

// Toggles and cycles, with the labels before and after; the cycles test the
// range before they add, so INT_MAX goes round like any value above the top.
TEST_F(Buttons, TogglesAndCycles)
{
    struct {
        const char *what;
        int kind;
        int *field;
        int before, after;
        const char *label_before, *label_after;
    } cases[] = {
        { "fall from carry", 2, &items[4][IT_MOTION], -1, 0, "Fall:On", "Fall:Off" },
        { "fall on", 2, &items[4][IT_MOTION], 0, 1, "Fall:Off", "Fall:On" },
        { "all dead", 3, &items[4][8], 0, 1, "All Dead:Off", "All Dead:On" },
        { "all dead off", 3, &items[4][8], 7, 0, "All Dead:On", "All Dead:Off" },
        { "bounce", 9, &Ei[4][EI_BOUNCE_MODE], 0, 1, "Follow Mode", "Bounce Mode" },
        { "drop", 12, &Ei[4][EI_DROP_MODE], 1, 0, "Drop Mode:On", "Drop Mode:Off" },
        { "stationary", 26, &items[4][IT_MOTION], 0, 1, "Stationary", "Fall" },
        { "fall", 26, &items[4][IT_MOTION], 1, -1, "Fall", "Carry" },
        { "carry", 26, &items[4][IT_MOTION], -1, 0, "Carry", "Stationary" },
        { "motion INT_MAX", 26, &items[4][IT_MOTION], INT_MAX, -1, "Motion:2147483647", "Carry" },
        { "motion -5", 26, &items[4][IT_MOTION], -5, -4, "Motion:-5", "Motion:-4" },
        { "normal", 27, &Ei[4][EI_TRIGGER_MODE], 0, 1, "Normal", "Reset on Trigger" },
        { "reset", 27, &Ei[4][EI_TRIGGER_MODE], 1, 2, "Reset on Trigger", "Immediate on Trigger" },
        { "immediate", 27, &Ei[4][EI_TRIGGER_MODE], 2, 0, "Immediate on Trigger", "Normal" },
        { "trigger INT_MAX", 27, &Ei[4][EI_TRIGGER_MODE], INT_MAX, 0, "Trigger Mode:2147483647", "Normal" },
        { "main shape", 13, &Ei[4][EI_MAIN_SHAPE], 14, 29, "Main Shape", "Main Shape" },
        { "main shape 29", 13, &Ei[4][EI_MAIN_SHAPE], 29, 31, "Main Shape", "Main Shape" },
        { "main shape 31", 13, &Ei[4][EI_MAIN_SHAPE], 31, 14, "Main Shape", "Main Shape" },
        { "main shape other", 13, &Ei[4][EI_MAIN_SHAPE], 50, 50, "Main Shape", "Main Shape" },
        { "seek shape", 14, &Ei[4][EI_SEEK_SHAPE], 31, 14, "Seek Shape", "Seek Shape" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        *c.field = c.before;
        EXPECT_EQ(label_of(c.kind, 4), c.label_before);
        EXPECT_EQ(click(c.kind, 4, after_click()), 0);
        EXPECT_EQ(*c.field, c.after);
        EXPECT_EQ(widget_changed, 1);
        EXPECT_EQ(label_of(c.kind, 4), c.label_after);
    }
    // The main shape also sets the shape shown and the animation it runs.
    Ei[4][EI_MAIN_SHAPE] = 14;
    click(13, 4, after_click());
    EXPECT_EQ(Ei[4][EI_ANS], 29);
    EXPECT_EQ(Ei[4][EI_SHAPE], sequence_frame_shape(29, 0));
}

// Walkers turn and run the other way; a DizeVar turns only from its two crawl modes.
TEST_F(Buttons, DirectionButtons)
{
    Ei[4][EI_DRAW_MODE] = 0;
    Ef[4][EF_X_SPEED] = 2.5f;
    EXPECT_EQ(label_of(8, 4), "Direction:Left");
    click(8, 4, after_click());
    EXPECT_EQ(Ei[4][EI_DRAW_MODE], 1);
    EXPECT_EQ(Ef[4][EF_XINC], 2.5f);
    EXPECT_EQ(label_of(8, 4), "Direction:Right");
    click(8, 4, after_click());
    EXPECT_EQ(Ef[4][EF_XINC], -2.5f);

    struct {
        int mode, draw_mode, mode_after, draw_after;
        const char *label;
    } dizevar[] = { { 0, 1, 4, 0, "Direction:Right" }, { 4, 0, 0, 1, "Direction:Left" },
                    { 2, 1, 2, 1, "Direction:?" } };
    for (const auto &c : dizevar) {
        SCOPED_TRACE(c.mode);
        Ei[4][EI_MODE] = c.mode;
        Ei[4][EI_DRAW_MODE] = c.draw_mode;
        EXPECT_EQ(label_of(11, 4), c.label);
        click(11, 4, after_click());
        EXPECT_EQ(Ei[4][EI_MODE], c.mode_after);
        EXPECT_EQ(Ei[4][EI_DRAW_MODE], c.draw_after);
    }
}

// The buttons behind a picker store what it gives; a cancel leaves every
// field as it was but still counts as a change.
TEST_F(Buttons, PickerButtons)
{
    click(4, 4, after_click(pick_script(30, 40)));
    EXPECT_EQ(items[4][DOOR_DEST_X], 30);
    EXPECT_EQ(items[4][DOOR_DEST_Y], 40);

    click(5, 4, after_click(range_script(10, 5, 12, 7)));              // far corner (13, 8) made inclusive
    EXPECT_EQ(items[4][KEY_RANGE_X1], 10);
    EXPECT_EQ(items[4][KEY_RANGE_Y1], 5);
    EXPECT_EQ(items[4][KEY_RANGE_X2], 12);
    EXPECT_EQ(items[4][KEY_RANGE_Y2], 7);
    click(5, 4, after_click(range_script(50, 50, 50, 50)));
    EXPECT_EQ(items[4][KEY_RANGE_X1], items[4][KEY_RANGE_X2]);

    items[4][IT_TYPE] = ITEM_ROCKET;
    click(6, 4, after_click(pick_script(40, 20)));                     // straight right of (400, 400)
    EXPECT_EQ(items[4][10], 640);

    click(10, 4, after_click(pick_script(20, 30)));                    // straight down
    EXPECT_NEAR(Ef[4][EF_YINC], 4.0f, 0.001f);
    EXPECT_NEAR(Ef[4][EF_XINC], 0.0f, 0.001f);

    Ef[4][EF_EXTEND_SPEED] = 10.0f;
    click(15, 4, after_click(pick_script(25, 20)));
    EXPECT_EQ(Ef[4][EF_EXTENDED_X], 500.0f);
    EXPECT_EQ(Ei[4][EI_EXTEND_FRAMES], 10);
    click(16, 4, after_click(range_script(10, 5, 12, 6)));
    EXPECT_EQ(Ei[4][EI_TRIGGER_X1], 9);
    click(17, 4, after_click(range_script(3, 4, 5, 4)));
    EXPECT_EQ(Ef[4][EF_SOURCE_X], 60.0f);
    EXPECT_EQ(Ef[4][EF_SOURCE_W], 60.0f);
    EXPECT_EQ(Ef[4][EF_SOURCE_H], 20.0f);
    click(18, 4, after_click(pick_script(70, 71)));
    EXPECT_EQ(Ef[4][EF_DEST_X], 1400.0f);
    EXPECT_EQ(Ef[4][EF_DEST_Y], 1420.0f);

    // Cancels: nothing moves.
    int item_words[ITEM_WORDS], ei[EI_WORDS];
    float ef[EF_WORDS];
    memcpy(item_words, items[4], sizeof item_words);
    memcpy(ei, Ei[4], sizeof ei);
    memcpy(ef, Ef[4], sizeof ef);
    for (int kind : { 4, 5, 6, 10, 15, 16, 17, 18 }) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(click(kind, 4, after_click(cancel())), 0);
        EXPECT_EQ(widget_changed, 1);
        EXPECT_EQ(memcmp(item_words, items[4], sizeof item_words), 0);
        EXPECT_EQ(memcmp(ei, Ei[4], sizeof ei), 0);
        EXPECT_EQ(memcmp(ef, Ef[4], sizeof ef), 0);
        EXPECT_EQ(mouse_b, 0);
    }
}

// The kinds the page acts on answer 1 and change nothing; records that do
// not exist and sequences outside the table do nothing.
TEST_F(Buttons, PageKindsAndMissingRecords)
{
    struct {
        int kind;
        const char *label;
    } page[] = { { 19, "Move" }, { 20, "Create" }, { 21, "Delete" }, { 22, "Next" },
                 { 23, "Previous" }, { 24, "Copy to Draw Item" }, { 25, "Help" },
                 { 28, "Run Lifts" }, { 29, "Name:Up" } };
    for (const auto &c : page) {
        SCOPED_TRACE(c.kind);
        int n = c.kind == 29 ? 1 : 4;
        EXPECT_EQ(label_of(c.kind, n), c.label);
        EXPECT_EQ(click(c.kind, n, after_click()), 1);
        EXPECT_EQ(widget_changed, 1);
    }
    EXPECT_EQ(click(29, 0, after_click()), 0);                  // no lift 0
    EXPECT_EQ(click(29, 25, after_click()), 0);
    EXPECT_EQ(click(2, MAX_ITEMS, after_click()), 0);
    EXPECT_EQ(click(9, -1, after_click()), 0);
    EXPECT_EQ(click(1, 4, after_click()), 0);
    EXPECT_EQ(click(30, 4, after_click()), 0);
    EXPECT_EQ(widget_changed, 0);

    Ei[4][EI_MAIN_SHAPE] = 300;
    Ei[4][EI_SEEK_SHAPE] = -1;
    int ei[EI_WORDS];
    memcpy(ei, Ei[4], sizeof ei);
    click(13, 4, after_click());
    click(14, 4, after_click());
    EXPECT_EQ(memcmp(ei, Ei[4], sizeof ei), 0);
}

// Clicks outside the button, or with no button down, do nothing.
TEST_F(Buttons, OnlyAClickInsideActs)
{
    items[4][IT_MOTION] = 0;
    mouse_b = 1;
    mouse_x = X1;                       // on the edge: not strictly inside
    mouse_y = IN_Y;
    EXPECT_EQ(handle_button(X1, Y1, X2, Y2, 2, 4, 0, 12, 15), 0);
    mouse_x = IN_X;
    mouse_b = 2;
    EXPECT_EQ(handle_button(X1, Y1, X2, Y2, 2, 4, 0, 12, 15), 0);
    EXPECT_EQ(items[4][IT_MOTION], 0);
    mouse_b = 0;
    EXPECT_EQ(getpixel(screen, X1, Y1), 12);                   // the outer ring is the base
    EXPECT_EQ(getpixel(screen, X1 + 7, IN_Y), 12 + 224);
}

// A click at the bar's left edge gives colour 1, at its right edge 15.
TEST_F(Buttons, ColourBarEnds)
{
    struct {
        int kind, n, x, colour;
    } cases[] = { { 2, 4, X1 + 1, 1 }, { 2, 4, X2 - 1, 15 }, { 3, 4, X1 + 1, 1 },
                  { 3, 4, (X1 + X2) / 2, 8 }, { 4, 1, X2 - 1, 15 }, { 4, 1, X1 + 20, 2 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.x));
        mouse_x = c.x;
        mouse_y = IN_Y;
        mouse_b = 1;
        widget_changed = 0;
        script_pointer({ { c.x, IN_Y, 0 } });
        handle_color_bar(X1, Y1, X2, Y2, c.kind, c.n);
        int got = c.kind == 2 ? items[4][8] : c.kind == 3 ? items[4][9] : lifts[1]->col;
        EXPECT_EQ(got, c.colour);
        EXPECT_EQ(widget_changed, 1);
    }
    EXPECT_EQ(getpixel(screen, X1 + 3, Y1 + 3), 1);
    EXPECT_EQ(getpixel(screen, X2 - 3, Y1 + 3), 15);
    mouse_b = 1;
    widget_changed = 0;
    handle_color_bar(X1, Y1, X2, Y2, 4, 0);                     // no lift 0
    handle_color_bar(X1, Y1, X2, Y2, 5, 4);
    EXPECT_EQ(widget_changed, 0);
}
