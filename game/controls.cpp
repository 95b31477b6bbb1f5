// controls.cpp: the control bindings, their configuration keys, and the keyboard and joystick setups.
#include "game/game.h"

#include <cstdio>
#include <cstring>

// Keyboard bindings are classic PC scan codes (platform/keys.cpp translates them).
int up_key = 72, down_key = 80, right_key = 77, left_key = 75;
int jump_key = 57, fire_key = 46, map_key = 50, menu_key = 1;
int joy_key = -1;
// Button bindings hold 1..4, or 0 for no button. The negative values here only
// mark "never set" until load_controls runs; it turns every value outside 1..4
// (these placeholders, when the configuration lacks the key, included) into 0,
// so a binding can always index a table of buttons 0..4 whose entry 0 is never
// pressed.
int joy_jump = -2, joy_fire = -3, joy_map = -4, joy_menu = -5;
char key_names[128][80];
int control_left, control_right, control_up, control_down, control_jump, control_fire;

enum { PC_ENTER = 28 };
enum { KEYBOARD_FIRST_LINE = 2, KEYBOARD_BINDINGS = 8, KEYBOARD_BACK_LINE = 11 };
enum { JOYSTICK_NONE = 0, JOYSTICK_STANDARD = 1, JOYSTICK_4BUTTON = 4 };

// ---------------------------------------------------------------------------
// Configuration
// ---------------------------------------------------------------------------
enum { SETTING_KEY, SETTING_DEVICE, SETTING_BUTTON };

struct control_setting {
    const char *name;       // key in GAMECONTROLS
    int *value;
    int fallback;           // when the key is missing
    int kind;               // how a value read is checked
};

// Read and written in this order.
static const control_setting control_settings[] = {
    { "up_key", &up_key, 72, SETTING_KEY },
    { "down_key", &down_key, 80, SETTING_KEY },
    { "right_key", &right_key, 77, SETTING_KEY },
    { "left_key", &left_key, 75, SETTING_KEY },
    { "jump_key", &jump_key, 57, SETTING_KEY },
    { "fire_key", &fire_key, 46, SETTING_KEY },
    { "map_key", &map_key, 50, SETTING_KEY },
    { "menu_key", &menu_key, 1, SETTING_KEY },
    { "joy_key", &joy_key, -1, SETTING_DEVICE },
    { "joy_jump", &joy_jump, -2, SETTING_BUTTON },
    { "joy_fire", &joy_fire, -3, SETTING_BUTTON },
    { "joy_map", &joy_map, -4, SETTING_BUTTON },
    { "joy_menu", &joy_menu, -5, SETTING_BUTTON },
};

static const int control_setting_count = (int)(sizeof control_settings / sizeof control_settings[0]);

// A hand-edited configuration must not leave a key that can't be pressed, a
// device the controls don't know, or a button number out of range.
static int checked_setting(const control_setting &s, int v)
{
    switch (s.kind) {
    case SETTING_KEY:
        return v >= 1 && v <= 127 ? v : s.fallback;
    case SETTING_DEVICE:
        return v == -1 || v == JOYSTICK_NONE || v == JOYSTICK_STANDARD || v == JOYSTICK_4BUTTON ? v : -1;
    default:
        return v >= 1 && v <= 4 ? v : 0;
    }
}

void load_controls()
{
    for (int i = 0; i < control_setting_count; i++) {
        const control_setting &s = control_settings[i];
        *s.value = checked_setting(s, get_config_int("GAMECONTROLS", s.name, s.fallback));
    }
}

void save_controls()
{
    for (int i = 0; i < control_setting_count; i++)
        set_config_int("GAMECONTROLS", control_settings[i].name, *control_settings[i].value);
}

// ---------------------------------------------------------------------------
// Key names
// ---------------------------------------------------------------------------
struct key_name_row {
    int pc;
    const char *name;
};

