#pragma once

// The worksheet grid's context menus: the one of a right click inside the grid and the one of a
// column header. The grid says where the click was and hands over its own cell commands; the
// document commands come from WorksheetCommands.

#include <functional>
#include <string>
#include <vector>

#include <QString>

#include "core/document/json.h"

class QMenu;

namespace velor::ui {

class WorksheetCommands;

// Where the right click landed.
enum class VungBam { DongHangMuc, DongMoi, TieuDeHoacTong, KhoangTrong };

struct ViTriMenu {
    VungBam vung = VungBam::KhoangTrong;
    std::string dongId;                 // clicked row id ("__moi__" for the new row)
    std::string cot;                    // clicked column id
    QString diaChi;                     // "L8" or "B8:L12"
    bool laKhoi = false;                // more than one cell selected
    std::vector<std::string> dongChon;  // selected work item row ids (block rows, else focused)
    std::vector<std::string> chuChon;   // shown texts of the selected cells (selection summary)
    bool gopDuoc = false;               // the block can be merged
    bool boGopDuoc = false;             // "Bỏ gộp ô" applies
};

// The grid's view state as far as the menu shows it.
struct TrangThaiBang {
    bool coCotAn = false;      // some column or column group is hidden
    bool coDaiRongCao = true;  // the group "dgtt" and all its columns are shown
    bool anDienGiai = false;   // "Ẩn diễn giải khối lượng" is on
    bool hienDinhMuc = true;   // the norm panel is shown
};

// The grid's own commands; an empty function disables its item.
struct LenhCongTrinh {
    std::function<void()> catO, chepO, danO, xoaChu, gopO;
    std::function<void()> anCot, hienCot, doiDaiRongCao, doiAnDienGiai, doiDinhMuc;
    std::function<void()> chonCaCot, doRongVuaChu;
    std::function<void()> inSheet, thongTinCongTrinh;
};

// Fills the menu of a right click inside the grid (sections "Ô"/"Vùng", "Dòng", "Cấp dòng",
// "Công tác", "Cột và hiển thị", "Cả sheet" and the selection summary).
void dungMenuCongTrinh(QMenu& menu, const json::Value& duAn, const QString& hangMucId,
                       const ViTriMenu& viTri, const TrangThaiBang& trangThai,
                       const LenhCongTrinh& lenh, WorksheetCommands& commands);

// Fills the menu of a right click on a column header; chuCot is the column letter.
void dungMenuCotCongTrinh(QMenu& menu, const QString& chuCot, const TrangThaiBang& trangThai,
                          const LenhCongTrinh& lenh);

}  // namespace velor::ui
