/*
 * Searches a fixed list of items by code, by phrase or by words, and ranks the word matches. The
 * constructor turns the names into two sorted vocabularies, lower-case and folded, with the items
 * that hold each word, and joins the folded names and codes into two long buffers. A search tries
 * the code first; failing that, it looks for the phrase or splits the query into words, grades the
 * vocabulary against each one and scores the items from those grades. Only when no item fits are
 * the unmatched words graded again more loosely. Searches leave the index unchanged and keep their
 * working state in the query words.
 */
#include "core/norms/search_index.h"

#include "core/norms/collation.h"
#include "core/norms/text_fold.h"
#include "core/norms/utf8.h"
#include "core/number/blanks.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <numeric>
#include <unordered_map>

namespace velor {

// One word of a query with its grades. `grades` and `graded` are indexed by, or hold, ids of the
// vocabulary that usesFolded() selects, so a change of `loose` makes them stale until grade() runs
// again.
struct SearchIndex::QueryWord {
    std::string lower;
    std::string folded;
    // True when folding changed the word. Such a word is compared with the lower-case vocabulary,
    // so its diacritics count until it turns loose.
    bool diacritics = false;
    bool loose = false;
    bool matchedAlone = false;
    std::vector<std::uint8_t> grades;   // per word of the vocabulary it is compared with
    std::vector<std::uint32_t> graded;  // the vocabulary words with a grade above 0
    std::size_t postings = 0;           // items holding them, counted with repeats

    bool usesFolded() const { return loose || !diacritics; }
};

// An item that matches every query word. `preferred` stays false until tim() asks the caller's
// function, and it only breaks ties of score.
struct SearchIndex::Hit {
    std::uint32_t item;
    int score;
    bool preferred;
};

namespace {

struct Abbreviation {
    std::string_view key;
    std::string_view expansion;
};

// Keys are compared with the folded query word, so they must be written in folded form. The
// expansions keep their diacritics and are split into words like typed text.
constexpr std::array<Abbreviation, 4> kAbbreviations{{
    {"btct", "bê tông cốt thép"},
    {"bt", "bê tông"},
    {"vk", "ván khuôn"},
    {"ct", "cốt thép"},
}};

// Distinct words in order of first sight, turned into a sorted vocabulary at the end.
class WordTable {
public:
    std::uint32_t id(std::string_view word)
    {
        if (const auto found = ids_.find(word); found != ids_.end()) {
            return found->second;
        }
        // The key must view the table's own copy, since the caller's word may sit in a buffer that
        // is reused for the next item.
        const auto next = static_cast<std::uint32_t>(words_.size());
        words_.emplace_back(word);
        ids_.emplace(words_.back(), next);
        return next;
    }

