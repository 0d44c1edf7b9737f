/*
 * Holds the list of commands the program offers, tying each command name to its argument text, its
 * one-line summary and the function that runs it. The functions are declared here and defined in
 * other sources of the same namespace; commands() hands the rows out as a read-only span. Nothing
 * is parsed or run here. A new command needs both a declaration and a row, since a declaration
 * alone makes it reachable by no name.
 */
#include "cli/command.h"

namespace velor::cli {

// Each declaration has to match its definition in namespace velor::cli, with Invocation& as the
// parameter. A definition with another parameter type, or one inside an unnamed namespace, would
// be a different function and leave the table pointing at an undefined one when linking. The int
// result is the exit status described at Invocation.
int bieuThuc(Invocation& call);
int hienSo(Invocation& call);
int bangChu(Invocation& call);
int mau(Invocation& call);
int mo(Invocation& call);
int traMa(Invocation& call);
int dinhMuc(Invocation& call);
int thuyetMinh(Invocation& call);
int tinh(Invocation& call);
int tongHop(Invocation& call);
int vatTu(Invocation& call);
// Its --sua option may be repeated, and the part before "=" either is a plain code or carries a
// prefix such as "gia:", as the usage text in the table lists.
int doiGia(Invocation& call);
int lapGia(Invocation& call);
// Reads only the estimate and needs no library, so its row offers no --du-lieu, unlike the rows of
// the two functions that follow.
int thietBi(Invocation& call);
int hangMucChung(Invocation& call);
// Its usage text exists twice, in the table and in the function's own error message, as it does
// for the other commands defined beside it. A change to the options has to be made in both places.
int truotGia(Invocation& call);
// Listed under the name "tmdt". The names in the table are free text and are not derived from the
// function names, so search for the function pointer, not the spelling, when tracing a command.
int tongMuc(Invocation& call);
int duThau(Invocation& call);
int goiThau(Invocation& call);
int trang(Invocation& call);
int xuatExcel(Invocation& call);
int xuatPdf(Invocation& call);
int mayIn(Invocation& call);
int in(Invocation& call);
int kyGia(Invocation& call);
int docKy(Invocation& call);
// One row covers three subcommands, separated by "|" in its usage text. The table knows nothing of
// them, so telling them apart is left to the function.
int khoGia(Invocation& call);
int tinhTrong(Invocation& call);
int xa(Invocation& call);
int luongNc(Invocation& call);
// Also one row for several subcommands. apDungCuocOto, for example, has the same signature as the
// functions here but no row of its own; its usage text places it under "ap-dung cuoc-oto".
int apDung(Invocation& call);
int giaCaMay(Invocation& call);
int cuocBo(Invocation& call);
int bocXep(Invocation& call);
int lenCao(Invocation& call);
// Only shows the computed freight and writes no file. Storing the freight in an estimate is the
// job of the matching ap-dung subcommand, which requires -o.
int cuocOto(Invocation& call);
// Its hits carry the key "khoa", which can be passed unchanged as the item argument of the next
// command. That is the way out when an item number occurs in several tables.
int traCap(Invocation& call);
// Both --gia-tri and --chon may be given several times, once for each criterion, which is what the
// "…" in the usage text stands for.
int cap(Invocation& call);
int thongTin(Invocation& call);
int timDuong(Invocation& call);

// The span refers to the table itself and copies no row. Callers see the commands in the order in
// which they are written below, so moving a row changes the order for whoever walks the list.
std::span<const Command> commands()
{
    // The table must be static, because the returned span would otherwise point at rows that are
    // gone once the function ends. The string views refer to literals, which last as long as the
    // program. The fields are filled by position: name, usage, summary, run. The first three have
    // the same type, so swapping two of them still compiles and shows up only in the output.
    static const Command table[] = {
        {"bieu-thuc", "[--do] BIỂU_THỨC",
         "Tính biểu thức (--do: cách đọc dòng diễn giải, không có giá trị thì thoát 1)", bieuThuc},
        {"hien-so", "SỐ [--le N]", "Hiện số như trên bảng (N chữ số lẻ, mặc định 4)", hienSo},
        {"bang-chu", "SỐ", "Đọc số tiền bằng chữ", bangChu},
        {"mau", "", "In dự toán mẫu dựng sẵn dưới dạng file dự toán", mau},
        {"mo", "FILE", "Mở FILE như chương trình mở và in lại dưới dạng file dự toán", mo},
        {"tra-ma", "CÂU_TÌM [--chinh-xac] [--gioi-han N] [--du-lieu THƯ_MỤC]",
         "Tra mã định mức: mỗi dòng mã, tên, đơn vị, phụ lục", traMa},
        {"dinh-muc", "MÃ [--du-lieu THƯ_MỤC]", "In định mức của MÃ dưới dạng JSON", dinhMuc},
        {"thuyet-minh", "MÃ [--du-lieu THƯ_MỤC]", "In các thuyết minh áp dụng cho MÃ", thuyetMinh},
        {"tinh", "[FILE] [--du-lieu THƯ_MỤC]",
         "Tính mọi hạng mục của FILE (mặc định: dự toán mẫu), in kết quả JSON", tinh},
        {"tong-hop", "[FILE] [--du-lieu THƯ_MỤC]",
         "In bảng tổng hợp dự toán từng hạng mục dưới dạng JSON", tongHop},
        {"vat-tu", "[FILE] [--hang-muc ID] [--du-lieu THƯ_MỤC]",
         "In danh sách vật liệu, nhân công, máy (giá, chênh lệch) của dự án hoặc một hạng mục "
         "dưới dạng JSON",
         vatTu},
        {"doi-gia", "FILE --sua \"KHÓA=GIÁ_TRỊ\" [--sua …] [--du-lieu THƯ_MỤC]",
         "Gõ giá vật tư như người dùng (KHÓA: MÃ, gia:MÃ, giaThongBao:MÃ, buGiaMay:MÃ) và in JSON "
         "các bảng bị thay đổi: lý do và số cũ → mới",
         doiGia},
        {"lap-gia",
         "[FILE] --bang TỆP_KỲ.json [--khu-vuc MA] -o RA.dutoan.json [--du-lieu THƯ_MỤC]",
         "Lắp giá vật liệu từ một bảng giá (các vật liệu khớp tự động), ghi file dự toán mới và in "
         "vật liệu đã khớp, chưa khớp",
         lapGia},
        {"thiet-bi", "[FILE]", "In bảng tổng hợp chi phí thiết bị dưới dạng JSON", thietBi},
        {"hang-muc-chung", "[FILE] [--du-lieu THƯ_MỤC]",
         "In chi phí hạng mục chung của từng hạng mục dưới dạng JSON", hangMucChung},
        {"truot-gia", "[FILE] [--co-so SỐ] [--du-lieu THƯ_MỤC]",
         "In bảng tính dự phòng trượt giá dưới dạng JSON (--co-so: tổng chi phí làm cơ sở)",
         truotGia},
        {"tra-cap", "\"CÂU_TÌM\" [--phu-luc I|II] [--bang KHÓA]",
         "Tra mục của bảng phân cấp công trình theo tên hoặc số mục, in dạng JSON", traCap},
        {"cap",
         "MÃ_MỤC [--gia-tri \"TIÊU_CHÍ=GIÁ_TRỊ\" …] [--chon \"TIÊU_CHÍ=CẤP\" …] [--nhom-chay]",
         "In cấp công trình theo mục MÃ_MỤC và các giá trị gõ (kèm lý do) dạng JSON", cap},
        {"tmdt", "[FILE] [--du-lieu THƯ_MỤC]",
         "In bảng tổng mức đầu tư (các dòng chi phí và tổng) dưới dạng JSON", tongMuc},
        {"du-thau", "[FILE] [--du-lieu THƯ_MỤC]",
         "In bảng giá dự thầu từng hạng mục và bảng tổng hợp giá dự thầu dưới dạng JSON", duThau},
        {"goi-thau", "[FILE] [--du-lieu THƯ_MỤC]",
         "In dự toán gói thầu thi công xây dựng và gói thầu mua sắm vật tư, thiết bị dưới dạng "
         "JSON",
         goiThau},
        {"thong-tin", "[FILE] [--dat KHÓA=GIÁ_TRỊ …] [-o RA.dutoan.json]",
         "In thông tin công trình (tên, địa điểm, thongTin, địa bàn) dạng JSON; với -o: đặt các "
         "khóa (ten, diaDiem, thamTra, coHangMuc, tenDuAn, chuDauTu, donViTuVan, …) và ghi file "
         "dự toán mới",
         thongTin},
        {"trang", "[FILE] [--sheet KHÓA] [--do-rong-chu 7] [--kho THƯ_MỤC]",
         "In trang đã dựng của sheet KHÓA (mặc định bảng khối lượng hạng mục đầu) dạng JSON",
         trang},
        {"xuat-excel",
         "[FILE] -o TỆP.xlsx [--so-chet] [--sheet KHÓA ...] [--kho THƯ_MỤC] [--du-lieu THƯ_MỤC]",
         "Xuất các sheet ra sổ Excel theo lựa chọn xuất đã lưu trong file (mặc định các sheet "
         "đã tích in, giữ công thức; --so-chet: chỉ số)",
         xuatExcel},
        {"xuat-pdf",
         "[FILE] -o TỆP.pdf [--sheet KHÓA ...] [--trang DẢI] "
         "[--so-trang duoi-giua|duoi-phai|tren-giua] [--kho THƯ_MỤC]",
         "Lưu các sheet thành file PDF khổ A4 ngang", xuatPdf},
        {"may-in", "", "Liệt kê máy in (JSON), máy mặc định được đánh dấu", mayIn},
        {"in",
         "[FILE] --may TÊN [--so-ban N] [--hai-mat] [--den-trang] [--sheet KHÓA ...] "
         "[--kho THƯ_MỤC]",
         "In các sheet ra máy in", in},
        {"ky-gia", "[--tinh MÃ_TỈNH] [--loai LOẠI] [--gop] [--kho THƯ_MỤC]",
         "Liệt kê các kỳ giá (--gop: mỗi mã một kỳ, bản tải về thay bản có sẵn) dạng JSON", kyGia},
        {"doc-ky", "MÃ_KỲ [--sha256 MÃ_KIỂM_TRA] [--kho THƯ_MỤC]",
         "Đọc và kiểm tra một kỳ giá, in dữ liệu và cảnh báo dạng JSON", docKy},
        {"kho-gia",
         "tao THƯ_MỤC_NGUỒN --khoa KHÓA_BÍ_MẬT -o THƯ_MỤC_KHO | kiem-tra URL|THƯ_MỤC | tai "
         "[--tinh MÃ_TỈNH] [--kho THƯ_MỤC]",
         "Kho giá trên mạng: tạo kho đã ký từ các file kỳ giá, kiểm tra một kho như phần mềm, tải "
         "các kỳ mới về kho giá trên máy",
         khoGia},
        {"tinh-trong", "\"VĂN BẢN\"", "In mã tỉnh có tên trong VĂN BẢN (dòng trống nếu không có)",
         tinhTrong},
        {"xa", "MÃ_TỈNH [--tim CHỮ_GÕ] [--kho THƯ_MỤC]",
         "In các xã, phường của tỉnh kèm mã vùng lương theo văn bản nhân công mới nhất (--tim: "
         "các gợi ý cho chữ gõ)",
         xa},
        {"luong-nc", "[FILE] [--kho THƯ_MỤC] [--du-lieu THƯ_MỤC]",
         "In bảng tính lương nhân công (nhóm, vùng, mức lương, hệ số, đơn giá từng nhân công) "
         "dưới dạng JSON",
         luongNc},
        {"gia-ca-may", "[FILE] [--ma MÃ_MÁY] [--kho THƯ_MỤC] [--du-lieu THƯ_MỤC]",
         "In bảng tính giá ca máy (số liệu, chi phí từng phần, số liệu còn thiếu của từng máy) và "
         "tổng hợp nhiên liệu dưới dạng JSON",
         giaCaMay},
        {"cuoc-oto", "[FILE]",
         "In bảng tính cước vận chuyển vật liệu bằng ô tô (nhóm định mức, xe, cung đường chia theo "
         "cự ly, ca máy, giá ca, quy đổi, cước, số liệu còn thiếu của từng vật liệu) dưới dạng "
         "JSON",
         cuocOto},
        {"cuoc-bo", "[FILE] [--du-lieu THƯ_MỤC]",
         "In bảng cước vận chuyển thủ công (nhóm, các đoạn, số lần 10 m, công, cước từng vật liệu) "
         "dưới dạng JSON",
         cuocBo},
        {"boc-xep", "[FILE] [--du-lieu THƯ_MỤC]",
         "In bảng chi phí bốc xếp (nhóm, cách bốc, các lần bốc xếp, chi phí từng vật liệu) dưới "
         "dạng JSON",
         bocXep},
        {"len-cao", "[FILE] [--du-lieu THƯ_MỤC]",
         "In bảng chi phí vận chuyển vật liệu lên cao (cầu thang, vận thăng, hệ số tầng, chi phí "
         "từng vật liệu) dưới dạng JSON",
         lenCao},
        {"ap-dung",
         "luong-nc [FILE] [--tinh MÃ] [--xa \"TÊN\"] [--vung MÃ] -o RA.dutoan.json | gia-ca-may "
         "[FILE] -o RA.dutoan.json | cuoc-oto|cuoc-bo|boc-xep|len-cao [FILE] -o RA.dutoan.json",
         "Áp dụng bảng lương nhân công, giá ca máy, cước ô tô, cước bộ, bốc xếp hoặc lên cao như "
         "nút Áp dụng, ghi dự toán mới ra file",
         apDung},
        {"tim-duong", "VĨ_ĐỘ,KINH_ĐỘ VĨ_ĐỘ,KINH_ĐỘ [--may-chu ĐỊA_CHỈ] [--ca FILE]",
         "Tìm cung đường từ nguồn mua đến công trình qua máy chủ tìm đường, in các đoạn dưới dạng "
         "JSON",
         timDuong},
    };
    // The span takes its length from the array type, so adding or removing a row needs no count to
    // be updated.
    return table;
}

}  // namespace velor::cli
