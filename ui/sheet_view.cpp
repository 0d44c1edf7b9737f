#include "ui/sheet_view.h"

#include "core/document/work_item.h"
#include "core/worksheet/project_state.h"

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
    const QByteArray wanted = id.toUtf8();
    return timHangMuc(
        duAn, std::string_view(wanted.constData(), static_cast<std::size_t>(wanted.size())));
}

}  // namespace velor::ui