    // Fills text/start in sorted order; remap[first-sight id] = sorted id.
    void finish(std::string& text, std::vector<std::uint32_t>& start,
                std::vector<std::uint32_t>& remap) const
    {
        std::vector<std::uint32_t> order(words_.size());
        std::iota(order.begin(), order.end(), 0u);
        // Byte order, the same order the binary searches over the vocabulary rely on.
        std::sort(order.begin(), order.end(),
                  [&](std::uint32_t a, std::uint32_t b) { return words_[a] < words_[b]; });
        remap.assign(words_.size(), 0);
        start.clear();
        start.reserve(words_.size() + 1);
        for (std::uint32_t k = 0; k < order.size(); ++k) {
            remap[order[k]] = k;
            start.push_back(static_cast<std::uint32_t>(text.size()));
            text += words_[order[k]];
        }
        // The extra offset closes the last word, so word k always runs from start[k] to start[k +
        // 1].
        start.push_back(static_cast<std::uint32_t>(text.size()));
    }

private:
    // A deque, because appending to it leaves the existing strings in place. In a vector, growth
    // would move them and break the views that serve as keys in ids_.
    std::deque<std::string> words_;
    std::unordered_map<std::string_view, std::uint32_t> ids_;
};

// At most one inserted, deleted or replaced character between two well-formed texts. The first
// difference is where the one edit has to be.
bool withinOneEdit(std::string_view a, std::string_view b)
{
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) {
        ++i;
    }
    // Two letters can share their first byte: "ê" (C3 AA) and "é" (C3 A9) differ only in the
    // second. Stepping back to the start of the character keeps the edit from being counted in
    // bytes.
    while (i > 0 && ((i < a.size() && utf8::isContinuation(a[i])) ||
                     (i < b.size() && utf8::isContinuation(b[i])))) {
        --i;
    }
    const std::string_view restA = a.substr(i);
    const std::string_view restB = b.substr(i);
    if (restA == restB) {
        return true;
    }
    const std::string_view tailA =
        restA.substr(std::min(restA.size(), utf8::prefixBytes(restA, 1)));
    const std::string_view tailB =
        restB.substr(std::min(restB.size(), utf8::prefixBytes(restB, 1)));
    // In turn: one character replaced, one extra in a, one extra in b. For "tong" and "tng" the
    // rests are "ong" and "ng"; dropping the "o" makes them equal. Two swapped letters need two
    // edits and fail.
    return (!restA.empty() && !restB.empty() && tailA == tailB) ||
           (!restA.empty() && tailA == restB) || (!restB.empty() && restA == tailB);
}

bool isAsciiLetter(char c)
{
    return c >= 'a' && c <= 'z';
}

bool isAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool allDigits(std::string_view text)
{
    // True for an empty text as well, which is what lets looksLikeCodeStart accept "ab" with no
    // digits after it.
    return std::all_of(text.begin(), text.end(), isAsciiDigit);
}

// "ab", "ab251", "a1": the start of a code.
bool looksLikeCodeStart(std::string_view code)
{
    // Only lower-case letters pass, so the code has to be folded first. The minimum of two
    // characters also covers the two bytes codeSearch compares directly.
    if (code.size() < 2 || !isAsciiLetter(code[0])) {
        return false;
    }
    return isAsciiLetter(code[1]) ? allDigits(code.substr(2)) : allDigits(code.substr(1));
}

// The items whose slice of the buffer (starts: one offset per item and the end) contains the
// needle, in order. One pass over the whole buffer instead of a search per item.
std::vector<std::uint32_t> itemsContaining(std::string_view buffer,
                                           const std::vector<std::uint32_t>& starts,
                                           std::string_view needle, std::size_t limit)
{
    std::vector<std::uint32_t> found;
    const std::size_t count = starts.empty() ? 0 : starts.size() - 1;
    // An empty needle is contained in every item, so the first `limit` items are returned.
    if (needle.empty()) {
        for (std::uint32_t item = 0; item < count && found.size() < limit; ++item) {
            found.push_back(item);
        }
        return found;
    }
    const std::boyer_moore_horspool_searcher searcher(needle.begin(), needle.end());
    auto from = buffer.begin();
    while (found.size() < limit) {
        const auto hit = std::search(from, buffer.end(), searcher);
        if (hit == buffer.end()) {
            break;
        }
        const auto at = static_cast<std::uint32_t>(hit - buffer.begin());
        // The item holding the hit: the last one starting at or before it (empty items share
        // their start with the next one).
        const auto after = std::upper_bound(starts.begin(), starts.end() - 1, at);
        const auto item = static_cast<std::uint32_t>(after - starts.begin() - 1);
        // The items stand in the buffer without a separator, so a hit may run across a border.
        // With "ab" and "cd" stored as "abcd", "bc" is found at 1 but ends at 3, past the border
        // at 2, and is refused. After a true hit the search jumps to the next item, so no item is
        // listed twice.
        if (at + needle.size() <= starts[item + 1]) {
            found.push_back(item);
            from = buffer.begin() + starts[item + 1];
        } else {
            from = hit + 1;
        }
    }
    return found;
}

}  // namespace

