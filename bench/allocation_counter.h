#pragma once

// A benchmark that lists ../allocation_counter.cpp among its sources replaces the program's
// operator new and delete with counting ones, so allocations made anywhere inside a measured
// stretch (a frame, a tween update) show up.

namespace QfBench {

/// Heap allocations made by the whole program so far.
long Allocations();

}  // namespace QfBench
