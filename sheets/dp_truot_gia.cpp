/*
 * Lays out the price escalation contingency of a project: typed inputs, base-year price indices
 * with their average, a yearly schedule, then the result with its checks. The values come from a
 * KetQuaTruotGia computed beforehand, while typed cells show the text stored in the project's
 * "truotGia" record. Most computed cells also carry a formula over "tg." keys, and these form a
 * chain: indices give yearly ratios, ratios the average, the average the yearly factors, and
 * factors the escalation whose sum is the contingency. A key renamed in one section therefore
 * breaks the formulas of later ones. The entry points at the end compute the result, call the
 * Writer's sections in page order and word the note on which contingency the total investment
 * uses.
 */
#include "sheets/dp_truot_gia.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/costs/tong_muc.h"
#include "core/formula/blank_text.h"
#include "core/formula/measure.h"
#include "core/number/number_text.h"
#include "sheets/cost_sheet_common.h"
#include "sheets/text_join.h"
#include "sheets/titles.h"

namespace velor::sheets {
namespace {

// Column 0 holds the line number. Columns 1 and 2 hold the content and the method, and both year
// tables start at column 3.
constexpr int kNoiDung = 1;
constexpr int kCachTinh = 2;
constexpr int kNam = 3;  // the first year column
// Keeps the table from getting narrower than four years. The year range rows rely on it too, as
// they fill three columns from kNam on.
constexpr int kSoCotNamToiThieu = 4;

constexpr std::string_view kCanCu =
    "(Căn cứ Phụ lục I mục II.6 Thông tư 36/2026/TT-BXD ngày 26/06/2026 của Bộ Xây dựng, công "
    "thức 1.13 và 1.14)";
constexpr std::string_view kGoiYTong =
    "Lấy từ Tổng mức đầu tư: (Gxd + Gtb + Gqlda + Gtv + Gk) sau thuế";
constexpr std::string_view kGoiYPhanBo = "Để trống: chia đều phần còn lại";
constexpr std::string_view kGoiYLaiVay = "Lãi vay trong thời gian xây dựng của năm này (đồng)";
constexpr std::string_view kGoiYBienDong =
    "Dự báo theo phương pháp chuyên gia; âm khi giá có xu hướng giảm. Để trống = 0";

struct Styles {
    DinhDang bold = dam();
    DinhDang centre = giua();
    DinhDang boldCentre = ghepKieu({dam(), giua()});
    DinhDang right = phai();
    DinhDang boldRight = ghepKieu({dam(), phai()});
    DinhDang method = ghepKieu({giua(), coChu("11")});
    DinhDang tick = ghepKieu({giua(), coChu("14")});
    DinhDang warning = ghepKieu({nghieng(), mauChu(kMauDo)});
    DinhDang passed = ghepKieu({nghieng(), mauChu(kMauXanhDam)});
};

// The styles are combined on the first call and shared from then on.
const Styles& styles()
{
    static const Styles s;
    return s;
}

// Pink marks an input still waiting for a value; a filled one keeps the style given.
DinhDang pinkWhenEmpty(const DinhDang& style, bool empty)
{
    return empty ? style.with(KhoaKieu::Nen, kNenHong) : style;
}

// Field "chiSo" and year 2025 give tg.chiSo.2025. Cells and the formulas that refer to them both
// take their names from here, which keeps the two in agreement.
std::string yearKey(std::string_view field, int year)
{
    return noi({"tg.", field, ".", std::to_string(year)});
}

std::string braced(std::string_view key)
{
    return noi({"{", key, "}"});
}

// An empty formula leaves the cell with its key alone. Typed inputs use this: other formulas can
// refer to them, but they have none of their own.
O withFormula(O cell, std::string key, std::string formula)
{
    cell.khoa = std::move(key);
    if (!formula.empty()) {
        cell.ct = {std::move(formula)};
    }
    return cell;
}

// The hook tells which field an edit belongs to, either a plain name such as "bienDong" or a field
// with its year such as "chiSo:2025".
O typed(std::string text, const DinhDang& style, std::string_view hook, std::string_view tip)
{
    O cell = cost_sheets::oChu(std::move(text), style);
    cell.phu = cost_sheets::phuO(tip, std::nullopt, hook);
    return cell;
}

// A typed number cell: its value with at most `places` decimals, or the typed text when it has
// none.
O typedNumber(std::string_view text, int places, const DinhDang& style, std::string_view hook,
              std::string_view tip)
{
    const std::optional<Decimal> value = numberValue(text);
    O cell = typed(value ? formatNumberOrZero(value, places) : std::string(text),
                   pinkWhenEmpty(style, isBlankText(text)), hook, tip);
    // The number keeps the full value; `places` shortens only the text shown.
    cell.so = value;
    return cell;
}

// Each section reads the members and changes none of them, so what a section writes depends only
// on the record and the result. The result is held by reference and must outlive the writer.
class Writer {
public:
    Writer(const json::Value& duAn, const KetQuaTruotGia& kq)
        : record_(duAn.get("truotGia")), kq_(kq),
          years_(std::max({kSoCotNamToiThieu, static_cast<int>(kq.namCoSo.size()),
                           static_cast<int>(kq.tienDo.size())})),
          sum_(kNam + years_), last_(kNam + years_ + 1)
    {
    }

