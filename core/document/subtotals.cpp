/*
 * Puts one subtotal row at the end of each heading's section, in two passes over the rows. The
 * first records each row's role and gathers the existing subtotals by owning heading. The second
 * copies the other rows in order and, whenever a section ends, emits the gathered subtotal or
 * makes a new one. Old subtotal positions are ignored, so misplaced, duplicate and ownerless rows
 * disappear, while a list already in order comes back as the same list.
 */
#include <algorithm>
#include <cstdint>
#include <deque>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/document/ids.h"
#include "core/document/list_rebuild.h"
#include "core/document/rows.h"

namespace velor {

std::string_view rowKind(const json::Value& row)
{
    return row.get("loai").stringOr();
}

namespace {

json::Value fixedSubtotal(const json::Value& collected, std::string_view headingId)
{
    // Writing `dauMuc` makes the ownership explicit for a row that was matched only by position;
    // its id and other fields stay.
    const json::Object* row = collected.asObject();
    return row->set("loai", kSubtotal).set("ten", kSubtotalName).set("dauMuc", headingId);
}

}  // namespace

json::Array restoreSubtotals(const json::Array& rows)
{
    enum class Role : std::uint8_t { Other, Heading, Subtotal };
    // One pass reads the rows; the second only needs their roles (rows are large and scattered).
    std::vector<Role> roles;
    roles.reserve(rows.size());
    // Which subtotal row each heading already has.
    std::unordered_map<std::string_view, json::Value> collected;
    // Optional, so that a heading with an empty id still differs from having no heading at all.
    std::optional<std::string_view> headingAbove;
    for (const json::Value& row : rows) {
        const std::string_view kind = rowKind(row);
        if (kind == kHeading) {
            roles.push_back(Role::Heading);
            headingAbove = row.get("id").stringOr();
        } else if (kind == kSubtotal) {
            roles.push_back(Role::Subtotal);
            const std::string_view named = row.get("dauMuc").stringOr();
            const std::optional<std::string_view> owner =
                named.empty() ? headingAbove : std::optional(named);
            if (owner) {
                // try_emplace ignores a key already present, which keeps the first subtotal. One
                // naming an unknown heading is stored too, but no section ever asks for it.
                collected.try_emplace(*owner, row);
            }
        } else {
            roles.push_back(Role::Other);
        }
    }
    // With subtotals but no heading the work must go on, because those rows have to be dropped.
    if (!headingAbove && std::find(roles.begin(), roles.end(), Role::Subtotal) == roles.end()) {
        return rows;
    }

    // A deque does not move its elements on push_back; a growing vector would, leaving the views
    // in `ids` dangling.
    std::deque<std::string> made;  // keeps the new ids' text where `ids` can see it
    // Ids in use, gathered only when a heading needs a new subtotal row.
    std::unordered_set<std::string_view> ids;
    auto freshId = [&] {
        if (ids.empty()) {
            for (const json::Value& row : rows) {
                ids.insert(row.get("id").stringOr());
            }
        }
        made.push_back(
            newId([&ids](std::string_view candidate) { return ids.contains(candidate); }));
        // Registered at once so the next new subtotal in this call cannot get the same id.
        ids.insert(made.back());
        return made.back();
    };

    ListRebuild out(rows);
    std::optional<std::string_view> openHeading;
    auto closeSection = [&] {
        if (!openHeading) {
            return;
        }
        const std::string_view id = *openHeading;
        openHeading.reset();
        const auto found = collected.find(id);
        if (found == collected.end()) {
            out.push(json::Object{
                {"id", freshId()}, {"loai", kSubtotal}, {"ten", kSubtotalName}, {"dauMuc", id}});
            return;
        }
        // Taken out before the erase, which destroys the map entry.
        const json::Value row = std::move(found->second);
        collected.erase(found);  // a heading id used twice gets its own row the second time
        // An intact row is pushed untouched so that ListRebuild can recognise it.
        const bool intact =
            row.get("dauMuc").stringOr() == id && row.get("ten").stringOr() == kSubtotalName;
        out.push(intact ? row : fixedSubtotal(row, id));
    };
    std::size_t index = 0;
    for (const json::Value& row : rows) {
        const Role role = roles[index++];
        if (role == Role::Subtotal) {
            continue;
        }
        if (role == Role::Heading) {
            // The order matters: the previous section's subtotal goes in before this heading. For
            // heading A, task, heading B, A's subtotal lands just above B.
            closeSection();
            openHeading = row.get("id").stringOr();
        }
        out.push(row);
    }
    // The last section has no following heading to close it.
    closeSection();
    return out.finish();
}

}  // namespace velor
