// platform.cpp: library start-up, text output, messages, pauses and number conversions.
#include "platform/platform.h"
#include "platform/internal.h"

#include <charconv>
#include <climits>
#include <clocale>
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>
#include <X11/Xlib.h>

int text_background = 0;
int messages_silenced = 0;
BITMAP *message_target = NULL;
char last_message[256];
int message_count = 0;

const char *config_filename = "vorbix.cfg";

// Both programs share one configuration file in the data folder. Opening
// the window system now and then fails once on a display that has only just
// come up (an X server started with the session): a few tries, then give up.
// Each start-up puts the library's own signal handlers in place: the hold on
// its thread and the programs' endings are set up after it.
int platform_init()
{
    set_uformat(U_ASCII);
    for (int tries = 1; allegro_init() != 0; tries++) {
        if (tries == 3)
            return 0;
        sleep_ms(300);
    }
    set_config_file(config_filename);
    prepare_thread_hold();
    install_endings();
    return 1;
}

// The library leaves its error text empty when its X driver cannot open the
// display, the usual reason here (no server, a server gone, a wrong DISPLAY):
// then the display is tried once more, to say which it was.
const char *library_start_failure()
{
    static char reason[300];
    if (allegro_error[0])
        return allegro_error;
    const char *name = getenv("DISPLAY");
    if (!name || !name[0])
        return "no X display: DISPLAY is not set";
    Display *display = XOpenDisplay(name);
    if (!display) {
        snprintf(reason, sizeof reason, "can't open the X display \"%s\"", name);
        return reason;
    }
    XCloseDisplay(display);
    return "the library gave no reason";
}

int platform_init_headless()
{
    set_uformat(U_ASCII);
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        return 0;
    set_color_depth(8);
    return 1;
}

void platform_fix_locale()
{
    // The X11 keyboard driver switches to the user's locale; numbers stay "C".
    setlocale(LC_NUMERIC, "C");
}

int text_mode(int mode)
{
    int old = text_background;
    text_background = mode;
    return old;
}

void draw_text(BITMAP *bmp, const char *s, int x, int y, int col)
{
    if (bmp && font)
        textout_ex(bmp, font, s, x, y, col, text_background);
}

void draw_text_centre(BITMAP *bmp, const char *s, int x, int y, int col)
{
    if (bmp && font)
        textout_centre_ex(bmp, font, s, x, y, col, text_background);
}

static BITMAP *message_bitmap()
{
    return message_target ? message_target : screen;
}

int screen_width()
{
    BITMAP *b = message_bitmap();
    return b ? b->w : 0;
}

int screen_height()
{
    BITMAP *b = message_bitmap();
    return b ? b->h : 0;
}

static void draw_message_text(int x, int y, int col, int centred, const char *text)
{
    if (messages_silenced)
        return;
    BITMAP *b = message_bitmap();
    if (!b)
        return;
    if (b == screen)
        acquire_screen();
    if (centred)
        draw_text_centre(b, text, x, y, col);
    else
        draw_text(b, text, x, y, col);
    if (b == screen)
        release_screen();
}

static void put_message(int x, int y, int col, int centred, const char *fmt, va_list ap)
{
    vsnprintf(last_message, sizeof last_message, fmt, ap);
    message_count++;
    draw_message_text(x, y, col, centred, last_message);
}

void show_message(int x, int y, int col, const char *fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    put_message(x, y, col, 0, fmt, ap);
    va_end(ap);
}

void show_message_centre(int x, int y, int col, const char *fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    put_message(x, y, col, 1, fmt, ap);
    va_end(ap);
}

// A prompt goes with a message and says how to go on; it reports nothing, so
// the message stays the last one shown.
void show_prompt(int x, int y, int col, const char *text)
{
    draw_message_text(x, y, col, 0, text);
}

int x_that_fits(int x, const char *text)
{
    int w = screen_width(), width = font ? text_length(font, text) : 0;
    if (x + width > w)
        x = w > width ? w - width : 0;
    return x;
}

void clear_message_area(int x1, int y1, int x2, int y2, int col)
{
    if (messages_silenced)
        return;
    BITMAP *b = message_bitmap();
    if (b)
        rectfill(b, x1, y1, x2, y2, col);
}

void pause_ms(int ms)
{
    if (messages_silenced || ms <= 0)
        return;
    sleep_ms(ms);
}

int angle_in_turn(int angle)
{
    int a = angle % 256;
    return a < 0 ? a + 256 : a;
}

enum { FAR_OFF_SCREEN = 30000 };    // keeps x * 0x10000 inside an int

