#pragma once

// The three lookups of the investment total's heading, as its option bar and its context menu
// offer them: label, tooltip and the dialog each opens.

#include <span>

#include "core/worksheet/tra_ma.h"

class QWidget;

namespace velor::ui {

class DocumentStore;

struct TraCuuTmdt {
    const char* nhan;
    const char* goiY;
    const char* ten;  // the button's object name
    void (*mo)(QWidget* window, DocumentStore& store, const TraMa& traMa);
};

std::span<const TraCuuTmdt> traCuuTmdt();

}  // namespace velor::ui
