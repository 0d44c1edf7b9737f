#pragma once

// The machine shift price sheet of a project: its machines with the shifts they work, its fuel
// materials, the carried machine data and mapping (read once), the fuel and electricity prices,
// the operators' wage region, one computed row per machine, the fuel summary and the state of the
// apply button. The shift price rule itself is `core/prices/gia_ca_may.h`; this file gathers its
// inputs, because the machines and the fuel materials come from the project's resource lists.

#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/document/json_value.h"
#include "core/number/decimal.h"
#include "core/prices/gia_ca_may.h"
#include "core/prices/nguon_gia.h"
#include "core/worksheet/tra_ma.h"

namespace velor {

// The machines of every work item's list, without percentage lines and temporary codes ("TT.M"
// and digits), their shifts summed by code; then, without shifts, the trucks of the materials'
// truck freight (`xeCuoc`, worked out by the freight tools) not already listed; sorted by code.
std::vector<MayCanTinh> mayDuAn(const json::Value& duAn, const TraMa& traMa,
                                std::span<const MayCanTinh> xeCuoc);
// The project's fuel materials by kind: the first material named as the petrol, diesel, heavy oil
// or electricity material of the project.
VatLieuNhienLieu vatLieuNhienLieuDuAn(const json::Value& duAn, const TraMa& traMa);

// The carried machine data and mapping, read once per run; a failed read is tried again on the
// next use. Null where the read failed, with its message in `loi`.
struct DuLieuMay {
    std::shared_ptr<const SoLieuMay> soLieu;
    std::shared_ptr<const GhepMay> ghep;
    std::vector<std::string> loi;
};
DuLieuMay duLieuMay();

// The machine chooser's search: the machines of the carried data whose code or name matches, best
// first, at most `gioiHan` (none while the data cannot be read).
std::vector<const MayTt37*> timMayTt37(std::string_view query, std::size_t gioiHan = 40);
// The chooser's first query for a norms machine name: the name up to its first digit, "(", ";",
// ":" or ",", trimmed ("Máy đào một gầu, bánh xích 0,8 m³" -> "Máy đào một gầu").
std::string cauTimMay(std::string_view ten);

// One fuel or energy kind of the fuel summary.
struct DongNhienLieu {
    const LoaiNhienLieu* loai = nullptr;
    std::string donVi;  // "lít", "kWh"
    Decimal kl;         // shifts × fuel per shift, summed over the machines
    std::optional<Decimal> giaGoc;
    std::optional<Decimal> giaHienTai;
    std::optional<Decimal> chenhLech;
    std::optional<Decimal> tongChenh;  // whole đồng
    std::optional<Decimal> thanhTien;  // whole đồng
};

struct BangCaMay {
    std::vector<std::string> loi;  // the read errors of the data, mapping, periods, wage document
    NguonNhienLieu nguon;
    VatLieuNhienLieu vatLieu;
    std::map<std::string, GiaNhienLieu, std::less<>> giaNL;
    std::map<std::string, GiaNhienLieu, std::less<>> giaNLKhongGo;  // without the typed prices
    json::Value vungLuong;  // the chosen wage region, or null
    // "<tenTinh>, văn bản <vanBan>[, <diaBan>]: <region name>", empty without a wage document read
    std::string moTaVungLuong;
    std::vector<DongCaMay> dong;
    std::vector<DongNhienLieu> nhienLieu;  // sorted by the kind's name
    Decimal tongChenh;
    Decimal thanhTien;
    std::size_t soChuaCoMay = 0;  // machines without a machine data entry
    TinhTrangCaMay tinhTrang;
};

// Where a kind's price comes from, as the fuel price fields say it: "TCBC <vanBan> Vùng <n>" for a
// fuel of the period, the electricity period's `vanBan`, "VL <material code>", or empty (typed, or
// no price).
std::string nguonGiaNL(const BangCaMay& bang, const GiaNhienLieu& gia, std::string_view loai);
// The tooltip of a kind's current price field.
std::string goiYGiaNL(const BangCaMay& bang, std::string_view loai);

// The sheet of the document, from the price files of `nguon`, with the trucks of its truck freight.
BangCaMay bangCaMay(const json::Value& duAn, const NguonGia& nguon, const TraMa& traMa,
                    std::span<const MayCanTinh> xeCuoc);

// The fuel summary of computed machine rows (each row's `kl` shifts and fuel text) at the prices
// of `giaNL`.
std::vector<DongNhienLieu>
tongHopNhienLieu(const json::Value& duAn, const std::vector<DongCaMay>& dong,
                 const std::map<std::string, GiaNhienLieu, std::less<>>& giaNL);

}  // namespace velor
