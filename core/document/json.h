#pragma once

// JSON for the project document: immutable values (json_value.h), reading and writing with the
// exact bytes JavaScript's JSON.parse / JSON.stringify would give, and path helpers that rebuild
// only the objects and arrays along a path.

#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/document/json_value.h"

namespace velor::json {

struct Parsed {
    std::optional<Value> value;  // set when the text is JSON
    std::string error;           // otherwise the parser's message
    std::size_t line = 0;        // and where the text goes wrong (from 1; 0 when it is JSON)
    std::size_t column = 0;      // in characters, from 1
};

// Reads one JSON text. Fails cleanly (never throws, never crashes) on malformed text, invalid
// UTF-8 and nesting deeper than the parser's limit of 1024 levels. A repeated key keeps its first
// place and takes the last value. Numbers become doubles, as in JavaScript. An escaped surrogate
// without its other half ("\ud800" alone), which JavaScript reads, becomes U+FFFD.
Parsed parse(std::string_view text);

// JSON.stringify(value, null, indent) for indent 0 (compact) and above (that many blanks per
// level): the same escaping, "[]" and "{}" for empty containers, ": " after keys only when
// indented, numbers as numberText writes them and non-finite numbers as null. Nesting is
// followed recursively, which is safe for anything parse can produce (at most 1024 levels).
std::string write(const Value& value, int indent = 0);

// JavaScript's Number#toString: the shortest text that reads back to the same double, integers
// without ".0", exponent form below 1e-6 and from 1e21 on ("1e+21", "1.5e-7"), "0" for -0.
// NaN and infinities give "NaN", "Infinity", "-Infinity".
std::string numberText(double number);

// One step of a path: an object key or an array index.
class PathStep {
public:
    PathStep(const char* key) noexcept : key_(key) {}         // NOLINT
    PathStep(std::string_view key) noexcept : key_(key) {}    // NOLINT
    PathStep(const std::string& key) noexcept : key_(key) {}  // NOLINT
    template <std::integral I>
    requires(!std::same_as<I, bool>) PathStep(I index)
    noexcept : isKey_(false)  // NOLINT
    {
        if constexpr (std::is_signed_v<I>) {
            index_ = index < 0 ? kNoIndex : static_cast<std::size_t>(index);
        } else {
            index_ = static_cast<std::size_t>(index);
        }
    }

    bool isKey() const noexcept { return isKey_; }
    std::string_view key() const noexcept { return key_; }
    std::size_t index() const noexcept { return index_; }

private:
    static constexpr std::size_t kNoIndex = std::numeric_limits<std::size_t>::max();
    std::string_view key_;
    std::size_t index_ = kNoIndex;
    bool isKey_ = true;
};

using Path = std::span<const PathStep>;

// The value at the path, or a null Value when any step is missing.
const Value& getIn(const Value& root, Path path) noexcept;

// `parent` with its child at `step` replaced by `child`. A key step on null creates an object;
// an index step may replace an element or append one (index == size). Any other step that does
// not fit the parent leaves the parent unchanged, and so does a child that is the same value.
Value withChild(const Value& parent, const PathStep& step, Value child);

// Rebuilds the objects and arrays along the path around update(value at path); everything off
// the path is shared, and the root itself comes back when the update returns the same value.
template <class Update>
Value updateIn(const Value& root, Path path, Update&& update)
{
    if (path.empty()) {
        return std::forward<Update>(update)(root);
    }
    const PathStep& step = path.front();
    const Value& child = step.isKey() ? root.get(step.key()) : root[step.index()];
    Value next = updateIn(child, path.subspan(1), std::forward<Update>(update));
    if (next.sameAs(child)) {
        return root;  // also keeps a missing member missing when the update gives null back
    }
    return withChild(root, step, std::move(next));
}

Value setIn(const Value& root, Path path, Value value);
// Removes the member or element the path names; the root comes back when there is none.
Value eraseIn(const Value& root, Path path);

// The string items of an array, in order; other items (and a value that is no array) give none.
std::vector<std::string> stringItems(const Value& list);

inline const Value& getIn(const Value& root, std::initializer_list<PathStep> path) noexcept
{
    return getIn(root, Path(path.begin(), path.size()));
}

inline Value setIn(const Value& root, std::initializer_list<PathStep> path, Value value)
{
    return setIn(root, Path(path.begin(), path.size()), std::move(value));
}

inline Value eraseIn(const Value& root, std::initializer_list<PathStep> path)
{
    return eraseIn(root, Path(path.begin(), path.size()));
}

template <class Update>
Value updateIn(const Value& root, std::initializer_list<PathStep> path, Update&& update)
{
    return updateIn(root, Path(path.begin(), path.size()), std::forward<Update>(update));
}

}  // namespace velor::json
