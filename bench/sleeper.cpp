// sleeper.cpp: a plain process that wakes every PERIOD milliseconds and does nothing else, the floor of a paced program's processor share.
#include <cstdio>
#include <cstdlib>
#include <ctime>

int main(int argc, char **argv)
{
    int period = argc == 2 ? atoi(argv[1]) : 0;
    if (period <= 0) {
        fprintf(stderr, "usage: vxsleeper PERIOD_MS\n");
        return 2;
    }
    timespec next;
    clock_gettime(CLOCK_MONOTONIC, &next);
    for (;;) {
        next.tv_nsec += period * 1000000L;
        while (next.tv_nsec >= 1000000000L) {
            next.tv_nsec -= 1000000000L;
            next.tv_sec++;
        }
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, NULL);
    }
}
