/*
 * Gives sheets null-safe reads of the project state and hands a shown page on for printing.
 * Without a state the accessors answer with the shared null value or an empty id, so a caller can
 * draw without testing the pointer first. For printing, the page goes through the output code and
 * leaves by the printShown signal.
 */
#include "ui/sheet_view.h"

#include <QPushButton>

#include "core/costs/man_hinh_luong.h"
#include "core/document/work_item.h"
#include "core/worksheet/project_state.h"
#include "output/render_measure.h"
#include "output/render_worksheet.h"
#include "sheets/sheet_registry.h"

namespace velor::ui {

const json::Value& SheetInputs::duAn() const
{
    return trangThai != nullptr ? trangThai->duAn() : json::kNull;
}

QString SheetInputs::hangMucId() const
{
    return trangThai != nullptr ? QString::fromStdString(trangThai->hangMucId()) : QString();
}

const json::Value& SheetInputs::hangMuc() const
{
    return trangThai != nullptr ? timHangMuc(trangThai->duAn(), trangThai->hangMucId())
                                : json::kNull;
}

const json::Value& workItemOf(const json::Value& duAn, const QString& id)
{
    if (id.isEmpty()) {
        return json::kNull;
    }
    // The UTF-8 bytes need a named owner, because the string_view below points into them until the
    // search returns.
    const QByteArray wanted = id.toUtf8();
    return timHangMuc(
        duAn, std::string_view(wanted.constData(), static_cast<std::size_t>(wanted.size())));
}

void SheetView::printPage(const json::Value& duAn, std::string_view sheetKey, sheets::Trang page)
{
    // A key with no registered sheet is still passed on, with an empty print name.
    const sheets::SheetDangKy* entry = sheets::timSheet(sheets::idCuaKhoa(sheetKey));
    emit printShown(output::chuanBiTrangHien(duAn, sheetKey, entry != nullptr ? entry->tenIn : "",
                                             std::move(page), output::doChuChung()));
}

QPushButton* SheetView::printButton(QWidget* bar, std::function<void()> print)
{
    auto* button = new QPushButton(QStringLiteral("In bảng"), bar);
    button->setObjectName(QStringLiteral("inBang"));
    const std::string_view tip = kGoiYInBang;
    button->setToolTip(QString::fromUtf8(tip.data(), static_cast<qsizetype>(tip.size())));
    connect(button, &QPushButton::clicked, this, [print = std::move(print)] { print(); });
    return button;
}

}  // namespace velor::ui
