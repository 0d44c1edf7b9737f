/*
 * Determines the level of a construction work from the criteria of a table item and finds such
 * items by number or by name. DuLieuCap loads the tables once, keeps the items in one flat list
 * and lets tables and search indexes point into it. capTheoMuc takes a picked column or a typed
 * number per criterion, tests the number against the threshold texts through docNguong, and keeps
 * the highest level found; capCongTrinh joins the results of the two appendices. Levels are column
 * numbers throughout, and a smaller number is a higher level.
 */
#include "core/costs/cap_cong_trinh.h"

#include <algorithm>

#include "core/document/json.h"
#include "core/norms/search_index.h"
#include "core/norms/text_fold.h"
#include "data/embedded.h"

namespace velor {

namespace {

// Display names by column. Comparisons of levels rely on this order, with 0 the highest and 4 the
// lowest.
constexpr std::array<std::string_view, 5> kTenCot = {"đặc biệt", "I", "II", "III", "IV"};
// Stands in a threshold text for a height that depends on the case; the caller supplies the value
// as h.
constexpr std::string_view kHeight = "H*";

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Applied both to thresholds and to typed numbers, so "1 000" and "1000" read alike.
std::string withoutSpaces(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            continue;
        }
        // U+00A0 no-break space, as pasted from a document.
        if (c == '\xC2' && i + 1 < text.size() && text[i + 1] == '\xA0') {
            // Steps over the second byte; the first alone also begins other characters, which is
            // why the pair is tested.
            ++i;
            continue;
        }
        out += c;
    }
    return out;
}

// A number or "H*", the spaces already gone.
std::optional<Decimal> boundValue(std::string_view text, const Decimal& h)
{
    if (text == kHeight) {
        return h;
    }
    return docSoCap(text);
}

// Sets rest only on a match, so a caller may try several prefixes one after another with the same
// variable.
bool startsWith(std::string_view text, std::string_view prefix, std::string_view& rest)
{
    if (text.starts_with(prefix)) {
        rest = text.substr(prefix.size());
        return true;
    }
    return false;
}

// A threshold read: [lower, upper] with their exclusivity, or exact values.
struct Nguong {
    // A missing bound leaves that side open.
    std::optional<Decimal> duoi;
    bool duoiMo = false;  // exclusive
    std::optional<Decimal> tren;
    bool trenMo = false;
    // When filled, these values decide alone and the bounds are not looked at.
    std::vector<Decimal> giaTri;

    bool nhan(const Decimal& v) const
    {
        if (!giaTri.empty()) {
            return std::any_of(giaTri.begin(), giaTri.end(),
                               [&](const Decimal& g) { return (v <=> g) == 0; });
        }
        if (duoi && !(duoiMo ? v > *duoi : v >= *duoi)) {
            return false;
        }
        if (tren && !(trenMo ? v < *tren : v <= *tren)) {
            return false;
        }
        return true;
    }
};

// Understands three forms: a range "a÷b", a single bound with a sign, and exact values separated
// by ";". Anything else gives none, which callers treat as text that is not a number.
std::optional<Nguong> docNguong(std::string_view text, const Decimal& h)
{
    const std::string s = withoutSpaces(text);
    const std::string_view all = s;
    if (all.empty()) {
        return std::nullopt;
    }
    Nguong out;
    // Must be tried first: a range such as ">10÷20" also starts with a sign and would otherwise be
    // taken for a single bound. It accepts 20 but not 10.
    if (const std::size_t cut = all.find("÷"); cut != std::string_view::npos) {
        std::string_view low = all.substr(0, cut);
        std::string_view high = all.substr(cut + std::string_view("÷").size());
        std::string_view rest;
        if (startsWith(low, ">", rest)) {
            out.duoiMo = true;
            low = rest;
        } else if (startsWith(low, "≥", rest)) {
            // A bound is inclusive by default, so this sign only has to be removed.
            low = rest;
        }
        if (startsWith(high, "<", rest)) {
            out.trenMo = true;
            high = rest;
        } else if (startsWith(high, "≤", rest)) {
            high = rest;
        }
        out.duoi = boundValue(low, h);
        out.tren = boundValue(high, h);
        // One unreadable end rejects the whole range; half a range would accept too much.
        if (!out.duoi || !out.tren) {
            return std::nullopt;
        }
        return out;
    }
    std::string_view rest;
    if (startsWith(all, "≥", rest) || startsWith(all, ">", rest)) {
        // "≥" is a multi-byte character, so its first byte is never '>' and the test tells the two
        // signs apart.
        out.duoiMo = all.front() == '>';
        out.duoi = boundValue(rest, h);
        return out.duoi ? std::optional(out) : std::nullopt;
    }
    if (startsWith(all, "≤", rest) || startsWith(all, "<", rest)) {
        out.trenMo = all.front() == '<';
        out.tren = boundValue(rest, h);
        return out.tren ? std::optional(out) : std::nullopt;
    }
    std::size_t start = 0;
    // The last piece ends at the text's size, which puts start one past it and ends the loop.
    // "1;2" gives 1 and 2, while "1;" leaves an empty piece that cannot be read and rejects the
    // text.
    while (start <= all.size()) {
        const std::size_t end = std::min(all.find(';', start), all.size());
        const std::optional<Decimal> v = boundValue(all.substr(start, end - start), h);
        if (!v) {
            return std::nullopt;
        }
        out.giaTri.push_back(*v);
        start = end + 1;
    }
    return out;
}

