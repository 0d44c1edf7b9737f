#pragma once

#include <QString>

namespace velor::host {

// A file name inside the local price store: relative, only a-z, 0-9, "-", "." and "/", no "..",
// no empty folder name (so neither a leading nor a trailing "/").
bool isPriceStoreName(const QString& name);

// "tên file kỳ giá không hợp lệ: <name>"
QString priceStoreNameError(const QString& name);

}  // namespace velor::host
