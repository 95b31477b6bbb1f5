// sliders.cpp: the viewers' sliders: one numeric field of an item, an enemy or a lift, dragged by its knob.
#include "editor/editor.h"

#include <cmath>

int panel_top = 46;
int panel_half_width = 94;
int button_spacing = 18;
int widget_changed = 0;
char widget_label[WIDGET_LABEL_SIZE];
int knob_half_width = 4;

// Where a slider's field lives.
enum { SF_NONE, SF_ITEM, SF_EI, SF_EF, SF_SPACING, SF_LIFT_W, SF_LIFT_H };

struct SliderKind {
    int record;             // SF_*
    int word;               // the record word, where the record has words
    float min, max;
    int res;                // steps per unit: 1, 10 or 100
    const char *label;      // printf format of the value; NULL for none
    const char *off_label;  // shown at 0 instead, or NULL
};

static const SliderKind slider_kinds[SLIDER_KINDS + 1] = {
    { SF_NONE, 0, 0, 0, 1, NULL, NULL },
    { SF_ITEM, 7, 2, 100, 1, "Health Bonus:%d", NULL },             // 1
    { SF_ITEM, 8, 2, 200, 1, "Bullet Bonus:%d", NULL },
    { SF_ITEM, 9, 5, 400, 1, "Timer Bonus:%d", NULL },
    { SF_ITEM, 7, 20, 400, 1, "Damage Range:%d", NULL },
    { SF_ITEM, 9, 1, 100, 1, "Fuse Length:%d", NULL },              // 5
    { SF_ITEM, 9, 1, 200, 1, "Acceleration:%d", NULL },
    { SF_ITEM, 8, 1, 20, 1, "Maximum Speed:%d", NULL },
    { SF_ITEM, 6, 1, 50, 1, "Steerability:%d", NULL },
    { SF_ITEM, 6, 1, 7, 1, "Jump Length:%d", NULL },
    { SF_ITEM, 7, 3, 40, 1, "Jump Speed:%d", NULL },                // 10
    { SF_ITEM, 8, 1, 20, 1, "Mine Damage:%d", NULL },
    { SF_EF, EF_X_SPEED, 0.7f, 9, 100, "X-Speed:%-1.2f", NULL },
    { SF_EF, EF_YINC, 0.7f, 9, 100, "Y-Speed:%-1.2f", NULL },
    { SF_NONE, 0, 0, 0, 1, NULL, NULL },
    { SF_EI, EI_JUMP_WAIT_COUNT, 0, 500, 1, "Jump Wait Count:%d", "Jump Wait Count:Off" },  // 15
    { SF_EI, EI_JUMP_UNDER_WIDTH, 0, 600, 1, "Jump Under Width:%d", "Jump Under Width:Off" },
    { SF_EI, EI_JUMP_BEFORE_WALL, 0, 100, 1, "Jump Before Wall:%d", "Jump Before Wall:Off" },
    { SF_EI, EI_JUMP_BEFORE_HOLE, 0, 40, 1, "Jump Before Hole:%d", "Jump Before Hole:Off" },
    { SF_EF, EF_BULLET_SPEED, 0.8f, 20, 10, "Bullet Speed:%-1.2f", NULL },
    { SF_EI, EI_BULLET_PROXIMITY, 20, 600, 1, "Bullet Proximity:%d", NULL },    // 20
    { SF_EI, EI_BULLET_RETRIGGER_TIME, 1, 200, 1, "Bullet Retrigger Time:%d", NULL },
    { SF_EF, EF_SEEK_SPEED, 0, 12, 100, "Speed:%-1.3f", NULL },
    { SF_EI, EI_SEEK_COUNT, 0, 200, 1, "Seek Count:%d", NULL },
    { SF_EI, EI_COLLISION_BOX, 0, 20, 1, "Collision Box:%d", NULL },
    { SF_EF, EF_HEALTH_DECREMENT, 0, 10, 100, "Health Decrement:%-1.3f", NULL },   // 25
    { SF_SPACING, 0, 10, 40, 1, "", NULL },
    { SF_ITEM, 8, 10, 800, 1, "Initial Time:%d", NULL },
    { SF_ITEM, 8, 1, 100, 1, "Warp Level:%d", NULL },
    { SF_EF, EF_EXTEND_SPEED, 0.5f, 30, 10, "Speed:%-2.1f", NULL },
    { SF_EI, EI_PAUSE, 0, 40, 1, "Pause:%d", NULL },                // 30
    { SF_NONE, 0, 0, 0, 1, NULL, NULL },
    { SF_NONE, 0, 0, 0, 1, NULL, NULL },
    { SF_EF, EF_XINC, 0.7f, 5, 100, "X-Speed:%-1.2f", NULL },
    { SF_EI, EI_CREATE_DELAY, 20, 1000, 1, "Create Delay:%d", NULL },
    { SF_EI, EI_EXTRA_HITS_TO_KILL, 0, 8, 1, "Extra Hits to Kill:%d", NULL },     // 35
    { SF_EF, EF_YINC, 0, 3, 100, "Y-Speed:%f", NULL },
    { SF_NONE, 0, 0, 0, 1, NULL, NULL },
    { SF_EI, EI_TRIGGER_BOX_WIDTH, 20, 500, 1, "Trigger Box Width:%d", NULL },
    { SF_EI, EI_TRIGGER_BOX_HEIGHT, 1, 200, 1, "Trigger Box Height:%d", NULL },
    { SF_EI, EI_TRIGGER_BOX_DEPTH, 1, 200, 1, "Trigger Box Depth:%d", NULL },    // 40
    { SF_EI, EI_BULLET_BONUS, 0, 50, 1, "Bullet Bonus:%d", NULL },
    { SF_EI, EI_HEALTH_BONUS, 0, 50, 1, "Health Bonus:%d", NULL },
    { SF_LIFT_W, 0, 1, 99, 1, "Lift Width:%d", NULL },
    { SF_LIFT_H, 0, 1, 99, 1, "Lift Height:%d", NULL },
    { SF_EF, EF_XINC, 0.5f, 4, 100, "X-speed:%-1.2f", NULL },      // 45
    { SF_EF, EF_YINC, 0.5f, 4, 100, "Y-Speed:%-1.2f", NULL },
};

