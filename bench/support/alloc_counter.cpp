// The counting behind alloc_counter.h: replacements of the global operator new and delete, and
// wrappers around glibc's own malloc entry points.
#include "bench/support/alloc_counter.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

// AddressSanitizer brings its own malloc; wrapping glibc's under it would hand the sanitizer
// memory it never gave out.
#if defined(__SANITIZE_ADDRESS__)
#define BENCH_WRAP_MALLOC 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Here the malloc wrappers drop out, and the operator new helpers raise the malloc count
// themselves.
#define BENCH_WRAP_MALLOC 0
#endif
#endif
#ifndef BENCH_WRAP_MALLOC
#define BENCH_WRAP_MALLOC 1
#endif

namespace {

// Both start from constant initialisation, so allocations made by other files' static initialisers
// are counted correctly too.
std::atomic<int64_t> g_new_calls{0};
std::atomic<int64_t> g_malloc_calls{0};

// Runs inside malloc itself, so it must not allocate. Relaxed order is enough because the tally
// guards no other data.
void Count(std::atomic<int64_t>& calls) {
  calls.fetch_add(1, std::memory_order_relaxed);
}

// One call adds one to each counter in either build. With the wrappers on, std::malloc lands in
// the malloc below, which counts it, so counting here as well would give two. A size of 0 becomes
// 1 because malloc(0) may return null, which OrThrow would take for failure.
void* Allocate(std::size_t size) noexcept {
  Count(g_new_calls);
#if !BENCH_WRAP_MALLOC
  Count(g_malloc_calls);
#endif
  return std::malloc(size ? size : 1);
}

void* AllocateAligned(std::size_t size, std::align_val_t align) noexcept {
  Count(g_new_calls);
#if !BENCH_WRAP_MALLOC
  Count(g_malloc_calls);
#endif
  // The size is rounded up to the next multiple: 20 bytes at alignment 16 gives 35 / 16 * 16 = 32.
  const auto a = static_cast<std::size_t>(align);
  // aligned_alloc wants a size that is a multiple of the alignment.
  return std::aligned_alloc(a, (size + a - 1) / a * a);
}

// Only the throwing forms pass through here; the nothrow forms hand the null back to their caller.
void* OrThrow(void* p) {
  if (!p) throw std::bad_alloc();
  return p;
}

}  // namespace

void* operator new(std::size_t size) {
  return OrThrow(Allocate(size));
}
void* operator new[](std::size_t size) {
  return OrThrow(Allocate(size));
}
void* operator new(std::size_t size, std::align_val_t align) {
  return OrThrow(AllocateAligned(size, align));
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return OrThrow(AllocateAligned(size, align));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, align);
}

// Each form of new above takes its memory from the malloc family, so plain free fits every delete,
// and the size and alignment arguments can be ignored. Frees are not counted.
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}

#if BENCH_WRAP_MALLOC
extern "C" {
// glibc's internal names for its allocator. The wrappers must call these, since calling malloc
// from malloc would recurse without end.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);

void* malloc(std::size_t size) noexcept {
  Count(g_malloc_calls);
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
  Count(g_malloc_calls);
  return __libc_calloc(count, size);
}
// Counts one per call, even when the block is resized in place.
void* realloc(void* p, std::size_t size) noexcept {
  Count(g_malloc_calls);
  return __libc_realloc(p, size);
}
void* memalign(std::size_t alignment, std::size_t size) noexcept {
  Count(g_malloc_calls);
  return __libc_memalign(alignment, size);
}
// Not counted here: memalign does it, and a second count would double each aligned allocation. The
// same holds for posix_memalign.
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
  return memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
  *out = memalign(alignment, size);
  // Failure is reported through the return value, as this function's callers expect, not through
  // errno.
  return *out ? 0 : ENOMEM;
}
void free(void* p) noexcept {
  __libc_free(p);
}
}
#endif

namespace bench {

int64_t Allocations(AllocationSource source) {
  const auto& calls = source == AllocationSource::kMalloc ? g_malloc_calls : g_new_calls;
  return calls.load(std::memory_order_relaxed);
}

// Keeps the name pointer without copying the text, so the name must outlive the counter; a string
// literal does.
AllocationCounter::AllocationCounter(benchmark::State& state, const char* name,
                                     AllocationSource source)
    : state_(state), name_(name), source_(source), start_(Allocations(source)) {}

// Must run after the benchmark loop, when the iteration count is final: 30 allocations over 10
// iterations store 3. The difference is taken before the counter is inserted, so the insertion is
// not measured. The floor of 1 avoids dividing by zero when the loop never ran.
AllocationCounter::~AllocationCounter() {
  const auto made = static_cast<double>(Allocations(source_) - start_);
  const auto iterations = static_cast<double>(std::max<int64_t>(1, state_.iterations()));
  state_.counters[name_] = benchmark::Counter(made / iterations);
}

void CountAllocations(benchmark::State& state, const AllocationsSince& since) {
  // Both read before the first counter is added: adding one allocates a map node.
  const auto news = static_cast<double>(Allocations(AllocationSource::kOperatorNew) - since.news);
  const auto mallocs = static_cast<double>(Allocations(AllocationSource::kMalloc) - since.mallocs);
  // The raw total is stored and the library divides it by the iterations when reporting, so 120
  // over 60 frames shows as 2.
  state.counters["allocs_per_frame"] = benchmark::Counter(news, benchmark::Counter::kAvgIterations);
  state.counters["mallocs_per_frame"] =
      benchmark::Counter(mallocs, benchmark::Counter::kAvgIterations);
}

}  // namespace bench
