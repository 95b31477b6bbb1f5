// test_editor_sliders.cpp: sliders: every kind's field, range, label and side effect; the knob and its drag.
#include "tests/editor_test_util.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

enum { X1 = 404, X2 = 636, Y1 = 100, Y2 = 116, ROW_Y = 108 };

// Which record a kind writes, for the table below.
enum Rec { R_NONE, R_ITEM, R_EI, R_EF, R_SPACING, R_LIFT_W, R_LIFT_H };

struct KindCase {
    int kind;
    Rec rec;
    int word;
    float min, max;
};

const KindCase kind_cases[] = {
    { 1, R_ITEM, 7, 2, 100 }, { 2, R_ITEM, 8, 2, 200 }, { 3, R_ITEM, 9, 5, 400 },
    { 4, R_ITEM, 7, 20, 400 }, { 5, R_ITEM, 9, 1, 100 }, { 6, R_ITEM, 9, 1, 200 },
    { 7, R_ITEM, 8, 1, 20 }, { 8, R_ITEM, 6, 1, 50 }, { 9, R_ITEM, 6, 1, 7 },
    { 10, R_ITEM, 7, 3, 40 }, { 11, R_ITEM, 8, 1, 20 }, { 12, R_EF, 6, 0.69f, 9 },
    { 13, R_EF, 3, 0.69f, 9 }, { 15, R_EI, 6, 0, 500 }, { 16, R_EI, 7, 0, 600 },
    { 17, R_EI, 12, 0, 100 }, { 18, R_EI, 11, 0, 40 }, { 19, R_EF, 7, 0.8f, 20 },
    { 20, R_EI, 17, 20, 600 }, { 21, R_EI, 15, 1, 200 }, { 22, R_EF, 5, 0, 12 },
    { 23, R_EI, 8, 0, 200 }, { 24, R_EI, 29, 0, 20 }, { 25, R_EF, 4, 0, 10 },
    { 26, R_SPACING, 0, 10, 40 }, { 27, R_ITEM, 8, 10, 800 }, { 28, R_ITEM, 8, 1, 100 },
    { 29, R_EF, 9, 0.5f, 30 }, { 30, R_EI, 9, 0, 40 }, { 33, R_EF, 2, 0.69f, 5 },
    { 34, R_EI, 6, 20, 1000 }, { 35, R_EI, 28, 0, 8 }, { 36, R_EF, 3, 0, 3 },
    { 38, R_EI, 17, 20, 500 }, { 39, R_EI, 18, 1, 200 }, { 40, R_EI, 19, 1, 200 },
    { 41, R_EI, 24, 0, 50 }, { 42, R_EI, 25, 0, 50 }, { 43, R_LIFT_W, 0, 1, 99 },
    { 44, R_LIFT_H, 0, 1, 99 }, { 45, R_EF, 2, 0.5f, 4 }, { 46, R_EF, 3, 0.5f, 4 },
};

// Every word of every record, to find what a store changed.
struct Snapshot {
    int it[MAX_ITEMS][ITEM_WORDS];
    int ei[MAX_ENEMIES][EI_WORDS];
    float ef[MAX_ENEMIES][EF_WORDS];
    int lift_w, lift_h, spacing;
    void take()
    {
        memcpy(it, items, sizeof it);
        memcpy(ei, Ei, sizeof ei);
        memcpy(ef, Ef, sizeof ef);
        lift_w = lifts[2]->w;
        lift_h = lifts[2]->h;
        spacing = button_spacing;
    }
};

