// sound.cpp: sound start-up, the samples and the sound switch.
#include "game/game.h"

#include <cstdio>

SAMPLE *samples[NUM_SAMPLES];
int sound_on;

// Sets the switch, remembers it in the configuration and shows it in the options menu.
static void set_sound_switch(int on)
{
    sound_on = on;
    set_config_int("GAMECONTROLS", "sound_on", on);
    set_menu_line(MENU_OPTIONS, 7, "%s", on ? "Sound:On" : "Sound:Off");
}

// A missing file leaves its slot NULL; playing skips it.
static void load_samples()
{
    for (int s = 0; s < NUM_SAMPLES; s++) {
        char name[32];
        snprintf(name, sizeof name, "snd/snd%02d.wav", s);
        samples[s] = load_sample(name);
    }
}

void free_samples()
{
    for (int s = 0; s < NUM_SAMPLES; s++) {
        if (samples[s])
            destroy_sample(samples[s]);
        samples[s] = NULL;
    }
}

void init_sound()
{
    // Samples of an earlier start would otherwise be lost.
    free_samples();
    show_message_centre(screen_width() / 2, screen_height() / 2, 10, "Initializing Sound Card");
    if (install_sound(DIGI_AUTODETECT, MIDI_NONE, NULL) == 0) {
        set_sound_switch(1);
        load_samples();
        return;
    }
    set_sound_switch(0);
    clear_message_area(0, 0, screen_width() - 1, screen_height() - 1, 0);
    show_message_centre(screen_width() / 2, screen_height() * 174 / 200, 10,
                        "...Sound Card Not Found...");
    pause_ms(2000);
}

void toggle_sound()
{
    if (sound_on) {
        remove_sound();
        free_samples();
        set_sound_switch(0);
        return;
    }
    set_sound_switch(1);
    init_sound();
}

void play_event_sample(int s, int volume, int freq)
{
    if (!sound_on || s < 0 || s >= NUM_SAMPLES || !samples[s])
        return;
    play_sample(samples[s], volume, 127, freq, 0);
}
