/*
 * Reads and writes the cells of the title rows, which are not rows of the work item but views of
 * other parts of the project document. `suaDuocTieuDe` guards both directions. After it, the `ten`
 * cell of two rows leads to the project name or the work item name, and any other editable cell
 * leads to a free text under `noiDungTrang`, keyed by sheet and then by cell address. Reading and
 * writing build these keys with the same two helpers and must keep doing so, or stored texts would
 * no longer be found.
 */
#include "core/worksheet/ghi_title.h"

#include <algorithm>
#include <optional>

#include "core/document/document.h"
#include "core/formula/blank_text.h"
#include "core/norms/text_fold.h"
#include "core/worksheet/ghi_fields.h"
#include "core/worksheet/row_commands.h"

namespace velor {
namespace {

// Both ids must stay equal to the ones listed in `dongTieuDe`.
constexpr std::string_view kDongCongTrinh = "__dau_congTrinh__";
constexpr std::string_view kDongHangMuc = "__dau_hangMuc__";

// The title rows that hold a text: the title, the circular line and the two name rows.
bool laDongChu(std::string_view dongId)
{
    // Relies on the order in `dongTieuDe`: the first four entries hold texts and the two column
    // rows come last. Inserting or reordering ids there changes which rows can be edited.
    const auto titles = dongTieuDe();
    return std::find(titles.begin(), titles.begin() + 4, dongId) != titles.begin() + 4;
}

// The trimmed text without a leading label such as "công trình:", in any case, and the blanks
// after it.
std::string_view boNhan(std::string_view text, std::string_view lowerLabel)
{
    // The label is compared with its colon, up to the first colon only: "Công Trình: A" gives "A",
    // while "Khu 1: A" has another label and stays whole.
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || lowerText(text.substr(0, colon + 1)) != lowerLabel) {
        return text;
    }
    return trimBlanks(text.substr(colon + 1));
}

std::string diaChiTuDo(std::string_view dongId, std::string_view cot)
{
    // For example "__dau_thongTu__!ma".
    std::string address(dongId);
    address += '!';
    address += cot;
    return address;
}

// duAn.noiDungTrang[sheet][address] set, or removed for an empty text, empty maps removed.
json::Value ghiChuTuDo(const json::Value& duAn, std::string_view sheet, std::string_view address,
                       std::string_view text)
{
    const json::Object* document = duAn.asObject();
    if (document == nullptr) {
        return duAn;
    }
    const json::Value& all = duAn.get("noiDungTrang");
    // Stands in for a missing or non-map level. It must outlive the two pointers below, which may
    // point to it.
    const json::Object noEntries;
    const json::Object* allMap = all.asObject() != nullptr ? all.asObject() : &noEntries;
    const json::Value& sheetTexts = allMap->get(sheet);
    const json::Object* sheetMap =
        sheetTexts.asObject() != nullptr ? sheetTexts.asObject() : &noEntries;
    const json::Object changedSheet =
        text.empty() ? sheetMap->erase(address) : sheetMap->set(address, json::Value(text));
    // Clearing a text that was never there, for one, ends here with the same document, before any
    // level is rebuilt.
    if (changedSheet.sameAs(*sheetMap)) {
        return duAn;
    }
    const json::Object changedAll =
        changedSheet.empty() ? allMap->erase(sheet) : allMap->set(sheet, json::Value(changedSheet));
    return changedAll.empty() ? json::Value(document->erase("noiDungTrang"))
                              : json::Value(document->set("noiDungTrang", changedAll));
}

}  // namespace

std::string khoaTrangCongTrinh(std::string_view hangMucId)
{
    std::string key = "cong-trinh:";
    key += hangMucId;
    return key;
}

bool laDongTieuDe(std::string_view dongId)
{
    const auto titles = dongTieuDe();
    return std::find(titles.begin(), titles.end(), dongId) != titles.end();
}

KetQuaGhi ghiDongTieuDe(const json::Value& duAn, std::string_view hangMucId,
                        std::string_view dongId, std::string_view cot, std::string_view giaTri)
{
    KetQuaGhi result{duAn, std::nullopt, std::string(dongId)};
    if (!suaDuocTieuDe(dongId, cot)) {
        return result;
    }
    const std::string_view text = trimBlanks(giaTri);
    if (cot == "ten" && dongId == kDongCongTrinh) {
        const json::Object* document = duAn.asObject();
        if (document != nullptr) {
            result.duAn =
                json::Value(document->set("ten", json::Value(boNhan(text, "công trình:"))));
        }
        // A fixed key for the project name, whereas the work item key carries the id, so renames
        // of two work items have different keys. Free texts get no key.
        result.khoaGop = "tenCT";
    } else if (cot == "ten" && dongId == kDongHangMuc) {
        result.duAn = renameWorkItem(duAn, hangMucId, boNhan(text, "hạng mục:"));
        result.khoaGop = "tenHM:" + std::string(hangMucId);
    } else {
        result.duAn =
            ghiChuTuDo(duAn, khoaTrangCongTrinh(hangMucId), diaChiTuDo(dongId, cot), text);
    }
    return result;
}

bool suaDuocTieuDe(std::string_view dongId, std::string_view cot)
{
    if (!laDongChu(dongId) || !laCotLuoi(cot)) {
        return false;
    }
    // On the first two title rows the `ten` cell is fixed, but their other columns still take free
    // texts.
    return cot != "ten" || dongId == kDongCongTrinh || dongId == kDongHangMuc;
}

std::string chuTieuDe(const json::Value& duAn, std::string_view hangMucId, std::string_view dongId,
                      std::string_view cot)
{
    if (!suaDuocTieuDe(dongId, cot)) {
        return {};
    }
    if (cot == "ten" && dongId == kDongCongTrinh) {
        return std::string(duAn.get("ten").stringOr());
    }
    // Only the work item name row can get here, because the guard refused `ten` on other rows and
    // the project row has returned.
    if (cot == "ten") {
        return std::string(timHangMuc(duAn, hangMucId).get("ten").stringOr());
    }
    return std::string(duAn.get("noiDungTrang")
                           .get(khoaTrangCongTrinh(hangMucId))
                           .get(diaChiTuDo(dongId, cot))
                           .stringOr());
}

}  // namespace velor
