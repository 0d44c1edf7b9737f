/*
 * Turns references such as "{id!column}" in typed texts into numbers. A reference is split into
 * row id and column; valueAt then either takes a computed number from the previous pass or hands a
 * typed text to nested, whose evaluation comes back here for the references that text holds.
 * Evaluated texts are kept in texts_ and found through seen_, while entered_ and walk_ follow the
 * evaluation under way so that circles are recognised. Flags on each text tell whether it read a
 * changing result or met a circle; startPass and dongXong use the first kind to decide which texts
 * must be evaluated again.
 */
#include "core/worksheet/worksheet_cell_context.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "core/formula/measure.h"
#include "core/number/blanks.h"

namespace velor {
namespace {

struct Reference {
    std::string_view id;
    std::string_view column;
};

// The parts are views into `reference` and live only as long as it does. "r7!ttNC" gives id "r7"
// and column "ttNC"; without a "!" the whole text is the id and the column is empty.
Reference split(std::string_view reference)
{
    const std::size_t bang = reference.find('!');
    if (bang == std::string_view::npos) {
        return {reference, {}};
    }
    return {reference.substr(0, bang), reference.substr(bang + 1)};
}

// The group of "<prefix>VL", "<prefix>NC", "<prefix>M".
std::optional<std::size_t> groupColumn(std::string_view column, std::string_view prefix)
{
    // The rest after the prefix must match a group exactly: "ttNC" with prefix "tt" gives 1, while
    // "ttX" gives nothing and so can still be read as another column by valueAt.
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
    // prepared is static because it runs while the members are still being built.
    OwningContext(const json::Array& rows, const KetQuaHangMuc& previous) : rows_(prepared(rows))
    {
        results_.reserve(rows_.dong.size());
        for (std::size_t k = 0; k < rows_.dong.size(); ++k) {
            // Results are matched by id, not by place, so rows may have been moved or added since
            // `previous`; a row it doesn't know gets a default result.
            const KetQuaDong* found = previous.kq(rows_.chiMuc->idAt(k));
            results_.push_back(found != nullptr ? *found : KetQuaDong{});
        }
        // The span points into results_, which must not grow after this. oTam stays empty, so no
        // row counts as changing from pass to pass.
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

    // The order matters: view_ looks into results_, and context_ refers to rows_ and view_, so
    // context_ is declared last and destroyed first.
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
    // Ids with this prefix give no value rather than "#REF!", and are not looked up among the
    // rows.
    if (ref.id.starts_with("__dau_")) {
        return std::optional<Decimal>();
    }
    if (ref.id == "__thm__") {
        // The total counts as a changing result even when the column is not one of its three
        // groups, so a text naming it is evaluated again in the next pass.
        notePrevious();
        const std::optional<std::size_t> g = groupColumn(ref.column, "tt");
        return g ? std::optional<Decimal>(previous_.tongTruoc()[*g]) : std::nullopt;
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
    // Checked before the ids are looked up, so a range with two different columns and an unknown
    // row reports the column failure.
    if (from.column != to.column) {
        return failure(kRangeColumnFailure);
    }
    const std::optional<std::size_t> a = rows_.chiMuc->find(from.id);
    const std::optional<std::size_t> b = rows_.chiMuc->find(to.id);
    if (!a || !b) {
        return failure(kRefFailure);
    }
    std::vector<Decimal> values;
    // The ends may come in either order and both are included: rows 5 and 2 read 2, 3, 4 and 5.
    // Rows without a value are skipped, but the first failure ends the whole range.
    for (std::size_t k = std::min(*a, *b); k <= std::max(*a, *b); ++k) {
        Result<std::optional<Decimal>> value = valueAt(k, from.column);
        if (!value) {
            return std::move(value).takeError();
        }
        if (*value) {
            values.push_back(**value);
        }
    }
    // A range in which no row has a value still yields one default Decimal, so the list handed
    // back is not empty.
    if (values.empty()) {
        values.emplace_back();
    }
    return values;
}

template <typename TextOf>
Result<std::optional<Decimal>> NguCanhBangTinh::nested(std::size_t position,
                                                       std::string_view column, TextOf textOf) const
{
    // This lookup also catches a circle: a text still being evaluated is already in seen_, and
    // known reports it as open.
    if (const auto found = seen_.find(Key{position, column}); found != seen_.end()) {
        return known(found->second);
    }
    const std::optional<std::string_view> text = textOf();
    if (!text || trimBlanks(*text).empty()) {
        return std::optional<Decimal>();
    }
    // With 40 texts open the next one fails. It is not recorded in seen_, so a later read from a
    // shallower place can still evaluate it; the texts that led here do keep what they got, which
    // is why cutDeep_ is reported.
    if (entered_.size() >= static_cast<std::size_t>(kMaxNestedLevels)) {
        cutDeep_ = true;
        return failure(kCircularFailure);
    }
    const auto id = static_cast<std::uint32_t>(texts_.size());
    Text& entry = texts_.emplace_back();
    entry.column = std::string(column);
    entry.position = static_cast<std::uint32_t>(position);
    entry.order = id;
    entry.low = id;
    // The key views the column held in the deque, not the caller's text, which may be gone later.
    // The entry must exist before numberValue runs, or a text naming itself would be entered again
    // instead of being found open.
    seen_.emplace(Key{position, entry.column}, id);
    walk_.push_back(id);
    entered_.push_back(id);
    std::optional<Decimal> value = numberValue(*text, this);
    entered_.pop_back();
    Text& done = texts_[id];
    done.value = std::move(value);
    // What the inner text learned passes to the one that named it. If text 0 names 1 and 1 names
    // 0, text 1 finds 0 open and gets low 0; it ends with low 0 but order 1, so it stays open
    // until text 0 ends with low equal to its order and closes both.
    if (!entered_.empty()) {
        Text& outer = texts_[entered_.back()];
        outer.low = std::min(outer.low, done.low);
        outer.readsPrevious = outer.readsPrevious || done.readsPrevious;
        outer.touchesCircle = outer.touchesCircle || done.touchesCircle;
    }
    if (done.low == done.order) {
        close(id);
    }
    // entered_ no longer holds this text, so the mark goes to the text that named it.
    if (done.open || done.circular || done.touchesCircle) {
        noteCircle();
    }
    // A text whose circle is still open is part of it, and so is the text that named it.
    if (done.open || done.circular) {
        return failure(kCircularFailure);
    }
    return done.value;
}

Result<std::optional<Decimal>> NguCanhBangTinh::valueAt(std::size_t position,
                                                        std::string_view column) const
{
    const DongChuanBi& row = rows_.dong[position];
    const KetQuaDong& result = previous_.at(position);
    const bool task = row.loai == LoaiDong::CongTac;
    const std::optional<Decimal> none;
    // Used for computed numbers only: reading one of a row that can still change marks the reading
    // text, even when the row's kind gives no value for the column.
    const auto read = [&](std::optional<Decimal> value) {
        if (previous_.doiTheoLuot(position)) {
            notePrevious();
        }
        return value;
    };
    if (column == "kl") {
        return read(task ? result.kl : none);
    }
    if (column == "klMot") {
        return read(row.loai == LoaiDong::DienGiai ? result.kl : none);
    }
    if (const auto g = groupColumn(column, "dg")) {
        return read(task ? std::optional<Decimal>(result.donGia[*g]) : none);
    }
    if (const auto g = groupColumn(column, "tt")) {
        return read(task || row.loai == LoaiDong::TongNhom
                        ? std::optional<Decimal>(result.thanhTien[*g])
                        : none);
    }
    if (const auto g = groupColumn(column, "hs")) {
        if (!task) {
            return none;
        }
        Result<std::optional<Decimal>> value =
            nested(position, column, [&] { return textField(*row.row, "heSo", kGroupKeys[*g]); });
        // A coefficient with no value counts as 1, so a blank one leaves a product unchanged. A
        // failure is passed on instead, so a circle is not hidden behind a 1.
        if (value && !*value) {
            return std::optional<Decimal>(Decimal(1));
        }
        return value;
    }
    if (isOwnMeasure(column)) {
        return nested(position, column, [&] { return textField(*row.row, column); });
    }
    // Whatever matched no case above is looked up among the row's "oNhap" texts, so a key there
    // spelled like a computed column, such as "ttVL", can't be reached by a reference.
    return nested(position, column, [&] { return textField(*row.row, "oNhap", column); });
}

std::size_t NguCanhBangTinh::KeyHash::operator()(const Key& key) const
{
    // Hashes the characters of the column, not their address, so a key made from the caller's view
    // finds the one that views texts_.
    return std::hash<std::string_view>()(key.column) * 31 + key.position;
}

Result<std::optional<Decimal>> NguCanhBangTinh::known(std::uint32_t id) const
{
    // A kept text must mark its reader just as a fresh evaluation would; without this, only the
    // first reader would be evaluated again in the next pass or flagged for a circle.
    const Text& text = texts_[id];
    if (text.readsPrevious) {
        notePrevious();
    }
    if (text.open || text.circular || text.touchesCircle) {
        noteCircle();
    }
    if (text.open) {
        // Named again while its own evaluation (or its circle's) is under way: a circle.
        if (!entered_.empty()) {
            Text& outer = texts_[entered_.back()];
            // Pulls the reader's low back to the open text, which keeps the reader from closing
            // before that text does.
            outer.low = std::min(outer.low, text.order);
            outer.namesItself = outer.namesItself || entered_.back() == id;
        }
        return failure(kCircularFailure);
    }
    if (text.circular) {
        return failure(kCircularFailure);
    }
    return text.value;
}

// `id` is the first-entered text of a part of the references that no text entered earlier reaches:
// the part is complete. More than one text, or one that names itself, is a circle.
void NguCanhBangTinh::close(std::uint32_t id) const
{
    // The members are the tail of walk_ starting at `id`. With walk_ holding 0, 1, 2, closing 1
    // takes 1 and 2 as one circle and leaves 0 open; closing 2 alone is a circle only if it names
    // itself.
    const bool circular = walk_.back() != id || texts_[id].namesItself;
    circle_ = circle_ || circular;
    const auto first = std::find(walk_.begin(), walk_.end(), id);
    // A circle is cut the same way in every pass only if none of it reads the previous pass.
    const bool readsPrevious = std::any_of(
        first, walk_.end(), [&](std::uint32_t member) { return texts_[member].readsPrevious; });
    for (auto member = first; member != walk_.end(); ++member) {
        Text& text = texts_[*member];
        text.open = false;
        text.circular = circular;
        // All members share the flag, so a circle is forgotten and evaluated again as a whole, not
        // in part.
        text.readsPrevious = readsPrevious;
        if (readsPrevious) {
            readPreviousTexts_.push_back(*member);
        }
    }
    walk_.erase(first, walk_.end());
}

// The text being read is in a circle or read one: so does every text now being evaluated.
void NguCanhBangTinh::noteCircle() const
{
    touchedCircle_ = true;
    if (!entered_.empty()) {
        texts_[entered_.back()].touchesCircle = true;  // the outer ones learn it when they end
    }
}

// The value being read comes from the previous pass: so does every text now being evaluated.
void NguCanhBangTinh::notePrevious() const
{
    readPrevious_ = true;
    if (!entered_.empty()) {
        texts_[entered_.back()].readsPrevious = true;  // the outer ones learn it when it ends
    }
}

void NguCanhBangTinh::startPass() const
{
    // Only the lookup entries go. The records stay in texts_, because ids are indexes into it and
    // the remaining keys view its columns. What catSau, coVong and takeTouchedCircle report is not
    // reset here.
    std::erase_if(seen_, [&](const auto& entry) { return texts_[entry.second].readsPrevious; });
    readPreviousTexts_.clear();
    readPrevious_ = false;
}

bool NguCanhBangTinh::takeTouchedCircle() const
{
    return std::exchange(touchedCircle_, false);
}

bool NguCanhBangTinh::takeReadsPrevious() const
{
    return std::exchange(readPrevious_, false);
}

void NguCanhBangTinh::dongXong() const
{
    for (const std::uint32_t id : readPreviousTexts_) {
        const Text& text = texts_[id];
        // The key may already lead to a newer record of the same cell, so an entry is erased only
        // while it still points at this id.
        if (const auto found = seen_.find(Key{text.position, text.column});
            found != seen_.end() && found->second == id) {
            seen_.erase(found);
        }
    }
    readPreviousTexts_.clear();
}

std::unique_ptr<CellContext> cellContext(const json::Array& rows, const KetQuaHangMuc& previous)
{
    // The results and the total are copied, so `previous` need not outlive the context.
    return std::make_unique<OwningContext>(rows, previous);
}

}  // namespace velor
