/*
 * Answers queries on a loaded norms set: lookup by code, search, notes and size. Code lookups,
 * including those for preferred codes in a search, go through one helper that turns a table
 * position into a pointer to an entry. Such pointers lead into the shared data, so they stay valid
 * only while a library copy or a lookup function still holds it. Notes come from a cache with its
 * own mutex, which fetches and parses them on first need.
 */
#include "core/norms/thu_vien.h"

#include "core/norms/text_fold.h"
#include "core/norms/thu_vien_data.h"
#include "core/number/blanks.h"

#include <array>

namespace velor {

namespace {

// Only the wanted code is trimmed and upper-cased, so a key stored with lower-case letters would
// not be found.
const DinhMuc* find(const ThuVien::Data& data, std::string_view code)
{
    const std::string wanted = upperText(trimBlanks(code));
    const auto found = data.byCode.find(wanted);
    return found == data.byCode.end() ? nullptr : &data.entries[found->second];
}

}  // namespace

std::optional<std::vector<ThuyetMinh>> NotesCache::notesFor(std::string_view code)
{
    std::shared_ptr<const BangThuyetMinh> table;
    {
        // Held during the fetch too, so callers arriving together wait for one request; the source
        // must not call back into this cache.
        const std::lock_guard<std::mutex> lock(mutex_);
        if (!table_) {
            NotesFetch fetched;
            if (source_) {
                try {
                    fetched = source_();
                } catch (...) {
                    fetched.outcome = NotesFetch::Outcome::NoAnswer;
                }
            } else {
                fetched.outcome = NotesFetch::Outcome::NotServed;
            }
            switch (fetched.outcome) {
            case NotesFetch::Outcome::Served:
                table_ = std::make_shared<const BangThuyetMinh>(BangThuyetMinh::doc(fetched.bytes));
                break;
            case NotesFetch::Outcome::NotServed:
                // An empty table is still a non-null one, so the source is not asked again.
                table_ = std::make_shared<const BangThuyetMinh>();
                break;
            case NotesFetch::Outcome::NoAnswer:
                // The table stays null here, which is what makes the next call fetch again.
                return std::nullopt;
            }
        }
        // The copy keeps the immutable table alive, so the search below runs without the lock.
        table = table_;
    }
    return table->choMa(code);
}

std::string_view ThuVien::bo() const
{
    return data_ ? data_->bo : std::string_view();
}

std::span<const DinhMuc> ThuVien::ds() const
{
    return data_ ? std::span<const DinhMuc>(data_->entries) : std::span<const DinhMuc>();
}

const DinhMuc* ThuVien::layMa(std::string_view ma) const
{
    return data_ ? find(*data_, ma) : nullptr;
}

LayDinhMuc ThuVien::lay() const
{
    if (!data_) {
        return [](std::string_view) -> const DinhMuc* { return nullptr; };
    }
    // Capturing the shared pointer, not this, lets the function outlive the library object.
    return [data = data_](std::string_view ma) { return find(*data, ma); };
}

std::vector<const DinhMuc*> ThuVien::tim(std::string_view query, bool chinhXac, std::size_t gioiHan,
                                         std::span<const std::string> uuTien) const
{
    std::vector<const DinhMuc*> found;
    if (!data_) {
        return found;
    }
    TuyChonTim options;
    options.gioiHan = gioiHan;
    options.chinhXac = chinhXac;
    std::vector<std::uint8_t> preferred;
    if (!uuTien.empty()) {
        preferred.assign(data_->entries.size(), 0);
        for (const std::string& code : uuTien) {
            if (const DinhMuc* entry = find(*data_, code)) {
                // The distance from the first entry is the item number that the index uses;
                // unknown codes are skipped.
                preferred[static_cast<std::size_t>(entry - data_->entries.data())] = 1;
            }
        }
        // Refers to the local flags, so the options must not be kept beyond this call.
        options.uuTien = [&preferred](std::uint32_t item) { return preferred[item] != 0; };
    }
    const std::vector<std::uint32_t> items = data_->index.tim(query, options);
    found.reserve(items.size());
    for (const std::uint32_t item : items) {
        found.push_back(&data_->entries[item]);
    }
    return found;
}

std::optional<std::vector<ThuyetMinh>> ThuVien::thuyetMinh(std::string_view ma) const
{
    if (!data_ || !data_->notes) {
        // An empty list means there are no notes; nullopt is kept for a request without an answer.
        return std::vector<ThuyetMinh>();
    }
    return data_->notes->notesFor(ma);
}

const SearchIndex& ThuVien::chiMuc() const
{
    // Static because the method returns a reference, which must outlive the call.
    static const SearchIndex empty;
    return data_ ? data_->index : empty;
}

std::size_t ThuVien::memoryBytes() const
{
    if (!data_) {
        return 0;
    }
    const Data& d = *data_;
    // An estimate: one pointer per bucket, and for each code its view plus two pointers for the
    // rest of the node.
    const std::size_t table = d.byCode.bucket_count() * sizeof(void*) +
                              d.byCode.size() * (sizeof(std::string_view) + 2 * sizeof(void*));
    return sizeof(Data) + d.pool.bytes() + d.mixLines.capacity() * sizeof(HaoPhi) +
           d.lines.capacity() * sizeof(HaoPhi) + d.entries.capacity() * sizeof(DinhMuc) + table +
           d.index.memoryBytes();
}

std::string loiTaiDinhMuc(int status)
{
    return "Không đọc được dữ liệu định mức (" + std::to_string(status) + ")";
}

std::string diaChiThuyetMinh(std::string_view diaChiDinhMuc)
{
    constexpr std::string_view norms = "tt38-dinh-muc.json";
    std::string address(diaChiDinhMuc);
    // "data/tt38-dinh-muc.json" gives "data/tt38-thuyet-minh.json"; an address with another ending
    // comes back unchanged.
    if (diaChiDinhMuc.ends_with(norms)) {
        address.replace(address.size() - norms.size(), norms.size(), "tt38-thuyet-minh.json");
    }
    return address;
}

std::int32_t hangPhuLuc(std::string_view phuLuc)
{
    constexpr std::array<std::string_view, 6> order{"PL2", "PL3", "PL4", "PL1", "PL5", "PL6"};
    for (std::size_t k = 0; k < order.size(); ++k) {
        if (phuLuc == order[k]) {
            // Ranks start at 1: "PL1" stands at index 3 and gets 4.
            return static_cast<std::int32_t>(k + 1);
        }
    }
    return 9;
}

}  // namespace velor
