#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velor {

// Options of one search.
struct TuyChonTim {
    std::size_t gioiHan = 300;                  // at most this many results
    bool chinhXac = false;                      // phrase mode: the folded query as one piece
    std::function<bool(std::uint32_t)> uuTien;  // item position -> preferred among equal scores
};

// Diacritic-insensitive, abbreviation-aware search over a fixed list of items (norms, prices,
// machines, communes). Everything a query compares is prepared once here: the words of every name
// as written and folded (each distinct word stored once, sorted, so a query word is graded against
// the vocabulary once and items are scored by table look-ups), the folded names for phrase mode,
// the folded codes and their collation order. A query allocates per query word, never per item.
class SearchIndex {
public:
    struct Item {
        std::string_view name;
        std::string_view code;  // ignored unless the index is built with codes
        std::int32_t rank = 0;  // lower first among equal scores
    };

    SearchIndex() = default;
    SearchIndex(std::span<const Item> items, bool withCodes);

    std::size_t size() const { return ranks_.size(); }

    // Positions of the matching items in the list, best first.
    std::vector<std::uint32_t> tim(std::string_view query, const TuyChonTim& options = {}) const;

    // The word-search score of one item (loose matching decided over the whole list as tim does);
    // nothing when the item does not match. For tests and diagnostics.
    std::optional<int> score(std::string_view query, std::uint32_t item) const;

    std::size_t memoryBytes() const;

    // The items whose name holds the word exactly as written (lower-cased, composed, as
    // splitWords gives it), ascending; empty when none does.
    std::span<const std::uint32_t> itemsWithWord(std::string_view word) const;
    // The first word of an item's name, lower-cased and composed; empty for a name without words.
    std::string_view firstWord(std::uint32_t item) const;

private:
    // Distinct words, sorted, back to back, each with the items that hold it (ascending).
    struct Vocabulary {
        std::string text;
        std::vector<std::uint32_t> start;         // size() + 1 offsets into text
        std::vector<std::uint32_t> postingStart;  // size() + 1 offsets into postings
        std::vector<std::uint32_t> postings;
        std::size_t size() const { return start.empty() ? 0 : start.size() - 1; }
        std::string_view word(std::uint32_t id) const
        {
            return std::string_view(text).substr(start[id], start[id + 1] - start[id]);
        }
        void buildPostings(const std::vector<std::uint32_t>& ids,
                           const std::vector<std::uint32_t>& wordsStart);
    };
    struct QueryWord;
    struct Hit;

    std::vector<QueryWord> prepare(std::string_view query) const;
    void grade(QueryWord& word) const;
    bool looseRetry(std::vector<QueryWord>& words) const;
    std::optional<int> scoreItem(const std::vector<QueryWord>& words, std::uint32_t item) const;
    std::vector<Hit> scoreAll(const std::vector<QueryWord>& words) const;
    const QueryWord* narrowest(const std::vector<QueryWord>& words) const;
    std::vector<std::uint32_t> codeSearch(std::string_view query, std::size_t limit) const;
    std::vector<std::uint32_t> phraseSearch(std::string_view query, std::size_t limit) const;
    std::string_view nameOf(std::uint32_t item) const;
    std::string_view codeOf(std::uint32_t item) const;

    bool withCodes_ = false;
    Vocabulary lower_;
    Vocabulary folded_;
    std::vector<std::uint32_t> wordsStart_;  // size() + 1 offsets into the id arrays
    std::vector<std::uint32_t> lowerIds_;
    std::vector<std::uint32_t> foldedIds_;
    std::string names_;  // folded names, blanks collapsed
    std::vector<std::uint32_t> nameStart_;
    std::string codes_;  // folded codes
    std::vector<std::uint32_t> codeStart_;
    std::vector<std::int32_t> ranks_;
    std::vector<std::uint32_t> codeOrder_;  // collation order of the folded code
};

}  // namespace velor
