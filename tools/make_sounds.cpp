// make_sounds.cpp: the game's sound samples, synthesized into snd/snd00.wav .. snd/snd08.wav.
#include "vx.h"
#include "tools/tools.h"

#include <cmath>
#include <cstdio>

enum { RATE = 22050, MAX_LENGTH = RATE * 2, SOUND_COUNT = 9 };

static const float two_pi = 6.28318530718f;

static float wave[MAX_LENGTH];
static float loop_source[MAX_LENGTH];

// ---------------------------------------------------------------------------
// Building blocks
// ---------------------------------------------------------------------------

// Noise from a fixed seed, so every build writes the same files.
static unsigned noise_state;

static void seed_noise(unsigned seed)
{
    noise_state = seed ? seed : 1;
}

static float noise()
{
    noise_state ^= noise_state << 13;
    noise_state ^= noise_state >> 17;
    noise_state ^= noise_state << 5;
    return (float)(noise_state & 0xffff) / 32767.5f - 1.0f;
}

static int length_of(float seconds)
{
    int n = (int)(seconds * RATE);
    return n < MAX_LENGTH ? n : MAX_LENGTH;
}

static float seconds_at(int i)
{
    return (float)i / RATE;
}

// An exponential glide from f0 to f1 over `span` seconds, then f1.
static float glide(float f0, float f1, float t, float span)
{
    if (t >= span)
        return f1;
    return f0 * powf(f1 / f0, t / span);
}

// A quick rise, so no sound starts with a click.
static float attack(float t, float span)
{
    return t < span ? t / span : 1.0f;
}

static float triangle(float phase)
{
    float p = phase / two_pi;
    p -= floorf(p);
    return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
}

static void clear_wave(int n)
{
    for (int i = 0; i < n; i++)
        wave[i] = 0.0f;
}

// ---------------------------------------------------------------------------
// The nine sounds
// ---------------------------------------------------------------------------

// 0: a short laser zap falling from a high whistle.
static int make_shot()
{
    int n = length_of(0.16f);
    float phase = 0.0f;
    for (int i = 0; i < n; i++) {
        float t = seconds_at(i);
        phase += two_pi * glide(1700.0f, 260.0f, t, 0.16f) / RATE;
        float tone = 0.7f * sinf(phase) + 0.3f * sinf(2.0f * phase);
        wave[i] = tone * attack(t, 0.002f) * expf(-t / 0.06f);
    }
    return n;
}

// 1: a long falling tone with a slight wobble.
static int make_death()
{
    int n = length_of(0.8f);
    float phase = 0.0f;
    for (int i = 0; i < n; i++) {
        float t = seconds_at(i);
        float f = glide(660.0f, 110.0f, t, 0.8f) * (1.0f + 0.03f * sinf(two_pi * 6.0f * t));
        phase += two_pi * f / RATE;
        float fade = t < 0.55f ? 1.0f : (0.8f - t) / 0.25f;
        wave[i] = triangle(phase) * attack(t, 0.005f) * fade;
    }
    return n;
}

// A plucked note starting at `start` seconds, added to the wave.
static void add_note(int n, float start, float f, float amp, float tau)
{
    for (int i = length_of(start); i < n; i++) {
        float t = seconds_at(i) - start;
        float phase = two_pi * f * t;
        float tone = sinf(phase) + 0.3f * sinf(2.0f * phase);
        wave[i] += amp * tone * attack(t, 0.003f) * expf(-t / tau);
    }
}

// 2: a rising major arpeggio.
static int make_bonus()
{
    static const float notes[4] = { 523.25f, 659.25f, 783.99f, 1046.50f };
    int n = length_of(0.5f);
    clear_wave(n);
    for (int k = 0; k < 4; k++)
        add_note(n, 0.08f * k, notes[k], 1.0f, k == 3 ? 0.15f : 0.09f);
    return n;
}

// 3: a rumble for flying rockets and blasts that loops without a seam. Noise
// made longer than the loop is cross-faded at the start into its own
// continuation; the steady tones repeat a whole number of times per loop.
static int make_rumble_loop()
{
    int n = length_of(0.6f), fade = length_of(0.1f);
    seed_noise(0x5eed0003u);
    float low = 0.0f, lower = 0.0f, last_in = 0.0f, last_out = 0.0f;
    for (int i = 0; i < n + fade; i++) {
        low += 0.08f * (noise() - low);
        lower += 0.02f * (low - lower);
        // Removes the slow drift that filtered noise has.
        last_out = lower - last_in + 0.995f * last_out;
        last_in = lower;
        loop_source[i] = 6.0f * last_out;
    }
    for (int i = 0; i < n; i++) {
        float noise_part = loop_source[i];
        if (i < fade) {
            float w = (float)i / fade;
            noise_part = w * loop_source[i] + (1.0f - w) * loop_source[n + i];
        }
        float cycle = (float)i / n;
        float hum = 0.35f * sinf(two_pi * 33.0f * cycle) + 0.2f * sinf(two_pi * 49.0f * cycle);
        float swell = 1.0f + 0.25f * sinf(two_pi * 3.0f * cycle);
        wave[i] = (noise_part + hum) * swell;
    }
    return n;
}

// 4: a two-note bell chime.
static int make_chime()
{
    int n = length_of(0.75f);
    clear_wave(n);
    static const float notes[2] = { 880.0f, 1318.51f };
    for (int k = 0; k < 2; k++) {
        float start = 0.11f * k;
        for (int i = length_of(start); i < n; i++) {
            float t = seconds_at(i) - start;
            float p = two_pi * notes[k] * t;
            float bell = sinf(p) * expf(-t / 0.28f) + 0.35f * sinf(2.0f * p) * expf(-t / 0.14f)
                         + 0.2f * sinf(2.76f * p) * expf(-t / 0.06f);
            wave[i] += bell * attack(t, 0.002f);
        }
    }
    return n;
}

