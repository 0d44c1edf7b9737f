/*
 * Answers cell references in formulas by finding the row in the row index and then taking one of
 * two paths in valueAt. Computed columns are read from the previous pass's results, so they start
 * no further evaluation. Typed columns go through nested, which evaluates the text with this same
 * context and can therefore come back here for more references. The shared depth_ bounds that
 * recursion. OwningContext wraps the same logic for callers who bring only rows and an earlier
 * result.
 */
#include "core/worksheet/worksheet_cell_context.h"

#include <algorithm>

#include "core/formula/measure.h"
#include "core/number/blanks.h"

namespace velor {
namespace {

struct Reference {
    std::string_view id;
    std::string_view column;
};

Reference split(std::string_view reference)
{
    // Cuts at the first '!': "r7!kl" gives id "r7" and column "kl", while a text without one is
    // all id with an empty column. Both views point into the given reference.
    const std::size_t bang = reference.find('!');
    if (bang == std::string_view::npos) {
        return {reference, {}};
    }
    return {reference.substr(0, bang), reference.substr(bang + 1)};
}

// The group of "<prefix>VL", "<prefix>NC", "<prefix>M".
std::optional<std::size_t> groupColumn(std::string_view column, std::string_view prefix)
{
    if (!column.starts_with(prefix)) {
        return std::nullopt;
    }
    const std::string_view group = column.substr(prefix.size());
    if (group == "VL") {
        return 0;
    }
    if (group == "NC") {
        return 1;
    }
    if (group == "M") {
        return 2;
    }
    // An unknown ending is no group, so in valueAt a column such as "ttX" falls through to the
    // typed texts under "oNhap".
    return std::nullopt;
}

bool isOwnMeasure(std::string_view column)
{
    return column == "sl" || column == "dai" || column == "rong" || column == "cao" ||
           column == "heSoCK";
}

EvalError failure(std::string_view message)
{
    return EvalError{std::string(message)};
}

// Keeps the rows and a per-row copy of an earlier result for a context built from outside.
class OwningContext final : public CellContext {
public:
    OwningContext(const json::Array& rows, const KetQuaHangMuc& previous) : rows_(prepared(rows))
    {
        results_.reserve(rows_.dong.size());
        for (std::size_t k = 0; k < rows_.dong.size(); ++k) {
            // An id the earlier result does not know gets an empty result, which keeps one entry
            // per row, as at() indexes by position.
            const KetQuaDong* found = previous.kq(rows_.chiMuc->idAt(k));
            results_.push_back(found != nullptr ? *found : KetQuaDong{});
        }
        // The view borrows results_, so it is set only once the vector is full. oTam stays empty,
        // which makes at() read dong directly.
        view_.dong = results_;
        view_.tong = previous.tong;
        context_ = std::make_unique<NguCanhBangTinh>(rows_, view_);
    }

    Result<std::optional<Decimal>> cellValue(std::string_view reference) const override
    {
        return context_->cellValue(reference);
    }
    Result<std::vector<Decimal>> rangeValues(std::string_view first,
                                             std::string_view last) const override
    {
        return context_->rangeValues(first, last);
    }

private:
    static BangDong prepared(const json::Array& rows)
    {
        std::vector<DongDaTinhPtr> entries;
        entries.reserve(rows.size());
        for (const json::Value& row : rows) {
            entries.push_back(dongMoi(row));
        }
        return chuanBiDong(rows, entries);
    }

