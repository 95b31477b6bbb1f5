// keys.cpp: classic PC scan codes translated to and from Allegro 4.4's key numbers, the input poll, key waits and held-key repeats.
#include "platform/platform.h"

struct key_pair {
    int pc;         // classic PC scan code, as stored in the configuration
    int allegro;    // Allegro 4.4 KEY_* number, the index into key[]
};

// The keypad keys that shared their codes with the cursor block on DOS (7, 8,
// 9, 4, 6, 1, 2, 3, 0 and the pad's DEL and ENTER) have no code of their own
// and are left out, as is 100 (PAD), which Allegro 4.4 has no key for.
static const key_pair key_table[] = {
    { 1, KEY_ESC },        { 2, KEY_1 },          { 3, KEY_2 },          { 4, KEY_3 },
    { 5, KEY_4 },          { 6, KEY_5 },          { 7, KEY_6 },          { 8, KEY_7 },
    { 9, KEY_8 },          { 10, KEY_9 },         { 11, KEY_0 },         { 12, KEY_MINUS },
    { 13, KEY_EQUALS },    { 14, KEY_BACKSPACE }, { 15, KEY_TAB },        { 16, KEY_Q },
    { 17, KEY_W },         { 18, KEY_E },         { 19, KEY_R },         { 20, KEY_T },
    { 21, KEY_Y },         { 22, KEY_U },         { 23, KEY_I },         { 24, KEY_O },
    { 25, KEY_P },         { 26, KEY_OPENBRACE }, { 27, KEY_CLOSEBRACE },{ 28, KEY_ENTER },
    { 29, KEY_LCONTROL },  { 30, KEY_A },         { 31, KEY_S },         { 32, KEY_D },
    { 33, KEY_F },         { 34, KEY_G },         { 35, KEY_H },         { 36, KEY_J },
    { 37, KEY_K },         { 38, KEY_L },         { 39, KEY_COLON },     { 40, KEY_QUOTE },
    { 41, KEY_TILDE },     { 42, KEY_LSHIFT },    { 43, KEY_BACKSLASH }, { 44, KEY_Z },
    { 45, KEY_X },         { 46, KEY_C },         { 47, KEY_V },         { 48, KEY_B },
    { 49, KEY_N },         { 50, KEY_M },         { 51, KEY_COMMA },     { 52, KEY_STOP },
    { 53, KEY_SLASH },     { 54, KEY_RSHIFT },    { 55, KEY_ASTERISK },  { 56, KEY_ALT },
    { 57, KEY_SPACE },     { 58, KEY_CAPSLOCK },  { 59, KEY_F1 },        { 60, KEY_F2 },
    { 61, KEY_F3 },        { 62, KEY_F4 },        { 63, KEY_F5 },        { 64, KEY_F6 },
    { 65, KEY_F7 },        { 66, KEY_F8 },        { 67, KEY_F9 },        { 68, KEY_F10 },
    { 69, KEY_NUMLOCK },   { 70, KEY_SCRLOCK },   { 71, KEY_HOME },      { 72, KEY_UP },
    { 73, KEY_PGUP },      { 74, KEY_MINUS_PAD }, { 75, KEY_LEFT },      { 76, KEY_5_PAD },
    { 77, KEY_RIGHT },     { 78, KEY_PLUS_PAD },  { 79, KEY_END },       { 80, KEY_DOWN },
    { 81, KEY_PGDN },      { 82, KEY_INSERT },    { 83, KEY_DEL },       { 84, KEY_PRTSCR },
    { 86, KEY_BACKSLASH2 },{ 87, KEY_F11 },       { 88, KEY_F12 },       { 91, KEY_LWIN },
    { 92, KEY_RWIN },      { 93, KEY_MENU },      { 120, KEY_RCONTROL }, { 121, KEY_ALTGR },
    { 122, KEY_SLASH_PAD },{ 123, KEY_PAUSE },
};

static const int key_table_size = (int)(sizeof key_table / sizeof key_table[0]);

int allegro_key_of_scancode(int pc)
{
    for (int i = 0; i < key_table_size; i++)
        if (key_table[i].pc == pc)
            return key_table[i].allegro;
    return 0;
}

int scancode_of_allegro_key(int k)
{
    for (int i = 0; i < key_table_size; i++)
        if (key_table[i].allegro == k)
            return key_table[i].pc;
    return 0;
}

int scancode_down(int pc)
{
    int k = allegro_key_of_scancode(pc);
    return k > 0 && k < KEY_MAX && key[k] != 0;
}

// The modifiers and locks are left out: a lock's key[] entry may follow its
// light rather than the key, and a held Shift is no press.
int any_key_down()
{
    for (int k = 1; k < KEY_MODIFIERS; k++)
        if (key[k])
            return 1;
    return 0;
}

void (*input_poll_hook)() = NULL;

void poll_input()
{
    if (mouse_needs_poll())
        poll_mouse();
    if (input_poll_hook)
        input_poll_hook();
}

// X repeats a held key into the key buffer: a "press any key" wait that began
// with a key down would end on its repeats at once, and a screen that ended
// on a key would hand it on to the screen behind. Wait for every key to be
// up, then forget what the buffer holds, so only a new press counts.
void wait_keys_up_and_clear()
{
    for (poll_input(); any_key_down(); poll_input())
        poll_pause();
    clear_keybuf();
}

// Modal screens and dialogs hand back a quiet input: nothing behind them
// sees the button or the key that ended them, nor keys typed while they showed.
void wait_for_quiet_input()
{
    for (poll_input(); (mouse_b & 3) || any_key_down(); poll_input())
        poll_pause();
    clear_keybuf();
}

// A pass that comes late steps once and the rate starts again from it, so a
// stalled machine never makes up the lost steps in one burst.
int key_repeat_step(key_repeat *r, int down, int now)
{
    if (!down) {
        r->held = 0;
        return 0;
    }
    if (!r->held) {
        r->held = 1;
        r->next_tick = now + KEY_REPEAT_DELAY_MS;
        return 1;
    }
    int late = now - r->next_tick;
    if (late < 0)
        return 0;
    r->next_tick = late < KEY_REPEAT_MS ? r->next_tick + KEY_REPEAT_MS : now + KEY_REPEAT_MS;
    return 1;
}
