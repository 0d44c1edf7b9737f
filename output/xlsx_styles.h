#pragma once

// The styles part: fonts, fills, borders, number formats and cell formats, each collected once
// in first-use order.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sheets/style.h"

namespace velor::xlsx {

enum class NetVien : std::uint8_t { Khong, Manh, Dut };

struct Vien {
    NetVien trai = NetVien::Khong;
    NetVien phai = NetVien::Khong;
    NetVien tren = NetVien::Khong;
    NetVien duoi = NetVien::Khong;
    friend bool operator==(const Vien&, const Vien&) = default;
    bool coVien() const
    {
        return trai != NetVien::Khong || phai != NetVien::Khong || tren != NetVien::Khong ||
               duoi != NetVien::Khong;
    }
};

struct KieuO {
    sheets::DinhDang dd;  // the effective style (built style with the override)
    Vien vien;
    bool xuong = false;      // wraps
    std::string dinhDangSo;  // number format code, empty for none
};

// "FF" + upper-case hex of "#rgb" or "#rrggbb"; empty for another text.
std::string mauArgb(std::string_view colour);
// The style has a background colour ("transparent" is none).
bool coNen(const sheets::DinhDang& style);

class BoKieu {
public:
    BoKieu();
    // The cell format index of a style, added on first use.
    std::uint32_t chiSo(const KieuO& style);
    std::string xml() const;

private:
    std::uint32_t add(const KieuO& style);
    static std::uint32_t collect(std::map<std::string, std::uint32_t>& index,
                                 std::vector<std::string>& list, std::string item);
    struct Recent {
        KieuO style;
        std::uint32_t index = 0;
    };
    // Pages use a few styles over and over: those already met are found without building XML.
    std::vector<Recent> recent_;
    std::map<std::string, std::uint32_t> fontIndex_, fillIndex_, borderIndex_, formatIndex_,
        xfIndex_;
    std::vector<std::string> fonts_, fills_, borders_, formats_, xfs_;
};

}  // namespace velor::xlsx
