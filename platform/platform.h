// platform.h: the small layer between the programs' DOS and Allegro 3.12 habits and Linux with Allegro 4.4.
#ifndef VX_PLATFORM_H
#define VX_PLATFORM_H

#define ALLEGRO_NO_COMPATIBILITY    // we provide text_mode ourselves, below
#include <allegro.h>
#include <climits>
#include <cmath>
#include <cstdio>

extern const char *config_filename;     // "vorbix.cfg", in the data folder

// Start-up: byte strings, then the library, then "C" numbers after the keyboard.
int platform_init();                    // 0 when allegro_init fails
const char *library_start_failure();    // then why, for a message; never empty
int platform_init_headless();           // SYSTEM_NONE, 8-bit colour, for tests and tools
void platform_fix_locale();             // call after install_keyboard
void shut_library_down();               // allegro_exit, with the hold let go and quit signals waiting

// Text background of every text the programs draw: -1 transparent, else a colour.
extern int text_background;
int text_mode(int mode);                // returns the previous mode
void draw_text(BITMAP *bmp, const char *s, int x, int y, int col);
void draw_text_centre(BITMAP *bmp, const char *s, int x, int y, int col);

// On-screen messages and pauses. Everything the shared code reports goes
// through here, so tests can silence it and read what would have been shown.
extern int messages_silenced;           // nonzero: draw nothing, never pause
extern BITMAP *message_target;          // where messages go; NULL: the screen
extern char last_message[256];          // the text of the last message
extern int message_count;               // messages shown since start
int screen_width();                     // of the message target, 0 when none
int screen_height();
void show_message(int x, int y, int col, const char *fmt, ...)
    __attribute__((format(printf, 4, 5)));
void show_message_centre(int x, int y, int col, const char *fmt, ...)
    __attribute__((format(printf, 4, 5)));
void show_prompt(int x, int y, int col, const char *text);  // drawn, but not a message
int x_that_fits(int x, const char *text);   // moved left so all of the text is on the screen
void clear_message_area(int x1, int y1, int x2, int y2, int col);
void pause_ms(int ms);                  // silenced with the messages

// Waiting. Every wait sleeps: on a shared machine a waiting program leaves
// the processor alone. Times come from the monotonic clock, not a timer thread.
enum { POLL_MS = 5 };                   // between two looks at keys or buttons
int tick_counter();                     // milliseconds since the program started
void sleep_until_tick(int tick);        // to that absolute tick, without polling
void sleep_ms(int ms);                  // a real sleep, never silenced; 0 yields
void poll_pause();                      // one pause of a wait for keys or buttons

// Writing a file so that a failure never leaves it half-written: the data
// goes to NAME.tmp, which replaces NAME only when all of it was written.
FILE *begin_file_write(const char *name, const char *mode, char *temp, int temp_size);
int end_file_write(FILE *f, const char *temp, const char *name);    // 1 when in place

// Numbers in text files: always '.', whatever the locale.
int parse_int(const char *s);           // atoi, but clamped to int range
int parse_int_span(const char *s, const char *end);     // the same on the characters s..end
float parse_float(const char *s);       // atof for floats, locale-free
void format_float(char *buf, int size, float v);    // like "%f"

// Rotated sprites. Angles are in 256 units a turn, taken modulo 256; the
// library's inline versions shift negative positions left, which C++ leaves
// undefined, so these multiply. Positions far off any screen draw nothing.
void draw_rotated(BITMAP *bmp, BITMAP *sprite, int x, int y, int angle);
void draw_rotated_scaled(BITMAP *bmp, BITMAP *sprite, int x, int y, int angle, fixed scale);
int angle_in_turn(int angle);           // 0..255

// Drawing at positions read from files (clipdraw.cpp): each call is first
// tested against the target's clip rectangle in 64-bit arithmetic; lines and
// rectangles are cut to it. A shape wholly outside draws nothing.
enum { DRAW_PLAIN, DRAW_H_FLIP, DRAW_V_FLIP, DRAW_VH_FLIP };
int box_meets_bitmap(BITMAP *bmp, long long x1, long long y1, long long x2, long long y2);
void draw_sprite_at(BITMAP *bmp, BITMAP *sprite, long long x, long long y, int flip);
void draw_rotated_at(BITMAP *bmp, BITMAP *sprite, long long x, long long y, int angle);
void draw_line_at(BITMAP *bmp, long long x1, long long y1, long long x2, long long y2, int col);
void draw_rect_at(BITMAP *bmp, long long x1, long long y1, long long x2, long long y2, int col);
void fill_rect_at(BITMAP *bmp, long long x1, long long y1, long long x2, long long y2, int col);
void fill_circle_at(BITMAP *bmp, long long x, long long y, int r, int col);
void draw_text_centre_at(BITMAP *bmp, const char *s, long long x, long long y, int col);

