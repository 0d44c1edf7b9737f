/*
 * Gathers what printing needs beside a sheet's laid-out page: its key, name, signature layout and
 * frame code. The sheet library prepares the page with the document's hand edits, and the result
 * goes to tuSheetDaDung. The entry points differ in where the page comes from: a work item, a
 * sheet key, or a page the caller has built. The last two share one helper.
 */
#include "output/render_worksheet.h"

#include "output/render_decor.h"
#include "output/render_prepare.h"
#include "output/render_print_set.h"
#include "sheets/cong_trinh_page.h"
#include "sheets/overlays.h"
#include "sheets/prepared_sheet.h"
#include "sheets/signature_layout.h"

namespace velor::output {

namespace {

SheetInPtr entryOf(const json::Value& duAn, std::string_view sheetKey, const std::string& ten,
                   sheets::SheetDaDung prepared)
{
    // "x:7" gives "x"; a key without a colon is taken whole, since find then returns npos.
    const std::string_view sheetId = sheetKey.substr(0, sheetKey.find(':'));
    const bool worksheet = sheetId == sheets::kSheetCongTrinh;
    // Reads prepared.phu.goc, so it has to come before prepared is moved into the call below.
    json::Value layout = sheets::boCucKy(sheets::lopPhuCua(duAn, sheetKey).chuKy, prepared.phu.goc);
    // Only the outer cover carries a frame.
    std::string frame = sheetId == kBiaNgoai ? khungCua(duAn) : std::string();
    const MucIn entry{std::string(sheetKey), ten, std::string(sheetId), std::move(layout),
                      std::move(frame)};
    return tuSheetDaDung(entry, std::move(prepared), worksheet);
}

}  // namespace

SheetInPtr chuanBiCongTrinh(const json::Value& duAn, const json::Value& hangMuc, const TraMa& traMa,
                            const sheets::TextMeasure& measure)
{
    // A missing or non-text id becomes the empty id, and the lookup below decides whether there is
    // a sheet.
    const std::string* id = hangMuc.get("id").asString();
    const std::string itemId = id != nullptr ? *id : std::string();
    std::optional<sheets::SheetDaDung> prepared =
        sheets::inCongTrinh(duAn, itemId, traMa, sheets::TrangThaiCot{}, measure);
    if (!prepared) {
        return nullptr;
    }
    const std::string key = sheets::khoaSheet(sheets::kSheetCongTrinh, itemId);
    json::Value layout = sheets::boCucKy(sheets::lopPhuCua(duAn, key).chuKy, prepared->phu.goc);
    const MucIn entry{
        key, "Công trình", std::string(sheets::kSheetCongTrinh), std::move(layout), {}};
    // The last argument is fixed to true because this path only handles the worksheet; entryOf
    // derives it from the key.
    return tuSheetDaDung(entry, std::move(*prepared), true);
}

SheetInPtr chuanBiSheetHangMuc(const json::Value& duAn, std::string_view sheetKey,
                               const std::string& ten, const TraMa& traMa,
                               const sheets::TextMeasure& measure, std::span<const std::string> xem)
{
    std::optional<sheets::SheetDaDung> prepared =
        sheets::inSheet(duAn, sheetKey, traMa, sheets::TrangThaiCot{}, measure, xem);
    return prepared ? entryOf(duAn, sheetKey, ten, std::move(*prepared)) : nullptr;
}

SheetInPtr chuanBiTrangHien(const json::Value& duAn, std::string_view sheetKey,
                            const std::string& ten, sheets::Trang built,
                            const sheets::TextMeasure& measure)
{
    // There is no absent case to handle here, as the caller supplies the page, which is consumed
    // by the move.
    return entryOf(duAn, sheetKey, ten,
                   sheets::chuanBiTrang(duAn, sheetKey, std::move(built), measure));
}

}  // namespace velor::output
