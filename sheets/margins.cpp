/*
 * Reads, normalises and stores the four print margins, and derives the printable pixel area from
 * them. Reading and writing both go through chuanHoaLe, so stored and loaded values lie on the
 * same half-millimetre grid.
 */
#include "sheets/margins.h"

#include <algorithm>
#include <cmath>

#include "core/document/json.h"

namespace velor::sheets {
namespace {

// NAN marks an absent or non-numeric margin, so each side falls back on its own.
double margin(const json::Value& le, std::string_view key, double fallback)
{
    const double value = le.get(key).numberOr(NAN);
    return std::isfinite(value) ? chuanHoaLe(value) : fallback;
}

}  // namespace

double mmSangPx(double mm)
{
    return mm * 96 / 25.4;
}

// Doubling before rounding gives half steps: 12.3 becomes 24.6, then 25, then 12.5.
double chuanHoaLe(double mm)
{
    return std::round(std::clamp(mm, 0.0, 50.0) * 2) / 2;
}

Le leCua(const json::Value& duAn)
{
    const json::Value& le = duAn.get("inAn").get("le");
    const Le defaults;
    return Le{margin(le, "tren", defaults.tren), margin(le, "duoi", defaults.duoi),
              margin(le, "trai", defaults.trai), margin(le, "phai", defaults.phai)};
}

json::Value ghiLe(const json::Value& duAn, const Le& le)
{
    // Normalising precedes the comparison with the defaults, so a top margin of 20.1 counts as 20
    // and needs no entry.
    const Le stored{chuanHoaLe(le.tren), chuanHoaLe(le.duoi), chuanHoaLe(le.trai),
                    chuanHoaLe(le.phai)};
    const json::Object* document = duAn.asObject();
    if (document == nullptr) {
        return duAn;
    }
    // Starts from the existing `inAn` members so that other print choices survive.
    const json::Object* print = duAn.get("inAn").asObject();
    json::Object choices = print != nullptr ? *print : json::Object();
    if (stored == Le{}) {
        choices = choices.erase("le");
    } else {
        choices = choices.set("le", json::Object{{"tren", stored.tren},
                                                 {"duoi", stored.duoi},
                                                 {"trai", stored.trai},
                                                 {"phai", stored.phai}});
    }
    return choices.empty() ? json::Value(document->erase("inAn"))
                           : json::Value(document->set("inAn", choices));
}

VungIn vungIn(const Le& le)
{
    return VungIn{static_cast<int>(std::floor(mmSangPx(kKhoRong - le.trai - le.phai))),
                  static_cast<int>(std::floor(mmSangPx(kKhoCao - le.tren - le.duoi)))};
}

}  // namespace velor::sheets
