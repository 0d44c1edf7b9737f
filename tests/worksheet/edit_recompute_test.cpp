#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/document/bo_nho_gan.h"
#include "core/worksheet/environment.h"
#include "core/worksheet/work_item_passes.h"
#include "fixture.h"

namespace velor {
namespace {

using fixture::compute;
using fixture::document;
using fixture::quantity;

constexpr std::string_view kPrices = R"j("gia": {"XM": "1.500", "CAT": "200"})j";

json::Value edited(const json::Value& doc, std::size_t row, std::string_view field,
                   std::string_view value)
{
    return json::setIn(doc, {"hangMuc", 0, "dong", row, field}, json::Value(std::string(value)));
}

// Everything a row's result shows, as text, so that values without a number compare too.
std::string shown(const KetQuaDong& row)
{
    std::string out = test_support::text(row.kl);
    for (const BaNhom* group : {&row.donGia, &row.thanhTien}) {
        for (std::size_t g = 0; g < 3; ++g) {
            out += " " + (*group)[g].toString();
        }
    }
    return out + (row.khongCoMa ? " no-norm" : "");
}

void expectSame(const KetQuaHangMuc& built, const KetQuaHangMuc& full, const std::string& where)
{
    ASSERT_EQ(built.theoDong.size(), full.theoDong.size()) << where;
    for (std::size_t k = 0; k < full.theoDong.size(); ++k) {
        EXPECT_EQ(shown(built.theoDong[k]), shown(full.theoDong[k]))
            << where << ", row " << full.chiMuc->idAt(k);
    }
    for (std::size_t g = 0; g < 3; ++g) {
        EXPECT_EQ(built.tong[g].toString(), full.tong[g].toString()) << where;
    }
    EXPECT_EQ(built.vongLap, full.vongLap) << where;
    // A later edit builds on these too.
    const auto marked = [](const KetQuaHangMuc& result) {
        std::string ids;
        for (std::size_t k = 0; k < result.vet->danhDau.size(); ++k) {
            ids += result.vet->danhDau[k] != 0 ? std::string(result.chiMuc->idAt(k)) + " " : "";
        }
        return ids;
    };
    EXPECT_EQ(marked(built), marked(full)) << where;
}

// A line's three measured texts read a line above, a chain of lines down the sheet, a task and a
// circle; a task after them reads the first task; an unrelated task and the subtotal close it.
const char* const kSmall = R"j([
    {"id": "h", "loai": "nhom", "ten": "Móng"},
    {"id": "t1", "loai": "congtac", "ten": "x", "donGiaNhap": {"vl": "1000"}},
    {"id": "a", "loai": "diengiai", "ten": "", "dai": "2"},
    {"id": "b", "loai": "diengiai", "ten": "", "dai": "{a!dai}+1"},
    {"id": "c", "loai": "diengiai", "ten": "", "dai": "{b!dai}*2"},
    {"id": "t2", "loai": "congtac", "ten": "x", "klNhap": "{t1!kl}+1"},
    {"id": "t3", "loai": "congtac", "ten": "x", "klNhap": "5", "donGiaNhap": {"vl": "10"}},
    {"id": "z", "loai": "diengiai", "ten": "", "dai": "{z!dai}+{z!dai}"},
    {"id": "s", "loai": "tongnhom", "ten": "TỔNG", "dauMuc": "h"}])j";

// Worked by hand: b = 2 + 1, c = 3 * 2, t1 = 2 + 3 + 6. a = 4 makes b 5 and c 10, t1 4 + 5 + 10 =
// 19 and t2 20; t3 and its circle line z are not reached, so z still flags the item until it is
// mended.
TEST(EditRecompute, AnEditComputesWhatItReaches)
{
    const json::Value doc = document(kSmall, kPrices);
    const auto before = compute(doc);
    EXPECT_EQ(quantity(*before, "t1"), "11");
    EXPECT_TRUE(before->vongLap);

    const json::Value one = edited(doc, 2, "dai", "4");
    const auto after = compute(one);
    EXPECT_EQ(quantity(*after, "b"), "5");
    EXPECT_EQ(quantity(*after, "c"), "10");
    EXPECT_EQ(quantity(*after, "t1"), "19");
    EXPECT_EQ(quantity(*after, "t2"), "20");
    EXPECT_EQ(after->kq("t1")->thanhTien.vl.toString(), "19000");
    EXPECT_EQ(after->kq("s")->thanhTien.vl.toString(), "19050");
    EXPECT_EQ(after->tong.vl.toString(), "19050");
    EXPECT_TRUE(after->vongLap);
    // a, b, c, t1, t2 and the subtotal over t1.
    EXPECT_EQ(after->vet->dongTinhLai, 6U);

    const auto mended = compute(edited(one, 7, "dai", "1"));
    EXPECT_FALSE(mended->vongLap);
    EXPECT_EQ(quantity(*mended, "t3"), "5");
    EXPECT_EQ(quantity(*mended, "z"), "1");
    EXPECT_LT(mended->vet->dongTinhLai, 9U);
}

