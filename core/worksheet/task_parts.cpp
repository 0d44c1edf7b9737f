/*
 * Computes a task in three stages, split by what each depends on. taskFixed finds the norm and its
 * base cost without reading cells, taskOwn evaluates the texts typed in the row, which may refer
 * to cells, and taskResult joins both with the sum of the measurement lines. A caller can
 * therefore keep the first stage and repeat only the later ones when referenced cells change.
 */
#include "core/worksheet/task_parts.h"

#include <array>

#include "core/formula/measure.h"
#include "core/number/number_text.h"
#include "core/worksheet/task_norm.h"

namespace velor {
namespace {

constexpr int kQuantityPlaces = 4;

using GroupTexts = std::array<std::optional<std::string_view>, 3>;

GroupTexts groupTexts(const json::Object& row, std::string_view key)
{
    GroupTexts texts;
    const json::Value* group = row.find(key);
    if (group != nullptr && group->isObject()) {
        for (std::size_t g = 0; g < 3; ++g) {
            texts[g] = textField(*group->asObject(), kGroupKeys[g]);
        }
    }
    return texts;
}

}  // namespace

TaskFixed taskFixed(const json::Object& row, const TraMa& traMa, GiaDongTinh& prices)
{
    TaskFixed fixed;
    const DinhMucCongTac norm = taskNorm(row, traMa);
    fixed.hasNorm = static_cast<bool>(norm);
    // Set only when a code was typed and nothing was found for it; a blank code is not reported.
    fixed.khongCoMa = !norm && coMa(row);
    if (norm) {
        fixed.cost = chiPhiDinhMuc(row, *norm.get(), prices);
    }
    return fixed;
}

TaskOwn taskOwn(const json::Object& row, const TaskFixed& fixed, const MoiTruongTinh& env,
                const CellContext* context)
{
    TaskOwn own;
    own.klNhap = numberValue(textField(row, "klNhap"), context);
    if (!own.klNhap) {
        own.klKichThuoc = rowDimensionQuantity(measurementLineOf(row), context);
    }
    const GroupTexts coefficients = groupTexts(row, "heSo");
    const GroupTexts typedUnit = groupTexts(row, "donGiaNhap");
    const GroupTexts typedAmount = groupTexts(row, "thanhTienNhap");
    for (std::size_t g = 0; g < 3; ++g) {
        // A typed unit cost is used as it stands, without coefficients or rounding. Otherwise a
        // base of 1005 with 10 percent, a norm coefficient of 1.2 and no task coefficient gives
        // 1005 * 1.1 * 1.2 = 1326.6, rounded to 1327.
        if (const auto typed = numberValue(typedUnit[g], context)) {
            own.donGia[g] = *typed;
        } else if (fixed.hasNorm) {
            const Decimal percent = Decimal(1) + fixed.cost.phanTram[g] / Decimal(100);
            const Decimal taskCoefficient =
                numberValue(coefficients[g], context).value_or(Decimal(1));
            own.donGia[g] =
                roundPlaces(fixed.cost.coSo[g] * percent * env.heSoDinhMuc[g] * taskCoefficient, 0);
        }
        own.thanhTienNhap[g] = numberValue(typedAmount[g], context);
    }
    return own;
}

KetQuaDong taskResult(const TaskOwn& own, const TaskFixed& fixed,
                      const std::optional<Decimal>& linesSum)
{
    KetQuaDong result;
    result.khongCoMa = fixed.khongCoMa;
    // A typed quantity wins over the lines, and the lines over the row's own dimensions. A lines
    // sum of 0 still counts as present.
    const std::optional<Decimal>& quantity = own.klNhap ? own.klNhap
                                             : linesSum ? linesSum
                                                        : own.klKichThuoc;
    if (quantity) {
        // Rounded before it is multiplied, so the amount agrees with the stored quantity: 1.23456
        // becomes 1.2346, and at a unit cost of 1000 the amount is 1235.
        result.kl = quantity->roundPlaces(kQuantityPlaces);
    }
    result.donGia = own.donGia;
    const Decimal amountOf = result.kl.value_or(Decimal());
    for (std::size_t g = 0; g < 3; ++g) {
        result.thanhTien[g] =
            own.thanhTienNhap[g] ? *own.thanhTienNhap[g] : roundPlaces(amountOf * own.donGia[g], 0);
    }
    return result;
}

}  // namespace velor