// 5: an explosion: a noise burst that darkens as it dies, over a low thump.
static int make_explosion()
{
    int n = length_of(0.8f);
    seed_noise(0x5eed0005u);
    float low = 0.0f, phase = 0.0f;
    for (int i = 0; i < n; i++) {
        float t = seconds_at(i);
        float cutoff = 0.03f + 0.45f * expf(-t / 0.12f);
        low += cutoff * (noise() - low);
        phase += two_pi * glide(70.0f, 30.0f, t, 0.4f) / RATE;
        float thump = 0.8f * sinf(phase) * expf(-t / 0.15f);
        wave[i] = (1.6f * low * expf(-t / 0.32f) + thump) * attack(t, 0.003f);
    }
    return n;
}

// 6: a dull thud for being hit.
static int make_thud()
{
    int n = length_of(0.22f);
    seed_noise(0x5eed0006u);
    float low = 0.0f, phase = 0.0f;
    for (int i = 0; i < n; i++) {
        float t = seconds_at(i);
        phase += two_pi * glide(160.0f, 45.0f, t, 0.12f) / RATE;
        low += 0.2f * (noise() - low);
        float click = 0.6f * low * expf(-t / 0.012f);
        wave[i] = (sinf(phase) * expf(-t / 0.06f) + click) * attack(t, 0.001f);
    }
    return n;
}

// 7: a harsh buzz for mines and enemies touching the player.
static int make_buzz()
{
    int n = length_of(0.3f);
    float low = 0.0f;
    for (int i = 0; i < n; i++) {
        float t = seconds_at(i);
        float a = 98.0f * t, b = 147.0f * t;
        float saw = 2.0f * (a - floorf(a)) - 1.0f + 0.7f * (2.0f * (b - floorf(b)) - 1.0f);
        low += 0.25f * (saw - low);
        float tremolo = 0.75f + 0.25f * sinf(two_pi * 25.0f * t);
        float release = t < 0.24f ? 1.0f : (0.3f - t) / 0.06f;
        wave[i] = low * tremolo * attack(t, 0.005f) * release;
    }
    return n;
}

// 8: a pop with a crunch for a killed enemy.
static int make_pop()
{
    int n = length_of(0.28f);
    seed_noise(0x5eed0008u);
    float low = 0.0f, phase = 0.0f;
    for (int i = 0; i < n; i++) {
        float t = seconds_at(i);
        phase += two_pi * glide(900.0f, 180.0f, t, 0.1f) / RATE;
        low += 0.35f * (noise() - low);
        float pop = sinf(phase) * expf(-t / 0.05f);
        float crunch = 0.7f * low * expf(-t / 0.07f);
        wave[i] = (pop + crunch) * attack(t, 0.002f);
    }
    return n;
}

static int render_sound(int s)
{
    switch (s) {
    case 0: return make_shot();
    case 1: return make_death();
    case 2: return make_bonus();
    case 3: return make_rumble_loop();
    case 4: return make_chime();
    case 5: return make_explosion();
    case 6: return make_thud();
    case 7: return make_buzz();
    default: return make_pop();
    }
}

// ---------------------------------------------------------------------------
// Finishing and writing
// ---------------------------------------------------------------------------

// Scales the loudest point to 85% of full scale; a short fade-out ends the
// one-shot sounds cleanly (the loop must keep its ends as they are).
static void finish_wave(int n, int fade_out)
{
    float peak = 0.0f;
    for (int i = 0; i < n; i++)
        peak = fmaxf(peak, fabsf(wave[i]));
    float gain = peak > 0.0f ? 0.85f / peak : 0.0f;
    int fade = fade_out ? length_of(0.005f) : 0;
    for (int i = 0; i < n; i++) {
        float g = gain;
        if (i >= n - fade)
            g *= (float)(n - 1 - i) / fade;
        wave[i] *= g;
    }
}

static void put_u16(FILE *f, unsigned v)
{
    fputc(v & 0xff, f);
    fputc((v >> 8) & 0xff, f);
}

static void put_u32(FILE *f, unsigned v)
{
    put_u16(f, v & 0xffff);
    put_u16(f, v >> 16);
}

// A 16-bit mono PCM WAV file.
static void write_wav_data(FILE *f, int n)
{
    unsigned data_bytes = (unsigned)n * 2;
    fputs("RIFF", f);
    put_u32(f, 36 + data_bytes);
    fputs("WAVEfmt ", f);
    put_u32(f, 16);
    put_u16(f, 1);              // PCM
    put_u16(f, 1);              // mono
    put_u32(f, RATE);
    put_u32(f, RATE * 2);       // bytes a second
    put_u16(f, 2);              // bytes a frame
    put_u16(f, 16);             // bits a sample
    fputs("data", f);
    put_u32(f, data_bytes);
    for (int i = 0; i < n; i++) {
        long v = lrintf(wave[i] * 32767.0f);
        v = v > 32767 ? 32767 : (v < -32768 ? -32768 : v);
        put_u16(f, (unsigned)(v & 0xffff));
    }
}

static int write_sound(int s)
{
    char name[32], temp[64];
    snprintf(name, sizeof name, "snd/snd%02d.wav", s);
    int n = render_sound(s);
    finish_wave(n, s != 3);
    FILE *f = begin_file_write(name, "wb", temp, sizeof temp);
    if (!f)
        return 0;
    write_wav_data(f, n);
    return end_file_write(f, temp, name);
}

int make_sounds()
{
    for (int s = 0; s < SOUND_COUNT; s++)
        if (!write_sound(s))
            return 0;
    return 1;
}
