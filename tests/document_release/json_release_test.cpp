#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "core/document/json.h"

// Freeing a value must work even when no memory is left, since it runs in destructors. This
// program's allocations are counted, and can be made to fail on demand, to see that happen. It is a
// program of its own because every form of operator new and delete is replaced for the whole
// program, libraries included.
namespace {

bool failAllocations = false;
long liveAllocations = 0;

}  // namespace

void* operator new(std::size_t size)
{
    if (failAllocations) {
        throw std::bad_alloc();
    }
    void* memory = std::malloc(size == 0 ? 1 : size);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    ++liveAllocations;
    return memory;
}

void operator delete(void* memory) noexcept
{
    if (memory != nullptr) {
        --liveAllocations;
        std::free(memory);
    }
}

void operator delete(void* memory, std::size_t /*size*/) noexcept
{
    operator delete(memory);
}

void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept
{
    try {
        return operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void operator delete(void* memory, const std::nothrow_t& /*tag*/) noexcept
{
    operator delete(memory);
}

namespace velor::json {
namespace {

TEST(JsonRelease, FreesEveryNodeWhenMemoryRunsOutWhileFreeing)
{
    const long before = liveAllocations;
    {
        // Wide enough that freeing it queues far more nodes than the worklist holds without
        // allocating; long keys and texts live in nodes of their own.
        std::vector<Value> rows;
        rows.reserve(2000);
        for (int i = 0; i < 2000; ++i) {
            rows.emplace_back(
                Object{{"dongKhoiLuongChiTiet", "Đào móng băng, đất cấp " + std::to_string(i)},
                       {"kl", Array::of({i, i + 1})}});
        }
        std::optional<Value> document{Object{{"hangMuc", Array(std::move(rows))}}};
        failAllocations = true;
        document.reset();
        failAllocations = false;
    }
    EXPECT_EQ(liveAllocations, before);
}

}  // namespace
}  // namespace velor::json
