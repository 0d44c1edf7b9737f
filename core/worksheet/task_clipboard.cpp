/*
 * Copies a block of rows with the prices of its provisional resources, removes a block, and pastes
 * a copy as new rows. The copy carries its own prices, so a paste does not need the source rows to
 * be there still; for a cut, chepKhoi has to run before xoaKhoiDong. A paste draws new ids, points
 * references and heading links between pasted rows at them, then moves provisional resources to
 * unused numbers. Rows go in through doiDongHangMuc, and the prices are written after it.
 */
#include "core/worksheet/task_clipboard.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>

#include "core/document/ids.h"
#include "core/document/rows.h"
#include "core/worksheet/row_commands.h"
#include "core/worksheet/row_fields.h"

namespace velor {
namespace {

constexpr std::size_t npos = static_cast<std::size_t>(-1);
constexpr std::string_view kGroupNames[] = {"VL", "NC", "M"};

// The provisional resource keys of a row, by group.
std::vector<std::pair<std::size_t, std::string_view>> provisionalKeys(const json::Value& row)
{
    // The keys are views into the row's own text, so the row must outlive the list. Without
    // provisional resources the list is empty, which danKhoi takes as nothing to renumber.
    std::vector<std::pair<std::size_t, std::string_view>> keys;
    const json::Value& resources = row.get("vatTuTT");
    for (std::size_t g = 0; g < 3; ++g) {
        const std::string_view key = resources.get(kGroupKeys[g]).stringOr();
        if (!key.empty()) {
            keys.emplace_back(g, key);
        }
    }
    return keys;
}

// Every string in the value with "{<old id>!" replaced by "{<new id>!", so that references
// between pasted rows name the pasted rows.
json::Value renamedReferences(const json::Value& value,
                              const std::unordered_map<std::string, std::string>& ids)
{
    if (const std::string* text = value.asString()) {
        if (text->find('{') == std::string::npos) {
            return value;
        }
        std::string out;
        std::size_t at = 0;
        bool changed = false;
        while (at < text->size()) {
            const std::size_t open = text->find('{', at);
            const std::size_t bang =
                open == std::string::npos ? std::string::npos : text->find('!', open);
            if (bang == std::string::npos) {
                break;
            }
            // The id is what lies between '{' and '!'. With a renamed to c, "{a!kl}+{b!x}" becomes
            // "{c!kl}+{b!x}": an id that is not in the map stays as written.
            const auto found = ids.find(text->substr(open + 1, bang - open - 1));
            out.append(*text, at, open + 1 - at);
            if (found != ids.end()) {
                out += found->second;
                changed = true;
            } else {
                out.append(*text, open + 1, bang - open - 1);
            }
            // The search goes on in the input, not in the output, so with a renamed to b and b to
            // c, a reference to a ends as b and is not renamed twice.
            at = bang;
        }
        out.append(*text, at, std::string::npos);
        return changed ? json::Value(std::move(out)) : value;
    }
    if (const json::Object* object = value.asObject()) {
        // Member names stay as they are; the recursion reaches texts inside nested objects and
        // lists.
        return object->mapValues([&](std::string_view, const json::Value& member) {
            return renamedReferences(member, ids);
        });
    }
    if (const json::Array* array = value.asArray()) {
        json::Array out = *array;
        for (std::size_t i = 0; i < array->size(); ++i) {
            out = out.set(i, renamedReferences((*array)[i], ids));
        }
        return out;
    }
    return value;
}

int highestInKeys(const json::Value& prices)
{
    int highest = 0;
    if (const json::Object* map = prices.asObject()) {
        for (const auto& [key, value] : *map) {
            // A key that is not a provisional one counts as 0, so ordinary prices do not affect
            // the number.
            highest = std::max(highest, soCuaKhoaTamTinh(key).value_or(0));
        }
    }
    return highest;
}

// One row after renumbering, with the price maps passed in plus the row's new entries, ready to be
// handed on to the next row.
struct Renumbered {
    json::Value row;
    json::Object gia;
    json::Object giaThongBao;
};

// The pasted row with its provisional resources under the number `so`, its overrides moved with
// them, and the copied prices under the new keys.
Renumbered renumbered(const json::Value& row, int so, const BanChepCongTac& banChep,
                      json::Object gia, json::Object giaThongBao)
{
    // This and the next line need a row object whose vatTuTT is an object too. That holds when
    // provisionalKeys(row) is not empty, which danKhoi tests before calling.
    json::Object fields = *row.asObject();
    json::Object resources = *row.get("vatTuTT").asObject();
    json::Object overrides;
    if (const json::Object* old = row.get("haoPhiSua").asObject()) {
        overrides = *old;
    }
    for (const auto& [g, oldKey] : provisionalKeys(row)) {
        // One number serves all groups of the row: with so = 13, its VL and M resources become
        // "TT.VL013" and "TT.M013".
        const std::string newKey = khoaTamTinh(kGroupNames[g], so);
        resources = resources.set(kGroupKeys[g], newKey);
        // The price comes from the copy, whatever the document holds by now. An entry under the
        // old key stays in the map, since other rows may still use it.
        if (const json::Value* price = banChep.gia.find(oldKey)) {
            gia = gia.set(newKey, *price);
        }
        if (const json::Value* price = banChep.giaThongBao.find(oldKey)) {
            giaThongBao = giaThongBao.set(newKey, *price);
        }
        if (const json::Value* consumption = overrides.find(oldKey)) {
            // Copied out first, because consumption points into overrides, which the next line
            // replaces.
            const json::Value moved = *consumption;
            overrides = overrides.erase(oldKey).set(newKey, moved);
        }
    }
    fields = fields.set("vatTuTT", resources);
    if (fields.contains("haoPhiSua")) {
        fields = fields.set("haoPhiSua", overrides);
    }
    return {fields, std::move(gia), std::move(giaThongBao)};
}

}  // namespace

std::optional<int> soCuaKhoaTamTinh(std::string_view khoa)
{
    if (!khoa.starts_with("TT.")) {
        return std::nullopt;
    }
    khoa.remove_prefix(3);
    for (const std::string_view group : kGroupNames) {
        // No group name is the start of another, so the first match decides. "TT.VL012" gives 12,
        // while a bare "TT.VL" has no digits and gives none.
        if (khoa.starts_with(group) && khoa.size() > group.size()) {
            const std::string_view digits = khoa.substr(group.size());
            int number = 0;
            const auto [end, error] =
                std::from_chars(digits.data(), digits.data() + digits.size(), number);
            // The number has to run to the end of the key and fit an int: "TT.NC12a" and an
            // overflowing number both give none.
            if (error == std::errc() && end == digits.data() + digits.size()) {
                return number;
            }
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::string khoaTamTinh(std::string_view nhom, int so)
{
    std::string digits = std::to_string(so);
    // Three digits are a minimum, not a limit: 7 gives "007" and 1234 stays "1234", and
    // soCuaKhoaTamTinh reads both back.
    if (digits.size() < 3) {
        digits.insert(0, 3 - digits.size(), '0');
    }
    return "TT." + std::string(nhom) + digits;
}

// Looks at the price maps and at the rows of all work items: a resource without a price is named
// only in its row, and a price can outlive its row because xoaKhoiDong removes no prices. Gives 0
// when there is none, so the first number a paste hands out is 1.
int soTamTinhLonNhat(const json::Value& duAn)
{
    int highest = std::max(highestInKeys(duAn.get("gia")), highestInKeys(duAn.get("giaThongBao")));
    if (const json::Array* items = duAn.get("hangMuc").asArray()) {
        for (const json::Value& item : *items) {
            if (const json::Array* rows = item.get("dong").asArray()) {
                for (const json::Value& row : *rows) {
                    for (const auto& [g, key] : provisionalKeys(row)) {
                        highest = std::max(highest, soCuaKhoaTamTinh(key).value_or(0));
                    }
                }
            }
        }
    }
    return highest;
}

BanChepCongTac chepKhoi(const json::Value& duAn, std::string_view hangMucId,
                        std::string_view dongId)
{
    BanChepCongTac banChep;
    const json::Array rows = dongHangMuc(duAn, hangMucId);
    const std::size_t at = viTriCuaDong(rows, dongId);
    // A subtotal row alone is the program's: copied or cut it would only be made again.
    if (at == npos || rowKind(rows[at]) == kSubtotal) {
        return banChep;
    }
    const KhoiDong block = khoiDong(rows, at);
    const json::Value& gia = duAn.get("gia");
    const json::Value& giaThongBao = duAn.get("giaThongBao");
    for (std::size_t i = block.dau; i < block.cuoi; ++i) {
        banChep.dong.push_back(rows[i]);
        for (const auto& [g, key] : provisionalKeys(rows[i])) {
            // A key without a price is left out of the copy, and the pasted resource then gets no
            // price either.
            if (const json::Value* price = gia.asObject() ? gia.asObject()->find(key) : nullptr) {
                banChep.gia = banChep.gia.set(key, *price);
            }
            if (const json::Value* price =
                    giaThongBao.asObject() ? giaThongBao.asObject()->find(key) : nullptr) {
                banChep.giaThongBao = banChep.giaThongBao.set(key, *price);
            }
        }
    }
    return banChep;
}

json::Value xoaKhoiDong(const json::Value& duAn, std::string_view hangMucId,
                        std::string_view dongId)
{
    return doiDongHangMuc(duAn, hangMucId, [&](const json::Array& rows) {
        const std::size_t at = viTriCuaDong(rows, dongId);
        // The same refusal as in chepKhoi, so a cut does not remove a row that was not copied.
        if (at == npos || rowKind(rows[at]) == kSubtotal) {
            return rows;
        }
        // Unlike in xoaDong, a heading takes its whole section with it.
        const KhoiDong block = khoiDong(rows, at);
        json::Array out = rows;
        for (std::size_t i = block.cuoi; i > block.dau; --i) {
            out = out.erase(i - 1);
        }
        return out;
    });
}

KetQuaDan danKhoi(const json::Value& duAn, std::string_view hangMucId, std::string_view dongId,
                  const BanChepCongTac& banChep)
{
    KetQuaDan result{duAn, {}};
    // Without the work item the function below would not run and there would be no first pasted
    // row, so the document comes back as it was with dongDau empty.
    if (banChep.empty() || timHangMuc(duAn, hangMucId).isNull()) {
        return result;
    }
    json::Object gia;
    if (const json::Object* old = duAn.get("gia").asObject()) {
        gia = *old;
    }
    json::Object giaThongBao;
    if (const json::Object* old = duAn.get("giaThongBao").asObject()) {
        giaThongBao = *old;
    }
    // Found once for the whole document; each pasted row with provisional resources then adds one.
    // With 12 as the highest, two such rows get 13 and 14.
    int nextNumber = soTamTinhLonNhat(duAn);
    bool provisional = false;
    std::string firstId;
    json::Value changed = doiDongHangMuc(duAn, hangMucId, [&](const json::Array& rows) {
        std::unordered_map<std::string, std::string> ids;
        std::vector<std::string> taken;
        // The pasted rows are not in rows while ids are drawn, so the ids given earlier in this
        // paste have to be checked as well.
        auto isTaken = [&](std::string_view id) {
            return viTriCuaDong(rows, id) != npos ||
                   std::find(taken.begin(), taken.end(), id) != taken.end();
        };
        // All new ids are drawn before a row is rewritten, because a row may refer to one pasted
        // after it.
        for (const json::Value& row : banChep.dong) {
            std::string id = newId(isTaken);
            taken.push_back(id);
            ids.emplace(std::string(row.get("id").stringOr()), std::move(id));
        }
        const std::size_t at = viTriCuaDong(rows, dongId);
        std::size_t insertAt = rows.size();
        if (at != npos) {
            // Lines go right below the given row, which for a task is the top of its lines.
            // Anything else goes after the row's block, so that a task is not parted from its
            // lines.
            insertAt =
                rowKind(banChep.dong.front()) == kMeasurement ? at + 1 : khoiDong(rows, at).cuoi;
        }
        json::Array out = rows;
        std::size_t index = 0;
        for (const json::Value& copied : banChep.dong) {
            const json::Object* fields = copied.asObject();
            if (fields == nullptr) {
                continue;
            }
            // The hidden mark is dropped, so a copy of hidden rows is pasted visible.
            json::Object row = fields->set("id", taken[index]).erase("an");
            // The heading link names another row by id. It is kept, under the new id, only when
            // that row was pasted too; otherwise it would tie the pasted row to one outside the
            // copy.
            if (const auto named = ids.find(std::string(row.get("dauMuc").stringOr()));
                named != ids.end()) {
                row = row.set("dauMuc", named->second);
            } else {
                row = row.erase("dauMuc");
            }
            json::Value pasted = renamedReferences(row, ids);
            if (!provisionalKeys(pasted).empty()) {
                // The price maps go in with the entries of earlier pasted rows and come back with
                // this row's added, so they have to be taken over before the next row.
                Renumbered next = renumbered(pasted, ++nextNumber, banChep, gia, giaThongBao);
                pasted = std::move(next.row);
                gia = std::move(next.gia);
                giaThongBao = std::move(next.giaThongBao);
                provisional = true;
            }
            out = out.insert(insertAt + index, std::move(pasted));
            ++index;
        }
        firstId = taken.front();
        return out;
    });
    if (provisional) {
        // An empty map is written only where the document already had one, so pasting resources
        // without prices adds no empty member.
        if (!gia.empty() || duAn.get("gia").isObject()) {
            changed = json::setIn(changed, {"gia"}, gia);
        }
        if (!giaThongBao.empty() || duAn.get("giaThongBao").isObject()) {
            changed = json::setIn(changed, {"giaThongBao"}, giaThongBao);
        }
    }
    result.duAn = std::move(changed);
    result.dongDau = std::move(firstId);
    return result;
}

}  // namespace velor
