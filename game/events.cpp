// events.cpp: the game's events with their sounds and messages, and the message history.
#include "game/game.h"

#include <cstdio>
#include <cstring>

// The frame at which each of samples 0 to 7 last claimed its lock-out. event_sound_now stays
// silent until the frame passes that value plus the lock-out: with a 30-frame lock-out claimed at
// frame 100, the sample is refused through frame 130 and may play at 131.
int sample_last_played[8];
char message_history[HISTORY_LINES][80];
// Set from the event's timer each time a message is written.
int message_timer;
// The item whose words the bonus and bomb messages print.
int event_item;
int loop_sound_wanted;

// Item words the messages print (a Bonus's amounts, a Bomb's range and fuse).
static const int health_bonus_word = 7, bullet_bonus_word = 8, timer_bonus_word = 9;
static const int damage_range_word = 7, fuse_length_word = 9;

// What a message prints besides its text.
enum {
    SHOWS_NOTHING,
    SHOWS_ALIVE,            // enemies_alive
    SHOWS_HEALTH_BONUS,     // the item's words
    SHOWS_BULLET_BONUS,
    SHOWS_TIMER_BONUS,
    SHOWS_BOTH_BONUSES,
    SHOWS_BOMB,             // damage_range / 20, fuse_length / 10
    SHOWS_HIT_NAME,         // the enemy's name
    SHOWS_KILLED            // the enemy's name, enemies_alive - 1
};

// A message timer of this value means the bomb's fuse_length + 120.
enum { TIMER_BOMB_FUSE = -1 };

struct event_entry {
    int sample;             // -1: no sound
    int volume, freq;
    int lock_out;           // frames; 0: none
    int stop_first;
    const char *format;     // NULL: no message
    int shows;
    int timer;
};

// Indexed by event number. Entry 0 is never reached, since both sound and message lookups start at
// FIRST_EVENT.
static const event_entry event_table[32] = {
    /*  0 */ { -1, 0, 0, 0, 0, NULL, SHOWS_NOTHING, 0 },
    /*  1 */ { 0, 180, 800, 0, 0, NULL, SHOWS_NOTHING, 0 },
    /*  2 */ { 4, 200, 1000, 30, 0, "You got a key!", SHOWS_NOTHING, 120 },
    /*  3 */ { -1, 0, 0, 0, 0, "%d enemies still alive!", SHOWS_ALIVE, 120 },
    /*  4 */ { 4, 200, 1000, 30, 0, NULL, SHOWS_NOTHING, 0 },
    /*  5 */ { 4, 200, 1000, 30, 0, "Door!", SHOWS_NOTHING, 120 },
    /*  6 */ { 2, 200, 1000, 30, 1, "Health Bonus! %d", SHOWS_HEALTH_BONUS, 120 },
    /*  7 */ { 2, 200, 1000, 30, 1, "Bullet Bonus! %d", SHOWS_BULLET_BONUS, 120 },
    /*  8 */ { 2, 200, 1000, 30, 1, "Timer Bonus! %d", SHOWS_TIMER_BONUS, 120 },
    /*  9 */ { 2, 200, 1000, 30, 1, "Wahoo! You got a Free Man!", SHOWS_NOTHING, 200 },
    /* 10 */ { 7, 127, 1000, 14, 1, "You hit a Mine!", SHOWS_NOTHING, 120 },
    /* 11 */ { 6, 127, 1000, 0, 0, "You got shot!", SHOWS_NOTHING, 120 },
    /* 12 */ { 7, 127, 1000, 14, 1, "You got hit by %s!", SHOWS_HIT_NAME, 120 },
    /* 13 */ { 8, 200, 1200, 0, 0, "%s killed!...%d enemies left", SHOWS_KILLED, 120 },
    /* 14 */ { -1, 0, 0, 0, 0, NULL, SHOWS_NOTHING, 0 },
    /* 15 */ { -1, 0, 0, 0, 0, NULL, SHOWS_NOTHING, 0 },
    /* 16 */ { -1, 0, 0, 0, 0, NULL, SHOWS_NOTHING, 0 },
    /* 17 */ { -1, 0, 0, 0, 0, NULL, SHOWS_NOTHING, 0 },
    /* 18 */ { -1, 0, 0, 0, 0, NULL, SHOWS_NOTHING, 0 },
    /* 19 */ { -1, 0, 0, 0, 0, NULL, SHOWS_NOTHING, 0 },
    /* 20 */ { -1, 0, 0, 0, 0, "No bullets!", SHOWS_NOTHING, 120 },
    /* 21 */ { 1, 255, 1000, 0, 0, NULL, SHOWS_NOTHING, 0 },
    /* 22 */ { 5, 200, 1000, 0, 1, NULL, SHOWS_NOTHING, 0 },
    /* 23 */ { -1, 0, 0, 0, 0, "Enemy killed by bomb!", SHOWS_NOTHING, 120 },
    /* 24 */ { -1, 0, 0, 0, 0, "#%d bomb with %d second fuse", SHOWS_BOMB, TIMER_BOMB_FUSE },
    /* 25 */ { -1, 0, 0, 0, 0, "Rocket!", SHOWS_NOTHING, 120 },
    /* 26 */ { -1, 0, 0, 0, 0, NULL, SHOWS_NOTHING, 0 },
    /* 27 */ { -1, 0, 0, 0, 0, NULL, SHOWS_NOTHING, 0 },
    /* 28 */ { -1, 0, 0, 0, 0, NULL, SHOWS_NOTHING, 0 },
    /* 29 */ { -1, 0, 0, 0, 0, "Bonus! (%d health) (%d bullets)", SHOWS_BOTH_BONUSES, 120 },
    /* 30 */ { -1, 0, 0, 0, 0, "You got a Switch", SHOWS_NOTHING, 120 },
    /* 31 */ { -1, 0, 0, 0, 0, "Rezurizo!", SHOWS_NOTHING, 120 },
};

