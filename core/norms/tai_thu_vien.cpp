/*
 * Turns the JSON bytes of a norm library into a searchable ThuVien. The document must hold a "ma"
 * list of rows; resources and mixes are optional. A Builder first learns the facts of each
 * resource, then attaches compositions to the mixes, then builds the rows, whose lines copy those
 * facts, so the three steps have to run in this order. Texts that outlive the parse are copied
 * into the data's string pool, and spans into the line arrays are taken once those arrays have
 * stopped growing. The search index is built last, over the finished entries.
 */
#include "core/norms/text_fold.h"
#include "core/norms/thu_vien.h"
#include "core/norms/thu_vien_data.h"
#include "core/number/blanks.h"

#include <simdjson.h>

#include <array>
#include <charconv>
#include <limits>
#include <string>
#include <unordered_map>

namespace velor {

namespace {

namespace dom = simdjson::dom;

// What the lines of one resource or mix have in common. The text views point into the string pool,
// so lines can copy them and outlive the JSON.
struct Facts {
    std::string_view key;  // interned: equal keys share one pointer
    std::string_view nhom;
    std::string_view ten;
    std::string_view donVi;
    // Empty until readMixes fills it. It points into Data::mixLines, which therefore must not
    // reallocate afterwards.
    std::span<const HaoPhi> capPhoi;
};

// The string of a JSON value, or an empty view for any other type, so callers handle a mistyped
// text like an empty one. The view belongs to the parser and dies with it; a text that is kept has
// to go through the pool.
std::string_view textOf(dom::element value)
{
    std::string_view text;
    return value.get_string().get(text) == simdjson::SUCCESS ? text : std::string_view();
}

// Accepts a flag written as a number or as a boolean: 1 and true are set, while 0, 2, null and
// strings are not.
bool flagOf(dom::element value)
{
    std::int64_t number = 0;
    bool flag = false;
    if (value.get_int64().get(number) == simdjson::SUCCESS) {
        return number == 1;
    }
    return value.get_bool().get(flag) == simdjson::SUCCESS && flag;
}

// A page outside the 32-bit range gives 0, like a value that is not an integer, because the cast
// would otherwise change the number.
std::int32_t pageOf(dom::element value)
{
    std::int64_t page = 0;
    if (value.get_int64().get(page) != simdjson::SUCCESS ||
        page < std::numeric_limits<std::int32_t>::min() ||
        page > std::numeric_limits<std::int32_t>::max()) {
        return 0;
    }
    return static_cast<std::int32_t>(page);
}

// The first `N` values of a list (fewer when it is shorter): one walk instead of indexed access,
// which is linear per call in the DOM.
template <std::size_t N>
std::size_t firstValues(dom::array list, std::array<dom::element, N>& out)
{
    std::size_t n = 0;
    for (const dom::element value : list) {
        if (n == N) {
            break;
        }
        out[n++] = value;
    }
    // Cells from n on stay default-constructed and refer to no JSON value, so callers check n
    // before reading one.
    return n;
}

// Interns a text that often repeats the one before (the headings of consecutive rows), comparing
// with the previous text before hashing.
class RunInterner {
public:
    explicit RunInterner(StringPool& pool) : pool_(pool) {}
    std::string_view operator()(std::string_view text)
    {
        // Both views start empty, so a leading empty text returns an empty view without touching
        // the pool. For the texts A, A, B the pool is asked twice. last_ views the caller's text,
        // which must stay alive until the next call.
        if (text != last_) {
            last_ = text;
            kept_ = pool_.intern(text);
        }
        return kept_;
    }

private:
    StringPool& pool_;
    std::string_view last_;
    std::string_view kept_;
};

// Fills Data from the JSON sections, with one Facts per key in facts_. The map's keys are views
// into the parsed document, so a Builder must not be used after the parser is gone.
class Builder {
public:
    explicit Builder(ThuVien::Data& data) : data_(data) {}