std::optional<int> levelOf(const json::Value& v)
{
    return v.isString() ? cotCuaCap(v.stringOr()) : std::nullopt;
}

std::string foldedNumber(std::string_view ma)
{
    return foldText(ma);
}

// A query that reads as an item number: a digit first, then digits, dots and letters, no blank.
bool looksLikeNumber(std::string_view query)
{
    if (query.empty() || !isDigit(query.front())) {
        return false;
    }
    // Only a blank is ruled out, so a word that begins with a digit passes too; tim falls back to
    // the text search when no number matches.
    return std::none_of(query.begin(), query.end(), [](char c) { return c == ' '; });
}

}  // namespace

// The match is exact; a level written any other way gives none.
std::optional<int> cotCuaCap(std::string_view cap)
{
    for (std::size_t k = 0; k < kCapCot.size(); ++k) {
        if (kCapCot[k] == cap) {
            return static_cast<int>(k);
        }
    }
    return std::nullopt;
}

std::string_view tenCotCap(int cot)
{
    // A column out of range gives an empty name instead of reading past the array.
    return cot >= 0 && cot < static_cast<int>(kTenCot.size())
               ? kTenCot[static_cast<std::size_t>(cot)]
               : std::string_view();
}

std::string MucCap::khoa() const
{
    // timMuc compares with this exact text, so a key passed to it must have the same parts in the
    // same order.
    return bang + "|" + ma + "|" + ten;
}

std::string CongTrinhAnhHuong::nhan() const
{
    return ten + " (" + (tuCap ? "cấp " + std::string(tenCotCap(*tuCap)) + " trở lên" : "mọi cấp") +
           ")";
}

bool CongTrinhAnhHuong::thuocDanhMuc(std::optional<int> cot) const
{
    // "At or above" means a column number no larger than the limit: with tuCap at II (2), level I
    // (1) belongs and III (3) does not. Without a limit every work belongs, even one whose level
    // is unknown; with one, an unknown level does not.
    return !tuCap || (cot && *cot <= *tuCap);
}

struct DuLieuCap::Index {
    std::string phuLuc;
    // The search returns positions in this list, so its order must not change after the index is
    // built.
    std::vector<const MucCap*> items;
    SearchIndex search;
};

