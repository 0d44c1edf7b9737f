// The bidding tables of an estimate file as JSON: the bid lines of every work item with the bid
// summary, and the construction and supply package estimates. Every amount is the canonical text
// of its exact value; a value that is not there is null.

#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

#include "cli/command.h"
#include "cli/library.h"
#include "core/costs/gia_du_thau.h"
#include "core/costs/goi_thau.h"
#include "core/costs/tong_muc.h"
#include "core/document/json.h"
#include "core/worksheet/tra_ma.h"

namespace velor::cli {
namespace {

// Shapes computed bidding figures into one JSON document on the call's output stream. duThau and
// goiThau each open the estimate, build a TraMa over its library and hand the document to the cost
// functions, and the helpers above them only turn the results into JSON. Amounts that can be
// missing pass through number, while totals that are always present are written with toString
// directly. The two commands share no state, and each returns 1 before writing to call.out when
// the estimate does not open.
json::Value number(const std::optional<Decimal>& value)
{
    return value ? json::Value(value->toString()) : json::Value();
}

std::string_view kindOf(LoaiDongDuThau kind)
{
    switch (kind) {
    case LoaiDongDuThau::Nhom:
        return "nhom";
    case LoaiDongDuThau::DienGiai:
        return "diengiai";
    case LoaiDongDuThau::CongTac:
        // Leaves the switch for the return below, so the function has a result on every path and a
        // value outside the enumerators also reads "congtac". With no default label, a compiler
        // that warns about unhandled enumerators can still point at a new one.
        break;
    }
    return "congtac";
}

// Every line carries loai, id and ten, and loai decides which other keys exist. A reader has to
// look at it first: a DienGiai line has kl but no donGia key at all, while a CongTac line without
// a price has donGia as null.
json::Value bidLine(const DongDuThau& l)
{
    json::Object out{{"loai", kindOf(l.loai)}, {"id", l.id}, {"ten", l.ten}};
    switch (l.loai) {
    case LoaiDongDuThau::Nhom:
        // Written only when true, so a group line without the key means false.
        if (l.nhanh) {
            out = out.set("nhanh", true);
        }
        break;
    case LoaiDongDuThau::DienGiai:
        out = out.set("kl", number(l.kl));
        break;
    case LoaiDongDuThau::CongTac:
        // The object returned by set is assigned back to out, as in the other cases; the code
        // relies on that result and not on a change in place.
        out = out.set("stt", l.stt)
                  .set("ma", l.ma)
                  .set("donVi", l.donVi)
                  .set("kl", number(l.kl))
                  .set("donGia", number(l.donGia))
                  .set("thanhTien", number(l.thanhTien));
        break;
    }
    return out;
}

std::string_view kindOf(KieuDongGoiThau kind)
{
    switch (kind) {
    case KieuDongGoiThau::Nhom:
        return "nhom";
    case KieuDongGoiThau::Phu:
        return "phu";
    case KieuDongGoiThau::Con:
        break;
    }
    return "con";
}

// Line amounts may each be null, but the package's own totals and lamTron are plain values and
// always appear as text.
json::Value package(const GoiThau& p)
{
    std::vector<json::Value> lines;
    for (const DongGoiThau& l : p.dong) {
        // An empty sua becomes null, so a reader tests one thing to learn whether the line has
        // one.
        lines.emplace_back(
            json::Object{{"stt", l.stt},
                         {"ten", l.ten},
                         {"kyHieu", l.kyHieu},
                         {"kieu", kindOf(l.kieu)},
                         {"tyLe", number(l.tyLe)},
                         {"tien", json::Object{{"truoc", number(l.truoc)},
                                               {"thue", number(l.thue)},
                                               {"sau", number(l.sau)}}},
                         {"sua", l.sua.empty() ? json::Value() : json::Value(l.sua)}});
    }
    return json::Object{{"dong", json::Array(std::move(lines))},
                        {"tong", json::Object{{"truoc", p.truoc.toString()},
                                              {"thue", p.thue.toString()},
                                              {"sau", p.sau.toString()}}},
                        {"lamTron", p.lamTron.toString()},
                        {"bangChu", p.bangChu}};
}

}  // namespace

int duThau(Invocation& call)
{
    const std::optional<Estimate> opened =
        openEstimate(call, "Cách dùng: velor du-thau [FILE] [--du-lieu THƯ_MỤC]");
    if (!opened) {
        return 1;
    }
    // A reference into opened, which therefore has to live until the output is written.
    const json::Value& document = opened->document;
    const TraMa traMa(opened->library);
    std::vector<json::Value> items;
    // When hangMuc is not a list the loop is skipped: the output then has an empty hangMuc list,
    // and the summary below is still computed.
    if (const json::Array* workItems = document.get("hangMuc").asArray()) {
        for (const json::Value& item : *workItems) {
            const auto bid = giaDuThauHangMuc(document, item, traMa);
            std::vector<json::Value> lines;
            lines.reserve(bid->dong.size());
            for (const DongDuThau& l : bid->dong) {
                lines.push_back(bidLine(l));
            }
            items.emplace_back(json::Object{{"id", item.get("id")},
                                            {"ten", item.get("ten")},
                                            {"dong", json::Array(std::move(lines))},
                                            {"tongCong", bid->tongCong.toString()},
                                            {"lamTron", bid->lamTron.toString()},
                                            {"bangChu", bid->bangChu},
                                            {"chenhDuToan", bid->chenhDuToan.toString()}});
        }
    }
    // Computed from the whole document again, not added up from the items built above, so a change
    // to the item output does not alter the summary.
    const TongHopGiaDuThau summary = tongHopGiaDuThau(document, traMa);
    std::vector<json::Value> summaryLines;
    for (const DongTongHopDuThau& l : summary.dong) {
        summaryLines.emplace_back(
            json::Object{{"id", l.id}, {"ten", l.ten}, {"thanhTien", l.thanhTien.toString()}});
    }
    const json::Object out{{"hangMuc", json::Array(std::move(items))},
                           {"tongHop", json::Object{{"dong", json::Array(std::move(summaryLines))},
                                                    {"tong", summary.tong.toString()},
                                                    {"lamTron", summary.lamTron.toString()},
                                                    {"bangChu", summary.bangChu}}}};
    call.out << json::write(out) << '\n';
    return 0;
}

int goiThau(Invocation& call)
{
    const std::optional<Estimate> opened =
        openEstimate(call, "Cách dùng: velor goi-thau [FILE] [--du-lieu THƯ_MỤC]");
    if (!opened) {
        return 1;
    }
    const json::Value& document = opened->document;
    const TraMa traMa(opened->library);
    // Only the xd package needs the work items' figures, and with them the price lookup; the tb
    // package is built from the document alone.
    const json::Object out{{"xd", package(lapGoiThauXD(document, soLieuHangMuc(document, traMa)))},
                           {"tb", package(lapGoiThauTB(document))}};
    call.out << json::write(out) << '\n';
    return 0;
}

}  // namespace velor::cli
