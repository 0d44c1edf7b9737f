#pragma once

// A small norms set and work item for the cost analysis sheets, and a reader of their pages that
// finds cells by key and works their link formulas out from the cells they name.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/formula/measure.h"
#include "core/norms/thu_vien.h"
#include "core/number/number_text.h"
#include "core/worksheet/compute_work_item.h"
#include "core/worksheet/tra_ma.h"
#include "fixture.h"
#include "sheets/page.h"
#include "sheets/reference.h"

namespace velor::sheets::cost_fixture {

// Concrete whose "other materials" comes once before and once after two priced lines; plastering
// with a mortar mix and "other machines"; a labour-only norm.
inline const std::string& normsText()
{
    static const std::string text = test_support::carriedNorms(R"json(
    ["AF.22222", "Bê tông", "1 m³", "PL2", "CHƯƠNG V", "", 201, [["VLK", "5", 1], ["XM", "2"], ["CAT", "3"], ["VLK", "10", 1], ["NC1", "1"]], 1],
    ["AK.21120", "Trát tường", "1 m²", "PL2", "CHƯƠNG X", "", 300, [["VUA", "0.02"], ["NC1", "0.2"], ["MTR", "0.01"], ["MK", "2", 1]], 1]
)json",
                                                               R"json(
    "VUA": [["XM", "0.25"], ["CAT", "1.1"]]
)json");
    return text;
}

inline const ThuVien& library()
{
    static const ThuVien loaded = test_support::carriedLibrary(normsText());
    return loaded;
}

inline TraMa lookup()
{
    return TraMa(library());
}

inline constexpr std::string_view kPrices =
    R"("gia": {"XM": "1.500", "CAT": "123.457", "NC1": "200.000", "MTR": "300.000"})";

// A heading; concrete with a doubled material coefficient; one mortar in three plastering tasks
// (one with its own consumption); a typed labour price without norm; a code the norms lack.
inline constexpr std::string_view kRows = R"([
    {"id": "h", "loai": "nhom", "ten": "Móng", "sttNhap": "A", "ma": "M1"},
    {"id": "t1", "loai": "congtac", "ten": "Bê tông móng", "ma": "AF.22222", "klNhap": "2",
     "heSo": {"vl": "2"}},
    {"id": "t2", "loai": "congtac", "ten": "Trát", "ma": "AK.21120", "klNhap": "10"},
    {"id": "l", "loai": "diengiai", "ten": "10"},
    {"id": "t3", "loai": "congtac", "ten": "Trát", "ma": "AK.21120", "klNhap": "20"},
    {"id": "t4", "loai": "congtac", "ten": "Trát", "ma": "AK.21120", "klNhap": "30,5",
     "haoPhiSua": {"VUA": "0.03"}},
    {"id": "t5", "loai": "congtac", "ten": "Công nhật", "donVi": "công", "klNhap": "1",
     "donGiaNhap": {"nc": "150.000"}},
    {"id": "t6", "loai": "congtac", "ten": "Lạ", "ma": "XX.1", "klNhap": "1"}])";

// A document whose only work item "hm1" has these rows and these other fields (JSON members).
inline json::Value document(std::string_view rows, std::string_view fields = kPrices)
{
    std::string text = R"({"ten": "Trường A", )";
    text += fields;
    if (!fields.empty()) {
        text += ",";
    }
    text += R"("hangMuc": [{"id": "hm1", "ten": "Nhà B", "dong": )";
    text += rows;
    text += "}]}";
    return fixture::parse(text);
}

inline const json::Value& item(const json::Value& doc)
{
    return doc.get("hangMuc")[0];
}

inline std::shared_ptr<const KetQuaHangMuc> compute(const json::Value& doc)
{
    return computeWorkItem(*item(doc).get("dong").asArray(), doc, lookup());
}

// The cells of some pages by key, and the value of a link formula worked out from them.
class Keys {
public:
    explicit Keys(std::vector<const Trang*> pages) : pages_(std::move(pages))
    {
        for (std::size_t p = 0; p < pages_.size(); ++p) {
            for (std::size_t r = 0; r < pages_[p]->soDong(); ++r) {
                const Dong& row = pages_[p]->row(r);
                for (std::size_t c = 0; c < row.o.size(); ++c) {
                    if (!row.o[c].khoa.empty()) {
                        at_.try_emplace(row.o[c].khoa, At{p, r, c});
                    }
                }
            }
        }
    }

    // Values of keys on no page given (the worksheet's named totals, prices).
    void dat(std::string key, Decimal value) { outside_[std::move(key)] = value; }

    const O& o(std::string_view key) const
    {
        static const O none;
        const auto found = at_.find(std::string(key));
        if (found == at_.end()) {
            ADD_FAILURE() << "no cell " << key;
            return none;
        }
        return cell(found->second);
    }
    bool co(std::string_view key) const { return at_.contains(std::string(key)); }
    std::string gt(std::string_view key) const { return o(key).gt; }
    std::string ct(std::string_view key) const
    {
        const O& cell = o(key);
        return cell.ct.empty() ? std::string() : std::string(cell.ct.front());
    }

