#pragma once

// What the norm panel shows for the selected task, worked out from the document: the summary, the
// message of a task without norm, and the rows of the consumption table with their prices. Plain
// C++, so that the figures are checked without a window.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/json.h"
#include "core/worksheet/tra_ma.h"

namespace velor::ui {

enum class LoaiDongDM : std::uint8_t {
    Nhom,       // "Vật liệu", "Nhân công", "Máy thi công" with the group's unit cost
    HaoPhi,     // a consumption line
    ThanhPhan,  // a component of the mix line above
    Tong,       // "Đơn giá công tác = ..."
};

struct DongDM {
    LoaiDongDM loai = LoaiDongDM::HaoPhi;
    std::string ma;  // resource key; for Nhom and Tong the row's label
    std::string ten;
    std::string donVi;
    std::string khoa;         // HaoPhi: the consumption key
    std::string haoPhi;       // HaoPhi: consumption in effect; ThanhPhan: quantity (canonical)
    std::string haoPhiGoc;    // HaoPhi: the norm's own consumption (canonical)
    bool daSua = false;       // HaoPhi: the consumption is the task's override
    bool phanTram = false;    // HaoPhi: a percentage line
    bool capPhoi = false;     // HaoPhi: a mix line
    bool coGia = false;       // entered and announced prices apply (not mixes, not percentages)
    std::string giaGoc;       // formatNumber of `gia`
    std::string giaThongBao;  // the stored `giaThongBao` text
    std::string giaHienTai;   // shown current price (the mix price for a mix line)
    std::string thanhTien;    // shown amount; Nhom and Tong: the unit cost
};

struct NoiDungDM {
    enum class TrangThai : std::uint8_t { ChuaChon, KhongDinhMuc, CoDinhMuc };
    TrangThai trangThai = TrangThai::ChuaChon;
    std::string dongId;  // the task row
    std::string ma;      // the task's code (or "(Chưa có mã)")
    std::string ten;
    std::string donVi;
    std::string nguon;     // with a norm: where it comes from
    std::string thongBao;  // without a norm (or no task): the message
    std::vector<DongDM> dong;
};

// The task of `dongId` in the work item (a measurement line gives the task it belongs to).
NoiDungDM noiDungDinhMuc(const json::Value& duAn, const TraMa& traMa, std::string_view hangMucId,
                         std::string_view dongId);

// The summary line: "Bấm vào..." without a task, else code, name, unit and source.
std::string tomTatDinhMuc(const NoiDungDM& noiDung);

}  // namespace velor::ui
