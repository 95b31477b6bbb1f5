// internal.h: what the platform layer's own files share: the clock, the hold on the library's thread and the programs' endings.
#ifndef VX_PLATFORM_INTERNAL_H
#define VX_PLATFORM_INTERNAL_H

long long monotonic_ns();               // the monotonic clock (waiting.cpp)

// The hold on the library's background thread (thread_hold.cpp).
void prepare_thread_hold();             // after each library start-up, on the main thread
int on_main_thread();
int begin_held_sleep(long long end_ns); // holds the thread for a sleep to end_ns; 0 when it may not
void end_held_sleep();                  // on waking: the window work up to now
void let_go_of_library_thread();        // main thread only
void window_system_gone();              // the connection broke: called on the thread that met it

// The programs' endings (endings.cpp).
void install_endings();                 // after each library start-up, on the main thread

#endif
