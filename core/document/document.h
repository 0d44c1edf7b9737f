#pragma once

// The project document `duAn`: a plain JSON object (see json.h) changed only by building new
// documents that share every unchanged part with the old one. This header gathers the document
// operations; rows.h holds those on a work item's row list, first_run.h the first-start document,
// ids.h the id generator, estimate_file.h reading and writing the file.

#include <optional>
#include <string>
#include <string_view>

#include "core/document/estimate_file.h"
#include "core/document/first_run.h"
#include "core/document/ids.h"
#include "core/document/json.h"
#include "core/document/rows.h"

namespace velor {

// Format tag of every document, in `dinhDang`.
inline constexpr std::string_view kDocumentFormat = "du-toan/1";

// The empty project: format tag, number convention 1, name "Công trình mới", norms set
// "TT38/2026", no price table label, no prices, norm coefficients "1", and one empty work item
// "Hạng mục 1".
json::Value newDocument();

struct AddedWorkItem {
    json::Value document;
    std::string id;  // of the new work item
};

// Appends an empty work item with a new id, named `name` or, when that is empty,
// "Hạng mục " and its position counted from 1.
AddedWorkItem addWorkItem(const json::Value& document, std::string_view name = {});

// Sets `ten` of the work item with that id; the same document when there is none.
json::Value renameWorkItem(const json::Value& document, std::string_view workItemId,
                           std::string_view name);

// Applied to every document read from a file or a saved copy: code-less tasks whose name is a
// formula and that follow a task or measurement line become measurement lines, and a document
// without `quyUocSo` has its stored result texts converted from "." to "," decimals.
// Unchanged parts keep their identity; a document needing nothing comes back itself.
json::Value normalizeOpened(const json::Value& document);

}  // namespace velor
