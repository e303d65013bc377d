// How the process's heap treats large blocks during batches.
#pragma once

namespace zelu {

// A batch allocates and frees the same large buffers for every picture (the decoder's
// coefficient arrays, bitmaps, encoded files). Keeping freed memory in the heap instead of
// mapping fresh pages for each picture saves the page faults and the kernel's zeroing:
// a fifth of a resize batch's time. The runner calls this once at start-up; the memory
// stays with the process (at most the peak a run needed). The window, which stays open
// between batches, does not: there it kept some 60 MB after a run for 3 % of speed.
void KeepFreedMemoryForReuse();

// Gives the memory freed since back to the system: the window calls it after each run.
void ReturnFreedMemory();

}  // namespace zelu
