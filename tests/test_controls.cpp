// test_controls.cpp: the key-number table, the key waits, key names, the control settings and the setup helpers.
#include "tests/game_test_util.h"

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

// The game fixture, named for this area.
class ControlsTest : public GameTest {};

namespace {

// Holds some keys of key[] down for one test and lets them go afterwards.
struct HeldKeys {
    std::vector<int> keys;
    explicit HeldKeys(std::vector<int> k) : keys(k)
    {
        for (int n : keys)
            key[n] = 1;
    }
    ~HeldKeys()
    {
        for (int n : keys)
            key[n] = 0;
    }
};

// scancode_to_name needs a keyboard driver; one without its own names makes
// the library answer from its common table.
struct NamesOnlyKeyboard {
    KEYBOARD_DRIVER driver;
    KEYBOARD_DRIVER *old;
    NamesOnlyKeyboard() : driver(), old(keyboard_driver) { keyboard_driver = &driver; }
    ~NamesOnlyKeyboard() { keyboard_driver = old; }
};

// The [GAMECONTROLS] lines of the configuration file, as "name = value".
std::vector<std::string> control_lines(const std::string &path)
{
    std::vector<std::string> out;
    bool in_section = false;
    for (const std::string &l : read_lines(path)) {
        if (!l.empty() && l[0] == '[')
            in_section = l == "[GAMECONTROLS]";
        else if (in_section && !l.empty())
            out.push_back(l);
    }
    return out;
}

void scramble_controls()
{
    up_key = down_key = right_key = left_key = jump_key = fire_key = map_key = menu_key = 99;
    joy_key = 99;
    joy_jump = joy_fire = joy_map = joy_menu = 99;
}

} // namespace

// ---------------------------------------------------------------------------
// The key-number table
// ---------------------------------------------------------------------------
TEST(KeysTest, DefaultControlKeysReachTheirAllegroKeys)
{
    const struct { int pc, allegro; } cases[] = {
        { 72, KEY_UP }, { 80, KEY_DOWN }, { 75, KEY_LEFT }, { 77, KEY_RIGHT }, { 57, KEY_SPACE },
        { 1, KEY_ESC }, { 28, KEY_ENTER }, { 46, KEY_C }, { 50, KEY_M },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(allegro_key_of_scancode(c.pc), c.allegro) << c.pc;
        EXPECT_EQ(scancode_of_allegro_key(c.allegro), c.pc) << c.pc;
    }
}

TEST(KeysTest, EveryTranslatedCodeComesBackUnchanged)
{
    int mapped = 0;
    for (int pc = 0; pc < 128; pc++) {
        int k = allegro_key_of_scancode(pc);
        if (!k)
            continue;
        mapped++;
        EXPECT_GT(k, 0) << pc;
        EXPECT_LT(k, KEY_MAX) << pc;
        EXPECT_EQ(scancode_of_allegro_key(k), pc) << pc;
    }
    EXPECT_GE(mapped, 90);
}

TEST(KeysTest, CodesWithoutAKeyGiveZero)
{
    for (int pc : { 0, -1, 85, 89, 90, 94, 100, 119, 124, 127, 128, 1000 })
        EXPECT_EQ(allegro_key_of_scancode(pc), 0) << pc;
    // The keypad digits shared their codes with the cursor keys on DOS.
    for (int k : std::initializer_list<int>{ 0, -3, KEY_MAX, KEY_0_PAD, KEY_8_PAD, KEY_ENTER_PAD, KEY_DEL_PAD })
        EXPECT_EQ(scancode_of_allegro_key(k), 0) << k;
}

// The library's own names of the keys agree with ours, where it has one.
TEST_F(ControlsTest, KeysMatchTheLibrarysKeyNames)
{
    init_key_names();
    NamesOnlyKeyboard names;
    const struct { const char *ours, *library; } aliases[] = {
        { "ASTERISK", "* PAD" }, { "MINUS_PAD", "- PAD" }, { "PLUS_PAD", "+ PAD" },
        { "5_PAD", "5 PAD" }, { "SLASH2", "/ PAD" }, { "PRTSCR", "PRINT" },
    };
    for (int pc = 1; pc < 128; pc++) {
        int k = allegro_key_of_scancode(pc);
        if (!k)
            continue;
        std::string library = scancode_to_name(k);
        if (library.compare(0, 3, "KEY") == 0)
            continue;       // no name of its own in the library
        std::string ours = key_names[pc];
        for (const auto &a : aliases)
            if (ours == a.ours)
                ours = a.library;
        EXPECT_EQ(ours, library) << "scan code " << pc;
    }
}

