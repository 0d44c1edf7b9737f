/*
 * Pairs a project's materials with the lines of a price table and works out the new price of each.
 * Names and units are brought to one written form, on the table side when BangGiaVatLieu is built
 * and on the project side when goiYVatLieu searches, so both sides must go through the same
 * normalising functions. For each material dongLapGia reads the current price, asks goiYVatLieu
 * for candidates and a sure match, and stores that match as a reference. datTrangThai then turns
 * the reference into a line, factor, price and state.
 */
#include "core/prices/khop_gia_vl.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "core/document/json.h"
#include "core/formula/measure.h"
#include "core/norms/text_fold.h"
#include "core/number/number_text.h"

namespace velor {
namespace {

// The search resumes behind the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty: an empty pattern matches at any position and the loop
// would not end.
void replaceAll(std::string& text, std::string_view from, std::string_view to)
{
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

bool isAsciiLetterOrDigit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Replaces `from` where no letter follows it (a byte of a multi-byte letter counts as a letter).
void replaceAtWordEnd(std::string& text, std::string_view from, std::string_view to)
{
    // The loop header has no step because the two outcomes resume at different places: behind the
    // match that was left alone, or behind the inserted text.
    for (std::size_t at = text.find(from); at != std::string::npos;) {
        const std::size_t end = at + from.size();
        const bool followed = end < text.size() && (isAsciiLetterOrDigit(text[end]) ||
                                                    static_cast<unsigned char>(text[end]) >= 0x80);
        if (followed) {
            at = text.find(from, end);
            continue;
        }
        text.replace(at, from.size(), to);
        at = text.find(from, at + to.size());
    }
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// "pc 30", "pcb  40" -> "pc30", "pcb40" (the word starting at a word boundary).
std::string joinCementGrade(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t k = 0;
    while (k < text.size()) {
        const bool boundary = k == 0 || isBlank(text[k - 1]);
        if (boundary && text.compare(k, 2, "pc") == 0) {
            std::size_t end = k + 2;
            if (end < text.size() && text[end] == 'b') {
                ++end;
            }
            std::size_t digit = end;
            while (digit < text.size() && isBlank(text[digit])) {
                ++digit;
            }
            // At least one blank must separate the letters from the digit, so "pc30" falls through
            // to the plain copy. For "pcb  40", `end` is 3 and `digit` is 5: "pcb" is appended and
            // the copy goes on at "40".
            if (digit > end && digit < text.size() && isDigit(text[digit])) {
                out.append(text, k, end - k);
                k = digit;
                continue;
            }
        }
        out += text[k++];
    }
    return out;
}

// "1 x 2" -> "1x2".
std::string joinDimensions(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text[k] == 'x' && !out.empty()) {
            // The blanks before the x are already copied to `out`, while those after it are still
            // ahead in `text`, so each side is measured in a different string.
            std::size_t before = out.size();
            while (before > 0 && isBlank(out[before - 1])) {
                --before;
            }
            std::size_t after = k + 1;
            while (after < text.size() && isBlank(text[after])) {
                ++after;
            }
            // Both neighbours must be digits, which leaves an x inside or between ordinary words
            // untouched.
            if (before > 0 && isDigit(out[before - 1]) && after < text.size() &&
                isDigit(text[after])) {
                out.resize(before);
                out += 'x';
                // The loop's ++k then lands on the digit, which is copied as usual and can be the
                // left side of the next x: "1 x 2 x 3" becomes "1x2x3".
                k = after - 1;
                continue;
            }
        }
        out += text[k];
    }
    return out;
}

// The padding lets one pattern with a space on each side also match at the start and end of the
// text. Each search starts from the beginning because the space left by one removal may open the
// next match. The result keeps its padding, so the caller has to trim it.
std::string removeWords(std::string text, std::string_view words)
{
    std::string padded = " " + text + " ";
    const std::string wanted = " " + std::string(words) + " ";
    for (std::size_t at = padded.find(wanted); at != std::string::npos; at = padded.find(wanted)) {
        padded.replace(at, wanted.size(), " ");
    }
    return padded;
}

// Both units must already be in the chuanHoaDonVi form. Kg and tấn go together because
// quyDoiTuDong has a factor between them.
bool compatibleUnits(std::string_view a, std::string_view b)
{
    return a == b || (a == "kg" && b == "tấn") || (a == "tấn" && b == "kg");
}

std::string_view text(const json::Value& line, std::string_view key)
{
    return line.get(key).stringOr();
}

// The id and the price are left out of these fields; timLai turns to them when several lines agree
// on all six.
constexpr std::array<std::string_view, 6> kIdentity = {"ten",    "quyCach",    "donVi",
                                                       "khuVuc", "noiCungCap", "ghiChu"};

// thamChieuDong leaves out optional texts that are empty, so this comparison relies on an absent
// field reading the same as an empty one.
bool sameIdentity(const json::Value& a, const json::Value& b)
{
    return std::all_of(kIdentity.begin(), kIdentity.end(),
                       [&](std::string_view key) { return text(a, key) == text(b, key); });
}

// The word must be followed by the end of the name or a space: "que hàn" fits "que hàn 4mm" but
// not "que hàng". `rest` receives what follows the space and keeps its old value when the test
// fails.
bool startsWithWord(std::string_view name, std::string_view word, std::string& rest)
{
    if (!name.starts_with(word)) {
        return false;
    }
    if (name.size() == word.size()) {
        rest.clear();
        return true;
    }
    if (name[word.size()] != ' ') {
        return false;
    }
    rest = std::string(name.substr(word.size() + 1));
    return true;
}

std::optional<Decimal> priceOf(const json::Value& line)
{
    // A checked line holds its price as canonical text ("230000", "2159.9037").
    const std::string* typed = line.get("giaTruocThue").asString();
    return typed != nullptr ? Decimal::fromCanonical(*typed) : std::nullopt;
}

}  // namespace

// Blanks inside the unit go too, so "100 m3" and "100m3" compare equal. The spelling fixes at the
// end look at the whole unit: "md" becomes "m", but "100md" stays as it is.
std::string chuanHoaDonVi(std::string_view donVi)
{
    std::string out;
    for (const char c : lowerComposed(donVi)) {
        if (!isBlank(c)) {
            out += c;
        }
    }
    replaceAll(out, "³", "3");
    replaceAll(out, "²", "2");
    if (out == "lit") {
        return "lít";
    }
    if (out == "md") {
        return "m";
    }
    if (out == "tan") {
        return "tấn";
    }
    return out;
}

// The order of the steps matters. Spaces are collapsed first because removeWords looks for single
// spaces, and the last collapse and trim take away the padding it adds. "Đá  1 x 2 các loại" goes
// through "đá 1 x 2 các loại" and " đá 1 x 2 " to "đá 1x2".
std::string chuanHoaTen(std::string_view ten)
{
    std::string out = lowerComposed(ten);
    constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kTones = {{
        {"oà", "òa"},
        {"oá", "óa"},
        {"oả", "ỏa"},
        {"oã", "õa"},
        {"oạ", "ọa"},
        {"uỳ", "ùy"},
        {"uý", "úy"},
        {"uỷ", "ủy"},
        {"uỹ", "ũy"},
        {"uỵ", "ụy"},
    }};
    // Only an open syllable moves its tone: "hoà" is "hòa", but "thoát" and "loại" are already
    // written the one way, and moving their marks would break them.
    for (const auto& [from, to] : kTones) {
        replaceAtWordEnd(out, from, to);
    }
    out = collapseSpaces(out);
    out = joinCementGrade(out);
    out = removeWords(out, "các loại");
    out = joinDimensions(out);
    return std::string(trimmed(collapseSpaces(out)));
}

std::vector<std::string> tuCuaTen(std::string_view chuanHoa)
{
    return splitWords(chuanHoa);
}

// dongLapGia looks up remembered choices by this key, so a change to either normal form makes keys
// stored earlier stop matching.
std::string khoaVatLieu(std::string_view ten, std::string_view donVi)
{
    return chuanHoaTen(ten) + "|" + chuanHoaDonVi(donVi);
}

// Expects a name from chuanHoaTen, and the first rule that fits decides. goiYVatLieu splits the
// returned names into words without normalising them again, so the literals here must already be
// in normal form, such as "1x2" and not "1 x 2". A name may occur twice in a list, since the
// search drops repeated lines.
std::vector<std::string> bienTheTen(std::string_view ten)
{
    std::string rest;
    // A size after the name is kept: "đá dăm 1x2" is searched as "đá 1x2" and as "đá dăm 1x2".
    if (ten.starts_with("đá dăm ") && ten.size() > 8 &&
        isDigit(ten[std::string_view("đá dăm ").size()])) {
        rest = std::string(ten.substr(std::string_view("đá dăm ").size()));
        return {"đá " + rest, "đá dăm " + rest};
    }
    if (ten == "đá dăm") {
        return {"đá dăm", "đá 1x2", "đá 2x4", "đá 4x6"};
    }
    // timTheoTu demands the same first word, so a line that begins with "đá" can be reached only
    // through a variant that begins with it.
    if (ten.starts_with("cấp phối đá dăm")) {
        return {"đá cấp phối", "cấp phối đá dăm"};
    }
    // Whatever follows the kind of sand is dropped, so "cát vàng hạt to" is searched as "cát vàng"
    // and then under the broader sand names.
    for (const std::string_view word : {"vàng", "mịn", "đen", "xây", "trát"}) {
        if (startsWithWord(ten, "cát " + std::string(word), rest)) {
            return {"cát " + std::string(word),
                    "cát bê tông",
                    "cát tự nhiên",
                    "cát trát",
                    "cát xây",
                    "cát nghiền xây"};
        }
    }
    for (const std::string_view word : {"nền", "san lấp"}) {
        if (startsWithWord(ten, "cát " + std::string(word), rest)) {
            return {"cát " + std::string(word), "cát đắp", "cát san lấp", "cát nghiền đắp nền"};
        }
    }
    for (const std::string_view word : {"chỉ", "thẻ", "đất sét nung", "xây"}) {
        if (startsWithWord(ten, "gạch " + std::string(word), rest)) {
            return {"gạch " + std::string(word), "gạch nung", "gạch đặc", "gạch 2 lỗ"};
        }
    }
    // Diameters and grades after these heads are dropped. "cốt thép" needs the variants most of
    // all, as its own first word differs from that of lines beginning with "thép".
    for (const std::string_view head : {"thép tròn", "sắt tròn", "cốt thép"}) {
        if (startsWithWord(ten, head, rest)) {
            return {"thép tròn", "thép cuộn", "thép thanh vằn", "thép cây vằn"};
        }
    }
    if (startsWithWord(ten, "dây thép", rest)) {
        return {"dây thép buộc", "dây thép đen", "dây thép"};
    }
    // Only the bare word or a size after it counts: "đinh 5cm" becomes "đinh", while "đinh vít"
    // gets no variant here.
    if (ten == "đinh" ||
        (ten.starts_with("đinh ") && ten.size() > std::string_view("đinh ").size() &&
         isDigit(ten[std::string_view("đinh ").size()]))) {
        return {"đinh"};
    }
    if (startsWithWord(ten, "que hàn", rest)) {
        return {"que hàn"};
    }
    for (const std::string_view head : {"bi tum", "bitum", "nhựa đường", "nhựa bitum"}) {
        if (startsWithWord(ten, head, rest)) {
            return {"nhựa đường"};
        }
    }
    for (const std::string_view kind : {"pvc", "hdpe", "ppr"}) {
        if (startsWithWord(ten, "ống nhựa " + std::string(kind), rest)) {
            return {"ống nhựa " + std::string(kind), "ống " + std::string(kind)};
        }
    }
    for (const std::string_view head : {"dây điện", "dây dẫn điện"}) {
        if (startsWithWord(ten, head, rest)) {
            return {"dây điện"};
        }
    }
    return {};
}

// Lines in other units return false before their packing is read. quyDoiTuDong and goiYVatLieu
// both ask this, so a change here affects the conversion as well as the sure match.
bool laDongDongGoi(const json::Value& line)
{
    const std::string unit = chuanHoaDonVi(text(line, "donVi"));
    if (unit != "kg" && unit != "lít") {
        return false;
    }
    constexpr std::array<std::string_view, 9> kPacks = {"thùng", "lon", "can", "phuy", "xô",
                                                        "hộp",   "bao", "túi", "bộ"};
    for (const std::string& word : splitWords(text(line, "quyCach"))) {
        if (std::find(kPacks.begin(), kPacks.end(), word) != kPacks.end()) {
            return true;
        }
    }
    return false;
}

// The factor multiplies the table price: for a material in kg and a line at 15000000 per tấn,
// "0,001" gives 15000 per kg. It is returned as text with a decimal comma, the form datTrangThai
// passes to numberValue.
std::optional<std::string> quyDoiTuDong(std::string_view donViVatLieu, const json::Value& line)
{
    if (laDongDongGoi(line)) {
        return std::nullopt;
    }
    const std::string material = chuanHoaDonVi(donViVatLieu);
    const std::string table = chuanHoaDonVi(text(line, "donVi"));
    if (material == table) {
        return "1";
    }
    if (material == "kg" && table == "tấn") {
        return "0,001";
    }
    if (material == "tấn" && table == "kg") {
        return "1000";
    }
    return std::nullopt;
}

// The line number k ties everything together: texts_, units_ and prices_ get one entry per line of
// dong_, in the same order, and the index is built in that order too. A line must not be skipped
// here, or the results of a search would point at the wrong unit and price. Without a "gia" array
// the table is simply empty.
BangGiaVatLieu::BangGiaVatLieu(json::Value duLieu) : duLieu_(std::move(duLieu))
{
    if (const json::Array* lines = duLieu_.get("gia").asArray()) {
        dong_ = *lines;
    }
    texts_.reserve(dong_.size());
    for (const json::Value& line : dong_) {
        std::string both(text(line, "ten"));
        both += ' ';
        both += text(line, "quyCach");
        texts_.push_back(chuanHoaTen(both));
        units_.push_back(chuanHoaDonVi(text(line, "donVi")));
        // A price that can't be read is stored as zero, which keeps prices_ in step with the
        // lines.
        prices_.push_back(priceOf(line).value_or(Decimal()));
    }
    std::vector<SearchIndex::Item> items;
    items.reserve(texts_.size());
    for (std::size_t k = 0; k < texts_.size(); ++k) {
        items.push_back({texts_[k], {}, static_cast<std::int32_t>(k)});
    }
    index_ = SearchIndex(items, false);
}

std::vector<std::uint32_t> BangGiaVatLieu::timTheoTu(std::span<const std::string> tokens,
                                                     std::string_view donVi) const
{
    if (tokens.empty()) {
        return {};
    }
    std::vector<std::span<const std::uint32_t>> postings;
    for (const std::string& token : tokens) {
        postings.push_back(index_.itemsWithWord(token));
        // One word that occurs in no line settles the search, since a hit must contain each of the
        // words.
        if (postings.back().empty()) {
            return {};
        }
    }
    const auto rarest =
        std::min_element(postings.begin(), postings.end(),
                         [](const auto& a, const auto& b) { return a.size() < b.size(); });
    const std::string unit = chuanHoaDonVi(donVi);
    std::vector<std::uint32_t> out;
    for (const std::uint32_t line : *rarest) {
        if (index_.firstWord(line) != tokens.front() || !compatibleUnits(unit, units_[line])) {
            continue;
        }
        // The binary search needs each word's list in ascending line order.
        const bool all = std::all_of(postings.begin(), postings.end(), [&](const auto& list) {
            return std::binary_search(list.begin(), list.end(), line);
        });
        if (all) {
            out.push_back(line);
        }
    }
    return out;
}

// The price takes no part in the comparison with the reference, so a line is still found after its
// price has changed.
std::optional<std::uint32_t> BangGiaVatLieu::timLai(const json::Value& reference) const
{
    std::vector<std::uint32_t> same;
    for (std::uint32_t k = 0; k < dong_.size(); ++k) {
        if (sameIdentity(dong_[k], reference)) {
            same.push_back(k);
        }
    }
    if (same.empty()) {
        return std::nullopt;
    }
    if (same.size() == 1) {
        return same.front();
    }
    // Lines that agree on the identifying fields but not on the price are ambiguous, and no match
    // is better than an arbitrary price.
    const bool onePrice = std::all_of(same.begin(), same.end(), [&](std::uint32_t k) {
        return prices_[k] == prices_[same.front()];
    });
    if (!onePrice) {
        return std::nullopt;
    }
    for (const std::uint32_t k : same) {
        if (dong_[k].get("id") == reference.get("id")) {
            return k;
        }
    }
    return same.front();
}

// The price is deliberately absent from the reference; datTrangThai reads it from the table line.
// An empty factor isn't written either, which makes datTrangThai fall back on the automatic
// conversion.
json::Value thamChieuDong(const json::Value& line, std::string_view quyDoi)
{
    json::ObjectBuilder out;
    out.add("id", line.get("id")).add("ten", line.get("ten")).add("donVi", line.get("donVi"));
    for (const std::string_view key : {"quyCach", "khuVuc", "noiCungCap", "ghiChu"}) {
        if (!text(line, key).empty()) {
            out.add(key, line.get(key));
        }
    }
    if (!quyDoi.empty()) {
        out.add("quyDoi", std::string(quyDoi));
    }
    return out.build();
}

GoiYVatLieu goiYVatLieu(const BangGiaVatLieu& bang, std::string_view ten, std::string_view donVi,
                        std::string_view khuVuc, const json::Value& daNho)
{
    GoiYVatLieu out;
    const std::string name = chuanHoaTen(ten);
    std::vector<std::string> tokens = tuCuaTen(name);
    const std::vector<std::string> variants = bienTheTen(name);
    std::vector<std::uint32_t> found;
    // Adds the hits of one search to `found` without repeats, as the name and its variants often
    // lead to the same lines.
    const auto search = [&](std::span<const std::string> words) {
        for (const std::uint32_t k : bang.timTheoTu(words, donVi)) {
            if (std::find(found.begin(), found.end(), k) == found.end()) {
                found.push_back(k);
            }
        }
    };
    std::vector<std::string> words = tokens;
    while (true) {
        search(words);
        for (const std::string& variant : variants) {
            search(tuCuaTen(variant));
        }
        // Trailing words are dropped one by one until something is found, but a search never goes
        // below two words by shortening: "xi măng pcb40 hà tiên" may shrink to "xi măng" and no
        // further.
        if (!found.empty() || words.size() <= 2) {
            break;
        }
        words.pop_back();
    }
    // A line without an area fits any area, and an empty `khuVuc` lets each line through. If
    // nothing fits, the candidates from other areas are offered instead of none.
    std::vector<std::uint32_t> inArea;
    for (const std::uint32_t k : found) {
        const std::string_view area = text(bang.line(k), "khuVuc");
        if (area.empty() || khuVuc.empty() || area == khuVuc) {
            inArea.push_back(k);
        }
    }
    out.ungVien = inArea.empty() ? found : inArea;
    // A stable sort keeps lines of equal price in the order they were found. An unreadable price
    // counts as zero.
    std::stable_sort(out.ungVien.begin(), out.ungVien.end(), [&](std::uint32_t a, std::uint32_t b) {
        return priceOf(bang.line(a)).value_or(Decimal()) <
               priceOf(bang.line(b)).value_or(Decimal());
    });

    // A remembered match comes before the rules for a sure match below: neither the unit nor the
    // packing is tested again, and the line need not be among the candidates.
    if (daNho.isObject()) {
        std::optional<std::uint32_t> again;
        const std::string_view area = text(daNho, "khuVuc");
        // When the remembered area differs from the wanted one, the same line is first looked for
        // in the wanted area, and only then where it was chosen.
        if (!khuVuc.empty() && !area.empty() && area != khuVuc) {
            again = bang.timLai(json::setIn(daNho, {"khuVuc"}, json::Value(std::string(khuVuc))));
        }
        if (!again) {
            again = bang.timLai(daNho);
        }
        if (again) {
            out.chac = again;
            out.quyDoi = std::string(text(daNho, "quyDoi"));
            return out;
        }
    }
    // A name of one word is too general for an automatic match; its candidates are still returned.
    if (out.ungVien.empty() || tokens.size() < 2) {
        return out;
    }
    const json::Value& first = bang.line(out.ungVien.front());
    // Candidates may differ in area, supplier or note, but must agree on name, specification, unit
    // and price, so that picking the first one can't change the price.
    const bool alike = std::all_of(out.ungVien.begin(), out.ungVien.end(), [&](std::uint32_t k) {
        const json::Value& line = bang.line(k);
        return text(line, "ten") == text(first, "ten") &&
               text(line, "quyCach") == text(first, "quyCach") &&
               text(line, "donVi") == text(first, "donVi") && priceOf(line) == priceOf(first);
    });
    // The line's name must begin with the material's full word list, not the shortened one. "xi
    // măng pcb40" accepts "xi măng pcb40 hà tiên", whereas a line found through fewer words or
    // another name usually stays a mere suggestion.
    const std::vector<std::string> lineTokens = tuCuaTen(chuanHoaTen(text(first, "ten")));
    const bool prefix = lineTokens.size() >= tokens.size() &&
                        std::equal(tokens.begin(), tokens.end(), lineTokens.begin());
    if (alike && prefix && !laDongDongGoi(first)) {
        out.chac = out.ungVien.front();
    }
    return out;
}

std::optional<Decimal> giaDong(const json::Value& line)
{
    return priceOf(line);
}

// The caller must have set `khop`, `vatLieu` and `giaHienTai`; the remaining results are cleared
// first, so a row can be evaluated again after its match changes. A given `dong` must be a line
// number of this table and is taken without comparing it to `khop`.
void datTrangThai(DongLapGia& row, const BangGiaVatLieu& bang, std::optional<std::uint32_t> dong)
{
    row.dong.reset();
    row.quyDoi.clear();
    row.giaMoi.reset();
    if (row.khop.isNull()) {
        row.trangThai = "chua-chon";
        return;
    }
    row.dong = dong ? dong : bang.timLai(row.khop);
    if (!row.dong) {
        row.trangThai = "mat-dong";
        return;
    }
    const json::Value& line = bang.line(*row.dong);
    row.quyDoi = std::string(text(row.khop, "quyDoi"));
    if (row.quyDoi.empty()) {
        row.quyDoi = quyDoiTuDong(row.vatLieu.donVi, line).value_or(std::string());
    }
    const std::optional<Decimal> factor = numberValue(row.quyDoi);
    const std::optional<Decimal> price = priceOf(line);
    // The price stays unset when the factor is missing, zero or negative, or when the line has no
    // readable price; each of these ends in "thieu-quy-doi".
    if (factor && price && *factor > Decimal()) {
        row.giaMoi = roundPlaces(*price * *factor, 0);
    }
    if (!row.giaMoi) {
        row.trangThai = "thieu-quy-doi";
    } else if (row.giaHienTai && *row.giaMoi == *row.giaHienTai) {
        row.trangThai = "giu";
    } else {
        row.trangThai = "doi";
    }
}

std::vector<DongLapGia> dongLapGia(const json::Value& duAn, const BangGiaVatLieu& bang,
                                   std::span<const VatLieuCanGia> vatLieu, std::string_view khuVuc,
                                   const json::Value& daNhoTinh)
{
    std::vector<DongLapGia> rows;
    for (const VatLieuCanGia& material : vatLieu) {
        DongLapGia row;
        row.vatLieu = material;
        const std::string_view published = duAn.get("giaThongBao").get(material.ma).stringOr();
        const std::optional<Decimal> publishedValue = numberValue(published);
        const std::optional<Decimal> base =
            numberValue(duAn.get("gia").get(material.ma).stringOr());
        // The published price goes before the project's base price. It must be set before
        // datTrangThai runs, which compares it with the new price to choose between "giu" and
        // "doi".
        row.giaHienTai = publishedValue ? publishedValue : base;
        // The match stored in the project wins over the remembered choice of the province, which
        // is consulted only when the project has none.
        const json::Value& kept = json::getIn(duAn, {"giaVL", "khop", material.ma});
        const json::Value& remembered =
            kept.isObject() ? kept : daNhoTinh.get(khoaVatLieu(material.ten, material.donVi));
        const GoiYVatLieu suggestions =
            goiYVatLieu(bang, material.ten, material.donVi, khuVuc, remembered);
        row.soUngVien = suggestions.ungVien.size();
        const std::string_view applied =
            json::getIn(duAn, {"giaVL", "daAp", material.ma, "gia"}).stringOr();
        // A published price typed by hand (not the one an applied table wrote) is kept.
        const bool typedByHand = publishedValue.has_value() && applied != published;
        // A sure match gets a fresh reference built from the current line, so the id and area
        // follow the table. A price typed by hand skips both this branch and the next: `khop`
        // stays null and the state is "chua-chon", though the candidates are still counted.
        if (!typedByHand && suggestions.chac) {
            const json::Value& line = bang.line(*suggestions.chac);
            row.khop = thamChieuDong(line, suggestions.quyDoi);
            datTrangThai(row, bang, suggestions.chac);
        } else if (kept.isObject() && !typedByHand) {
            row.khop = kept;  // the document's match, whose line the table no longer has
            datTrangThai(row, bang);
        } else {
            datTrangThai(row, bang);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace velor
