/*
 * Builds a graph of which rows and texts read which others, and walks it to find the rows to
 * compute again after edits. Nodes below n are row results; node n + f is text field f. `follow`
 * links lead from a node to what depends on it, `with` links from a row to rows that must be
 * evaluated alongside it in the passes. Ranges stay single entries instead of one link per row.
 * Builder collects the reads, settles which texts depend on evaluation order, then makes the
 * links; reach walks `follow` from the edits and then `with` from the rows found.
 */
#include "core/worksheet/reference_graph.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>

#include "core/worksheet/row_fields.h"

namespace velor {
namespace {

// The columns whose value is a row's computed result; every other column is one of its texts.
bool readsResult(std::string_view column)
{
    static constexpr std::string_view kResults[] = {"kl",  "klMot", "dgVL", "dgNC",
                                                    "dgM", "ttVL",  "ttNC", "ttM"};
    return std::find(std::begin(kResults), std::end(kResults), column) != std::end(kResults);
}

// One field of a row holding references: a member of the row or of one of its objects.
struct Field {
    std::uint32_t row = 0;
    std::string_view key;
    std::string_view sub;
};

// One read written in a field: a reference or a range of them.
struct Read {
    std::uint32_t reader = 0;
    std::uint32_t field = 0;  // where it is written
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    bool result = false;  // the rows' results, else their texts
    bool range = false;
    std::string_view column;
    // A read of texts: the field read, and for a single one that field's node when it holds
    // references.
    std::string_view key;
    std::string_view sub;
    std::optional<std::uint32_t> target;
};

// Where a reference points. `position` is empty when it leads to no row, and such a reference
// makes no read.
struct Target {
    std::optional<std::uint32_t> position;
    std::string_view column;
};

// The field a text column of a row is read from (as the cell context reads it).
std::pair<std::string_view, std::string_view> fieldOfColumn(std::string_view column)
{
    static constexpr std::string_view kOwn[] = {"sl", "dai", "rong", "cao", "heSoCK"};
    if (std::find(std::begin(kOwn), std::end(kOwn), column) != std::end(kOwn)) {
        return {column, {}};
    }
    // The position in this list is also the index into kGroupKeys, so both must keep the same
    // group order: "hsNC" is at 1 and gives field "heSo" with sub kGroupKeys[1].
    static constexpr std::string_view kFactors[] = {"hsVL", "hsNC", "hsM"};
    for (std::size_t g = 0; g < 3; ++g) {
        if (column == kFactors[g]) {
            return {"heSo", kGroupKeys[g]};
        }
    }
    return {"oNhap", column};
}

// Serves for one build: the finished graph is moved out of it. It keeps a reference to the table
// and a span of the entries, so both must outlive it.
class Builder {
public:
    Builder(const BangDong& rows, std::span<const DongDaTinhPtr> entries)
        : rows_(rows), entries_(entries), n_(static_cast<std::uint32_t>(rows.dong.size()))
    {
    }

    DoThiThamChieu build()
    {
        graph_.doiTheoLuot.assign(n_, 0);
        for (const std::uint32_t i : rows_.dienGiaiDoi) {
            graph_.doiTheoLuot[i] = 1;
        }
        for (const std::uint32_t i : rows_.tongDoi) {
            graph_.doiTheoLuot[i] = 1;
        }
        // changing_ needs the flags of both lists, and findOrderDependent needs changing_; link in
        // turn relies on the settled marks in impure_.
        changing_ = countsOf([&](std::uint32_t k) { return graph_.doiTheoLuot[k] != 0; });
        collectReads();
        findOrderDependent();
        link();
        return std::move(graph_);
    }

private:
    Target resolve(std::string_view reference)
    {
        const std::size_t bang = reference.find('!');
        const std::string_view id = reference.substr(0, bang);
        // The text before '!' is the row id and the text after it the column. Without a '!' the
        // column is empty, which readsResult takes as a read of a text.
        const std::string_view column =
            bang == std::string_view::npos ? std::string_view() : reference.substr(bang + 1);
        // This id stands for no single row that could be linked, so the graph as a whole is
        // flagged through dungDuoc rather than just losing one read.
        if (id == "__thm__") {
            graph_.dungDuoc = false;
            return {};
        }
        if (id.starts_with("__dau_")) {
            return {};
        }
        const std::optional<std::size_t> found = rows_.chiMuc->find(id);
        if (!found) {
            return {};
        }
        return {static_cast<std::uint32_t>(*found), column};
    }

