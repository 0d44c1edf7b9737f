#pragma once

// "Lắp giá": writing the prices matched in a material table into the document's price records, in
// one new document (one undoable change).

#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "core/document/json_value.h"
#include "core/prices/khop_gia_vl.h"
#include "core/prices/ky_gia.h"

namespace velor {

// The period reference a document records: maTinh, tenTinh, ky, phienBan (when versioned),
// sha256, vanBan, ngay.
json::Value thamChieuKy(const KyGia& ky);

struct KetQuaLapGia {
    json::Value duAn;
    // The matches to remember for the table's province, by material key (empty when no row got
    // a new price).
    std::map<std::string, json::Value> daNhoThem;
};

// Applies the rows (with the user's choices already in them): the new prices go to `giaThongBao`
// and `giaVL.daAp`, the matches to `giaVL.khop` (less the codes in `boChon`), the table to
// `giaVL.dangDung` and `giaVL.ban`, the area to `giaVL.khuVuc` (none for all areas) and its label
// to `bangGia`; then the prices typed in the dialog (`giaGo`, code → text) are merged into
// `giaThongBao`, an empty text removing the code's published price. Without any new price the
// table's records are left as they were.
KetQuaLapGia lapGiaVatLieu(const json::Value& duAn, const KyGia& ky, std::string_view khuVuc,
                           std::span<const DongLapGia> rows,
                           const std::map<std::string, std::string>& giaGo = {},
                           const std::set<std::string>& boChon = {});

}  // namespace velor
