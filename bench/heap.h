#pragma once

// The bytes the programs' allocator holds for live objects right now. The programs allocate
// through tcmalloc, whose heap mallinfo2() does not see; tcmalloc answers through its extension.
// The symbol is weak so that a build without tcmalloc still links, and then the figure is
// reported as unreadable rather than as zero.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <optional>

extern "C" int MallocExtension_GetNumericProperty(const char* property, std::size_t* value)
    __attribute__((weak));

namespace velor::bench {

inline std::optional<std::size_t> heapAllocatedBytes()
{
    std::size_t bytes = 0;
    if (MallocExtension_GetNumericProperty == nullptr ||
        MallocExtension_GetNumericProperty("generic.current_allocated_bytes", &bytes) == 0) {
        return std::nullopt;
    }
    return bytes;
}

// How much the heap grew since this was made. When the allocator cannot tell, the benchmark is
// marked failed and readable() is false.
class HeapGrowth {
public:
    explicit HeapGrowth(benchmark::State& state) : start_(heapAllocatedBytes())
    {
        if (!start_) {
            state.SkipWithError("the allocator does not report its heap (is tcmalloc linked?)");
        }
    }

    bool readable() const { return start_.has_value(); }

    // Signed: what other objects free meanwhile can make the difference negative.
    double bytes() const
    {
        return static_cast<double>(heapAllocatedBytes().value_or(0)) -
               static_cast<double>(start_.value_or(0));
    }

private:
    std::optional<std::size_t> start_;
};

}  // namespace velor::bench