    BangDong rows_;
    std::vector<KetQuaDong> results_;
    KetQuaLuotTruoc view_;
    std::unique_ptr<NguCanhBangTinh> context_;
};

}  // namespace

NguCanhBangTinh::NguCanhBangTinh(const BangDong& rows, const KetQuaLuotTruoc& previous)
    : rows_(rows), previous_(previous)
{
}

Result<std::optional<Decimal>> NguCanhBangTinh::cellValue(std::string_view reference) const
{
    const Reference ref = split(reference);
    // Ids starting this way are blank cells rather than broken references, so they are answered
    // before the index lookup.
    if (ref.id.starts_with("__dau_")) {
        return std::optional<Decimal>();
    }
    if (ref.id == "__thm__") {
        // The total has amounts only: "__thm__!ttNC" gives tong[1], and a column outside the "tt"
        // groups is blank.
        const std::optional<std::size_t> g = groupColumn(ref.column, "tt");
        return g ? std::optional<Decimal>(previous_.tong[*g]) : std::nullopt;
    }
    const std::optional<std::size_t> position = rows_.chiMuc->find(ref.id);
    if (!position) {
        return failure(kRefFailure);
    }
    return valueAt(*position, ref.column);
}

Result<std::vector<Decimal>> NguCanhBangTinh::rangeValues(std::string_view first,
                                                          std::string_view last) const
{
    const Reference from = split(first);
    const Reference to = split(last);
    if (from.column != to.column) {
        return failure(kRangeColumnFailure);
    }
    const std::optional<std::size_t> a = rows_.chiMuc->find(from.id);
    const std::optional<std::size_t> b = rows_.chiMuc->find(to.id);
    if (!a || !b) {
        return failure(kRefFailure);
    }
    std::vector<Decimal> values;
    // The ends may come in either order, and both are included. Cells holding 5, blank and 7 give
    // the list 5, 7; one failing cell fails the whole range.
    for (std::size_t k = std::min(*a, *b); k <= std::max(*a, *b); ++k) {
        Result<std::optional<Decimal>> value = valueAt(k, from.column);
        if (!value) {
            return std::move(value).takeError();
        }
        if (*value) {
            values.push_back(**value);
        }
    }
    // A range of blanks yields one default Decimal, so a successful answer is not an empty list.
    if (values.empty()) {
        values.emplace_back();
    }
    return values;
}

Result<std::optional<Decimal>> NguCanhBangTinh::valueAt(std::size_t position,
                                                        std::string_view column) const
{
    const DongChuanBi& row = rows_.dong[position];
    const KetQuaDong& result = previous_.at(position);
    const bool task = row.loai == LoaiDong::CongTac;
    const std::optional<Decimal> none;
    if (column == "kl") {
        return task ? result.kl : none;
    }
    if (column == "klMot") {
        return row.loai == LoaiDong::DienGiai ? result.kl : none;
    }
    if (const auto g = groupColumn(column, "dg")) {
        return task ? std::optional<Decimal>(result.donGia[*g]) : none;
    }
    if (const auto g = groupColumn(column, "tt")) {
        return task || row.loai == LoaiDong::TongNhom ? std::optional<Decimal>(result.thanhTien[*g])
                                                      : none;
    }
    if (const auto g = groupColumn(column, "hs")) {
        if (!task) {
            return none;
        }
        Result<std::optional<Decimal>> value = nested(textField(*row.row, "heSo", kGroupKeys[*g]));
        // A coefficient without a number counts as 1, while a refusal at the depth limit is passed
        // on.
        if (value && !*value) {
            return std::optional<Decimal>(Decimal(1));
        }
        return value;
    }
    if (isOwnMeasure(column)) {
        return nested(textField(*row.row, column));
    }
    return nested(textField(*row.row, "oNhap", column));
}

Result<std::optional<Decimal>> NguCanhBangTinh::nested(std::optional<std::string_view> text) const
{
    if (!text || trimBlanks(*text).empty()) {
        return std::optional<Decimal>();
    }
    // depth_ counts the evaluations still open, not all those made: it drops again after each, so
    // cells read side by side do not use up the limit. Two typed cells naming each other climb to
    // 40, and the next attempt is refused.
    if (depth_ >= kMaxNestedLevels) {
        return failure(kCircularFailure);
    }
    ++depth_;
    std::optional<Decimal> value = numberValue(*text, this);
    --depth_;
    return value;
}

std::unique_ptr<CellContext> cellContext(const json::Array& rows, const KetQuaHangMuc& previous)
{
    return std::make_unique<OwningContext>(rows, previous);
}

}  // namespace velor
