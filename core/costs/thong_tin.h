#pragma once

// The project information that the covers, the explanatory note and the signature blocks are
// filled from: the captions of a prepared or a reviewed dossier, the optional groups of fields,
// and the dialog's form written back into the document as one change.

#include <array>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "core/document/json_value.h"

namespace velor {

// The captions that depend on whether the dossier is prepared ("Thiết kế") or reviewed
// ("Thẩm tra").
struct NhanHoSo {
    std::string_view donVi;             // unit label
    std::string_view nguoiLap;          // preparer label
    std::string_view chuTri;            // person in charge label
    std::string_view ngayLap;           // date label
    std::string_view tieuDeBia;         // cover title
    std::string_view tieuDeThuyetMinh;  // note title
    std::string_view canCu;             // basis heading
    std::string_view donViKy;           // signing unit
};

const NhanHoSo& nhanHoSo(bool thamTra);
// The document's dossier is a review (`thongTin.thamTra`).
bool laThamTra(const json::Value& duAn);

// The fields of `thongTin` that hold texts, in the dialog's order.
inline constexpr std::array<std::string_view, 11> kTruongThongTin = {
    "tenDuAn",        "hangMuc",      "goiThau", "chuDauTu", "donViTuVan", "diaChiTuVan",
    "dienThoaiTuVan", "giamDocTuVan", "chuTri",  "kySuLap",  "ngayLap"};

// An optional group of fields the dialog shows or hides together.
struct NhomThongTin {
    std::string_view ten;
    std::span<const std::string_view> truong;
};
inline constexpr std::size_t kNhomHangMuc = 1;
// "Dự án", "Hạng mục", "Gói thầu", "Địa chỉ, điện thoại", "Giám đốc, chủ trì".
std::span<const NhomThongTin, 5> nhomThongTin();
// The group a field belongs to, or 5 for a field always shown.
std::size_t nhomCuaTruong(std::string_view truong);

// The work items' names joined by "; ", what an empty `hangMuc` stands for.
std::string tenCacHangMuc(const json::Value& duAn);
// The work items line is shown: `coHangMuc` when present, else more than one work item.
bool coDongHangMuc(const json::Value& duAn);
// A field of `thongTin`, trimmed.
std::string truongThongTin(const json::Value& duAn, std::string_view truong);

// What the dialog edits.
struct ThongTinNhap {
    std::string ten;
    std::string diaDiem;
    bool thamTra = false;
    std::array<bool, 5> nhom{};  // the optional groups switched on
    std::map<std::string, std::string, std::less<>> truong;
};

// The form as the dialog opens on the document: a group is on when one of its fields has text,
// "Hạng mục" when the line is shown.
ThongTinNhap thongTinNhap(const json::Value& duAn);

// The document with the form written: `ten` trimmed (the old name kept when empty), `diaDiem`
// trimmed or removed, `thongTin` = {coHangMuc, thamTra only when true, every non-empty field of a
// group that is on}.
json::Value ghiThongTin(const json::Value& duAn, const ThongTinNhap& nhap);

// Sets one key of the form as a script names it: "ten", "diaDiem", "thamTra" and "coHangMuc"
// (yes: "co", "true", "1"; no: "khong", "false", "0"), or a field of `thongTin`, whose group a
// non-empty value switches on. Returns the failure text, or an empty text.
std::string datTruongNhap(ThongTinNhap& nhap, std::string_view khoa, std::string_view giaTri);

}  // namespace velor
