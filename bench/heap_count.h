// bench/heap_count.h: the heap that a benchmark's code holds. Every operator new and delete of
// the program goes through counters of the live and the peak number of bytes (as
// malloc_usable_size counts them); the benchmarks run on one thread.
#pragma once

#include <cstddef>

namespace lrexplain::bench {

std::size_t live_heap_bytes();
std::size_t peak_heap_bytes();
// Starts a new peak at the bytes live now.
void reset_heap_peak();

}  // namespace lrexplain::bench
