#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

namespace velor {

// One consumption line of a norm, or one component of a mix. Texts point into the library that
// holds the line; quantities are canonical number texts ("0.1", "218") as in the data file.
struct HaoPhi {
    std::string_view maVatTu;  // resource key
    std::string_view nhom;     // "VL", "NC" or "M"
    std::string_view ten;
    std::string_view donVi;
    std::string_view muc;             // quantity per unit of work
    bool phanTram = false;            // a percentage line ("Vật liệu khác", unit "%")
    std::span<const HaoPhi> capPhoi;  // the mix composition; empty when the resource is no mix
    std::string_view khoa;  // "KEY#k" for the k-th occurrence of a key in one entry (k >= 2)

    // The key by which overrides and consumption sheets address this line.
    std::string_view khoaHaoPhi() const { return khoa.empty() ? maVatTu : khoa; }
};

// One norm entry (a task of the norms book).
struct DinhMuc {
    std::string_view ma;  // "AB.11111", unique, upper case
    std::string_view ten;
    std::string_view donVi;   // "1 m³", "100m³"
    std::string_view phuLuc;  // "PL1" .. "PL6"
    std::string_view chuong;
    std::string_view muc;  // section heading, may be empty
    std::int32_t trangPdf = 0;
    bool ok = false;
    std::span<const HaoPhi> haoPhi;
};

// Code -> entry, or nullptr. The form in which computations receive the library; the entries stay
// valid as long as the function (or any copy of its library) lives.
using LayDinhMuc = std::function<const DinhMuc*(std::string_view)>;

}  // namespace velor
