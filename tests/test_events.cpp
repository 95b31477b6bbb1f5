// test_events.cpp: the event table, lock-outs, event messages, the history, the sound switch and the samples.
#include "tests/game_test_util.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>

// Each test starts with sound off, an empty history and no lock-outs pending.
class EventsTest : public GameTest {
protected:
    // Runs the base set-up first and then resets the event globals, so every test starts from the
    // same frame counter, history and lock-out table whatever the base left.
    void SetUp() override
    {
        GameTest::SetUp();
        reset_events();
    }
    // Frees any samples and switches sound off before the base tear-down, so a test that loaded
    // samples or turned sound on leaves neither to the next test.
    void TearDown() override
    {
        free_samples();
        sound_on = 0;
        GameTest::TearDown();
    }
    // frame_counter 1000 against last-played stamps of 0 puts every slot 1000 frames past its last
    // start, more than the longest lock-out in the table (30), so a test's first sound is never
    // held back unless the test sets the stamps itself.
    static void reset_events()
    {
        memset(message_history, 0, sizeof message_history);
        memset(sample_last_played, 0, sizeof sample_last_played);
        message_timer = 0;
        event_item = 0;
        enemy_hit_type = 0;
        enemies_alive = 0;
        frame_counter = 1000;
        sound_on = 0;
    }
    static void fill_history(const char *prefix)
    {
        for (int i = 0; i < HISTORY_LINES; i++)
            snprintf(message_history[i], sizeof message_history[i], "%s%d", prefix, i);
    }
};

// Same fixture, with the same clean-up of samples and sound, under its own name for the switch and
// sample tests.
class SoundTest : public EventsTest {};

// ---------------------------------------------------------------------------
// The sound each event asks for
// ---------------------------------------------------------------------------

struct sound_case { int n, sample, volume, freq, lock_out, stop_first; };

// Each row gives an event number and the expected sample slot, volume, frequency, lock-out in
// frames and whether the slot is stopped first.
TEST_F(EventsTest, EverySoundEventPlaysItsSampleWhenNotLockedOut)
{
    static const sound_case cases[] = {
        { 1, 0, 180, 800, 0, 0 },   { 2, 4, 200, 1000, 30, 0 }, { 4, 4, 200, 1000, 30, 0 },
        { 5, 4, 200, 1000, 30, 0 }, { 6, 2, 200, 1000, 30, 1 }, { 7, 2, 200, 1000, 30, 1 },
        { 8, 2, 200, 1000, 30, 1 }, { 9, 2, 200, 1000, 30, 1 }, { 10, 7, 127, 1000, 14, 1 },
        { 11, 6, 127, 1000, 0, 0 }, { 12, 7, 127, 1000, 14, 1 }, { 13, 8, 200, 1200, 0, 0 },
        { 21, 1, 255, 1000, 0, 0 }, { 22, 5, 200, 1000, 0, 1 },
    };
    // Every slot was last started at frame -1000, so at frame 0 each is 1000 frames past and no
    // lock-out applies.
    int never[8] = { -1000, -1000, -1000, -1000, -1000, -1000, -1000, -1000 };
    for (const sound_case &c : cases) {
        // Called with the event, the current frame (0) and the last-start table; only the returned
        // request is checked, and nothing is played.
        event_sound s = event_sound_now(c.n, 0, never);
        SCOPED_TRACE(c.n);
        EXPECT_EQ(s.sample, c.sample);
        EXPECT_EQ(s.volume, c.volume);
        EXPECT_EQ(s.freq, c.freq);
        EXPECT_EQ(s.lock_out, c.lock_out);
        EXPECT_EQ(s.stop_first, c.stop_first);
    }
}

// Event numbers with no sound, and ones outside the table (0, 32, negatives and the int extremes),
// must all come back with sample -1.
TEST_F(EventsTest, SilentAndUnknownEventsAskForNoSound)
{
    static const int silent[] = { 3, 14, 15, 16, 17, 18, 19, 20, 23, 24, 25, 26, 27, 28,
                                  29, 30, 31, 0, 32, -1, INT_MIN, INT_MAX };
    int never[8] = { -1000, -1000, -1000, -1000, -1000, -1000, -1000, -1000 };
    for (int n : silent)
        EXPECT_EQ(event_sound_now(n, 0, never).sample, -1) << n;
}

