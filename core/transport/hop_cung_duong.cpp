/*
 * Prepares the texts and data of the route dialog and turns its edited segments and coordinates
 * back into a document. Routes and source coordinates are looked up by route key, not by material,
 * so saving for one material affects those that share its key. The input document is left as it
 * is; saving returns a new one.
 */
#include "core/transport/hop_cung_duong.h"

#include "core/number/blanks.h"
#include "core/number/number_text.h"
#include "core/transport/chia_bac.h"
#include "core/transport/sua_cuoc_oto.h"
#include "core/transport/toa_do.h"

namespace velor {

namespace {

std::string storedCoordinate(const json::Value& duAn, std::string_view key)
{
    return std::string(duAn.get("cuocOto").get("toaDo").get(key).stringOr());
}

}  // namespace

HopCungDuong moHopCungDuong(const json::Value& duAn, const std::vector<DongCuocOto>& dong,
                            std::string_view ma)
{
    HopCungDuong hop;
    hop.ma = std::string(ma);
    hop.khoa = khoaTuyenCua(duAn, ma);
    const std::string nguon = nguonCuaVatLieu(duAn, ma);
    // The title takes the source, else the material's name from its row, else the code.
    std::string ten = nguon;
    std::string sharing;
    for (const DongCuocOto& row : dong) {
        if (row.ma == ma && ten.empty()) {
            ten = row.ten;
        }
        if (khoaTuyenCua(duAn, row.ma) == hop.khoa) {
            sharing += (sharing.empty() ? "" : ", ") + row.ten;
        }
    }
    if (ten.empty()) {
        ten = std::string(ma);
    }
    hop.tieuDe = "Cung đường: " + ten + " → Công trình";
    hop.phuDe = "Liệt kê từng đoạn từ nguồn mua đến công trình, mỗi đoạn một loại đường; đoạn cùng "
                "loại không cần cộng dồn. Dùng chung cho: " +
                (sharing.empty() ? ten : sharing) + ".";
    hop.doan = cungDuongCua(duAn, ma);
    if (hop.doan.empty()) {
        hop.doan.push_back(DoanDuong{{}, {}, std::to_string(kLoaiDuongMacDinh), false, {}});
    }
    // One segment with a shape is enough to open the map.
    for (const DoanDuong& doan : hop.doan) {
        hop.moBanDo = hop.moBanDo || !doan.hinh.empty();
    }
    hop.toaDoNguon = storedCoordinate(duAn, hop.khoa);
    hop.toaDoCongTrinh = storedCoordinate(duAn, kKhoaToaDoCongTrinh);
    return hop;
}

std::string dongTongCungDuong(const CungDuong& cungDuong)
{
    const CuLyTheoBac cuLy = cuLyTheoBac(chiaTheoBac(cungDuong));
    const auto km = [](const Decimal& value) {
        // Zero is written as a plain "0", where the fixed format would add three decimals.
        return value.isZero() ? std::string("0") : formatFixed(value, 3);
    };
    std::string line = "Tổng " + km(cuLy.tong) + " km. Quy đổi theo bậc:";
    for (std::size_t bac = 0; bac < kSoBac; ++bac) {
        line += (bac == 0 ? " " : "; ") + std::string(dsBacCuLy()[bac].nhan) + " " +
                km(cuLy.kmQuyDoi[bac]);
    }
    return line + ".";
}

std::string nhanToaDo(std::string_view text)
{
    const std::optional<DiemToaDo> diem = docToaDo(text);
    return diem ? hienToaDo(*diem) : std::string("Chưa đọc được tọa độ");
}

std::vector<std::string> luaChonLoaiDuong()
{
    std::vector<std::string> choices;
    for (const LoaiDuong& loai : dsLoaiDuong()) {
        choices.push_back("L" + std::to_string(loai.so) + " (hệ số " +
                          formatNumber(heSoLoaiDuong(loai.so), 2) + ")");
    }
    return choices;
}

json::Value luuHopCungDuong(const json::Value& duAn, std::string_view ma, const CungDuong& doan,
                            std::string_view toaDoNguon, std::string_view toaDoCongTrinh)
{
    CungDuong kept;
    for (const DoanDuong& segment : doan) {
        // The road class alone does not keep a segment, so the untouched default segment of an
        // empty route is not stored.
        if (!trimBlanks(segment.ten).empty() || !trimBlanks(segment.dai).empty()) {
            kept.push_back(segment);
        }
    }
    // Each write starts from the result of the one before; starting again from duAn would lose the
    // earlier change. The source's key is read from the document that already holds the new route.
    json::Value next = ghiCungDuongCua(duAn, ma, kept);
    next = ghiToaDo(next, khoaTuyenCua(next, ma), toaDoNguon);
    return ghiToaDo(next, kKhoaToaDoCongTrinh, toaDoCongTrinh);
}

}  // namespace velor
