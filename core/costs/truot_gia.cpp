/*
 * Computes the price-escalation contingency from a project's typed texts. The base years give an
 * average year-on-year index ratio, and the schedule years give the share of the cost spent in
 * each year. Both meet in one loop that raises the average plus the expected change to the power
 * of the year's position and applies it to that year's cost less interest. Doubtful input does not
 * stop the computation: defaults step in, and some conditions add a warning. The cached variant
 * keys on the record and the cost base, the only two inputs.
 */
#include "core/costs/truot_gia.h"

#include <string>
#include <utility>

#include "core/document/bo_nho_gan.h"
#include "core/formula/measure.h"
#include "core/number/blanks.h"
#include "core/number/number_text.h"

namespace velor {
namespace {

// The smallest difference from 100 % that the share warning reports.
const Decimal& shareTolerance()
{
    static const Decimal tolerance = *Decimal::fromCanonical("0.000001");
    return tolerance;
}

// A field that holds no text, or a text without a value, gives none, so each caller picks its own
// default: 100 for an index, 0 for the change and the interest.
std::optional<Decimal> valueOf(const json::Value& field)
{
    const std::string* text = field.asString();
    return text != nullptr ? numberValue(*text) : std::nullopt;
}

std::optional<int> yearOf(std::string_view text)
{
    const std::optional<Decimal> value = numberValue(text);
    if (!value || value->isZero() || !value->isInteger()) {
        return std::nullopt;
    }
    const std::optional<std::int64_t> whole = value->toInt64();
    // Far beyond any calendar, and kept so that year arithmetic cannot overflow.
    if (!whole || *whole < -1'000'000 || *whole > 1'000'000) {
        return std::nullopt;
    }
    return static_cast<int>(*whole);
}

// Repeated multiplication is enough because the exponent is a position in a schedule of at most
// kSoNamToiDa years. An exponent of 0 gives 1.
Decimal powerOf(const Decimal& base, int exponent)
{
    Decimal out(1);
    for (int k = 0; k < exponent; ++k) {
        out *= base;
    }
    return out;
}

struct Held {
    json::Value truotGia;
    Decimal tongChiPhi;
    bool sameAs(const Held& other) const
    {
        return truotGia.sameAs(other.truotGia) && tongChiPhi == other.tongChiPhi;
    }
};

}  // namespace

std::vector<int> dsNam(std::string_view from, std::string_view to)
{
    const std::optional<int> first = yearOf(from);
    const std::optional<int> last = yearOf(to);
    std::vector<int> years;
    // A range that is too long gives no years at all instead of a shortened list: with a limit of
    // 15, 2020 to 2034 is accepted and 2020 to 2035 is not. The order test comes first, so the
    // difference is never negative.
    if (!first || !last || *last < *first || *last - *first > kSoNamToiDa - 1) {
        return years;
    }
    for (int year = *first; year <= *last; ++year) {
        years.push_back(year);
    }
    return years;
}

std::optional<Decimal> phanBoDaGo(std::string_view typed)
{
    // Blanks go first, so that the percent sign in "60% " is found at the end.
    std::string_view text = trimBlanks(typed);
    if (text.ends_with('%')) {
        text.remove_suffix(1);
    }
    const std::optional<Decimal> percent = numberValue(text);
    if (!percent) {
        return std::nullopt;
    }
    return *percent / Decimal(100);
}

KetQuaTruotGia tinhTruotGia(const json::Value& truotGia, const Decimal& tongChiPhi)
{
    KetQuaTruotGia out;
    out.tongChiPhi = tongChiPhi;

    const std::vector<int> baseYears =
        dsNam(truotGia.get("coSoTu").stringOr(), truotGia.get("coSoDen").stringOr());
    const json::Value& indices = truotGia.get("chiSo");
    const json::Value& leftOut = truotGia.get("boNam");
    Decimal chainSum;
    for (const int year : baseYears) {
        const std::string key = std::to_string(year);
        NamCoSo line;
        line.nam = year;
        line.chiSo = valueOf(indices.get(key)).value_or(Decimal(100));
        // Indices 100, 104 and 106.08 give ratios 1.04 and 1.02, average 1.03. The first year has
        // no predecessor, and a previous index of 0 would mean dividing by zero; both stay without
        // a ratio and out of the average.
        if (!out.namCoSo.empty() && !out.namCoSo.back().chiSo.isZero()) {
            line.lienHoan = line.chiSo / out.namCoSo.back().chiSo;
            line.bo = leftOut.get(key).boolOr(false);
            // Leaving a year out drops only its own ratio. Its index still divides the next
            // year's.
            if (!line.bo) {
                chainSum += *line.lienHoan;
                ++out.soNamBinhQuan;
            }
        }
        out.namCoSo.push_back(std::move(line));
    }
    // Without a single ratio the average is 1, so only the typed change can cause escalation.
    out.binhQuan = out.soNamBinhQuan > 0 ? chainSum / Decimal(out.soNamBinhQuan) : Decimal(1);
    out.bienDong = valueOf(truotGia.get("bienDong")).value_or(Decimal()) / Decimal(100);

    const std::vector<int> scheduleYears =
        dsNam(truotGia.get("tienDoTu").stringOr(), truotGia.get("tienDoDen").stringOr());
    const json::Value& shares = truotGia.get("phanBo");
    const json::Value& interests = truotGia.get("laiVay");
    Decimal typedSum;
    int untyped = 0;
    for (const int year : scheduleYears) {
        NamTienDo line;
        line.nam = year;
        const std::string* typed = shares.get(std::to_string(year)).asString();
        // A text that cannot be read counts as untyped, so that year takes part in the split of
        // the remainder.
        if (const std::optional<Decimal> share =
                typed != nullptr ? phanBoDaGo(*typed) : std::nullopt) {
            line.phanBo = *share;
            line.daGo = true;
            typedSum += *share;
        } else {
            ++untyped;
        }
        out.tienDo.push_back(std::move(line));
    }
    Decimal rest;
    if (untyped > 0) {
        // The untyped years split what is left equally: 0.6 typed with two years open gives each
        // 0.2. If the typed shares exceed 1, the open years get 0, not a negative share.
        rest = (Decimal(1) - typedSum) / Decimal(untyped);
        if (rest.isNegative()) {
            rest = Decimal();
        }
    }
    const Decimal factorBase = out.binhQuan + out.bienDong;
    int t = 0;
    for (NamTienDo& line : out.tienDo) {
        // The first schedule year already carries one full step, t = 1. With a base of 1.04, the
        // second year's factor is 1.0816: a cost of 500 000 000 less interest of 20 000 000 gives
        // an escalation of 39 168 000.
        ++t;
        if (!line.daGo) {
            line.phanBo = rest;
        }
        line.chiPhi = roundPlaces(tongChiPhi * line.phanBo, 0);
        line.laiVay = valueOf(interests.get(std::to_string(line.nam))).value_or(Decimal());
        line.chiSo = powerOf(factorBase, t);
        line.truotGia = roundPlaces((line.chiPhi - line.laiVay) * (line.chiSo - Decimal(1)), 0);
        line.coTruotGia = line.chiPhi + line.truotGia;
        // Adds the rounded yearly amounts, so the total and the running sum agree with the lines
        // shown.
        out.duPhong += line.truotGia;
        line.luyTich = out.duPhong;
        out.tongPhanBo += line.phanBo;
        out.tongLaiVay += line.laiVay;
    }

    // The first base year has no ratio, so at least four base years are needed to avoid this
    // warning.
    if (!baseYears.empty() && out.soNamBinhQuan < 3) {
        out.canhBao.push_back("Chỉ số giá bình quân mới tính từ " +
                              std::to_string(out.soNamBinhQuan) +
                              " năm liên hoàn, TT36 yêu cầu tối thiểu 3 năm gần nhất");
    }
    // The tolerance absorbs the remainder of divisions such as three equal thirds, which have no
    // finite decimal form.
    if (!scheduleYears.empty() && (out.tongPhanBo - Decimal(1)).abs() >= shareTolerance()) {
        out.canhBao.push_back("Tổng phân bổ theo tiến độ là " +
                              formatNumberOrZero(roundPlaces(out.tongPhanBo * Decimal(100), 2), 2) +
                              "%, chưa bằng 100%");
    }
    // Both lists ascend, so comparing the first schedule year with the last base year covers every
    // pair.
    if (!baseYears.empty() && !scheduleYears.empty() && scheduleYears.front() <= baseYears.back()) {
        out.canhBao.emplace_back("Năm đầu tiến độ phải sau năm cuối của các năm làm cơ sở");
    }
    return out;
}

std::shared_ptr<const KetQuaTruotGia> tinhTruotGiaNho(const json::Value& truotGia,
                                                      const Decimal& tongChiPhi)
{
    return boNhoChung<Held, KetQuaTruotGia>().get(
        Held{truotGia, tongChiPhi}, [&] { return tinhTruotGia(truotGia, tongChiPhi); });
}

}  // namespace velor