static const key_name_row key_name_rows[] = {
    { 1, "ESC" }, { 2, "1" }, { 3, "2" }, { 4, "3" }, { 5, "4" }, { 6, "5" }, { 7, "6" },
    { 8, "7" }, { 9, "8" }, { 10, "9" }, { 11, "0" }, { 12, "MINUS" }, { 13, "EQUALS" },
    { 14, "BACKSPACE" }, { 15, "TAB" }, { 16, "Q" }, { 17, "W" }, { 18, "E" }, { 19, "R" },
    { 20, "T" }, { 21, "Y" }, { 22, "U" }, { 23, "I" }, { 24, "O" }, { 25, "P" },
    { 26, "OPENBRACE" }, { 27, "CLOSEBRACE" }, { 28, "ENTER" }, { 29, "LCONTROL" },
    { 30, "A" }, { 31, "S" }, { 32, "D" }, { 33, "F" }, { 34, "G" }, { 35, "H" }, { 36, "J" },
    { 37, "K" }, { 38, "L" }, { 39, "COLON" }, { 40, "QUOTE" }, { 41, "TILDE" },
    { 42, "LSHIFT" }, { 43, "BACKSLASH" }, { 44, "Z" }, { 45, "X" }, { 46, "C" }, { 47, "V" },
    { 48, "B" }, { 49, "N" }, { 50, "M" }, { 51, "COMMA" }, { 52, "STOP" }, { 53, "SLASH" },
    { 54, "RSHIFT" }, { 55, "ASTERISK" }, { 56, "ALT" }, { 57, "SPACE" }, { 58, "CAPSLOCK" },
    { 59, "F1" }, { 60, "F2" }, { 61, "F3" }, { 62, "F4" }, { 63, "F5" }, { 64, "F6" },
    { 65, "F7" }, { 66, "F8" }, { 67, "F9" }, { 68, "F10" }, { 69, "NUMLOCK" },
    { 70, "SCRLOCK" }, { 71, "HOME" }, { 72, "UP" }, { 73, "PGUP" }, { 74, "MINUS_PAD" },
    { 75, "LEFT" }, { 76, "5_PAD" }, { 77, "RIGHT" }, { 78, "PLUS_PAD" }, { 79, "END" },
    { 80, "DOWN" }, { 81, "PGDN" }, { 82, "INSERT" }, { 83, "DEL" }, { 84, "PRTSCR" },
    { 87, "F11" }, { 88, "F12" }, { 91, "LWIN" }, { 92, "RWIN" }, { 93, "MENU" },
    { 100, "PAD" }, { 120, "RCONTROL" }, { 121, "ALTGR" }, { 122, "SLASH2" }, { 123, "PAUSE" },
};

void init_key_names()
{
    memset(key_names, 0, sizeof key_names);
    for (const key_name_row &r : key_name_rows)
        snprintf(key_names[r.pc], sizeof key_names[r.pc], "%s", r.name);
}

static const char *key_name(int pc)
{
    return pc >= 0 && pc < 128 ? key_names[pc] : "";
}

// ---------------------------------------------------------------------------
// Keyboard setup
// ---------------------------------------------------------------------------
struct keyboard_line {
    const char *label;
    int *binding;
};

// Lines 2..9 of the keyboard setup menu, in this order.
static const keyboard_line keyboard_lines[KEYBOARD_BINDINGS] = {
    { "Up ----- ", &up_key },
    { "Down --- ", &down_key },
    { "Right -- ", &right_key },
    { "Left --- ", &left_key },
    { "Jump --- ", &jump_key },
    { "Fire --- ", &fire_key },
    { "Map ---- ", &map_key },
    { "Menu --- ", &menu_key },
};

// Rewrites the binding lines of the keyboard setup menu from key_names.
void set_keyboard_menu_lines()
{
    for (int i = 0; i < KEYBOARD_BINDINGS; i++) {
        char line[MENU_LINE_SIZE];
        snprintf(line, sizeof line, "   %s%s", keyboard_lines[i].label, key_name(*keyboard_lines[i].binding));
        set_menu_line(MENU_KEYBOARD, KEYBOARD_FIRST_LINE + i, "%-20s", line);
    }
}

// The binding a line of the keyboard setup menu changes, NULL for other lines.
int *keyboard_line_binding(int line)
{
    int i = line - KEYBOARD_FIRST_LINE;
    return i >= 0 && i < KEYBOARD_BINDINGS ? keyboard_lines[i].binding : NULL;
}

// The highest scan code down that may become a binding, 0 for none. Nothing
// counts while ENTER is held, and ENTER itself never does.
int new_key_down()
{
    if (scancode_down(PC_ENTER))
        return 0;
    for (int pc = 127; pc >= 1; pc--)
        if (pc != PC_ENTER && scancode_down(pc))
            return pc;
    return 0;
}

