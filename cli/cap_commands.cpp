/*
 * Looks up items in a building classification table and works out the level of one item, printing
 * both answers as JSON. traCap searches the two appendices and prints each hit with its key, and
 * cap accepts that key to pick the item. cap turns its options into one ChonTieuChi per criterion,
 * hands them to capTheoMuc and has reason explain the outcome. The chon vector is indexed like the
 * item's tieuChi, and both the messages and the explanation rely on that.
 */
#include <ostream>
#include <string>
#include <vector>

#include "cli/command.h"
#include "core/costs/cap_cong_trinh.h"
#include "core/document/json.h"
#include "core/norms/text_fold.h"

namespace velor::cli {

namespace {

constexpr std::size_t kMostHits = 60;

// Parts the item lacks are left out of the object, so an item without criteria has no tieuChi key.
// Inside a criterion an empty cell is written as null instead, because the position in "o" tells
// which level column the cell belongs to.
json::Value itemJson(const MucCap& m)
{
    json::ObjectBuilder out;
    out.add("khoa", m.khoa()).add("bang", m.bang).add("ma", m.ma).add("ten", m.ten);
    if (m.moiQuyMo) {
        out.add("moiQuyMo", kCapCot[static_cast<std::size_t>(*m.moiQuyMo)]);
    }
    if (!m.tieuChi.empty()) {
        std::vector<json::Value> criteria;
        for (const TieuChiCap& t : m.tieuChi) {
            std::vector<json::Value> cells;
            for (const auto& cell : t.o) {
                cells.push_back(cell ? json::Value(*cell) : json::Value());
            }
            criteria.push_back(json::Object{{"ten", t.ten}, {"o", json::Array(std::move(cells))}});
        }
        out.add("tieuChi", json::Array(std::move(criteria)));
    }
    if (!m.ghiChu.empty()) {
        out.add("ghiChu", m.ghiChu);
    }
    if (m.mau) {
        out.add("mau", true);
    }
    return out.build();
}

// The item named by its key ("1.1|1.1.1.2|Trường tiểu học") or by its number when that is unique.
const MucCap* findItem(const Invocation& call, std::string_view name)
{
    const DuLieuCap& data = duLieuCap();
    // The key is tried before the number, since one number can occur in several tables. Whenever
    // this function returns null it has already printed the error, so the caller only has to
    // return 1.
    if (const MucCap* m = data.timMuc(name)) {
        return m;
    }
    std::vector<const MucCap*> found;
    for (const BangCap& b : data.bang()) {
        for (const MucCap* m : b.muc) {
            if (m->ma == name) {
                found.push_back(m);
            }
        }
    }
    if (found.size() == 1) {
        return found.front();
    }
    if (found.empty()) {
        fail(call, "Không có mục " + std::string(name) + " trong bảng phân cấp công trình");
        return nullptr;
    }
    std::string message = "Số mục " + std::string(name) + " có nhiều mục, ghi rõ khóa:";
    for (const MucCap* m : found) {
        message += "\n  " + m->khoa();
    }
    fail(call, message);
    return nullptr;
}

// A criterion by its place (from 1) or its name, written with or without accents.
std::optional<std::size_t> findCriterion(const MucCap& m, std::string_view name)
{
    std::size_t place = 0;
    bool digits = !name.empty();
    for (const char c : name) {
        digits = digits && c >= '0' && c <= '9';
    }
    // Up to three digits are read as a place: "12" goes 1, then 1 * 10 + 2 = 12, and gives index
    // 11. The length limit keeps the sum at 999 or less. A place of 0 or past the last criterion
    // is refused without being tried as a name, while four or more digits are compared as a name.
    if (digits && name.size() < 4) {
        for (const char c : name) {
            place = place * 10 + static_cast<std::size_t>(c - '0');
        }
        if (place >= 1 && place <= m.tieuChi.size()) {
            return place - 1;
        }
        return std::nullopt;
    }
    const std::string wanted = collapseSpaces(foldText(name));
    for (std::size_t k = 0; k < m.tieuChi.size(); ++k) {
        if (collapseSpaces(foldText(m.tieuChi[k].ten)) == wanted) {
            return k;
        }
    }
    return std::nullopt;
}

// The order of the cases matters: an item with one level for every size has no criterion to quote,
// and only after the check of cot and theo may they be dereferenced. The cell at the resulting
// level must hold a threshold.
std::string reason(const MucCap& m, const KetQuaCap& r, std::span<const ChonTieuChi> chon,
                   const Decimal& h)
{
    if (m.moiQuyMo) {
        return "Cấp " + std::string(tenCotCap(*m.moiQuyMo)) + " với mọi quy mô.";
    }
    if (!r.cot || !r.theo) {
        return std::string(kChuaXacDinhCap);
    }
    const std::size_t k = *r.theo;
    const TieuChiCap& t = m.tieuChi[k];
    const std::string cell = nguongHienThi(*t.o[static_cast<std::size_t>(*r.cot)], h);
    // A clicked level is quoted only when it is the level that came out; otherwise the sentence
    // shows the typed value against the threshold.
    const bool clicked = chon[k].cot && *chon[k].cot == *r.cot;
    return t.ten + (clicked ? " chọn ô " : " = " + chon[k].go + ": ngưỡng ") + cell + " của cấp " +
           std::string(tenCotCap(*r.cot)) + ".";
}

}  // namespace

int traCap(Invocation& call)
{
    std::string appendix;
    std::string table;
    takeOption(call.args, "--phu-luc", appendix);
    takeOption(call.args, "--bang", table);
    // Both options are already removed here, so at most the query may remain, and a leftover
    // starting with "--" is an unknown option.
    if (call.args.size() > 1 || (appendix != "" && appendix != "I" && appendix != "II") ||
        (!call.args.empty() && call.args[0].starts_with("--"))) {
        return fail(call, "Cách dùng: velor tra-cap \"CÂU_TÌM\" [--phu-luc I|II] [--bang KHÓA]");
    }
    const std::string_view query = call.args.empty() ? std::string_view() : call.args[0];
    const DuLieuCap& data = duLieuCap();
    if (query.empty() && table.empty()) {
        return fail(call, "Cách dùng: velor tra-cap \"CÂU_TÌM\" [--phu-luc I|II] [--bang KHÓA]");
    }
    if (!table.empty() && data.timBang(table) == nullptr) {
        return fail(call, "Không có bảng " + table);
    }
    std::vector<json::Value> items;
    for (const std::string_view part : {"I", "II"}) {
        if (!appendix.empty() && appendix != part) {
            continue;
        }
        // An empty query lists a whole table, so the appendix that does not hold it is skipped.
        // The pointer is not null here: an empty query needs a table name, and that name was
        // checked above.
        if (query.empty() && data.timBang(table)->phuLuc != part) {
            continue;
        }
        for (const MucCap* m : data.tim(part, query, table, kMostHits - items.size())) {
            items.push_back(itemJson(*m));
        }
    }
    if (items.empty()) {
        call.err << kKhongCoMucKhop << '\n';
    }
    call.out << json::write(json::Array(std::move(items)), 1) << '\n';
    return 0;
}

int cap(Invocation& call)
{
    constexpr std::string_view usage = "Cách dùng: velor cap MÃ_MỤC [--gia-tri "
                                       "\"TIÊU_CHÍ=GIÁ_TRỊ\" …] [--chon \"TIÊU_CHÍ=CẤP\" …] "
                                       "[--nhom-chay]";
    const bool fireGroup = takeFlag(call.args, "--nhom-chay");
    std::vector<std::pair<std::string, bool>> given;  // text, is a clicked level
    // Each pass removes at most one option of each kind, and the loop ends after a pass that finds
    // neither. The order between the two kinds is lost, which does no harm because they fill
    // different fields of ChonTieuChi.
    for (bool more = true; more;) {
        more = false;
        std::string text;
        if (takeOption(call.args, "--gia-tri", text)) {
            given.emplace_back(text, false);
            more = true;
        }
        if (takeOption(call.args, "--chon", text)) {
            given.emplace_back(text, true);
            more = true;
        }
    }
    if (call.args.size() != 1 || call.args[0].starts_with("--")) {
        return fail(call, usage);
    }
    const MucCap* item = findItem(call, call.args[0]);
    if (item == nullptr) {
        return 1;
    }
    std::vector<ChonTieuChi> chon(item->tieuChi.size());
    for (const auto& [text, clicked] : given) {
        // Only the first "=" separates, so the value may contain another one but the criterion's
        // name may not.
        const std::size_t eq = text.find('=');
        if (eq == std::string::npos) {
            return fail(call, usage);
        }
        const std::optional<std::size_t> k =
            findCriterion(*item, std::string_view(text).substr(0, eq));
        if (!k) {
            return fail(call,
                        "Mục " + item->ma + " không có tiêu chí \"" + text.substr(0, eq) + "\"");
        }
        const std::string value = text.substr(eq + 1);
        if (clicked) {
            const std::optional<int> column = cotCuaCap(value);
            if (!column || !item->tieuChi[*k].o[static_cast<std::size_t>(*column)]) {
                return fail(call, "Tiêu chí \"" + item->tieuChi[*k].ten +
                                      "\" không có ô ngưỡng của cấp \"" + value + "\"");
            }
            chon[*k].cot = column;
        } else {
            chon[*k].go = value;
        }
    }
    const Decimal h = chieuCaoGioiHan(fireGroup);
    const KetQuaCap result = capTheoMuc(*item, chon, h);
    // Checked before anything is printed, so a value that cannot be read gives an error and no
    // JSON.
    for (std::size_t k = 0; k < result.loi.size(); ++k) {
        if (result.loi[k]) {
            return fail(call, "Giá trị của tiêu chí \"" + item->tieuChi[k].ten +
                                  "\" không phải là số: \"" + chon[k].go + "\"");
        }
    }
    const json::Object out{{"muc", item->khoa()},
                           {"cap", result.cot
                                       ? json::Value(kCapCot[static_cast<std::size_t>(*result.cot)])
                                       : json::Value()},
                           {"lyDo", reason(*item, result, chon, h)}};
    call.out << json::write(out, 1) << '\n';
    return 0;
}

}  // namespace velor::cli
