/*
 * Ranks texts by the order of ICU's Vietnamese collator. Each text is turned once into a binary
 * sort key, indexes are sorted by comparing those keys, and one walk over the sorted indexes hands
 * out the ranks, returned in input order.
 */
#include "core/norms/collation.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <numeric>
#include <string>

namespace velor {

std::vector<std::uint32_t> collationOrder(const std::vector<std::string_view>& texts)
{
    std::vector<std::uint32_t> order(texts.size());
    std::iota(order.begin(), order.end(), 0u);

    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(
        icu::Collator::createInstance(icu::Locale("vi"), status));
    std::vector<std::string> keys(texts.size());
    if (collator && U_SUCCESS(status)) {
        std::vector<std::uint8_t> buffer(64);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const std::size_t size = std::min<std::size_t>(texts[i].size(), INT32_MAX / 8);
            const icu::UnicodeString text = icu::UnicodeString::fromUTF8(
                icu::StringPiece(texts[i].data(), static_cast<int32_t>(size)));
            // The buffer serves every text and only grows. ICU returns the length it needs when
            // the buffer is too small, so a second call then fetches the whole key.
            auto length =
                collator->getSortKey(text, buffer.data(), static_cast<int32_t>(buffer.size()));
            if (length > static_cast<int32_t>(buffer.size())) {
                buffer.resize(static_cast<std::size_t>(length));
                length = collator->getSortKey(text, buffer.data(), length);
            }
            if (length > 0) {
                keys[i].assign(buffer.begin(), buffer.begin() + length);
            }
        }
    } else {
        // Without a collator the raw bytes serve as keys: equal texts still share a rank, but the
        // order is no longer Vietnamese.
        for (std::size_t i = 0; i < texts.size(); ++i) {
            keys[i] = std::string(texts[i]);
        }
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
    std::vector<std::uint32_t> rank(texts.size(), 0);
    std::uint32_t current = 0;
    for (std::size_t k = 0; k < order.size(); ++k) {
        // Sorted keys A, A, B get the ranks 0, 0, 1.
        if (k > 0 && keys[order[k]] != keys[order[k - 1]]) {
            ++current;
        }
        rank[order[k]] = current;
    }
    return rank;
}

}  // namespace velor
