/*
 * Compares the work items of two documents by id and appends a phrase for each difference to the
 * caller's list. Newer items are walked in order: one with an unknown id is reported as added, a
 * known one is compared by name and then row by row. A last pass over the older items reports
 * those whose id is gone. Nodes shared by both documents are skipped at once. The lookup tables
 * borrow ids and record pointers from the two documents, so both must stay unchanged during the
 * call.
 */
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/document/undo_phrases.h"
#include "core/number/blanks.h"

namespace velor::undo {

namespace {

constexpr std::size_t kLabelCharacters = 60;

std::string_view idOf(const json::Value& record)
{
    return record.get("id").stringOr();
}

// The first `count` UTF-8 characters of the text.
std::string_view firstCharacters(std::string_view text, std::size_t count)
{
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Continuation bytes look like 10xxxxxx, so only the first byte of a character is counted
        // and the cut never falls inside one. With count 2, "aộb" is cut before "b" and keeps 4
        // bytes.
        if ((byte & 0xC0U) != 0x80U && seen++ == count) {
            return text.substr(0, i);
        }
    }
    return text;
}

std::string rowLabel(const json::Value& row)
{
    const std::string code = textOf(row.get("ma"));
    const std::string name = textOf(row.get("ten"));
    const std::string joined = code.empty() ? name : code + " " + name;
    // Trimming comes before cutting so that leading blanks don't use up the limit; it also drops
    // the space left when the name is empty. The label is a view into the joined text, which must
    // outlive it.
    const std::string_view label = firstCharacters(trimBlanks(joined), kLabelCharacters);
    return label.empty() ? std::string("dòng trống") : std::string(label);
}

void addRowPhrases(const json::Value& olderRows, const json::Value& newerRows, Phrases& out)
{
    if (olderRows.sameAs(newerRows)) {
        return;
    }
    const json::Array* before = olderRows.asArray();
    const json::Array* after = newerRows.asArray();
    const std::size_t oldCount = before != nullptr ? before->size() : 0;
    const std::size_t newCount = after != nullptr ? after->size() : 0;

    std::unordered_map<std::string_view, const json::Value*> oldById;
    oldById.reserve(oldCount);
    if (before != nullptr) {
        for (const json::Value& row : *before) {
            // With a repeated id, emplace keeps the first row.
            oldById.emplace(idOf(row), &row);
        }
    }
    std::size_t added = 0;
    // Edits are held back so that the added and removed counts are told first.
    Phrases edited;
    if (after != nullptr) {
        for (const json::Value& row : *after) {
            const auto found = oldById.find(idOf(row));
            if (found == oldById.end()) {
                ++added;
            } else if (differs(*found->second, row)) {
                edited.push_back("sửa dòng " + rowLabel(row));
            }
        }
    }
    // Newer rows whose id was found. With 5 older rows and 4 newer ones, 1 of them added, 3 are
    // kept and 2 were removed. A mere change of order gives no phrase.
    const std::size_t kept = newCount - added;
    if (added > 0) {
        out.push_back("thêm " + std::to_string(added) + " dòng");
    }
    if (oldCount > kept) {
        out.push_back("xóa " + std::to_string(oldCount - kept) + " dòng");
    }
    for (std::string& phrase : edited) {
        out.push_back(std::move(phrase));
    }
}

}  // namespace

void addWorkItemPhrases(const json::Value& older, const json::Value& newer, Phrases& out)
{
    const json::Value& olderItems = older.get("hangMuc");
    const json::Value& newerItems = newer.get("hangMuc");
    if (olderItems.sameAs(newerItems)) {
        return;
    }
    std::unordered_map<std::string_view, const json::Value*> oldById;
    if (const json::Array* items = olderItems.asArray()) {
        for (const json::Value& item : *items) {
            oldById.emplace(idOf(item), &item);
        }
    }
    std::unordered_set<std::string_view> newIds;
    if (const json::Array* items = newerItems.asArray()) {
        for (const json::Value& item : *items) {
            newIds.insert(idOf(item));
            const auto found = oldById.find(idOf(item));
            if (found == oldById.end()) {
                out.push_back("thêm hạng mục " + textOf(item.get("ten")));
                continue;
            }
            const json::Value& before = *found->second;
            if (before.sameAs(item)) {
                continue;
            }
            const std::string oldName = textOf(before.get("ten"));
            const std::string newName = textOf(item.get("ten"));
            if (oldName != newName) {
                out.push_back(
                    std::string("đổi tên hạng mục ").append(oldName).append(" → ").append(newName));
            }
            addRowPhrases(before.get("dong"), item.get("dong"), out);
        }
    }
    // Walking the array instead of the table keeps the removed items in document order.
    if (const json::Array* items = olderItems.asArray()) {
        for (const json::Value& item : *items) {
            if (!newIds.contains(idOf(item))) {
                out.push_back("xóa hạng mục " + textOf(item.get("ten")));
            }
        }
    }
}

}  // namespace velor::undo
