#pragma once

// The per-machine store of settings, remembered choices and the autosaved document, under their
// fixed key names. The autosaved document lives in a settings file of its own, so that storing a
// large project never slows down reading or writing the small settings.

#include <optional>

#include <QString>

namespace velor::ui {

inline constexpr const char* kDocumentCopyKey = "du-toan:hien-tai";
inline constexpr const char* kSettingsKey = "dutoan.caiDat";
inline constexpr const char* kOpenGroupsKey = "dutoan.cotTrai.nhomMo";

// Call once at start, before anything is read. A program stopped while it was taking the lock of a
// settings file leaves a lock that names no process, and every later access would wait half a
// minute for it to age; such a lock is cleared here.
void releaseStaleLocks();

// Any key's text; nothing when absent or unreadable. Safe from any thread.
std::optional<QString> readStored(const QString& key);
// False when the store could not be written.
bool writeStored(const QString& key, const QString& value);

}  // namespace velor::ui
