#include "core/worksheet/work_item_passes.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "core/formula/measure.h"
#include "core/worksheet/norm_cost.h"
#include "core/worksheet/prepared_rows.h"
#include "core/worksheet/reference_graph.h"
#include "core/worksheet/row_cache.h"
#include "core/worksheet/task_parts.h"
#include "core/worksheet/worksheet_cell_context.h"

namespace velor {
namespace {

// The first pass is not counted, so a row is computed at most 31 times.
constexpr int kFurtherPasses = 30;

bool sameFormula(const std::optional<std::string>& kept, const std::optional<std::string_view>& now)
{
    return kept.has_value() == now.has_value() && (!kept || *kept == *now);
}

// Most tasks have no cost in some group: adding their zeros is skipped.
void addAmounts(BaNhom& sum, const KetQuaDong& row)
{
    for (std::size_t g = 0; g < 3; ++g) {
        if (!row.thanhTien[g].isZero()) {
            sum[g] += row.thanhTien[g];
        }
    }
}

class Passes final : private GiaTriChoDoc {
public:
    Passes(const json::Array& rows, std::shared_ptr<const MoiTruongTinh> env)
        : entries_(layDongDaTinh(rows)), envHeld_(std::move(env)), env_(*envHeld_)
    {
        std::vector<DongDaTinhPtr> renewed;
        std::size_t k = 0;
        for (const json::Value& row : rows) {
            if (!entries_[k]) {
                // A row without a kept entry gets a bare one here, because chuanBiDong needs an
                // entry for each row. If completed then fills it in, renewed holds both, the
                // fuller one later.
                entries_[k] = dongMoi(row);
                renewed.push_back(entries_[k]);
            }
            ++k;
        }
        rows_ = chuanBiDong(rows, entries_);
        GiaDongTinh prices(env_.gia);
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (DongDaTinhPtr update = completed(i, prices)) {
                entries_[i] = update;
                renewed.push_back(std::move(update));
            }
        }
        giuDongDaTinh(renewed);
        results_.resize(entries_.size());
    }