    std::uint32_t fieldIndex(std::uint32_t row, std::string_view key, std::string_view sub)
    {
        // The search may run to the end of fields_ because rows are collected in order, so the
        // fields from firstField_[row] on all belong to this row. Reusing a match keeps each (row,
        // key, sub) to one node.
        for (std::uint32_t f = firstField_[row]; f < fields_.size(); ++f) {
            if (fields_[f].key == key && fields_[f].sub == sub) {
                return f;
            }
        }
        fields_.push_back(Field{row, key, sub});
        return static_cast<std::uint32_t>(fields_.size() - 1);
    }

    void collectReads()
    {
        firstField_.assign(n_ + 1, 0);
        for (std::uint32_t r = 0; r < n_; ++r) {
            firstField_[r] = static_cast<std::uint32_t>(fields_.size());
            const std::vector<ThamChieuViet>& written = entries_[r]->thamChieuViet;
            for (std::size_t k = 0; k < written.size(); ++k) {
                const std::uint32_t field = fieldIndex(r, written[k].field, written[k].sub);
                const Target target = resolve(written[k].text);
                // The start of a range is recorded as a single read too, and so is its end when
                // the loop reaches it; the range read below comes on top of them.
                if (target.position) {
                    reads_.push_back(Read{r,
                                          field,
                                          *target.position,
                                          *target.position,
                                          readsResult(target.column),
                                          false,
                                          target.column,
                                          {},
                                          {},
                                          {}});
                }
                if (written[k].rangeWithNext && k + 1 < written.size()) {
                    const Target end = resolve(written[k + 1].text);
                    if (target.position && end.position) {
                        // A range may be written bottom up: from row 7 to row 4 becomes first 4,
                        // last 7. The column is taken from the reference written first.
                        const auto [first, last] = std::minmax(*target.position, *end.position);
                        reads_.push_back(Read{r,
                                              field,
                                              first,
                                              last,
                                              readsResult(target.column),
                                              true,
                                              target.column,
                                              {},
                                              {},
                                              {}});
                    }
                }
            }
        }
        // Closes the last row's span, so that fieldAt can use firstField_[k + 1] for every row.
        firstField_[n_] = static_cast<std::uint32_t>(fields_.size());
        impure_.assign(fields_.size(), 0);
        // Targets are looked up in a second loop because a read may point to a row further down,
        // whose fields are not collected until the first loop ends.
        for (Read& read : reads_) {
            if (!read.result) {
                std::tie(read.key, read.sub) = fieldOfColumn(read.column);
                if (!read.range) {
                    read.target = fieldAt(read.first, read.key, read.sub);
                }
            }
        }
    }

    // The field of row k written as (key, sub), if it holds references.
    std::optional<std::uint32_t> fieldAt(std::uint32_t k, std::string_view key,
                                         std::string_view sub) const
    {
        for (std::uint32_t f = firstField_[k]; f < firstField_[k + 1]; ++f) {
            if (fields_[f].key == key && fields_[f].sub == sub) {
                return f;
            }
        }
        return std::nullopt;
    }

    // Whether what the read gives depends on when in a pass it is evaluated.
    bool orderDependent(const Read& read)
    {
        if (read.result) {
            // Compares counts of changing rows before each end: for rows 2 to 4, changing_[5] >
            // changing_[2] means at least one of the three changes between passes.
            return changing_[read.last + 1] > changing_[read.first];
        }
        if (!read.range) {
            // A text without references has no node and hence no target, so reading it on its own
            // gives the same value at any moment of a pass.
            return read.target && impure_[*read.target] != 0;
        }
        const std::vector<std::uint32_t>& impure = impureRows(read.key, read.sub);
        // The first order dependent owner at or after `first` decides: if it lies beyond `last`,
        // the range has none.
        const auto from = std::lower_bound(impure.begin(), impure.end(), read.first);
        return from != impure.end() && *from <= read.last;
    }