int get_new_key()
{
    int x = screen_width() / 2, y = screen_height() / 2;
    show_message_centre(x, y, 10, "...Press New Key...");
    // Only a key pressed once the prompt shows is taken: the ENTER that chose
    // the line, or any key still held from before, is let go first.
    wait_keys_up_and_clear();
    int pc = 0;
    while (!pc) {
        pc = new_key_down();
        poll_pause();
    }
    while (scancode_down(pc))
        poll_pause();
    show_message_centre(x, y, 10, "%20s", "");
    return pc;
}

void run_keyboard_setup()
{
    init_key_names();
    clear_bitmap(screen);
    clear_keybuf();
    pause_ms(100);
    int selected = KEYBOARD_FIRST_LINE;
    for (;;) {
        // A shorter name must not leave the ends of a longer one behind.
        clear_bitmap(screen);
        set_keyboard_menu_lines();
        selected = run_menu(MENU_KEYBOARD, selected, 50);
        int *binding = keyboard_line_binding(selected);
        if (binding)
            *binding = get_new_key();
        else if (selected == KEYBOARD_BACK_LINE)
            break;
    }
    joy_key = JOYSTICK_NONE;
    save_controls();
    clear_bitmap(screen);
}

// ---------------------------------------------------------------------------
// Joystick
// ---------------------------------------------------------------------------

// Linux has one joystick driver for every kind: whatever type was chosen, the
// library looks for any joystick.
static int joystick_found()
{
    remove_joystick();
    return install_joystick(JOY_TYPE_AUTODETECT) == 0 && num_joysticks > 0;
}

static void report_no_joystick()
{
    show_message_centre(screen_width() / 2, screen_height() / 2, 13, "Joystick Not Found");
    pause_ms(1500);
}

int start_joystick()
{
    if (joy_key == JOYSTICK_NONE)
        return 0;
    if (!joystick_found()) {
        joy_key = JOYSTICK_NONE;
        report_no_joystick();
        return 0;
    }
    // No choice made yet: the joystick steers, the buttons stay on the keyboard
    // until the player captures joystick buttons in the setup.
    if (joy_key == -1)
        joy_key = JOYSTICK_NONE;
    return 1;
}

// The joystick type for the choice of the type alert (1 None, 2 Standard,
// 3 4-Button), started; 0 when none was chosen or none was found.
int start_joystick_choice(int choice)
{
    if (choice != 2 && choice != 3)
        return JOYSTICK_NONE;
    if (!joystick_found()) {
        report_no_joystick();
        return JOYSTICK_NONE;
    }
    return choice == 2 ? JOYSTICK_STANDARD : JOYSTICK_4BUTTON;
}

int select_joystick_type()
{
    int choice = run_alert3("Select Joystick Type", NULL, NULL, "None", "Standard", "4-Button", 0, 0, 0);
    return start_joystick_choice(choice);
}

int first_joystick_button()
{
    for (int b = 0; b < 4; b++)
        if (joystick_button(b))
            return b + 1;
    return 0;
}

static void wait_joystick_buttons_up()
{
    for (poll_input(); first_joystick_button(); poll_input())
        poll_pause();
}

int wait_for_joystick_button()
{
    wait_joystick_buttons_up();
    pause_ms(10);
    int b;
    for (poll_input(); !(b = first_joystick_button()); poll_input())
        poll_pause();
    return b;
}

static int button_1_or_2()
{
    return joystick_button(0) || joystick_button(1);
}

static void wait_button_1_or_2_press()
{
    pause_ms(10);
    while (!button_1_or_2())
        poll_pause();
}

static void wait_button_1_or_2_release()
{
    pause_ms(10);
    while (button_1_or_2())
        poll_pause();
}

static void show_two_lines(const char *first, const char *second)
{
    int x = screen_width() / 2, y = screen_height() / 2;
    show_message_centre(x, y - 8, 15, "%s", first);
    show_message_centre(x, y + 8, 15, "%s", second);
}