TEST(KeysTest, ScancodeDownReadsKeyThroughTheTable)
{
    EXPECT_FALSE(scancode_down(72));
    {
        HeldKeys held({ KEY_UP });
        EXPECT_TRUE(scancode_down(72));
        EXPECT_FALSE(scancode_down(80));
        EXPECT_FALSE(scancode_down(KEY_UP));    // 84 is PRTSCR
    }
    EXPECT_FALSE(scancode_down(72));
    // Codes without a key never read key[0].
    HeldKeys held({ 0 });
    for (int pc : { 0, -1, 100, 128, 100000 })
        EXPECT_FALSE(scancode_down(pc)) << pc;
}

// What a screen hands back: it ends on a key or a button, and returns only
// once every key and both buttons are up, with nothing left in the key
// buffer, whichever key it was (not only ESC).
namespace {
struct InputStep {
    int key, buttons;
};
std::vector<InputStep> input_script;
size_t input_script_next;

void next_input_step()
{
    static int held;
    key[held] = 0;
    const InputStep &s = input_script[input_script_next];
    if (input_script_next + 1 < input_script.size())
        input_script_next++;
    held = s.key;
    key[held] = s.key != 0;
    mouse_b = s.buttons;
    if (s.key)
        simulate_keypress(s.key << 8);
}
} // namespace

TEST(KeysTest, QuietInputWaitsForEveryKeyAndButton)
{
    NamesOnlyKeyboard keyboard;         // the key buffer needs a driver to be read
    const std::vector<InputStep> cases[] = {
        { { KEY_ESC, 0 }, { KEY_ESC, 0 }, { 0, 0 }, { KEY_ESC, 0 } },
        { { KEY_S, 0 }, { KEY_S, 0 }, { KEY_S, 0 }, { 0, 0 }, { KEY_S, 0 } },
        { { KEY_ENTER, 0 }, { 0, 0 }, { KEY_ENTER, 0 } },
        { { 0, 1 }, { 0, 1 }, { 0, 0 }, { 0, 1 } },
        { { 0, 2 }, { KEY_SPACE, 2 }, { 0, 0 }, { 0, 2 } },
        { { 0, 0 }, { KEY_ESC, 0 } },
    };
    for (const auto &c : cases) {
        input_script = c;
        input_script_next = 0;
        input_poll_hook = next_input_step;
        wait_for_quiet_input();
        input_poll_hook = NULL;
        // The last step, pressed again, is never read: the wait ended at the one before.
        EXPECT_EQ(input_script_next, c.size() - 1) << "case of " << c.size() << " steps";
        EXPECT_FALSE(any_key_down());
        EXPECT_EQ(mouse_b, 0);
        EXPECT_FALSE(keypressed());
    }
    clear_keybuf();
}

// ---------------------------------------------------------------------------
// Key names
// ---------------------------------------------------------------------------
TEST_F(ControlsTest, KeyNamesFillListedRowsOnly)
{
    strcpy(key_names[85], "stale");
    init_key_names();
    const struct { int pc; const char *name; } rows[] = {
        { 1, "ESC" }, { 2, "1" }, { 11, "0" }, { 28, "ENTER" }, { 39, "COLON" }, { 46, "C" },
        { 57, "SPACE" }, { 76, "5_PAD" }, { 88, "F12" }, { 100, "PAD" }, { 122, "SLASH2" },
        { 123, "PAUSE" },
    };
    for (const auto &r : rows)
        EXPECT_STREQ(key_names[r.pc], r.name) << r.pc;
    for (int pc : { 0, 85, 86, 89, 90, 94, 99, 101, 119, 124, 127 })
        EXPECT_STREQ(key_names[pc], "") << pc;
}

// ---------------------------------------------------------------------------
// Configuration
// ---------------------------------------------------------------------------
TEST_F(ControlsTest, FreshConfigurationGivesTheDefaults)
{
    scramble_controls();
    load_controls();
    EXPECT_EQ(up_key, 72);
    EXPECT_EQ(down_key, 80);
    EXPECT_EQ(right_key, 77);
    EXPECT_EQ(left_key, 75);
    EXPECT_EQ(jump_key, 57);
    EXPECT_EQ(fire_key, 46);
    EXPECT_EQ(map_key, 50);
    EXPECT_EQ(menu_key, 1);
    EXPECT_EQ(joy_key, -1);
    // The missing-key placeholders mean no button.
    EXPECT_EQ(joy_jump, 0);
    EXPECT_EQ(joy_fire, 0);
    EXPECT_EQ(joy_map, 0);
    EXPECT_EQ(joy_menu, 0);
}

