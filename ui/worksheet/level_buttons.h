#pragma once

// The "Cấp dòng" and "Đánh số" buttons of the worksheet toolbar: the focused row's level shown
// pressed, the hints with their keys, and the reason when the rows cannot change level.

#include <string>
#include <vector>

#include <QWidget>

#include "core/document/json.h"
#include "core/worksheet/row_commands.h"

class QPalette;
class QToolButton;

namespace velor::ui {

class WorksheetCommands;

// The levels in button order: 1 "Đầu mục", 2 "Đầu mục con", 0 "Dòng thường".
inline constexpr int kCacCap[3] = {1, 2, 0};
QString tenCap(int cap);
QString phimCap(int cap);  // "Alt+1", "Alt+2", "Alt+0"
// The hint followed by a blank and the key in parentheses.
QString goiYCap(int cap);
// Whether the level's button or item is enabled in that state.
bool capDuoc(const TrangThaiCap& state, int cap);

// Numbering styles in button order: "lama" "I", "chu" "A", "so" "1".
inline constexpr const char* kCacKieuSo[3] = {"lama", "chu", "so"};
QString tenDanhSo(int thuTu);
QString goiYDanhSo(int thuTu);
// Appended to the numbering hints while no heading is focused.
inline constexpr const char* kChonDauMuc = " (chọn một dòng đầu mục)";

class LevelButtons : public QWidget {
    Q_OBJECT

public:
    LevelButtons(WorksheetCommands& commands, QWidget* parent = nullptr);

    // After every change and every move of the selection: the work item's rows, the selected
    // row ids (block rows) and the focused row id (empty, or "__moi__" for the new row).
    void hien(const json::Array& rows, const std::vector<std::string>& dongChon,
              const std::string& dongFocus, const QString& cot = {});

    QToolButton* nutCap(int cap) const;       // 1, 2, 0
    QToolButton* nutDanhSo(int thuTu) const;  // 0 "I", 1 "A", 2 "1"

private:
    WorksheetCommands& commands_;
    QToolButton* cap_[3] = {};
    QToolButton* so_[3] = {};
    std::vector<std::string> dongChon_;
    std::string dongFocus_;
    QString cot_;
};

}  // namespace velor::ui