    // Every row computed, or with `before`, only what the edit can reach; nullopt when that part
    // turned out to depend on the order rows are computed in.
    std::optional<KetQuaHangMuc> run(const KetQuaHangMuc* before)
    {
        auto trace = std::make_shared<VetTinh>();
        std::vector<std::uint8_t> reached;
        if (before != nullptr && reachedByEdit(*before, reached)) {
            const VetTinh& kept = *before->vet;
            results_ = before->theoDong;
            trace->danhDau = kept.danhDau;
            std::vector<std::uint32_t> only;
            for (std::uint32_t i = 0; i < reached.size(); ++i) {
                if (reached[i]) {
                    only.push_back(i);
                    trace->danhDau[i] = 0;
                }
            }
            trace->dongTinhLai = only.size();
            firstPass(only);
            if (!settle(&reached, trace->danhDau)) {
                return std::nullopt;
            }
        } else {
            trace->danhDau.assign(entries_.size(), 0);
            trace->dongTinhLai = entries_.size();
            firstPass({});
            trace->catSau = rows_.coThamChieu && !settle(nullptr, trace->danhDau);
        }
        KetQuaHangMuc result;
        result.dong = rows_.mang;
        result.chiMuc = rows_.chiMuc;
        result.theoDong = std::move(results_);
        for (std::size_t i = 0; i < rows_.dong.size(); ++i) {
            if (rows_.dong[i].loai == LoaiDong::CongTac) {
                addAmounts(result.tong, result.theoDong[i]);
            }
        }
        result.vongLap = std::any_of(trace->danhDau.begin(), trace->danhDau.end(),
                                     [](std::uint8_t flag) { return flag != 0; });
        result.vet = std::move(trace);
        return result;
    }

private:
    // The rows an edit from `before` can reach, when few enough rows changed, each keeping its
    // id and kind, and no text reads the work item total.
    bool reachedByEdit(const KetQuaHangMuc& before, std::vector<std::uint8_t>& reached) const
    {
        constexpr std::size_t kMostChanged = 64;
        const std::size_t n = entries_.size();
        if (!before.vet || before.vet->catSau || before.dong.size() != n ||
            before.theoDong.size() != n) {
            return false;
        }
        std::vector<DoThiThamChieu::Sua> edits;
        std::size_t k = 0;
        auto old = before.dong.begin();
        for (const json::Value& row : rows_.mang) {
            if (!row.sameAs(*old)) {
                const json::Object& was = objectOf(*old);
                const DongDaTinh& now = *entries_[k];
                if (edits.size() >= kMostChanged || loaiDong(was) != now.loai ||
                    textOr(was, "id") != now.id ||
                    (now.loai == LoaiDong::TongNhom && textField(was, "dauMuc") != now.dauMuc)) {
                    return false;
                }
                DoThiThamChieu::Sua edit{static_cast<std::uint32_t>(k), {}};
                for (const auto& member : now.row) {
                    const json::Value* kept = was.find(member.key);
                    if (kept == nullptr || !kept->sameAs(member.value)) {
                        edit.keys.push_back(member.key);
                    }
                }
                for (const auto& member : was) {
                    if (!now.row.contains(member.key)) {
                        edit.keys.push_back(member.key);
                    }
                }
                edits.push_back(std::move(edit));
                // A task's lines are measured with its dimension formula.
                if (now.loai == LoaiDong::CongTac) {
                    for (auto m = static_cast<std::uint32_t>(k + 1); m < rows_.dong[k].cuoiDienGiai;
                         ++m) {
                        edits.push_back({m, {}});
                    }
                }
            }
            ++old;
            ++k;
        }
        const DoThiThamChieu graph = doThiThamChieu(rows_, entries_);
        if (!graph.dungDuoc) {
            return false;
        }
        reached.assign(n, 0);
        graph.reach(edits, reached);
        const auto count = static_cast<std::size_t>(std::count(reached.begin(), reached.end(), 1));
        return count * 4 < n * 3;
    }

    // The row's entry with what this computation needs from it, when the kept one lacks it: what
    // the row gives without a cell context, which is also where a row that refers starts from.
    DongDaTinhPtr completed(std::size_t i, GiaDongTinh& prices) const
    {
        const DongChuanBi& row = rows_.dong[i];
        const DongDaTinh& entry = *entries_[i];
        if (row.loai == LoaiDong::DienGiai &&
            !(entry.dienGiai &&
              sameFormula(entry.dienGiai->congThucMacDinh, row.congThucMacDinh))) {
            auto measured = std::make_shared<DienGiaiDaTinh>();
            measured->congThucMacDinh = row.congThucMacDinh;
            measured->kl = lineQuantity(measurementLineOf(*row.row), row.congThucMacDinh).quantity;
            auto update = std::make_shared<DongDaTinh>(entry);
            update->dienGiai = std::move(measured);
            return update;
        }
        if (row.loai == LoaiDong::CongTac &&
            !(entry.congTac && entry.congTac->moiTruong->sameAs(env_))) {
            auto priced = std::make_shared<CongTacDaTinh>();
            priced->moiTruong = envHeld_;
            priced->fixed = taskFixed(*row.row, env_.traMa, prices);
            priced->own = taskOwn(*row.row, priced->fixed, env_, nullptr);
            auto update = std::make_shared<DongDaTinh>(entry);
            update->congTac = std::move(priced);
            return update;
        }
        return nullptr;
    }

