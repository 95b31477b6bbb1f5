// message.cpp: a Message item's box, and the full-screen editor of its text and colours.
#include "editor/editor.h"

#include <cstdio>
#include <cstring>

enum {
    TEXT_COLOR = 8, FRAME_COLOR = 9,    // item words
    MESSAGE_MAX_CHARS = 199,            // what the editor's buffer holds
    MESSAGE_MAX_LINES = 20,
    MESSAGE_LINE_MAX = 79,
    PREVIEW_Y = 80,
    LABEL_X = 80, VALUE_X = 216, TEXT_COLOR_Y = 160, FRAME_COLOR_Y = 168,
    CONTINUE_Y = 192, ABORT_Y = 200,
    ROWS_X1 = 100, ROWS_X2 = 230, ROWS_Y1 = 144, ROWS_Y2 = 232,    // the clickable rows, open
    TEXT_COLOR_ROW = 2, FRAME_COLOR_ROW = 3, CONTINUE_ROW = 6, ABORT_ROW = 7,
    BLINK_SHOWN = 40, BLINK_PERIOD = 80,
    CURSOR_COLOUR = 10
};

enum { EDITING = 0, CONTINUED = 1, ABORTED = -1 };

static int valid_item(int n)
{
    return n >= 0 && n < MAX_ITEMS;
}

// ---------------------------------------------------------------------------
// The box
// ---------------------------------------------------------------------------

void draw_pop_up_message_at(int n, int x, int y)
{
    if (valid_item(n))
        draw_message_box(edit_screen(), message_text(n), x, y, items[n][TEXT_COLOR], items[n][FRAME_COLOR]);
}

void draw_message_preview(int n, const char *text)
{
    BITMAP *scr = edit_screen();
    if (valid_item(n) && scr)
        draw_message_box(scr, text, scr->w / 2, PREVIEW_Y, items[n][TEXT_COLOR], items[n][FRAME_COLOR]);
}

// "_" under character k as the preview shows the text: for k on a line
// break or at the end, just behind the last character of that line.
void draw_message_cursor(const char *text, int k, int colour)
{
    BITMAP *scr = edit_screen();
    if (!scr)
        return;
    if (!text)
        text = "";
    static char rows[MESSAGE_ROWS][MESSAGE_ROW_SIZE];
    int width;
    split_message_rows(text, rows, &width);
    int line = 0, column = 0;
    for (int i = 0; i < k && text[i]; i++) {
        if (text[i] == '\r') {
            line++;
            column = 0;
        } else
            column++;
    }
    if (line >= MESSAGE_ROWS)
        return;                 // below the box: that row is not shown
    int length = (int)strlen(rows[line]);
    if (column > length)
        column = length;        // a long row is cut in the box
    int old = text_mode(-1);
    draw_text(scr, "_", column * 8 + scr->w / 2 - length * 4, PREVIEW_Y + 8 * line, colour);
    text_mode(old);
}

// ---------------------------------------------------------------------------
// Editing the text
// ---------------------------------------------------------------------------

// What the editor can hold: at most 199 characters, 20 lines and 79 characters a line.
static int fits_message_editor(const char *text)
{
    int length = 0, lines = 1, column = 0;
    for (const char *p = text; *p; p++) {
        if (++length > MESSAGE_MAX_CHARS)
            return 0;
        if (*p == '\r') {
            column = 0;
            if (++lines > MESSAGE_MAX_LINES)
                return 0;
        } else if (++column > MESSAGE_LINE_MAX)
            return 0;
    }
    return 1;
}

// '~' is the level file's line-break mark and would come back as a line
// break; control codes have no glyph. ENTER gives the line break itself.
static int typeable(int c)
{
    return c == '\r' || (c >= 32 && c <= 125);
}

struct MessageEdit {
    char text[MESSAGE_MAX_CHARS + 1];
    int cursor;                 // 0..length
    int redraw;
};

// Puts the edited text in place when it stays within the limits; a key
// that would take it beyond them changes nothing.
static void take_edit(MessageEdit *e, const char *edited, int cursor)
{
    if (!fits_message_editor(edited))
        return;
    strcpy(e->text, edited);
    e->cursor = cursor;
    e->redraw = 1;
}

// The cursor stays where the character was.
static void remove_character(MessageEdit *e, int at)
{
    char edited[sizeof e->text];
    int length = (int)strlen(e->text);
    memcpy(edited, e->text, at);
    memcpy(edited + at, e->text + at + 1, length - at);
    take_edit(e, edited, at);
}

static void insert_character(MessageEdit *e, int c)
{
    char edited[sizeof e->text + 1];
    int length = (int)strlen(e->text);
    memcpy(edited, e->text, e->cursor);
    edited[e->cursor] = (char)c;
    memcpy(edited + e->cursor + 1, e->text + e->cursor, length - e->cursor + 1);
    take_edit(e, edited, e->cursor + 1);
}