// Masked sprites on 8-bit memory bitmaps, a plain loop a row (masked.cpp):
// the same pixels as the library's draw_sprite and its flips. Returns 0,
// drawing nothing, for any other pair of bitmaps.
int draw_masked_sprite(BITMAP *bmp, BITMAP *sprite, long long x, long long y, int flip);
void copy_masked_line(unsigned char *to, const unsigned char *from, int n);  // 0 keeps to
int draw_quarter_turned_sprite(BITMAP *bmp, BITMAP *sprite, long long x, long long y, int quarters);
// An 8-bit memory bitmap. Inline: a frame asks it hundreds of times.
static inline int is_plain_8bit(BITMAP *bmp)
{
    return is_memory_bitmap(bmp) && bitmap_color_depth(bmp) == 8;
}

// Screen-sized copies (framecopy.cpp): the same pixels as blit, one memcpy a
// row. A rectangle that blit would clip, or bitmaps other than two 8-bit
// memory bitmaps, go to blit.
void copy_frame_rect(BITMAP *src, BITMAP *dst, int sx, int sy, int dx, int dy, int w, int h);

// Key numbers: the stored control numbers are classic PC scan codes; Allegro
// 4.4 numbers its key[] differently. One table translates (keys.cpp).
int allegro_key_of_scancode(int pc);    // 0 when there is none
int scancode_of_allegro_key(int k);     // 0 when there is none
int scancode_down(int pc);              // key[] read through the table
int any_key_down();                     // a key other than the modifiers is down
void wait_keys_up_and_clear();          // every key up, then an empty key buffer
void wait_for_quiet_input();            // both buttons and every key up, then an empty key buffer

// The editor's loops and the shared waits above look through here once a
// pass, so a test can drive them.
void poll_input();                      // polls the mouse where the driver needs it
extern void (*input_poll_hook)();       // tests press keys and move the mouse from here; NULL in the programs

// A key held down steps once at its press, again after a first delay, then
// at a steady rate on the clock: a tap is one step, and a held key steps at
// a pace a person can follow however fast the passes run.
enum { KEY_REPEAT_DELAY_MS = 300, KEY_REPEAT_MS = 40 };
struct key_repeat {
    int held;                           // down at the last look
    int next_tick;                      // when a held key steps again
};
int key_repeat_step(key_repeat *r, int down, int now);    // 1: step on this pass

// The library's dialogs (dialogs.cpp): each opens once every key is up, on an
// empty key buffer, and returns once every key and button is up again, with
// the buffer empty, so neither the screen behind it nor the dialog takes a
// key or a click meant for the other.
int run_alert(const char *s1, const char *s2, const char *s3, const char *b1, const char *b2,
              int c1, int c2);
int run_alert3(const char *s1, const char *s2, const char *s3, const char *b1, const char *b2,
               const char *b3, int c1, int c2, int c3);
int run_file_selector(const char *title, char *path, const char *ext, int size);
int run_mode_selector(int *card, int *w, int *h, int *depth);
int run_popup_dialog(DIALOG *d, int focus);

// Running the other program: the file beside our own executable, with one
// integer argument and no shell. Returns how it ended and its code. A quit
// signal meanwhile is passed on to it and ends us once it has gone.
enum { RUN_EXITED, RUN_SIGNALLED, RUN_NOT_STARTED };
int run_program_beside_self(const char *name, int arg, int *code);

// Safe conversions of float results to int (truncation toward zero).
// Clamps to the int range; NaN gives 0. Inline: frames call it thousands of times.
inline int trunc_to_int(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= 2147483647.0)
        return INT_MAX;
    if (v <= -2147483648.0)
        return INT_MIN;
    return (int)v;
}
int clamp_to_int(long long v);

#endif
