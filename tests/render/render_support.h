#pragma once

// Shared by the printing tests: the Qt application, the sample's worksheets made ready, running
// a program and reading a PDF's text.

#include <string>
#include <vector>

#include "core/document/json_value.h"
#include "core/worksheet/tra_ma.h"
#include "output/render_sheet.h"
#include "sheets/margins.h"

namespace velor::test {

struct Sample {
    json::Value duAn;
    sheets::Le le;
    std::vector<output::SheetInPtr> sheets;  // the worksheet of every work item
};

const Sample& sample();

// The code lookup of the carried norms library, loaded once.
const TraMa& carriedLookup();

// The program's output (stdout), and its exit code through `code`.
std::string run(const std::string& command, int* code = nullptr);

// pdftotext of one page (from 1), or of the whole file with page 0.
std::string pdfText(const std::string& path, int page = 0);
int pdfPages(const std::string& path);

// A fresh folder of its own for one test.
std::string scratchFolder(const std::string& name);

}  // namespace velor::test