// Only events 1 to 22 are checked for a sound. The entries above 22 all hold sample -1, so raising
// them plays nothing either way.
enum { FIRST_EVENT = 1, LAST_EVENT = 31, LAST_SOUND_EVENT = 22 };

event_sound event_sound_now(int n, int frame, const int last_played[8])
{
    event_sound none = { -1, 0, 0, 0, 0 };
    // The range check comes before indexing event_table, so any event number, negative or large,
    // yields no sound.
    if (n < FIRST_EVENT || n > LAST_SOUND_EVENT)
        return none;
    const event_entry &e = event_table[n];
    if (e.sample < 0)
        return none;
    // Sixty-four bits: a lock-out must not wrap around near INT_MAX.
    if (e.lock_out > 0 && e.sample < 8
        && (long long)frame <= (long long)last_played[e.sample] + e.lock_out)
        return none;
    event_sound s = { e.sample, e.volume, e.freq, e.lock_out, e.stop_first };
    return s;
}

// The item word of event_item; an index outside the table reads as 0.
static int event_item_word(int word)
{
    if (event_item < 0 || event_item >= MAX_ITEMS)
        return 0;
    // Callers pass only the fixed words 7, 8 and 9.
    return items[event_item][word];
}

// The name of enemy_hit_type; a type outside the table reads as "".
static const char *hit_enemy_name()
{
    if (enemy_hit_type < 0 || enemy_hit_type >= 13)
        return "";
    return enemy_type_names[enemy_hit_type][0];
}

static void format_event_message(const event_entry &e, char *line, int size)
{
    // snprintf cuts the output to size, so a long enemy name or large numbers are truncated rather
    // than overrunning the 80-character line.
    switch (e.shows) {
    case SHOWS_ALIVE:
        snprintf(line, size, e.format, enemies_alive);
        break;
    case SHOWS_HEALTH_BONUS:
        snprintf(line, size, e.format, event_item_word(health_bonus_word));
        break;
    case SHOWS_BULLET_BONUS:
        snprintf(line, size, e.format, event_item_word(bullet_bonus_word));
        break;
    case SHOWS_TIMER_BONUS:
        snprintf(line, size, e.format, event_item_word(timer_bonus_word));
        break;
    case SHOWS_BOTH_BONUSES:
        snprintf(line, size, e.format, event_item_word(health_bonus_word),
                 event_item_word(bullet_bonus_word));
        break;
    // A Bomb with damage range 60 and fuse 50 reads "#3 bomb with 5 second fuse". Integer division
    // drops the remainders.
    case SHOWS_BOMB:
        snprintf(line, size, e.format, event_item_word(damage_range_word) / 20,
                 event_item_word(fuse_length_word) / 10);
        break;
    case SHOWS_HIT_NAME:
        snprintf(line, size, e.format, hit_enemy_name());
        break;
    case SHOWS_KILLED:
        // Clamped so that an enemies_alive of INT_MIN can't wrap when one is subtracted.
        snprintf(line, size, e.format, hit_enemy_name(),
                 clamp_to_int((long long)enemies_alive - 1));
        break;
    // SHOWS_NOTHING lands here. The text goes through "%s", so a percent sign in it is printed as
    // written rather than read as a conversion.
    default:
        snprintf(line, size, "%s", e.format);
        break;
    }
}

static int event_message_timer(const event_entry &e)
{
    // With a fuse length of 50 the message stays for 170. The 64-bit sum and the clamp keep a huge
    // fuse from wrapping.
    if (e.timer == TIMER_BOMB_FUSE)
        return clamp_to_int((long long)event_item_word(fuse_length_word) + 120);
    return e.timer;
}

// Plays the event's sound, claiming its lock-out; a stop-first sound restarts.
static void play_event_sound(int n)
{
    event_sound s = event_sound_now(n, frame_counter, sample_last_played);
    if (s.sample < 0)
        return;
    // Only samples 0 to 7 have a slot in sample_last_played, so the lock-out is claimed only for
    // them.
    if (s.lock_out > 0 && s.sample < 8)
        sample_last_played[s.sample] = frame_counter;
    // The bound check guards the samples array. Stopping the sample before replaying it makes it
    // start over instead of overlapping.
    if (s.stop_first && s.sample < NUM_SAMPLES && samples[s.sample])
        stop_sample(samples[s.sample]);
    play_event_sample(s.sample, s.volume, s.freq);
}

void raise_event(int n)
{
    // Sound is decided before the message, so an event with no text still plays.
    if (sound_on)
        play_event_sound(n);
    // Runs even for events without text, removing any repeat left at the top.
    remove_repeated_message();
    if (n < FIRST_EVENT || n > LAST_EVENT || !event_table[n].format)
        return;
    const event_entry &e = event_table[n];
    push_message();
    format_event_message(e, message_history[0], sizeof message_history[0]);
    message_timer = event_message_timer(e);
    // If the new text matches the line below it, the lines shift up and one copy stays at the top.
    // message_timer has already been restarted by then.
    remove_repeated_message();
}

void remove_repeated_message()
{
    // Compares only the two newest lines, so equal lines further down are kept.
    if (strcmp(message_history[0], message_history[1]) != 0)
        return;
    memmove(message_history[0], message_history[1],
            (HISTORY_LINES - 1) * sizeof message_history[0]);
}

void push_message()
{
    // The source and destination overlap, hence memmove. The last line falls off.
    memmove(message_history[1], message_history[0],
            (HISTORY_LINES - 1) * sizeof message_history[0]);
}