// A lock-out of L frames lets the sound play only after more than L frames.
TEST_F(EventsTest, LockOutHoldsForItsFramesAfterTheLastStart)
{
    // Each pair is an event and its lock-out L. With the slot started at frame 0, asking at frame
    // L gives a gap of exactly L, which is still held; at L+1 the gap is greater and a sample
    // comes back.
    static const struct { int n, lock_out; } cases[] = {
        { 2, 30 }, { 4, 30 }, { 5, 30 }, { 6, 30 }, { 9, 30 }, { 10, 14 }, { 12, 14 },
    };
    int at_zero[8] = { 0 };
    for (const auto &c : cases) {
        EXPECT_EQ(event_sound_now(c.n, c.lock_out, at_zero).sample, -1) << c.n;
        EXPECT_GE(event_sound_now(c.n, c.lock_out + 1, at_zero).sample, 0) << c.n;
    }
    // Sounds without a lock-out ignore the table.
    int just_now[8] = { 5, 5, 5, 5, 5, 5, 5, 5 };
    // Events 1 and 21 have lock-out 0, so they play at frame 5 even though every slot was also
    // started at frame 5.
    EXPECT_EQ(event_sound_now(1, 5, just_now).sample, 0);
    EXPECT_EQ(event_sound_now(21, 5, just_now).sample, 1);
    // No wrap-around near the end of the int range.
    int late[8] = { INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX };
    // Now is INT_MIN and the last start is INT_MAX; the expected -1 shows the gap is not taken as
    // a wrapped-around large positive number.
    EXPECT_EQ(event_sound_now(2, INT_MIN, late).sample, -1);
}

TEST_F(EventsTest, TwoKeysWithinTheLockOutSoundOnceAndCollapseTheMessage)
{
    sound_on = 1;           // no samples loaded: playing is skipped
    sample_last_played[4] = 0;
    frame_counter = 100;
    // At frame 100 the key's sample slot 4 is stamped with the frame, even though nothing is
    // loaded to play.
    raise_event(2);
    EXPECT_EQ(sample_last_played[4], 100);
    message_timer = 7;
    frame_counter = 129;
    // This comes 29 frames after the first, inside the 30-frame lock-out. The stamp stays 100, the
    // repeated message collapses to one history line, and the message timer is set back to 120
    // from 7.
    raise_event(2);
    EXPECT_EQ(sample_last_played[4], 100);     // the second was locked out
    EXPECT_STREQ(message_history[0], "You got a key!");
    EXPECT_STREQ(message_history[1], "");
    EXPECT_EQ(message_timer, 120);
    frame_counter = 131;
    // Event 5 shares slot 4 and its 30-frame lock-out; at frame 131 the gap is 31, so it plays and
    // restamps the slot.
    raise_event(5);
    EXPECT_EQ(sample_last_played[4], 131);
}

TEST_F(EventsTest, SoundOffClaimsNoLockOutButStillShowsMessages)
{
    raise_event(10);
    raise_event(6);
    for (int s = 0; s < 8; s++)
        EXPECT_EQ(sample_last_played[s], 0) << s;
    EXPECT_STREQ(message_history[0], "Health Bonus! 0");
    EXPECT_STREQ(message_history[1], "You hit a Mine!");
}

// ---------------------------------------------------------------------------
// Messages
// ---------------------------------------------------------------------------

struct message_case { int n; const char *text; int timer; };

TEST_F(EventsTest, EventMessagesPrintTheirValues)
{
    // Item 7 is a bonus whose fields 7, 8 and 9 feed the messages. For event 24, field 7 of 25
    // shows as bomb #1 and field 9 of 37 as a 3-second fuse, and the timer becomes 120 + 37 = 157.
    event_item = 7;
    items[7][0] = ITEM_BONUS;
    items[7][7] = 25;       // health, or a bomb's damage range
    items[7][8] = -40;      // bullets
    items[7][9] = 37;       // time, or a bomb's fuse
    // Event 3 prints enemies_alive as it is (4), while event 13 prints one fewer (3).
    enemies_alive = 4;
    enemy_hit_type = ENEMY_VOVEVIDE;
    static const message_case cases[] = {
        { 2, "You got a key!", 120 },
        { 3, "4 enemies still alive!", 120 },
        { 5, "Door!", 120 },
        { 6, "Health Bonus! 25", 120 },
        { 7, "Bullet Bonus! -40", 120 },
        { 8, "Timer Bonus! 37", 120 },
        { 9, "Wahoo! You got a Free Man!", 200 },
        { 10, "You hit a Mine!", 120 },
        { 11, "You got shot!", 120 },
        { 12, "You got hit by VovEvide !", 120 },
        { 13, "VovEvide  killed!...3 enemies left", 120 },
        { 20, "No bullets!", 120 },
        { 23, "Enemy killed by bomb!", 120 },
        { 24, "#1 bomb with 3 second fuse", 157 },
        { 25, "Rocket!", 120 },
        { 29, "Bonus! (25 health) (-40 bullets)", 120 },
        { 30, "You got a Switch", 120 },
        { 31, "Rezurizo!", 120 },
    };
    for (const message_case &c : cases) {
        // Cleared before each event so the checked timer is the one that event set: most set 120,
        // and the free man sets 200.
        message_timer = 0;
        raise_event(c.n);
        EXPECT_STREQ(message_history[0], c.text) << c.n;
        EXPECT_EQ(message_timer, c.timer) << c.n;
    }
}

