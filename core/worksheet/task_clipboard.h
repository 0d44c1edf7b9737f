#pragma once

// The task clipboard: deep copies of worksheet rows (a task with its measurement lines, a whole
// section) together with the prices their provisional resources had when copied. The window's
// project state holds it (TrangThaiDuAn), shared by every work item and document opened there.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/json.h"

namespace velor {

struct BanChepCongTac {
    std::vector<json::Value> dong;
    json::Object gia;          // resource key -> `gia` value, for the provisional resources
    json::Object giaThongBao;  // resource key -> `giaThongBao` value
    bool empty() const { return dong.empty(); }
};

// The block of the row with that id (empty when there is no such row, or it is a subtotal row).
BanChepCongTac chepKhoi(const json::Value& duAn, std::string_view hangMucId,
                        std::string_view dongId);

// Removes the block of the row with that id (the rows of a cut); a subtotal row stays.
json::Value xoaKhoiDong(const json::Value& duAn, std::string_view hangMucId,
                        std::string_view dongId);

struct KetQuaDan {
    json::Value duAn;
    std::string dongDau;  // id of the first pasted row
};

// Pastes copies with new ids and without `an`: right after the row when the first copied row is
// a measurement line, otherwise after the row's block; at the end when the id names no row.
// Rows with provisional resources get fresh provisional numbers, the copied prices under the new
// keys in `gia` and `giaThongBao`, and their consumption overrides moved to the new keys.
KetQuaDan danKhoi(const json::Value& duAn, std::string_view hangMucId, std::string_view dongId,
                  const BanChepCongTac& banChep);

// The highest provisional number in use in the document: rows' `vatTuTT` and the keys "TT.<group>
// <number>" of `gia` and `giaThongBao`; 0 when none.
int soTamTinhLonNhat(const json::Value& duAn);
// "TT." + group + the number padded to three digits.
std::string khoaTamTinh(std::string_view nhom, int so);
// The number of a provisional resource key, or none.
std::optional<int> soCuaKhoaTamTinh(std::string_view khoa);

}  // namespace velor
