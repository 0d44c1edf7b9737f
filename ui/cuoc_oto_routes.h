#pragma once

// Where the truck freight sheet reaches the route dialog: the first entry of a route cell's menu
// ("Nhập các đoạn đường", or "Sửa các đoạn đường" for a route that has segments) before the
// sheet's own choices, and the row menu's "Sửa cung đường" and "Tìm cung đường theo tọa độ".

#include <string>
#include <string_view>
#include <vector>

#include <QRect>

#include "core/worksheet/tra_ma.h"
#include "sheets/page.h"
#include "sheets/sheet_registry.h"
#include "ui/sheet_view/luoi_trang.h"

class QWidget;

namespace velor::ui {

class DocumentStore;

inline constexpr std::string_view kSheetCuocOto = "cuoc-oto";

// The material a row of the sheet is about (from the keys of its cells), or empty.
std::string maVatLieuCuaDong(const sheets::Dong* dong, const sheets::O* o);

// Shows a route cell's menu under it, the dialog's entry first; the sheet's choices change the
// document as the other choosers' do.
void moMenuCungDuong(QWidget* parent, DocumentStore& store, const TraMa& traMa,
                     const std::string& clickKey, std::vector<sheets::LuaChonO> choices,
                     QRect cell);

// The row menu's entries for a material's row; none for a row of no material.
std::vector<MucMenu> lenhCungDuong(QWidget* parent, DocumentStore& store, const TraMa& traMa,
                                   const std::string& ma);

}  // namespace velor::ui