    // Must give exactly last_ + 1 widths: three fixed columns, the years, the sum and the symbol.
    // Five years make 10.
    std::vector<double> widths() const
    {
        std::vector<double> out = {45, 300, 210};
        out.insert(out.end(), static_cast<std::size_t>(years_), 125);
        out.push_back(125);
        out.push_back(70);
        return out;
    }

    void inputs(SheetBuilder& b) const
    {
        const Styles& s = styles();
        O base = cost_sheets::oSo(kq_.tongChiPhi, 0, s.boldCentre);
        // `gop` counts the further columns a cell spans, so 1 covers two columns.
        base.gop = 1;
        base.phu = cost_sheets::phuO(kGoiYTong, Nguon{"tmdt", {}, {}});
        b.dong({label("Tổng chi phí thực hiện dự án trước dự phòng (chưa gồm lãi vay)"),
                {kNam, withFormula(std::move(base), "tg.tong", "{tm.coSoDP}")}});
        range(b, "Các năm làm cơ sở tính chỉ số giá: từ năm", "coSoTu", "Năm đầu", "coSoDen",
              "Năm cuối, gần nhất với thời điểm tính");
        range(b, "Thời gian thực hiện dự án: từ năm", "tienDoTu", "Năm đầu", "tienDoDen",
              "Năm cuối");
        O change = typedNumber(text("bienDong"), 4, s.centre, "bienDong", kGoiYBienDong);
        // The key is set even when the input is blank. The schedule leaves the reference out of
        // its factors in that case.
        change.khoa = "tg.bienDong";
        b.dong(
            {label("Mức biến động bình quân chỉ số giá ±ΔIXDCT (%)"), {kNam, std::move(change)}});
    }

