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

std::span<const Command> commands()
{
    static const Command table[] = {
        {"bieu-thuc", "[--do] BIỂU_THỨC",
         "Tính biểu thức (--do: cách đọc dòng diễn giải, không có giá trị thì thoát 1)", bieuThuc},
        {"hien-so", "SỐ [--le N]", "Hiện số như trên bảng (N chữ số lẻ, mặc định 4)", hienSo},
        {"bang-chu", "SỐ", "Đọc số tiền bằng chữ", bangChu},
        {"mau", "", "In dự toán mẫu dựng sẵn dưới dạng file dự toán", mau},
        {"mo", "FILE", "Mở FILE như chương trình mở và in lại dưới dạng file dự toán", mo},
    };
    return table;
}

}  // namespace velor::cli
