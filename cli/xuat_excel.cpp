#include "cli/command.h"
#include "cli/library.h"
#include "cli/print_support.h"
#include "core/document/work_item.h"
#include "core/worksheet/tra_ma.h"
#include "output/render_measure.h"
#include "output/xlsx_export.h"
#include "output/xlsx_file.h"
#include "output/xlsx_prepared.h"
#include "sheets/cong_trinh_page.h"
#include "sheets/overlays.h"
#include "sheets/prepared_sheet.h"
#include "sheets/sheet_registry.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace velor::cli {
namespace {

constexpr std::string_view kUsage =
    "Cách dùng: velor xuat-excel [FILE] -o TỆP.xlsx [--so-chet] [--sheet KHÓA ...] "
    "[--du-lieu THƯ_MỤC]";

// Every "--sheet KEY" of the arguments, removed from them; a key may also follow another key.
std::vector<std::string> takeSheets(std::vector<std::string_view>& args)
{
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < args.size();) {
        if (args[i] != "--sheet") {
            ++i;
            continue;
        }
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
        while (i < args.size() && !args[i].starts_with("--")) {
            keys.emplace_back(args[i]);
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    return keys;
}

struct SheetHoi {
    std::string khoa;
    std::string_view loai;
    std::string hangMuc;
};

// The sheets asked for, in export order: every built sheet, project-wide ones first, then those of
// each work item; or those named: a sheet id ("cong-trinh") names that sheet of every work item,
// "<sheet id>:<id>" the one.
std::vector<SheetHoi> sheetsOf(const json::Value& document, const std::vector<std::string>& keys)
{
    std::vector<SheetHoi> wanted;
    const auto asked = [&keys](std::string_view sheetId, const std::string& key) {
        return keys.empty() || std::any_of(keys.begin(), keys.end(), [&](const std::string& k) {
                   return k == sheetId || k == key;
               });
    };
    for (const sheets::SheetDangKy* kind : sheets::sheetDungDuoc(false)) {
        if (asked(kind->id, kind->id)) {
            wanted.push_back({kind->id, kind->id, {}});
        }
    }
    const json::Array* items = document.get("hangMuc").asArray();
    if (items == nullptr) {
        return wanted;
    }
    const std::vector<const sheets::SheetDangKy*> itemKinds = sheets::sheetDungDuoc(true);
    for (const json::Value& item : *items) {
        const std::string id(item.get("id").stringOr());
        for (const sheets::SheetDangKy* kind : itemKinds) {
            const std::string key = sheets::khoaSheet(kind->id, id);
            if (asked(kind->id, key)) {
                wanted.push_back({key, kind->id, id});
            }
        }
    }
    return wanted;
}

}  // namespace

// Exports the sheets of the work items of an estimate file (or of the built-in sample) to one Excel
// workbook, with link formulas ("lien-ket") or, with --so-chet, values only.
int xuatExcel(Invocation& call)
{
    std::string target;
    const bool hasTarget = takeOption(call.args, "-o", target);
    const bool plain = takeFlag(call.args, "--so-chet");
    const std::vector<std::string> keys = takeSheets(call.args);
    const std::optional<ThuVien> library = loadLibrary(call);
    if (!library) {
        return 1;
    }
    if (!hasTarget || call.args.size() > 1 ||
        (!call.args.empty() && call.args[0].starts_with("-"))) {
        return fail(call, kUsage);
    }
    if (!checkOutputFile(call, target, inputFile(call), ".xlsx")) {
        return 1;
    }
    const std::optional<json::Value> opened = openDocument(call);
    if (!opened) {
        return 1;
    }
    const json::Value& document = *opened;
    const TraMa traMa(*library);
    // Measured with the embedded fonts, as the window's export and the printed pages are, so that
    // the workbook gets the columns and rows of the paper.
    const auto app = guiApplication();
    const sheets::TextMeasure& measure = output::doChuChung();
    std::vector<xlsx::SheetXuat> prepared;
    for (const SheetHoi& wanted : sheetsOf(document, keys)) {
        const std::optional<sheets::SheetDaDung> sheet =
            sheets::inSheet(document, wanted.khoa, traMa, sheets::TrangThaiCot{}, measure);
        if (!sheet) {
            continue;
        }
        prepared.push_back(xlsx::sheetXuat(
            *sheet, document, wanted.khoa, wanted.hangMuc,
            xlsx::tenSheetHangMuc(wanted.loai, document, timHangMuc(document, wanted.hangMuc))));
    }
    if (prepared.empty()) {
        return fail(call, xlsx::kKhongCoSheet);
    }
    xlsx::TheoDoiXuat following;
    following.luong = xlsx::soLuongNen();
    const xlsx::KetQuaGhiTep result = xlsx::ghiExcel(
        target, prepared, plain ? xlsx::CachXuat::SoChet : xlsx::CachXuat::LienKet, following);
    if (!result.loi.empty()) {
        return fail(call, result.loi);
    }
    call.out << xlsx::thongBaoKetQua(prepared.size(), target, result.thongKe) << '\n';
    return 0;
}

}  // namespace velor::cli
