/*
 * Builds the three transport sheets from a document and turns their rows back into applied costs.
 * Each public table function goes through nho, which runs the matching tinh function when the
 * document and lookup are not remembered. That function computes the rows first, reduces them to
 * code and cost pairs, and compares these with the tool's applied map to set the button and status
 * text. The handling sheet also depends on carry distances and truck freight, so edits to those
 * inputs can change its suggestions.
 */
#include "core/transport/bang_van_chuyen.h"

#include "core/costs/vat_tu.h"
#include "core/document/bo_nho_gan.h"
#include "core/transport/ap_dung_van_chuyen.h"
#include "core/transport/cuoc_oto.h"
#include "core/transport/khoa_du_an.h"

namespace velor {

namespace {

// Reduces the rows of any sheet to the form shared by comparing and applying, with cost choosing
// the field. The codes are passed on as string views, so keep the rows alive while the list is in
// use.
template <class Dong, class Cost>
std::vector<ChiPhiVatLieu> chiPhi(const std::vector<Dong>& dong, Cost cost)
{
    std::vector<ChiPhiVatLieu> out;
    out.reserve(dong.size());
    for (const Dong& row : dong) {
        out.push_back({row.vatLieu.ma, cost(row)});
    }
    return out;
}

std::vector<ChiPhiVatLieu> chiPhiCuocBo(const std::vector<DongCuocBo>& dong)
{
    return chiPhi(dong, [](const DongCuocBo& row) { return row.cuoc; });
}

std::vector<ChiPhiVatLieu> chiPhiBocXep(const std::vector<DongBocXep>& dong)
{
    return chiPhi(dong, [](const DongBocXep& row) { return row.chiPhi; });
}

std::vector<ChiPhiVatLieu> chiPhiLenCao(const std::vector<DongLenCao>& dong)
{
    return chiPhi(dong, [](const DongLenCao& row) { return row.chiPhi; });
}

// A material trucked over some distance comes on a box truck when its freight goes by the ton,
// on a dump truck when it goes by volume.
LoaiXe loaiXe(const DongCuocOto* freight)
{
    // No row, no freight group or a total distance of zero or less all count as no truck, and then
    // no unloading from one is suggested.
    if (freight == nullptr || freight->nhom == nullptr || freight->cuLy.tong.sign() <= 0) {
        return LoaiXe::Khong;
    }
    return freight->nhom->theoTan ? LoaiXe::Thung : LoaiXe::TuDo;
}

TinhTrangVanChuyen tinhTrang(const json::Value& daAp, std::span<const ChiPhiVatLieu> costs)
{
    TinhTrangVanChuyen out;
    out.soDoi = soThayDoi(daAp, costs);
    out.nut = nutVanChuyen(daAp, out.soDoi);
    return out;
}

// The sheet, its option bar and its menu ask for the same document in a row: each table is kept
// for the last few documents.
template <class Bang, class Tinh>
Bang nho(const json::Value& duAn, const TraMa& traMa, Tinh tinh)
{
    // The table type is part of the cache's type, so the three sheets do not push out one
    // another's entries. The result is returned by value, so a caller may change its table without
    // touching the remembered one.
    BoNhoGan<KhoaDuAn, Bang, 4>& memo = boNhoChung<KhoaDuAn, Bang, 4>();
    return *memo.get(KhoaDuAn{duAn, traMa}, [&] { return tinh(duAn, traMa); });
}

BangCuocBo tinhBangCuocBo(const json::Value& duAn, const TraMa& traMa)
{
    BangCuocBo out;
    out.dong = dongCuocBo(duAn, vatLieuCanGia(duAn, traMa), traMa, GiaDuAn(duAn));
    const json::Value& daAp = duAn.get("cuocBo").get("daAp");
    out.tinhTrang = tinhTrang(daAp, chiPhiCuocBo(out.dong));
    const json::Object* applied = daAp.asObject();
    // Pending changes take precedence over the applied count, so the applied text appears only
    // when the map already matches the rows. The typing hint is left for when there is neither.
    if (out.tinhTrang.soDoi > 0) {
        out.tinhTrang.trangThai = std::to_string(out.tinhTrang.soDoi) + " vật liệu sẽ đổi cước";
    } else if (applied != nullptr && !applied->empty()) {
        out.tinhTrang.trangThai =
            std::to_string(applied->size()) + " vật liệu đã cộng cước bộ vào giá";
    } else {
        out.tinhTrang.trangThai = "Gõ cự ly (m) để tính cước";
    }
    return out;
}

BangBocXep tinhBangBocXep(const json::Value& duAn, const TraMa& traMa)
{
    // The same material list feeds the carry rows and the handling rows, because both are matched
    // to it by position below.
    const std::vector<VatLieuCanGia> materials = vatLieuCanGia(duAn, traMa);
    const GiaDuAn gia(duAn);
    const std::vector<DongCuocBo> carry = dongCuocBo(duAn, materials, traMa, gia);
    const std::shared_ptr<const BangCuocOto> freight = bangCuocOto(duAn, traMa);
    std::vector<NguCanhBocXep> context;
    context.reserve(carry.size());
    for (std::size_t m = 0; m < carry.size(); ++m) {
        // The freight table is computed separately, so a row is trusted only if it exists at this
        // position and has the same code; otherwise the material is treated as not trucked. The
        // pointer reaches into freight, which has to stay alive through the loop.
        const DongCuocOto* trucked =
            m < freight->dong.size() && freight->dong[m].ma == materials[m].ma ? &freight->dong[m]
                                                                               : nullptr;
        // Built in material order, since dongBocXep pairs each entry with the material at the same
        // index.
        context.push_back({loaiXe(trucked), cuLyCuocBo(carry[m])});
    }
    BangBocXep out;
    out.dong = dongBocXep(duAn, materials, context, traMa, gia);
    const std::vector<ChiPhiVatLieu> costs = chiPhiBocXep(out.dong);
    out.tinhTrang = tinhTrang(duAn.get("bocXep").get("daAp"), costs);
    if (out.tinhTrang.soDoi > 0) {
        out.tinhTrang.trangThai =
            std::to_string(out.tinhTrang.soDoi) + " vật liệu sẽ đổi chi phí bốc xếp";
    } else {
        // Counts rows with a handling group, whether named or guessed, even if they have no cost.
        // The second number in the text covers non-zero costs only, so 12 grouped materials may
        // show 5 with a cost.
        std::size_t grouped = 0;
        for (const DongBocXep& row : out.dong) {
            grouped += row.nhom != nullptr ? 1U : 0U;
        }
        out.tinhTrang.trangThai = std::to_string(grouped) + " vật liệu, " +
                                  std::to_string(soCoChiPhi(costs)) +
                                  " vật liệu có chi phí bốc xếp";
    }
    return out;
}

BangLenCao tinhBangLenCao(const json::Value& duAn, const TraMa& traMa)
{
    BangLenCao out;
    out.dong = dongLenCao(duAn, vatLieuCanGia(duAn, traMa), traMa, GiaDuAn(duAn));
    const std::vector<ChiPhiVatLieu> costs = chiPhiLenCao(out.dong);
    out.tinhTrang = tinhTrang(duAn.get("lenCao").get("daAp"), costs);
    // Unlike the carry sheet, this text counts computed costs when nothing is pending and does not
    // look at the applied map's size.
    out.tinhTrang.trangThai =
        out.tinhTrang.soDoi > 0
            ? std::to_string(out.tinhTrang.soDoi) + " vật liệu sẽ đổi chi phí lên cao"
            : std::to_string(soCoChiPhi(costs)) + " vật liệu có chi phí lên cao";
    return out;
}

}  // namespace

BangCuocBo bangCuocBo(const json::Value& duAn, const TraMa& traMa)
{
    return nho<BangCuocBo>(duAn, traMa, tinhBangCuocBo);
}

BangBocXep bangBocXep(const json::Value& duAn, const TraMa& traMa)
{
    return nho<BangBocXep>(duAn, traMa, tinhBangBocXep);
}

BangLenCao bangLenCao(const json::Value& duAn, const TraMa& traMa)
{
    return nho<BangLenCao>(duAn, traMa, tinhBangLenCao);
}

// Writes the rows exactly as given, without computing them again, so they should come from this
// same document. The other two apply functions work the same way and differ only in the record
// they replace.
json::Value apDungCuocBo(const json::Value& duAn, const std::vector<DongCuocBo>& dong)
{
    return apDungChiPhi(duAn, "cuocBo", chiPhiCuocBo(dong));
}

json::Value apDungBocXep(const json::Value& duAn, const std::vector<DongBocXep>& dong)
{
    return apDungChiPhi(duAn, "bocXep", chiPhiBocXep(dong));
}

json::Value apDungLenCao(const json::Value& duAn, const std::vector<DongLenCao>& dong)
{
    return apDungChiPhi(duAn, "lenCao", chiPhiLenCao(dong));
}

}  // namespace velor
