#pragma once

// The walk over a work item's rows that the line lists of its sheets share: the headings and the
// tasks, in order, every other row passed over.

#include "core/document/json_value.h"
#include "core/worksheet/row_fields.h"

namespace velor {

// Calls `lines.heading(row)` for every heading ("nhom" or "nhomnhanh") and `lines.task(row,
// number)` for every task, `number` its place among the tasks counting from 1.
template <class Lines>
void walkHeadingsAndTasks(const json::Array& rows, Lines& lines)
{
    int tasks = 0;
    for (const json::Value& value : rows) {
        const json::Object& row = objectOf(value);
        switch (loaiDong(row)) {
        case LoaiDong::Nhom:
        case LoaiDong::NhomNhanh:
            lines.heading(row);
            break;
        case LoaiDong::CongTac:
            lines.task(row, ++tasks);
            break;
        default:
            break;
        }
    }
}

}  // namespace velor