void draw_rotated_scaled(BITMAP *bmp, BITMAP *sprite, int x, int y, int angle, fixed scale)
{
    if (!bmp || !sprite || x < -FAR_OFF_SCREEN || x > FAR_OFF_SCREEN ||
        y < -FAR_OFF_SCREEN || y > FAR_OFF_SCREEN || scale == 0 ||
        scale > 128 * 0x10000 || scale < -128 * 0x10000)
        return;
    // Upright at full size the turn gives the plain sprite's pixels, and that is far quicker;
    // a square one turned by quarters gives them moved whole.
    int a = angle_in_turn(angle);
    if (scale == 0x10000 && a == 0 && draw_masked_sprite(bmp, sprite, x, y, DRAW_PLAIN))
        return;
    if (scale == 0x10000 && a % 64 == 0 && draw_quarter_turned_sprite(bmp, sprite, x, y, a / 64))
        return;
    bmp->vtable->pivot_scaled_sprite_flip(bmp, sprite, x * 0x10000 + (sprite->w * scale) / 2,
                                          y * 0x10000 + (sprite->h * scale) / 2,
                                          sprite->w * 0x8000, sprite->h * 0x8000,
                                          itofix(angle_in_turn(angle)), scale, 0);
}

void draw_rotated(BITMAP *bmp, BITMAP *sprite, int x, int y, int angle)
{
    draw_rotated_scaled(bmp, sprite, x, y, angle, 0x10000);
}

FILE *begin_file_write(const char *name, const char *mode, char *temp, int temp_size)
{
    int n = snprintf(temp, temp_size, "%s.tmp", name);
    if (n < 0 || n >= temp_size)
        return NULL;
    return fopen(temp, mode);
}

int end_file_write(FILE *f, const char *temp, const char *name)
{
    if (!f)
        return 0;
    int ok = !ferror(f);
    ok = (fclose(f) == 0) && ok;
    ok = ok && rename(temp, name) == 0;
    if (!ok)
        remove(temp);
    return ok;
}

int clamp_to_int(long long v)
{
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return (int)v;
}

int parse_int(const char *s)
{
    // strtoll saturates instead of overflowing as atoi may.
    return clamp_to_int(strtoll(s, NULL, 10));
}

// strtoll's reading (leading white space, a sign, digits up to the first
// other character) without a copy or a terminating zero; beyond the int
// range it clamps as parse_int does.
int parse_int_span(const char *s, const char *end)
{
    while (s < end && (*s == ' ' || (*s >= '\t' && *s <= '\r')))
        s++;
    int negative = 0;
    if (s < end && (*s == '+' || *s == '-')) {
        negative = *s == '-';
        s++;
    }
    long long v = 0;
    for (; s < end && *s >= '0' && *s <= '9'; s++)
        if (v <= INT_MAX)
            v = v * 10 + (*s - '0');
    return clamp_to_int(negative ? -v : v);
}

float parse_float(const char *s)
{
    while (*s == ' ' || *s == '\t' || *s == '\r' || *s == '\n' || *s == '\v' || *s == '\f')
        s++;
    int negative = 0;
    if (*s == '+' || *s == '-') {
        negative = *s == '-';
        s++;
    }
    if (*s == '+' || *s == '-')
        return 0.0f;    // a second sign is not a number
    float v = 0.0f;
    auto r = std::from_chars(s, s + strlen(s), v, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        // like atof: too large becomes infinity, too small becomes zero
        double d = strtod(s, NULL);
        v = d > 1.0 ? HUGE_VALF : 0.0f;
    } else if (r.ec != std::errc()) {
        v = 0.0f;
    }
    return negative ? -v : v;
}

void format_float(char *buf, int size, float v)
{
    auto r = std::to_chars(buf, buf + size - 1, v, std::chars_format::fixed, 6);
    if (r.ec != std::errc()) {
        snprintf(buf, size, "0.000000");
        return;
    }
    *r.ptr = '\0';
}

// The folder of our own executable, with a trailing '/'.
static int own_folder(char *buf, int size)
{
    ssize_t n = readlink("/proc/self/exe", buf, size - 1);
    if (n <= 0)
        return 0;
    buf[n] = '\0';
    char *slash = strrchr(buf, '/');
    if (!slash)
        return 0;
    slash[1] = '\0';
    return 1;
}

int run_program_beside_self(const char *name, int arg, int *code)
{
    char path[4096];
    char number[16];
    *code = 0;
    if (!own_folder(path, sizeof path) || strlen(path) + strlen(name) >= sizeof path)
        return RUN_NOT_STARTED;
    strcat(path, name);
    if (access(path, X_OK) != 0)
        return RUN_NOT_STARTED;
    snprintf(number, sizeof number, "%d", arg);
    char *argv[] = { path, number, NULL };
    int status;
    if (!run_watched_program(path, argv, &status))
        return RUN_NOT_STARTED;
    if (WIFEXITED(status)) {
        *code = WEXITSTATUS(status);
        return RUN_EXITED;
    }
    return RUN_SIGNALLED;
}