// One key from the buffer: the arrows and DEL by their scan code, so a tap
// acts once and the system's key repeat repeats; the rest by character code.
static void apply_message_key(MessageEdit *e, int k)
{
    int scancode = k >> 8, c = k & 0xff;
    int length = (int)strlen(e->text);
    if (scancode == KEY_RIGHT) {
        if (e->cursor < length)
            e->cursor++;
        e->redraw = 1;
    } else if (scancode == KEY_LEFT) {
        if (e->cursor > 0)
            e->cursor--;
        e->redraw = 1;
    } else if (scancode == KEY_DEL) {
        if (e->cursor < length)
            remove_character(e, e->cursor);
        e->redraw = 1;
    } else if (c == 8) {
        if (e->cursor > 0)
            remove_character(e, e->cursor - 1);
    } else if (typeable(c))
        insert_character(e, c);
}

// ---------------------------------------------------------------------------
// The editor's screen
// ---------------------------------------------------------------------------

static void print_colour_row(BITMAP *scr, const char *label, int y, int colour)
{
    char value[16];
    snprintf(value, sizeof value, "%-2d", colour);
    draw_text(scr, label, LABEL_X, y, colour);
    draw_text(scr, value, VALUE_X, y, 13);
}

static void draw_message_editor(BITMAP *scr, int n, const MessageEdit *e)
{
    int cx = scr->w / 2;
    hide_pointer();
    clear_bitmap(scr);
    draw_text_centre(scr, "Pop Up Message Creator", cx, 0, 9);
    draw_text_centre(scr, "----------------------", cx, 8, 9);
    draw_message_preview(n, e->text);
    print_colour_row(scr, "     Text Color:", TEXT_COLOR_Y, items[n][TEXT_COLOR]);
    print_colour_row(scr, "    Frame Color:", FRAME_COLOR_Y, items[n][FRAME_COLOR]);
    draw_text(scr, "        Continue", LABEL_X, CONTINUE_Y, 11);
    draw_text(scr, "           Abort", LABEL_X, ABORT_Y, 10);
    show_pointer();
}

// Shown for 40 passes, hidden for 41.
static void blink_cursor(const MessageEdit *e, int *blink)
{
    draw_message_cursor(e->text, e->cursor, *blink < BLINK_SHOWN ? CURSOR_COLOUR : 0);
    if (++*blink > BLINK_PERIOD)
        *blink = 0;
}

// A colour spun in place; an accepted value is stored at once.
static void spin_colour(int n, int word, int y)
{
    if (drag_int_value(VALUE_X, y, items[n][word], 1, 1, 15))
        items[n][word] = drag_int_result;
}

// The rows of the colours, Continue and Abort, under a held left button.
static int click_message_editor(int n, MessageEdit *e)
{
    if (!(mouse_b & 1) || mouse_x <= ROWS_X1 || mouse_x >= ROWS_X2 ||
        mouse_y <= ROWS_Y1 || mouse_y >= ROWS_Y2)
        return EDITING;
    e->redraw = 1;
    switch ((mouse_y - ROWS_Y1) / 8) {
    case TEXT_COLOR_ROW: spin_colour(n, TEXT_COLOR, TEXT_COLOR_Y); break;
    case FRAME_COLOR_ROW: spin_colour(n, FRAME_COLOR, FRAME_COLOR_Y); break;
    case CONTINUE_ROW: return CONTINUED;
    case ABORT_ROW: return ABORTED;
    }
    return EDITING;
}

static int run_message_editor(BITMAP *scr, int n, MessageEdit *e)
{
    int result = EDITING, blink = 0, shown_cursor = e->cursor;
    clear_keybuf();
    while (result == EDITING) {
        int redrawn = e->redraw;
        if (e->redraw) {
            e->redraw = 0;
            draw_message_editor(scr, n, e);
        }
        blink_cursor(e, &blink);
        if (e->cursor != shown_cursor) {
            if (!redrawn)
                draw_message_cursor(e->text, shown_cursor, 0);
            shown_cursor = e->cursor;
            blink = 0;
        }
        poll_input();
        // X delivers typing in bursts: every waiting key counts.
        while (keypressed())
            apply_message_key(e, readkey());
        show_pointer();
        pause_ms(10);
        hide_pointer();
        result = click_message_editor(n, e);
    }
    wait_for_quiet_input();
    return result;
}

// Continue: a fresh copy of the text for the item; the old one stays when
// none can be made.
static int store_message_text(int n, const char *text)
{
    if (set_message_text(n, text))
        return 1;
    show_alert("The message text could not be stored:", "out of memory.", "The old text is kept.");
    wait_for_quiet_input();
    return 0;
}

int edit_message(int n, int is_new)
{
    BITMAP *scr = edit_screen();
    if (!valid_item(n) || !scr)
        return 0;
    MessageEdit e;
    memset(&e, 0, sizeof e);
    if (!is_new) {
        const char *old = message_text(n);
        if (!fits_message_editor(old)) {
            show_alert("This message is too long to edit:", "at most 199 characters, 20 lines",
                       "and 79 characters a line.");
            wait_for_quiet_input();
            return 0;
        }
        strcpy(e.text, old);
    } else {
        items[n][TEXT_COLOR] = 14;
        items[n][FRAME_COLOR] = 10;
    }
    e.redraw = 1;
    if (run_message_editor(scr, n, &e) != CONTINUED)
        return 0;
    return store_message_text(n, e.text);
}
