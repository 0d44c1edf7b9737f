#pragma once

// The built-in data files, by their served paths ("/du-lieu/..."). The program reads them from its
// Qt resources; tests give files of their own.

#include <functional>
#include <optional>

#include <QByteArray>
#include <QString>

namespace velor::ui {

inline constexpr const char* kNormsFile = "/du-lieu/tt38-chot/tt38-dinh-muc.json";
inline constexpr const char* kNotesFile = "/du-lieu/tt38-chot/tt38-thuyet-minh.json";
inline constexpr const char* kSampleFile = "/du-lieu/mau/du-an-mau.json";

// The bytes of a data file, or nothing when the program does not carry it. Called from worker
// threads too.
using DataFiles = std::function<std::optional<QByteArray>(const QString& path)>;

// The files carried as resources under the same paths.
DataFiles resourceDataFiles();

}  // namespace velor::ui