// Unreadable text leaves the object empty, without search indexes, so lookups find nothing. A
// missing section of readable text is simply skipped.
DuLieuCap::DuLieuCap(std::string_view text)
{
    const json::Parsed parsed = json::parse(text);
    if (!parsed.value) {
        return;
    }
    const json::Value& root = *parsed.value;
    const json::Array* tables = root.get("bang").asArray();
    if (tables != nullptr) {
        for (const json::Value& table : *tables) {
            const json::Array* items = table.get("muc").asArray();
            if (items == nullptr) {
                continue;
            }
            for (const json::Value& v : *items) {
                MucCap m;
                m.bang = std::string(table.get("khoa").stringOr());
                m.ma = std::string(v.get("ma").stringOr());
                m.ten = std::string(v.get("ten").stringOr());
                m.moiQuyMo = levelOf(v.get("moiQuyMo"));
                m.ghiChu = std::string(v.get("ghiChu").stringOr());
                m.mau = v.get("mau").boolOr(false);
                if (const json::Array* criteria = v.get("tieuChi").asArray()) {
                    for (const json::Value& c : *criteria) {
                        TieuChiCap t;
                        t.ten = std::string(c.get("ten").stringOr());
                        if (const json::Array* cells = c.get("o").asArray()) {
                            // Extra cells are ignored, and a cell that is not text stays none: the
                            // criterion has no threshold at that level.
                            for (std::size_t k = 0; k < t.o.size() && k < cells->size(); ++k) {
                                if (const std::string* s = (*cells)[k].asString()) {
                                    t.o[k] = *s;
                                }
                            }
                        }
                        m.tieuChi.push_back(std::move(t));
                    }
                }
                items_.push_back(std::move(m));
            }
        }
        // Pointers into items_ are taken once it no longer grows.
        std::size_t next = 0;
        // Visits the tables and items in the same order as the loop above, which is what keeps
        // next in step. A condition that skips an item in one loop must be added to the other.
        for (const json::Value& table : *tables) {
            BangCap b;
            b.khoa = std::string(table.get("khoa").stringOr());
            b.phuLuc = std::string(table.get("phuLuc").stringOr());
            b.ten = std::string(table.get("ten").stringOr());
            const json::Array* items = table.get("muc").asArray();
            for (std::size_t k = 0; items != nullptr && k < items->size(); ++k) {
                b.muc.push_back(&items_[next++]);
            }
            bang_.push_back(std::move(b));
        }
    }
    if (const json::Array* list = root.get("anhHuong").asArray()) {
        for (const json::Value& v : *list) {
            anhHuong_.push_back({std::string(v.get("ma").stringOr()),
                                 std::string(v.get("ten").stringOr()), levelOf(v.get("tuCap"))});
        }
    }
    if (const json::Object* fields = root.get("luaChon").asObject()) {
        for (const auto& entry : *fields) {
            std::vector<LuaChonCap> options;
            if (const json::Array* list = entry.value.asArray()) {
                for (const json::Value& v : *list) {
                    options.push_back({std::string(v.get("khoa").stringOr()),
                                       std::string(v.get("ten").stringOr())});
                }
            }
            luaChon_.emplace_back(std::string(entry.key), std::move(options));
        }
    }
    if (const json::Object* kinds = root.get("boNganh").asObject()) {
        for (const auto& entry : *kinds) {
            boNganh_.emplace_back(std::string(entry.key),
                                  BoNganh{std::string(entry.value.get("bo").stringOr()),
                                          std::string(entry.value.get("so").stringOr())});
        }
    }
    // Only these two appendices can be searched; a table of another one is still reachable through
    // timBang.
    for (const std::string_view appendix : {"I", "II"}) {
        auto index = std::make_unique<Index>();
        index->phuLuc = std::string(appendix);
        std::vector<SearchIndex::Item> entries;
        for (const BangCap& b : bang_) {
            if (b.phuLuc != appendix) {
                continue;
            }
            for (const MucCap* m : b.muc) {
                // The position is taken before the item is added, so it equals the index the item
                // is about to get.
                entries.push_back({m->ten, m->ma, static_cast<std::int32_t>(index->items.size())});
                index->items.push_back(m);
            }
        }
        index->search = SearchIndex(entries, false);
        index_.push_back(std::move(index));
    }
}

// Defined here because destroying the owned Index objects needs the complete type, which only this
// source file has.
DuLieuCap::~DuLieuCap() = default;

const BangCap* DuLieuCap::timBang(std::string_view khoa) const
{
    for (const BangCap& b : bang_) {
        if (b.khoa == khoa) {
            return &b;
        }
    }
    return nullptr;
}

const MucCap* DuLieuCap::timMuc(std::string_view khoa) const
{
    for (const MucCap& m : items_) {
        // Builds the key of each item in turn, so the cost grows with the number of items.
        if (m.khoa() == khoa) {
            return &m;
        }
    }
    return nullptr;
}

const CongTrinhAnhHuong* DuLieuCap::timAnhHuong(std::string_view ma) const
{
    for (const CongTrinhAnhHuong& a : anhHuong_) {
        if (a.ma == ma) {
            return &a;
        }
    }
    return nullptr;
}

std::span<const LuaChonCap> DuLieuCap::luaChon(std::string_view truong) const
{
    for (const auto& [field, options] : luaChon_) {
        if (field == truong) {
            return options;
        }
    }
    return {};
}

