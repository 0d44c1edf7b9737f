#pragma once

// The document's price records gathered by resource code, every number text read once.

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "core/document/json_value.h"
#include "core/number/decimal.h"

namespace velor {

// What the price records hold for one resource code, each a value only where the text reads as a
// number.
struct GiaGhiNhan {
    std::optional<Decimal> giaThongBao;
    std::optional<Decimal> gia;
    std::optional<Decimal> buGiaMay;
    std::optional<Decimal> vanChuyen;  // sum of the applied transport surcharges that are present
    // The applied surcharges one by one: truck freight, manual carry, loading, vertical transport.
    std::array<std::optional<Decimal>, 4> cuoc;
};

class BangGiaGop {
public:
    // giaThongBao, gia, buGiaMay, then the applied maps of cuocOto, cuocBo, bocXep, lenCao.
    static constexpr std::size_t kSoBang = 7;
    using Maps = std::array<json::Object, kSoBang>;

    static Maps mapsOf(const json::Value& duAn);
    // The table of these maps; a table of the same map objects built recently is reused.
    static std::shared_ptr<const BangGiaGop> of(const Maps& maps);

    explicit BangGiaGop(Maps maps);

    const GiaGhiNhan* find(std::string_view ma) const;
    bool readsFrom(const Maps& maps) const;

private:
    Maps maps_;  // held so that the keys below stay valid and the identities unique
    std::unordered_map<std::string_view, GiaGhiNhan> byCode_;
};

}  // namespace velor