    // Fills the index, ratio and tick rows together, year by year, and adds them to the page
    // afterwards in their numbered order. Indices of 100 and 104 for 2024 and 2025 give 2025 the
    // ratio 1.04 with the formula {tg.chiSo.2025}/{tg.chiSo.2024}.
    void baseYears(SheetBuilder& b) const
    {
        const Styles& s = styles();
        std::vector<ODat> header = headerStart();
        for (std::size_t k = 0; k < kq_.namCoSo.size(); ++k) {
            header.push_back(
                {yearColumn(k),
                 cost_sheets::oChu(noi({"Năm ", year(kq_.namCoSo[k].nam)}), s.boldCentre)});
        }
        O note = cost_sheets::oChu("Ghi chú", s.boldCentre);
        note.gop = 1;
        header.push_back({sum_, std::move(note)});
        b.dongBang(std::move(header));

        std::vector<ODat> indices = lineStart("1", "Chỉ số giá xây dựng công trình (%)",
                                              "Theo loại công trình, Bộ Xây dựng hoặc Sở Xây dựng "
                                              "công bố");
        std::vector<ODat> chains = lineStart("2", "Chỉ số giá liên hoàn", "năm sau / năm trước");
        std::vector<ODat> ticks =
            lineStart("3", "Tính vào bình quân", "Bỏ tích năm giá biến động bất thường");
        std::vector<std::string> counted;
        for (std::size_t k = 0; k < kq_.namCoSo.size(); ++k) {
            const NamCoSo& y = kq_.namCoSo[k];
            const std::string key = std::to_string(y.nam);
            // Read from the record and not from the result, so that the cell can show what was
            // typed or tell that nothing was.
            const std::string_view typedIndex = record_.get("chiSo").get(key).stringOr();
            O index;
            if (isBlankText(typedIndex)) {
                // An index not typed counts 100; it is shown so, greyed, for the chain formulas.
                index = typed("100",
                              ghepKieu({s.centre, mauChu(kMauXam)}).with(KhoaKieu::Nen, kNenHong),
                              "chiSo:" + key, {});
                index.so = Decimal(100);
            } else {
                index = typedNumber(typedIndex, 4, s.centre, "chiSo:" + key, {});
            }
            indices.push_back(
                {yearColumn(k), withFormula(std::move(index), yearKey("chiSo", y.nam), {})});
            // A year without a ratio gets neither a ratio nor a tick. The formula below reads the
            // year at k - 1, so the first year must come without a ratio.
            if (!y.lienHoan) {
                continue;
            }
            O chain = cost_sheets::oChu(formatFixed(y.lienHoan, 4), s.centre);
            chain.so = *y.lienHoan;
            chain.lienKet = true;
            const std::string chainKey = yearKey("lienHoan", y.nam);
            chains.push_back(
                {yearColumn(k),
                 withFormula(std::move(chain), chainKey,
                             noi({braced(yearKey("chiSo", y.nam)), "/",
                                  braced(yearKey("chiSo", kq_.namCoSo[k - 1].nam))}))});
            // A ticked box means the year counts. The click hook carries the year, as in
            // "boNam:2025".
            O tick = cost_sheets::oChu(y.bo ? "☐" : "☑", s.tick);
            OPhu hooks;
            hooks.bam = "boNam:" + key;
            hooks.bamMot = true;
            hooks.goiY = "Bấm để tích / bỏ tích";
            tick.phu = phu(std::move(hooks));
            tick.lienKet = true;
            ticks.push_back({yearColumn(k), std::move(tick)});
            // Only years that count enter the average formula; the others keep their ratio on the
            // page.
            if (!y.bo) {
                counted.push_back(braced(chainKey));
            }
        }
        b.dongBang(std::move(indices));
        b.dongBang(std::move(chains));
        b.dongBang(std::move(ticks));

        std::vector<ODat> average = lineStart("4", "Chỉ số giá xây dựng bình quân IXDCTbq",
                                              "bình quân dòng 2 các năm có tích");
        // Entry 1 is the content cell, following the order in which lineStart returns its cells.
        average[1].o.dd = s.bold;
        O value = cost_sheets::oChu(formatFixed(kq_.binhQuan, 4), s.boldCentre);
        value.so = kq_.binhQuan;
        value.lienKet = true;
        value.gop = years_ - 1;
        std::string formula;
        // Three counted ratios a, b and c give (a+b+c)/3, with the divisor written as a plain
        // number. When none counts, the formula stays empty, which also avoids dividing by zero,
        // and the computed average stands alone.
        if (!counted.empty()) {
            formula = "(";
            for (std::size_t k = 0; k < counted.size(); ++k) {
                formula += (k > 0 ? "+" : "") + counted[k];
            }
            formula += ")/" + std::to_string(counted.size());
        }
        average.push_back({kNam, withFormula(std::move(value), "tg.binhQuan", std::move(formula))});
        // The number of years averaged shows green from 3 on and red below that.
        O count = cost_sheets::oChu(
            noi({std::to_string(kq_.soNamBinhQuan), " năm"}),
            ghepKieu({s.boldCentre, mauChu(kq_.soNamBinhQuan >= 3 ? kMauXanhDam : kMauDo)}));
        count.gop = 1;
        count.lienKet = true;
        average.push_back({sum_, std::move(count)});
        b.dongBang(std::move(average));
    }

