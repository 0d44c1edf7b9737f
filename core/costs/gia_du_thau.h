#pragma once

// The bid prices of a work item: every task with its quantity and its all-in unit price (the total
// of the task's cost build-up, the figure the unit price analysis ends with), its amount, the
// item's total rounded to thousands and in words; and the project's bid summary over its items.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/document/json_value.h"
#include "core/number/decimal.h"
#include "core/worksheet/ket_qua.h"
#include "core/worksheet/tra_ma.h"

namespace velor {

enum class LoaiDongDuThau { Nhom, DienGiai, CongTac };

struct DongDuThau {
    LoaiDongDuThau loai = LoaiDongDuThau::CongTac;
    bool nhanh = false;  // Nhom: a sub-group heading
    std::string id;      // the worksheet row
    std::string stt;     // CongTac: `sttNhap`, else its place among the tasks from 1
    std::string ma;
    std::string ten;
    std::string donVi;                 // the task's own, else the norm's
    std::optional<Decimal> kl;         // DienGiai, CongTac
    std::optional<Decimal> donGia;     // CongTac: none when the build-up comes to zero
    std::optional<Decimal> thanhTien;  // CongTac: when both quantity and price exist
};

struct GiaDuThau {
    std::vector<DongDuThau> dong;
    Decimal tongCong;
    Decimal lamTron;      // tongCong rounded to thousands
    std::string bangChu;  // the words of lamTron + " đồng./."
    // The item summary's rounded total minus the bid's rounded total.
    Decimal chenhDuToan;
};

// The bid lines of a work item's rows. Memoised: the same rows, their computed result, rates and
// lookup give the very same object.
std::shared_ptr<const GiaDuThau> lapGiaDuThau(const json::Array& rows,
                                              const std::shared_ptr<const KetQuaHangMuc>& ketQua,
                                              const json::Value& duAn, const TraMa& traMa);
// The same for a work item of the document (an element of its `hangMuc`).
std::shared_ptr<const GiaDuThau> giaDuThauHangMuc(const json::Value& duAn,
                                                  const json::Value& hangMuc, const TraMa& traMa);

struct DongTongHopDuThau {
    std::string id;
    std::string ten;
    Decimal thanhTien;  // the item's bid `tongCong`
};

struct TongHopGiaDuThau {
    std::vector<DongTongHopDuThau> dong;  // in item order
    Decimal tong;
    Decimal lamTron;  // tong rounded to thousands
    std::string bangChu;
};

TongHopGiaDuThau tongHopGiaDuThau(const json::Value& duAn, const TraMa& traMa);

}  // namespace velor