    // Each field maps a key to [group, name, unit]. A short or malformed list still registers the
    // resource: null gives group "VL", the key as name and no unit.
    void readResources(dom::object resources)
    {
        for (const auto field : resources) {
            std::array<dom::element, 3> cells;
            dom::array list;
            std::size_t n = 0;
            if (field.value.get_array().get(list) == simdjson::SUCCESS) {
                n = firstValues(list, cells);
            }
            const std::string_view group = n > 0 ? textOf(cells[0]) : std::string_view();
            // A name that is not a string falls back to the key, but an empty string counts as
            // given and gets the missing-name note from shownName.
            const bool named = n > 1 && cells[1].is_string();
            const std::string_view name = named ? textOf(cells[1]) : field.key;
            const std::string_view unit = n > 2 ? textOf(cells[2]) : std::string_view();
            // When a key is repeated, emplace keeps the first resource.
            facts_.emplace(field.key, Facts{data_.pool.intern(field.key),
                                            data_.pool.intern(group.empty() ? "VL" : group),
                                            shownName(name),
                                            data_.pool.intern(unit),
                                            {}});
        }
    }

    // Appends the components of all mixes to mixLines, then hands out the spans in a second pass.
    // A mix that the resources do not list is created by factsOf.
    void readMixes(dom::object mixes)
    {
        // Offsets instead of pointers, because mixLines may reallocate while it grows. Mixes of 3
        // and 2 components give [0, 3) and [3, 5).
        struct Range {
            std::string_view key;
            std::size_t begin;
            std::size_t end;
        };
        std::vector<Range> ranges;
        std::unordered_map<std::string_view, bool> done;
        for (const auto field : mixes) {
            dom::array components;
            // The first list under a key wins. A value that is not a list is rejected before its
            // key is noted, so a later list under the same key still counts.
            if (field.value.get_array().get(components) != simdjson::SUCCESS ||
                !done.emplace(field.key, true).second) {
                continue;
            }
            const std::size_t begin = data_.mixLines.size();
            for (const dom::element component : components) {
                std::array<dom::element, 2> cells;
                dom::array list;
                if (component.get_array().get(list) != simdjson::SUCCESS) {
                    continue;
                }
                const std::size_t n = firstValues(list, cells);
                if (n < 1 || textOf(cells[0]).empty()) {
                    continue;
                }
                const Facts& f = factsOf(textOf(cells[0]));
                HaoPhi line;
                line.maVatTu = f.key;
                line.nhom = f.nhom;
                line.ten = f.ten;
                line.donVi = f.donVi;
                line.muc = quantityOf(n, cells[1]);
                data_.mixLines.push_back(line);
            }
            ranges.push_back({field.key, begin, data_.mixLines.size()});
        }
        // Shrinking may move the lines, so it has to come before any span is taken.
        data_.mixLines.shrink_to_fit();
        // Components are looked up before their mixes get a composition, so mixes never nest.
        for (const Range& range : ranges) {
            Facts& f = factsOf(range.key);
            f.capPhoi = std::span<const HaoPhi>(data_.mixLines.data() + range.begin,
                                                range.end - range.begin);
        }
    }

