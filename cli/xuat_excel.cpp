#include "cli/command.h"
#include "cli/library.h"
#include "cli/print_support.h"
#include "core/document/bo_nho_gan.h"
#include "core/document/work_item.h"
#include "core/worksheet/tra_ma.h"
#include "output/export_choices.h"
#include "output/render_catalog.h"
#include "output/render_decor.h"
#include "output/render_measure.h"
#include "output/xlsx_export.h"
#include "output/xlsx_file.h"
#include "output/xlsx_prepared.h"
#include "sheets/cong_trinh_page.h"
#include "sheets/overlays.h"
#include "sheets/prepared_sheet.h"
#include "sheets/sheet_registry.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace velor::cli {
namespace {

constexpr std::string_view kUsage =
    "Cách dùng: velor xuat-excel [FILE] -o TỆP.xlsx [--so-chet] [--sheet KHÓA ...] "
    "[--kho THƯ_MỤC] [--du-lieu THƯ_MỤC]";

bool drawable(const output::MucCatalog& entry)
{
    const sheets::SheetDangKy* kind = sheets::timSheet(entry.loai);
    return kind != nullptr && kind->dung != nullptr;
}

// The sheets to write, in export order: those named on the command line, a sheet id ("cong-trinh")
// naming that sheet of every work item and "<sheet id>:<id>" the one; else the sheets ticked in
// the document's export choices (or its print ticks), of those this tool can build. Nothing, with
// the message given, when a named key is no sheet or one this tool cannot build yet.
std::optional<std::vector<output::MucCatalog>>
sheetsOf(Invocation& call, const json::Value& document, const std::vector<std::string>& keys)
{
    std::vector<output::MucCatalog> wanted;
    if (keys.empty()) {
        wanted = output::thuTuXuat(document);
        std::erase_if(wanted, [](const output::MucCatalog& entry) { return !drawable(entry); });
        return wanted;
    }
    const std::vector<output::MucCatalog> known = output::catalogTuyY(document);
    std::set<std::string> named;
    for (const std::string& key : keys) {
        bool listed = false;
        bool built = false;
        for (const output::MucCatalog& entry : known) {
            if (entry.khoa == key || entry.loai == key) {
                listed = true;
                if (drawable(entry)) {
                    built = true;
                    named.insert(entry.khoa);
                }
            }
        }
        if (!built) {
            fail(call,
                 (listed ? "Sheet này chưa in được bằng dòng lệnh: " : "Không có sheet để in: ") +
                     key);
            return std::nullopt;
        }
    }
    return output::thuTuXuat(document, named);
}

}  // namespace

// Exports the sheets of the work items of an estimate file (or of the built-in sample) to one Excel
// workbook, with link formulas ("lien-ket") or, with --so-chet, values only.
int xuatExcel(Invocation& call)
{
    std::string target;
    const bool hasTarget = takeOption(call.args, "-o", target);
    const bool plainAsked = takeFlag(call.args, "--so-chet");
    const std::vector<std::string> keys = takeSheets(call.args);
    useSheetPriceSource(call);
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
    const std::optional<std::vector<output::MucCatalog>> wanted = sheetsOf(call, document, keys);
    if (!wanted) {
        return 1;
    }
    const bool plain = plainAsked || output::cachXuatCua(document) == xlsx::CachXuat::SoChet;
    const TraMa traMa(*library);
    // Measured with the embedded fonts, as the window's export and the printed pages are, so that
    // the workbook gets the columns and rows of the paper.
    const auto app = guiApplication();
    const sheets::TextMeasure& measure = output::doChuChung();
    std::vector<xlsx::SheetXuat> prepared;
    for (const output::MucCatalog& entry : *wanted) {
        const std::optional<sheets::SheetDaDung> sheet =
            sheets::inSheet(document, entry.khoa, traMa, sheets::TrangThaiCot{}, measure);
        // What the memos keep for a next edit (the work results, the line sheets' lines and rows)
        // would stay beside the built sheets for the whole export, a few hundred megabytes on a
        // large work item; the next sheet computes what it needs afresh, which costs little.
        forgetMemos();
        if (!sheet) {
            continue;
        }
        prepared.push_back(xlsx::sheetXuat(
            *sheet, document, entry.khoa, entry.hmId,
            xlsx::tenSheetHangMuc(entry.loai, document, timHangMuc(document, entry.hmId))));
        output::ganKhungXuat(prepared.back(), document, entry.khoa);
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
