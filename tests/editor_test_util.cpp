// editor_test_util.cpp: the editor tests' fixture and helpers.
#include "tests/editor_test_util.h"

#include <cstring>

// The steps script_pointer copies in, and the index of the step next_pointer_step takes next; once
// the index reaches the size, later reads leave the mouse and keys as the last step set them.
static std::vector<PointerStep> pointer_script;
static size_t pointer_script_next;

void EditorTest::SetUp()
{
    ScratchFolder::SetUp();
    // A script left running would feed its steps into this test's first pointer reads, and
    // stopping it also lets go of any key it held.
    stop_pointer_script();
    set_selection(10, 10, 40, 30);
    for (int &l : selection_layers)
        l = 1;
    memset(Ei, 0, sizeof Ei);
    memset(Ef, 0, sizeof Ef);
    clear_templates();
    sort_item_records(NULL);
    sort_enemy_rows(NULL);
}

// With a non-zero mark, word w becomes mark * 100 + w (mark 3 gives word 7 the value 307), so a
// record can still be recognised after sorting; with mark 0 every word is 0. Type and shape are
// written last, over their marked words. A failed ASSERT_EQ here returns from put_item only, and
// the calling test goes on.
void put_item(int i, int type, int shape, int mark, const char *text)
{
    for (int w = 0; w < ITEM_WORDS; w++)
        items[i][w] = mark ? mark * 100 + w : 0;
    items[i][IT_TYPE] = type;
    items[i][IT_SHAPE] = shape;
    if (text) {
        ASSERT_EQ(set_message_text(i, text), 1);
    }
}

int enemy_word_mark(int mark, int w)
{
    // Mark 2, word 5 gives 205.
    return mark * 100 + w;
}

float enemy_float_mark(int mark, int w)
{
    // Mark 2, word 8 gives 2.25; steps of 1/32 are exact binary fractions, so for modest marks the
    // value comes back exactly and can be compared with ==.
    return (float)mark + (float)w / 32.0f;
}

void put_enemy(int e, int type, int mark)
{
    for (int w = 0; w < EI_WORDS; w++)
        Ei[e][w] = enemy_word_mark(mark, w);
    for (int w = 0; w < EF_WORDS; w++)
        Ef[e][w] = enemy_float_mark(mark, w);
    Ei[e][EI_TYPE] = type;
}

float qtf_test_float(int t, int w)
{
    // Distinct for every template and word because w < EF_WORDS. For example, t = 1, w = 0 gives
    // EF_WORDS + 0.25, and the quarter makes the written text carry a fraction.
    return (float)(t * EF_WORDS + w) + 0.25f;
}

// Word 0 runs through kinds the reader keeps as they are.
int qtf_test_int(int t, int w)
{
    // Word 0 cycles through these nine kinds by t mod 9, so t = 10 gives 3. Every other word is
    // negative and at most -1, because w starts at 1 there.
    static const int kinds[] = { 0, 3, 12, 99, 101, 115, 200, 208, 250 };
    if (w == 0)
        return kinds[t % (sizeof kinds / sizeof kinds[0])];
    return -(t * EI_WORDS + w);
}

std::string qtf_test_text(int t, int l)
{
    return "template " + std::to_string(t) + " line " + std::to_string(l);
}

std::vector<std::string> qtf_file_lines()
{
    std::vector<std::string> lines;
    char num[64];
    // The file is laid out in sections: every template's floats first, then every template's ints,
    // then every template's text lines, not one template after another.
    for (int t = 0; t < QTF_TEMPLATES; t++)
        for (int w = 0; w < EF_WORDS; w++) {
            format_float(num, sizeof num, qtf_test_float(t, w));
            lines.push_back(num);
        }
    for (int t = 0; t < QTF_TEMPLATES; t++)
        for (int w = 0; w < EI_WORDS; w++)
            lines.push_back(std::to_string(qtf_test_int(t, w)));
    for (int t = 0; t < QTF_TEMPLATES; t++)
        for (int l = 0; l < QTF_TEXT_LINES; l++)
            lines.push_back(qtf_test_text(t, l));
    return lines;
}


