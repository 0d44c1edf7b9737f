/*
 * Reads the explanations JSON into a list of notes and selects those that apply to a code. Reading
 * gives each note its code prefixes and a base rank; selection matches the prefixes against the
 * normalised code, adds the matched length where the note ranks by prefix, and sorts by the
 * result. The table owns copies of its texts, so nothing refers to the parser once reading ends.
 */
#include "core/norms/thuyet_minh.h"

#include "core/norms/text_fold.h"
#include "core/norms/utf8.h"
#include "core/number/blanks.h"

#include <simdjson.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace velor {

namespace {

namespace dom = simdjson::dom;

// Copies the text, since the view points into the parser's storage; a value that is not a string
// reads as empty.
std::string textOf(dom::element value)
{
    std::string_view text;
    return value.get_string().get(text) == simdjson::SUCCESS ? std::string(text) : std::string();
}

std::int64_t pageOf(dom::element value)
{
    std::int64_t page = 0;
    return value.get_int64().get(page) == simdjson::SUCCESS ? page : 0;
}

// "CA.21100" becomes "CA.211", which then matches every code of that section.
std::string withoutTrailingZeros(std::string_view key)
{
    while (!key.empty() && key.back() == '0') {
        key.remove_suffix(1);
    }
    return std::string(key);
}

int baseRank(std::string_view type, bool& byPrefix)
{
    byPrefix = false;
    if (type == "phu-luc") {
        return 0;
    }
    if (type == "chuong") {
        return 100;
    }
    // Groups, and notes of a type this program does not know, rank by their prefix.
    byPrefix = true;
    return 200;
}

}  // namespace

BangThuyetMinh BangThuyetMinh::doc(std::string_view bytes)
{
    BangThuyetMinh table;
    const simdjson::padded_string json(bytes.data(), bytes.size());
    dom::parser parser;
    dom::element root;
    dom::object groups;
    // The order matters: the second test uses the root that the first one fills in.
    if (parser.parse(json).get(root) != simdjson::SUCCESS ||
        root["nhom"].get_object().get(groups) != simdjson::SUCCESS) {
        return table;
    }
    for (const auto field : groups) {
        dom::array values;
        if (field.value.get_array().get(values) != simdjson::SUCCESS) {
            continue;
        }
        std::vector<dom::element> cells;
        for (const dom::element cell : values) {
            cells.push_back(cell);
            if (cells.size() == 5) {
                break;
            }
        }
        Note entry;
        entry.note.ma = std::string(field.key);
        if (!cells.empty()) {
            entry.note.ten = textOf(cells[0]);
        }
        if (cells.size() > 1) {
            entry.note.noiDung = textOf(cells[1]);
        }
        if (cells.size() > 2) {
            entry.note.trang = pageOf(cells[2]);
        }
        // Five cells carry a type and a scope; with fewer, the note is a section whose prefix
        // comes from its key.
        if (cells.size() >= 5) {
            entry.note.loai = textOf(cells[3]);
            dom::array scope;
            if (cells[4].get_array().get(scope) == simdjson::SUCCESS) {
                for (const dom::element prefix : scope) {
                    std::string_view text;
                    if (prefix.get_string().get(text) == simdjson::SUCCESS) {
                        entry.note.phamVi.emplace_back(text);
                    }
                }
            }
            entry.prefixes = entry.note.phamVi;
            entry.base = baseRank(entry.note.loai, entry.byPrefix);
        } else {
            entry.prefixes.push_back(withoutTrailingZeros(field.key));
            // One above the base for groups. As lengths count double, a group matched on 6
            // characters ranks 212, a section on 6 ranks 213 and a group on 7 ranks 214.
            entry.base = 201;
            entry.byPrefix = true;
        }
        // A note without body text is dropped, whatever else it holds.
        if (!entry.note.noiDung.empty()) {
            table.notes_.push_back(std::move(entry));
        }
    }
    return table;
}

std::vector<ThuyetMinh> BangThuyetMinh::choMa(std::string_view code) const
{
    const std::string wanted = upperText(trimBlanks(code));
    struct Kept {
        const Note* note;
        std::int64_t rank;
    };
    std::vector<Kept> kept;
    for (const Note& entry : notes_) {
        std::size_t longest = 0;
        // Kept apart from the length because an empty prefix matches with length 0.
        bool matched = false;
        for (const std::string& prefix : entry.prefixes) {
            // Prefixes are compared as stored; only the code was upper-cased.
            if (std::string_view(wanted).starts_with(prefix)) {
                longest = matched ? std::max(longest, utf8::length(prefix)) : utf8::length(prefix);
                matched = true;
            }
        }
        if (!matched) {
            continue;
        }
        // The cap keeps the doubled length far from overflowing the 64-bit rank.
        const auto length = static_cast<std::int64_t>(
            std::min<std::size_t>(longest, std::numeric_limits<std::int32_t>::max()));
        kept.push_back({&entry, entry.base + (entry.byPrefix ? 2 * length : 0)});
    }
    // Stable, so notes of equal rank, such as two appendices, keep their file order.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const Kept& a, const Kept& b) { return a.rank < b.rank; });
    std::vector<ThuyetMinh> notes;
    notes.reserve(kept.size());
    for (const Kept& k : kept) {
        notes.push_back(k.note->note);
    }
    return notes;
}

NotesSource notesFromBytes(std::string bytes)
{
    // Copies of the returned function share this one buffer, while each call hands out its own
    // copy of the bytes.
    auto shared = std::make_shared<const std::string>(std::move(bytes));
    return [shared] { return NotesFetch{NotesFetch::Outcome::Served, *shared}; };
}

}  // namespace velor
