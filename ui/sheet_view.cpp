#include "ui/sheet_view.h"

namespace velor::ui {

const json::Value& workItemOf(const json::Value& duAn, const QString& id)
{
    const json::Array* items = duAn.get("hangMuc").asArray();
    if (items == nullptr || id.isEmpty()) {
        return json::kNull;
    }
    const QByteArray wanted = id.toUtf8();
    const std::string_view key(wanted.constData(), static_cast<std::size_t>(wanted.size()));
    for (const json::Value& item : *items) {
        if (item.get("id").stringOr() == key) {
            return item;
        }
    }
    return json::kNull;
}

}  // namespace velor::ui