    KetQuaDong line(std::size_t i, const CellContext* context) const
    {
        const DongChuanBi& row = rows_.dong[i];
        KetQuaDong result;
        if (!row.thamChieu || context == nullptr) {
            result.kl = entries_[i]->dienGiai->kl;
        } else if (const MeasurementLine* texts = entries_[i]->dienGiaiThamChieu.get()) {
            result.kl = lineQuantity(*texts, row.congThucMacDinh, context).quantity;
        } else {
            // Only its task's default formula refers.
            result.kl =
                lineQuantity(measurementLineOf(*row.row), row.congThucMacDinh, context).quantity;
        }
        return result;
    }

    // The rows' results in this pass, and their starting values.
    auto current() const
    {
        return [this](std::size_t k) -> const KetQuaDong& { return results_[k]; };
    }
    auto starting() const
    {
        return [this](std::size_t k) -> const KetQuaDong& { return startOf(k); };
    }

    // `resultOf(k)` gives the results of the lines it sums.
    template <typename ResultOf>
    KetQuaDong task(std::size_t i, const CellContext* context, ResultOf resultOf) const
    {
        const DongChuanBi& row = rows_.dong[i];
        const CongTacDaTinh& entry = *entries_[i]->congTac;
        const std::optional<Decimal> lines = linesSum(i, resultOf);
        if (row.thamChieu && context != nullptr) {
            return taskResult(taskOwn(*row.row, entry.fixed, env_, context), entry.fixed, lines);
        }
        return taskResult(entry.own, entry.fixed, lines);
    }
    KetQuaDong task(std::size_t i, const CellContext* context) const
    {
        return task(i, context, current());
    }

    // Every row that cannot change, without a cell context: its result for good. The others are
    // computed again in every settling pass; what they give without a context, the values the
    // first settling pass reads as the previous ones, is worked out only when a text reads it.
    // `only`: the rows to compute, in row order, else all.
    void firstPass(std::span<const std::uint32_t> only)
    {
        const auto each = [&](auto&& step) {
            if (only.empty()) {
                for (std::size_t i = 0; i < rows_.dong.size(); ++i) {
                    step(i);
                }
            } else {
                for (const std::uint32_t i : only) {
                    step(i);
                }
            }
        };
        each([&](std::size_t i) {
            const DongChuanBi& row = rows_.dong[i];
            if (row.loai == LoaiDong::DienGiai && !row.thamChieu) {
                results_[i] = line(i, nullptr);
            }
        });
        each([&](std::size_t i) {
            const DongChuanBi& row = rows_.dong[i];
            if (row.doiTheoLuot) {
                return;
            }
            if (row.loai == LoaiDong::CongTac) {
                results_[i] = task(i, nullptr);
                addAmounts(fixedTotal_, results_[i]);
            } else if (row.loai == LoaiDong::TongNhom) {
                results_[i] = subtotal(i);
            }
        });
        total_ = fixedTotal_;
    }

    // The row's result without a cell context, as the rows that cannot change have it.
    const KetQuaDong& startOf(std::size_t i) const
    {
        const std::uint32_t slot = startSlots_[i];
        if (slot == 0) {
            return results_[i];
        }
        if (!known_[slot - 1]) {
            const LoaiDong loai = rows_.dong[i].loai;
            before_[slot - 1] = loai == LoaiDong::DienGiai  ? line(i, nullptr)
                                : loai == LoaiDong::CongTac ? task(i, nullptr, starting())
                                                            : subtotal(i, starting());
            known_[slot - 1] = true;
        }
        return before_[slot - 1];
    }

    void chuanBi(std::size_t position) const override
    {
        if (startingValues_) {
            startOf(position);
        }
    }

    void chuanBiTong() const override
    {
        if (!startingValues_ || totalKnown_) {
            return;
        }
        BaNhom total = fixedTotal_;
        for (const std::uint32_t i : rows_.tongDoi) {
            if (rows_.dong[i].loai == LoaiDong::CongTac) {
                addAmounts(total, startOf(i));
            }
        }
        previous_.tong = total;
        totalKnown_ = true;
    }