    // The cell's value as a spreadsheet holds it: a percentage as its fraction, blank as 0.
    Decimal value(std::string_view key) const
    {
        if (const auto outside = outside_.find(std::string(key)); outside != outside_.end()) {
            return outside->second;
        }
        const O& cell = o(key);
        const Decimal number = cell.so.value_or(Decimal());
        return cell.gt.ends_with('%') ? number / Decimal(100) : number;
    }

    // The value of a formula over the cells it names; none when it cannot be read.
    std::optional<Decimal> evaluate(std::string_view formula) const
    {
        std::string text;
        std::size_t k = 0;
        while (k < formula.size()) {
            if (formula.substr(k).starts_with("SUM({")) {
                const std::size_t colon = formula.find("}:{", k);
                const std::size_t close = formula.find("})", colon);
                text += paren(range(formula.substr(k + 5, colon - k - 5),
                                    formula.substr(colon + 3, close - colon - 3)));
                k = close + 2;
            } else if (formula[k] == '{') {
                const std::size_t close = formula.find('}', k);
                const auto reference = docThamChieu(formula.substr(k + 1, close - k - 1));
                if (!reference) {
                    return std::nullopt;
                }
                text += paren(reference->loai == LoaiThamChieu::SumIf ? sumIf(*reference)
                                                                      : value(reference->khoa));
                k = close + 1;
            } else if (formula[k] == '%') {
                text += "/100";
                ++k;
            } else {
                text += formula[k++];
            }
        }
        return numberValue(text);
    }

private:
    struct At {
        std::size_t page = 0;
        std::size_t row = 0;
        std::size_t column = 0;
    };

    const O& cell(const At& at) const { return pages_[at.page]->row(at.row).at(at.column); }

    // Appended piece by piece: GCC 12 at -O3 reports a false -Wrestrict on "(" + text + ")".
    static std::string paren(const Decimal& value)
    {
        std::string out = "(";
        out += storedText(value);
        out += ')';
        return out;
    }

    // The cells of a column between two rows, or of a row between two columns.
    Decimal range(std::string_view first, std::string_view last) const
    {
        const At a = at_.at(std::string(first));
        const At b = at_.at(std::string(last));
        Decimal sum;
        if (a.row == b.row) {
            for (std::size_t c = a.column; c <= b.column; ++c) {
                sum += pages_[a.page]->row(a.row).at(c).so.value_or(Decimal());
            }
            return sum;
        }
        for (std::size_t r = a.row; r <= b.row; ++r) {
            sum += pages_[a.page]->row(r).at(a.column).so.value_or(Decimal());
        }
        return sum;
    }

    // The named columns of the page that publishes them.
    Decimal sumIf(const ThamChieu& reference) const
    {
        const std::string condition = o(reference.dieuKien).gt;
        for (const Trang* page : pages_) {
            const auto column = page->khoaCot.find(reference.cot);
            const auto sumColumn = page->khoaCot.find(reference.cotTong);
            if (column == page->khoaCot.end() || sumColumn == page->khoaCot.end()) {
                continue;
            }
            Decimal sum;
            for (std::size_t r = 0; r < page->soDong(); ++r) {
                const Dong& row = page->row(r);
                if (row.laBang() &&
                    row.at(static_cast<std::size_t>(column->second)).gt == condition) {
                    sum +=
                        row.at(static_cast<std::size_t>(sumColumn->second)).so.value_or(Decimal());
                }
            }
            return sum;
        }
        ADD_FAILURE() << "no page names the columns " << reference.cot;
        return Decimal();
    }

    std::vector<const Trang*> pages_;
    std::map<std::string, At> at_;
    std::map<std::string, Decimal> outside_;
};

// Every cell with a formula that must hold (not the optional links) shows what the formula gives.
inline void expectFormulasHold(const Trang& page, const Keys& keys, std::string_view name)
{
    int checked = 0;
    for (std::size_t r = 0; r < page.soDong(); ++r) {
        for (const O& cell : page.row(r).o) {
            if (cell.ct.empty() || cell.ct.front().starts_with('?')) {
                continue;
            }
            const std::optional<Decimal> worked = keys.evaluate(cell.ct.front());
            const Decimal shown = cell.so.value_or(Decimal());
            ASSERT_TRUE(worked.has_value()) << name << " row " << r << ": " << cell.ct.front();
            EXPECT_EQ(*worked, shown)
                << name << " row " << r << " " << cell.khoa << ": " << cell.ct.front();
            ++checked;
        }
    }
    EXPECT_GT(checked, 0) << name;
}

}  // namespace velor::sheets::cost_fixture
