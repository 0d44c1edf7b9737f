/*
 * Gathers a project's seven price maps into one table keyed by resource code, so that lookups need
 * no further parsing. The maps come from mapsOf and go to of, which returns a shared table already
 * built from the same map objects, or builds one and puts it in a mutex-guarded list of four. The
 * enum, mapsOf and the constructor's switch must agree on the order of the maps.
 */
#include "core/prices/bang_gia_gop.h"

#include <algorithm>
#include <mutex>

#include "core/formula/measure.h"

namespace velor {
namespace {

// Indexes into Maps, in the order mapsOf fills it. The four surcharge maps stay together at the
// end because the constructor finds their slot in cuoc by subtraction: LenCao gives 6 - 3 = 3.
enum Bang : std::size_t { ThongBao, Goc, BuGia, CuocOto, CuocBo, BocXep, LenCao };

// A missing or non-object member reads as an empty map; the static keeps the returned reference
// valid.
const json::Object& objectOr(const json::Value& value)
{
    static const json::Object empty;
    const json::Object* object = value.asObject();
    return object != nullptr ? *object : empty;
}

std::optional<Decimal> priceValue(const json::Value& text)
{
    const std::string* typed = text.asString();
    return typed != nullptr ? numberValue(*typed) : std::nullopt;
}

// A few recent tables: a document state reuses its predecessor's while the price maps are the
// same objects, which is every edit that does not touch a price.
class RecentTables {
public:
    std::shared_ptr<const BangGiaGop> find(const BangGiaGop::Maps& maps)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        for (std::size_t k = 0; k < tables_.size(); ++k) {
            if (tables_[k] && tables_[k]->readsFrom(maps)) {
                // Keeps the array ordered by last use: a hit at k = 2 turns a, b, c, d into c, a,
                // b, d.
                std::rotate(tables_.begin(), tables_.begin() + static_cast<std::ptrdiff_t>(k),
                            tables_.begin() + static_cast<std::ptrdiff_t>(k) + 1);
                return tables_.front();
            }
        }
        return nullptr;
    }

    void add(std::shared_ptr<const BangGiaGop> table)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // The last slot, the least recently used, comes round to the front and is overwritten.
        std::rotate(tables_.begin(), tables_.end() - 1, tables_.end());
        tables_.front() = std::move(table);
    }

private:
    std::mutex mutex_;
    std::array<std::shared_ptr<const BangGiaGop>, 4> tables_;
};

// Never destroyed: the tables hold document values, which must not be freed after the
// per-thread state the values' destruction uses is gone at exit.
RecentTables& recentTables()
{
    static auto* tables = new RecentTables;
    return *tables;
}

}  // namespace

BangGiaGop::Maps BangGiaGop::mapsOf(const json::Value& duAn)
{
    return Maps{objectOr(duAn.get("giaThongBao")),        objectOr(duAn.get("gia")),
                objectOr(duAn.get("buGiaMay")),           objectOr(duAn.get("cuocOto").get("daAp")),
                objectOr(duAn.get("cuocBo").get("daAp")), objectOr(duAn.get("bocXep").get("daAp")),
                objectOr(duAn.get("lenCao").get("daAp"))};
}

std::shared_ptr<const BangGiaGop> BangGiaGop::of(const Maps& maps)
{
    if (auto known = recentTables().find(maps)) {
        return known;
    }
    // The lock is not held while building, so two threads that miss together may each build and
    // add a table.
    auto built = std::make_shared<const BangGiaGop>(maps);
    recentTables().add(built);
    return built;
}

BangGiaGop::BangGiaGop(Maps maps) : maps_(std::move(maps))
{
    std::size_t members = 0;
    for (const json::Object& map : maps_) {
        members += map.size();
    }
    byCode_.reserve(members);
    for (std::size_t bang = 0; bang < kSoBang; ++bang) {
        for (const auto& [code, text] : maps_[bang]) {
            const std::optional<Decimal> value = priceValue(text);
            // Skipped before byCode_ is touched, so a code with no readable price gets no record
            // and find returns nullptr for it.
            if (!value) {
                continue;
            }
            GiaGhiNhan& record = byCode_[code];
            switch (bang) {
            case ThongBao:
                record.giaThongBao = value;
                break;
            case Goc:
                record.gia = value;
                break;
            case BuGia:
                record.buGiaMay = value;
                break;
            default:
                record.cuoc[bang - CuocOto] = value;
                // With no surcharge present the sum stays empty rather than 0; 100 and 50 give
                // 150.
                record.vanChuyen = record.vanChuyen ? *record.vanChuyen + *value : *value;
                break;
            }
        }
    }
}

const GiaGhiNhan* BangGiaGop::find(std::string_view ma) const
{
    const auto found = byCode_.find(ma);
    return found == byCode_.end() ? nullptr : &found->second;
}

bool BangGiaGop::readsFrom(const Maps& maps) const
{
    for (std::size_t k = 0; k < kSoBang; ++k) {
        if (!maps_[k].sameAs(maps[k])) {
            return false;
        }
    }
    return true;
}

}  // namespace velor