// Builds everything in one pass over the items, then sorts the vocabularies and renumbers the word
// ids. The start arrays get one offset per item plus a final one, so the slice of an item is
// always start[i] to start[i + 1], even when it is empty.
SearchIndex::SearchIndex(std::span<const Item> items, bool withCodes) : withCodes_(withCodes)
{
    TextFolder folder;
    WordTable lowerTable;
    WordTable foldedTable;
    WordList words;
    std::string folded;
    std::vector<std::uint32_t> foldedOfLower;  // by first-sight id of the lower-case word

    wordsStart_.reserve(items.size() + 1);
    nameStart_.reserve(items.size() + 1);
    codeStart_.reserve(items.size() + 1);
    ranks_.reserve(items.size());
    for (const Item& item : items) {
        wordsStart_.push_back(static_cast<std::uint32_t>(lowerIds_.size()));
        words.clear();
        folder.appendWords(item.name, words);
        for (std::size_t k = 0; k < words.size(); ++k) {
            const std::string_view word = words[k];
            const std::uint32_t lowerId = lowerTable.id(word);
            // Ids are handed out in sequence, so an id equal to the size of the list belongs to a
            // word seen for the first time. Each distinct word is thus folded only once.
            if (lowerId == foldedOfLower.size()) {
                folded.clear();
                folder.appendFold(word, folded);
                foldedOfLower.push_back(foldedTable.id(folded));
            }
            lowerIds_.push_back(lowerId);
            foldedIds_.push_back(foldedOfLower[lowerId]);
        }
        nameStart_.push_back(static_cast<std::uint32_t>(names_.size()));
        folded.clear();
        folder.appendFold(item.name, folded);
        appendCollapsedSpaces(folded, names_);
        // Recorded even when codes are left out: every item then has an empty code, and codeOf()
        // and the ordering below need no special case.
        codeStart_.push_back(static_cast<std::uint32_t>(codes_.size()));
        if (withCodes_) {
            codes_ += folder.foldCode(item.code);
        }
        ranks_.push_back(item.rank);
    }
    wordsStart_.push_back(static_cast<std::uint32_t>(lowerIds_.size()));
    nameStart_.push_back(static_cast<std::uint32_t>(names_.size()));
    codeStart_.push_back(static_cast<std::uint32_t>(codes_.size()));

    std::vector<std::uint32_t> remap;
    lowerTable.finish(lower_.text, lower_.start, remap);
    // The ids so far follow first sight, while the vocabularies are sorted. They must be
    // renumbered before the postings are built, which index by sorted id.
    for (std::uint32_t& id : lowerIds_) {
        id = remap[id];
    }
    foldedTable.finish(folded_.text, folded_.start, remap);
    for (std::uint32_t& id : foldedIds_) {
        id = remap[id];
    }

    lower_.buildPostings(lowerIds_, wordsStart_);
    folded_.buildPostings(foldedIds_, wordsStart_);

    // The views point into codes_, which no longer grows at this stage. Without codes all texts
    // are empty and all items share one rank.
    std::vector<std::string_view> codes(items.size());
    for (std::uint32_t i = 0; i < items.size(); ++i) {
        codes[i] = codeOf(i);
    }
    codeOrder_ = collationOrder(codes);
}

