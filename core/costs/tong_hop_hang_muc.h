#pragma once

// The estimate summary of one work item: the cost build-up of its direct cost sums, the total
// rounded to thousands and written in words.

#include <string>
#include <vector>

#include "core/costs/chi_phi.h"
#include "core/document/json_value.h"
#include "core/number/decimal.h"
#include "core/worksheet/ket_qua.h"
#include "core/worksheet/tra_ma.h"

namespace velor {

struct DongTongHop {
    std::string stt;  // "I", "1", ... or empty
    std::string noiDung;
    std::string cachTinh;
    Decimal giaTri;
    std::string kyHieu;
    bool dam = false;
};

struct TongHopHangMuc {
    std::vector<DongTongHop>
        dong;  // T, VL, VLHT, NC, NCHT, M, MHT, GT, C, TT, TL, G, GTGT, Gxd, LT
    ChiPhi chiPhi;
    Decimal tongCong;
    Decimal lamTron;      // tongCong rounded to thousands
    std::string bangChu;  // the words of lamTron + " đồng./."
};

// The three sums are rounded to whole đồng before the build-up.
TongHopHangMuc tongHopHangMuc(const BaNhom& tong, const json::Value& duAn);

// What the summary sheets write after "Bằng chữ: ": the words with " đồng./.", or
// "(chưa có giá)" when the rounded total is zero.
std::string bangChuSauNhan(const TongHopHangMuc& tongHop);
// The whole line: "Bằng chữ: " + bangChuSauNhan.
std::string dongBangChu(const TongHopHangMuc& tongHop);

// The amount in words as the summaries write it: "Một nghìn đồng./."; a negative amount reads
// "Âm một nghìn đồng./.".
std::string bangChuSoTien(const Decimal& amount);

// The sum of the pre-tax cost G over the summaries of all work items of the project.
Decimal chiPhiTruocThueDuAn(const json::Value& duAn, const TraMa& traMa);

// The estimate value of the dossier: the sum of `tongCong` over the work items' summaries,
// rounded to thousands.
Decimal giaTriDuToan(const json::Value& duAn, const TraMa& traMa);

}  // namespace velor
