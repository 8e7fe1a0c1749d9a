// Wakeup: wakes one sleeping thread from any thread, the sound device's included: Post() never
// allocates, locks or waits (a POSIX semaphore: at most a futex wake), and a post made before
// the sleeper got to WaitFor() is never lost.
// Threads: Post() from any thread; WaitFor() from the one sleeping thread.
#pragma once

#include <semaphore.h>

#include <cerrno>
#include <ctime>

namespace zv::audio {

class Wakeup {
  public:
    Wakeup() { sem_init(&sem_, 0, 0); }
    ~Wakeup() { sem_destroy(&sem_); }
    Wakeup(const Wakeup&) = delete;
    Wakeup& operator=(const Wakeup&) = delete;

    void Post() { sem_post(&sem_); }

    // Sleeps until a post or for ms milliseconds (0: looks only); the posts made meanwhile count
    // as one. True when there was a post.
    bool WaitFor(int ms) {
        bool posted = false;
        if (ms > 0) {
            timespec until{};
            clock_gettime(CLOCK_MONOTONIC, &until);
            until.tv_nsec += long(ms) * 1000000L;
            until.tv_sec += until.tv_nsec / 1000000000L;
            until.tv_nsec %= 1000000000L;
            int r;
            while ((r = sem_clockwait(&sem_, CLOCK_MONOTONIC, &until)) != 0 && errno == EINTR) {
            }
            posted = r == 0;
        }
        while (sem_trywait(&sem_) == 0) posted = true;
        return posted;
    }

  private:
    sem_t sem_;
};

}  // namespace zv::audio