    void readRows(dom::array rows)
    {
        std::size_t entries = 0;
        std::size_t lines = 0;
        // This pass only sizes the reservations. It also counts rows that are dropped later for
        // want of a code, so the totals can be too high.
        for (const dom::element row : rows) {
            std::array<dom::element, 9> cells;
            dom::array list;
            if (row.get_array().get(list) == simdjson::SUCCESS) {
                const std::size_t n = firstValues(list, cells);
                dom::array consumption;
                ++entries;
                if (n > 7 && cells[7].get_array().get(consumption) == simdjson::SUCCESS) {
                    lines += consumption.size();
                }
            }
        }
        data_.entries.reserve(entries);
        data_.lines.reserve(lines);

        // One interner per column, so that each text meets the same column of the row before. A
        // shared one would see the columns alternate and lose its short cut.
        RunInterner unit(data_.pool);
        RunInterner appendix(data_.pool);
        RunInterner chapter(data_.pool);
        RunInterner section(data_.pool);
        std::vector<std::size_t> starts;
        starts.reserve(entries + 1);
        for (const dom::element row : rows) {
            std::array<dom::element, 9> cells;
            dom::array list;
            if (row.get_array().get(list) != simdjson::SUCCESS) {
                continue;
            }
            const std::size_t n = firstValues(list, cells);
            const std::string_view code = n > 0 ? textOf(cells[0]) : std::string_view();
            // The row is dropped before anything is pushed, which keeps starts and entries in
            // step.
            if (code.empty()) {
                continue;
            }
            DinhMuc entry;
            entry.ma = data_.pool.store(code);
            entry.ten = n > 1 ? data_.pool.store(textOf(cells[1])) : std::string_view();
            entry.donVi = n > 2 ? unit(textOf(cells[2])) : std::string_view();
            entry.phuLuc = n > 3 ? appendix(textOf(cells[3])) : std::string_view();
            entry.chuong = n > 4 ? chapter(textOf(cells[4])) : std::string_view();
            entry.muc = n > 5 ? section(textOf(cells[5])) : std::string_view();
            entry.trangPdf = n > 6 ? pageOf(cells[6]) : 0;
            entry.ok = n > 8 && flagOf(cells[8]);
            // Noted even for a row without lines. Rows of 2, 0 and 3 lines give 0, 2, 2 and, with
            // the closing offset pushed after the loop, 5; the middle row then gets an empty span.
            starts.push_back(data_.lines.size());
            dom::array consumption;
            if (n > 7 && cells[7].get_array().get(consumption) == simdjson::SUCCESS) {
                readLines(consumption);
            }
            data_.entries.push_back(entry);
        }
        data_.lines.shrink_to_fit();
        data_.entries.shrink_to_fit();
        starts.push_back(data_.lines.size());
        data_.byCode.reserve(data_.entries.size());
        // Spans are set only now, after the last step that could move the lines.
        for (std::size_t i = 0; i < data_.entries.size(); ++i) {
            data_.entries[i].haoPhi =
                std::span<const HaoPhi>(data_.lines.data() + starts[i], starts[i + 1] - starts[i]);
            data_.byCode.emplace(data_.entries[i].ma, static_cast<std::uint32_t>(i));
        }
    }

private:
    // Appends the usable lines of one row to data_.lines and gives repeated resources a khoa of
    // their own. The composition is copied from the facts, so the mixes must have been read
    // before.
    void readLines(dom::array consumption)
    {
        const std::size_t first = data_.lines.size();
        const bool longRow = consumption.size() > kShortRow;
        if (longRow) {
            // The table is reused between rows; counts left from an earlier long row would number
            // this one wrongly.
            seen_.clear();
        }
        for (const dom::element value : consumption) {
            std::array<dom::element, 3> cells;
            dom::array list;
            if (value.get_array().get(list) != simdjson::SUCCESS) {
                continue;
            }
            const std::size_t n = firstValues(list, cells);
            const std::string_view key = n > 0 ? textOf(cells[0]) : std::string_view();
            if (key.empty()) {
                continue;
            }
            const Facts& f = factsOf(key);
            HaoPhi line;
            line.maVatTu = f.key;
            line.nhom = f.nhom;
            line.ten = f.ten;
            line.donVi = f.donVi;
            line.capPhoi = f.capPhoi;
            line.muc = quantityOf(n, cells[1]);
            line.phanTram = n > 2 && flagOf(cells[2]);
            // How many lines of this row already use the key. Comparing addresses is enough,
            // because f.key is the single interned copy of its text.
            std::size_t earlier = 0;
            if (longRow) {
                earlier = seen_[f.key.data()]++;
            } else {
                for (std::size_t k = first; k < data_.lines.size(); ++k) {
                    earlier += data_.lines[k].maVatTu.data() == f.key.data() ? 1u : 0u;
                }
            }
            // With a key XM used three times, the second line gets "XM#2" and the third "XM#3";
            // the first is given no khoa here.
            if (earlier > 0) {
                line.khoa = data_.pool.store(std::string(key) + "#" + std::to_string(earlier + 1));
            }
            data_.lines.push_back(line);
        }
    }

