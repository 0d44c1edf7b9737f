/*
 * Turns one computed truck freight row into text for display: a title, a step for every distance
 * band in use, then the machine shifts and the freight. The figures are taken from the row rather
 * than computed again, so the row must already be consistent. Without a material group or a
 * distance, the result is only the title and a note naming the missing data.
 */
#include "core/transport/cach_tinh_cuoc.h"

#include <algorithm>

#include "core/number/number_text.h"

namespace velor {

namespace {

// Zero is written as a bare "0", without padding to the requested places.
std::string fixed(const Decimal& value, int places)
{
    return value.isZero() ? std::string("0") : formatFixed(value, places);
}

std::string joined(const std::vector<std::string_view>& items)
{
    std::string out;
    for (const std::string_view item : items) {
        out += out.empty() ? "" : ", ";
        out += item;
    }
    return out;
}

}  // namespace

CachTinh cachTinhCuoc(const DongCuocOto& dong, std::string_view nguon)
{
    CachTinh out;
    out.tieuDe = "Cách tính: " + dong.ten + " · " + dong.maDinhMuc;
    if (const XeCuoc* xe = dong.xeChon()) {
        out.tieuDe += " · " + xe->tenMay;
    }
    if (!nguon.empty()) {
        out.tieuDe += " · Nguồn: " + std::string(nguon);
    }
    // The group is dereferenced below for the unit of the shifts, so a row without one has to
    // leave here.
    if (dong.nhom == nullptr || dong.cuLy.tong.isZero()) {
        out.ghiChu = "Chưa đủ số liệu: " + joined(dong.thieu) + ".";
        return out;
    }
    // Bands the route does not touch give no step. A 12 km route of class 4 gives three: 1, 9 and
    // 2 km, which count as 1.35, 12.15 and 2.7 km after × 1.35.
    for (std::size_t bac = 0; bac < kSoBac; ++bac) {
        if (dong.cuLy.km[bac].isZero()) {
            continue;
        }
        std::pair<std::string, std::string> step;
        step.first = "Quy đổi " + std::string(dsBacCuLy()[bac].nhan);
        if (dong.cuLy.soLoai[bac] > 1) {
            step.first += " (" + std::to_string(dong.cuLy.soLoai[bac]) + " loại đường)";
        }
        for (const DoanTheoBac& piece : dong.theoBac) {
            if (piece.bac == bac) {
                step.second += (step.second.empty() ? "" : " + ") + fixed(piece.km, 3) + " × " +
                               fixed(piece.heSo, 2);
            }
        }
        step.second += " = " + fixed(dong.cuLy.kmQuyDoi[bac], 3);
        out.buoc.push_back(std::move(step));
    }
    std::pair<std::string, std::string> shifts;
    shifts.first = std::string("Ca máy / ") + (dong.nhom->theoTan ? "10 tấn" : "10 m³");
    for (std::size_t bac = 0; bac < kSoBac; ++bac) {
        if (dong.cuLy.km[bac].isZero()) {
            continue;
        }
        // A band without a norm shows "?" so that its kilometres stay visible; the total is
        // appended only when the row has shifts.
        shifts.second += (shifts.second.empty() ? "" : " + ") + fixed(dong.cuLy.kmQuyDoi[bac], 3) +
                         " × " +
                         (dong.dinhMuc[bac] ? fixed(*dong.dinhMuc[bac], 4) : std::string("?"));
    }
    if (dong.caMay) {
        shifts.second += " = " + fixed(*dong.caMay, 3);
    }
    out.buoc.push_back(std::move(shifts));

    std::pair<std::string, std::string> freight;
    freight.first = "Cước";
    // A row that carries a freight must also carry shifts, shift price and conversion, since this
    // branch dereferences all three.
    if (dong.cuoc) {
        freight.second = fixed(*dong.caMay, 3) + " × " + formatNumberOrZero(*dong.giaCa, 0) +
                         " × " + fixed(*dong.quyDoi, 6) + " = " +
                         formatNumberOrZero(*dong.cuoc, 0) + " đ/" + dong.donVi;
    } else {
        freight.second = "Chưa tính được, còn thiếu " + joined(dong.thieu);
        if (std::find(dong.thieu.begin(), dong.thieu.end(), kThieuGiaCa) != dong.thieu.end()) {
            freight.second += ". Bấm Tính giá ca máy trên thanh để lấy giá ca của xe";
        }
    }
    out.buoc.push_back(std::move(freight));
    return out;
}

}  // namespace velor
