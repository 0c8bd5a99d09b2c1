#pragma once

// A program linking `rimblade_counting_new` replaces global operator new and delete (every form)
// with malloc and free, counting the blocks each thread takes: the tests and benchmarks that prove
// play takes nothing from the heap read it.

#include <cstddef>

namespace counting_new {

// Blocks global operator new has handed out on the calling thread so far.
long long OnThisThread();

// Called with the size of each block before it is taken, on the thread taking it, while set
// (null: nothing is called). It may allocate itself; it must keep itself from recursing.
using Observer = void (*)(std::size_t size);
void Observe(Observer observer);

}  // namespace counting_new
