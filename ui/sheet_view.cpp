#include "ui/sheet_view.h"

#include "core/document/work_item.h"

namespace velor::ui {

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
