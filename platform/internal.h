// internal.h: what the platform layer's own files share: the clock and the hold on the library's background thread.
#ifndef VX_PLATFORM_INTERNAL_H
#define VX_PLATFORM_INTERNAL_H

long long monotonic_ns();               // the monotonic clock (waiting.cpp)

// The hold on the library's background thread (thread_hold.cpp).
int begin_held_sleep(long long end_ns); // holds the thread for a sleep to end_ns; 0 when it may not
void end_held_sleep();                  // on waking: the window work up to now

#endif
