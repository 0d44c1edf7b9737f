/*
 * Chooses and reads the wage document of a project and computes the wage rows of its labour
 * resources. bangLuong lists the price periods, picks a document from the settings, completes the
 * settings from it, reads it and looks up the region. It can stop after several of these steps,
 * and each exit still computes the rows and the state from whatever has been filled in so far.
 */
#include "core/costs/bang_luong.h"

#include <algorithm>

#include "core/costs/vat_tu.h"
#include "core/document/json.h"
#include "core/prices/doc_ky_gia.h"
#include "core/prices/tinh.h"

namespace velor {

bool laMaTam(std::string_view code, std::string_view prefix)
{
    // The bare prefix has to be refused here, because all_of is true for an empty range. "TT.NC12"
    // passes, while "TT.NC" and "TT.NC1a" do not.
    if (!code.starts_with(prefix) || code.size() == prefix.size()) {
        return false;
    }
    return std::all_of(code.begin() + static_cast<std::ptrdiff_t>(prefix.size()), code.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

std::vector<NhanCongCanTinh> nhanCongDuAn(const json::Value& duAn, const TraMa& traMa)
{
    std::vector<NhanCongCanTinh> out;
    const std::shared_ptr<const VatTuDuAn> lists = vatTuDuAn(duAn, traMa);
    for (const MucVatTu& entry : lists->nhom[1].muc) {
        if (!entry.phanTram && !laMaTam(entry.ma, "TT.NC")) {
            out.push_back({entry.ma, entry.ten, entry.donVi});
        }
    }
    // std::unique drops only adjacent duplicates, so the sort by code has to come first.
    std::sort(out.begin(), out.end(),
              [](const NhanCongCanTinh& a, const NhanCongCanTinh& b) { return a.ma < b.ma; });
    out.erase(std::unique(
                  out.begin(), out.end(),
                  [](const NhanCongCanTinh& a, const NhanCongCanTinh& b) { return a.ma == b.ma; }),
              out.end());
    return out;
}

BangLuong bangLuong(const json::Value& duAn, const std::optional<json::Value>& caiDat,
                    const NguonGia& nguon, const TraMa& traMa)
{
    BangLuong out;
    out.caiDat = caiDat ? *caiDat : caiDatBanDau(duAn, nullptr);
    const std::vector<NhanCongCanTinh> labour = nhanCongDuAn(duAn, traMa);
    // The lambda reads `out` when it is called, so it sees the region and document found by then.
    // It moves `out` away, so it may be called only as the return.
    const auto finish = [&] {
        out.dong = tinhDongLuong(labour, out.vung, out.caiDat);
        out.tinhTrang =
            tinhTrangLuong(duAn, out.caiDat, out.dong, !out.kyLuong.isNull(), !out.vung.isNull());
        return std::move(out);
    };

    Result<std::vector<KyGia>> listed = lietKeKyGia(nguon);
    if (!listed) {
        out.loi = "Không đọc được danh sách kỳ giá (" + listed.error().message + ")";
        return finish();
    }
    out.dsKy = std::move(*listed);
    for (const KyGia& ky : gopKyGia(out.dsKy)) {
        if (ky.loai == "nhan-cong" &&
            std::find(out.dsTinh.begin(), out.dsTinh.end(), ky.maTinh) == out.dsTinh.end()) {
            out.dsTinh.push_back(ky.maTinh);
        }
    }
    if (out.dsTinh.empty()) {
        out.loi = std::string(kChuaCoVanBanLuong);
        return finish();
    }
    // The chooser gets a copy of the document with the settings in force under `luongNC`, so
    // pending settings count before they are applied.
    out.luaChon = chonVanBanLuong(json::setIn(duAn, {"luongNC"}, out.caiDat), out.dsKy);
    // The version the document itself records stays on offer while another one is chosen, so
    // that the user can go back to it.
    const json::Value& own = duAn.get("luongNC");
    const std::string_view ownSha = own.get("sha256").stringOr();
    if (!ownSha.empty() && chuanHoaMaTinh(own.get("maTinh").stringOr()) == out.luaChon.maTinh &&
        std::none_of(out.luaChon.ungVien.begin(), out.luaChon.ungVien.end(),
                     [ownSha](const KyGia& ky) { return ky.sha256 == ownSha; })) {
        if (const KyGia* recorded = timKyGia(out.dsKy, out.luaChon.maTinh, "nhan-cong",
                                             own.get("ky").stringOr(), ownSha)) {
            out.luaChon.ungVien.insert(out.luaChon.ungVien.begin(), *recorded);
            if (out.luaChon.chon) {
                // The insertion at the front moves each candidate up by one, so a chosen index of
                // 0 must become 1 to keep naming the same document.
                ++*out.luaChon.chon;
            }
        }
    }
    // This points into `ungVien`, so it is taken only after the insertion above, which can move
    // the elements.
    const KyGia* chosen = out.kyChon();
    if (chosen == nullptr) {
        return finish();
    }
    // The settings were first filled without a document; now the chosen one completes them, and
    // the region code used below comes from this result.
    out.caiDat = caiDatBanDau(json::setIn(duAn, {"luongNC"}, out.caiDat), chosen);
    Result<DuLieuKy> read = docKyGia(nguon, *chosen);
    if (!read) {
        out.loi = "Không đọc được văn bản " + chosen->vanBan + " (" + read.error().message + ")";
        return finish();
    }
    out.kyLuong = std::move(read->duLieu);
    // With no region code, or none that matches, `vung` stays null and the rows are computed
    // without a region.
    const std::string_view maVung = out.caiDat.get("maVung").stringOr();
    if (const json::Array* regions = out.kyLuong.get("vung").asArray();
        regions != nullptr && !maVung.empty()) {
        for (const json::Value& region : *regions) {
            if (region.get("ma").stringOr() == maVung) {
                out.vung = region;
                break;
            }
        }
    }
    return finish();
}

}  // namespace velor
