#pragma once

// What the printing commands share: the Qt application they draw with, the estimate they print
// and its worksheets made ready for printing.

#include <memory>
#include <string>
#include <vector>

#include <QGuiApplication>

#include "cli/command.h"
#include "core/document/json_value.h"
#include "output/render_page.h"
#include "output/render_sheet.h"

namespace velor::cli {

// A QGuiApplication for drawing, on the offscreen platform when there is no display; nothing when
// one already runs.
std::unique_ptr<QGuiApplication> guiApplication();

struct BoInDong {
    json::Value duAn;
    std::vector<output::SheetInPtr> sheets;
    output::LeGiay le;
    output::ViTriSo soTrang = output::ViTriSo::Khong;
    std::string tenDuAn;
};

// Reads "[FILE] [--sheet KEY ...] [--so-trang POSITION] [--du-lieu DIR]" from the arguments
// (removing them) and prepares the sheets: by default the ticked sheets of the work items, numbered
// as the document's print choices say. False with the message printed when the file or a key cannot
// be used.
bool chuanBiBoIn(Invocation& call, BoInDong& bo);

}  // namespace velor::cli
