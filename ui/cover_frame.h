#pragma once

// The outer cover's frame as this machine remembers it for new projects (the local storage key
// "du-toan:khung-vien-mac-dinh", {mau, mauSac}), handed to print and export, which draw the frame
// in effect with it.

#include <string_view>

#include "core/document/json_value.h"

namespace velor::ui {

inline constexpr const char* kFrameDefaultKey = "du-toan:khung-vien-mac-dinh";

// The remembered default, null when none is stored or it names no frame; also handed to print
// and export.
json::Value rememberedFrame();
// "Đặt làm mặc định": the frame is remembered and handed to print and export.
void rememberFrame(std::string_view code);

}  // namespace velor::ui