// The items holding exactly this word, ascending and without repeats, or an empty span. The word
// must already be in the lower-case form of the vocabulary, since nothing is folded here. The span
// points into the index and lives only as long as it does.
std::span<const std::uint32_t> SearchIndex::itemsWithWord(std::string_view word) const
{
    std::uint32_t low = 0;
    std::uint32_t high = static_cast<std::uint32_t>(lower_.size());
    while (low < high) {
        const std::uint32_t middle = low + (high - low) / 2;
        if (lower_.word(middle) < word) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    if (low == lower_.size() || lower_.word(low) != word) {
        return {};
    }
    return std::span<const std::uint32_t>(lower_.postings)
        .subspan(lower_.postingStart[low], lower_.postingStart[low + 1] - lower_.postingStart[low]);
}

std::string_view SearchIndex::firstWord(std::uint32_t item) const
{
    // An unknown item and a name without words both give an empty view.
    if (item + 1 >= wordsStart_.size() || wordsStart_[item] == wordsStart_[item + 1]) {
        return {};
    }
    return lower_.word(lowerIds_[wordsStart_[item]]);
}

// Groups the item numbers by word in two passes: count, then fill. With item 0 = {2, 0, 2}, item 1
// = {2} and three words, the counts become the starts 0, 1, 1, 3 and the postings 0, 0, 1: word 0
// is in item 0, word 1 in none, word 2 in items 0 and 1.
void SearchIndex::Vocabulary::buildPostings(const std::vector<std::uint32_t>& ids,
                                            const std::vector<std::uint32_t>& wordsStart)
{
    const std::size_t items = wordsStart.empty() ? 0 : wordsStart.size() - 1;
    constexpr std::uint32_t kNone = UINT32_MAX;
    std::vector<std::uint32_t> lastItem(size(), kNone);
    postingStart.assign(size() + 1, 0);
    for (std::uint32_t item = 0; item < items; ++item) {
        for (std::uint32_t w = wordsStart[item]; w < wordsStart[item + 1]; ++w) {
            // Items are visited in order, so remembering the last item per word is enough to count
            // a repeated word once.
            if (lastItem[ids[w]] != item) {
                lastItem[ids[w]] = item;
                // Counted one place further on, so that the running sum below turns each count
                // into the start of its word.
                ++postingStart[ids[w] + 1];
            }
        }
    }
    for (std::size_t id = 0; id < size(); ++id) {
        postingStart[id + 1] += postingStart[id];
    }
    postings.assign(postingStart.back(), 0);
    std::vector<std::uint32_t> fill(postingStart.begin(), postingStart.end() - 1);
    // Without this reset, a word found in a single item would look already handled and its posting
    // would never be written.
    std::fill(lastItem.begin(), lastItem.end(), kNone);
    for (std::uint32_t item = 0; item < items; ++item) {
        for (std::uint32_t w = wordsStart[item]; w < wordsStart[item + 1]; ++w) {
            if (lastItem[ids[w]] != item) {
                lastItem[ids[w]] = item;
                postings[fill[ids[w]]++] = item;
            }
        }
    }
}

std::string_view SearchIndex::nameOf(std::uint32_t item) const
{
    // The folded name with collapsed spaces, not the text as given. The item number is not checked
    // and must be below size().
    return std::string_view(names_).substr(nameStart_[item],
                                           nameStart_[item + 1] - nameStart_[item]);
}

std::string_view SearchIndex::codeOf(std::uint32_t item) const
{
    return std::string_view(codes_).substr(codeStart_[item],
                                           codeStart_[item + 1] - codeStart_[item]);
}

std::vector<SearchIndex::QueryWord> SearchIndex::prepare(std::string_view query) const
{
    std::vector<QueryWord> words;
    const auto add = [&](std::string lower, std::string folded) {
        QueryWord word;
        // Compared before the two strings are moved away below.
        word.diacritics = folded != lower;
        word.lower = std::move(lower);
        word.folded = std::move(folded);
        words.push_back(std::move(word));
    };
    TextFolder folder;
    WordList split;
    folder.appendWords(query, split);
    for (std::size_t k = 0; k < split.size(); ++k) {
        std::string folded = folder.fold(split[k]);
        const auto abbreviation =
            std::find_if(kAbbreviations.begin(), kAbbreviations.end(),
                         [&](const Abbreviation& a) { return a.key == folded; });
        // An abbreviation becomes several query words, each of which has to match: "bt" asks for
        // "bê" and "tông". They carry diacritics, so they are compared with the lower-case
        // vocabulary first.
        if (abbreviation == kAbbreviations.end()) {
            add(std::string(split[k]), std::move(folded));
            continue;
        }
        WordList expansion;
        folder.appendWords(abbreviation->expansion, expansion);
        for (std::size_t e = 0; e < expansion.size(); ++e) {
            add(std::string(expansion[e]), folder.fold(expansion[e]));
        }
    }
    return words;
}

// Grades every vocabulary word against one query word: 3 equal, 2 starts with it, 1 a loose match.
// The vocabulary is sorted, so the words equal to or starting with the query word form one run.
void SearchIndex::grade(QueryWord& word) const
{
    // scoreItem and scoreAll make the same choice through usesFolded(). All three must agree,
    // because an id means a different word in each vocabulary.
    const Vocabulary& vocabulary = word.usesFolded() ? folded_ : lower_;
    const std::string_view query = word.usesFolded() ? word.folded : word.lower;
    const auto count = static_cast<std::uint32_t>(vocabulary.size());
    // A retry may switch to the other vocabulary, so nothing of the earlier grading may remain.
    word.grades.assign(count, 0);
    word.graded.clear();
    word.postings = 0;
    word.matchedAlone = false;
    const auto mark = [&](std::uint32_t id, std::uint8_t value) {
        word.grades[id] = value;
        word.graded.push_back(id);
        word.postings += vocabulary.postingStart[id + 1] - vocabulary.postingStart[id];
        word.matchedAlone = true;
    };

    // Finds the first word not below the query, where the run of equal and longer words begins.
    std::uint32_t low = 0;
    std::uint32_t high = count;
    while (low < high) {
        const std::uint32_t mid = low + (high - low) / 2;
        if (vocabulary.word(mid) < query) {
            low = mid + 1;
        } else {
            high = mid;
        }
    }
    for (std::uint32_t id = low; id < count && vocabulary.word(id).starts_with(query); ++id) {
        mark(id, vocabulary.word(id).size() == query.size() ? 3 : 2);
    }

    const std::size_t length = utf8::length(query);
    // Length counts characters, not bytes. With one or two characters, a single edit would accept
    // far too many words.
    if (!word.loose || length < 3) {
        return;
    }
    for (std::uint32_t id = 0; id < count; ++id) {
        // Keeps the better grade and stops the postings of this word from being counted twice.
        if (word.grades[id] != 0) {
            continue;
        }
        const std::string_view candidate = vocabulary.word(id);
        // The second test compares only as many characters as were typed, so an unfinished word
        // may hold a typo too. "khuom" is two edits away from "khuong", but only one from its
        // first five letters, "khuon".
        if (withinOneEdit(candidate, query) ||
            withinOneEdit(candidate.substr(0, utf8::prefixBytes(candidate, length)), query)) {
            mark(id, 1);
        }
    }
}

// Marks the query words that match nothing alone as loose and grades them again; false when every
// word matched something (a loose pass would find nothing new).
bool SearchIndex::looseRetry(std::vector<QueryWord>& words) const
{
    bool any = false;
    for (QueryWord& word : words) {
        if (!word.matchedAlone) {
            // Set before grading, since it both selects the folded vocabulary and allows one edit.
            // Words that did match keep their strict grades.
            word.loose = true;
            grade(word);
            any = true;
        }
    }
    return any;
}

// Adds up how well one item fits, or gives nothing when some query word is missing from it. "bê
// tông" against "bê tông móng" gets 30 + 30 for two equal words, 40 for standing in sequence, 25
// for starting the name and 12 for the earliest position: 137. The words must be graded already
// and must not be empty, or `smallest` would keep its huge initial value; both public callers
// return early on an empty list.
std::optional<int> SearchIndex::scoreItem(const std::vector<QueryWord>& words,
                                          std::uint32_t item) const
{
    const std::uint32_t begin = wordsStart_[item];
    const std::uint32_t end = wordsStart_[item + 1];
    int total = 0;
    int first = 0;
    int previous = 0;
    int smallest = INT_MAX;
    bool following = true;
    for (std::size_t q = 0; q < words.size(); ++q) {
        const QueryWord& word = words[q];
        const std::vector<std::uint32_t>& ids = word.usesFolded() ? foldedIds_ : lowerIds_;
        std::uint8_t best = 0;
        std::uint32_t at = 0;
        for (std::uint32_t w = begin; w < end; ++w) {
            const std::uint8_t g = word.grades[ids[w]];
            // Strictly greater, so the earliest of equally good positions counts. Nothing beats a
            // 3, so the loop can stop there.
            if (g > best) {
                best = g;
                at = w - begin;
                if (g == 3) {
                    break;
                }
            }
        }
        if (best == 0) {
            return std::nullopt;
        }
        total += best == 3 ? 30 : best == 2 ? 18 : 6;
        const auto position = static_cast<int>(at);
        if (q == 0) {
            first = position;
        } else if (position != previous + 1) {
            following = false;
        }
        previous = position;
        smallest = std::min(smallest, position);
    }
    if (words.size() >= 2 && following) {
        total += 40;
    }
    if (first == 0) {
        total += 25;
    }
    // The bonus shrinks by 2 per position and is gone from the seventh word on.
    total += std::max(0, 12 - 2 * smallest);
    return total;
}

// The query word held by the fewest items: only those items can match the whole query.
const SearchIndex::QueryWord* SearchIndex::narrowest(const std::vector<QueryWord>& words) const
{
    const QueryWord* best = nullptr;
    for (const QueryWord& word : words) {
        // `postings` can exceed the true number of items, as an item holding two graded words is
        // counted twice. It serves as an estimate of the work, and ties go to the earlier word.
        if (best == nullptr || word.postings < best->postings) {
            best = &word;
        }
    }
    return best;
}

std::vector<SearchIndex::Hit> SearchIndex::scoreAll(const std::vector<QueryWord>& words) const
{
    std::vector<Hit> hits;
    // An item needs every query word, so one word without a match rules out all items.
    if (std::any_of(words.begin(), words.end(),
                    [](const QueryWord& w) { return !w.matchedAlone; })) {
        return hits;
    }
    const auto count = static_cast<std::uint32_t>(size());
    const QueryWord* few = narrowest(words);
    // Going through the postings pays off only for a rare word. Among 1000 items, 250 postings
    // take the narrow path and 251 lead to a full scan. Both paths give the same hits in the same
    // order.
    if (few == nullptr || few->postings * 4 > count) {
        for (std::uint32_t item = 0; item < count; ++item) {
            if (const auto s = scoreItem(words, item)) {
                hits.push_back({item, *s, false});
            }
        }
        return hits;
    }
    const Vocabulary& vocabulary = few->usesFolded() ? folded_ : lower_;
    // Flags rather than a list: an item reached through several graded words is scored once, and
    // the hits come out in item order.
    std::vector<std::uint8_t> candidate(count, 0);
    for (const std::uint32_t id : few->graded) {
        for (std::uint32_t p = vocabulary.postingStart[id]; p < vocabulary.postingStart[id + 1];
             ++p) {
            candidate[vocabulary.postings[p]] = 1;
        }
    }
    for (std::uint32_t item = 0; item < count; ++item) {
        if (candidate[item] != 0) {
            if (const auto s = scoreItem(words, item)) {
                hits.push_back({item, *s, false});
            }
        }
    }
    return hits;
}

std::vector<std::uint32_t> SearchIndex::codeSearch(std::string_view query, std::size_t limit) const
{
    const std::string code = foldCode(query);
    if (!looksLikeCodeStart(code)) {
        // Digits alone may match anywhere in a code, but only from three digits on. Other texts
        // are not codes and give an empty result, which sends tim() on to the names.
        return code.size() >= 3 && allDigits(code)
                   ? itemsContaining(codes_, codeStart_, code, limit)
                   : std::vector<std::uint32_t>();
    }
    std::vector<std::uint32_t> found;
    const auto count = static_cast<std::uint32_t>(size());
    const char* codes = codes_.data();
    // The code starts with two letters or a letter and a digit: comparing the first two bytes
    // inline turns most items away without a call.
    for (std::uint32_t item = 0; item < count && found.size() < limit; ++item) {
        const char* candidate = codes + codeStart_[item];
        // The length test has to come first: it ensures that the two bytes read next belong to
        // this item and not to its neighbour.
        if (codeStart_[item + 1] - codeStart_[item] >= code.size() && candidate[0] == code[0] &&
            candidate[1] == code[1] && std::memcmp(candidate, code.data(), code.size()) == 0) {
            found.push_back(item);
        }
    }
    return found;
}

std::vector<std::uint32_t> SearchIndex::phraseSearch(std::string_view query,
                                                     std::size_t limit) const
{
    // The query goes through the same folding and collapsing as the stored names, otherwise the
    // bytes could not match. A hit may begin or end inside a word.
    return itemsContaining(names_, nameStart_, collapseSpaces(foldText(query)), limit);
}

std::vector<std::uint32_t> SearchIndex::tim(std::string_view query, const TuyChonTim& options) const
{
    const std::string_view trimmed = trimBlanks(query);
    const std::size_t limit = options.gioiHan;
    if (trimmed.empty() || limit == 0) {
        return {};
    }
    // Any code match settles the search and is returned in item order, without scores. Without
    // one, the query is treated as text.
    if (withCodes_) {
        if (auto found = codeSearch(trimmed, limit); !found.empty()) {
            return found;
        }
    }
    if (options.chinhXac) {
        return phraseSearch(trimmed, limit);
    }

    std::vector<QueryWord> words = prepare(trimmed);
    if (words.empty()) {
        return {};
    }
    for (QueryWord& word : words) {
        grade(word);
    }
    std::vector<Hit> hits = scoreAll(words);
    // The second scoring runs only if some word had matched nothing. When every word matches
    // somewhere but no item holds them all, the result stays empty.
    if (hits.empty() && looseRetry(words)) {
        hits = scoreAll(words);
    }
    // Asked once per hit before sorting, rather than at each comparison.
    if (options.uuTien) {
        for (Hit& hit : hits) {
            hit.preferred = options.uuTien(hit.item);
        }
    }

    // Higher score first, then preferred items, lower rank, shorter names and code order. The item
    // number comes last, so no two hits tie and the result does not depend on the sort being
    // stable.
    const auto better = [&](const Hit& a, const Hit& b) {
        if (a.score != b.score) {
            return a.score > b.score;
        }
        if (a.preferred != b.preferred) {
            return a.preferred;
        }
        if (ranks_[a.item] != ranks_[b.item]) {
            return ranks_[a.item] < ranks_[b.item];
        }
        const std::uint32_t wordsA = wordsStart_[a.item + 1] - wordsStart_[a.item];
        const std::uint32_t wordsB = wordsStart_[b.item + 1] - wordsStart_[b.item];
        if (wordsA != wordsB) {
            return wordsA < wordsB;
        }
        if (codeOrder_[a.item] != codeOrder_[b.item]) {
            return codeOrder_[a.item] < codeOrder_[b.item];
        }
        return a.item < b.item;
    };
    const std::size_t kept = std::min(limit, hits.size());
    // Only the part that is returned gets sorted, which matters when a common word hits many
    // items.
    std::partial_sort(hits.begin(), hits.begin() + static_cast<std::ptrdiff_t>(kept), hits.end(),
                      better);
    std::vector<std::uint32_t> found;
    found.reserve(kept);
    for (std::size_t k = 0; k < kept; ++k) {
        found.push_back(hits[k].item);
    }
    return found;
}

// The score the word search of tim() would give this item, or nothing when it does not match. Code
// and phrase matches play no part here.
std::optional<int> SearchIndex::score(std::string_view query, std::uint32_t item) const
{
    if (item >= size()) {
        return std::nullopt;
    }
    std::vector<QueryWord> words = prepare(trimBlanks(query));
    if (words.empty()) {
        return std::nullopt;
    }
    for (QueryWord& word : words) {
        grade(word);
    }
    // Whether to loosen depends on the whole index, not on this item. Loosening as soon as this
    // one item failed would give it a score although tim() had found stricter matches elsewhere.
    if (scoreAll(words).empty()) {
        looseRetry(words);
    }
    return scoreItem(words, item);
}

std::size_t SearchIndex::memoryBytes() const
{
    // Counts reserved capacity, not just the part in use. sizeof does not evaluate v[0], so an
    // empty vector is fine.
    const auto bytesOf = [](const auto& v) { return v.capacity() * sizeof(v[0]); };
    return lower_.text.capacity() + bytesOf(lower_.start) + bytesOf(lower_.postingStart) +
           bytesOf(lower_.postings) + folded_.text.capacity() + bytesOf(folded_.start) +
           bytesOf(folded_.postingStart) + bytesOf(folded_.postings) + bytesOf(wordsStart_) +
           bytesOf(lowerIds_) + bytesOf(foldedIds_) + names_.capacity() + bytesOf(nameStart_) +
           codes_.capacity() + bytesOf(codeStart_) + bytesOf(ranks_) + bytesOf(codeOrder_);
}

}  // namespace velor