    // The quantity as canonical text; a number written as a JSON number is taken by its shortest
    // exact form, anything else as no quantity.
    std::string_view quantityOf(std::size_t count, dom::element value)
    {
        // Below 2 the value is a default-constructed element, so the count is tested before the
        // value is touched.
        if (count < 2) {
            return {};
        }
        if (value.is_string()) {
            return data_.pool.store(textOf(value));
        }
        std::array<char, 32> buffer{};
        std::to_chars_result written{buffer.data(), std::errc()};
        std::int64_t whole = 0;
        std::uint64_t big = 0;
        double real = 0;
        // Integers go first because get_double accepts them too, and 100000 would then be written
        // in its shorter form "1e+05". The unsigned attempt covers values above the int64 maximum.
        if (value.get_int64().get(whole) == simdjson::SUCCESS) {
            written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), whole);
        } else if (value.get_uint64().get(big) == simdjson::SUCCESS) {
            written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), big);
        } else if (value.get_double().get(real) == simdjson::SUCCESS) {
            written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), real);
        }
        // A value of another type, such as null, leaves the end pointer at the start of the
        // buffer, which yields an empty text below.
        if (written.ec != std::errc()) {
            return {};
        }
        return data_.pool.store(std::string_view(buffer.data(), written.ptr));
    }

    // A name without any letter gets a note that it is missing: "123" becomes "123 (dữ liệu thiếu
    // tên, xem PDF)". An empty name would leave a blank in front of the note, hence the trim.
    std::string_view shownName(std::string_view name)
    {
        if (hasLetter(name)) {
            return data_.pool.intern(name);
        }
        return data_.pool.intern(trimBlanks(std::string(name) + " (dữ liệu thiếu tên, xem PDF)"));
    }

    // Finds the facts of a key or creates them, in group "VL" and named after the key, so a line
    // is not lost when its resource is unlisted. unordered_map does not move its elements on a
    // rehash, so the reference outlasts later insertions.
    Facts& factsOf(std::string_view key)
    {
        if (const auto found = facts_.find(key); found != facts_.end()) {
            return found->second;
        }
        const Facts unknown{
            data_.pool.intern(key), data_.pool.intern("VL"), shownName(key), {}, {}};
        return facts_.emplace(key, unknown).first->second;
    }

    // Rows up to this many lines find repeated keys by a scan of the row; longer ones (only in
    // damaged files) by a table.
    static constexpr std::size_t kShortRow = 32;

    ThuVien::Data& data_;
    std::unordered_map<std::string_view, Facts> facts_;
    std::unordered_map<const char*, std::size_t> seen_;
};

}  // namespace

// Gives either a library or, in loi, the parser's message. Only unreadable JSON, a top level that
// is not an object, or a missing or mistyped "ma" list is an error here.
KetQuaTaiDinhMuc taiThuVien(std::string_view bytes, NotesSource thuyetMinh)
{
    KetQuaTaiDinhMuc result;
    // simdjson may read beyond the end of its input, so the bytes are copied into a buffer with
    // padding.
    const simdjson::padded_string json(bytes.data(), bytes.size());
    dom::parser parser;
    dom::element root;
    dom::object top;
    dom::array rows;
    simdjson::error_code error = parser.parse(json).get(root);
    if (error == simdjson::SUCCESS) {
        error = root.get_object().get(top);
    }
    if (error == simdjson::SUCCESS) {
        error = top["ma"].get_array().get(rows);
    }
    if (error != simdjson::SUCCESS) {
        result.loi = simdjson::error_message(error);
        return result;
    }

    auto data = std::make_shared<ThuVien::Data>();
    dom::element set;
    if (top["bo"].get(set) == simdjson::SUCCESS) {
        data->bo = data->pool.store(textOf(set));
    }
    // Declared after the parser and therefore destroyed before it, as the builder holds views into
    // the parsed texts.
    Builder builder(*data);
    dom::object resources;
    if (top["vatTu"].get_object().get(resources) == simdjson::SUCCESS) {
        builder.readResources(resources);
    }
    dom::object mixes;
    if (top["capPhoi"].get_object().get(mixes) == simdjson::SUCCESS) {
        builder.readMixes(mixes);
    }
    builder.readRows(rows);
    // Nothing is interned or stored after the rows, so the look-up table can go while the views
    // stay valid.
    data->pool.freeze();

    // Items follow the order of entries, so a position returned by the index is also a position in
    // entries, the same number that byCode holds.
    std::vector<SearchIndex::Item> items;
    items.reserve(data->entries.size());
    for (const DinhMuc& entry : data->entries) {
        items.push_back({entry.ten, entry.ma, hangPhuLuc(entry.phuLuc)});
    }
    data->index = SearchIndex(items, true);
    data->notes = std::make_shared<NotesCache>(std::move(thuyetMinh));
    result.thuVien = ThuVien(std::move(data));
    return result;
}

}  // namespace velor