// A one-shot command lets go of what the memos keep: the latest results too, so the next edit
// computes every row.
TEST(EditRecompute, ForgettingTheMemosLetsGoOfTheLatestResults)
{
    const json::Value doc = document(kSmall, kPrices);
    compute(doc);
    forgetMemos();
    const auto after = compute(edited(doc, 2, "dai", "4"));
    EXPECT_EQ(after->vet->dongTinhLai, 9U);
    EXPECT_EQ(quantity(*after, "t1"), "19");
}

// u's typed cell reads z, which is final from the first pass on; x keeps the first value above zero
// it reads of u. Whether or not d, above z, reads u first (through w's typed cell), when z's
// starting value (none: its formula has no value without a context) gives 0 + 3, x reads u at its
// own place, after z, and gets 5 + 3: what a row reads never depends on another row.
TEST(EditRecompute, ATextIsReadWhereTheRowReadingItIs)
{
    const json::Value doc = document(R"j([
        {"id": "d", "loai": "congtac", "ten": "x", "klNhap": "{w!x}"},
        {"id": "w", "loai": "nhom", "ten": "x", "oNhap": {"x": "{u!x}"}},
        {"id": "z", "loai": "congtac", "ten": "x", "klNhap": "{y!kl}"},
        {"id": "y", "loai": "congtac", "ten": "x", "klNhap": "5"},
        {"id": "u", "loai": "congtac", "ten": "x", "oNhap": {"x": "{z!kl}+3"}},
        {"id": "x", "loai": "congtac", "ten": "x", "klNhap": "IF({x!kl}>0;{x!kl};{u!x})"},
        {"id": "p", "loai": "congtac", "ten": "x", "klNhap": "1"},
        {"id": "q", "loai": "congtac", "ten": "x", "klNhap": "{p!kl}"},
        {"id": "r", "loai": "congtac", "ten": "x", "klNhap": "2"},
        {"id": "s", "loai": "congtac", "ten": "x", "klNhap": "3"}])j");
    const auto env = std::make_shared<const MoiTruongTinh>(moiTruongTinh(doc, fixture::lookup()));
    const KetQuaHangMuc before = tinhHangMuc(fixture::rowsOf(doc), env);
    EXPECT_EQ(quantity(before, "d"), "8");
    EXPECT_EQ(quantity(before, "x"), "8");
    const json::Value now = edited(doc, 0, "klNhap", "2");
    const KetQuaHangMuc built = tinhHangMuc(fixture::rowsOf(now), env, &before);
    EXPECT_EQ(quantity(built, "x"), "8");
    // d alone.
    EXPECT_EQ(built.vet->dongTinhLai, 1U);
    expectSame(built, tinhHangMuc(fixture::rowsOf(now), env), "d reads a number");
}

// Forty-five lines (under a heading, so that no task sums them all) each one more than the next:
// the first one's evaluation is cut forty texts down, and what the lines below got depended on
// where it started (q6 had 34). Once the sixth line is a number every chain is short enough: q0 =
// 6, ..., q4 = 2, and q6 = 39, ..., q44 = 1.
TEST(EditRecompute, AfterAChainCutForGoingTooDeepEveryRowIsComputed)
{
    std::string rows = R"j([{"id": "h", "loai": "nhom", "ten": "x"})j";
    for (int k = 0; k < 45; ++k) {
        rows += R"j(, {"id": "q)j" + std::to_string(k) + R"j(", "loai": "diengiai", "dai": ")j" +
                (k == 44 ? std::string("1") : "{q" + std::to_string(k + 1) + "!dai}+1") + "\"}";
    }
    rows += R"j(, {"id": "u", "loai": "congtac", "ten": "x", "klNhap": "2"}])j";
    const json::Value doc = document(rows);
    const auto env = std::make_shared<const MoiTruongTinh>(moiTruongTinh(doc, fixture::lookup()));
    const KetQuaHangMuc before = tinhHangMuc(fixture::rowsOf(doc), env);
    const json::Value now = edited(doc, 6, "dai", "1");
    const KetQuaHangMuc built = tinhHangMuc(fixture::rowsOf(now), env, &before);
    EXPECT_EQ(quantity(built, "q0"), "6");
    EXPECT_EQ(quantity(built, "q6"), "39");
    EXPECT_EQ(quantity(built, "q44"), "1");
    expectSame(built, tinhHangMuc(fixture::rowsOf(now), env), "the sixth line a number");
}