// The kind's entry; kinds outside the table have no field.
static const SliderKind *slider_kind(int kind)
{
    return kind >= 1 && kind <= SLIDER_KINDS ? &slider_kinds[kind] : &slider_kinds[0];
}

// The int the field lives in, NULL for a float field, a kind without a field
// or a record that is not there.
static int *slider_int_field(const SliderKind *k, int n)
{
    switch (k->record) {
    case SF_ITEM: return n >= 0 && n < MAX_ITEMS ? &items[n][k->word] : NULL;
    case SF_EI: return n >= 0 && n < MAX_ENEMIES ? &Ei[n][k->word] : NULL;
    case SF_SPACING: return &button_spacing;
    case SF_LIFT_W: return n >= 0 && n < MAX_LIFTS && lifts[n] ? &lifts[n]->w : NULL;
    case SF_LIFT_H: return n >= 0 && n < MAX_LIFTS && lifts[n] ? &lifts[n]->h : NULL;
    default: return NULL;
    }
}

static float *slider_float_field(const SliderKind *k, int n)
{
    return k->record == SF_EF && n >= 0 && n < MAX_ENEMIES ? &Ef[n][k->word] : NULL;
}

int slider_has_field(int kind, int n)
{
    const SliderKind *k = slider_kind(kind);
    return slider_int_field(k, n) || slider_float_field(k, n);
}

// The field's value as the slider sees it; 0 for no field.
static float slider_value(const SliderKind *k, int n)
{
    if (int *i = slider_int_field(k, n))
        return (float)*i;
    if (float *f = slider_float_field(k, n))
        return *f;
    return 0.0f;
}

// ---------------------------------------------------------------------------
// Storing
// ---------------------------------------------------------------------------

// A Seek Speed drag scales the speeds it found when it began, so passing
// through 0 on the way does not lose the direction.
static struct {
    int active, n;
    float speed, xinc, yinc;
} seek_capture;

