#pragma once

// "Thông tin công trình": the project information typed once and filled into the covers, the
// explanatory note and the signature blocks. The form is core's (`ThongTinNhap`); "Đồng ý" writes
// it as one undoable change.

#include "ui/dialog_frame.h"

namespace velor::ui {

class DocumentStore;

// Opens the dialog over the window on the store's current document.
DialogFrame* moThongTinCongTrinh(QWidget* window, DocumentStore& store);

}  // namespace velor::ui
