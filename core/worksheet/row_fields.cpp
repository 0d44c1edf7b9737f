/*
 * Reads worksheet rows from their JSON form: the kind, optional texts, and whether some text may
 * refer to a cell. The readers tolerate malformed rows: a missing field or one of the wrong type
 * becomes "none" or a default. The reference test looks through nested values and may say yes
 * needlessly.
 */
#include "core/worksheet/row_fields.h"

#include <cstring>

#include "core/document/rows.h"

namespace velor {
namespace {

// An opening brace anywhere is enough; nothing is parsed, so a plain text containing one also
// counts.
bool textMayRefer(std::string_view text)
{
    return std::memchr(text.data(), '{', text.size()) != nullptr;
}

// Descends into objects and arrays, because texts may sit in nested groups. Member names are not
// examined, and numbers, booleans and null cannot refer.
bool mayRefer(const json::Value& value)
{
    switch (value.type()) {
    case json::Type::String:
        return textMayRefer(value.stringOr());
    case json::Type::Object:
        for (const auto& member : *value.asObject()) {
            if (mayRefer(member.value)) {
                return true;
            }
        }
        return false;
    case json::Type::Array:
        for (const json::Value& item : *value.asArray()) {
            if (mayRefer(item)) {
                return true;
            }
        }
        return false;
    default:
        return false;
    }
}

}  // namespace

const json::Object& objectOf(const json::Value& row)
{
    // Static, so the reference returned for a row that is not an object stays valid after the
    // call.
    static const json::Object empty;
    const json::Object* object = row.asObject();
    return object != nullptr ? *object : empty;
}

LoaiDong loaiDong(const json::Object& row)
{
    const std::string_view kind = row.get("loai").stringOr();
    if (kind == kTask) {
        return LoaiDong::CongTac;
    }
    if (kind == kMeasurement) {
        return LoaiDong::DienGiai;
    }
    if (kind == kHeading) {
        return LoaiDong::Nhom;
    }
    if (kind == kSubHeading) {
        return LoaiDong::NhomNhanh;
    }
    if (kind == kSubtotal) {
        return LoaiDong::TongNhom;
    }
    // A missing or unknown kind ends up here instead of failing.
    return LoaiDong::Khac;
}

// Keeps "absent" apart from "empty": a stored "" is returned as an empty text, while a missing or
// non-text value gives nothing. The view points into the row.
std::optional<std::string_view> textField(const json::Object& row, std::string_view key)
{
    const json::Value* value = row.find(key);
    if (value == nullptr || !value->isString()) {
        return std::nullopt;
    }
    return value->stringOr();
}

std::optional<std::string_view> textField(const json::Object& row, std::string_view key,
                                          std::string_view sub)
{
    const json::Value* group = row.find(key);
    if (group == nullptr || !group->isObject()) {
        return std::nullopt;
    }
    return textField(*group->asObject(), sub);
}

std::string_view textOr(const json::Object& row, std::string_view key)
{
    return row.get(key).stringOr();
}

MeasurementLine measurementLineOf(const json::Object& row)
{
    MeasurementLine line;
    line.ten = textField(row, "ten");
    line.klNhap = textField(row, "klNhap");
    line.sl = textField(row, "sl");
    line.dai = textField(row, "dai");
    line.rong = textField(row, "rong");
    line.cao = textField(row, "cao");
    line.heSoCK = textField(row, "heSoCK");
    line.congThucKT = textField(row, "congThucKT");
    return line;
}

// Checks every member, not just formulas, so a brace in a description marks the row as well.
bool mayReferToCells(const json::Object& row)
{
    for (const auto& member : row) {
        if (mayRefer(member.value)) {
            return true;
        }
    }
    return false;
}

// Gives 0 for "VL", 1 for "NC" and 2 for any other text, so the result always fits an array of
// three.
std::size_t groupIndex(std::string_view nhom)
{
    if (nhom == "VL") {
        return 0;
    }
    return nhom == "NC" ? 1 : 2;
}

}  // namespace velor
