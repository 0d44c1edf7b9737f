#include "cli/command.h"

namespace velor::cli {

int bieuThuc(Invocation& call);
int hienSo(Invocation& call);
int bangChu(Invocation& call);
int mau(Invocation& call);
int mo(Invocation& call);
int traMa(Invocation& call);
int dinhMuc(Invocation& call);
int thuyetMinh(Invocation& call);
int tinh(Invocation& call);

std::span<const Command> commands()
{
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
    };
    return table;
}

}  // namespace velor::cli