    // A text that reads a result changing between passes gets its value from the pass before or,
    // once that row is final, from this one: which depends on when in the pass it is evaluated.
    // So does a text that reads such a text.
    void findOrderDependent()
    {
        // Repeats until a round marks nothing. Marks are only ever added, so this ends after at
        // most one round more than there are fields.
        bool grown = true;
        while (grown) {
            grown = false;
            // Lists kept from the round before lack the fields marked since. Within a round a list
            // may also go stale, which the next round makes good; the last round marks nothing, so
            // the lists it leaves are exact and link can use them.
            impureRows_.clear();
            for (const Read& read : reads_) {
                if (!impure_[read.field] && orderDependent(read)) {
                    impure_[read.field] = 1;
                    grown = true;
                }
            }
        }
    }

    // In row order, the rows whose field (key, sub) is order dependent.
    const std::vector<std::uint32_t>& impureRows(std::string_view key, std::string_view sub)
    {
        // The lists are cached per (key, sub). The returned reference holds only until a later
        // call adds a list, since impureRows_ may then reallocate, so callers finish with it
        // first.
        for (const auto& kept : impureRows_) {
            if (kept.key == key && kept.sub == sub) {
                return kept.rows;
            }
        }
        ImpureRows& made = impureRows_.emplace_back(ImpureRows{key, sub, {}});
        // fields_ is in row order with one entry per (row, key, sub), so the list comes out
        // ascending without repeats, as the binary searches on it require.
        for (std::uint32_t f = 0; f < fields_.size(); ++f) {
            if (impure_[f] != 0 && fields_[f].key == key && fields_[f].sub == sub) {
                made.rows.push_back(fields_[f].row);
            }
        }
        return made.rows;
    }

    // Running counts with n + 1 entries, entry k counting the marked rows before k: marks 0, 1, 1
    // give 0, 0, 1, 2.
    template <typename Marked>
    std::vector<std::uint32_t> countsOf(Marked marked) const
    {
        std::vector<std::uint32_t> counts(n_ + 1, 0);
        for (std::uint32_t k = 0; k < n_; ++k) {
            counts[k + 1] = counts[k] + (marked(k) ? 1U : 0U);
        }
        return counts;
    }

    // Packs links into one array where the targets of a lie from from[a] up to, not including,
    // from[a + 1]. With n = 3 and links (0,5), (2,7), (0,6), `from` is 0, 2, 2, 3 and `to` is 5,
    // 6, 7.
    static void toLists(std::uint32_t n,
                        const std::vector<std::pair<std::uint32_t, std::uint32_t>>& links,
                        std::vector<std::uint32_t>& from, std::vector<std::uint32_t>& to)
    {
        from.assign(n + 1, 0);
        for (const auto& link : links) {
            ++from[link.first + 1];
        }
        for (std::uint32_t k = 0; k < n; ++k) {
            from[k + 1] += from[k];
        }
        to.resize(links.size());
        // Holds the next free slot of each source; `from` itself must stay unchanged as the index.
        std::vector<std::uint32_t> fill(from.begin(), from.end() - 1);
        for (const auto& [a, b] : links) {
            to[fill[a]++] = b;
        }
    }

    // The owners of the texts of a range of rows that a row's evaluation reads at its own place
    // in the pass.
    std::vector<std::uint32_t> impureRows(const Read& read)
    {
        const std::vector<std::uint32_t>& impure = impureRows(read.key, read.sub);
        return {std::lower_bound(impure.begin(), impure.end(), read.first),
                std::upper_bound(impure.begin(), impure.end(), read.last)};
    }

