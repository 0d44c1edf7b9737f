#pragma once

// Shared by the two halves of the worksheet page builder: the head (titles, column names, total
// row, merges) and the work item rows.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/document/json_value.h"
#include "core/worksheet/ket_qua.h"
#include "sheets/builder.h"
#include "sheets/cong_trinh_cell.h"
#include "sheets/cong_trinh_columns.h"
#include "sheets/cong_trinh_formulas.h"
#include "sheets/cong_trinh_page.h"
#include "sheets/cong_trinh_refs.h"

namespace velor::sheets::cong_trinh {

// The styles of the page, made once per page.
struct Kieu {
    DinhDang coSo;      // base: size 13
    DinhDang dauTrang;  // base, bold, centred
    DinhDang tieuDe;    // the title: also size 16
    DinhDang thongTu;   // base, italic, centred
    // Data cells by emphasis (plain, bold, bold italic, italic) and alignment (centre, right,
    // left).
    DinhDang o[4][3];
    DinhDang dienGiaiCongThuc;  // italic, left, blue

    Kieu();
};

class Dung {
public:
    Dung(const json::Value& duAn, const json::Value& hangMuc, const KetQuaHangMuc& ketQua,
         const TrangThaiCot& view);

    void dongTieuDe();
    void dongTenCot();
    void dongHangMuc();
    void dongTong();
    void gopO();
    void congThucTen();

    SheetBuilder& builder() { return builder_; }
    std::vector<std::string>& merges() { return merges_; }
    std::map<int, int>& heights() { return heights_; }

private:
    bool onPage(std::string_view column) const { return pageColumn_.contains(column); }
    std::optional<int> handHeight(std::string_view reservedId) const;
    void rememberHeight(std::optional<int> height);
    const KetQuaDong& result(std::size_t row) const;
    void dongCongViec(std::size_t row, const std::vector<std::string>& stt);

    const json::Value& duAn_;
    const json::Value& hangMuc_;
    const KetQuaHangMuc& ketQua_;
    json::Array rows_;
    std::vector<CotHien> printed_;
    std::vector<CotIn> kinds_;
    std::vector<CotHien> displayed_;
    std::unordered_map<std::string_view, std::size_t> pageColumn_;
    std::size_t description_ = 0;
    std::string sheetKey_;
    DiaChiBangTinh address_;
    CongThucCongTrinh formulas_;
    Kieu kieu_;
    bool byPosition_ = false;
    std::vector<std::optional<std::size_t>> pageRow_;  // page row of each work item row
    SheetBuilder builder_;
    std::vector<std::string> merges_;
    std::map<int, int> heights_;
};

}  // namespace velor::sheets::cong_trinh
