#pragma once

// The inside of a loaded library, shared by the loader and the library's queries.

#include "core/norms/dinh_muc.h"
#include "core/norms/search_index.h"
#include "core/norms/string_pool.h"
#include "core/norms/thu_vien.h"
#include "core/norms/thuyet_minh.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velor {

// The explanations, fetched on first use and then kept; a fetch that got no answer is forgotten so
// that the next call tries again.
class NotesCache {
public:
    explicit NotesCache(NotesSource source) : source_(std::move(source)) {}
    std::optional<std::vector<ThuyetMinh>> notesFor(std::string_view code);

private:
    NotesSource source_;
    std::mutex mutex_;
    std::shared_ptr<const BangThuyetMinh> table_;
};

struct ThuVien::Data {
    StringPool pool;
    std::string_view bo;
    std::vector<HaoPhi> mixLines;  // components of every mix, referred to by capPhoi spans
    std::vector<HaoPhi> lines;     // consumption lines of every entry, referred to by haoPhi spans
    std::vector<DinhMuc> entries;
    std::unordered_map<std::string_view, std::uint32_t> byCode;
    SearchIndex index;
    std::shared_ptr<NotesCache> notes;
};

}  // namespace velor
