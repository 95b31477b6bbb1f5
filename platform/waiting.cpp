// waiting.cpp: the millisecond clock and sleeping to a deadline.
#include "platform/internal.h"
#include "platform/platform.h"

#include <cerrno>
#include <ctime>
#include <sched.h>

// A sleep shorter than this is not worth holding the library's thread for.
enum { SHORTEST_HELD_SLEEP_NS = 2000000 };

long long monotonic_ns()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

timespec timespec_of(long long t)
{
    timespec ts = { (time_t)(t / 1000000000LL), (long)(t % 1000000000LL) };
    return ts;
}

// Tick 0: the first time anybody asks.
static long long clock_origin_ns()
{
    static long long origin = monotonic_ns();
    return origin;
}

int tick_counter()
{
    return (int)((monotonic_ns() - clock_origin_ns()) / 1000000);
}

// A quit signal breaks the sleep and ends the program here.
static void sleep_to(long long t)
{
    timespec until = timespec_of(t);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, NULL) == EINTR)
        end_if_quit_signalled();
}

static void sleep_until_ns(long long t)
{
    inside_sleep = 1;
    end_if_quit_signalled();
    if (t - monotonic_ns() > SHORTEST_HELD_SLEEP_NS && begin_held_sleep(t)) {
        sleep_to(t);
        end_held_sleep();
    } else {
        sleep_to(t);
    }
    end_if_quit_signalled();
    inside_sleep = 0;
}

void sleep_until_tick(int tick)
{
    sleep_until_ns(clock_origin_ns() + tick * 1000000LL);
}

void sleep_ms(int ms)
{
    if (ms <= 0) {
        sched_yield();
        return;
    }
    sleep_until_ns(monotonic_ns() + ms * 1000000LL);
}

void poll_pause()
{
    sleep_ms(POLL_MS);
}
