#pragma once

// The rows a cost sheet built for its lines last time, reused by the next build of the same work
// item's sheet for every task whose lines did not change. The line sheets of a 10 000-row work
// item hold a hundred thousand rows; after a one-cell edit only the edited task's rows are built
// again, the others are shared with the page shown before (rows are immutable and shared anyway).
//
// A sheet builds exactly one row a line, and the rows of a block (a heading, or a task with all its
// lines) depend on nothing but the block's lines and the work item: such a block is reused when
// the previous list had a block starting with the same line id whose lines are all equal.

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/document/bo_nho_gan.h"
#include "sheets/builder.h"
#include "sheets/page.h"

namespace velor::sheets {

template <class Line>
struct DongDaLap {
    std::shared_ptr<const std::vector<Line>> lines;
    std::vector<DongPtr> rows;  // rows[k] was built for (*lines)[k]
};

// The last built rows of a few work items' sheets of one kind, shared between threads.
template <class Line>
class BoNhoDong {
public:
    std::shared_ptr<const DongDaLap<Line>> get(std::string_view workItemId)
    {
        const std::lock_guard lock(mutex_);
        for (const auto& [id, built] : entries_) {
            if (id == workItemId) {
                return built;
            }
        }
        return nullptr;
    }

    void put(std::string workItemId, std::shared_ptr<const DongDaLap<Line>> built)
    {
        const std::lock_guard lock(mutex_);
        std::erase_if(entries_, [&](const auto& entry) { return entry.first == workItemId; });
        if (entries_.size() >= kSoHangMuc) {
            entries_.erase(entries_.begin());
        }
        entries_.emplace_back(std::move(workItemId), std::move(built));
    }

    void clear()
    {
        const std::lock_guard lock(mutex_);
        entries_.clear();
    }

private:
    // The work item being edited and one other (a print or an export in between): a page of a
    // 10 000-row item holds a hundred megabytes of rows, so few are kept.
    static constexpr std::size_t kSoHangMuc = 2;
    std::mutex mutex_;
    std::vector<std::pair<std::string, std::shared_ptr<const DongDaLap<Line>>>> entries_;
};

// The one cache of a kind of line, listed with the memos (`forgetMemos`) and never destroyed.
template <class Line>
BoNhoDong<Line>& boNhoDongChung()
{
    static auto* instance = [] {
        auto* memo = new BoNhoDong<Line>;
        registerMemo([memo] { memo->clear(); });
        return memo;
    }();
    return *instance;
}

// Appends one row a line to `builder`: the rows of unchanged blocks from `previous`, the others
// by `build(k)` (which appends the row of line k). `startsBlock(line)` tells a block's first line.
// Returns the rows appended, one a line.
template <class Line, class StartsBlock, class Build>
std::vector<DongPtr> lapTheoKhoi(const std::vector<Line>& lines, const DongDaLap<Line>* previous,
                                 SheetBuilder& builder, StartsBlock startsBlock, Build build)
{
    const std::size_t first = builder.soDong();
    std::vector<DongPtr>& rows = builder.trang().dong;
    if (previous != nullptr && previous->lines.get() == &lines &&
        previous->rows.size() == lines.size()) {
        rows.insert(rows.end(), previous->rows.begin(), previous->rows.end());
        return previous->rows;
    }
    std::unordered_map<std::string_view, std::size_t> oldBlocks;
    const std::vector<Line>* old = previous != nullptr ? previous->lines.get() : nullptr;
    if (old != nullptr && old->size() == previous->rows.size()) {
        for (std::size_t k = 0; k < old->size(); ++k) {
            if (startsBlock((*old)[k])) {
                oldBlocks.emplace((*old)[k].id, k);
            }
        }
    }
    for (std::size_t begin = 0; begin < lines.size();) {
        std::size_t end = begin + 1;
        while (end < lines.size() && !startsBlock(lines[end])) {
            ++end;
        }
        bool reused = false;
        if (const auto found = oldBlocks.find(lines[begin].id); found != oldBlocks.end()) {
            const std::size_t from = found->second;
            const std::size_t count = end - begin;
            bool same = from + count <= old->size() &&
                        (from + count == old->size() || startsBlock((*old)[from + count]));
            for (std::size_t k = 0; same && k < count; ++k) {
                same = lines[begin + k] == (*old)[from + k];
            }
            if (same) {
                rows.insert(rows.end(), previous->rows.begin() + static_cast<std::ptrdiff_t>(from),
                            previous->rows.begin() + static_cast<std::ptrdiff_t>(from + count));
                reused = true;
            }
        }
        if (!reused) {
            for (std::size_t k = begin; k < end; ++k) {
                build(k);
            }
        }
        begin = end;
    }
    return std::vector<DongPtr>(rows.begin() + static_cast<std::ptrdiff_t>(first), rows.end());
}

// The page of `lines` for a work item, built by `build(lines, previous, &rows)` from the rows
// kept for the last page of the same work item; its own line rows are then kept in their place.
template <class Line, class Build>
Trang dungVoiDongCu(BoNhoDong<Line>& memo, std::shared_ptr<const std::vector<Line>> lines,
                    std::string workItemId, Build build)
{
    auto next = std::make_shared<DongDaLap<Line>>();
    next->lines = std::move(lines);
    const std::shared_ptr<const DongDaLap<Line>> previous = memo.get(workItemId);
    Trang page = build(*next->lines, previous.get(), &next->rows);
    if (!next->lines->empty() && next->rows.size() == next->lines->size()) {
        memo.put(std::move(workItemId), std::move(next));
    }
    return page;
}

}  // namespace velor::sheets