static void begin_seek_capture(int kind, int n)
{
    seek_capture.active = kind == 22 && n >= 0 && n < MAX_ENEMIES;
    if (!seek_capture.active)
        return;
    seek_capture.n = n;
    seek_capture.speed = Ef[n][EF_SEEK_SPEED];
    seek_capture.xinc = Ef[n][EF_XINC];
    seek_capture.yinc = Ef[n][EF_YINC];
}

static void end_seek_capture()
{
    seek_capture.active = 0;
}

// The speeds at new / old of the seek speed; an old speed of 0 or a result
// that is not finite leaves them as they are.
static void scale_seek_speeds(int n, float old_speed, float xinc, float yinc, float speed)
{
    if (old_speed == 0.0f)
        return;
    float f = speed / old_speed;
    float nx = xinc * f, ny = yinc * f;
    if (!std::isfinite(nx) || !std::isfinite(ny))
        return;
    Ef[n][EF_XINC] = nx;
    Ef[n][EF_YINC] = ny;
}

static void store_seek_speed(int n, float v)
{
    if (seek_capture.active && seek_capture.n == n) {
        Ef[n][EF_SEEK_SPEED] = v;
        scale_seek_speeds(n, seek_capture.speed, seek_capture.xinc, seek_capture.yinc, v);
        return;
    }
    float old = Ef[n][EF_SEEK_SPEED];
    Ef[n][EF_SEEK_SPEED] = v;
    scale_seek_speeds(n, old, Ef[n][EF_XINC], Ef[n][EF_YINC], v);
}

// What a store does beyond writing the field.
static void slider_side_effect(int kind, int n, float v)
{
    switch (kind) {
    case 12:
        Ef[n][EF_XINC] = Ei[n][EI_DRAW_MODE] ? Ef[n][EF_X_SPEED] : -Ef[n][EF_X_SPEED];
        break;
    case 29: set_extended_move(n); break;
    case 34: Ei[n][EI_CREATE_TIMER] = Ei[n][EI_CREATE_DELAY]; break;
    default: break;
    }
}

void set_slider_value(int kind, int n, float v)
{
    widget_changed = 1;
    const SliderKind *k = slider_kind(kind);
    if (kind == 22 && slider_float_field(k, n)) {
        store_seek_speed(n, v);
        return;
    }
    if (int *i = slider_int_field(k, n))
        *i = trunc_to_int(v);
    else if (float *f = slider_float_field(k, n))
        *f = v;
    else
        return;
    slider_side_effect(kind, n, v);
}

// ---------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------

void format_slider_label(int kind, int n)
{
    const SliderKind *k = slider_kind(kind);
    if (!k->label)
        return;
    if (int *i = slider_int_field(k, n)) {
        if (k->off_label && *i == 0)
            snprintf(widget_label, sizeof widget_label, "%s", k->off_label);
        else
            snprintf(widget_label, sizeof widget_label, k->label, *i);
    } else if (float *f = slider_float_field(k, n)) {
        snprintf(widget_label, sizeof widget_label, k->label, (double)*f);
    }
}

float draw_slider_knob(float value, float max, float min, int left, int top, int right,
                       int bottom, int mode, int colour)
{
    float c = (float)left + (float)(right - left) * ((value - min) / (max - min));
    BITMAP *scr = edit_screen();
    if (!scr || (mode != 1 && mode != 2))
        return c;
    int hw = knob_half_width;
    if (mode == 1)
        rectfill(scr, trunc_to_int(c - hw), top + 1, trunc_to_int(c + hw), bottom - 1, 0);
    for (int i = 0; i <= hw; i++)
        rect(scr, trunc_to_int(c - hw + i), top + i, trunc_to_int(c + hw - i), bottom - i,
             palette_colour((long long)colour + (mode == 1 ? 208 : 128) - 32 * i));
    return c;
}

// The value the knob shows: within the range, NaN at the minimum.
static float knob_value(const SliderKind *k, float v)
{
    if (!(v >= k->min))
        return k->min;
    return v > k->max ? k->max : v;
}