// The driver tells how many positions it needs, and names each one; a
// joystick that needs none only asks to be centred.
static void calibrate_standard_joystick()
{
    show_message_centre(screen_width() / 2, 40, 9, "Joystick Calibration");
    show_two_lines("Centre the joystick", "and press a button");
    wait_button_1_or_2_press();
    wait_button_1_or_2_release();
    for (int step = 0; step < 8 && num_joysticks > 0 && (joy[0].flags & JOYFLAG_CALIBRATE); step++) {
        const char *name = calibrate_joystick_name(0);
        clear_bitmap(screen);
        show_two_lines(name ? name : "", "and press a button");
        wait_button_1_or_2_press();
        if (calibrate_joystick(0) != 0)
            break;
        wait_button_1_or_2_release();
    }
    joy_menu = 0;
    joy_map = 0;
}

// The button is let go before anything else looks at it: after the last
// capture, the options menu would take a held button 1 as its choice.
int capture_joystick_button(const char *prompt)
{
    clear_bitmap(screen);
    show_message(10, 60, 9, "%s", prompt);
    int b = wait_for_joystick_button();
    pause_ms(500);
    wait_joystick_buttons_up();
    return b;
}

void run_joystick_setup()
{
    clear_bitmap(screen);
    clear_keybuf();
    pause_ms(500);
    joy_key = select_joystick_type();
    pause_ms(500);
    text_mode(0);
    if (joy_key == JOYSTICK_STANDARD)
        calibrate_standard_joystick();
    if (joy_key != JOYSTICK_NONE) {
        joy_jump = capture_joystick_button("Press the button to jump");
        joy_fire = capture_joystick_button("Press the button to shoot");
    }
    if (joy_key == JOYSTICK_4BUTTON) {
        joy_map = capture_joystick_button("Press the map button");
        joy_menu = capture_joystick_button("Press the menu button");
    }
    save_controls();
    clear_bitmap(screen);
}

// ---------------------------------------------------------------------------
// Reading the controls, once a frame of play
// ---------------------------------------------------------------------------

int map_key_held;
int joy_buttons[5];

// The first joystick's state, polled whenever one is there so its directions
// are never stale, whichever device the buttons come from.
static int joy_up, joy_down, joy_left, joy_right;

static void poll_joystick_state()
{
    joy_up = joy_down = joy_left = joy_right = 0;
    memset(joy_buttons, 0, sizeof joy_buttons);
    if (num_joysticks < 1)
        return;
    poll_joystick();
    joy_up = joy[0].stick[0].axis[1].d1;
    joy_down = joy[0].stick[0].axis[1].d2;
    joy_left = joy[0].stick[0].axis[0].d1;
    joy_right = joy[0].stick[0].axis[0].d2;
    for (int b = 1; b <= 4 && b <= joy[0].num_buttons; b++)
        joy_buttons[b] = joy[0].button[b - 1].b;
}

// A button binding outside 1..4 is no button.
static int button_down(int binding)
{
    return binding >= 1 && binding <= 4 && joy_buttons[binding];
}

static void toggle_map_once(int down)
{
    if (down && !map_key_held) {
        toggle_map();
        map_key_held = 1;
    } else if (!down && map_key_held) {
        map_key_held = 0;
    }
}

static void ask_to_leave()
{
    game_in_progress = 1;
    leave_to_menu = 1;
}

void read_controls()
{
    control_jump = control_fire = control_left = control_right = control_up = control_down = 0;
    poll_joystick_state();
    control_up = scancode_down(up_key) || joy_up;
    control_down = scancode_down(down_key) || joy_down;
    control_left = scancode_down(left_key) || joy_left;
    control_right = scancode_down(right_key) || joy_right;
    if (key[KEY_ESC] || scancode_down(menu_key) || (mouse_b & 2))
        ask_to_leave();

    if (joy_key == JOYSTICK_NONE) {
        if (scancode_down(fire_key))
            control_fire = 1;
        else
            fire_held = 0;
        control_jump = scancode_down(jump_key);
        toggle_map_once(scancode_down(map_key));
    } else if (joy_key == JOYSTICK_STANDARD || joy_key == JOYSTICK_4BUTTON) {
        if (button_down(joy_fire))
            control_fire = 1;
        else
            fire_held = 0;
        control_jump = button_down(joy_jump);
        if (joy_key == JOYSTICK_STANDARD) {
            toggle_map_once(scancode_down(map_key));
        } else {
            toggle_map_once(button_down(joy_map));
            if (button_down(joy_menu))
                ask_to_leave();
        }
    }
}
