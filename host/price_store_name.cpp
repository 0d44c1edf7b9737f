#include "host/price_store_name.h"

#include "core/prices/duong_dan_gia.h"

namespace velor::host {

bool isPriceStoreName(const QString& name)
{
    // Only ASCII passes the rule, so a name that does not survive Latin-1 is refused anyway.
    const QByteArray bytes = name.toUtf8();
    return laTenTepGia(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

QString priceStoreNameError(const QString& name)
{
    return QString::fromStdString(loiTenTepKho(name.toStdString()));
}

}  // namespace velor::host
