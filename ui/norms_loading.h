#pragma once

// Loading the norms library off the interface thread: the window stays usable while the large
// norms file is read, and every lookup finds nothing until the library arrives.

#include <QFuture>

#include "core/norms/thu_vien.h"
#include "ui/data_files.h"

namespace velor::ui {

// The library from the norms file; its explanations file is read on the first note asked for.
QFuture<KetQuaTaiDinhMuc> loadNormsInBackground(DataFiles data);

}  // namespace velor::ui
