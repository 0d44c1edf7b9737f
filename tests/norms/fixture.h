#pragma once

#include <string_view>

namespace velor::fixture {

// A small norms file: thirteen rows over two appendices, a mix, a resource used twice in one row, a
// key unknown to the resource table and resource names without letters.
inline constexpr std::string_view kNorms = R"json({
  "dinhDang": "tra-cuu-dinh-muc/1",
  "bo": "TT38/2026",
  "cot": ["ma", "ten", "donVi", "phuLuc", "chuong", "muc", "trangPdf", "haoPhi[maVatTu,muc,phanTram?]", "ok"],
  "vatTu": {
    "V001": ["VL", "Xi măng PC30", "kg"],
    "V002": ["VL", "Cát vàng", "m³"],
    "V003": ["VL", "Đá 1x2", "m³"],
    "V004": ["VL", "Nước", "lít"],
    "V005": ["VL", "Vữa bê tông mác 200", "m³"],
    "V006": ["VL", "Gỗ ván khuôn", "m³"],
    "V007": ["VL", "Vật liệu khác", "%"],
    "V008": ["VL", "", "m"],
    "N001": ["NC", "Nhân công 3,0/7", "công"],
    "M108.0307": ["M", "Máy trộn bê tông 250 lít", "ca"],
    "M999": ["M", "12.5 - 3", "ca"],
    "M998": ["M", "Máy khác", "%"]
  },
  "ma": [
    ["AB.11111", "Đào đất móng băng bằng thủ công, đất cấp I", "1 m³", "PL2", "CHƯƠNG II: CÔNG TÁC ĐÀO, ĐẮP ĐẤT", "AB.111 Đào móng", 12, [["N001", "0.62"]], 1],
    ["AB.11112", "Đào đất móng băng bằng thủ công, đất cấp II", "1 m³", "PL2", "CHƯƠNG II: CÔNG TÁC ĐÀO, ĐẮP ĐẤT", "AB.111 Đào móng", 12, [["N001", "0.89"]], 1],
    ["AB.25112", "Đào móng bằng máy đào", "100m³", "PL2", "CHƯƠNG II: CÔNG TÁC ĐÀO, ĐẮP ĐẤT", "", 20, [["M108.0307", "0.3"], ["N001", "3.2"]], 1],
    ["AF.11310", "Bê tông lót móng, đá 4x6, mác 100", "1 m³", "PL2", "CHƯƠNG V: CÔNG TÁC BÊ TÔNG", "", 201, [["V005", "1.025"]], 1],
    ["AF.11213", "Bê tông móng, đá 1x2, mác 200", "1 m³", "PL2", "CHƯƠNG V: CÔNG TÁC BÊ TÔNG", "", 202, [["V005", "1.025"], ["N001", "1.64"], ["M108.0307", "0.095"], ["M108.0307", "0.02"], ["V007", "0.5", 1], ["M108.0307", "0.01"]], 1],
    ["AF.81111", "Ván khuôn móng bê tông", "100m²", "PL2", "CHƯƠNG V: CÔNG TÁC BÊ TÔNG", "", 240, [["V006", "0.792"], ["N999", "2"], ["777", "1"]], 1],
    ["AF.61120", "Cốt thép móng, đường kính ≤10mm", "1 tấn", "PL2", "CHƯƠNG V: CÔNG TÁC BÊ TÔNG", "", 230, [], 1],
    ["AF.12213", "Bê tông cốt thép cột, đá 1x2, mác 250", "1 m³", "PL2", "CHƯƠNG V: CÔNG TÁC BÊ TÔNG", "", 205, [["V005", "1.025"]], 1],
    ["CA.11310", "Khoan lấy mẫu đất", "1 m khoan", "PL1", "CHƯƠNG I: KHẢO SÁT", "", 3, [["M998", "2", 1]], 1],
    ["CC.21610", "Thí nghiệm nén mẫu đất", "1 mẫu", "PL1", "CHƯƠNG III: THÍ NGHIỆM", "", 40, [], 1],
    ["AK.21120", "Trát tường vữa xi măng", "1 m²", "PL3", "CHƯƠNG X: CÔNG TÁC HOÀN THIỆN", "", 300, [["V008", "0.02"]], 1],
    ["AD.32511-1", "Rải thảm mặt đường bê tông nhựa", "100m²", "PL2", "CHƯƠNG IV: ĐƯỜNG", "", 150, [], 0],
    ["ZZ.00001", "Công tác đặc biệt", "1 cái", "PL9", "", "", 1, [["M999", "1"]], 1]
  ],
  "capPhoi": {
    "V005": [["V001", "342"], ["V002", "0.469"], ["V003", "0.878"], ["V004", "185"]]
  },
  "maCon": {"AD.32511-1": "AD.32511"}
})json";

// A small explanations file.
inline constexpr std::string_view kNotes = R"json({
  "dinhDang": "thuyet-minh-nhom/2",
  "bo": "TT38/2026",
  "cot": ["ten", "noiDung", "trangPdf", "loai", "phamVi"],
  "nhom": {
    "PL1-khao-sat": ["PHỤ LỤC 1: KHẢO SÁT", "Áp dụng cho công tác khảo sát.", 1, "phu-luc", ["CA", "CB", "CC"]],
    "PL2-xay-dung": ["PHỤ LỤC 2: XÂY DỰNG", "Áp dụng cho công tác xây dựng.", 100, "phu-luc", ["AA", "AB", "AF"]],
    "AB": ["CHƯƠNG II: CÔNG TÁC ĐÀO, ĐẮP ĐẤT", "Đào đắp đất.", 110, "chuong", ["AB"]],
    "CC.21000": ["THÍ NGHIỆM", "Thí nghiệm trong phòng.", 38],
    "nhom:CC.21600": ["NÉN MẪU", "Nén mẫu đất.\nĐơn vị tính: mẫu.", 39, "nhom", ["CC.216", "CC.217"]],
    "CC.21600": ["NÉN MẪU (mục)", "", 39],
    "AB.11100": ["ĐÀO ĐẤT BẰNG THỦ CÔNG", "Đào bằng thủ công.\nĐất cấp I-IV.", 112],
    "CA.10000": ["KHOAN", "Khoan lấy mẫu.", 2]
  }
})json";

}  // namespace velor::fixture
