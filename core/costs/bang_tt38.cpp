/*
 * Turns the embedded rate text into in-memory tables once and answers rate lookups by
 * interpolating between scale points. docBangTt38 parses the text into four maps keyed by table or
 * kind, and bangTt38 keeps the result for the rest of the program. A lookup picks a map, finds the
 * table, lets dongCua choose the row and passes points and cells to noiSuy. A miss on the way
 * (unknown table, unknown row, row without values) comes back as none, so callers can tell it from
 * a rate of zero.
 */
#include "core/costs/bang_tt38.h"

#include "core/document/json.h"

namespace velor::embedded {
std::string_view tyLeTt38();
}

namespace velor {

namespace {

// The position of a level is also the position of its cell in each line of a stored design table,
// so the order here must match the data.
const std::vector<std::string_view> kCap = {"dac-biet", "I", "II", "III", "IV"};

// Reads canonical decimal text only; a value that is not a JSON string gives none.
std::optional<Decimal> number(const json::Value& v)
{
    const std::string* text = v.asString();
    return text != nullptr ? Decimal::fromCanonical(*text) : std::nullopt;
}

std::vector<std::optional<Decimal>> numbers(const json::Value& list)
{
    // An unreadable item is kept as none instead of being skipped, so cell i still belongs to
    // scale point i.
    std::vector<std::optional<Decimal>> out;
    if (const json::Array* items = list.asArray()) {
        for (const json::Value& item : *items) {
            out.push_back(number(item));
        }
    }
    return out;
}

BangMoc table(const json::Value& v)
{
    BangMoc out;
    out.ten = v.get("bang").isString() ? v.get("bang").stringOr() : v.get("ten").stringOr();
    for (const std::optional<Decimal>& point : numbers(v.get("moc"))) {
        // An unreadable point becomes 0 rather than being left out, which would shift every later
        // cell of the rows by one point.
        out.moc.push_back(point.value_or(Decimal(0)));
    }
    if (const json::Object* rows = v.get("dong").asObject()) {
        for (const auto& entry : *rows) {
            out.dong.emplace(std::string(entry.key), numbers(entry.value));
        }
    }
    if (const json::Object* kinds = v.get("theoLoai").asObject()) {
        for (const auto& entry : *kinds) {
            out.theoLoai.emplace(std::string(entry.key), entry.value.stringOr());
        }
    }
    out.toiThieu = number(v.get("toiThieu"));
    out.toiDa = number(v.get("toiDa"));
    return out;
}

// A design table stored point by point (one cell per level) turned into one row per level.
BangMoc designTable(const json::Value& v, const std::vector<Decimal>& points)
{
    // Turns the table on its side: the lines of "o" follow the points, the cells in a line follow
    // kCap. With two points and lines [a, b] and [c, d], row "dac-biet" becomes {a, c} and row "I"
    // becomes {b, d}.
    BangMoc out;
    out.ten = v.get("bang").stringOr();
    out.moc = points;
    const json::Array* lines = v.get("o").asArray();
    for (std::size_t level = 0; level < kCap.size(); ++level) {
        std::vector<std::optional<Decimal>> row;
        if (lines != nullptr) {
            for (const json::Value& line : *lines) {
                const json::Array* cells = line.asArray();
                row.push_back(cells != nullptr && level < cells->size() ? number((*cells)[level])
                                                                        : std::nullopt);
            }
        }
        // Pads with none or cuts, so that a row has exactly one cell per point. Without "o" the
        // row is all none and a lookup in it finds nothing.
        row.resize(points.size());
        out.dong.emplace(std::string(kCap[level]), std::move(row));
    }
    return out;
}

void tables(const json::Value& v, std::map<std::string, BangMoc, std::less<>>& into)
{
    if (const json::Object* all = v.asObject()) {
        for (const auto& entry : *all) {
            into.emplace(std::string(entry.key), table(entry.value));
        }
    }
}

const BangMoc* find(const std::map<std::string, BangMoc, std::less<>>& in, std::string_view key)
{
    const auto it = in.find(key);
    return it != in.end() ? &it->second : nullptr;
}

// Accepts the null that find gives for an unknown table, so callers can nest the two calls without
// a check between them.
std::optional<Decimal> look(const BangMoc* table, std::string_view row, const Decimal& coSo)
{
    if (table == nullptr) {
        return std::nullopt;
    }
    const auto* values = table->dongCua(row);
    return values != nullptr ? noiSuy(table->moc, *values, coSo) : std::nullopt;
}

}  // namespace

// The order sets the priority: a row of the kind's own, then the one theoLoai maps it to, then
// "*". A mapping to a row that does not exist falls through to "*".
const std::vector<std::optional<Decimal>>* BangMoc::dongCua(std::string_view loai) const
{
    if (const auto own = dong.find(loai); own != dong.end()) {
        return &own->second;
    }
    if (const auto mapped = theoLoai.find(loai); mapped != theoLoai.end()) {
        if (const auto row = dong.find(mapped->second); row != dong.end()) {
            return &row->second;
        }
    }
    if (const auto shared = dong.find("*"); shared != dong.end()) {
        return &shared->second;
    }
    return nullptr;
}

BangTt38 docBangTt38(std::string_view bytes)
{
    BangTt38 out;
    const json::Parsed parsed = json::parse(bytes);
    // The format mark is checked before anything is read; other text gives empty maps, and then
    // every lookup gives none.
    if (!parsed.value || parsed.value->get("dinhDang").stringOr() != "ty-le-tt38/1") {
        return out;
    }
    const json::Value& v = *parsed.value;
    tables(v.get("bangTyLe"), out.tyLe);
    tables(v.get("bangPhi"), out.phi);
    tables(v.get("bangQuyetToan"), out.quyetToan);
    const json::Value& design = v.get("bangThietKe");
    // One list of points serves all design tables, whatever the kind or the design step.
    std::vector<Decimal> points;
    for (const std::optional<Decimal>& point : numbers(design.get("moc"))) {
        points.push_back(point.value_or(Decimal(0)));
    }
    if (const json::Object* kinds = design.get("theoLoai").asObject()) {
        for (const auto& entry : *kinds) {
            BangThietKe t;
            t.kt = designTable(entry.value.get("kt"), points);
            t.bvtc = designTable(entry.value.get("bvtc"), points);
            t.phanBvtc = number(design.get("phanBvtc").get(entry.key)).value_or(Decimal(0));
            out.thietKe.emplace(std::string(entry.key), std::move(t));
        }
    }
    return out;
}

const BangTt38& bangTt38()
{
    // Built on the first call; the pointers and references that the lookups take into it stay
    // valid because it is never changed afterwards.
    static const BangTt38 tables = docBangTt38(embedded::tyLeTt38());
    return tables;
}

std::optional<Decimal> noiSuy(std::span<const Decimal> moc,
                              std::span<const std::optional<Decimal>> giaTri, const Decimal& coSo)
{
    std::vector<std::pair<Decimal, Decimal>> points;
    for (std::size_t i = 0; i < moc.size() && i < giaTri.size(); ++i) {
        if (giaTri[i]) {
            // Leaving out an empty cell joins its neighbours: with points 10, 20, 50 and no value
            // at 20, the line runs straight from 10 to 50.
            points.emplace_back(moc[i], *giaTri[i]);
        }
    }
    if (points.empty()) {
        return std::nullopt;
    }
    // The base is in đồng, the points are in billions of đồng.
    const Decimal x = coSo / Decimal(1'000'000'000);
    if (x <= points.front().first) {
        return points.front().second;
    }
    // The points must ascend. On reaching i, x is already known to be above point i - 1, so p1 is
    // greater than p0 and the division cannot be by zero. Points 10 and 20 with values 2 and 1
    // give, for x = 15, 2 - (2 - 1) / 10 * 5 = 1.5.
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (x <= points[i].first) {
            const auto& [p0, v0] = points[i - 1];
            const auto& [p1, v1] = points[i];
            return v0 - (v0 - v1) / (p1 - p0) * (x - p0);
        }
    }
    return points.back().second;
}

std::optional<Decimal> traBangTyLe(std::string_view bang, std::string_view loai,
                                   const Decimal& coSo)
{
    return look(find(bangTt38().tyLe, bang), loai, coSo);
}

std::optional<Decimal> traTyLeThietKe(std::string_view kieu, std::string_view loai,
                                      std::string_view cap, const Decimal& coSo)
{
    const auto it = bangTt38().thietKe.find(loai);
    if (it == bangTt38().thietKe.end()) {
        return std::nullopt;
    }
    const BangThietKe& t = it->second;
    if (kieu == "bvtc") {
        return look(&t.bvtc, cap, coSo);
    }
    const std::optional<Decimal> technical = look(&t.kt, cap, coSo);
    // Drawings made after a technical design have no table of their own: a technical rate of 2 and
    // a share of 0.55 give 1.1.
    if (kieu == "bvtc3b" && technical) {
        return *technical * t.phanBvtc;
    }
    // An unknown kieu gives none, even though the technical rate was found.
    return kieu == "kt" || kieu == "bvtc3b" ? technical : std::nullopt;
}

std::optional<Decimal> traPhi(std::string_view bang, std::string_view loai, const Decimal& coSo)
{
    return look(find(bangTt38().phi, bang), loai, coSo);
}

std::optional<Decimal> traQuyetToan(std::string_view bang, const Decimal& coSo)
{
    // These tables are not split by kind, so the shared row is asked for directly.
    return look(find(bangTt38().quyetToan, bang), "*", coSo);
}

}  // namespace velor
