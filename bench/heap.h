#pragma once

// The bytes the programs' allocator holds for live objects right now. The programs allocate
// through tcmalloc, whose heap mallinfo2() does not see; tcmalloc answers through its extension.
// The symbol is weak so that a build without tcmalloc still links, and then the figure is
// reported as unreadable rather than as zero.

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

}  // namespace velor::bench