static int scripted_key;        // the key the script holds down; 0 none

// Releases the key held before pressing the new one, so the script holds at most one key; k = 0
// only releases.
static void hold_scripted_key(int k)
{
    if (scripted_key)
        key[scripted_key] = 0;
    scripted_key = k;
    if (k)
        key[k] = 1;
}

static void next_pointer_step()
{
    // Runs as input_poll_hook on each poll. Past the last step it returns without touching
    // anything, which keeps the final position, buttons and key.
    if (pointer_script_next >= pointer_script.size())
        return;
    const PointerStep &s = pointer_script[pointer_script_next++];
    mouse_x = s.x;
    mouse_y = s.y;
    mouse_b = s.b;
    hold_scripted_key(s.key);
    // Typed characters go through unsigned char, so a byte above 127 is not passed on as a
    // negative code; the press code is queued after them.
    for (const char *c = s.typed; c && *c; c++)
        simulate_keypress((unsigned char)*c);
    if (s.press)
        simulate_keypress(s.press);
}

// Without a keyboard driver readkey hands back nothing and leaves the key
// waiting; while a script runs, a driver that does nothing lets its keys be read.
static KEYBOARD_DRIVER script_keyboard;

static void use_script_keyboard(int on)
{
    // The do-nothing driver goes in only when no driver is installed, and is taken out only if it
    // is the one installed, so any other driver stays. Keys left unread are cleared before removal
    // so they cannot reach the next test.
    if (on && !keyboard_driver)
        keyboard_driver = &script_keyboard;
    else if (!on && keyboard_driver == &script_keyboard) {
        clear_keybuf();
        keyboard_driver = NULL;
    }
}

void script_pointer(const std::vector<PointerStep> &steps)
{
    // The steps are copied, so the caller's vector need not outlive the script; the hook is set
    // last, after the index is back at 0.
    use_script_keyboard(1);
    pointer_script = steps;
    pointer_script_next = 0;
    input_poll_hook = next_pointer_step;
}

void stop_pointer_script()
{
    // The held key is released first, while scripted_key still names it.
    hold_scripted_key(0);
    use_script_keyboard(0);
    input_poll_hook = NULL;
    pointer_script.clear();
    pointer_script_next = 0;
}

int map_px(int b)
{
    // Block 10 gives pixel 41, one pixel inside its 4-pixel cell.
    return b * 4 + 1;
}

// The release wait, the press, and the quiet wait after it.
Script pick_script(int bx, int by)
{
    // Button up, then down, then up, all at the same spot.
    return { { map_px(bx), map_px(by), 0 }, { map_px(bx), map_px(by), 1 },
             { map_px(bx), map_px(by), 0 } };
}

Script click_script(int x, int y)
{
    // One pass pressed, then two released.
    return { { x, y, 1 }, { x, y, 0 }, { x, y, 0 } };
}

Script join_scripts(std::initializer_list<Script> parts)
{
    Script all;
    for (const Script &p : parts)
        all.insert(all.end(), p.begin(), p.end());
    // A single extra step after all the parts, near the bottom-right corner of a 640 x 480 screen.
    all.push_back({ 633, 477, 0 });
    return all;
}

// The release wait, the press, the drag, the release and the quiet wait.
Script range_script(int x1, int y1, int x2, int y2)
{
    // Pressed on the first block, moved to the second with the button held, then released twice
    // there.
    return { { map_px(x1), map_px(y1), 0 }, { map_px(x1), map_px(y1), 1 },
             { map_px(x2), map_px(y2), 1 }, { map_px(x2), map_px(y2), 0 },
             { map_px(x2), map_px(y2), 0 } };
}

void EditorTest::TearDown()
{
    // Undoes SetUp in reverse, with the script stopped before the folder goes.
    stop_pointer_script();
    ScratchFolder::TearDown();
}

void set_selection(int x1, int y1, int x2, int y2)
{
    selection_rect[0] = x1;
    selection_rect[1] = y1;
    selection_rect[2] = x2;
    selection_rect[3] = y2;
}