TEST_F(EventsTest, BombMessageDividesTowardZeroAndTimesByTheFuse)
{
    // Field 7 of 59 shows as bomb #2. Field 9 of -15 shows as -1 second, cut toward zero, and the
    // timer is 120 - 15 = 105.
    event_item = 499;
    items[499][7] = 59;
    items[499][9] = -15;
    raise_event(24);
    EXPECT_STREQ(message_history[0], "#2 bomb with -1 second fuse");
    EXPECT_EQ(message_timer, 105);
    // A fuse of INT_MAX would push 120 + fuse past the int range; instead the timer stops at
    // INT_MAX.
    items[499][9] = INT_MAX;
    raise_event(24);
    EXPECT_EQ(message_timer, INT_MAX);
}

TEST_F(EventsTest, OutOfRangeItemAndEnemyReadAsEmpty)
{
    // Slot 0 holds health 99, so an out-of-range index that fell back to slot 0 would print 99.
    // The expected 0 shows bad indexes read as an empty item, and event 24 then leaves the plain
    // timer of 120.
    items[0][7] = 99;
    static const int bad_items[] = { -1, MAX_ITEMS, INT_MIN, INT_MAX };
    for (int i : bad_items) {
        event_item = i;
        raise_event(6);
        EXPECT_STREQ(message_history[0], "Health Bonus! 0") << i;
        raise_event(24);
        EXPECT_EQ(message_timer, 120) << i;
    }
    // Types below zero or past the name table print an empty name between "by" and "!".
    static const int bad_types[] = { -1, 13, ENEMY_DYING, INT_MAX };
    for (int t : bad_types) {
        enemy_hit_type = t;
        raise_event(12);
        EXPECT_STREQ(message_history[0], "You got hit by !") << t;
    }
}

TEST_F(EventsTest, NamesAreDataNotFormats)
{
    // The doubled percent signs write the literal name %s%n%d into the table; it must appear as
    // written and not act as a format.
    snprintf(enemy_type_names[ENEMY_FLAPPER][0], sizeof enemy_type_names[0][0], "%%s%%n%%d");
    enemy_hit_type = ENEMY_FLAPPER;
    // Event 13 normally prints enemies_alive less one (4 gave 3), but INT_MIN is printed as
    // itself, so that subtraction does not wrap.
    enemies_alive = INT_MIN;
    raise_event(13);
    EXPECT_EQ(std::string(message_history[0]), "%s%n%d killed!...-2147483648 enemies left");
}

TEST_F(EventsTest, EventsWithoutAMessageOnlyCollapseTheHistory)
{
    static const int quiet[] = { 0, 1, 4, 14, 21, 22, 26, 27, 28, 32, -5, 1000 };
    for (int n : quiet) {
        strcpy(message_history[0], "A");
        strcpy(message_history[1], "A");
        strcpy(message_history[2], "B");
        message_timer = 9;
        raise_event(n);
        EXPECT_STREQ(message_history[0], "A") << n;
        EXPECT_STREQ(message_history[1], "B") << n;
        EXPECT_EQ(message_timer, 9) << n;
    }
}

// ---------------------------------------------------------------------------
// The history
// ---------------------------------------------------------------------------

TEST_F(EventsTest, PushMovesEveryLineDownAndKeepsLineZero)
{
    fill_history("L");
    push_message();
    EXPECT_STREQ(message_history[0], "L0");
    EXPECT_STREQ(message_history[1], "L0");
    EXPECT_STREQ(message_history[39], "L38");
}

TEST_F(EventsTest, RepeatedNewestLineIsRemovedAndLineThirtyNineStays)
{
    fill_history("L");
    remove_repeated_message();
    EXPECT_STREQ(message_history[0], "L0");        // different: nothing moves
    strcpy(message_history[1], "L0");
    remove_repeated_message();
    EXPECT_STREQ(message_history[0], "L0");
    EXPECT_STREQ(message_history[1], "L2");
    EXPECT_STREQ(message_history[38], "L39");
    EXPECT_STREQ(message_history[39], "L39");
}

TEST_F(EventsTest, HistoryKeepsTheNewestFortyMessages)
{
    event_item = 3;
    for (int k = 0; k < 45; k++) {
        items[3][9] = k;
        raise_event(8);
    }
    EXPECT_STREQ(message_history[0], "Timer Bonus! 44");
    EXPECT_STREQ(message_history[39], "Timer Bonus! 5");
}

// ---------------------------------------------------------------------------
// The sound switch and the samples
// ---------------------------------------------------------------------------

