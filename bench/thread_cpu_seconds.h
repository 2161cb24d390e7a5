#pragma once

// The processor time of the calling thread: on a machine shared with others, one thread's
// work is measured by what it used, not by how long it waited for a core.

#include <time.h>

inline double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

template <class TWork>
double ThreadCpuSeconds(TWork work) {
  const double start = ThreadSeconds();
  work();
  return ThreadSeconds() - start;
}