    void link()
    {
        const std::uint32_t nodes = n_ + static_cast<std::uint32_t>(fields_.size());
        graph_.n = n_;
        for (const Field& field : fields_) {
            graph_.fieldRow.push_back(field.row);
            graph_.fieldKey.push_back(field.key);
        }
        std::vector<std::pair<std::uint32_t, std::uint32_t>> follow;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> with;
        std::vector<std::uint8_t> readChanging(n_, 0);  // subtotals read while they change
        for (std::uint32_t f = 0; f < fields_.size(); ++f) {
            // A row's result depends on each of its own texts that hold references.
            follow.emplace_back(n_ + f, fields_[f].row);
        }
        for (const Read& read : reads_) {
            const bool ordered = orderDependent(read);
            const std::uint32_t node = n_ + read.field;
            if (read.range) {
                DoThiThamChieu::Doan range{
                    read.first, read.last, node, read.result, read.key, ordered && read.result, {}};
                // A range of results names its changing rows through the flag alone, while a range
                // of texts lists the owners of its order dependent texts.
                if (ordered && !read.result) {
                    range.rows = impureRows(read);
                }
                graph_.doan.push_back(std::move(range));
            } else if (read.result) {
                follow.emplace_back(read.first, node);
            } else {
                if (read.target) {
                    follow.emplace_back(n_ + *read.target, node);
                }
                // Recorded whether or not the text has a node, because an edit can change a text
                // that holds no references and so has nothing in `follow` to start from.
                graph_.docChu.push_back({read.first, read.key, node});
            }
            if (ordered && !read.range) {
                // The reader takes an interim value of the row it reads, so repeating the reader's
                // passes requires that row to run through them too.
                with.emplace_back(read.reader, read.first);
            }
            // Covers every subtotal in an order dependent range, even an unchanging one; this is
            // harmless because reach joins only rows whose doiTheoLuot is set.
            for (std::uint32_t k = read.first; ordered && read.result && k <= read.last; ++k) {
                if (rows_.dong[k].loai == LoaiDong::TongNhom) {
                    readChanging[k] = 1;
                }
            }
        }
        // Runs after the loop over the reads, because readChanging must be complete before the
        // section ranges take their flag from it.
        for (std::uint32_t i = 0; i < n_; ++i) {
            const DongChuanBi& row = rows_.dong[i];
            if (row.loai == LoaiDong::DienGiai && row.congTac != kKhongCoCongTac) {
                follow.emplace_back(i, row.congTac);
                // A line whose task formula holds references passes this test as well, since
                // chuanBiDong marks such lines as changing.
                if (graph_.doiTheoLuot[i]) {
                    with.emplace_back(row.congTac, i);
                    // The line is measured with its task's formula, whose references are the
                    // task's.
                    if (const std::optional<std::uint32_t> formula =
                            fieldAt(row.congTac, "congThucKT", {})) {
                        follow.emplace_back(n_ + *formula, i);
                        with.emplace_back(i, row.congTac);
                    }
                }
            } else if (row.loai == LoaiDong::TongNhom && row.dauPhan && *row.dauPhan < i) {
                // A subtotal read while it changes follows its tasks pass by pass.
                graph_.doan.push_back({*row.dauPhan, i - 1, i, true, {}, readChanging[i] != 0, {}});
            }
        }
        // `follow` is indexed by row and field nodes alike, `with` by rows only.
        toLists(nodes, follow, graph_.followFrom, graph_.follow);
        toLists(n_, with, graph_.withFrom, graph_.with);
    }

