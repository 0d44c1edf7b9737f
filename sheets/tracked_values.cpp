/*
 * Takes a snapshot of the amounts, prices and quantities whose changes are marked on the sheets.
 * For each work item giaTriTheoDoi computes the worksheet once and draws the task groups and the
 * summary total from that result, then adds the three resource lists. Task and resource groups go
 * through a shared cache keyed by the identity of their source, so an unchanged source gives back
 * the same group. Each value travels as an id, a label and a text, and the ids of the resource
 * values must match the marks set on the resource sheets.
 */
#include "sheets/tracked_values.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/costs/tong_hop_hang_muc.h"
#include "core/costs/vat_tu.h"
#include "core/document/bo_nho_gan.h"
#include "core/document/rows.h"
#include "core/number/blanks.h"
#include "core/worksheet/compute_work_item.h"

namespace velor::sheets {
namespace {

constexpr std::string_view kWorksheet = "cong-trinh";
constexpr std::string_view kUnitPrices = "don-gia-chi-tiet";
constexpr std::string_view kSummary = "thdt-hang-muc";

struct ResourceSheet {
    std::string_view sheetId;
    std::string_view group;
};
// Pairs each sheet id with the group code its resource list is asked for.
constexpr std::array<ResourceSheet, 3> kResourceSheets{
    {{"vat-lieu", "VL"}, {"nhan-cong", "NC"}, {"may-thi-cong", "M"}}};

// What every label of a work item ends with: its name when the project has several.
std::string suffixOf(const json::Value& item, bool several)
{
    if (!several) {
        return {};
    }
    return " (" + std::string(item.get("ten").stringOr()) + ")";
}

// A missing value becomes an empty text, which keeps it distinct from a zero.
std::string textOf(const std::optional<Decimal>& value)
{
    return value ? value->toString() : std::string();
}

Decimal sumOf(const BaNhom& three)
{
    return three.vl + three.nc + three.m;
}

// "<code or công tác> <name>" of a task row.
std::string taskName(const json::Value& row)
{
    const std::string_view code = trimBlanks(row.get("ma").stringOr());
    std::string out(code.empty() ? std::string_view("công tác") : code);
    out += ' ';
    out += row.get("ten").stringOr();
    return out;
}

// The worksheet's groups are kept on the computed result (which holds the rows it read).
struct FromResult {
    // Owning the result matters for the comparison by pointer: as long as a key holds it, its
    // address cannot be reused by a different result.
    std::shared_ptr<const KetQuaHangMuc> ketQua;
    // A view, not a copy, so it must point at text that outlives the cache; the callers pass the
    // constants above.
    std::string_view sheetId;
    std::string hangMucId;
    std::string suffix;
    // Compares the result by identity instead of content, which is cheap but relies on getting the
    // same pointer back for unchanged input. The suffix is compared too because it is part of
    // every label.
    bool sameAs(const FromResult& other) const
    {
        return ketQua == other.ketQua && sheetId == other.sheetId && hangMucId == other.hangMucId &&
               suffix == other.suffix;
    }
    std::size_t lines() const { return ketQua->theoDong.size(); }
};

// A worksheet group of one work item: the amounts ("cong-trinh", with the total) or the unit
// prices ("don-gia-chi-tiet") of its tasks.
std::shared_ptr<const NhomTheoDoi> taskGroup(const FromResult& key)
{
    const bool amounts = key.sheetId == kWorksheet;
    return boNhoChung<FromResult, NhomTheoDoi, 64>().get(key, [&] {
        NhomTheoDoi group;
        group.sheetId = key.sheetId;
        group.hangMucId = key.hangMucId;
        const KetQuaHangMuc& result = *key.ketQua;
        const std::string_view prefix = amounts ? "Thành tiền " : "Đơn giá ";
        // A capacity guess, with one place for the total; a worksheet with more tasks still fits.
        group.muc.reserve(result.theoDong.size() / 2 + 1);
        for (std::size_t i = 0; i < result.theoDong.size(); ++i) {
            // theoDong and dong run in parallel, so index i means the same row in both.
            const json::Value& row = result.dong[i];
            if (rowKind(row) != kTask) {
                continue;
            }
            const KetQuaDong& line = result.theoDong[i];
            group.muc.push_back({std::string(row.get("id").stringOr()),
                                 std::string(prefix) + taskName(row) + key.suffix,
                                 sumOf(amounts ? line.thanhTien : line.donGia).toString()});
        }
        // The unit price sheet has no total. The summary also uses the id "tong", but under its
        // own sheet id.
        if (amounts) {
            group.muc.push_back(
                {"tong", "Tổng hạng mục" + key.suffix, sumOf(result.tong).toString()});
        }
        return group;
    });
}

// The counterpart of FromResult for a resource list, with the same ownership and comparison by
// identity.
struct FromList {
    std::shared_ptr<const DanhSachVatTu> list;
    std::string_view sheetId;
    std::string hangMucId;
    std::string suffix;
    bool sameAs(const FromList& other) const
    {
        return list == other.list && sheetId == other.sheetId && hangMucId == other.hangMucId &&
               suffix == other.suffix;
    }
    std::size_t lines() const { return list->size(); }
};

std::shared_ptr<const NhomTheoDoi> resourceGroup(const FromList& key)
{
    return boNhoChung<FromList, NhomTheoDoi, 64>().get(key, [&] {
        NhomTheoDoi group;
        group.sheetId = key.sheetId;
        group.hangMucId = key.hangMucId;
        for (const MucVatTu& entry : key.list->muc) {
            // Percentage entries have neither mark on their sheet row, so there is nothing to
            // follow.
            if (entry.phanTram) {
                continue;
            }
            const std::string named = entry.ma + " " + entry.ten + key.suffix;
            group.muc.push_back({entry.ma + ":gia", "Giá " + named, textOf(entry.giaHienTai)});
            group.muc.push_back({entry.ma + ":kl", "Khối lượng " + named, textOf(entry.kl)});
        }
        return group;
    });
}

}  // namespace

// Returns six groups per work item, in item order: amounts, unit prices, summary, materials,
// labour and machines. A document without a work item list gives an empty snapshot.
AnhChupTheoDoi giaTriTheoDoi(const json::Value& duAn, const TraMa& traMa)
{
    AnhChupTheoDoi out;
    const json::Array* items = duAn.get("hangMuc").asArray();
    if (items == nullptr) {
        return out;
    }
    // Stands in for a missing row list, so that such an item is still computed and keeps its
    // totals in the snapshot.
    static const json::Array noRows;
    // Going from one work item to two changes the suffix of the first, so its cached groups are
    // made again with the new labels.
    const bool several = items->size() > 1;
    for (const json::Value& item : *items) {
        const json::Array* rows = item.get("dong").asArray();
        std::string id(item.get("id").stringOr());
        std::string suffix = suffixOf(item, several);
        const auto computed = computeWorkItem(rows != nullptr ? *rows : noRows, duAn, traMa);
        out.push_back(taskGroup({computed, kWorksheet, id, suffix}));
        out.push_back(taskGroup({computed, kUnitPrices, id, suffix}));

        // Made afresh on each call: it is a single value, and it depends on the document as well
        // as on the computed totals.
        auto summary = std::make_shared<NhomTheoDoi>();
        summary->sheetId = kSummary;
        summary->hangMucId = id;
        summary->muc.push_back({"tong", "Tổng cộng" + suffix,
                                tongHopHangMuc(computed->tong, duAn).tongCong.toString()});
        out.push_back(std::move(summary));

        for (const ResourceSheet& sheet : kResourceSheets) {
            out.push_back(resourceGroup(
                {danhSachVatTuHangMuc(duAn, item, traMa, sheet.group), sheet.sheetId, id, suffix}));
        }
    }
    return out;
}

}  // namespace velor::sheets
