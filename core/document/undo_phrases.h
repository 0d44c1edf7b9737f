#pragma once

// Pieces shared by the files that describe a change between two documents.

#include <string>
#include <string_view>
#include <vector>

#include "core/document/json.h"

namespace velor::undo {

using Phrases = std::vector<std::string>;

// Whether the JSON texts of the two values differ; a node shared by both never does.
inline bool differs(const json::Value& a, const json::Value& b) noexcept
{
    return !a.sameAs(b) && !(a == b);
}

// The value as the user typed it: a string itself, a number in its JSON form, nothing for null.
std::string textOf(const json::Value& value);

// Phrases for the work items: added, renamed, rows added, removed or edited, work items removed.
void addWorkItemPhrases(const json::Value& older, const json::Value& newer, Phrases& out);

}  // namespace velor::undo
