#pragma once

// Which rows of a work item an edit can reach: after an edit only those are computed again, the
// others keep the results of the computation before it.

#include <cstdint>
#include <span>
#include <vector>

#include "core/worksheet/prepared_rows.h"
#include "core/worksheet/row_cache.h"

namespace velor {

// Two kinds of links. What may change with an edit is followed from the edited fields: a row's
// result (read by texts as "kl", "ttVL", ..., summed by its task or subtotal) and each of its
// fields that hold references (read by texts as "dai", "x", ...) are nodes, the result the first n
// nodes, the fields after them; a field's text read by another field, or a result read by one,
// is followed by that field, and a field changes its row's result. A row computed again also needs
// computed with it the rows whose passes its own passes follow: what it reads of a result that
// changes between passes depends on whether that row is final yet in the pass, and a task sums
// its lines as they are in each pass; those rows come out as before.
struct DoThiThamChieu {
    std::uint32_t n = 0;  // rows
    // Per field node (index - n): its row and where it is written.
    std::vector<std::uint32_t> fieldRow;
    std::vector<std::string_view> fieldKey;
    // The nodes that follow node k: follow[followFrom[k] .. followFrom[k + 1]).
    std::vector<std::uint32_t> followFrom;
    std::vector<std::uint32_t> follow;
    // The rows row k is computed with: with[withFrom[k] .. withFrom[k + 1]).
    std::vector<std::uint32_t> withFrom;
    std::vector<std::uint32_t> with;
    // A range read (a range reference, a subtotal's section): the results of the rows [first,
    // last], or their texts of field `key`, are followed by node `node`; its row is computed with
    // the rows `rows`, or with every row of the range whose result changes between passes when
    // `changing`.
    struct Doan {
        std::uint32_t first = 0;
        std::uint32_t last = 0;
        std::uint32_t node = 0;
        bool results = true;
        std::string_view key;
        bool changing = false;
        std::vector<std::uint32_t> rows;
    };
    std::vector<Doan> doan;
    // Single reads of a field's text whatever it holds: field `key` of row `row`, followed by
    // node `node`.
    struct DocChu {
        std::uint32_t row = 0;
        std::string_view key;
        std::uint32_t node = 0;
    };
    std::vector<DocChu> docChu;
    std::vector<std::uint8_t> doiTheoLuot;  // per row: its result may change between passes
    // False when some text reads the work item total, which every task changes.
    bool dungDuoc = true;

    // An edited row: its result, and its members (top-level keys) that changed.
    struct Sua {
        std::uint32_t row = 0;
        std::vector<std::string_view> keys;
    };
    // Marks in `reached` (one entry per row) the rows that may change with the edits and those to
    // compute with them.
    void reach(std::span<const Sua> edits, std::vector<std::uint8_t>& reached) const;
};

DoThiThamChieu doThiThamChieu(const BangDong& rows, std::span<const DongDaTinhPtr> entries);

}  // namespace velor
