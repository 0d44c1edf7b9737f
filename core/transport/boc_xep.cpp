/*
 * Works out what loading and unloading each material costs. dongBocXep settles the handling group,
 * then hand or crane, then which of the three steps are included, adds up their norms and finally
 * multiplies by prices and the unit conversion. A choice stored in the document goes before a
 * suggestion, and suggestions come from the truck type and carry distance passed in by the caller.
 * Whatever is lacking is listed in thieu, while the row itself is still returned. goiYLaiBocXep
 * clears the stored step choices so that the suggestions apply again.
 */
#include "core/transport/boc_xep.h"

#include "core/document/json.h"
#include "core/number/number_text.h"
#include "core/transport/cuoc_bo.h"

namespace velor {

namespace {

// The position here is also the index into a row's buoc array, whose entries point into this
// table, and ma doubles as the field name in the document. Renaming a key would orphan stored
// choices.
constexpr std::array<BuocBocXep, 3> kBuoc = {{
    {LanBocXep::Len, "len", "Bốc lên tại nguồn"},
    {LanBocXep::Xuong, "xuong", "Bốc xuống ô tô"},
    {LanBocXep::Bo, "bo", "Xếp lên phương tiện bộ"},
}};

std::string phanXe(const NhomBocXep& nhom, LoaiXe xe)
{
    switch (xe) {
    case LoaiXe::Thung:
        return nhom.motMa() ? "Xe thùng; vật liệu rời không có mã bốc xuống riêng"
                            : "Xe thùng: có bốc xuống";
    case LoaiXe::TuDo:
        return "Xe tự đổ: không bốc xuống";
    case LoaiXe::Khong:
        break;
    }
    return "Không có cước ô tô";
}

}  // namespace

std::span<const NhomBocXep> cacNhomBocXep()
{
    return nhomVanChuyen().bocXep;
}

const NhomBocXep* timNhomBocXep(std::string_view ma)
{
    for (const NhomBocXep& group : cacNhomBocXep()) {
        if (group.ma == ma) {
            return &group;
        }
    }
    return nullptr;
}

const NhomBocXep* doanNhomBocXep(std::string_view ten)
{
    const std::string name = tenSoKhop(ten);
    // The first group whose pattern matches wins, so the order of the group table decides between
    // overlapping patterns.
    for (const NhomBocXep& group : cacNhomBocXep()) {
        if (khopMauTen(name, group.mau)) {
            return &group;
        }
    }
    return nullptr;
}

std::span<const BuocBocXep> cacBuocBocXep()
{
    return kBuoc;
}

std::vector<DongBocXep> dongBocXep(const json::Value& duAn, std::span<const VatLieuCanGia> vatLieu,
                                   std::span<const NguCanhBocXep> nguCanh, const TraMa& traMa,
                                   const GiaDuAn& gia)
{
    const json::Value& record = duAn.get("bocXep");
    // The wage and the typed machine price are read once and shared by all rows, as neither
    // depends on the material.
    const std::optional<Decimal> wage = giaNhanCongNhom1(record, gia);
    const std::optional<Decimal> typedMachine = soDaGo(record.get("giaMay"));
    const json::Value& carry = duAn.get("cuocBo").get("dong");
    std::vector<DongBocXep> out;
    out.reserve(vatLieu.size());
    for (std::size_t m = 0; m < vatLieu.size(); ++m) {
        DongBocXep row;
        row.vatLieu = vatLieu[m];
        if (m < nguCanh.size()) {
            row.nguCanh = nguCanh[m];
        }
        row.giaNC = wage;
        const json::Value& settings = record.get("dong").get(row.vatLieu.ma);
        const std::string_view chosen = settings.get("nhom").stringOr();
        // The stored word khong means the user wants no group, so guessing is skipped and nothing
        // is reported as lacking. An empty or unknown code falls through to a guess from the name,
        // which nhomDoan marks.
        row.khong = chosen == "khong";
        if (!row.khong) {
            row.nhom = timNhomBocXep(chosen);
            if (row.nhom == nullptr) {
                row.nhom = doanNhomBocXep(row.vatLieu.ten);
                row.nhomDoan = row.nhom != nullptr;
            }
        }
        if (row.nhom == nullptr) {
            if (!row.khong) {
                row.thieu.emplace_back("nhóm bốc xếp");
            }
            row.canCu = "TT38 không có định mức bốc xếp";
            // Pushed even without a group, so that the rows stay parallel to the materials.
            out.push_back(std::move(row));
            continue;
        }
        const NhomBocXep& nhom = *row.nhom;
        // Crane handling needs a group that has crane norms, and is used when chosen or when the
        // group has no hand norms. A stored canCau is therefore ignored for a group that only has
        // hand norms.
        row.canCau = nhom.coCau() && (settings.get("cach").stringOr() == "canCau" || !nhom.coTay());
        row.donVi = row.canCau ? DonViDinhMuc::CauKien : nhom.donViTay;
        // Hand handling under a single code has no unloading norm of its own, so the unloading
        // step can be neither chosen nor suggested there.
        const bool separateUnloading = row.canCau || !nhom.motMa();
        for (std::size_t s = 0; s < kBuoc.size(); ++s) {
            BuocTinh& step = row.buoc[s];
            step.buoc = &kBuoc[s];
            step.chonDuoc = kBuoc[s].lan != LanBocXep::Xuong || separateUnloading;
            const std::string_view stored = settings.get(kBuoc[s].ma).stringOr();
            // Any other stored text leaves daChon empty, and the step then follows its suggestion.
            if (stored == "co" || stored == "khong") {
                step.daChon = std::string(stored);
            }
            switch (kBuoc[s].lan) {
            case LanBocXep::Len:
                // Loading at the source is not suggested, so it enters the cost only through a
                // stored co.
                step.goiY = false;
                break;
            case LanBocXep::Xuong:
                step.goiY = row.nguCanh.xe == LoaiXe::Thung && separateUnloading;
                break;
            case LanBocXep::Bo:
                step.goiY = row.nguCanh.cuLyBo.sign() > 0;
                break;
            }
            // Availability comes first: a co stored for unloading has no effect once the group or
            // method offers no separate unloading.
            step.co = step.chonDuoc && (step.daChon.empty() ? step.goiY : step.daChon == "co");
            const bool unloading = kBuoc[s].lan == LanBocXep::Xuong;
            // Loading at the source and loading for the carry share one norm code. If both are
            // included, its labour is added twice: 0.1 and 0.1 give 0.2.
            step.maDinhMuc = row.canCau ? (unloading ? nhom.xuongCau : nhom.lenCau)
                                        : (unloading ? nhom.xuong : nhom.len);
            if (!step.chonDuoc) {
                continue;
            }
            // Looked up before the inclusion test, so a step that is available but left out still
            // carries its norm.
            step.dinhMuc = dongDauDinhMuc(traMa, step.maDinhMuc);
            if (!step.co) {
                continue;
            }
            if (step.dinhMuc.nhanCong) {
                row.nhanCong = row.nhanCong.value_or(Decimal()) + *step.dinhMuc.nhanCong;
            } else {
                row.thieu.push_back("định mức " + step.maDinhMuc);
            }
            if (step.dinhMuc.may) {
                row.may = row.may.value_or(Decimal()) + *step.dinhMuc.may;
                // The first included step that needs a machine names it, and that machine's price
                // is applied to the summed shifts.
                if (row.maMay.empty()) {
                    row.maMay = step.dinhMuc.maMay;
                    row.tenMay = step.dinhMuc.tenMay;
                }
            }
        }
        row.quyDoi = quyDoiDaGo(settings.get("quyDoi"));
        row.quyDoiGo = row.quyDoi.has_value();
        if (!row.quyDoi) {
            // Without a typed conversion it is derived from the norm unit and the material's unit,
            // helped by the unit weight typed on the carry sheet; editing that weight can
            // therefore change this cost.
            row.quyDoi = quyDoiTheoDonVi(row.donVi, row.vatLieu.donVi,
                                         soDaGo(carry.get(row.vatLieu.ma).get("trongLuong")));
        }
        if (row.nhanCong && !row.quyDoi) {
            row.thieu.emplace_back("quy đổi đơn vị");
        }
        if (row.nhanCong && !wage) {
            row.thieu.emplace_back("giá nhân công nhóm 1");
        }
        if (row.may) {
            // A typed shift price overrides the project's price for the machine.
            row.giaMay = typedMachine ? typedMachine : gia.giaHienTai(row.maMay, "M");
            if (!row.giaMay) {
                row.thieu.emplace_back("giá ca máy");
            }
        }
        // The cost stays empty unless each factor it needs is known; a machine price is required
        // only when there are shifts. Labour of 0.2 at a wage of 300000 gives 60000 per norm unit,
        // and a conversion of 0.05 makes that 3000 per material unit. Rounding comes last, so
        // small unit costs do not lose precision earlier.
        if (row.nhanCong && wage && row.quyDoi && (!row.may || row.giaMay)) {
            Decimal perNormUnit = *row.nhanCong * *wage;
            if (row.may) {
                perNormUnit += *row.may * *row.giaMay;
            }
            row.chiPhi = roundPlaces(perNormUnit * *row.quyDoi, 0);
        }
        const Decimal carryDistance = row.nguCanh.cuLyBo;
        row.canCu = phanXe(nhom, row.nguCanh.xe) + "; " +
                    (carryDistance.sign() > 0 ? "có cước bộ " + formatFixed(carryDistance, 2) + " m"
                                              : std::string("không có cước bộ"));
        out.push_back(std::move(row));
    }
    return out;
}

json::Value goiYLaiBocXep(const json::Value& duAn)
{
    const json::Object* rows = duAn.get("bocXep").get("dong").asObject();
    if (rows == nullptr) {
        return duAn;
    }
    // The loop reads its keys from duAn while the erasing builds up in out, so the iteration is
    // not disturbed. Only the three step fields go; the group, method and typed conversion stay.
    json::Value out = duAn;
    for (std::size_t k = 0; k < rows->size(); ++k) {
        const std::string code(rows->keyAt(k));
        for (const BuocBocXep& step : kBuoc) {
            out = json::eraseIn(out, {"bocXep", "dong", code, step.ma});
        }
    }
    return out;
}

}  // namespace velor
