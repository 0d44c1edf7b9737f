#include "core/costs/vat_tu.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "core/costs/bo_nho_gan.h"
#include "core/costs/dong_hao_phi.h"
#include "core/norms/collation.h"
#include "core/number/number_text.h"
#include "core/prices/bang_gia_gop.h"
#include "core/worksheet/compute_work_item.h"

namespace velor {
namespace {

bool temporaryCode(std::string_view code)
{
    while (!code.empty() && (code.front() == ' ' || code.front() == '\t')) {
        code.remove_prefix(1);
    }
    return code.size() >= 2 && (code[0] == 'T' || code[0] == 't') &&
           (code[1] == 'T' || code[1] == 't');
}

std::optional<Decimal> nonZero(const Decimal& value)
{
    return value.isZero() ? std::nullopt : std::optional<Decimal>(value);
}

bool zeroOrNone(const std::optional<Decimal>& value)
{
    return !value || value->isZero();
}

void attachPrices(MucVatTu& entry, const GiaDuAn& gia)
{
    if (entry.phanTram) {
        return;
    }
    if (const GiaGhiNhan* records = gia.banGhi(entry.ma)) {
        entry.giaGoc = records->gia;
        entry.giaThongBao = records->giaThongBao;
        if (entry.nhom == "M") {
            entry.buGia = records->buGiaMay;
        } else if (entry.nhom == "VL") {
            entry.buGia = records->cuoc[0];
            entry.cuocBo = records->cuoc[1];
            entry.bocXep = records->cuoc[2];
            entry.lenCao = records->cuoc[3];
        }
    }
    entry.giaHienTai = gia.giaHienTai(entry.ma, entry.nhom);
    if (entry.giaHienTai) {
        entry.chenhLech = *entry.giaHienTai - entry.giaGoc.value_or(Decimal());
    }
}

// Adds a task's consumption to an entry, one record per task.
void recordTask(MucVatTu& entry, const MucHaoPhi& task, const std::optional<Decimal>& quantity)
{
    if (!entry.congTac.empty() && entry.congTac.back().congTac == &task) {
        CongTacDung& last = entry.congTac.back();
        if (quantity) {
            last.kl = last.kl ? *last.kl + *quantity : *quantity;
        }
        return;
    }
    entry.congTac.push_back(CongTacDung{&task, quantity, {}});
}

void sortEntries(std::vector<MucVatTu>& entries)
{
    std::stable_partition(entries.begin(), entries.end(),
                          [](const MucVatTu& entry) { return !entry.phanTram; });
    const auto firstPercentage = std::find_if(entries.begin(), entries.end(),
                                              [](const MucVatTu& entry) { return entry.phanTram; });
    std::vector<MucVatTu> plain(std::make_move_iterator(entries.begin()),
                                std::make_move_iterator(firstPercentage));
    std::vector<MucVatTu> percentage(std::make_move_iterator(firstPercentage),
                                     std::make_move_iterator(entries.end()));
    const auto byName = [](const MucVatTu& entry) { return std::string_view(entry.ten); };
    const auto keep = [](const MucVatTu&, const MucVatTu&) { return false; };
    sortByCollation(plain, byName, keep);
    sortByCollation(percentage, byName, keep);
    entries = std::move(plain);
    entries.insert(entries.end(), std::make_move_iterator(percentage.begin()),
                   std::make_move_iterator(percentage.end()));
}

DanhSachVatTu buildList(std::shared_ptr<const std::vector<MucHaoPhi>> lines, const GiaDuAn& gia,
                        std::string_view nhom, TuyChonVatTu options)
{
    std::vector<MucVatTu> entries;
    std::unordered_map<std::string_view, std::size_t> byCode;
    const auto entryOf = [&](const MucHaoPhi& line, bool percentage) -> std::size_t {
        const auto [found, added] = byCode.try_emplace(line.ma, entries.size());
        if (added) {
            MucVatTu entry;
            entry.ma = line.ma;
            entry.ten = line.ten;
            entry.donVi = line.donVi;
            entry.nhom = std::string(nhom);
            entry.phanTram = percentage;
            attachPrices(entry, gia);
            entries.push_back(std::move(entry));
        }
        return found->second;
    };

    const MucHaoPhi* task = nullptr;
    bool skipping = false;
    // The task's counted lines so far (quantity, entry): a percentage line prices them, and only
    // then, since most tasks have none.
    std::vector<std::pair<const Decimal*, std::size_t>> taskLines;
    for (const MucHaoPhi& line : *lines) {
        if (line.loai == LoaiMucHaoPhi::CongTac) {
            task = &line;
            skipping = options.anTamTinh && temporaryCode(line.ma);
            taskLines.clear();
            continue;
        }
        if (line.loai == LoaiMucHaoPhi::Nhom) {
            task = nullptr;
            continue;
        }
        const bool counted = (line.loai == LoaiMucHaoPhi::CapPhoi ||
                              (line.loai == LoaiMucHaoPhi::VatTu && !line.coCapPhoi)) &&
                             line.nhom == nhom;
        if (task == nullptr || skipping || !counted) {
            continue;
        }
        const bool percentage = line.loai == LoaiMucHaoPhi::VatTu && line.phanTram;
        const std::size_t at = entryOf(line, percentage);
        MucVatTu& entry = entries[at];
        if (percentage) {
            Decimal amount;      // Σ quantity × current price of the task's counted lines
            Decimal difference;  // Σ quantity × difference
            for (const auto& [quantity, k] : taskLines) {
                const MucVatTu& priced = entries[k];
                if (priced.giaHienTai) {
                    amount += *quantity * *priced.giaHienTai;
                    difference += *quantity * *priced.chenhLech;
                }
            }
            const Decimal rate = canonicalOr(line.muc, Decimal()) / Decimal(100);
            entry.tienPhanTram += amount * rate;
            entry.chenhPhanTram += difference * rate;
            recordTask(entry, *task, std::nullopt);
            continue;
        }
        if (line.klHaoPhi) {
            entry.kl = entry.kl ? *entry.kl + *line.klHaoPhi : *line.klHaoPhi;
            taskLines.emplace_back(&*line.klHaoPhi, at);
        }
        recordTask(entry, *task, line.klHaoPhi);
    }

    DanhSachVatTu list;
    list.dong = std::move(lines);
    for (MucVatTu& entry : entries) {
        if (entry.phanTram) {
            entry.tongChenh = nonZero(roundPlaces(entry.chenhPhanTram, 0));
        } else if (entry.kl && entry.chenhLech && !entry.kl->isZero() &&
                   !entry.chenhLech->isZero()) {
            entry.tongChenh = nonZero(roundPlaces(*entry.kl * *entry.chenhLech, 0));
        }
        if (options.anKhongChenh && zeroOrNone(entry.chenhLech) && zeroOrNone(entry.tongChenh)) {
            continue;
        }
        // A percentage line has no quantity of its own: it stays while it carries an amount.
        if (options.anKhoiLuong0 &&
            (entry.phanTram ? entry.tienPhanTram.isZero() && entry.chenhPhanTram.isZero()
                            : zeroOrNone(entry.kl))) {
            continue;
        }
        if (entry.tongChenh) {
            list.tongChenh += *entry.tongChenh;
        }
        list.muc.push_back(std::move(entry));
    }
    sortEntries(list.muc);
    return list;
}

struct ItemKey {
    json::Array rows;
    std::shared_ptr<const KetQuaHangMuc> ketQua;
    GiaDuAn gia;
    TraMa traMa;
    std::string nhom;
    TuyChonVatTu options;

