#include "core/worksheet/consumption_list.h"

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

class ListBuilder {
public:
    ListBuilder(const KetQuaHangMuc& results, const TraMa& traMa) : results_(results), traMa_(traMa)
    {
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
        const DinhMucCongTac norm = taskNorm(row, traMa_);
        const KetQuaDong* result = results_.kq(textOr(row, "id"));
        MucHaoPhi item;
        item.loai = LoaiMucHaoPhi::CongTac;
        item.id = textOr(row, "id");
        item.stt = firstOf(textOr(row, "sttNhap"), std::to_string(number));
        item.ma = textOr(row, "ma");
        item.ten = textOr(row, "ten");
        item.donVi = firstOf(textOr(row, "donVi"), norm ? norm->donVi : std::string_view());
        item.kl = result != nullptr ? result->kl : std::nullopt;
        item.khongCoMa = !norm && coMa(row);
        const std::string taskId = item.id;
        const std::optional<Decimal> quantity = item.kl;
        items_.push_back(std::move(item));
        if (!norm) {
            return;
        }
        for (std::size_t g = 0; g < 3; ++g) {
            bool started = false;
            for (const HaoPhi& line : norm->haoPhi) {
                if (groupIndex(line.nhom) != g) {
                    continue;
                }
                if (!started) {
                    MucHaoPhi group;
                    group.loai = LoaiMucHaoPhi::NhomVT;
                    group.id = taskId + ":" + std::string(kGroupNames[g]);
                    group.nhom = kGroupNames[g];
                    items_.push_back(std::move(group));
                    started = true;
                }
                consumption(row, taskId, line, quantity);
            }
        }
    }

    std::vector<MucHaoPhi> finish() { return std::move(items_); }

private:
    void consumption(const json::Object& row, const std::string& taskId, const HaoPhi& line,
                     const std::optional<Decimal>& quantity)
    {
        const std::string_view muc = mucHieuLuc(row, line);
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
        if (quantity && !line.phanTram) {
            item.klHaoPhi = roundPlaces(*quantity * consumed, kConsumptionPlaces);
        }
        item.coCapPhoi = !line.capPhoi.empty();
        const std::string lineId = item.id;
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
                component.klHaoPhi = roundPlaces(
                    *quantity * consumed * canonicalOr(part.muc, Decimal()), kConsumptionPlaces);
            }
            items_.push_back(std::move(component));
        }
    }

    const KetQuaHangMuc& results_;
    const TraMa& traMa_;
    std::vector<MucHaoPhi> items_;
};

}  // namespace

std::vector<MucHaoPhi> consumptionList(const json::Array& rows, const KetQuaHangMuc& results,
                                       const TraMa& traMa)
{
    ListBuilder list(results, traMa);
    walkHeadingsAndTasks(rows, list);
    return list.finish();
}

}  // namespace velor
