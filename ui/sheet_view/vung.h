#pragma once

// A rectangle of page cells (zero-based, inclusive) and its spreadsheet text "A1:C2".

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velor::ui {

struct Vung {
    std::size_t tren = 0;
    std::size_t duoi = 0;
    std::size_t trai = 0;
    std::size_t phai = 0;

    bool motO() const { return tren == duoi && trai == phai; }
    bool chua(std::size_t row, std::size_t column) const
    {
        return row >= tren && row <= duoi && column >= trai && column <= phai;
    }
    bool giao(const Vung& other) const
    {
        return tren <= other.duoi && other.tren <= duoi && trai <= other.phai && other.trai <= phai;
    }
    // Every cell of `other` lies inside this one.
    bool baoTron(const Vung& other) const
    {
        return chua(other.tren, other.trai) && chua(other.duoi, other.phai);
    }
    friend bool operator==(const Vung&, const Vung&) = default;
};

// "C7" for row 6, column 2.
std::string diaChi(std::size_t row, std::size_t column);
// "A1:C2"; a single cell still gives both ends.
std::string vungSangChu(const Vung& range);
// "A1:C2", either corner first; a single address gives a one-cell range.
std::optional<Vung> docVung(std::string_view text);

}  // namespace velor::ui
