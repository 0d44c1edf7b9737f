/*
 * Adds up a norm's lines into per-group sums, using the task's own consumption where it has a
 * valid override. chiPhiDinhMuc takes each line's consumption, then either adds it as a percentage
 * or multiplies it by the price from GiaDongTinh, which remembers mix prices between calls.
 */
#include "core/worksheet/norm_cost.h"

#include "core/number/number_text.h"
#include "core/prices/gia_cap_phoi.h"
#include "core/worksheet/row_fields.h"

namespace velor {
namespace {

const json::Object* overridesOf(const json::Object& row)
{
    const json::Value* overrides = row.find("haoPhiSua");
    return overrides != nullptr ? overrides->asObject() : nullptr;
}

std::string_view inEffect(const json::Object* overrides, const HaoPhi& line)
{
    if (overrides != nullptr) {
        const std::string_view typed = overrides->get(line.khoaHaoPhi()).stringOr();
        // An override that is not canonical text is ignored, and the norm's quantity applies.
        if (isCanonical(typed)) {
            return typed;
        }
    }
    return line.muc;
}

}  // namespace

std::string_view mucHieuLuc(const json::Object& row, const HaoPhi& line)
{
    return inEffect(overridesOf(row), line);
}

std::optional<Decimal> GiaDongTinh::giaDong(const HaoPhi& line)
{
    if (line.capPhoi.empty()) {
        return gia_.giaHienTai(line.maVatTu, line.nhom);
    }
    // The key is the address of the composition's first line, so the norm data must stay in place
    // while this object lives. A mix without a price is remembered too.
    const auto [slot, added] = mixes_.try_emplace(line.capPhoi.data());
    if (added) {
        slot->second = giaCapPhoi(gia_, line.capPhoi);
    }
    return slot->second;
}

ChiPhiDinhMuc chiPhiDinhMuc(const json::Object& row, const DinhMuc& norm, GiaDongTinh& prices)
{
    ChiPhiDinhMuc cost;
    const json::Object* overrides = overridesOf(row);
    for (const HaoPhi& line : norm.haoPhi) {
        const std::size_t g = groupIndex(line.nhom);
        const Decimal consumption = canonicalOr(inEffect(overrides, line), Decimal());
        if (line.phanTram) {
            cost.phanTram[g] += consumption;
            continue;
        }
        const std::optional<Decimal> price = prices.giaDong(line);
        // A line without a price adds nothing, and the other lines of its group still count.
        if (price) {
            cost.coSo[g] += consumption * *price;
        }
    }
    return cost;
}

}  // namespace velor