void EditorScreenTest::SetUp()
{
    EditorTest::SetUp();
    // A failed ASSERT in SetUp ends it, and gtest then skips the test body.
    ASSERT_EQ(create_shape_bitmaps(), 1);
    ASSERT_EQ(create_render_bitmaps(), 1);
    memset(animation_table, 0, sizeof animation_table);
    use_screen(640, 480);
    mouse_b = 0;
    mouse_x = mouse_y = 0;
    clear_keybuf();
}

void EditorScreenTest::TearDown()
{
    mouse_b = 0;
    // Each bitmap is destroyed and its pointer set to NULL, so a later use_screen or TearDown
    // never destroys it a second time.
    if (screen)
        destroy_bitmap(screen);
    screen = NULL;
    if (lift_preview)
        destroy_bitmap(lift_preview);
    lift_preview = NULL;
    destroy_path_overlays();
    destroy_render_bitmaps();
    destroy_shape_bitmaps();
    // EditorTest::TearDown runs last, after everything this fixture made is gone.
    current_lift = -1;
    EditorTest::TearDown();
}

void EditorScreenTest::use_screen(int w, int h)
{
    if (screen)
        destroy_bitmap(screen);
    // An 8-bit memory bitmap; the old screen is destroyed first.
    screen = create_bitmap_ex(8, w, h);
    ASSERT_NE(screen, nullptr);
    clear_bitmap(screen);
    set_editor_layout();
    if (lift_preview)
        destroy_bitmap(lift_preview);
    // Made after set_editor_layout and sized from zoom_scale as it is then: a zoom_scale of 3
    // gives a 75 x 75 bitmap.
    lift_preview = create_bitmap_ex(8, zoom_scale * 25, zoom_scale * 25);
    ASSERT_NE(lift_preview, nullptr);
    clear_bitmap(lift_preview);
}

int count_colour(BITMAP *b, int c, int x1, int y1, int x2, int y2)
{
    // Both corners are inclusive, so (0, 0, 1, 1) covers 4 pixels; a point off the bitmap reads as
    // -1 from getpixel.
    int n = 0;
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++)
            n += getpixel(b, x, y) == c;
    return n;
}

// Whether the cell at (x, y) of b holds character ch as the font draws it.
static bool cell_shows(BITMAP *b, int x, int y, int c, char ch, BITMAP *glyph)
{
    // The character is drawn at (0, 0) on a cleared glyph in colour c on 0, and every pixel of the
    // cell must match. A space therefore matches a cell that is all 0, and a cell that hangs off b
    // reads -1 there and never matches.
    char s[2] = { ch, 0 };
    clear_bitmap(glyph);
    textout_ex(glyph, font, s, 0, 0, c, 0);
    for (int gy = 0; gy < glyph->h; gy++)
        for (int gx = 0; gx < glyph->w; gx++)
            if (getpixel(b, x + gx, y + gy) != getpixel(glyph, gx, gy))
                return false;
    return true;
}

std::string text_at(BITMAP *b, int x, int y, int c)
{
    std::string text;
    // Cells are the width of a space; if the glyph cannot be made, the result is empty.
    BITMAP *glyph = create_bitmap_ex(8, text_length(font, " "), text_height(font));
    if (!glyph)
        return text;
    // Only whole cells are read: with 8-pixel cells on a 640-pixel bitmap, the last cell starts at
    // 632.
    for (int at = x; at + glyph->w <= b->w; at += glyph->w) {
        char found = 0;
        // Characters are tried from ' ' to '~' and the first match wins; a cell matching none ends
        // the line.
        for (char ch = ' '; ch <= '~' && !found; ch++)
            if (cell_shows(b, at, y, c, ch, glyph))
                found = ch;
        if (!found)
            break;
        text += found;
    }
    destroy_bitmap(glyph);
    // When the text is all spaces, find_last_not_of gives npos, npos + 1 wraps to 0, and the whole
    // string is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}
