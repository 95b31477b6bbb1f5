// menu.cpp: the menu texts and the menu engine that drives the game's menus.
#include "game/game.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

char menu_text[MENU_COUNT][MENU_LINES][MENU_LINE_SIZE];
char enemy_type_names[13][32][40];

static int demo_digit_shown;            // the countdown digit last flashed

void set_menu_line(int menu, int line, const char *fmt, ...)
{
    if (menu < 0 || menu >= MENU_COUNT || line < 0 || line >= MENU_LINES)
        return;
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(menu_text[menu][line], MENU_LINE_SIZE, fmt, ap);
    va_end(ap);
}

static void set_menu(int menu, const char *const *lines)
{
    for (int n = 0; lines[n] && n < MENU_LINES; n++)
        set_menu_line(menu, n, "%s", lines[n]);
}

static void set_enemy_name(int type, const char *name)
{
    snprintf(enemy_type_names[type][0], sizeof enemy_type_names[type][0], "%s", name);
}

void init_menu_texts()
{
    static const char *const keyboard[] = {
        "Keyboard Setup", "--------------", "Up    ", "Down  ", "Left  ", "Right ",
        "Jump  ", "Fire  ", "Map   ", "Menu  ", "------------", "Back to Menu", "end", NULL
    };
    static const char *const main_menu[] = {
        "", "", "Start Level  (1)", "Start New Game", "Resume Current Game", "Load Game",
        "Save Game", "Options Menu", "Help Screens", "Demo Mode (9)", "end", NULL
    };
    static const char *const options[] = {
        "Options Menu", "----------", "Back to Game Menu", "Keyboard Setup", "Joystick Setup",
        "Difficulty: Normal", "Speed:Fast", "Sound:Off", "Screen Mode: 640 x 480",
        "Level Editor", "end", NULL
    };
    set_menu(MENU_KEYBOARD, keyboard);
    set_menu(MENU_MAIN, main_menu);
    set_menu(MENU_OPTIONS, options);

    set_enemy_name(ENEMY_ZODORAZUR, "ZodoRazur");
    set_enemy_name(ENEMY_BOUNCER, "Bouncer");
    set_enemy_name(ENEMY_CANNON, "Cannon");
    set_enemy_name(ENEMY_VOVEVIDE, "VovEvide ");
    set_enemy_name(ENEMY_DIZEVAR, "DizeVar");
    set_enemy_name(ENEMY_CLONER, "Cloner");
    set_enemy_name(ENEMY_BLOCK_WALKER, "Block Walker");
    set_enemy_name(ENEMY_FLAPPER, "Flapper");
}

int menu_last_line(int menu)
{
    int n = 0;
    while (n < MENU_LINES - 1 && strcmp(menu_text[menu][n + 1], "end") != 0)
        n++;
    return n;
}

// The main menu without a game in progress skips "Resume Current Game" and "Save Game".
static int skips_game_lines(int menu)
{
    return menu == MENU_MAIN && !game_in_progress;
}

int menu_line_after_move(int menu, int selected, int direction)
{
    int last = menu_last_line(menu);
    if (direction > 0) {
        if (selected < last)
            selected++;
        if (skips_game_lines(menu) && (selected == 4 || selected == 6))
            selected++;
    } else {
        if (selected > 2)
            selected--;
        if (skips_game_lines(menu) && (selected == 4 || selected == 6))
            selected--;
    }
    return selected;
}

int menu_line_color(int menu, int line, int selected)
{
    if (skips_game_lines(menu) && (line == 4 || line == 6))
        return 239;
    if (line == selected)
        return 9;
    if (line == 0)
        return 8;
    return 137;
}

int menu_cancel_line(int menu)
{
    if (menu == MENU_OPTIONS)
        return 2;
    if (menu == MENU_MAIN)
        return 1;
    return menu_last_line(menu);
}

static void draw_menu(int menu, int selected, int x, int y)
{
    int last = menu_last_line(menu);
    for (int n = 0; n <= last; n++)
        draw_text_centre(screen, menu_text[menu][n], x, y + 8 * n, menu_line_color(menu, n, selected));
}

// Pointer movement since the last pass: the pointer is parked in the middle
// of the screen and read again after a short wait.
static int read_mouse_motion()
{
    position_mouse(screen_width() / 2, screen_height() / 2);
    int y0 = mouse_y;
    pause_ms(20);
    return mouse_y - y0;
}

int joystick_pushed(int down)
{
    if (num_joysticks < 1)
        return 0;
    poll_joystick();
    return down ? joy[0].stick[0].axis[1].d2 : joy[0].stick[0].axis[1].d1;
}

int joystick_button(int b)
{
    if (num_joysticks < 1 || b < 0 || b >= joy[0].num_buttons)
        return 0;
    poll_joystick();
    return joy[0].button[b].b;
}

static void wait_joystick_released()
{
    while (joystick_pushed(1))
        poll_pause();
    while (joystick_pushed(0))
        poll_pause();
}

