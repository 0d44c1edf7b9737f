#include "output/render_worksheet.h"

#include "output/render_prepare.h"
#include "sheets/cong_trinh_page.h"
#include "sheets/overlays.h"
#include "sheets/prepared_sheet.h"
#include "sheets/signature_layout.h"

namespace velor::output {

SheetInPtr chuanBiCongTrinh(const json::Value& duAn, const json::Value& hangMuc, const TraMa& traMa,
                            const sheets::TextMeasure& measure)
{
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
    return tuSheetDaDung(entry, std::move(*prepared), true);
}

}  // namespace velor::output
