#pragma once

// The current price of a resource: the one rule by which every computation and every sheet turns
// the document's price records into the price of one unit of a resource.

#include <memory>
#include <optional>
#include <string_view>

#include "core/document/json_value.h"
#include "core/number/decimal.h"

namespace velor {

class BangGiaGop;
struct GiaGhiNhan;

// The price records of one document, each number text read once. Cheap to copy; two values with
// the same identity() read the very same records. Building one for a document whose price maps are
// those of a recently seen document reuses the texts already read.
class GiaDuAn {
public:
    GiaDuAn();  // a document without any price
    explicit GiaDuAn(const json::Value& duAn);

    // The price of one unit of the resource in group "VL", "NC" or "M" (any other group is priced
    // like labour: no addend), or none.
    std::optional<Decimal> giaHienTai(std::string_view ma, std::string_view nhom) const;

    // What the records hold for the code (each price that reads as a number), or null.
    const GiaGhiNhan* banGhi(std::string_view ma) const;

    const void* identity() const { return bang_.get(); }

private:
    std::shared_ptr<const BangGiaGop> bang_;
};

// giaHienTai of the document's price records; prefer a GiaDuAn kept for many questions.
std::optional<Decimal> giaHienTai(const json::Value& duAn, std::string_view ma,
                                  std::string_view nhom);

}  // namespace velor
