// Box2D's profile timer, stopped: every reading is 0 ms. The game never reads the world's
// profile, and the timer Box2D ships reads the wall clock several times per island per step.

#include <box2d/b2_timer.h>

b2Timer::b2Timer() {
    Reset();
}

void b2Timer::Reset() {
#if defined(__linux__) || defined(__APPLE__)
    m_start_sec = 0;
    m_start_usec = 0;
#endif
}

float b2Timer::GetMilliseconds() const {
    return 0.0f;
}
