#pragma once

// The estimate file: the document as UTF-8 JSON, recognised by its format tag alone.

#include <optional>
#include <string>
#include <string_view>

#include "core/document/json.h"

namespace velor {

struct OpenedFile {
    std::optional<json::Value> document;  // normalised, when the text is an estimate
    std::string error;                    // otherwise the message for the user
};

// Reads a chosen file's text (a leading byte order mark is skipped): the parser's message when it
// is not JSON, "Không phải file dự toán" when `dinhDang` is not "du-toan/1", else the document
// after normalizeOpened.
OpenedFile openFile(std::string_view text);

// The file's text: the document written with one blank of indentation per level.
std::string saveFile(const json::Value& document);

// The name offered when saving: the project name and ".dutoan.json", "du-toan.dutoan.json" for a
// blank name. Characters no file name may hold (\ / : * ? " < > | and control characters) are
// written as "_".
std::string saveFileName(const json::Value& document);

}  // namespace velor