    void schedule(SheetBuilder& b) const
    {
        const Styles& s = styles();
        std::vector<ODat> header = headerStart();
        for (std::size_t k = 0; k < kq_.tienDo.size(); ++k) {
            header.push_back(
                {yearColumn(k),
                 cost_sheets::oChu(noi({"Năm ", year(kq_.tienDo[k].nam)}), s.boldCentre)});
        }
        header.push_back({sum_, cost_sheets::oChu("Cộng", s.boldCentre)});
        header.push_back({last_, cost_sheets::oChu("Ký hiệu", s.boldCentre)});
        b.dongBang(std::move(header));

        std::vector<ODat> shares =
            lineStart("5", "Phân bổ vốn theo tiến độ (%)", "Để trống: chia đều phần còn lại");
        std::vector<ODat> costs =
            lineStart("6", "Chi phí thực hiện theo tiến độ", "tổng chi phí × dòng 5");
        std::vector<ODat> interests = lineStart("7", "Chi phí lãi vay trong năm", "gõ nếu có");
        std::vector<ODat> factors =
            lineStart("8", "Hệ số trượt giá năm thứ t", "(IXDCTbq ± ΔIXDCT) mũ t");
        std::vector<ODat> escalations =
            lineStart("9", "Chi phí trượt giá từng năm", "(dòng 6 − dòng 7) × (dòng 8 − 1)");
        std::vector<ODat> withEscalation =
            lineStart("10", "Chi phí đã có trượt giá", "dòng 6 + dòng 9");
        std::vector<ODat> cumulative = lineStart("11", "Trượt giá lũy tích", "cộng dồn dòng 9");
        cumulative[1].o.dd = s.bold;
        // Without a number for the yearly change, the factor formula is the average alone, so it
        // never refers to an input that holds none.
        const bool changeTyped = numberValue(text("bienDong")).has_value();
        for (std::size_t k = 0; k < kq_.tienDo.size(); ++k) {
            const NamTienDo& y = kq_.tienDo[k];
            const int column = yearColumn(k);
            const std::string key = std::to_string(y.nam);
            const std::string shareKey = yearKey("phanBo", y.nam);
            const std::string_view typedShare = record_.get("phanBo").get(key).stringOr();
            O share;
            bool percentTyped = false;
            // A typed share is shown as written, apart from blanks around it; one worked out for
            // the user is shown as a formatted percentage. Both store the number times 100, so 0.3
            // becomes 30.
            if (y.daGo) {
                share = typed(std::string(trimBlanks(typedShare)), s.centre, "phanBo:" + key,
                              kGoiYPhanBo);
                percentTyped = trimBlanks(typedShare).ends_with('%');
                share.so = y.phanBo * Decimal(100);
            } else {
                share = typed(formatPercent(y.phanBo), s.centre, "phanBo:" + key, kGoiYPhanBo);
                share.so = y.phanBo * Decimal(100);
                share.lienKet = true;
            }
            shares.push_back({column, withFormula(std::move(share), shareKey, {})});
            // The % is added only after a share typed as a bare number: 30 gives
            // {tg.tong}*{tg.phanBo.2026}% while 30% gives the same without the added sign. Shares
            // filled in by the calculation get none either.
            costs.push_back({column, number(y.chiPhi, s.right, yearKey("chiPhi", y.nam),
                                            noi({"ROUND({tg.tong}*", braced(shareKey),
                                                 y.daGo && !percentTyped ? "%" : "", ";0)"}))});
            O interest = typedNumber(record_.get("laiVay").get(key).stringOr(), 0, s.right,
                                     "laiVay:" + key, kGoiYLaiVay);
            // Takes off the pink that typedNumber gives an empty input, because interest is
            // optional and a blank is a complete answer.
            interest.dd = s.right;
            interests.push_back(
                {column, withFormula(std::move(interest), yearKey("laiVay", y.nam), {})});
            // The exponent is the year's place in the schedule, counted from 1, and not the
            // calendar year. An average of 1.05 without a change gives 1.05 for the first year and
            // 1.1025 for the second. A falling trend enters as a negative change, so the formula
            // always adds.
            O factor = cost_sheets::oChu(formatFixed(y.chiSo, 4), s.centre);
            factor.so = y.chiSo;
            factor.lienKet = true;
            factors.push_back(
                {column, withFormula(std::move(factor), yearKey("heSo", y.nam),
                                     noi({"({tg.binhQuan}", changeTyped ? "+{tg.bienDong}%" : "",
                                          ")^", std::to_string(k + 1)}))});
            escalations.push_back(
                {column, number(y.truotGia, s.right, yearKey("truotGia", y.nam),
                                noi({"ROUND((", braced(yearKey("chiPhi", y.nam)), "-",
                                     braced(yearKey("laiVay", y.nam)), ")*(",
                                     braced(yearKey("heSo", y.nam)), "-1);0)"}))});
            withEscalation.push_back(
                {column, number(y.coTruotGia, s.right, yearKey("coTruotGia", y.nam),
                                noi({braced(yearKey("chiPhi", y.nam)), "+",
                                     braced(yearKey("truotGia", y.nam))}))});
            // The first year starts from its own escalation. Each later one adds its escalation to
            // the running total of the year before.
            cumulative.push_back(
                {column, number(y.luyTich, s.boldRight, yearKey("luyTich", y.nam),
                                k == 0 ? braced(yearKey("truotGia", y.nam))
                                       : noi({braced(yearKey("luyTich", kq_.tienDo[k - 1].nam)),
                                              "+", braced(yearKey("truotGia", y.nam))}))});
        }
        // The sums need at least one year, since range() reads the first and the last. The factors
        // get no sum, and the running total already ends with it in the last year.
        if (!kq_.tienDo.empty()) {
            O total = cost_sheets::oChu(formatPercent(kq_.tongPhanBo), s.boldCentre);
            total.so = kq_.tongPhanBo * Decimal(100);
            total.lienKet = true;
            shares.push_back({sum_, std::move(total)});
            // Added up from the same yearly values that the SUM formulas cover, so value and
            // formula describe the same total.
            Decimal costSum;
            Decimal escalationSum;
            Decimal withSum;
            for (const NamTienDo& y : kq_.tienDo) {
                costSum += y.chiPhi;
                escalationSum += y.truotGia;
                withSum += y.coTruotGia;
            }
            costs.push_back(
                {sum_, number(costSum, s.boldRight, "tg.cong.chiPhi", range("chiPhi"))});
            interests.push_back(
                {sum_, number(kq_.tongLaiVay, s.boldRight, "tg.cong.laiVay", range("laiVay"))});
            escalations.push_back(
                {sum_, number(escalationSum, s.boldRight, "tg.cong.truotGia", range("truotGia"))});
            withEscalation.push_back(
                {sum_, number(withSum, s.boldRight, "tg.cong.coTruotGia", range("coTruotGia"))});
        }
        costs.push_back({last_, cost_sheets::oChu("Vt", s.boldCentre)});
        interests.push_back({last_, cost_sheets::oChu("LVayt", s.boldCentre)});
        // Sets the row order on the page, which has to match the numbers 5 to 11 given above. The
        // pointers let each row be moved into the builder instead of copied.
        for (auto* row :
             {&shares, &costs, &interests, &factors, &escalations, &withEscalation, &cumulative}) {
            b.dongBang(std::move(*row));
        }
    }