const BoNganh& DuLieuCap::boNganh(std::string_view loai) const
{
    // Static, because the function returns a reference that must outlive the call.
    static const BoNganh none;
    for (const auto& [kind, names] : boNganh_) {
        if (kind == loai) {
            return names;
        }
    }
    // A kind that is not listed uses the names of "dan-dung"; the empty entry is left for data
    // without that one.
    for (const auto& [kind, names] : boNganh_) {
        if (kind == "dan-dung") {
            return names;
        }
    }
    return none;
}

// An empty query lists the chosen table, a query that reads as a number is matched against item
// numbers, and the rest goes to the text search. The result never exceeds gioiHan.
std::vector<const MucCap*> DuLieuCap::tim(std::string_view phuLuc, std::string_view query,
                                          std::string_view bangChon, std::size_t gioiHan) const
{
    std::vector<const MucCap*> out;
    const std::string trimmed = collapseSpaces(query);
    // A view into trimmed, which must therefore stay alive and unchanged until the end of the
    // function.
    const std::string_view q = [&] {
        std::string_view v = trimmed;
        while (!v.empty() && v.front() == ' ') {
            v.remove_prefix(1);
        }
        while (!v.empty() && v.back() == ' ') {
            v.remove_suffix(1);
        }
        return v;
    }();
    const auto found = std::find_if(index_.begin(), index_.end(),
                                    [&](const auto& i) { return i->phuLuc == phuLuc; });
    if (found == index_.end() || gioiHan == 0) {
        return out;
    }
    const Index& index = **found;
    if (q.empty()) {
        if (const BangCap* b = timBang(bangChon)) {
            for (const MucCap* m : b->muc) {
                if (out.size() == gioiHan) {
                    break;
                }
                out.push_back(m);
            }
        }
        return out;
    }
    if (looksLikeNumber(q)) {
        // The number itself first, then the numbers below it, in table order: "2.1" holds
        // "2.1.3" and "2.1a" but not "2.10".
        const std::string wanted = foldedNumber(q);
        // The length test comes first so that the character after the prefix exists. A query
        // ending in a dot, such as "2.", has already closed its number, so a digit may follow.
        const auto below = [&wanted](const std::string& have) {
            return have.size() > wanted.size() && have.starts_with(wanted) &&
                   (wanted.back() == '.' || !isDigit(have[wanted.size()]));
        };
        // Two passes over the same list: an exact match comes first even when it stands later in
        // the table than longer numbers.
        for (const bool exact : {true, false}) {
            for (const MucCap* m : index.items) {
                const std::string have = foldedNumber(m->ma);
                if (exact ? have == wanted : below(have)) {
                    if (out.size() == gioiHan) {
                        return out;
                    }
                    out.push_back(m);
                }
            }
        }
        // Without a matching number the query goes on to the text search, since a name can contain
        // digits as well.
        if (!out.empty()) {
            return out;
        }
    }
    TuyChonTim options;
    options.gioiHan = gioiHan;
    for (const std::uint32_t position : index.search.tim(q, options)) {
        out.push_back(index.items[position]);
    }
    return out;
}

const DuLieuCap& duLieuCap()
{
    static const DuLieuCap data(embedded::capCongTrinh());
    return data;
}

Decimal chieuCaoGioiHan(bool nhomNguyHiemChay)
{
    return Decimal(nhomNguyHiemChay ? 150 : 200);
}

// Reads a number in Vietnamese notation, with "." between thousands and "," before decimals:
// "1.234,5" becomes "1234.5". Signs and units are not accepted.
std::optional<Decimal> docSoCap(std::string_view text)
{
    const std::string s = withoutSpaces(text);
    std::string canonical;
    std::size_t i = 0;
    const std::size_t n = s.size();
    std::size_t group = 0;  // digits since the last "."
    bool dotted = false;
    while (i < n && (isDigit(s[i]) || s[i] == '.')) {
        if (s[i] == '.') {
            // Thousands: one to three digits first, then groups of exactly three.
            if ((dotted && group != 3) || group == 0 || (!dotted && group > 3)) {
                return std::nullopt;
            }
            dotted = true;
            group = 0;
        } else {
            canonical += s[i];
            ++group;
        }
        ++i;
    }
    // The last group must be complete too: "1.00" is rejected instead of being read as 100. Text
    // without a whole part, such as ",5", also ends here.
    if (canonical.empty() || (dotted && group != 3)) {
        return std::nullopt;
    }
    if (i < n && s[i] == ',') {
        ++i;
        const std::size_t start = i;
        while (i < n && isDigit(s[i])) {
            ++i;
        }
        // A comma must be followed by at least one digit, so "5," is refused.
        if (i == start) {
            return std::nullopt;
        }
        canonical += '.';
        canonical += s.substr(start, i - start);
    }
    // Whatever is left over, such as the unit in "10m", makes the whole text unreadable.
    if (i != n) {
        return std::nullopt;
    }
    return Decimal::fromCanonical(canonical);
}

