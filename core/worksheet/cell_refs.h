#pragma once

// A1 addresses typed in the worksheet grid and the internal references "{<row id>!<column id>}"
// they are stored as, so that a reference survives rows and columns being moved.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/document/json.h"

namespace velor {

// What A1 addresses mean in the grid now: the displayed column ids in order (column letter A is
// the first displayed column after the row numbers) and the sheet row numbers of every row
// (work item rows, hidden ones included, title rows' reserved ids, "__thm__"; the new row none).
class BanDoDiaChi {
public:
    BanDoDiaChi(std::vector<std::string> cotHienThi, const json::Array& rows);

    std::optional<std::string> idDong(int soDong) const;
    std::optional<int> soDong(std::string_view dongId) const;
    std::optional<std::string> idCot(std::string_view chuCot) const;  // "L" -> "kl"
    std::optional<std::string> chuCot(std::string_view cotId) const;  // "kl" -> "L"

    const std::vector<std::string>& cotHienThi() const { return cot_; }

private:
    std::vector<std::string> cot_;
    std::vector<std::string> dong_;  // index = sheet row number - 1
    std::unordered_map<std::string, int> soDong_;
    std::unordered_map<std::string, std::size_t> viTriCot_;
};

// The storing rule: the typed text with A1 addresses replaced by internal references (or the
// text unchanged when the rule says so).
std::string luuThamChieu(std::string_view typed, const BanDoDiaChi& diaChi);

// The showing rule: internal references written back in A1 form, "#REF!" when gone.
std::string hienThamChieu(std::string_view stored, const BanDoDiaChi& diaChi);

}  // namespace velor