    // The contingency is the escalation total of the schedule. An empty schedule has no such cell
    // to refer to, so the value then stands without a formula.
    void result(SheetBuilder& b) const
    {
        const Styles& s = styles();
        O label = cost_sheets::oChu("CHI PHÍ DỰ PHÒNG TRƯỢT GIÁ", s.boldCentre);
        label.gop = 1;
        O value = number(kq_.duPhong, s.boldCentre, "tg.duPhong",
                         kq_.tienDo.empty() ? std::string() : std::string("{tg.cong.truotGia}"));
        value.gop = years_ - 1;
        b.dongBang({{kNoiDung, std::move(label)},
                    {kNam, std::move(value)},
                    {last_, cost_sheets::oChu("GDP2", s.boldCentre)}});
        b.trong();
        std::vector<std::string> lines;
        for (const std::string& warning : kq_.canhBao) {
            lines.push_back(noi({"Kiểm tra: ", warning}));
        }
        // The passing message needs both no warnings and a schedule with years. An empty schedule
        // without warnings shows no check line at all.
        const bool passed = lines.empty() && !kq_.tienDo.empty();
        if (passed) {
            lines.emplace_back(kKiemTraDat);
        }
        for (std::string& line : lines) {
            O cell = cost_sheets::oChu(std::move(line), passed ? s.passed : s.warning);
            // Spans from the content column to the symbol column: with four year columns last_ is
            // 8, so the cell covers 7 further columns.
            cell.gop = last_ - kNoiDung;
            cell.lienKet = true;
            b.dong({{kNoiDung, std::move(cell)}});
        }
    }

private:
    std::string_view text(std::string_view field) const { return record_.get(field).stringOr(); }