// "item 7", "ei 6"... for every word that differs.
std::vector<std::string> changed_words(const Snapshot &a, const Snapshot &b)
{
    std::vector<std::string> out;
    for (int i = 0; i < MAX_ITEMS; i++)
        for (int w = 0; w < ITEM_WORDS; w++)
            if (a.it[i][w] != b.it[i][w])
                out.push_back("item " + std::to_string(i) + ":" + std::to_string(w));
    for (int e = 0; e < MAX_ENEMIES; e++) {
        for (int w = 0; w < EI_WORDS; w++)
            if (a.ei[e][w] != b.ei[e][w])
                out.push_back("ei " + std::to_string(e) + ":" + std::to_string(w));
        for (int w = 0; w < EF_WORDS; w++)
            if (memcmp(&a.ef[e][w], &b.ef[e][w], sizeof(float)))
                out.push_back("ef " + std::to_string(e) + ":" + std::to_string(w));
    }
    if (a.lift_w != b.lift_w)
        out.push_back("lift w");
    if (a.lift_h != b.lift_h)
        out.push_back("lift h");
    if (a.spacing != b.spacing)
        out.push_back("spacing");
    return out;
}

std::string field_name(const KindCase &c, int n)
{
    switch (c.rec) {
    case R_ITEM: return "item " + std::to_string(n) + ":" + std::to_string(c.word);
    case R_EI: return "ei " + std::to_string(n) + ":" + std::to_string(c.word);
    case R_EF: return "ef " + std::to_string(n) + ":" + std::to_string(c.word);
    case R_SPACING: return "spacing";
    case R_LIFT_W: return "lift w";
    case R_LIFT_H: return "lift h";
    default: return "";
    }
}

class Sliders : public EditorScreenTest {
protected:
    void SetUp() override
    {
        EditorScreenTest::SetUp();
        for (int i = 0; i < 5; i++)
            put_item(i, ITEM_BONUS, 20, i + 1);
        for (int e = 0; e < 5; e++)
            put_enemy(e, ENEMY_ZODORAZUR, e + 1);
        ASSERT_EQ(construct_lift(2, "lift", 3, 2, 5, 1), 1);
        num_lifts = 3;
        button_spacing = 18;
        widget_changed = 0;
    }
    void TearDown() override
    {
        button_spacing = 18;
        EditorScreenTest::TearDown();
    }
    // A press at x on the slider's row, a move to each of xs, and a release at the last.
    int drag(int kind, int n, int x, std::vector<int> xs)
    {
        std::vector<PointerStep> steps;
        for (int to : xs)
            steps.push_back({ to, ROW_Y, 1 });
        steps.push_back({ xs.back(), ROW_Y, 0 });
        mouse_x = x;
        mouse_y = ROW_Y;
        mouse_b = 1;
        script_pointer(steps);
        return handle_slider(X1, Y1, X2, Y2, kind, n, 0, 12, 15, 11);
    }
    // Where the knob of a value sits on the test slider.
    static int knob_x(float v, float min, float max)
    {
        return (int)draw_slider_knob(v, max, min, X1 + 5, Y1, X2 - 5, Y2, 0, 0);
    }
};

} // namespace

// ---------------------------------------------------------------------------
// Storing
// ---------------------------------------------------------------------------