    // Passes with the context of the previous one until no row changes, at most 30. Only the rows
    // that can change are computed again; their previous values are kept apart for the context.
    // A row whose texts read nothing of the previous pass (only other typed texts, which keep
    // their values from pass to pass) is final after one pass and is not computed again. Texts in
    // a circle of references have no value in any pass, so they do not keep the passes going.
    // `only`: the rows to compute, else all. Marks the rows that flag vongLap; false when some
    // evaluation was cut for going too deep.
    bool settle(const std::vector<std::uint8_t>* only, std::vector<std::uint8_t>& marks)
    {
        std::vector<std::uint32_t> lines = rows_.dienGiaiDoi;
        std::vector<std::uint32_t> tallies = rows_.tongDoi;
        if (only != nullptr) {
            const auto outside = [&](std::uint32_t i) { return (*only)[i] == 0; };
            std::erase_if(lines, outside);
            std::erase_if(tallies, outside);
            if (lines.empty() && tallies.empty()) {
                return true;
            }
        }
        std::vector<std::uint32_t> slots(rows_.dong.size(), 0);
        before_.resize(lines.size() + tallies.size());
        known_.assign(before_.size(), false);
        final_.assign(rows_.dong.size(), true);
        std::uint32_t slot = 0;
        for (const auto* list : {&lines, &tallies}) {
            for (const std::uint32_t i : *list) {
                slots[i] = ++slot;
                final_[i] = false;
            }
        }
        startSlots_ = slots;
        previous_ = KetQuaLuotTruoc{results_, slots, before_, total_, this};
        const NguCanhBangTinh context(rows_, previous_);
        bool settled = false;
        for (int pass = 0; pass < kFurtherPasses && !settled; ++pass) {
            startingValues_ = pass == 0;
            if (!startingValues_) {
                for (const auto* list : {&lines, &tallies}) {
                    for (const std::uint32_t i : *list) {
                        before_[slots[i] - 1] = results_[i];
                        known_[slots[i] - 1] = true;
                    }
                }
                previous_.tong = total_;
            }
            context.startPass();
            settled = !nextPass(context, lines, tallies, slots, marks);
        }
        startingValues_ = false;
        if (!settled) {
            // A subtotal changes only with a task it sums, which is marked: so that the marks of
            // rows not computed again stay true, they stay on the tasks.
            for (const std::uint32_t i : changedRows_) {
                marks[i] = rows_.dong[i].loai == LoaiDong::TongNhom ? marks[i] : 1;
            }
        }
        return !context.catSau();
    }

    // True when some row result differs from the previous pass. Rows found final leave `lines`
    // and `tallies`; from then on, later in the same pass too, the context reads their results
    // directly.
    bool nextPass(const NguCanhBangTinh& context, std::vector<std::uint32_t>& lines,
                  std::vector<std::uint32_t>& tallies, std::vector<std::uint32_t>& slots,
                  std::vector<std::uint8_t>& marks)
    {
        bool changed = false;
        changedRows_.clear();
        const auto store = [&](std::uint32_t i, KetQuaDong result, bool final) {
            // A row whose value a circle of texts took flags the item.
            marks[i] = context.takeTouchedCircle() ? 1 : marks[i];
            std::uint32_t& slot = slots[i];
            // A starting value no text read is not worked out: the row counts as changed.
            if (!known_[slot - 1] || !(result == before_[slot - 1])) {
                changed = true;
                changedRows_.push_back(i);
            }
            results_[i] = std::move(result);
            if (final) {
                context.dongXong();
                // Texts evaluated later in this pass read the final result, not the previous one.
                final_[i] = true;
                slot = 0;
            }
        };
        context.takeReadsPrevious();
        context.takeTouchedCircle();
        for (const std::uint32_t i : lines) {
            KetQuaDong result = line(i, &context);
            store(i, std::move(result), !context.takeReadsPrevious());
        }
        BaNhom changingTotal;
        BaNhom nowFinal;
        for (const std::uint32_t i : tallies) {
            if (rows_.dong[i].loai == LoaiDong::CongTac) {
                KetQuaDong result = task(i, &context);
                const bool final = !context.takeReadsPrevious() && linesFinal(i);
                addAmounts(final ? nowFinal : changingTotal, result);
                store(i, std::move(result), final);
            } else {
                store(i, subtotal(i), sectionFinal(i));
            }
        }
        for (std::size_t g = 0; g < 3; ++g) {
            fixedTotal_[g] += nowFinal[g];
            total_[g] = fixedTotal_[g] + changingTotal[g];
        }
        const auto isDone = [&](std::uint32_t i) { return slots[i] == 0; };
        std::erase_if(lines, isDone);
        std::erase_if(tallies, isDone);
        return changed;
    }