    static std::string year(int y) { return std::to_string(y); }

    // Gives the column by position, not by calendar year, so the first year of either table lands
    // in column 3 even when the two years differ.
    int yearColumn(std::size_t k) const { return kNam + static_cast<int>(k); }

    static ODat label(std::string_view text)
    {
        O cell = cost_sheets::oChu(std::string(text), styles().bold);
        cell.gop = 1;
        cell.xuong = true;
        return {kNoiDung, std::move(cell)};
    }

    // Writes one input row with a from-year and a to-year, each pink while blank. It shares its
    // name with the function that writes SUM formulas; the arguments tell them apart.
    void range(SheetBuilder& b, std::string_view text, std::string_view from,
               std::string_view fromTip, std::string_view to, std::string_view toTip) const
    {
        const Styles& s = styles();
        const auto input = [&](std::string_view field, std::string_view tip) {
            // `this->` is needed because the parameter `text` hides the member function of that
            // name.
            const std::string_view typedText = this->text(field);
            return typed(std::string(trimBlanks(typedText)),
                         pinkWhenEmpty(s.centre, isBlankText(typedText)), field, tip);
        };
        b.dong({label(text),
                {kNam, input(from, fromTip)},
                {kNam + 1, cost_sheets::oChu("đến năm", s.boldCentre)},
                {kNam + 2, input(to, toTip)}});
    }

    static std::vector<ODat> headerStart()
    {
        const Styles& s = styles();
        return {{0, cost_sheets::oChu("STT", s.boldCentre)},
                {kNoiDung, cost_sheets::oChu("Nội dung", s.boldCentre)},
                {kCachTinh, cost_sheets::oChu("Cách tính", s.boldCentre)}};
    }