TEST_F(SoundTest, PlayingSkipsEmptyAndUnknownSlots)
{
    // No samples are loaded, so slots 0, 3 and 8 are empty, and -1, NUM_SAMPLES and INT_MAX lie
    // outside the table. Each call must be skipped without a crash.
    sound_on = 1;
    static const int slots[] = { 0, 3, 8, -1, NUM_SAMPLES, INT_MAX };
    for (int s : slots)
        play_event_sample(s, 255, 1000);
    raise_event(22);        // stop-first on an empty slot
    SUCCEED();
}

TEST_F(SoundTest, SwitchingOffRemovesSoundAndFreesTheSamples)
{
    sound_on = 1;
    // A 16-bit mono sample of 100 frames is put in slot 2 so that switching off has one to free.
    samples[2] = create_sample(16, 0, 22050, 100);
    toggle_sound();
    EXPECT_EQ(sound_on, 0);
    EXPECT_EQ(samples[2], nullptr);
    EXPECT_EQ(get_config_int("GAMECONTROLS", "sound_on", -1), 0);
    EXPECT_STREQ(menu_text[MENU_OPTIONS][7], "Sound:Off");
}

// Headless, install_sound may pick a driver that plays nothing, or fail;
// either way the switch, the configuration and the menu agree.
TEST_F(SoundTest, SwitchingOnLoadsWhatSamplesThereAreAndAgreesEverywhere)
{
    // Copies every sample file but the last one into ./snd, so the last slot, event 13's sample 8,
    // has no file. The names put one digit after snd0, which holds while the slot numbers stay
    // below 10.
    mkdir("snd", 0755);
    for (int s = 0; s < NUM_SAMPLES - 1; s++) {
        std::string name = "/snd/snd0" + std::to_string(s) + ".wav";
        write_bytes("." + name, read_bytes(VX_DATA_DIR + name));
    }
    for (int pass = 0; pass < 2; pass++) {      // a second start frees the first one's samples
        // Clearing sound_on first makes each toggle switch sound on; on the second pass the first
        // pass's samples are freed before loading again.
        sound_on = 0;
        toggle_sound();
        EXPECT_EQ(get_config_int("GAMECONTROLS", "sound_on", -1), sound_on);
        EXPECT_STREQ(menu_text[MENU_OPTIONS][7], sound_on ? "Sound:On" : "Sound:Off");
        if (sound_on) {
            EXPECT_NE(samples[0], nullptr);
            EXPECT_NE(samples[7], nullptr);
            EXPECT_EQ(samples[8], nullptr);
            // Raising event 13 must cope with its missing sample 8.
            raise_event(13);                    // its sample is missing
        } else {
            // When no driver starts, the switch stays off and the message says so.
            EXPECT_STREQ(last_message, "...Sound Card Not Found...");
        }
    }
    // Sound is switched off again so the test ends with it off.
    if (sound_on)
        toggle_sound();
    EXPECT_EQ(sound_on, 0);
}

TEST_F(SoundTest, BuiltSamplesLoadAndAreShort)
{
    for (int s = 0; s < NUM_SAMPLES; s++) {
        char name[256];
        snprintf(name, sizeof name, "%s/snd/snd%02d.wav", VX_DATA_DIR, s);
        SCOPED_TRACE(name);
        struct stat st;
        ASSERT_EQ(stat(name, &st), 0);
        EXPECT_LT(st.st_size, 50 * 1024);
        SAMPLE *spl = load_sample(name);
        ASSERT_NE(spl, nullptr);
        // At 22050 frames a second, 22050 / 20 = 1102 frames is 50 ms and 22050 frames is one
        // second; the sample must also be mono.
        EXPECT_GE(spl->len, 22050u / 20);       // at least 50 ms
        EXPECT_LE(spl->len, 22050u);
        EXPECT_EQ(spl->stereo, 0);
        destroy_sample(spl);
    }
}

// The rockets' sample loops: its last point runs on smoothly into its first.
TEST_F(SoundTest, RumbleLoopHasNoSeam)
{
    // The loop's seam, the jump from the last point back to the first, may be no larger than the
    // largest step between neighbouring points inside the sample.
    SAMPLE *spl = load_sample(VX_DATA_DIR "/snd/snd03.wav");
    ASSERT_NE(spl, nullptr);
    ASSERT_EQ(spl->bits, 16);
    // The 16-bit points are read as unsigned values, and only their differences are compared.
    const unsigned short *d = (const unsigned short *)spl->data;
    int seam = abs((int)d[spl->len - 1] - (int)d[0]);
    int largest_step = 0;
    for (unsigned i = 1; i < spl->len; i++)
        largest_step = std::max(largest_step, abs((int)d[i] - (int)d[i - 1]));
    EXPECT_LE(seam, largest_step);
    destroy_sample(spl);
}
