/*
 * Prepares what a print run needs: the Qt application object, and a BoInDong holding the estimate,
 * margins, page number position and finished sheets. chuanBiBoIn first takes its options from the
 * call, then opens the library and the estimate, then turns the requested names into catalog keys,
 * and finally builds the sheets one by one. The caller must have removed its own options
 * beforehand and must keep the application object alive while it works with the result.
 */
#include "cli/print_support.h"

#include <algorithm>
#include <map>
#include <ostream>

#include "cli/library.h"
#include "core/document/bo_nho_gan.h"
#include "core/norms/thu_vien.h"
#include "core/worksheet/tra_ma.h"
#include "output/render_catalog.h"
#include "output/render_measure.h"
#include "output/render_worksheet.h"
#include "sheets/cong_trinh_page.h"
#include "sheets/margins.h"
#include "sheets/overlays.h"
#include "sheets/sheet_registry.h"

namespace velor::cli {
namespace {

std::string textOf(const json::Value& value)
{
    // A missing or non-string value becomes empty text, so an estimate without a name is still
    // accepted.
    const std::string* text = value.asString();
    return text != nullptr ? *text : std::string();
}

}  // namespace

std::unique_ptr<QGuiApplication> guiApplication()
{
    // Qt allows one application object per process. A null result means one already exists and
    // this caller does not own it.
    if (QCoreApplication::instance() != nullptr) {
        return nullptr;
    }
    // Without a display Qt's usual platform cannot start, so the offscreen one is chosen. A
    // platform or display set in the environment is left alone.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // QGuiApplication keeps referring to argc and argv for its whole life, so they are static;
    // locals would be gone once this function returns.
    static int argc = 1;
    static char name[] = "velor";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

bool chuanBiBoIn(Invocation& call, BoInDong& bo)
{
    const std::vector<std::string> named = takeSheets(call.args);
    std::string position;
    const bool positionGiven = takeOption(call.args, "--so-trang", position);
    if (positionGiven) {
        bo.soTrang = output::viTriSoTheoTen(position);
        if (bo.soTrang == output::ViTriSo::Khong) {
            fail(call, "Vị trí số trang không có: " + position +
                           " (duoi-giua, duoi-phai hoặc tren-giua)");
            return false;
        }
    }
    // Takes "--kho" out of the arguments, and loadLibrary takes "--du-lieu"; the check for
    // leftovers below relies on both.
    useSheetPriceSource(call);
    const std::optional<ThuVien> library = loadLibrary(call);
    if (!library) {
        return false;
    }
    if (call.args.size() > 1 || (!call.args.empty() && call.args[0].starts_with("-"))) {
        fail(call, "Đối số không dùng được: " + std::string(call.args.back()));
        return false;
    }
    std::optional<json::Value> document = openDocument(call);
    if (!document) {
        return false;
    }
    bo.duAn = std::move(*document);
    const TraMa traMa(*library);
    bo.le = sheets::leCua(bo.duAn);
    bo.tenDuAn = textOf(bo.duAn.get("ten"));

    // The option outranks the estimate's own setting. An option value that maps to Khong was
    // refused above, but the same result from the estimate is accepted.
    if (!positionGiven) {
        bo.soTrang = output::viTriSoTheoTen(output::viTriSoCua(bo.duAn));
    }
    // The sheets this tool can draw: those built so far, by key, with their catalog names.
    const std::vector<output::MucCatalog> known = output::catalogTuyY(bo.duAn);
    std::map<std::string, std::string> drawable;
    for (const output::MucCatalog& entry : known) {
        // A kind that is unregistered, or registered without a build function, is left out here,
        // which lets the loop at the end tell it apart from an unknown name.
        const sheets::SheetDangKy* kind = sheets::timSheet(entry.loai);
        if (kind != nullptr && kind->dung != nullptr) {
            drawable.emplace(entry.khoa, entry.ten);
        }
    }
    // The sheets named, a sheet id ("cong-trinh") naming that sheet of every work item as the
    // workbook export has it; by default the ticked sheets, of those this tool can draw.
    std::vector<std::string> keys;
    for (const std::string& key : named) {
        // An exact key is tried before a sheet id. The order of the names is kept, and a name
        // given twice yields its sheets twice.
        if (drawable.contains(key)) {
            keys.push_back(key);
            continue;
        }
        const std::size_t before = keys.size();
        for (const output::MucCatalog& entry : known) {
            if (entry.loai == key && drawable.contains(entry.khoa)) {
                keys.push_back(entry.khoa);
            }
        }
        if (keys.size() == before) {
            keys.push_back(key);  // refused below
        }
    }
    if (named.empty()) {
        for (const output::MucCatalog& entry : output::sheetDaTich(bo.duAn)) {
            if (drawable.contains(entry.khoa)) {
                keys.push_back(entry.khoa);
            }
        }
    }
    // A refused key stops the loop after earlier sheets were already added, so `bo` may be partly
    // filled and must not be used when the result is false.
    for (const std::string& key : keys) {
        const auto found = drawable.find(key);
        if (found == drawable.end()) {
            const bool listed = std::any_of(known.begin(), known.end(), [&key](const auto& entry) {
                return entry.khoa == key || entry.loai == key;
            });
            fail(call,
                 (listed ? "Sheet này chưa in được bằng dòng lệnh: " : "Không có sheet để in: ") +
                     key);
            return false;
        }
        bo.sheets.push_back(
            output::chuanBiSheetHangMuc(bo.duAn, key, found->second, traMa, output::doChuChung()));
        // The run keeps the prepared sheets, not the results they were built from (see
        // `velor xuat-excel`).
        forgetMemos();
    }
    return true;
}

}  // namespace velor::cli