    bool sameAs(const ItemKey& other) const
    {
        return rows.sameAs(other.rows) && ketQua == other.ketQua &&
               gia.identity() == other.gia.identity() && traMa.sameAs(other.traMa) &&
               nhom == other.nhom && options == other.options;
    }
};

struct ProjectKey {
    std::vector<std::shared_ptr<const DanhSachVatTu>> lists;  // per work item, VL NC M
    std::vector<std::string> itemIds;
    GiaDuAn gia;

    bool sameAs(const ProjectKey& other) const
    {
        return lists == other.lists && itemIds == other.itemIds &&
               gia.identity() == other.gia.identity();
    }
};

constexpr std::array<std::string_view, 3> kGroups = {"VL", "NC", "M"};

// An entry's identity, quantities and prices; its tasks are added with their work item.
MucVatTu withoutTasks(const MucVatTu& m)
{
    MucVatTu out;
    out.ma = m.ma;
    out.ten = m.ten;
    out.donVi = m.donVi;
    out.nhom = m.nhom;
    out.phanTram = m.phanTram;
    out.kl = m.kl;
    out.giaGoc = m.giaGoc;
    out.giaThongBao = m.giaThongBao;
    out.buGia = m.buGia;
    out.cuocBo = m.cuocBo;
    out.bocXep = m.bocXep;
    out.lenCao = m.lenCao;
    out.giaHienTai = m.giaHienTai;
    out.chenhLech = m.chenhLech;
    out.tienPhanTram = m.tienPhanTram;
    out.chenhPhanTram = m.chenhPhanTram;
    return out;
}

DanhSachVatTu mergeGroup(const ProjectKey& key, std::size_t group)
{
    DanhSachVatTu list;
    list.hangMucIds = key.itemIds;
    std::vector<MucVatTu> entries;
    std::unordered_map<std::string_view, std::size_t> byCode;
    for (std::size_t item = 0; item < key.itemIds.size(); ++item) {
        const auto& itemList = key.lists[item * kGroups.size() + group];
        list.nguon.push_back(itemList);
        for (const MucVatTu& source : itemList->muc) {
            const auto [found, added] = byCode.try_emplace(source.ma, entries.size());
            if (added) {
                entries.push_back(withoutTasks(source));
            } else {
                MucVatTu& entry = entries[found->second];
                if (source.kl) {
                    entry.kl = entry.kl ? *entry.kl + *source.kl : *source.kl;
                }
                entry.tienPhanTram += source.tienPhanTram;
                entry.chenhPhanTram += source.chenhPhanTram;
            }
            MucVatTu& entry = entries[found->second];
            for (CongTacDung task : source.congTac) {
                task.hangMucId = list.hangMucIds[item];
                entry.congTac.push_back(std::move(task));
            }
        }
    }
    for (MucVatTu& entry : entries) {
        entry.tongChenh.reset();
        entry.thanhTien.reset();
        if (entry.phanTram) {
            entry.tongChenh = nonZero(roundPlaces(entry.chenhPhanTram, 0));
            entry.thanhTien = nonZero(roundPlaces(entry.tienPhanTram, 0));
        } else if (entry.kl) {
            if (entry.chenhLech) {
                entry.tongChenh = nonZero(roundPlaces(*entry.kl * *entry.chenhLech, 0));
            }
            if (entry.giaHienTai) {
                entry.thanhTien = nonZero(roundPlaces(*entry.kl * *entry.giaHienTai, 0));
            }
        }
        list.tongChenh += entry.tongChenh.value_or(Decimal());
        list.thanhTien += entry.thanhTien.value_or(Decimal());
    }
    list.muc = std::move(entries);
    sortEntries(list.muc);
    return list;
}

const json::Array& rowsOf(const json::Value& hangMuc)
{
    static const json::Array noRows;
    const json::Array* rows = hangMuc.get("dong").asArray();
    return rows != nullptr ? *rows : noRows;
}

}  // namespace

std::shared_ptr<const DanhSachVatTu>
danhSachVatTu(const json::Array& rows, const std::shared_ptr<const KetQuaHangMuc>& ketQua,
              const GiaDuAn& gia, const TraMa& traMa, std::string_view nhom, TuyChonVatTu tuyChon)
{
    ItemKey key{rows, ketQua, gia, traMa, std::string(nhom), tuyChon};
    return boNhoChung<ItemKey, DanhSachVatTu>().get(std::move(key), [&] {
        return buildList(lapDongHaoPhi(rows, ketQua, traMa), gia, nhom, tuyChon);
    });
}

std::shared_ptr<const DanhSachVatTu> danhSachVatTuHangMuc(const json::Value& duAn,
                                                          const json::Value& hangMuc,
                                                          const TraMa& traMa, std::string_view nhom,
                                                          TuyChonVatTu tuyChon)
{
    const json::Array& rows = rowsOf(hangMuc);
    return danhSachVatTu(rows, computeWorkItem(rows, duAn, traMa), GiaDuAn(duAn), traMa, nhom,
                         tuyChon);
}

std::shared_ptr<const VatTuDuAn> vatTuDuAn(const json::Value& duAn, const TraMa& traMa)
{
    ProjectKey key{{}, {}, GiaDuAn(duAn)};
    if (const json::Array* items = duAn.get("hangMuc").asArray()) {
        for (const json::Value& item : *items) {
            key.itemIds.emplace_back(item.get("id").stringOr());
            const json::Array& rows = rowsOf(item);
            const auto ketQua = computeWorkItem(rows, duAn, traMa);
            for (const std::string_view group : kGroups) {
                key.lists.push_back(danhSachVatTu(rows, ketQua, key.gia, traMa, group));
            }
        }
    }
    return boNhoChung<ProjectKey, VatTuDuAn>().get(key, [&] {
        VatTuDuAn lists;
        for (std::size_t g = 0; g < kGroups.size(); ++g) {
            lists.nhom[g] = mergeGroup(key, g);
        }
        return lists;
    });
}

std::vector<VatLieuCanGia> vatLieuCanGia(const json::Value& duAn, const TraMa& traMa)
{
    std::vector<VatLieuCanGia> out;
    std::unordered_map<std::string, bool> seen;
    if (const json::Array* items = duAn.get("hangMuc").asArray()) {
        for (const json::Value& item : *items) {
            for (const MucVatTu& m : danhSachVatTuHangMuc(duAn, item, traMa, "VL")->muc) {
                if (!m.phanTram && seen.try_emplace(m.ma, true).second) {
                    out.push_back(VatLieuCanGia{m.ma, m.ten, m.donVi});
                }
            }
        }
    }
    return out;
}

}  // namespace velor
