#pragma once

#include <QString>

namespace velor::host {

// A file name inside the local price store: the path rule of the price catalogues (laTenTepGia):
// relative, only a-z, 0-9, "-", "." and "/", no "..", no empty or "." folder name, no device name.
bool isPriceStoreName(const QString& name);

// "tên file kỳ giá không hợp lệ: <name>"
QString priceStoreNameError(const QString& name);

}  // namespace velor::host