// Edits the result before cannot be built on: every row is computed, and the result is right.
TEST(EditRecompute, EditsThatChangeTheRowsComputeEveryRow)
{
    const json::Value doc = document(kSmall, kPrices);
    const auto env = std::make_shared<const MoiTruongTinh>(moiTruongTinh(doc, fixture::lookup()));
    const KetQuaHangMuc before = tinhHangMuc(fixture::rowsOf(doc), env);
    struct Case {
        const char* name;
        std::size_t row;
        const char* field;
        const char* value;
    };
    const Case cases[] = {
        {"a row's id", 2, "id", "a2"},
        {"a row's kind", 4, "loai", "congtac"},
        {"the heading a subtotal closes", 8, "dauMuc", "t1"},
        {"a text reading the item total", 6, "klNhap", "{__thm__!ttVL}/10"},
    };
    for (const Case& c : cases) {
        const json::Value now = edited(doc, c.row, c.field, c.value);
        const KetQuaHangMuc built = tinhHangMuc(fixture::rowsOf(now), env, &before);
        const KetQuaHangMuc full = tinhHangMuc(fixture::rowsOf(now), env);
        EXPECT_EQ(built.vet->dongTinhLai, 9U) << c.name;
        expectSame(built, full, c.name);
    }
}

// Random work items with references of every kind between lines, tasks and subtotals: texts read
// by texts (chains, circles, a text naming itself, ranges), results read (quantities, amounts,
// subtotals, ranges of them, a task's own amount, a line keeping the first value it reads), typed
// cells, dimension formulas, chains deeper than a text may nest; random edits, each computed on the
// result of the edit before and compared with computing every row.
class Generator {
public:
    explicit Generator(unsigned seed) : random_(seed) {}

    std::string rows()
    {
        const int sections = pick(3, 7);
        for (int s = 0; s < sections; ++s) {
            const std::string heading = "h" + std::to_string(s);
            ids_.push_back(heading);
            add(R"({"id": ")" + heading + R"(", "loai": "nhom", "ten": "Phần"})");
            for (int t = pick(2, 6); t > 0; --t) {
                task();
                for (int l = pick(0, 3); l > 0; --l) {
                    line();
                }
                if (chance(8)) {
                    add(R"({"id": ")" + fresh("n") + R"(", "loai": "nhomnhanh", "ten": "a"})");
                }
            }
            const std::string subtotal = fresh("s");
            subtotals_.push_back(subtotal);
            add(R"({"id": ")" + subtotal + R"(", "loai": "tongnhom", "ten": "TỔNG")" +
                (chance(70) ? R"(, "dauMuc": ")" + heading + "\"" : std::string()) + "}");
        }
        if (chance(40)) {
            deepChain();
        }
        return "[" + text_ + "]";
    }

    // A text for a measurement line's "dai" or a task's "klNhap": a number most often.
    std::string formula(const std::string& self)
    {
        if (chance(55)) {
            return std::to_string(pick(1, 9)) + "," + std::to_string(pick(0, 9));
        }
        const std::string x = any(lines_);
        const std::string t = any(tasks_);
        switch (pick(0, 14)) {
        case 0:
            return "{" + x + "!dai}+0,5";
        case 1:
            return "{" + x + "!klMot}*2";
        case 2:
            return "{" + t + "!kl}+1";
        case 3:
            return "{" + t + "!ttVL}/1000";
        case 4:
            return "SUM({" + x + "!dai}:{" + any(lines_) + "!dai})";
        case 5:
            return "SUM({" + t + "!kl}:{" + any(tasks_) + "!kl})/3";
        case 6:
            return "{" + any(subtotals_) + "!ttVL}/5000";
        case 7:
            return "{" + self + "!dai}+{" + self + "!dai}";
        case 8:
            return "{" + x + "!dai}*{" + x + "!dai}-1";
        case 9:
            return "{" + t + "!x}+1";
        case 10:
            return chance(10) ? "{__thm__!ttVL}/100" : "{nope!kl}";
        case 11:
            return "{" + self + "!klMot}+1";
        case 12:
            // Keeps the first value above zero it reads: what it ends with follows the passes.
            return "IF({" + self + "!klMot}>0;{" + self + "!klMot};{" + x + "!klMot}+{" + t +
                   "!x})";
        case 13:
            return "MAX({" + t + "!kl};{" + x + "!dai})";
        default:
            return "IF({" + t + "!kl}>3;{" + x + "!dai};2)";
        }
    }

    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool chance(int percent) { return pick(1, 100) <= percent; }
    const std::string& any(const std::vector<std::string>& ids)
    {
        return ids[static_cast<std::size_t>(pick(0, static_cast<int>(ids.size()) - 1))];
    }
    const std::vector<std::string>& ids() const { return ids_; }

