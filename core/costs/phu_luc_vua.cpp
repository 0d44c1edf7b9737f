/*
 * Builds the mortar list of a work item from its consumption lines and memoises it by the inputs.
 * Lines are first grouped into one entry per mortar code, then each entry is priced from the
 * project's current material prices, and the amounts are added into the total. Absent quantities
 * or prices stay empty instead of becoming zero.
 */
#include "core/costs/phu_luc_vua.h"

#include <unordered_map>

#include "core/costs/dong_hao_phi.h"
#include "core/costs/nguon_tinh.h"
#include "core/document/bo_nho_gan.h"
#include "core/number/number_text.h"

namespace velor {
namespace {

constexpr int kConsumptionPlaces = 6;

std::vector<Vua> gather(const std::vector<MucHaoPhi>& lines)
{
    std::vector<Vua> mortars;
    // Holds indexes, not pointers, because growing `mortars` may move its elements.
    std::unordered_map<std::string, std::size_t> byCode;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const MucHaoPhi& line = lines[i];
        if (line.loai != LoaiMucHaoPhi::VatTu || !line.coCapPhoi) {
            continue;
        }
        const auto [slot, first] = byCode.try_emplace(line.ma, mortars.size());
        if (first) {
            Vua mortar{line.ma, line.ten, line.donVi, std::nullopt, std::nullopt, std::nullopt, {}};
            // Components are the unbroken run of CapPhoi lines right after the mortar's first
            // line; later uses add only consumption.
            for (std::size_t k = i + 1; k < lines.size() && lines[k].loai == LoaiMucHaoPhi::CapPhoi;
                 ++k) {
                mortar.thanhPhan.push_back(
                    {lines[k].ma, lines[k].ten, lines[k].donVi, lines[k].muc, {}, {}, {}});
            }
            mortars.push_back(std::move(mortar));
        }
        Vua& mortar = mortars[slot->second];
        if (line.klHaoPhi) {
            mortar.thiCong = mortar.thiCong ? *mortar.thiCong + *line.klHaoPhi : *line.klHaoPhi;
        }
    }
    return mortars;
}

void price(Vua& mortar, const GiaDuAn& gia)
{
    for (ThanhPhanVua& part : mortar.thanhPhan) {
        const Decimal perUnit = canonicalOr(part.muc, Decimal());
        part.donGia = gia.giaHienTai(part.ma, "VL");
        if (mortar.thiCong) {
            part.kl = roundPlaces(*mortar.thiCong * perUnit, kConsumptionPlaces);
        }
        if (part.kl && part.donGia) {
            part.thanhTien = roundPlaces(*part.kl * *part.donGia, 0);
        }
        if (part.donGia) {
            // Each share is rounded before summing, so the mortar amount can differ from the sum
            // of component amounts. With consumption 10, muc 0.0014 and price 1000, the component
            // amount is 14, but the share rounds to 1 and the mortar amount is 10.
            const Decimal share = roundPlaces(perUnit * *part.donGia, 0);
            // Unpriced components are skipped, so a partly priced mortar still gets a unit price.
            mortar.donGia = mortar.donGia ? *mortar.donGia + share : share;
        }
    }
    if (mortar.thiCong && mortar.donGia) {
        mortar.thanhTien = roundPlaces(*mortar.thiCong * *mortar.donGia, 0);
    }
}

PhuLucVua build(const NguonTinh& nguon)
{
    const auto lines = lapDongHaoPhi(nguon.rows, nguon.ketQua, nguon.moiTruong.traMa);
    PhuLucVua list{gather(*lines), Decimal()};
    for (Vua& mortar : list.vua) {
        price(mortar, nguon.moiTruong.gia);
        if (mortar.thanhTien) {
            list.tong += *mortar.thanhTien;
        }
    }
    return list;
}

}  // namespace

std::shared_ptr<const PhuLucVua> lapPhuLucVua(const json::Array& rows,
                                              const std::shared_ptr<const KetQuaHangMuc>& ketQua,
                                              const json::Value& duAn, const TraMa& traMa)
{
    NguonTinh nguon = nguonTinh(rows, ketQua, duAn, traMa);
    // The cost rates play no part here; leave them out of the key.
    nguon.tyLe = TyLeChiPhi();
    return boNhoChung<NguonTinh, PhuLucVua>().get(nguon, [&] { return build(nguon); });
}

}  // namespace velor