// Each kind writes its one field (ints truncated toward zero) and the words
// of its side effect, and nothing else of any record; every store, also of a
// kind with no field, sets widget_changed.
TEST_F(Sliders, EachKindStoresItsFieldAndNothingElse)
{
    for (const KindCase &c : kind_cases) {
        SCOPED_TRACE(c.kind);
        int n = c.rec == R_LIFT_W || c.rec == R_LIFT_H ? 2 : 3;
        put_item(3, ITEM_BONUS, 20, 9);
        put_enemy(3, ENEMY_ZODORAZUR, 9);
        lifts[2]->w = lifts[2]->h = 3;
        button_spacing = 18;
        Ei[n][EI_DRAW_MODE] = 1;
        Ef[n][EF_SEEK_SPEED] = 2.0f;
        Snapshot before, after;
        before.take();
        widget_changed = 0;
        set_slider_value(c.kind, n, 7.75f);
        after.take();
        EXPECT_EQ(widget_changed, 1);
        std::vector<std::string> want = { field_name(c, n) };
        switch (c.kind) {
        case 12: want.push_back("ef 3:2"); break;      // xinc follows the speed
        case 22: want = { "ef 3:2", "ef 3:3", "ef 3:5" }; break;
        case 29: want = { "ei 3:7", "ei 3:20", "ef 3:2", "ef 3:3", "ef 3:9" }; break;
        case 34: want.push_back("ei 3:7"); break;       // create_timer too
        case 33: case 45: want = { "ef 3:2" }; break;
        default: break;
        }
        std::vector<std::string> got = changed_words(before, after);
        std::sort(want.begin(), want.end());
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, want);
        bool is_float = c.rec == R_EF;
        float stored = c.rec == R_ITEM ? (float)items[n][c.word] : c.rec == R_EI ? (float)Ei[n][c.word]
                     : c.rec == R_EF ? Ef[n][c.word] : c.rec == R_SPACING ? (float)button_spacing
                     : c.rec == R_LIFT_W ? (float)lifts[2]->w : (float)lifts[2]->h;
        EXPECT_EQ(stored, is_float ? 7.75f : 7.0f);
    }
    for (int kind : { 0, 14, 31, 32, 37, 47, -3 }) {
        Snapshot before, after;
        before.take();
        widget_changed = 0;
        set_slider_value(kind, 3, 5.0f);
        after.take();
        EXPECT_EQ(widget_changed, 1) << kind;
        EXPECT_TRUE(changed_words(before, after).empty()) << kind;
    }
}

