#pragma once

// The site transport sheets: manual carry "cuoc-bo", loading and unloading "boc-xep" and lifting
// "vl-len-cao", each a table of the project's materials that have a norm group, with the cost
// per material unit that its apply button writes into the document.

#include <string_view>

#include "core/document/json_value.h"
#include "core/worksheet/tra_ma.h"
#include "sheets/page.h"

namespace velor::sheets {

inline constexpr std::string_view kTieuDeCuocBo =
    "BẢNG TÍNH CHI PHÍ VẬN CHUYỂN VẬT LIỆU BẰNG THỦ CÔNG";
inline constexpr std::string_view kTieuDeBocXep = "BẢNG TÍNH CHI PHÍ BỐC XẾP VẬT LIỆU";
inline constexpr std::string_view kTieuDeLenCao = "BẢNG TÍNH CHI PHÍ VẬN CHUYỂN VẬT LIỆU LÊN CAO";

// The lines under each table that say what its marks mean and how its cells are chosen.
inline constexpr std::string_view kChuGiaiCuocBo =
    "Chú giải: ô nền hồng là ô còn thiếu số hoặc cự ly vượt 300m; bấm ô Mã định mức để chọn nhóm; "
    "bấm ô Đoạn hoặc tên đoạn để nhập dài, độ dốc, mặt đường từng đoạn (chữ mờ trên bảng chỉ hiển "
    "thị; đoạn vắt qua mốc 10 m tự tách hai dòng a, b); bấm một dòng để xem cách tính. Cự ly ngắn "
    "hơn 10m vẫn tính đủ định mức 10m khởi điểm; nơi xe thi công vào được công trình thì không "
    "tính "
    "vận chuyển thủ công (AM.21000 TT38).";
inline constexpr std::string_view kChuGiaiBocXep =
    "Chú giải: chỉ vật liệu có định mức bốc xếp TT38 (nút Thêm vật liệu chọn nhóm cho vật liệu "
    "chưa nhận ra); bấm ô Nhóm bốc xếp, Cách bốc, Mã định mức để chọn; bấm một dòng để xem cách "
    "tính. Gợi ý: xe thùng ở bảng Cước ô tô thì có bốc xuống ô tô, xe tự đổ thì không; có cự ly ở "
    "bảng Cước bộ thì có xếp lên phương tiện bộ; bốc lên tại nguồn mặc định Không (báo giá thường "
    "đã gồm). Vật liệu rời (AM.111…) một mã đã gồm cả xúc lên và đổ xuống.";
inline constexpr std::string_view kChuGiaiLenCao =
    "Chú giải: chỉ vật liệu thuộc nhóm có định mức AM.21000 (cầu thang thủ công) hoặc AM.22000 "
    "(vận thăng lồng); gõ số tầng ở đầu bảng; bấm ô Cách đưa lên cao, Phân bổ theo tầng để chọn, "
    "gõ. Hệ số tầng không áp dụng khi dùng thang máy, vận thăng, cẩu tháp; công tác có chiều cao "
    "lớn mà định mức đã gồm vận thăng, cần trục tháp thì không tính thêm (cột Ghi chú).";

Trang dungTrangCuocBo(const json::Value& duAn, const TraMa& traMa);
Trang dungTrangBocXep(const json::Value& duAn, const TraMa& traMa);
Trang dungTrangLenCao(const json::Value& duAn, const TraMa& traMa);

}  // namespace velor::sheets
