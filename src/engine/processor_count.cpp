/*
 * Derives thread counts from the affinity mask, else from the online processors.
 */
#include "engine/processor_count.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>

int ProcessorCount() {
  cpu_set_t set;
  // The call fails where the kernel's mask outgrows cpu_set_t's 1024 processors.
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
  const long online = sysconf(_SC_NPROCESSORS_ONLN);
  return online > 0 ? int(online) : 1;
}

int ThreadsBesideTheWindow() {
  return std::max(ProcessorCount() - 1, 1);
}