TEST_F(Sliders, SideEffectsKeepTheEnemyConsistent)
{
    Ef[0][EF_X_SPEED] = 1.0f;
    Ei[0][EI_DRAW_MODE] = 0;
    set_slider_value(12, 0, 2.5f);
    EXPECT_EQ(Ef[0][EF_XINC], -2.5f);                  // facing left
    Ei[0][EI_DRAW_MODE] = 3;
    set_slider_value(12, 0, 2.5f);
    EXPECT_EQ(Ef[0][EF_XINC], 2.5f);

    Ef[1][EF_SEEK_SPEED] = 4.0f;
    Ef[1][EF_XINC] = 3.0f;
    Ef[1][EF_YINC] = -1.5f;
    set_slider_value(22, 1, 8.0f);                      // twice the speed
    EXPECT_EQ(Ef[1][EF_XINC], 6.0f);
    EXPECT_EQ(Ef[1][EF_YINC], -3.0f);
    set_slider_value(22, 1, 0.0f);
    set_slider_value(22, 1, 4.0f);                      // from 0: the factor is undefined
    EXPECT_EQ(Ef[1][EF_XINC], 0.0f);
    EXPECT_EQ(Ef[1][EF_SEEK_SPEED], 4.0f);

    set_slider_value(34, 2, 500.0f);
    EXPECT_EQ(Ei[2][EI_CREATE_DELAY], 500);
    EXPECT_EQ(Ei[2][EI_CREATE_TIMER], 500);

    // Hostile values store without overflow.
    set_slider_value(1, 0, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(items[0][7], 0);
    set_slider_value(1, 0, 1e30f);
    EXPECT_EQ(items[0][7], 2147483647);
}

// The lift kinds on a lift that is not there, and records past the tables, store nothing.
TEST_F(Sliders, MissingRecordsStoreNothing)
{
    Snapshot before, after;
    before.take();
    for (int kind : { 43, 44 })
        for (int n : { 0, 1, 19, 20, -1 })
            set_slider_value(kind, n, 9.0f);
    set_slider_value(1, MAX_ITEMS, 9.0f);
    set_slider_value(15, MAX_ENEMIES, 9.0f);
    set_slider_value(12, -1, 9.0f);
    after.take();
    EXPECT_TRUE(changed_words(before, after).empty());
    EXPECT_EQ(slider_has_field(43, 0), 0);
    EXPECT_EQ(slider_has_field(43, 2), 1);
}

// ---------------------------------------------------------------------------
// Labels
// ---------------------------------------------------------------------------

TEST_F(Sliders, LabelsAsTheyStand)
{
    struct {
        int kind;
        float v;
        const char *label;
    } cases[] = {
        { 1, 37, "Health Bonus:37" }, { 12, 0.69f, "X-Speed:0.69" },
        { 15, 0, "Jump Wait Count:Off" }, { 16, 0, "Jump Under Width:Off" },
        { 17, 0, "Jump Before Wall:Off" }, { 18, 0, "Jump Before Hole:Off" },
        { 18, 12, "Jump Before Hole:12" }, { 22, 1.5f, "Speed:1.500" },
        { 25, 0.25f, "Health Decrement:0.250" }, { 29, 2.5f, "Speed:2.5" },
        { 36, 1.5f, "Y-Speed:1.500000" }, { 45, 1.25f, "X-speed:1.25" },
        { 41, 3, "Bullet Bonus:3" }, { 42, 4, "Health Bonus:4" },
        { 43, 12, "Lift Width:12" }, { 26, 20, "" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        int n = c.kind == 43 ? 2 : 1;
        set_slider_value(c.kind, n, c.v);
        strcpy(widget_label, "unchanged");
        format_slider_label(c.kind, n);
        EXPECT_STREQ(widget_label, c.label);
    }
    for (int kind : { 14, 31, 32, 37, 99 }) {
        strcpy(widget_label, "unchanged");
        format_slider_label(kind, 1);
        EXPECT_STREQ(widget_label, "unchanged") << kind;
    }
    // A lift name of 79 characters fits the shared buffer with "Name:".
    EXPECT_GE(sizeof widget_label, sizeof "Name:" + LIFT_NAME_MAX);
}

// ---------------------------------------------------------------------------
// The knob and the drag
// ---------------------------------------------------------------------------

TEST_F(Sliders, TheKnobSitsAtTheValuesShareOfItsSpan)
{
    EXPECT_EQ(draw_slider_knob(51, 100, 2, 409, Y1, 631, Y2, 0, 0), 520.0f);
    EXPECT_EQ(draw_slider_knob(2, 100, 2, 409, Y1, 631, Y2, 0, 0), 409.0f);
    clear_bitmap(screen);
    draw_slider_knob(51, 100, 2, 409, Y1, 631, Y2, 1, 11);
    EXPECT_EQ(getpixel(screen, 516, 108), 11 + 208);   // the outer ring
    EXPECT_EQ(getpixel(screen, 520, 108), 11 + 208 - 128);
    clear_bitmap(screen);
    draw_slider_knob(51, 100, 2, 409, Y1, 631, Y2, 0, 11);
    EXPECT_EQ(count_colour(screen, 0, 0, 0, 639, 479), 640 * 480);
}

// Dragged past either end the field is exactly the minimum or the maximum
// (0.69 for a minimum of 0.7: the product is truncated); ints stay whole.
TEST_F(Sliders, DragsPastTheEndsGiveTheLimits)
{
    for (const KindCase &c : kind_cases) {
        SCOPED_TRACE(c.kind);
        int n = c.rec == R_LIFT_W || c.rec == R_LIFT_H ? 2 : 1;
        float mid = (c.min + c.max) / 2;
        if (c.rec != R_EF)
            mid = (float)(int)mid;          // an int field holds it whole
        set_slider_value(c.kind, n, mid);
        if (c.kind == 22)
            Ef[n][EF_XINC] = 1.0f;
        int at = knob_x(mid, c.min, c.max);
        widget_changed = 0;
        EXPECT_EQ(drag(c.kind, n, at, { at - 30, 0 }), 1);
        EXPECT_EQ(widget_changed, 1);
        format_slider_label(c.kind, n);
        std::string low = widget_label;
        int at_min = knob_x(c.min, c.min, c.max);
        EXPECT_EQ(drag(c.kind, n, at_min, { 639 }), 1);
        format_slider_label(c.kind, n);
        if (c.rec == R_EF) {
            EXPECT_FLOAT_EQ(Ef[n][c.word], c.max);
        }
        if (c.kind == 12) {
            EXPECT_EQ(low, "X-Speed:0.69");
        }
        if (c.kind == 43) {
            EXPECT_EQ(lifts[2]->w, 99);
        }
        if (c.kind == 1) {
            EXPECT_EQ(low, "Health Bonus:2");
        }
    }
}

// A press beside the knob does nothing; a press on it and a release without
// a move stores what the pointer gives and counts as a change.
TEST_F(Sliders, OnlyTheKnobCanBeGrabbed)
{
    items[1][7] = 51;                   // the knob at 520
    EXPECT_EQ(drag(1, 1, 500, { 600 }), 0);
    EXPECT_EQ(items[1][7], 51);
    EXPECT_EQ(widget_changed, 0);
    EXPECT_EQ(drag(1, 1, 521, { 521 }), 1);
    // (521 - 404) / 232 of 2..100: 51.4 -> 51
    EXPECT_EQ(items[1][7], 51);
    EXPECT_EQ(widget_changed, 1);
    mouse_x = 520;
    mouse_y = Y1;                       // on the edge row: not on the knob
    mouse_b = 1;
    EXPECT_EQ(handle_slider(X1, Y1, X2, Y2, 1, 1, 0, 12, 15, 11), 0);
}

// A Seek Speed dragged through 0 and on keeps the direction it began with.
TEST_F(Sliders, SeekSpeedThroughZeroKeepsTheDirection)
{
    Ei[1][EI_TYPE] = ENEMY_BOUNCER;
    Ef[1][EF_SEEK_SPEED] = 6.0f;
    Ef[1][EF_XINC] = 3.0f;
    Ef[1][EF_YINC] = -1.5f;
    int at = knob_x(6.0f, 0, 12);
    EXPECT_EQ(drag(22, 1, at, { 300, 0, X2 }), 1);
    EXPECT_FLOAT_EQ(Ef[1][EF_SEEK_SPEED], 12.0f);
    EXPECT_FLOAT_EQ(Ef[1][EF_XINC], 6.0f);
    EXPECT_FLOAT_EQ(Ef[1][EF_YINC], -3.0f);
}

// A field out of its range (or NaN) from a file shows its knob at the end and
// can be grabbed there and pulled back.
TEST_F(Sliders, OutOfRangeFieldsCanBeGrabbed)
{
    items[1][7] = 5000;
    int end = knob_x(100, 2, 100);
    EXPECT_EQ(drag(1, 1, end, { 520 }), 1);
    EXPECT_EQ(items[1][7], 51);
    Ef[1][EF_BULLET_SPEED] = std::numeric_limits<float>::quiet_NaN();
    int start = knob_x(0.8f, 0.8f, 20);
    EXPECT_EQ(drag(19, 1, start, { X2 }), 1);
    EXPECT_FLOAT_EQ(Ef[1][EF_BULLET_SPEED], 20.0f);
}

// No width, or a kind without a field: nothing drawn and nothing done.
TEST_F(Sliders, NoWidthOrNoFieldDrawsNothing)
{
    clear_bitmap(screen);
    mouse_b = 0;
    EXPECT_EQ(handle_slider(X1, Y1, X1, Y2, 1, 1, 3, 12, 15, 11), 0);
    EXPECT_EQ(handle_slider(X2, Y1, X1, Y2, 1, 1, 3, 12, 15, 11), 0);
    EXPECT_EQ(handle_slider(X1, Y1, X2, Y2, 14, 1, 3, 12, 15, 11), 0);
    EXPECT_EQ(handle_slider(X1, Y1, X2, Y2, 43, 0, 3, 12, 15, 11), 0);
    EXPECT_EQ(count_colour(screen, 0, 0, 0, 639, 479), 640 * 480);
    EXPECT_EQ(handle_slider(X1, Y1, X2, Y2, 1, 1, 3, 12, 15, 11), 0);
    EXPECT_EQ(getpixel(screen, X1, Y1), 12 + 224);      // drawn: the outer ring
    EXPECT_EQ(getpixel(screen, X1 + 7, ROW_Y), 12);     // the eighth ring is the base
}