TEST_F(ControlsTest, SaveWritesAllThirteenKeysInOrder)
{
    load_controls();
    save_controls();
    flush_config_file();
    std::vector<std::string> expected = {
        "up_key = 72", "down_key = 80", "right_key = 77", "left_key = 75", "jump_key = 57",
        "fire_key = 46", "map_key = 50", "menu_key = 1", "joy_key = -1", "joy_jump = 0",
        "joy_fire = 0", "joy_map = 0", "joy_menu = 0",
    };
    EXPECT_EQ(control_lines("test.cfg"), expected);
}

TEST_F(ControlsTest, SavedControlsLoadBack)
{
    up_key = 17, down_key = 31, right_key = 32, left_key = 30;
    jump_key = 29, fire_key = 123, map_key = 1, menu_key = 16;
    joy_key = 4, joy_jump = 3, joy_fire = 1, joy_map = 4, joy_menu = 2;
    save_controls();
    flush_config_file();
    scramble_controls();
    set_config_file("test.cfg");
    load_controls();
    EXPECT_EQ(up_key, 17);
    EXPECT_EQ(down_key, 31);
    EXPECT_EQ(right_key, 32);
    EXPECT_EQ(left_key, 30);
    EXPECT_EQ(jump_key, 29);
    EXPECT_EQ(fire_key, 123);
    EXPECT_EQ(map_key, 1);
    EXPECT_EQ(menu_key, 16);
    EXPECT_EQ(joy_key, 4);
    EXPECT_EQ(joy_jump, 3);
    EXPECT_EQ(joy_fire, 1);
    EXPECT_EQ(joy_map, 4);
    EXPECT_EQ(joy_menu, 2);
}

TEST_F(ControlsTest, ValuesOutOfRangeFallBack)
{
    const struct { const char *name; const char *stored; int *value; int expected; } cases[] = {
        { "up_key", "0", &up_key, 72 },
        { "up_key", "-1", &up_key, 72 },
        { "up_key", "128", &up_key, 72 },
        { "up_key", "abc", &up_key, 72 },
        { "up_key", "1", &up_key, 1 },
        { "up_key", "127", &up_key, 127 },
        { "menu_key", "4000", &menu_key, 1 },
        { "fire_key", "-46", &fire_key, 46 },
        { "joy_key", "-1", &joy_key, -1 },
        { "joy_key", "0", &joy_key, 0 },
        { "joy_key", "1", &joy_key, 1 },
        { "joy_key", "4", &joy_key, 4 },
        { "joy_key", "2", &joy_key, -1 },
        { "joy_key", "3", &joy_key, -1 },
        { "joy_key", "-2", &joy_key, -1 },
        { "joy_key", "99", &joy_key, -1 },
        { "joy_jump", "1", &joy_jump, 1 },
        { "joy_jump", "4", &joy_jump, 4 },
        { "joy_jump", "0", &joy_jump, 0 },
        { "joy_jump", "5", &joy_jump, 0 },
        { "joy_jump", "-2", &joy_jump, 0 },
        { "joy_fire", "-3", &joy_fire, 0 },
        { "joy_map", "3", &joy_map, 3 },
        { "joy_map", "-4", &joy_map, 0 },
        { "joy_menu", "2", &joy_menu, 2 },
        { "joy_menu", "100", &joy_menu, 0 },
    };
    for (const auto &c : cases) {
        set_config_string("GAMECONTROLS", c.name, c.stored);
        load_controls();
        EXPECT_EQ(*c.value, c.expected) << c.name << " = " << c.stored;
    }
}

// ---------------------------------------------------------------------------
// Keyboard setup
// ---------------------------------------------------------------------------
TEST_F(ControlsTest, KeyboardMenuShowsTheBindings)
{
    load_controls();
    init_key_names();
    set_keyboard_menu_lines();
    const char *expected[] = {
        "   Up ----- UP      ", "   Down --- DOWN    ", "   Right -- RIGHT   ",
        "   Left --- LEFT    ", "   Jump --- SPACE   ", "   Fire --- C       ",
        "   Map ---- M       ", "   Menu --- ESC     ",
    };
    for (int n = 0; n < 8; n++)
        EXPECT_STREQ(menu_text[MENU_KEYBOARD][2 + n], expected[n]) << "line " << 2 + n;
    EXPECT_STREQ(menu_text[MENU_KEYBOARD][1], "--------------");
    EXPECT_STREQ(menu_text[MENU_KEYBOARD][10], "------------");
    EXPECT_STREQ(menu_text[MENU_KEYBOARD][11], "Back to Menu");
}

