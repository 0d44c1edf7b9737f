/*
 * Links the truck freight sheet to the route dialog. A material code is recovered from the keys
 * carried by a cell or its row, and that code then opens the dialog, either from the menu of a
 * clicked cell or from entries returned for a context menu.
 */
#include "ui/cuoc_oto_routes.h"

#include <QLineEdit>
#include <QMenu>
#include <QTimer>

#include "core/transport/cung_duong.h"
#include "sheets/cuoc_oto_edit.h"
#include "ui/cung_duong_dialog.h"
#include "ui/document_store.h"

namespace velor::ui {

namespace {

// "oto:<code>:<field>" → the code.
std::string_view codeOfEditKey(std::string_view key)
{
    // For "oto:X1:f" the rest after the prefix is "X1:f" and the result "X1". With no second
    // colon, find returns npos and the whole rest is the code.
    if (!key.starts_with(sheets::kSuaCuocOto)) {
        return {};
    }
    const std::string_view rest = key.substr(sheets::kSuaCuocOto.size());
    return rest.substr(0, rest.find(':'));
}

// The click key wins; the edit key is tried only when that gives no code.
std::string_view codeOfCell(const sheets::O& cell)
{
    const std::string_view clicked = sheets::maCuaKhoaBamCuoc(cell.bam());
    return clicked.empty() ? codeOfEditKey(cell.sua()) : clicked;
}

}  // namespace

// The given cell is tried first, then the row's cells in order, and the first code found is
// returned. Either pointer may be null; an empty string means no material.
std::string maVatLieuCuaDong(const sheets::Dong* dong, const sheets::O* o)
{
    if (o != nullptr) {
        if (const std::string_view code = codeOfCell(*o); !code.empty()) {
            return std::string(code);
        }
    }
    if (dong != nullptr) {
        for (const sheets::O& cell : dong->o) {
            if (const std::string_view code = codeOfCell(cell); !code.empty()) {
                return std::string(code);
            }
        }
    }
    return {};
}

void moMenuCungDuong(QWidget* parent, DocumentStore& store, const TraMa& traMa,
                     const std::string& clickKey, std::vector<sheets::LuaChonO> choices, QRect cell)
{
    const std::string ma(sheets::maCuaKhoaBamCuoc(clickKey));
    QMenu menu(parent);
    QAction* edit = menu.addAction(cungDuongCua(store.hienTai(), ma).empty()
                                       ? QStringLiteral("Nhập các đoạn đường")
                                       : QStringLiteral("Sửa các đoạn đường"));
    QObject::connect(edit, &QAction::triggered, parent, [parent, &store, traMa, ma] {
        moCungDuong(parent->window(), store, traMa, ma);
    });
    for (sheets::LuaChonO& choice : choices) {
        QAction* action = menu.addAction(QString::fromStdString(choice.nhan));
        // Each update is moved into its own handler, so choices is used up here.
        QObject::connect(
            action, &QAction::triggered, parent,
            [&store, update = std::move(choice.ap), clickKey] { store.doi(update, clickKey); });
    }
    // exec takes screen coordinates, so cell must be given in them. It returns only once the menu
    // closes, which lets the menu live on the stack.
    menu.exec(cell.bottomLeft());
}

std::vector<MucMenu> lenhCungDuong(QWidget* parent, DocumentStore& store, const TraMa& traMa,
                                   const std::string& ma)
{
    // Without a material there is no route to open, so no entries are offered.
    if (ma.empty()) {
        return {};
    }
    MucMenu edit;
    edit.nhan = QStringLiteral("Sửa cung đường");
    edit.goiY = QStringLiteral("Nhập, sửa từng đoạn đường từ nguồn mua đến công trình");
    edit.chay = [parent, &store, traMa, ma] { moCungDuong(parent->window(), store, traMa, ma); };
    MucMenu find;
    find.nhan = QStringLiteral("Tìm cung đường theo tọa độ");
    find.goiY = QStringLiteral("Mở hộp Cung đường, dán tọa độ nguồn mua và công trình");
    find.chay = [parent, &store, traMa, ma] {
        CungDuongDialog* dialog = moCungDuong(parent->window(), store, traMa, ma);
        // After the menu has closed and handed the focus back.
        QTimer::singleShot(0, dialog, [dialog] {
            // Selecting the old text lets a paste replace it. The dialog is the timer's context,
            // so nothing runs if it is destroyed first.
            dialog->oToaDoNguon()->setFocus();
            dialog->oToaDoNguon()->selectAll();
        });
    };
    return {std::move(edit), std::move(find)};
}

}  // namespace velor::ui
