/*
 * Turns the typed unit costs of one task into priced resources, group by group, while keeping the
 * unit cost that the row computes. taoCongTac evaluates the typed texts against the original rows,
 * solves for a price per group, checks it by computing the task again, and carries the accepted
 * row and document into the next group. The row is put back into the work item once, after the
 * loop. trangThaiTaoCongTac does the same work and discards the new document, so the menu state
 * agrees with the command.
 */
#include "core/worksheet/make_prices.h"

#include <optional>

#include "core/document/rows.h"
#include "core/formula/measure.h"
#include "core/number/blanks.h"
#include "core/number/number_text.h"
#include "core/prices/gia_hien_tai.h"
#include "core/worksheet/compute_work_item.h"
#include "core/worksheet/environment.h"
#include "core/worksheet/norm_cost.h"
#include "core/worksheet/row_commands.h"
#include "core/worksheet/row_fields.h"
#include "core/worksheet/task_clipboard.h"
#include "core/worksheet/task_parts.h"
#include "core/worksheet/worksheet_cell_context.h"

namespace velor {
namespace {

constexpr std::size_t npos = static_cast<std::size_t>(-1);
constexpr std::string_view kGroupNames[] = {"VL", "NC", "M"};
constexpr std::string_view kGroupWords[] = {"vật liệu", "nhân công", "máy"};
constexpr int kMostPlaces = 6;

std::optional<std::string_view> groupText(const json::Value& row, std::string_view field,
                                          std::size_t g)
{
    const json::Value& text = row.get(field).get(kGroupKeys[g]);
    return text.isString() ? std::optional(text.stringOr()) : std::nullopt;
}

// The number this row's provisional resources use, or none.
std::optional<int> ownNumber(const json::Value& row)
{
    for (const std::string_view group : kGroupKeys) {
        if (auto number = soCuaKhoaTamTinh(row.get("vatTuTT").get(group).stringOr())) {
            return number;
        }
    }
    return std::nullopt;
}

// Whether a row other than `self` anywhere in the document has provisional resources numbered so.
bool usedByAnotherRow(const json::Value& duAn, const json::Value& self, int number)
{
    if (const json::Array* items = duAn.get("hangMuc").asArray()) {
        for (const json::Value& item : *items) {
            if (const json::Array* rows = item.get("dong").asArray()) {
                for (const json::Value& row : *rows) {
                    if (row.sameAs(self)) {
                        continue;
                    }
                    for (const std::string_view group : kGroupKeys) {
                        if (soCuaKhoaTamTinh(row.get("vatTuTT").get(group).stringOr()) == number) {
                            return true;
                        }
                    }
                }
            }
        }
    }
    return false;
}

// Removing the last group removes the whole field, so no empty map is left in the row. A row
// without the map comes back unchanged.
json::Value withoutGroup(const json::Value& row, std::string_view field, std::size_t g)
{
    const json::Object* map = row.get(field).asObject();
    if (map == nullptr) {
        return row;
    }
    const json::Object rest = map->erase(kGroupKeys[g]);
    const json::Object& fields = *row.asObject();
    return rest.empty() ? fields.erase(field) : fields.set(field, rest);
}

// Stores the price in `gia` and drops the same key from `giaThongBao`, so no entry for it stays
// behind there.
json::Value withPrice(const json::Value& duAn, const std::string& key, std::string text)
{
    json::Value out = json::setIn(duAn, {"gia", key}, std::move(text));
    if (out.get("giaThongBao").asObject() != nullptr) {
        out = json::eraseIn(out, {"giaThongBao", key});
    }
    return out;
}

// The unit cost of the group that the row computes in the document.
Decimal unitCost(const json::Value& row, const json::Value& duAn, const TraMa& traMa, std::size_t g,
                 const CellContext* context)
{
    // The environment is built anew on each call because the candidate price under test is in
    // `duAn` itself.
    const MoiTruongTinh env = moiTruongTinh(duAn, traMa);
    GiaDongTinh prices(env.gia);
    const TaskFixed fixed = taskFixed(*row.asObject(), traMa, prices);
    return taskOwn(*row.asObject(), fixed, env, context).donGia[g];
}

std::string groupNames(const std::vector<std::string>& groups)
{
    std::string names;
    for (const std::string& group : groups) {
        for (std::size_t g = 0; g < 3; ++g) {
            if (group == kGroupNames[g]) {
                names += (names.empty() ? "" : ", ") + std::string(kGroupWords[g]);
            }
        }
    }
    return names;
}

}  // namespace

bool laMaTamTinh(const json::Value& row)
{
    const std::string_view code = trimBlanks(row.get("ma").stringOr());
    return rowKind(row) == kTask && code.size() >= 2 && (code[0] == 'T' || code[0] == 't') &&
           (code[1] == 'T' || code[1] == 't');
}

KetQuaTaoCongTac taoCongTac(const json::Value& duAn, std::string_view hangMucId,
                            std::string_view dongId, const TraMa& traMa)
{
    KetQuaTaoCongTac result{duAn, {}, {}};
    const json::Array rows = dongHangMuc(duAn, hangMucId);
    const std::size_t at = viTriCuaDong(rows, dongId);
    // The bounds test comes first because the other two index `rows`. The result already holds the
    // unchanged document.
    if (at == npos || !laMaTamTinh(rows[at]) || rows[at].asObject() == nullptr) {
        return result;
    }
    // Typed texts may refer to other cells, so they are read against the results of the rows as
    // they were before any group is converted.
    const std::shared_ptr<const KetQuaHangMuc> computed = computeWorkItem(rows, duAn, traMa);
    const std::unique_ptr<CellContext> context = cellContext(rows, *computed);
    const BaNhom projectCoefficients = moiTruongTinh(duAn, traMa).heSoDinhMuc;

    const json::Value& original = rows[at];
    // 0 until a group needs a number.
    int number = ownNumber(original).value_or(0);
    // A number shared with another row is given up: setting a new price under it would reprice
    // that row as well.
    if (number != 0 && usedByAnotherRow(duAn, original, number)) {
        number = 0;
    }
    json::Value row = original;
    json::Value document = duAn;
    for (std::size_t g = 0; g < 3; ++g) {
        const std::optional<Decimal> typed =
            numberValue(groupText(row, "donGiaNhap", g), context.get());
        // A group with nothing typed, an unreadable text or zero is passed over and reported in
        // neither list.
        if (!typed || typed->isZero()) {
            continue;
        }
        // Taken once, at the first group that needs it, and then shared by the later groups, even
        // if this group ends up skipped.
        if (number == 0) {
            number = soTamTinhLonNhat(duAn) + 1;
        }
        const std::string key = khoaTamTinh(kGroupNames[g], number);
        // The typed cost has to go for the trial, so that the resource determines the computed
        // cost. `row` itself stays untouched until a price is accepted.
        json::Value tentative = withoutGroup(row, "donGiaNhap", g);
        tentative = json::setIn(tentative, {"vatTuTT", kGroupKeys[g]}, key);

        // The new resource counts as consumption 1 unless the row already has a canonical override
        // under its key.
        const std::string_view override = row.get("haoPhiSua").get(key).stringOr();
        const Decimal consumption = isCanonical(override) ? canonicalOr(override, 1) : Decimal(1);
        const Decimal k =
            projectCoefficients[g] *
            numberValue(groupText(row, "heSo", g), context.get()).value_or(Decimal(1)) *
            consumption;
        // With a base price of 0, the current price is just what gets added on top of the base;
        // that part must be subtracted from the price to store.
        const Decimal additions =
            giaHienTai(withPrice(document, key, "0"), key, kGroupNames[g]).value_or(Decimal());

        std::optional<std::string> taken;
        // A zero factor cannot be divided by, and no price could reach the typed cost, so the
        // group falls through to the skipped list.
        if (!k.isZero()) {
            // For a typed 150000, a factor of 1.5 and additions of 2000, the price is 150000 / 1.5
            // - 2000 = 98000.
            const Decimal exact = *typed / k - additions;
            // Tries the shortest price first, from 0 to 6 decimal places, then the unrounded
            // quotient as the last attempt. A typed 100 with factor 1.6 and no additions needs
            // 62.5: whole prices miss, as 62 gives 99.2 and 63 gives 100.8, so one place is tried
            // next.
            for (int places = 0; places <= kMostPlaces + 1 && !taken; ++places) {
                const Decimal candidate =
                    places <= kMostPlaces ? roundPlaces(exact, places) : exact;
                // Additions at or above the quotient, or rounding a small price down to 0, leave
                // no positive price to store.
                if (!(candidate > Decimal())) {
                    continue;
                }
                const std::string text = storedText(candidate);
                const json::Value priced = withPrice(document, key, text);
                // Acceptance rests on the full task computation and exact equality, not on the
                // division above, so whatever else enters the unit cost is taken into account.
                if (unitCost(tentative, priced, traMa, g, context.get()) == *typed) {
                    taken = text;
                }
            }
        }
        if (taken) {
            // Row and document advance together; the next group's trial then includes the
            // resources and prices already accepted.
            row = std::move(tentative);
            document = withPrice(document, key, *taken);
            result.daTao.emplace_back(kGroupNames[g]);
        } else {
            result.boQua.emplace_back(kGroupNames[g]);
        }
    }
    // `at` still fits because the loop changes prices in the document and leaves its row lists
    // alone.
    if (!result.daTao.empty()) {
        result.duAn = doiDongHangMuc(
            document, hangMucId, [&](const json::Array& current) { return current.set(at, row); });
    }
    return result;
}

TrangThaiTaoCongTac trangThaiTaoCongTac(const json::Value& duAn, std::string_view hangMucId,
                                        std::string_view dongId, const TraMa& traMa)
{
    // This is a complete trial run, including the search for prices, so asking for the state costs
    // as much as running the command.
    const KetQuaTaoCongTac made = taoCongTac(duAn, hangMucId, dongId, traMa);
    const std::string skipped =
        made.boQua.empty() ? std::string()
                           : "Đơn giá " + groupNames(made.boQua) +
                                 " có số lẻ dưới đồng hoặc hệ số bằng 0 nên chưa tạo được, vẫn là "
                                 "số gõ tay";
    // One group that can be made is enough to enable the item; the skipped groups are then
    // appended to the hint.
    if (!made.daTao.empty()) {
        std::string hint = "Tạo " + groupNames(made.daTao) +
                           " cùng tên công tác từ đơn giá đã gõ; đơn giá, thành tiền của dòng "
                           "giữ nguyên";
        if (!skipped.empty()) {
            hint += ". " + skipped;
        }
        return {true, hint};
    }
    if (!skipped.empty()) {
        return {false, skipped};
    }
    const json::Array rows = dongHangMuc(duAn, hangMucId);
    const std::size_t at = viTriCuaDong(rows, dongId);
    // Nothing was typed that could be converted. A provisional number on the row tells an earlier
    // conversion from a row still waiting for its first price.
    const bool madeBefore = at != npos && ownNumber(rows[at]).has_value();
    return {false, madeBefore ? "Dòng này đã tạo; gõ đè đơn giá mới ở cột Đơn giá rồi bấm lại để "
                                "cập nhật giá"
                              : "Gõ đơn giá tạm tính vào cột Đơn giá trước"};
}

}  // namespace velor
