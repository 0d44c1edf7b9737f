/*
 * Works out which wage document and material price table a project uses and words the labels that
 * name them. For choosing, a province is settled first, then its wage documents become the
 * candidates, one is preselected and a differing version of it is offered beside it. For a project
 * with recorded wages, the document is found again in the price source and read, and its region is
 * picked by code. Failures there come back as error values with a message for the user.
 */
#include "core/prices/chon_ky.h"

#include <algorithm>

#include "core/document/json.h"
#include "core/prices/doc_ky_gia.h"
#include "core/prices/tinh.h"

namespace velor {

namespace {

// Codes timTinh does not find are dropped and repeats skipped, so the list keeps the order of
// first mention.
void addKnown(std::vector<std::string>& out, std::string_view code)
{
    const Tinh* tinh = timTinh(code);
    if (tinh != nullptr && std::find(out.begin(), out.end(), tinh->ma) == out.end()) {
        out.emplace_back(tinh->ma);
    }
}

}  // namespace

std::vector<std::string> tinhCuaDuAn(const json::Value& duAn)
{
    std::vector<std::string> out;
    addKnown(out, tinhTrongVanBan(duAn.get("diaDiem").stringOr()));
    addKnown(out, json::getIn(duAn, {"luongNC", "maTinh"}).stringOr());
    addKnown(out, json::getIn(duAn, {"giaVL", "dangDung", "maTinh"}).stringOr());
    return out;
}

std::string nhanVanBanLuong(const KyGia& ky)
{
    return ky.vanBan + " ngày " + nhanNgay(ky.ngay) + " của " + ky.tenTinh + hauToPhienBan(ky);
}

std::string nhanBangGiaVatLieu(const KyGia& ky)
{
    return ky.tenTinh + ", kỳ " + nhanKy(ky.ky) + hauToPhienBan(ky);
}

// The province is the recorded one, else the first in the merged list that the project mentions,
// else the first with a wage document. With no province the result is empty; with no candidates
// chon stays unset.
LuaChonLuong chonVanBanLuong(const json::Value& duAn, const std::vector<KyGia>& dsKy)
{
    const std::vector<KyGia> merged = gopKyGia(dsKy);
    const json::Value& luong = duAn.get("luongNC");
    LuaChonLuong out;

    const std::string recorded = chuanHoaMaTinh(luong.get("maTinh").stringOr());
    if (!recorded.empty()) {
        out.maTinh = recorded;
    } else {
        // The merged list is sorted by province name: its wage entries give the provinces in order.
        const std::vector<std::string> own = tinhCuaDuAn(duAn);
        for (const KyGia& ky : merged) {
            if (ky.loai != "nhan-cong") {
                continue;
            }
            // The fallback, set once from the first wage entry; the search goes on because a
            // province of the project's own replaces it.
            if (out.maTinh.empty()) {
                out.maTinh = ky.maTinh;
            }
            if (std::find(own.begin(), own.end(), ky.maTinh) != own.end()) {
                out.maTinh = ky.maTinh;
                break;
            }
        }
    }
    if (out.maTinh.empty()) {
        return out;
    }

    out.ungVien = kyCuaTinh(merged, out.maTinh, "nhan-cong");
    const std::string_view sha256 = luong.get("sha256").stringOr();
    const std::string_view maKy = luong.get("ky").stringOr();
    // The recorded hash counts only together with a recorded province; under a province picked by
    // the fallback above it is ignored.
    const bool ownVersion = !sha256.empty() && recorded == out.maTinh;
    // The merged list may lack the very version the project recorded. It is then sought in the
    // unmerged dsKy and put first, so that it can still be selected.
    if (ownVersion && std::none_of(out.ungVien.begin(), out.ungVien.end(),
                                   [&](const KyGia& ky) { return ky.sha256 == sha256; })) {
        if (const KyGia* older = timKyGia(dsKy, out.maTinh, "nhan-cong", maKy, sha256)) {
            out.ungVien.insert(out.ungVien.begin(), *older);
        }
    }
    // Preselection goes from exact to loose: the recorded hash, then the same period, then the
    // first candidate. Each loop stops once chon is set, so a hash match at index 2 wins over a
    // period match at index 0.
    for (std::size_t k = 0; k < out.ungVien.size() && ownVersion && !out.chon; ++k) {
        if (out.ungVien[k].sha256 == sha256) {
            out.chon = k;
        }
    }
    for (std::size_t k = 0; k < out.ungVien.size() && !maKy.empty() && !out.chon; ++k) {
        if (out.ungVien[k].ky == maKy) {
            out.chon = k;
        }
    }
    if (!out.chon && !out.ungVien.empty()) {
        out.chon = 0;
    }
    // An entry of the merged list with the same ma but another hash is offered as banMoi; if
    // several qualify, the last one stays.
    if (out.chon) {
        const KyGia& chosen = out.ungVien[*out.chon];
        for (const KyGia& ky : merged) {
            if (ky.ma == chosen.ma && ky.sha256 != chosen.sha256) {
                out.banMoi = ky;
            }
        }
    }
    return out;
}

std::string moTaVungLuong(const json::Value& kyLuong, std::string_view diaBan,
                          const json::Value& vung)
{
    std::string out = std::string(kyLuong.get("tenTinh").stringOr()) + ", văn bản " +
                      std::string(kyLuong.get("vanBan").stringOr());
    if (!diaBan.empty()) {
        out += ", " + std::string(diaBan);
    }
    return out + ": " +
           (vung.isNull() ? std::string("chưa chọn khu vực")
                          : std::string(vung.get("ten").stringOr()));
}

// Three outcomes: an empty optional when the project has no wage object, an error when the
// documents cannot be listed, found or read, and otherwise the document with its region and
// description.
Result<std::optional<VungLuongDuAn>> vungLuongDuAn(const json::Value& duAn, const NguonGia& nguon)
{
    const json::Value& luong = duAn.get("luongNC");
    if (!luong.isObject()) {
        return std::optional<VungLuongDuAn>();
    }
    const Result<std::vector<KyGia>> listed = lietKeKyGia(nguon);
    if (!listed) {
        return EvalError{"Không đọc được văn bản giá nhân công (" + listed.error().message + ")"};
    }
    const std::string_view maTinh = luong.get("maTinh").stringOr();
    const std::string_view maKy = luong.get("ky").stringOr();
    const std::string_view sha256 = luong.get("sha256").stringOr();
    const KyGia* ky =
        sha256.empty() ? nullptr : timKyGia(*listed, maTinh, "nhan-cong", maKy, sha256);
    if (ky == nullptr) {
        ky = timKyGia(*listed, maTinh, "nhan-cong", maKy);
    }
    if (ky == nullptr) {
        return EvalError{"Máy chưa có đúng bản giá nhân công dự toán đã dùng: tải ở Giá công bố "
                         "theo tỉnh, hoặc chọn và áp dụng lại ở Lương nhân công."};
    }
    Result<DuLieuKy> read = docKyGia(nguon, *ky);
    if (!read) {
        return EvalError{"Không đọc được văn bản giá nhân công (" + read.error().message + ")"};
    }
    VungLuongDuAn out;
    out.kyLuong = read->duLieu;
    const std::string_view maVung = luong.get("maVung").stringOr();
    // An empty code is not searched for, as a region without a code of its own could match it.
    // When nothing matches, vung keeps its initial value.
    if (const json::Array* regions = out.kyLuong.get("vung").asArray();
        regions && !maVung.empty()) {
        for (const json::Value& region : *regions) {
            if (region.get("ma").stringOr() == maVung) {
                out.vung = region;
                break;
            }
        }
    }
    out.moTa = moTaVungLuong(out.kyLuong, luong.get("diaBan").stringOr(), out.vung);
    return std::optional<VungLuongDuAn>(std::move(out));
}

std::string bangGiaVatLieuDangDung(const json::Value& duAn)
{
    const json::Value& table = json::getIn(duAn, {"giaVL", "dangDung"});
    if (!table.isObject()) {
        return {};
    }
    // A partly filled KyGia, made only to reuse the label wording of nhanBangGiaVatLieu.
    KyGia ky;
    ky.tenTinh = std::string(table.get("tenTinh").stringOr());
    ky.ky = std::string(table.get("ky").stringOr());
    // A missing version or one below 1 leaves the default of phienBan; a fraction is cut off, 2.7
    // giving 2.
    if (const double version = table.get("phienBan").numberOr(0); version >= 1) {
        ky.phienBan = static_cast<std::int64_t>(version);
    }
    return nhanBangGiaVatLieu(ky);
}

}  // namespace velor
