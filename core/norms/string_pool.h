#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace velor {

// Owns the texts of a loaded data set in a few large blocks, so that records can hold string_views
// that stay valid when the owner is moved. Repeated texts (resource names, units, chapter headings)
// are stored once when passed through intern().
class StringPool {
public:
    StringPool() = default;
    StringPool(StringPool&&) noexcept = default;
    StringPool& operator=(StringPool&&) noexcept = default;
    StringPool(const StringPool&) = delete;
    StringPool& operator=(const StringPool&) = delete;

    // A copy of the text, or the earlier copy of an equal text.
    std::string_view intern(std::string_view text);
    // A copy of the text, not shared.
    std::string_view store(std::string_view text);
    // Drops the table of interned texts; the texts stay. Call when no more texts will be added.
    void freeze();

    std::size_t bytes() const { return bytes_; }

private:
    std::vector<std::unique_ptr<char[]>> blocks_;
    char* free_ = nullptr;
    std::size_t left_ = 0;
    std::size_t bytes_ = 0;
    std::unordered_set<std::string_view> interned_;
};

}  // namespace velor
