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

// Reads a chosen file's bytes (a leading byte order mark is skipped), strictly as UTF-8: when they
// are not JSON, notJsonMessage; "Không phải file dự toán" when `dinhDang` is not "du-toan/1"; else
// the document after normalizeOpened. The window and the command-line tool read every estimate,
// the autosaved copies included, through here.
OpenedFile openFile(std::string_view text);

// "File không đúng cấu trúc JSON (dòng L, cột C): " followed by the parser's message.
std::string notJsonMessage(const json::Parsed& parsed);

// The file's text: the document written with one blank of indentation per level.
std::string saveFile(const json::Value& document);

// The name offered when saving: the project name and ".dutoan.json", "du-toan.dutoan.json" for a
// blank name. Characters no file name may hold (\ / : * ? " < > | and control characters) are
// written as "_".
std::string saveFileName(const json::Value& document);

}  // namespace velor
