#pragma once

// How many threads the workers get: the one rule for the map, Render picture and
// quindel-render. It counts the processors of the process's affinity mask (what `taskset` or a
// container allows), not the machine's.

// The processors this process may run on, at least one.
int ProcessorCount();

// The worker threads for work beside the window: the other processors, at least one, so that
// the window's thread keeps a core.
int ThreadsBesideTheWindow();
