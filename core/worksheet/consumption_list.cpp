/*
 * Lists what each task's norm consumes, with quantities derived from the task's computed quantity.
 * The rows are walked twice: LineCount looks up the norms and counts the lines, then ListBuilder
 * takes those norms over and fills a list reserved at that size. Both walks must go over the same
 * rows, because a norm is found again by the running number of its task. The result is flat, with
 * group headers, consumption lines and mix components placed after the task or line they belong
 * to.
 */
#include "core/worksheet/consumption_list.h"

#include <algorithm>
#include <array>

#include "core/number/number_text.h"
#include "core/worksheet/heading_task_walk.h"
#include "core/worksheet/norm_cost.h"
#include "core/worksheet/row_fields.h"
#include "core/worksheet/task_norm.h"

namespace velor {
namespace {

constexpr int kConsumptionPlaces = 6;
constexpr std::string_view kGroupNames[3] = {"VL", "NC", "M"};

std::string firstOf(std::string_view a, std::string_view b)
{
    return std::string(a.empty() ? b : a);
}

// The lines a task's norm adds under the task: one header per group it uses, its consumption
// lines and their mix components.
std::size_t normLines(const DinhMuc& norm)
{
    // For example, two VL lines, one of them a mix of three components, and one NC line give 3
    // lines, 3 components and 2 headers: 8.
    std::array<bool, 3> used{};
    std::size_t lines = norm.haoPhi.size();
    for (const HaoPhi& line : norm.haoPhi) {
        used[groupIndex(line.nhom)] = true;
        lines += line.capPhoi.size();
    }
    return lines + static_cast<std::size_t>(std::count(used.begin(), used.end(), true));
}

// A first walk that looks the norms up and counts the lines, so that the list is stored once at
// its final size: grown by doubling, a list of some ten thousand tasks is moved through every
// size on the way and each move maps fresh memory.
class LineCount {
public:
    explicit LineCount(const TraMa& traMa) : traMa_(traMa) {}

    void heading(const json::Object&) { ++lines; }

    void task(const json::Object& row, int)
    {
        norms.push_back(taskNorm(row, traMa_));
        lines += 1 + (norms.back() ? normLines(*norms.back().get()) : 0);
    }

    std::size_t lines = 0;
    std::vector<DinhMucCongTac> norms;  // in the order of the tasks

private:
    // Held by reference, so the lookup must outlive the count.
    const TraMa& traMa_;
};

class ListBuilder {
public:
    ListBuilder(const KetQuaHangMuc& results, LineCount&& count)
        : results_(results), norms_(std::move(count.norms))
    {
        // Only the norms were moved out of `count`; its number of lines can still be read.
        items_.reserve(count.lines);
    }

    void heading(const json::Object& row)
    {
        MucHaoPhi item;
        item.loai = LoaiMucHaoPhi::Nhom;
        item.id = textOr(row, "id");
        item.stt = textOr(row, "sttNhap");
        item.ma = textOr(row, "ma");
        item.ten = textOr(row, "ten");
        items_.push_back(std::move(item));
    }

