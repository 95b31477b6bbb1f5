// bench_frame.cpp: the time of one whole frame of play on the busiest level, beside copying one frame buffer.
#include "game/game.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>
#include <unistd.h>
#include <vector>

// The level of the data folder with the most items, enemies and lifts.
static int busiest_level()
{
    // Starts from level 1 with a count of -1, so the first level that loads always becomes the
    // best; the comparison is strict, so on a tie the lower level number wins.
    int best = 1, best_count = -1;
    for (int n = 1; n <= 999; n++) {
        // The search ends at the first level number that fails to load, so levels after a gap are
        // never considered.
        if (!load_level(n, 0))
            break;
        int count = level_header[HDR_ITEM_COUNT] + level_header[HDR_ENEMY_COUNT] +
                    level_header[HDR_LIFT_COUNT];
        if (count > best_count) {
            best = n;
            best_count = count;
        }
    }
    return best;
}

static void start_play(int w, int h)
{
    // Each call replaces the screen with a new one of the requested size, then rebuilds the game
    // bitmaps, sprites and layout after it, so both frame sizes can run in one process.
    if (screen)
        destroy_bitmap(screen);
    screen = create_bitmap_ex(8, w, h);
    destroy_game_bitmaps();
    create_game_bitmaps();
    load_sprit_file();
    set_screen_layout();
    // busiest_level loads levels itself, so the level is chosen before the state is set to load it
    // and start_level_from_state runs.
    current_level = busiest_level();
    game_state = state_load_level;
    lives = 5;
    health = 100.0f;
    ammo = 200;
    start_level_from_state();
}

// Microseconds to copy the bytes of one w x h frame buffer.
static double floor_microseconds(int w, int h)
{
    // The source is filled with 7 and the copy is repeated 2000 times, so the result is the
    // average time of one copy.
    std::vector<unsigned char> from((size_t)w * h, 7), to((size_t)w * h);
    const int copies = 2000;
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < copies; i++) {
        memcpy(to.data(), from.data(), to.size());
        // DoNotOptimize and ClobberMemory stop the compiler from dropping copies whose result is
        // never read.
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    std::chrono::duration<double, std::micro> t = std::chrono::steady_clock::now() - t0;
    return t.count() / copies;
}

static void whole_frame(benchmark::State &state)
{
    int w = (int)state.range(0), h = (int)state.range(1);
    start_play(w, h);
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // level_time and health are set to the same values before every frame, so each timed frame
        // starts from the same timer and health.
        level_time = 100000;
        health = 100.0f;
        run_frame();
    }
    // The whole loop is timed here to get microseconds per frame; x_floor divides that by the copy
    // time of a buffer of the same size, so 300 us per frame against a 50 us copy reports 6.
    std::chrono::duration<double, std::micro> t = std::chrono::steady_clock::now() - t0;
    double per_frame = t.count() / (double)state.iterations();
    state.counters["us_per_frame"] = per_frame;
    state.counters["x_floor"] = per_frame / floor_microseconds(w, h);
}
BENCHMARK(whole_frame)->Args({ 640, 480 })->Args({ 1024, 768 })->Unit(benchmark::kMicrosecond);

// The floor: copying the bytes of one frame buffer.
static void copy_frame_bytes(benchmark::State &state)
{
    size_t bytes = (size_t)state.range(0) * (size_t)state.range(1);
    std::vector<unsigned char> from(bytes, 7), to(bytes);
    for (auto _ : state) {
        memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(copy_frame_bytes)->Args({ 640, 480 })->Args({ 1024, 768 })->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    if (!platform_init_headless() || chdir(VX_DATA_DIR) != 0)
        return 1;
    messages_silenced = 1;
    // The config and menu texts are set before any benchmark runs, because start_play enters play
    // directly.
    set_config_data("", 0);
    init_menu_texts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