private:
    void add(const std::string& row) { text_ += (text_.empty() ? "" : ",\n") + row; }
    std::string fresh(const std::string& prefix)
    {
        std::string id = prefix + std::to_string(++made_);
        ids_.push_back(id);
        return id;
    }

    void task()
    {
        static const char* const kCodes[] = {"AF.11111", "AK.21120", "NC.00001", "", "ZZ.1"};
        const std::string id = fresh("t");
        tasks_.push_back(id);
        std::string row = R"({"id": ")" + id + R"(", "loai": "congtac", "ten": "x", "ma": ")" +
                          kCodes[pick(0, 4)] + "\"";
        if (chance(40)) {
            row += R"(, "donGiaNhap": {"vl": ")" + std::to_string(pick(1, 900)) + "\"}";
        }
        if (chance(25) && !lines_.empty()) {
            row += R"(, "klNhap": ")" + formula(id) + "\"";
        }
        if (chance(20) && !tasks_.empty()) {
            row += R"(, "oNhap": {"x": ")" +
                   (chance(50) ? std::string("3") : "{" + any(tasks_) + "!x}+1") + "\"}";
        }
        if (chance(10)) {
            row += chance(70) ? R"(, "congThucKT": "D*2")"
                              : R"(, "congThucKT": "D*{)" + id + R"(!x}")";
        }
        add(row + "}");
    }

    void line()
    {
        const std::string id = fresh("l");
        lines_.push_back(id);
        std::string row = R"({"id": ")" + id + R"(", "loai": "diengiai", "ten": "")";
        row += R"(, "dai": ")" + formula(id) + "\"";
        if (chance(30)) {
            row += R"(, "rong": "2")";
        }
        add(row + "}");
    }

    // Texts each naming the next, deeper than a text may nest.
    void deepChain()
    {
        const std::string t = fresh("t");
        tasks_.push_back(t);
        add(R"({"id": ")" + t + R"(", "loai": "congtac", "ten": "x"})");
        const int depth = pick(38, 46);
        for (int k = 0; k < depth; ++k) {
            const std::string next = "q" + std::to_string(k + 1);
            add(R"({"id": "q)" + std::to_string(k) +
                R"(", "loai": "diengiai", "ten": "", "dai": ")" +
                (k + 1 == depth ? std::string("1") : "{" + next + "!dai}+1") + "\"}");
            ids_.push_back("q" + std::to_string(k));
            lines_.push_back("q" + std::to_string(k));
        }
    }

    std::mt19937 random_;
    std::string text_;
    int made_ = 0;
    std::vector<std::string> ids_;
    std::vector<std::string> lines_{"nope"};
    std::vector<std::string> tasks_{"nope"};
    std::vector<std::string> subtotals_{"nope"};
};

TEST(EditRecompute, RandomEditsGiveWhatComputingEveryRowGives)
{
    std::size_t edits = 0;
    std::size_t builtOn = 0;
    for (unsigned seed = 1; seed <= 24; ++seed) {
        Generator made(seed);
        json::Value doc = document(made.rows(), kPrices);
        const auto env =
            std::make_shared<const MoiTruongTinh>(moiTruongTinh(doc, fixture::lookup()));
        KetQuaHangMuc last = tinhHangMuc(fixture::rowsOf(doc), env);
        for (int step = 0; step < 40; ++step) {
            const std::size_t n = fixture::rowsOf(doc).size();
            for (int changed = made.chance(15) ? 3 : 1; changed > 0; --changed) {
                const auto at = static_cast<std::size_t>(made.pick(0, static_cast<int>(n) - 1));
                const json::Value& row = fixture::rowsOf(doc)[at];
                const std::string id(row.get("id").stringOr());
                const std::string kind(row.get("loai").stringOr());
                if (kind == "diengiai") {
                    doc = edited(doc, at, made.chance(85) ? "dai" : "rong", made.formula(id));
                } else if (kind == "congtac") {
                    const int what = made.pick(0, 9);
                    doc = what < 6
                              ? edited(doc, at, "klNhap", made.chance(20) ? "" : made.formula(id))
                          : what < 8
                              ? edited(doc, at, "ma", made.chance(50) ? "AF.11111" : "NC.00001")
                              : edited(doc, at, "congThucKT", made.chance(50) ? "D" : "D*3");
                } else {
                    doc = edited(doc, at, "ten", "đổi " + std::to_string(step));
                }
            }
            const json::Array& rows = fixture::rowsOf(doc);
            KetQuaHangMuc built = tinhHangMuc(rows, env, &last);
            const KetQuaHangMuc full = tinhHangMuc(rows, env);
            expectSame(built, full,
                       "seed " + std::to_string(seed) + ", edit " + std::to_string(step));
            ++edits;
            builtOn += built.vet->dongTinhLai < rows.size() ? 1U : 0U;
            last = std::move(built);
        }
    }
    // Most edits reach a part of the rows only.
    EXPECT_GT(builtOn * 2, edits);
}

}  // namespace
}  // namespace velor