    void task(const json::Object& row, int number)
    {
        // Task numbers start at 1 and follow the order in which LineCount stored the norms, hence
        // the shift by one.
        const DinhMucCongTac& norm = norms_[static_cast<std::size_t>(number - 1)];
        const KetQuaDong* result = results_.kq(textOr(row, "id"));
        MucHaoPhi item;
        item.loai = LoaiMucHaoPhi::CongTac;
        item.id = textOr(row, "id");
        item.stt = firstOf(textOr(row, "sttNhap"), std::to_string(number));
        item.ma = textOr(row, "ma");
        item.ten = textOr(row, "ten");
        item.donVi = firstOf(textOr(row, "donVi"), norm ? norm->donVi : std::string_view());
        // A task without a result has no quantity, and then neither do its consumption lines and
        // components.
        item.kl = result != nullptr ? result->kl : std::nullopt;
        item.khongCoMa = !norm && coMa(row);
        // The id and quantity are copied before `item` is moved into the list, since the lines
        // below still need them.
        const std::string taskId = item.id;
        const std::optional<Decimal> quantity = item.kl;
        items_.push_back(std::move(item));
        if (!norm) {
            return;
        }
        theoNhom(
            *norm.get(),
            [&](std::size_t g) {
                MucHaoPhi group;
                group.loai = LoaiMucHaoPhi::NhomVT;
                // Ids are built by appending: the materials header of task "t1" is "t1:VL", a
                // consumption line adds its own key to the task id, and a component adds its key
                // to the line's id.
                group.id = taskId + ":" + std::string(kGroupNames[g]);
                group.nhom = kGroupNames[g];
                items_.push_back(std::move(group));
            },
            [&](const HaoPhi& line) { consumption(row, taskId, line, quantity); });
    }

    // Hands the list over and leaves the builder without it, so this is called once, after the
    // walk.
    std::vector<MucHaoPhi> finish() { return std::move(items_); }

private:
    void consumption(const json::Object& row, const std::string& taskId, const HaoPhi& line,
                     const std::optional<Decimal>& quantity)
    {
        const std::string_view muc = mucHieuLuc(row, line);
        // A rate that cannot be read as canonical counts as zero, so the line shows a quantity of
        // zero instead of none.
        const Decimal consumed = canonicalOr(muc, Decimal());
        MucHaoPhi item;
        item.loai = LoaiMucHaoPhi::VatTu;
        item.id = taskId + ":" + std::string(line.khoaHaoPhi());
        item.nhom = line.nhom;
        item.ma = line.maVatTu;
        item.ten = line.ten;
        item.donVi = line.donVi;
        item.muc = muc;
        item.phanTram = line.phanTram;
        // A percentage line gets no quantity, as its rate is not an amount per unit of the task.
        // For other lines, a task quantity of 12.5 at a rate of 0.24 gives 3.
        if (quantity && !line.phanTram) {
            item.klHaoPhi = roundPlaces(*quantity * consumed, kConsumptionPlaces);
        }
        item.coCapPhoi = !line.capPhoi.empty();
        const std::string lineId = item.id;
        // True only when `quantity` holds a value, which is what permits reading it in the loop
        // below. The components of a percentage line stay without a quantity too.
        const bool mixHasQuantity = item.klHaoPhi.has_value();
        items_.push_back(std::move(item));
        for (const HaoPhi& part : line.capPhoi) {
            MucHaoPhi component;
            component.loai = LoaiMucHaoPhi::CapPhoi;
            component.id = lineId + ":" + std::string(part.khoaHaoPhi());
            component.nhom = "VL";
            component.maVua = line.maVatTu;
            component.ma = part.maVatTu;
            component.ten = part.ten;
            component.donVi = part.donVi;
            component.muc = part.muc;
            if (mixHasQuantity) {
                // Multiplies the unrounded figures instead of the line's rounded quantity. With
                // quantity 1, rate 0.0000004 and component rate 1000 this gives 0.0004, where the
                // rounded line would give 0.
                component.klHaoPhi = roundPlaces(
                    *quantity * consumed * canonicalOr(part.muc, Decimal()), kConsumptionPlaces);
            }
            items_.push_back(std::move(component));
        }
    }

    const KetQuaHangMuc& results_;
    std::vector<DinhMucCongTac> norms_;
    std::vector<MucHaoPhi> items_;
};

}  // namespace

std::vector<MucHaoPhi> consumptionList(const json::Array& rows, const KetQuaHangMuc& results,
                                       const TraMa& traMa)
{
    LineCount count(traMa);
    walkHeadingsAndTasks(rows, count);
    ListBuilder list(results, std::move(count));
    walkHeadingsAndTasks(rows, list);
    return list.finish();
}

}  // namespace velor
