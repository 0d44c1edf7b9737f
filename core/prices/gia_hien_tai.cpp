#include "core/prices/gia_hien_tai.h"

#include "core/prices/bang_gia_gop.h"

namespace velor {
namespace {

std::optional<Decimal> plus(const std::optional<Decimal>& sum, const std::optional<Decimal>& addend)
{
    if (!addend) {
        return sum;
    }
    return sum ? *sum + *addend : *addend;
}

// The rule: the published price, else the base price; a machine adds its supplement, a material
// its applied transport surcharges. Absent base with a present addend prices from 0; a zero that
// is present counts as present.
std::optional<Decimal> currentPrice(const GiaGhiNhan& records, std::string_view nhom)
{
    std::optional<Decimal> price = records.giaThongBao ? records.giaThongBao : records.gia;
    if (nhom == "M") {
        price = plus(price, records.buGiaMay);
    } else if (nhom == "VL") {
        price = plus(price, records.vanChuyen);
    }
    return price;
}

}  // namespace

GiaDuAn::GiaDuAn() : bang_(BangGiaGop::of(BangGiaGop::Maps{})) {}

GiaDuAn::GiaDuAn(const json::Value& duAn) : bang_(BangGiaGop::of(BangGiaGop::mapsOf(duAn))) {}

std::optional<Decimal> GiaDuAn::giaHienTai(std::string_view ma, std::string_view nhom) const
{
    const GiaGhiNhan* records = bang_->find(ma);
    return records != nullptr ? currentPrice(*records, nhom) : std::nullopt;
}

const GiaGhiNhan* GiaDuAn::banGhi(std::string_view ma) const
{
    return bang_->find(ma);
}

std::optional<Decimal> giaHienTai(const json::Value& duAn, std::string_view ma,
                                  std::string_view nhom)
{
    return GiaDuAn(duAn).giaHienTai(ma, nhom);
}

}  // namespace velor
