/*
 * Describes in Vietnamese what changed between two document values, for undo and redo messages.
 * changePhrases compares them area by area and appends to one shared phrase list; moTaThayDoi then
 * joins the first few phrases and counts the rest. The order of the calls in changePhrases
 * therefore decides which changes the user gets to read and which are merely counted.
 */
#include "core/document/undo_description.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "core/document/undo_phrases.h"
#include "core/formula/blank_text.h"
#include "core/formula/display_text.h"

namespace velor {

namespace undo {

// A null gives the empty text, which callers use as "not set" and replace with their own wording.
// Booleans, arrays and objects come out as JSON, so they can still be compared and shown.
std::string textOf(const json::Value& value)
{
    switch (value.type()) {
    case json::Type::Null:
        return {};
    case json::Type::String:
        return *value.asString();
    case json::Type::Number:
        return json::numberText(value.numberOr(0));
    case json::Type::Bool:
    case json::Type::Array:
    case json::Type::Object:
        break;
    }
    return json::write(value);
}

}  // namespace undo

namespace {

using undo::differs;
using undo::Phrases;
using undo::textOf;

constexpr std::size_t kPhrasesShown = 3;

bool changed(const json::Value& older, const json::Value& newer, std::string_view key)
{
    return differs(older.get(key), newer.get(key));
}

void addWagePhrases(const json::Value& olderDocument, const json::Value& newerDocument,
                    Phrases& out)
{
    const json::Value& older = olderDocument.get("luongNC");
    const json::Value& newer = newerDocument.get("luongNC");
    // When the newer document has no wage data, nothing is said here, even if the older one had
    // some.
    if (newer.isNull() || !differs(older, newer)) {
        return;
    }
    // Commune and zone share one phrase. Going from "X" to "Y" with zone "2" gives "chọn xã Y thay
    // X (vùng 2)"; with no commune left it starts "chọn khu vực".
    if (changed(older, newer, "diaBan") || changed(older, newer, "maVung")) {
        const std::string commune = textOf(newer.get("diaBan"));
        const std::string oldCommune = textOf(older.get("diaBan"));
        const std::string zone = textOf(newer.get("maVung"));
        std::string phrase = "chọn " + (commune.empty() ? std::string("khu vực") : "xã " + commune);
        if (!oldCommune.empty()) {
            phrase += " thay " + oldCommune;
        }
        phrase += " (vùng " + (zone.empty() ? std::string("chưa chọn") : zone) + ")";
        out.push_back(std::move(phrase));
    }
    // A hash that appears for the first time is not reported as a changed price document; only
    // replacing or losing an existing one counts.
    const bool oldHasVersion = !older.get("sha256").isNull();
    if (changed(older, newer, "ky") || (oldHasVersion && changed(older, newer, "sha256")) ||
        changed(older, newer, "maTinh")) {
        out.emplace_back("đổi văn bản giá nhân công");
    }
    if (changed(older, newer, "heSo")) {
        // An unset factor is shown as "1", so the phrase still ends in a number.
        const std::string factor = textOf(newer.get("heSo"));
        out.push_back("hệ số lương " + (factor.empty() ? std::string("1") : factor));
    }
    if (changed(older, newer, "heSoMa")) {
        out.emplace_back("hệ số lương riêng từng mã");
    }
    if (changed(older, newer, "lamTron")) {
        out.emplace_back("cách làm tròn đơn giá nhân công");
    }
}

bool isDigits(std::string_view text)
{
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    // An empty text is not a number, although the loop finds nothing wrong with it.
    return !text.empty();
}

// "2026-07" reads 07/2026, "2026-Q3" reads Quý 3/2026; other period codes as written.
std::string periodLabel(std::string_view period)
{
    // Fixing the size at 7 first makes the later index and substr calls valid. Something like
    // "2026-Q5" passes this test but matches neither form below and is returned unchanged.
    if (period.size() != 7 || period[4] != '-' || !isDigits(period.substr(0, 4))) {
        return std::string(period);
    }
    const std::string year(period.substr(0, 4));
    if (isDigits(period.substr(5, 2))) {
        return std::string(period.substr(5, 2)) + "/" + year;
    }
    if (period[5] == 'Q' && period[6] >= '1' && period[6] <= '4') {
        return "Quý " + std::string(1, period[6]) + "/" + year;
    }
    return std::string(period);
}

void addMaterialTablePhrase(const json::Value& older, const json::Value& newer, Phrases& out)
{
    const json::Value& before = json::getIn(older, {"giaVL", "dangDung"});
    const json::Value& table = json::getIn(newer, {"giaVL", "dangDung"});
    if (!differs(before, table)) {
        return;
    }
    // A table taken away leaves no province or period to name.
    std::string phrase = "áp giá vật liệu công bố";
    // Either part may be missing and is then left out. With province "X" and period "2026-07" the
    // phrase ends in "X kỳ 07/2026".
    const std::string province = textOf(table.get("tenTinh"));
    const std::string period = textOf(table.get("ky"));
    if (!province.empty()) {
        phrase += " " + province;
    }
    if (!period.empty()) {
        phrase += " kỳ " + periodLabel(period);
    }
    out.push_back(std::move(phrase));
}

void addFuelSourcePhrases(const json::Value& olderDocument, const json::Value& newerDocument,
                          Phrases& out)
{
    const json::Value& older = json::getIn(olderDocument, {"caMay", "nguonNL"});
    const json::Value& newer = json::getIn(newerDocument, {"caMay", "nguonNL"});
    if (!differs(older, newer)) {
        return;
    }
    if (changed(older, newer, "kyXD")) {
        const std::string period = textOf(newer.get("kyXD"));
        const std::size_t slash = period.rfind('/');
        // Only the part after the last slash is shown, so "a/b" reads "b"; a period without a
        // slash is shown whole, and an unset one as "mới nhất".
        const std::string last = slash == std::string::npos ? period : period.substr(slash + 1);
        out.push_back("đổi kỳ giá xăng dầu (" + (period.empty() ? std::string("mới nhất") : last) +
                      ")");
    }
    if (changed(older, newer, "vung")) {
        const std::string zone = textOf(newer.get("vung"));
        // An unset zone is worded as following the commune instead of leaving a gap.
        out.push_back("vùng xăng dầu " + (zone.empty() ? std::string("theo xã") : "Vùng " + zone));
    }
    if (changed(older, newer, "cachGia")) {
        // Every value other than "tcbc", a missing one included, gets the second wording.
        out.emplace_back(newer.get("cachGia").stringOr() == "tcbc" ? "lấy nguyên giá TCBC"
                                                                   : "lấy giá TCBC / 1,08");
    }
    if (changed(older, newer, "matHang")) {
        out.emplace_back("đổi mặt hàng xăng dầu");
    }
    if (changed(older, newer, "kyDien")) {
        out.emplace_back("đổi kỳ giá điện");
    }
}

std::string shownValue(const std::string& text)
{
    // Blank values get a visible placeholder so that neither side of the arrow looks empty.
    return isBlankText(text) ? std::string("(trống)") : displayText(text, 4);
}

// One phrase for every key whose text differs between the two maps: the newer map's keys in
// its order, then the keys only the older map has.
void addKeyPhrases(std::string_view word, const json::Value& older, const json::Value& newer,
                   Phrases& out)
{
    if (!differs(older, newer)) {
        return;
    }
    // Compares texts, not JSON values: a key that is missing on one side and null on the other
    // gives no phrase, as both read as empty.
    const auto compare = [&](std::string_view key) {
        const std::string before = textOf(older.get(key));
        const std::string after = textOf(newer.get(key));
        if (before != after) {
            out.push_back(std::string(word) + " " + std::string(key) + " " + shownValue(before) +
                          " → " + shownValue(after));
        }
    };
    const json::Object* after = newer.asObject();
    // Null when the newer map is gone; the second loop then reports every older key whose text is
    // not empty.
    if (after != nullptr) {
        for (const auto& [key, value] : *after) {
            compare(key);
        }
    }
    if (const json::Object* before = older.asObject()) {
        for (const auto& [key, value] : *before) {
            // Skips keys the first loop has handled, so none is reported twice. From {a:1, b:2} to
            // {b:3, c:4} the phrases come in the order b, c, a.
            if (after == nullptr || !after->contains(key)) {
                compare(key);
            }
        }
    }
}

void addPricePhrases(const json::Value& older, const json::Value& newer, Phrases& out)
{
    addKeyPhrases("giá nhiên liệu", json::getIn(older, {"caMay", "giaNL"}),
                  json::getIn(newer, {"caMay", "giaNL"}), out);
    // Edits to this map get one general phrase, unlike the maps around it, which are listed key by
    // key.
    if (differs(json::getIn(older, {"caMay", "sua"}), json::getIn(newer, {"caMay", "sua"}))) {
        out.emplace_back("sửa số liệu máy ở bảng tính giá ca máy");
    }
    addKeyPhrases("giá", older.get("gia"), newer.get("gia"), out);
    // Uses the same word as the map above, so a key changed in both gives two phrases.
    addKeyPhrases("giá", older.get("giaThongBao"), newer.get("giaThongBao"), out);
    addKeyPhrases("bù giá", older.get("buGiaMay"), newer.get("buGiaMay"), out);
}

// Pairs a top-level document field with the fixed phrase used when anything inside it changes.
struct FieldPhrase {
    std::string_view field;
    std::string_view phrase;
};

// The table order is the phrase order. A new field needs only an entry here, unless its old and
// new values should be shown.
constexpr FieldPhrase kProjectFields[] = {
    {"ten", "tên công trình"},
    {"diaDiem", "địa điểm"},
    {"thongTin", "thông tin công trình"},
    {"bangGia", "tên bảng giá"},
    {"tmdt", "tổng mức đầu tư"},
    {"thietBi", "chi phí thiết bị"},
    {"truotGia", "dự phòng trượt giá"},
    {"goiThau", "dự toán gói thầu"},
    {"cuocOto", "cước ô tô"},
    {"inAn", "lựa chọn in"},
    {"xuatExcel", "lựa chọn xuất Excel"},
};

}  // namespace

std::vector<std::string> changePhrases(const json::Value& older, const json::Value& newer)
{
    Phrases out;
    // The same value on both sides cannot differ, so the comparisons are skipped.
    if (older.sameAs(newer)) {
        return out;
    }
    addWagePhrases(older, newer, out);
    addMaterialTablePhrase(older, newer, out);
    addFuelSourcePhrases(older, newer, out);
    addPricePhrases(older, newer, out);
    if (changed(older, newer, "heSoDinhMuc")) {
        out.emplace_back("hệ số định mức");
    }
    if (changed(older, newer, "tyLeChiPhi")) {
        out.emplace_back("tỷ lệ chi phí");
    }
    // Comes after the price and factor phrases but before the project fields, which places work
    // item changes ahead of the latter when the list is cut.
    undo::addWorkItemPhrases(older, newer, out);
    for (const FieldPhrase& field : kProjectFields) {
        if (changed(older, newer, field.field)) {
            out.emplace_back(field.phrase);
        }
    }
    return out;
}

std::string moTaThayDoi(const json::Value& older, const json::Value& newer)
{
    const Phrases phrases = changePhrases(older, newer);
    // Can happen even when the documents differ, for example when the wage data was removed or a
    // field that no helper looks at changed; the message then falls back to a general wording.
    if (phrases.empty()) {
        return "sửa số liệu";
    }
    std::string text;
    const std::size_t shown = phrases.size() > kPhrasesShown ? kPhrasesShown : phrases.size();
    for (std::size_t i = 0; i < shown; ++i) {
        text += i == 0 ? "" : "; ";
        text += phrases[i];
    }
    // With five phrases, three are joined by "; " and " và 2 chỗ khác" follows.
    if (phrases.size() > shown) {
        text += " và " + std::to_string(phrases.size() - shown) + " chỗ khác";
    }
    return text;
}

std::string thongBaoHoanTac(const UndoReport& report)
{
    // Any kind other than redo is announced as an undo. The description runs from `older` to
    // `newer` in both cases, so whoever fills the report decides the direction.
    const std::string_view lead = report.kind == kRedoKind ? "Đã làm lại" : "Đã hoàn tác";
    return std::string(lead) + ": " + moTaThayDoi(report.older, report.newer);
}

}  // namespace velor
