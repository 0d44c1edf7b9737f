#include "cli/command.h"
#include "cli/library.h"
#include "core/document/json.h"
#include "core/norms/thu_vien.h"
#include "core/worksheet/tra_ma.h"
#include "sheets/cong_trinh_columns.h"
#include "sheets/cong_trinh_page.h"
#include "sheets/prepared_sheet.h"
#include "sheets/sheet_registry.h"
#include "sheets/text_measure.h"

#include <charconv>
#include <cmath>
#include <ostream>
#include <string>

namespace velor::cli {
namespace {

constexpr std::string_view kUsage =
    "Cách dùng: velor trang [FILE] [--sheet KHÓA] [--do-rong-chu SỐ_PX] [--kho THƯ_MỤC] "
    "[--du-lieu THƯ_MỤC]";

std::string firstWorkItemId(const json::Value& document)
{
    return std::string(document.get("hangMuc")[0].get("id").stringOr());
}

}  // namespace

// Prints the shown page of one sheet as it is printed: column widths, rows with their heights and
// cells, the pages with their repeated header rows, the scale. Text is measured at a fixed width
// per character (7 px unless --do-rong-chu says otherwise), so that the result does not depend on
// the fonts of the machine.
int trang(Invocation& call)
{
    std::string key;
    std::string perCharacter = "7";
    takeOption(call.args, "--sheet", key);
    takeOption(call.args, "--do-rong-chu", perCharacter);
    useSheetPriceSource(call);
    const std::optional<ThuVien> library = loadLibrary(call);
    if (!library) {
        return 1;
    }
    if (call.args.size() > 1 || (!call.args.empty() && call.args[0].starts_with("--"))) {
        return fail(call, kUsage);
    }
    double width = 0;
    const auto [end, error] =
        std::from_chars(perCharacter.data(), perCharacter.data() + perCharacter.size(), width);
    if (error != std::errc() || end != perCharacter.data() + perCharacter.size() ||
        !std::isfinite(width) || width <= 0 || width > 100) {
        return fail(call, "Độ rộng chữ phải là số px từ 0 đến 100");
    }
    const std::optional<json::Value> opened = openDocument(call);
    if (!opened) {
        return 1;
    }
    const json::Value& document = *opened;
    if (key.empty()) {
        key = sheets::khoaSheet(sheets::kSheetCongTrinh, firstWorkItemId(document));
    }
    const sheets::SheetDangKy* entry = sheets::timSheet(sheets::idCuaKhoa(key));
    if (entry == nullptr || entry->dung == nullptr ||
        entry->theoHangMuc != (key.find(':') != std::string::npos)) {
        return fail(call, "Chưa dựng được sheet " + key);
    }
    const sheets::DoTheoKyTu measure(width);
    const std::optional<sheets::SheetDaDung> sheet =
        sheets::inSheet(document, key, TraMa(*library), sheets::TrangThaiCot{}, measure);
    if (!sheet) {
        return fail(call, "Không có hạng mục của sheet " + key);
    }
    json::ObjectBuilder out;
    out.add("sheet", key);
    const json::Value page = sheets::sheetSangJson(*sheet);
    for (const auto& [name, value] : *page.asObject()) {
        out.add(name, value);
    }
    call.out << json::write(out.build(), 1) << '\n';
    return 0;
}

}  // namespace velor::cli
