/*
 * Rules out badly shaped names first, then tests each character against a short whitelist; the
 * error text is built separately.
 */
#include "host/price_store_name.h"

namespace velor::host {

bool isPriceStoreName(const QString& name)
{
    // The search for ".." covers the whole name, so "a..b" is refused as well as "../b".
    if (name.isEmpty() || name.contains(QStringLiteral("..")) ||
        name.contains(QStringLiteral("//")) || name.startsWith(u'/') || name.endsWith(u'/')) {
        return false;
    }
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        const bool allowed = (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'-' ||
                             u == u'.' || u == u'/';
        if (!allowed) {
            return false;
        }
    }
    return true;
}

QString priceStoreNameError(const QString& name)
{
    return QStringLiteral("tên file kỳ giá không hợp lệ: ") + name;
}

}  // namespace velor::host