    // Starts a numbered line with its three fixed cells in column order. Callers append the year
    // cells behind them and may restyle the content cell by its index 1.
    static std::vector<ODat> lineStart(std::string_view stt, std::string_view content,
                                       std::string_view method)
    {
        const Styles& s = styles();
        O name = cost_sheets::oChu(std::string(content), {});
        name.xuong = true;
        O how = cost_sheets::oChu(std::string(method), s.method);
        how.xuong = true;
        return {{0, cost_sheets::oChu(std::string(stt), s.centre)},
                {kNoiDung, std::move(name)},
                {kCachTinh, std::move(how)}};
    }

    static O number(const Decimal& value, const DinhDang& style, std::string key,
                    std::string formula)
    {
        return cost_sheets::oTien(value, style, std::move(key), std::move(formula));
    }

    // For a schedule from 2026 to 2028, "chiPhi" gives SUM({tg.chiPhi.2026}:{tg.chiPhi.2028}). The
    // schedule must not be empty, and its years must fill adjacent columns in order for the range
    // to cover them all.
    std::string range(std::string_view field) const
    {
        return noi({"SUM(", braced(yearKey(field, kq_.tienDo.front().nam)), ":",
                    braced(yearKey(field, kq_.tienDo.back().nam)), ")"});
    }

    json::Value record_;
    const KetQuaTruotGia& kq_;
    // sum_ and last_ are computed from years_, and members are initialised in the order declared,
    // so years_ has to stay above them.
    int years_;
    int sum_;
    int last_;
};

// One of the two values is enough. Text that does not read as a number does not count as typed.
bool typedInTotal(const json::Value& duAn)
{
    for (const std::string_view field : {"giaTri", "giaTriSau"}) {
        const std::string* text = duAn.get("tmdt").get(field).get("dp-truot-gia").asString();
        if (text != nullptr && numberValue(*text).has_value()) {
            return true;
        }
    }
    return false;
}

}  // namespace

Trang trangDuPhongTruotGia(const json::Value& duAn, const KetQuaTruotGia& ketQua)
{
    const Writer writer(duAn, ketQua);
    // Kept in a variable because the builder receives a span, which does not own the widths it
    // points to.
    const std::vector<double> widths = writer.widths();
    SheetBuilder builder{std::span<const double>(widths)};
    dongTieuDe(builder, kTieuDeDpTruotGia);
    dongCanCu(builder, kCanCu);
    dongNhan(builder, "Công trình", duAn.get("ten").stringOr());
    builder.trong();
    writer.inputs(builder);
    builder.trong();
    writer.baseYears(builder);
    builder.trong();
    writer.schedule(builder);
    writer.result(builder);
    builder.trang().kyMacDinh = cost_sheets::kyHaiNguoi(
        builder.trang().cot, duAn.get("thongTin"), {kNoiDung, 1}, {kNam, builder.soCot() - kNam});
    return builder.ket();
}

Trang dungTrangDuPhongTruotGia(const json::Value& duAn, const TraMa& traMa)
{
    // The amount to escalate comes from the project's total investment, the same figure the first
    // input row refers to by formula.
    const Decimal base = tongMucDuAn(duAn, traMa)->coSoDuPhong;
    // The page is built within this expression, so the writer's reference to the result is not
    // used once the statement has ended.
    return trangDuPhongTruotGia(duAn, *tinhTruotGiaNho(duAn.get("truotGia"), base));
}

// Both texts are string literals, so the view returned stays valid for the life of the program.
std::string_view ghiChuDuPhongTruotGia(const json::Value& duAn)
{
    return typedInTotal(duAn)
               ? "Tổng mức đầu tư đang dùng giá trị dự phòng trượt giá gõ tay; xóa số gõ tay ở "
                 "đó để lấy số của bảng này"
               : "Chi phí dự phòng trượt giá của bảng này là dự phòng trượt giá của Tổng mức đầu "
                 "tư";
}

}  // namespace velor::sheets
