#pragma once

// The properties of one line of the investment total: its legal basis, method, base and
// looked-up rate, and inputs for the typed rate, coefficient and values (each committed as one
// change when it changed), with the suggested coefficients as check boxes. Not printed.

#include <string>

#include "core/worksheet/tra_ma.h"
#include "ui/dialog_frame.h"

namespace velor::ui {

class DocumentStore;

// Opens the dialog of the line whose row key (khoaDongTmdt) is given; null when there is none.
DialogFrame* moThuocTinhDong(QWidget* window, DocumentStore& store, const TraMa& traMa,
                             const std::string& rowKey);

}  // namespace velor::ui