bool nguongLaSo(std::string_view nguong)
{
    // Only readability is asked, so the height is arbitrary; it merely gives "H*" something to
    // stand for.
    return docNguong(nguong, Decimal(200)).has_value();
}

bool nguongNhan(std::string_view nguong, const Decimal& value, const Decimal& h)
{
    const std::optional<Nguong> t = docNguong(nguong, h);
    // A threshold that cannot be read accepts no number.
    return t && t->nhan(value);
}

std::string nguongHienThi(std::string_view nguong, const Decimal& h)
{
    std::string out(nguong);
    const std::string value = h.toPlainString();
    for (std::size_t at = out.find(kHeight); at != std::string::npos;
         at = out.find(kHeight, at + value.size())) {
        // The search goes on behind the inserted value, so the new text is not scanned again.
        // "≤H*" with a height of 150 becomes "≤150".
        out.replace(at, kHeight.size(), value);
    }
    return out;
}

KetQuaCap capTheoMuc(const MucCap& muc, std::span<const ChonTieuChi> chon, const Decimal& h)
{
    KetQuaCap out;
    // Both lists have one entry per criterion, in the item's order, so a caller can index them
    // like tieuChi.
    out.quyetDinh.assign(muc.tieuChi.size(), std::nullopt);
    out.loi.assign(muc.tieuChi.size(), false);
    // An item with one level for every scale is settled here; choices are ignored and no criterion
    // is named as the deciding one.
    if (muc.moiQuyMo) {
        out.cot = muc.moiQuyMo;
        return out;
    }
    for (std::size_t k = 0; k < muc.tieuChi.size(); ++k) {
        const TieuChiCap& criterion = muc.tieuChi[k];
        const ChonTieuChi none;
        // The caller may pass fewer choices than there are criteria; the rest count as not filled
        // in.
        const ChonTieuChi& given = k < chon.size() ? chon[k] : none;
        std::optional<int> decided;
        // A picked column wins over a typed number, but only if the criterion has a threshold
        // there; otherwise the typed text is tried.
        if (given.cot && *given.cot >= 0 && *given.cot < 5 &&
            criterion.o[static_cast<std::size_t>(*given.cot)]) {
            decided = given.cot;
        } else if (withoutSpaces(given.go).empty()) {
            // nothing typed
        } else if (const std::optional<Decimal> value = docSoCap(given.go)) {
            // Columns run from the highest level down and the first that accepts the number wins.
            // A number that no column accepts leaves the criterion undecided without marking an
            // error.
            for (std::size_t c = 0; c < criterion.o.size(); ++c) {
                if (criterion.o[c] && nguongNhan(*criterion.o[c], *value, h)) {
                    decided = static_cast<int>(c);
                    break;
                }
            }
        } else {
            // Only text that is there but does not read as a number is an error; an empty field is
            // not.
            out.loi[k] = true;
        }
        out.quyetDinh[k] = decided;
        if (decided && (!out.cot || *decided < *out.cot)) {
            out.cot = decided;
            out.theo = k;
        }
    }
    return out;
}

std::optional<int> capCongTrinh(std::optional<int> phuLucI, std::optional<int> phuLucII)
{
    // The smaller column is the higher level: I (1) from one appendix and III (3) from the other
    // give I. With only one known, that one stands; with neither, the result is none.
    if (phuLucI && phuLucII) {
        return std::min(*phuLucI, *phuLucII);
    }
    return phuLucI ? phuLucI : phuLucII;
}

std::string moTaCapTheoMuc(const KetQuaCap& ketQua)
{
    // Without a decided column the fixed text for an undetermined level is shown.
    return ketQua.cot ? "Cấp theo mục này: " + std::string(tenCotCap(*ketQua.cot))
                      : std::string(kChuaXacDinhCap);
}

}  // namespace velor
