#pragma once

// The investment total ("tổng mức đầu tư"): the construction cost of all work items, equipment,
// project management, the chosen consultancy and other costs and the contingencies, each before
// tax, VAT and after tax. Fees that are a percentage of the total itself are found by repeating
// the computation until the totals no longer change (at most kSoLanLapToiDa passes).

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/costs/danh_muc_tmdt.h"
#include "core/document/json_value.h"
#include "core/number/decimal.h"
#include "core/worksheet/tra_ma.h"

namespace velor {

inline constexpr int kSoLanLapToiDa = 20;

// The figures of one work item the total gathers: G, GTGT and LT of its estimate summary.
struct SoLieuHangMuc {
    std::string id;
    std::string ten;
    Decimal G;
    Decimal GTGT;
    Decimal LT;

    friend bool operator==(const SoLieuHangMuc&, const SoLieuHangMuc&) = default;
};

// The record `tmdt` as the computation reads it.
struct BanGhiTmdt {
    std::string loai = "dan-dung";
    std::string cap = "III";
    std::vector<const KhoanTmdt*> bat;  // chosen, in catalog order
    json::Value tyLe, heSo, giaTri, giaTriSau;

    // The value of a typed text under a code, none when absent, blank or not a number.
    static std::optional<Decimal> so(const json::Value& map, std::string_view ma);
};
BanGhiTmdt docTmdt(const json::Value& tmdt);
// The chosen codes: `bat` in catalog order (unknown codes left out), the default set when absent.
std::vector<const KhoanTmdt*> chiPhiDaChon(const json::Value& tmdt);

enum class KieuDong { Gxd, Chinh, HangMuc, NhaTam, Gtb, Gqlda, Nhom, ChiPhi };

// Which numbers a line lets the user type.
struct HookDong {
    bool tyLe = false;
    bool heSo = false;
    bool giaTri = false;
    bool giaTriSau = false;
};

struct DongTongMuc {
    KieuDong kieu = KieuDong::ChiPhi;
    std::string stt;
    std::string ten;
    std::string cachTinh;
    std::string kyHieu;
    int cap = 0;  // 0 group or main line, 1 sub-line, 2 work item
    std::optional<Decimal> truoc;
    std::optional<Decimal> thue;
    std::optional<Decimal> sau;
    std::optional<Decimal> tyLe;  // percent, as used
    std::optional<Decimal> heSo;
    HookDong sua;
    std::string ma;  // catalog code; "qlda" for project management; the group symbol for a group
    std::optional<Decimal> coSo;
    std::optional<Decimal> tyLeTra;
    bool suaTay = false;
    std::string hmId;
    const KhoanTmdt* khoan = nullptr;
};

struct KetQuaTongMuc {
    std::vector<DongTongMuc> dong;
    Decimal truoc;
    Decimal thue;
    Decimal sau;
    Decimal coSoDuPhong;
    Decimal lamTron;
    std::string bangChu;
    Decimal vat;         // the project VAT rate in percent
    int soLan = 0;       // passes made
    bool hoiTu = false;  // the last pass repeated the totals
    // The bases of the pass that stands.
    Decimal xdtb, xd, tb, goiThauXD;

    const DongTongMuc* timDong(std::string_view ma) const;
};

// The figures of the document's work items, in order.
std::vector<SoLieuHangMuc> soLieuHangMuc(const json::Value& duAn, const TraMa& traMa);

// The total from the document's records `tmdt`, `tyLeChiPhi`, `thietBi`, `truotGia` and the item
// figures.
KetQuaTongMuc tinhTongMuc(const json::Value& duAn, const std::vector<SoLieuHangMuc>& hangMuc);

// The same for the document, the very same result while its work items' results and those
// records are the same.
std::shared_ptr<const KetQuaTongMuc> tongMucDuAn(const json::Value& duAn, const TraMa& traMa);

}  // namespace velor
