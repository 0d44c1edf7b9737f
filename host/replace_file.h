#pragma once

// Writing a file so that a reader only ever sees the old or the new content: the bytes go to a
// scratch file of this write's own beside the target, which is then renamed over the target.

#include <QByteArrayView>
#include <QString>

namespace velor::host {

// Writes the bytes through a scratch file "<scratchStem>~<process>-<n>.tam" (unique for every
// write, so that two writes never share one) and renames it over the target. Returns the empty
// text on success, else the system's error text; after a failure the target is untouched and the
// scratch file is gone.
QString writeReplacing(const QString& target, QByteArrayView bytes, const QString& scratchStem);

// Removes scratch files of that stem left behind by a program that was stopped mid-write, once
// they have not been touched for a minute (a younger one may belong to a write still running).
void removeStaleScratch(const QString& scratchStem);

}  // namespace velor::host
