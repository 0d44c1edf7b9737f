/*
 * Draws random ids until one is free. The list form passes a scan of the elements' `id` fields to
 * the predicate form, so each attempt costs up to one pass over the list.
 */
#include "core/document/ids.h"

#include <cstdint>
#include <random>

namespace velor {

namespace {

// The first eight base-36 digits of a random fraction in [0, 1); fewer when the fraction runs
// out of digits first.
std::string randomId()
{
    thread_local std::mt19937_64 generator{std::random_device{}()};
    // The top 53 bits fit a double exactly, so the fraction stays below 1 and each digit below 36.
    double fraction = static_cast<double>(generator() >> 11) * 0x1.0p-53;
    constexpr std::string_view digits = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string id;
    while (id.size() < 8 && fraction > 0) {
        // A fraction of 0.5 gives digit 18, "i", and leaves 0, so the id ends after one character.
        fraction *= 36;
        const auto digit = static_cast<std::size_t>(fraction);
        id += digits[digit];
        fraction -= static_cast<double>(digit);
    }
    return id;
}

}  // namespace

std::string newId(const std::function<bool(std::string_view)>& isTaken)
{
    for (;;) {
        std::string id = randomId();
        // A fraction of 0 yields an empty text, which is drawn again; an empty predicate accepts
        // any other id.
        if (!id.empty() && !(isTaken && isTaken(id))) {
            return id;
        }
    }
}

std::string newId(const json::Array& list)
{
    return newId([&list](std::string_view id) {
        for (const json::Value& item : list) {
            if (item.get("id").stringOr() == id) {
                return true;
            }
        }
        return false;
    });
}

}  // namespace velor