TEST_F(ControlsTest, KeyboardMenuLinesForLongAndUnnamedKeys)
{
    load_controls();
    init_key_names();
    right_key = 27;     // CLOSEBRACE: longer than the padding
    up_key = 85;        // no name
    set_keyboard_menu_lines();
    EXPECT_STREQ(menu_text[MENU_KEYBOARD][4], "   Right -- CLOSEBRACE");
    EXPECT_STREQ(menu_text[MENU_KEYBOARD][2], "   Up -----         ");
}

TEST_F(ControlsTest, KeyboardLinesChangeTheirBindings)
{
    int *expected[] = { &up_key, &down_key, &right_key, &left_key,
                        &jump_key, &fire_key, &map_key, &menu_key };
    for (int n = 0; n < 8; n++)
        EXPECT_EQ(keyboard_line_binding(2 + n), expected[n]) << "line " << 2 + n;
    for (int line : { -1, 0, 1, 10, 11, 12 })
        EXPECT_EQ(keyboard_line_binding(line), nullptr) << line;
}

TEST_F(ControlsTest, NewKeyIsTheHighestDownButNeverEnter)
{
    const struct { std::vector<int> held; int expected; } cases[] = {
        { {}, 0 },
        { { KEY_A }, 30 },
        { { KEY_A, KEY_UP }, 72 },
        { { KEY_PAUSE, KEY_ESC }, 123 },
        { { KEY_ENTER }, 0 },
        { { KEY_ENTER, KEY_A }, 0 },        // ignored until ENTER is up
        { { KEY_ENTER_PAD }, 0 },            // no code of its own
    };
    for (const auto &c : cases) {
        HeldKeys held(c.held);
        EXPECT_EQ(new_key_down(), c.expected) << "case expecting " << c.expected;
    }
}

// ---------------------------------------------------------------------------
// Joystick (there is none in the tests)
// ---------------------------------------------------------------------------
TEST_F(ControlsTest, NoJoystickFoundAtStartUpMeansKeyboard)
{
    for (int device : { -1, 1, 4 }) {
        joy_key = device;
        last_message[0] = '\0';
        EXPECT_EQ(start_joystick(), 0) << device;
        EXPECT_EQ(joy_key, 0) << device;
        EXPECT_STREQ(last_message, "Joystick Not Found") << device;
    }
}

TEST_F(ControlsTest, KeyboardDeviceLooksForNoJoystick)
{
    joy_key = 0;
    int before = message_count;
    EXPECT_EQ(start_joystick(), 0);
    EXPECT_EQ(joy_key, 0);
    EXPECT_EQ(message_count, before);
}

TEST_F(ControlsTest, JoystickTypeChoices)
{
    int before = message_count;
    EXPECT_EQ(start_joystick_choice(1), 0);     // "None"
    EXPECT_EQ(message_count, before);
    for (int choice : { 2, 3 }) {               // "Standard", "4-Button": none to find
        last_message[0] = '\0';
        EXPECT_EQ(start_joystick_choice(choice), 0) << choice;
        EXPECT_STREQ(last_message, "Joystick Not Found") << choice;
    }
}

// A pretend first joystick whose buttons follow a script, one step a poll.
namespace {
std::vector<int> joystick_script;       // buttons down at each poll, bit b for button b + 1
size_t joystick_script_next;

void next_joystick_step()
{
    int down = joystick_script[joystick_script_next];
    if (joystick_script_next + 1 < joystick_script.size())
        joystick_script_next++;
    for (int b = 0; b < 4; b++)
        joy[0].button[b].b = (down >> b) & 1;
}
} // namespace

// The capture takes the first button pressed after all were up, and hands
// back only once it is let go: the options menu behind the last capture
// would take a held button 1 as its choice.
TEST_F(ControlsTest, CapturedJoystickButtonIsLetGoFirst)
{
    const struct {
        std::vector<int> steps;
        int expected;
    } cases[] = {
        { { 0, 0, 2, 2, 2, 0, 1 }, 2 },         // button 2, held for three polls
        { { 1, 1, 0, 4 | 8, 4, 4, 0, 1 }, 3 },  // 1 held from before; then 3 and 4 together
    };
    int old_count = num_joysticks;
    num_joysticks = 1;
    joy[0].num_buttons = 4;
    for (const auto &c : cases) {
        joystick_script = c.steps;
        joystick_script_next = 0;
        input_poll_hook = next_joystick_step;
        EXPECT_EQ(capture_joystick_button("Press the button to jump"), c.expected);
        EXPECT_EQ(first_joystick_button(), 0);
        EXPECT_EQ(joystick_script_next, c.steps.size() - 1);     // the step after the release is never read
        input_poll_hook = NULL;
    }
    for (int b = 0; b < 4; b++)
        joy[0].button[b].b = 0;
    joy[0].num_buttons = 0;
    num_joysticks = old_count;
}
