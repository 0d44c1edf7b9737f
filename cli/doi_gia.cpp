// doi-gia: what typed price edits ripple into. Each "--sua KHÓA=GIÁ_TRỊ" is typed into the price
// cell of that key in its resource sheet, as a user would, one after another, with every sheet
// looked at before; the changed-value reports that follow are printed as JSON.

#include <algorithm>
#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "cli/command.h"
#include "cli/library.h"
#include "core/costs/vat_tu.h"
#include "core/document/json.h"
#include "core/number/blanks.h"
#include "core/worksheet/change_tracker.h"
#include "core/worksheet/tra_ma.h"
#include "sheets/sheet_registry.h"
#include "sheets/tracked_values.h"
#include "sheets/vat_tu_sheets.h"

namespace velor::cli {
namespace {

constexpr std::string_view kUsage =
    "Cách dùng: velor doi-gia FILE --sua \"KHÓA=GIÁ_TRỊ\" [--sua …] [--du-lieu THƯ_MỤC]";

// The price cells' edit keys, by what the text before the code says; a bare code is the price an
// estimator types, the published one.
constexpr std::array<std::string_view, 3> kPriceFields = {"gia", "giaThongBao", "buGiaMay"};

struct PriceEdit {
    std::string key;  // "<field>:<code>"
    std::string code;
    std::string typed;
};

std::optional<PriceEdit> readEdit(std::string_view text)
{
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view key = trimBlanks(text.substr(0, equals));
    std::string_view field = "giaThongBao";
    std::string_view code = key;
    if (const std::size_t colon = key.find(':'); colon != std::string_view::npos) {
        field = key.substr(0, colon);
        code = trimBlanks(key.substr(colon + 1));
    }
    if (code.empty() ||
        std::find(kPriceFields.begin(), kPriceFields.end(), field) == kPriceFields.end()) {
        return std::nullopt;
    }
    return PriceEdit{std::string(field) + ":" + std::string(code), std::string(code),
                     std::string(trimBlanks(text.substr(equals + 1)))};
}

// The resource sheet where the code's price is typed: the group the project lists give it.
const sheets::SheetDangKy* sheetOf(const json::Value& document, const TraMa& traMa,
                                   std::string_view code)
{
    static constexpr std::array<std::string_view, 3> kSheets = {"vat-lieu", "nhan-cong",
                                                                "may-thi-cong"};
    const auto lists = vatTuDuAn(document, traMa);
    for (std::size_t g = 0; g < kSheets.size(); ++g) {
        for (const MucVatTu& entry : lists->nhom[g].muc) {
            if (entry.ma == code && !entry.phanTram) {
                return sheets::timSheet(kSheets[g]);
            }
        }
    }
    return nullptr;
}

json::Value reportsOut(const BaoCaoThayDoi& reports)
{
    json::ObjectBuilder out;
    for (const auto& [sheetId, report] : reports) {
        std::vector<json::Value> reasons;
        for (const LyDoDoi& reason : report.lyDo) {
            reasons.emplace_back(json::Object{{"nguon", reason.nguon}, {"viec", reason.viec}});
        }
        std::vector<json::Value> values;
        for (const SoDoi& value : report.so) {
            values.emplace_back(json::Object{
                {"khoa", value.khoa}, {"nhan", value.nhan}, {"cu", value.cu}, {"moi", value.moi}});
        }
        out.add(sheetId, json::Object{{"lyDo", json::Array(std::move(reasons))},
                                      {"so", json::Array(std::move(values))}});
    }
    return out.build();
}

}  // namespace

int doiGia(Invocation& call)
{
    std::vector<PriceEdit> edits;
    for (std::string text; takeOption(call.args, "--sua", text);) {
        std::optional<PriceEdit> edit = readEdit(text);
        if (!edit) {
            return fail(call, "Sửa không đọc được: " + text +
                                  " (cần MÃ=GIÁ, gia:MÃ=GIÁ, "
                                  "giaThongBao:MÃ=GIÁ hoặc buGiaMay:MÃ=GIÁ)");
        }
        edits.push_back(std::move(*edit));
    }
    if (edits.empty() || call.args.empty()) {
        return fail(call, kUsage);
    }
    std::optional<Estimate> estimate = openEstimate(call, kUsage);
    if (!estimate) {
        return 1;
    }
    const TraMa traMa(estimate->library);
    const auto tracked = [&traMa](const json::Value& document) {
        return sheets::giaTriTheoDoi(document, traMa);
    };
    TheoDoiThayDoi tracker;
    for (const sheets::SheetDangKy& sheet : sheets::tatCaSheet()) {
        tracker.moSheet(sheet.id);
    }
    json::Value document = estimate->document;
    tracker.doiTaiLieu(document, {"", "", 0}, tracked);
    std::int64_t now = 0;
    for (const PriceEdit& edit : edits) {
        const sheets::SheetDangKy* sheet = sheetOf(document, traMa, edit.code);
        if (sheet == nullptr) {
            return fail(call, "Dự toán không dùng vật tư " + edit.code);
        }
        std::optional<json::Value> changed = sheets::suaGiaVatTu(document, edit.key, edit.typed);
        if (!changed) {
            continue;
        }
        document = std::move(*changed);
        // Typed: the change follows the key press at once.
        tracker.thaoTac(++now);
        tracker.doiTaiLieu(document, {sheet->id, sheet->tieuDe, now}, tracked);
    }
    call.out << json::write(reportsOut(tracker.baoCao()), 2) << '\n';
    return 0;
}

}  // namespace velor::cli