// A widget's face: the fill under rings that cover it, each ring inward 32
// palette entries from the last, for eight rings. A slider's rings run from
// base + 224 outside down to the base; a button's the other way.
void draw_ringed_face(BITMAP *scr, int x1, int y1, int x2, int y2, int fill, int base,
                      int bright_outside)
{
    rectfill(scr, x1, y1, x2, y2, fill);
    for (int i = 0; i <= (y2 - y1) / 2; i++) {
        int step = 32 * i < 224 ? 32 * i : 224;
        int shade = bright_outside ? 224 - step : step;
        rect(scr, x1 + i, y1 + i, x2 - i, y2 - i, palette_colour((long long)base + shade));
    }
}

static void draw_slider_bar(BITMAP *scr, int x1, int y1, int x2, int y2, int fill, int base)
{
    draw_ringed_face(scr, x1, y1, x2, y2, fill, base, 1);
}

static void draw_slider_label(BITMAP *scr, int kind, int n, int x1, int y1, int x2, int y2,
                              int text)
{
    format_slider_label(kind, n);
    text_mode(-1);
    draw_text_centre(scr, widget_label, (x1 + x2) / 2, (y1 + y2) / 2 - 3, text);
    text_mode(0);
}

// The whole slider at value v; returns the knob's centre.
static float draw_slider(BITMAP *scr, const SliderKind *k, int kind, int n, float v, int x1,
                         int y1, int x2, int y2, const int colours[4])
{
    int hw = knob_half_width;
    draw_slider_bar(scr, x1, y1, x2, y2, colours[0], colours[1]);
    float c = draw_slider_knob(knob_value(k, v), k->max, k->min, x1 + hw + 1, y1, x2 - hw - 1, y2,
                               1, colours[3]);
    draw_slider_label(scr, kind, n, x1, y1, x2, y2, colours[2]);
    return c;
}

// ---------------------------------------------------------------------------
// Dragging
// ---------------------------------------------------------------------------

// The value under pointer x: min .. max over x1 .. x2, cut to the resolution.
float slider_value_at(int kind, int x, int x1, int x2)
{
    const SliderKind *k = slider_kind(kind);
    if (x2 <= x1)
        return k->min;
    if (x < x1)
        x = x1;
    if (x > x2)
        x = x2;
    float ratio = (float)(x - x1) / (float)(x2 - x1);
    float v = k->min + (k->max - k->min) * ratio;
    // The product is taken wide, as the x87 did: 0.7f (0.69999999) times 100
    // truncates to 69, where a float product would round up to 70.
    float r = (float)k->res;
    return (float)trunc_to_int((double)r * v) / r;
}

static int drag_slider(BITMAP *scr, const SliderKind *k, int kind, int n, int x1, int y1, int x2,
                       int y2, const int colours[4])
{
    int changed = 0, drawn = 0;
    float last = 0.0f;
    begin_seek_capture(kind, n);
    while (mouse_b & 1) {
        float v = slider_value_at(kind, mouse_x, x1, x2);
        set_slider_value(kind, n, v);
        if (!drawn || v != last) {
            draw_slider(scr, k, kind, n, v, x1, y1, x2, y2, colours);
            changed = 1;
            drawn = 1;
            last = v;
            show_pointer();
            pause_ms(10);
            hide_pointer();
        } else {
            pause_ms(5);
        }
        poll_input();
    }
    end_seek_capture();
    return changed;
}

int handle_slider(int x1, int y1, int x2, int y2, int kind, int n, int fill, int base, int text,
                  int knob)
{
    const SliderKind *k = slider_kind(kind);
    BITMAP *scr = edit_screen();
    if (!scr || x2 <= x1 || !slider_has_field(kind, n))
        return 0;
    const int colours[4] = { fill, base, text, knob };
    float c = draw_slider(scr, k, kind, n, slider_value(k, n), x1, y1, x2, y2, colours);
    int hw = knob_half_width;
    if (!(c - hw < mouse_x && mouse_x < c + hw && y1 < mouse_y && mouse_y < y2))
        return 0;
    draw_slider_knob(knob_value(k, slider_value(k, n)), k->max, k->min, x1 + hw + 1, y1,
                     x2 - hw - 1, y2, 2, knob);
    if (!(mouse_b & 1))
        return 0;
    return drag_slider(scr, k, kind, n, x1, y1, x2, y2, colours);
}