    bool sectionFinal(std::size_t subtotal) const
    {
        if (const std::optional<std::uint32_t> start = rows_.dong[subtotal].dauPhan) {
            for (std::size_t k = *start; k < subtotal; ++k) {
                if (rows_.dong[k].loai == LoaiDong::CongTac && !final_[k]) {
                    return false;
                }
            }
        }
        return true;
    }

    bool linesFinal(std::size_t task) const
    {
        for (std::size_t k = task + 1; k < rows_.dong[task].cuoiDienGiai; ++k) {
            if (!final_[k]) {
                return false;
            }
        }
        return true;
    }

    template <typename ResultOf>
    std::optional<Decimal> linesSum(std::size_t task, ResultOf resultOf) const
    {
        std::optional<Decimal> sum;
        for (std::size_t k = task + 1; k < rows_.dong[task].cuoiDienGiai; ++k) {
            if (const std::optional<Decimal>& kl = resultOf(k).kl) {
                sum = sum ? *sum + *kl : *kl;
            }
        }
        return sum;
    }

    template <typename ResultOf>
    KetQuaDong subtotal(std::size_t i, ResultOf resultOf) const
    {
        KetQuaDong result;
        if (const std::optional<std::uint32_t> start = rows_.dong[i].dauPhan) {
            for (std::size_t k = *start; k < i; ++k) {
                if (rows_.dong[k].loai == LoaiDong::CongTac) {
                    addAmounts(result.thanhTien, resultOf(k));
                }
            }
        }
        return result;
    }
    KetQuaDong subtotal(std::size_t i) const { return subtotal(i, current()); }

    std::vector<DongDaTinhPtr> entries_;
    BangDong rows_;
    std::shared_ptr<const MoiTruongTinh> envHeld_;
    const MoiTruongTinh& env_;
    std::vector<KetQuaDong> results_;
    BaNhom fixedTotal_;  // tasks that cannot change between passes
    BaNhom total_;
    std::vector<std::uint32_t> changedRows_;  // in the last pass
    // While settling: the previous results of the rows still computed (in the first settling
    // pass their starting values, worked out when read, `known_`), and per row whether its
    // result is final.
    mutable std::vector<KetQuaDong> before_;
    mutable std::vector<bool> known_;
    std::vector<bool> final_;
    std::vector<std::uint32_t> startSlots_;  // per row: 1 + its place in `before_`, or 0
    mutable KetQuaLuotTruoc previous_;
    bool startingValues_ = false;  // the first settling pass: `before_` fills as it is read
    mutable bool totalKnown_ = false;
};

}  // namespace

KetQuaHangMuc tinhHangMuc(const json::Array& rows, std::shared_ptr<const MoiTruongTinh> moiTruong,
                          const KetQuaHangMuc* truoc)
{
    if (truoc != nullptr) {
        if (std::optional<KetQuaHangMuc> built = Passes(rows, moiTruong).run(truoc)) {
            return std::move(*built);
        }
    }
    return *Passes(rows, std::move(moiTruong)).run(nullptr);
}

}  // namespace velor
