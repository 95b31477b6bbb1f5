// internal.h: what the platform layer's own files share: the hold on the library's thread, the sleeps and the programs' endings.
#ifndef VX_PLATFORM_INTERNAL_H
#define VX_PLATFORM_INTERNAL_H

#include <csignal>
#include <ctime>

long long monotonic_ns();               // the monotonic clock (waiting.cpp)
timespec timespec_of(long long ns);     // a time on that clock, for the waits that take one

// The hold on the library's background thread (thread_hold.cpp).
void prepare_thread_hold();             // after each library start-up, on the main thread
int on_main_thread();
void send_to_main_thread(int sig);
int begin_held_sleep(long long end_ns); // holds the thread for a sleep to end_ns; 0 when it may not
void end_held_sleep();                  // on waking: the window work up to now
int library_thread_held();              // may be read in a signal handler
void let_go_of_library_thread();        // main thread only, outside the sleeps' own steps
void window_system_gone();              // the connection broke: called on the thread that met it

// The programs' endings (endings.cpp).
void install_endings();                 // after each library start-up, on the main thread
extern volatile sig_atomic_t inside_sleep;  // the main thread is in a sleep, which ends it on a quit signal
void end_if_quit_signalled();           // a quit signal came: shut down and end by it
void repeat_quit_signal();              // from the library's thread: send a waiting quit signal again
// Runs a program and waits for it; a quit signal meanwhile is passed on to
// it and ends us once it has gone. 1 with its wait status, 0 when it could
// not be run.
int run_watched_program(const char *path, char *const argv[], int *status);

#endif
