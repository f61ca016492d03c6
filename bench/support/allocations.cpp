/*
 * Replaces the global operator new and delete with malloc and free, and counts requests per
 * thread, so a caller compares two readings taken on its own thread.
 */
#include "bench/support/allocations.h"

#include <cstdlib>
#include <new>

namespace {

thread_local int64_t allocations = 0;

}  // namespace

int64_t tessaly::bench::Allocations() { return allocations; }

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ++allocations;
  // A request for zero bytes must still yield a non-null pointer, which malloc(0) does not
  // promise.
  return std::malloc(size > 0 ? size : 1);
}

void* operator new(std::size_t size) {
  if (void* memory = operator new(size, std::nothrow)) return memory;
  throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }

void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
