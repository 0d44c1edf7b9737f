// The worksheet computation over rows made from the fuzzer's bytes: tasks, measurement lines,
// headings and subtotals whose typed texts refer to each other's cells, singly, through ranges,
// in chains and in circles. Every input must compute (the per-input time limit of the run catches
// a computation that does not end quickly), give one result per row, and give the same numbers
// when the same rows are computed again from fresh objects, so that nothing kept between
// computations changes a result. Powers take whole exponents: a fractional one is a 40-digit
// logarithm and exponential, slow enough under the sanitizers to hide a real hang among them.
#include "core/document/json.h"
#include "core/worksheet/compute_work_item.h"
#include "core/worksheet/tra_ma.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Reads the input a byte at a time; past the end every byte is 0.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    unsigned next() { return at_ < size_ ? data_[at_++] : 0U; }
    unsigned below(unsigned n) { return next() % n; }
    bool more() const { return at_ < size_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

constexpr std::array<std::string_view, 14> kColumns = {"kl",   "klMot",  "dai", "sl",   "rong",
                                                       "cao",  "heSoCK", "x",   "ttVL", "dgVL",
                                                       "hsVL", "ttNC",   "y",   "dgM"};
constexpr std::array<std::string_view, 10> kNumbers = {"1",     "2,5", "0",      "1.234,5", "3",
                                                       "0,001", "-7",  "100000", "1,5",     "12"};
constexpr std::array<std::string_view, 6> kSigns = {"+", "*", "-", "/", "^2*", "^3-"};

std::string rowId(Bytes& in, unsigned rows)
{
    switch (in.below(16)) {
    case 0:
        return "zz";  // no such row
    case 1:
        return "__thm__";
    case 2:
        return "__dau_1";
    default:
        return "r" + std::to_string(in.below(rows));
    }
}

std::string reference(Bytes& in, unsigned rows)
{
    return "{" + rowId(in, rows) + "!" + std::string(kColumns[in.below(kColumns.size())]) + "}";
}

std::string term(Bytes& in, unsigned rows, int depth)
{
    switch (in.below(depth > 2 ? 2 : 7)) {
    case 0:
        return std::string(kNumbers[in.below(kNumbers.size())]);
    case 1:
    case 2:
    case 3:
        return reference(in, rows);
    case 4: {
        // Mostly one column, sometimes two, which fails.
        const std::string first = reference(in, rows);
        const std::string column = first.substr(first.find('!'));
        const std::string last =
            in.below(4) == 0 ? reference(in, rows) : "{" + rowId(in, rows) + column;
        return "SUM(" + first + ":" + last + ")";
    }
    case 5:
        return "IF(" + term(in, rows, depth + 1) + ";" + term(in, rows, depth + 1) + ";" +
               term(in, rows, depth + 1) + ")";
    default:
        return "(" + term(in, rows, depth + 1) + kSigns[in.below(kSigns.size())].data() +
               term(in, rows, depth + 1) + ")";
    }
}

std::string formula(Bytes& in, unsigned rows)
{
    std::string text = term(in, rows, 0);
    for (unsigned k = in.below(4); k > 0; --k) {
        text += kSigns[in.below(kSigns.size())];
        text += term(in, rows, 0);
    }
    if (in.below(8) == 0) {
        text = "Ghi chú: " + text;  // a label before the formula
    }
    return text;
}

std::string quoted(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

std::string rowsText(Bytes& in)
{
    static constexpr std::array<std::string_view, 6> kKinds = {"congtac", "diengiai", "diengiai",
                                                               "nhom",    "tongnhom", "congtac"};
    static constexpr std::array<std::string_view, 7> kFields = {"ten",  "klNhap", "dai",       "sl",
                                                                "rong", "heSoCK", "congThucKT"};
    const unsigned rows = 1 + in.below(48);
    std::string text = "[";
    for (unsigned r = 0; r < rows; ++r) {
        const std::string_view kind = kKinds[in.below(kKinds.size())];
        text += r == 0 ? "" : ",";
        text += R"({"id": "r)" + std::to_string(r) + R"(", "loai": ")" + std::string(kind) + "\"";
        const unsigned present = in.next();
        for (std::size_t f = 0; f < kFields.size(); ++f) {
            if ((present >> f) & 1U) {
                const std::string value =
                    kFields[f] == "congThucKT" ? "2*(D+R)*C" : formula(in, rows);
                text += ", \"" + std::string(kFields[f]) + "\": " + quoted(value);
            }
        }
        const unsigned more = in.next();
        if ((more & 1U) != 0) {
            text += R"(, "oNhap": {"x": )" + quoted(formula(in, rows)) + "}";
        }
        if ((more & 2U) != 0) {
            text += R"(, "donGiaNhap": {"vl": )" + quoted(formula(in, rows)) + "}";
        }
        if ((more & 4U) != 0) {
            text += R"(, "thanhTienNhap": {"nc": )" + quoted(formula(in, rows)) + "}";
        }
        if ((more & 8U) != 0) {
            text += R"(, "heSo": {"vl": )" + quoted(formula(in, rows)) + "}";
        }
        if (kind == "tongnhom" && (more & 16U) != 0) {
            text += R"(, "dauMuc": "r)" + std::to_string(in.below(rows)) + "\"";
        }
        text += "}";
    }
    return text + "]";
}

velor::json::Value documentOf(const std::string& rows)
{
    const std::string text = R"({"dinhDang": "du-toan/1", "hangMuc": [{"id": "h", "ten": "HM", )"
                             R"("dong": )" +
                             rows + "}]}";
    auto parsed = velor::json::parse(text);
    if (!parsed.value) {
        std::abort();  // the generator wrote JSON that does not parse
    }
    return *parsed.value;
}

const velor::json::Array& rowsOf(const velor::json::Value& document)
{
    return *velor::json::getIn(document, {"hangMuc", 0, "dong"}).asArray();
}

// Every number of the result as text, so that results holding NaN compare equal when they are.
std::string fingerprint(const velor::KetQuaHangMuc& result)
{
    std::string text = result.vongLap ? "vongLap" : "";
    const auto add = [&](const velor::BaNhom& groups) {
        text += " " + groups.vl.toString() + " " + groups.nc.toString() + " " + groups.m.toString();
    };
    for (const velor::KetQuaDong& row : result.theoDong) {
        text += "\n" + (row.kl ? row.kl->toString() : std::string("-"));
        add(row.donGia);
        add(row.thanhTien);
    }
    add(result.tong);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Bytes in(data, size);
    const std::string rows = rowsText(in);
    const velor::TraMa traMa;
    const velor::json::Value first = documentOf(rows);
    const auto result = velor::computeWorkItem(rowsOf(first), first, traMa);
    if (result->theoDong.size() != rowsOf(first).size()) {
        std::abort();
    }
    const velor::json::Value again = documentOf(rows);
    const auto second = velor::computeWorkItem(rowsOf(again), again, traMa);
    if (second == result || fingerprint(*second) != fingerprint(*result)) {
        std::fprintf(stderr, "rows: %s\n", rows.c_str());  // what to put in a test
        std::abort();
    }
    return 0;
}