void wait_until_released(int allegro_key)
{
    while (key[allegro_key])
        poll_pause();
}

// A control the menu acts on is down now.
static int menu_control_down()
{
    return keypressed() || key[KEY_UP] || key[KEY_DOWN] || key[KEY_ENTER] || key[KEY_ESC] ||
           scancode_down(up_key) || scancode_down(down_key) || (mouse_b & 3) ||
           joystick_pushed(0) || joystick_pushed(1) || (joy_key != 0 && joystick_button(0));
}

// Flashes the countdown digit. The flash is cut short by a control, so a
// quick key press during it is not lost.
static void flash_demo_digit(int x, int y, int digit)
{
    demo_digit_shown = digit;
    char text[20];
    snprintf(text, sizeof text, "Demo Mode (%1d)", digit);
    int len = (int)strlen(menu_text[MENU_MAIN][9]);
    int tx = x + 4 * len - 8 * (int)strlen(text);
    int col = (digit / 2) * 16 + 10;
    draw_text(screen, text, tx, y + 72, col);
    for (int waited = 0; waited < 600 - 50 * digit && !menu_control_down(); waited += 10)
        pause_ms(10);
    draw_text(screen, "               ", tx, y + 72, col);
}

// Presses that came and went between two passes are still in the key
// buffer: a quick tap is never lost, however busy the machine is. The held
// keys are read before the buffer is emptied, so a press that lands in
// between is counted once, as a tap, and not again as a held key.
menu_taps read_menu_taps()
{
    menu_taps t = { 0, 0, 0, 0, 0, 0 };
    t.up_held = key[KEY_UP] || scancode_down(up_key);
    t.down_held = key[KEY_DOWN] || scancode_down(down_key);
    t.enter = key[KEY_ENTER];
    t.esc = key[KEY_ESC];
    while (keypressed()) {
        int k = readkey() >> 8;
        int pc = scancode_of_allegro_key(k);
        t.up += k == KEY_UP || (pc != 0 && pc == up_key);
        t.down += k == KEY_DOWN || (pc != 0 && pc == down_key);
        t.enter += k == KEY_ENTER;
        t.esc += k == KEY_ESC;
    }
    return t;
}

// A held key moves the bar again only after a first delay and then at a
// steady rate, like a keyboard's own repeat: one press is one line, however
// late the machine sees the key come up. Called once a pass; gives -1, 0, +1.
int menu_key_move(int pressed, int held, int *repeat_wait)
{
    if (pressed != 0) {
        *repeat_wait = MENU_REPEAT_DELAY_MS;
        return pressed > 0 ? 1 : -1;
    }
    if (held == 0) {
        *repeat_wait = 0;
        return 0;
    }
    *repeat_wait -= MENU_PASS_MS;
    if (*repeat_wait > 0)
        return 0;
    *repeat_wait = MENU_REPEAT_MS;
    return held > 0 ? 1 : -1;
}

int run_menu(int menu, int selected, int y)
{
    int countdown = 999;
    int result = -1;
    int repeat_wait = 0;
    int x = menu == MENU_MAIN ? menu_x : screen_width() / 2;
    show_mouse(NULL);
    clear_keybuf();

    while (result < 0) {
        countdown = skips_game_lines(menu) ? countdown - 1 : 999;
        draw_menu(menu, selected, x, y);
        int motion = read_mouse_motion();
        menu_taps tap = read_menu_taps();
        int keys = menu_key_move(tap.down - tap.up, tap.down_held - tap.up_held, &repeat_wait);

        if (keys > 0 || motion > 1 || joystick_pushed(1)) {
            selected = menu_line_after_move(menu, selected, 1);
            countdown = 999;
            if (keys == 0)
                pause_ms(100);
        }
        if (keys < 0 || motion < -1 || joystick_pushed(0)) {
            selected = menu_line_after_move(menu, selected, -1);
            countdown = 999;
            if (keys == 0)
                pause_ms(100);
        }
        if (tap.enter) {
            // Act once ENTER is up, so it does not fall through the next menu.
            wait_until_released(KEY_ENTER);
            result = selected;
        }
        if (mouse_b & 1) {
            while (mouse_b & 1)
                poll_pause();
            result = selected;
        }
        wait_joystick_released();
        if (joy_key != 0 && joystick_button(0)) {
            result = selected;
            while (joystick_button(0))
                poll_pause();
        }
        if (tap.esc || (mouse_b & 2)) {
            while (key[KEY_ESC] || (mouse_b & 2))
                poll_pause();
            result = menu_cancel_line(menu);
        }

        if (menu == MENU_MAIN)
            set_menu_line(MENU_MAIN, 9, "Demo Mode (%1d)", countdown / 100);
        // The countdown belongs to the main menu; other menus never flash it.
        if (menu == MENU_MAIN && countdown / 100 != demo_digit_shown)
            flash_demo_digit(x, y, countdown / 100);
        if (countdown < 100) {
            run_demo_mode();
            countdown = 999;
        }
    }
    return result;
}
