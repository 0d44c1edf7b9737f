#pragma once

// What typing into a rate cell of "don-gia-chi-tiet" and the context command "Về tỷ lệ mặc định"
// (offered there and on "thdt-hang-muc") do to the document.

#include <optional>
#include <string_view>

#include "core/document/json_value.h"

namespace velor::sheets {

// The edit keys of the rate cells: "tyLe:" + the rate's key ("tyLe:c", "tyLe:gtgt"...). The same
// text tags the change in the undo history.
inline constexpr std::string_view kSuaTyLe = "tyLe:";

// The edit handler of "don-gia-chi-tiet": the document with the typed rate stored, or none when the
// key is no rate key or nothing changes (a text that is no number, the same rate).
std::optional<json::Value> suaOTyLe(const json::Value& duAn, std::string_view editKey,
                                    std::string_view typed);

// The context command that drops the project's rates and the conditions of their lookup.
inline constexpr std::string_view kLenhVeMacDinh = "Về tỷ lệ mặc định";
inline constexpr std::string_view kIconVeMacDinh = "hoanTac";
inline constexpr std::string_view kTheVeMacDinh = "tyLe:macDinh";

struct LenhVeMacDinh {
    bool bat = false;       // enabled: the project has its own rates
    std::string_view goiY;  // the hint shown with the command
};

LenhVeMacDinh lenhVeMacDinh(const json::Value& duAn);

// The document after the command, or none when it holds no rates of its own.
std::optional<json::Value> chayVeMacDinh(const json::Value& duAn);

}  // namespace velor::sheets