    const BangDong& rows_;
    std::span<const DongDaTinhPtr> entries_;
    std::uint32_t n_;
    DoThiThamChieu graph_;
    std::vector<Field> fields_;
    std::vector<std::uint32_t> firstField_;  // per row, into fields_
    std::vector<Read> reads_;
    std::vector<std::uint8_t> impure_;  // per field: its value depends on when it is evaluated
    std::vector<std::uint32_t> changing_;
    struct ImpureRows {
        std::string_view key;
        std::string_view sub;
        std::vector<std::uint32_t> rows;
    };
    std::vector<ImpureRows> impureRows_;
};

}  // namespace

// Marks in `reached` the rows to compute again. It needs at least n entries; marks already set on
// entry are kept, but are not followed further unless the edits lead to them.
void DoThiThamChieu::reach(std::span<const Sua> edits, std::vector<std::uint8_t>& reached) const
{
    std::vector<std::uint8_t> followed(followFrom.size() - 1, 0);
    std::vector<std::uint32_t> queue;
    const auto add = [&](std::uint32_t node) {
        if (!followed[node]) {
            followed[node] = 1;
            queue.push_back(node);
        }
    };
    for (const Sua& edit : edits) {
        add(edit.row);
        const auto changed = [&](std::string_view key) {
            return std::find(edit.keys.begin(), edit.keys.end(), key) != edit.keys.end();
        };
        // All the row's texts with references are added, whichever keys the edit names.
        for (std::uint32_t f = 0; f < fieldRow.size(); ++f) {
            if (fieldRow[f] == edit.row) {
                add(n + f);
            }
        }
        for (const DocChu& read : docChu) {
            // Matching is by key without the sub, so an edit of "heSo" reaches the readers of each
            // of its factors.
            if (read.row == edit.row && changed(read.key)) {
                add(read.node);
            }
        }
        for (const Doan& range : doan) {
            if (!range.results && range.first <= edit.row && edit.row <= range.last &&
                changed(range.key)) {
                add(range.node);
            }
        }
    }
    while (!queue.empty()) {
        const std::uint32_t node = queue.back();
        queue.pop_back();
        // The queue is taken from the back; the order does not matter, as `followed` lets each
        // node in once, which also ends the walk on circular references.
        for (std::uint32_t e = followFrom[node]; e < followFrom[node + 1]; ++e) {
            add(follow[e]);
        }
        const bool result = node < n;
        const std::uint32_t row = result ? node : fieldRow[node - n];
        // Ranges have no links in `follow`, so each node is tested against them: a row result
        // against ranges of results, a text against ranges of texts with the same key.
        for (const Doan& range : doan) {
            if (range.first <= row && row <= range.last &&
                (result ? range.results : !range.results && range.key == fieldKey[node - n])) {
                add(range.node);
            }
        }
    }
    // The rows that may change, and with them what their passes follow.
    for (std::uint32_t k = 0; k < n; ++k) {
        // Text nodes are dropped here. Their rows are already followed through the link from each
        // field to its row.
        if (followed[k]) {
            reached[k] = 1;
            queue.push_back(k);
        }
    }
    std::vector<const Doan*> readBy(n, nullptr);  // some range each row reads, to skip the others
    for (const Doan& range : doan) {
        const std::uint32_t reader = range.node < n ? range.node : fieldRow[range.node - n];
        readBy[reader] = &range;
    }
    // Walks only what the passes of a reached row need. A row joined here does not bring in its
    // own readers, since `follow` is no longer used.
    while (!queue.empty()) {
        const std::uint32_t k = queue.back();
        queue.pop_back();
        const auto join = [&](std::uint32_t m) {
            if (!reached[m]) {
                reached[m] = 1;
                queue.push_back(m);
            }
        };
        for (std::uint32_t e = withFrom[k]; e < withFrom[k + 1]; ++e) {
            join(with[e]);
        }
        if (readBy[k] == nullptr) {
            continue;
        }
        for (const Doan& range : doan) {
            const std::uint32_t reader = range.node < n ? range.node : fieldRow[range.node - n];
            if (reader != k) {
                continue;
            }
            // The flag is part of the loop condition, so a range not read while it changes is
            // skipped whole; in the others only rows that change between passes are joined.
            for (std::uint32_t m = range.first; range.changing && m <= range.last; ++m) {
                if (doiTheoLuot[m]) {
                    join(m);
                }
            }
            for (const std::uint32_t m : range.rows) {
                join(m);
            }
        }
    }
}

DoThiThamChieu doThiThamChieu(const BangDong& rows, std::span<const DongDaTinhPtr> entries)
{
    return Builder(rows, entries).build();
}

}  // namespace velor
