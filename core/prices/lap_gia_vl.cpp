/*
 * Produces a new project document from matched material rows and typed prices, leaving the input
 * document as it was. It works on copies of the match, published and applied tables, fills them
 * from the rows, rebuilds "giaVL" when some row counted, and merges the typed prices last so that
 * they win over a row's price for the same code.
 */
#include "core/prices/lap_gia_vl.h"

#include <vector>

#include "core/document/json.h"
#include "core/formula/measure.h"
#include "core/number/number_text.h"
#include "core/prices/chon_ky.h"

namespace velor {
namespace {

json::Object objectOr(const json::Value& value)
{
    const json::Object* object = value.asObject();
    return object != nullptr ? *object : json::Object();
}

}  // namespace

json::Value thamChieuKy(const KyGia& ky)
{
    json::ObjectBuilder out;
    out.add("maTinh", ky.maTinh).add("tenTinh", ky.tenTinh).add("ky", ky.ky);
    if (ky.phienBan) {
        out.add("phienBan", static_cast<double>(*ky.phienBan));
    }
    out.add("sha256", ky.sha256).add("vanBan", ky.vanBan).add("ngay", ky.ngay);
    return out.build();
}

KetQuaLapGia lapGiaVatLieu(const json::Value& duAn, const KyGia& ky, std::string_view khuVuc,
                           std::span<const DongLapGia> rows,
                           const std::map<std::string, std::string>& giaGo,
                           const std::set<std::string>& boChon)
{
    KetQuaLapGia out;
    json::Value doc = duAn;
    json::Object matches = objectOr(json::getIn(duAn, {"giaVL", "khop"}));
    // Removal comes before the rows are applied, so a code that is both deselected and matched by
    // a row with a new price ends up with the row's match.
    for (const std::string& code : boChon) {
        matches = matches.erase(code);
    }
    json::Object published = objectOr(duAn.get("giaThongBao"));
    json::Object applied = objectOr(json::getIn(duAn, {"giaVL", "daAp"}));
    bool anyNew = false;
    for (const DongLapGia& row : rows) {
        // A row needs both a new price and a match; with only one of them it changes nothing.
        if (!row.giaMoi || row.khop.isNull()) {
            continue;
        }
        anyNew = true;
        const std::string text = storedText(*row.giaMoi);
        published = published.set(row.vatLieu.ma, json::Value(text));
        // The hash ties each price to its table version, which decides below which earlier
        // versions stay listed.
        applied = applied.set(row.vatLieu.ma, json::Object{{"gia", text}, {"sha256", ky.sha256}});
        matches = matches.set(row.vatLieu.ma, row.khop);
        out.daNhoThem[khoaVatLieu(row.vatLieu.ten, row.vatLieu.donVi)] = row.khop;
    }
    if (anyNew) {
        // The earlier versions some price still comes from, then the current one.
        std::vector<json::Value> versions;
        if (const json::Array* earlier = json::getIn(duAn, {"giaVL", "ban"}).asArray()) {
            for (const json::Value& version : *earlier) {
                const std::string_view sha = version.get("sha256").stringOr();
                // The current version is appended after the loop, so copying it here would list it
                // twice.
                if (sha == ky.sha256) {
                    continue;
                }
                bool used = false;
                // `applied` already holds the new rows. If A and B came from version s1 and only A
                // is repriced from s2, s1 stays for B; once B is repriced too, s1 is dropped.
                for (const auto& [code, record] : applied) {
                    used = used || record.get("sha256").stringOr() == sha;
                }
                if (used) {
                    versions.push_back(version);
                }
            }
        }
        const json::Value current = thamChieuKy(ky);
        versions.push_back(current);
        // Built from nothing, so an empty `khuVuc` also removes the area recorded earlier.
        json::ObjectBuilder giaVL;
        giaVL.add("dangDung", current);
        if (!khuVuc.empty()) {
            giaVL.add("khuVuc", std::string(khuVuc));
        }
        giaVL.add("ban", json::Array(std::move(versions)))
            .add("khop", matches)
            .add("daAp", applied);
        doc = json::setIn(doc, {"giaVL"}, giaVL.build());
        doc = json::setIn(doc, {"bangGia"}, json::Value(ky.tenTinh + ", kỳ " + nhanKy(ky.ky)));
    } else if (!boChon.empty() && json::getIn(duAn, {"giaVL"}).isObject()) {
        // With deselections only, just the matches change; the condition above keeps a project
        // without "giaVL" from gaining one.
        doc = json::setIn(doc, {"giaVL", "khop"}, matches);
    }
    for (const auto& [code, typed] : giaGo) {
        // Empty text removes the price, while text that numberValue cannot read leaves the
        // existing one in place.
        if (typed.empty()) {
            published = published.erase(code);
        } else if (const std::optional<Decimal> value = numberValue(typed)) {
            published = published.set(code, json::Value(storedText(*value)));
        }
    }
    // The condition avoids adding an empty "giaThongBao" to a project when there was nothing to
    // write.
    if (anyNew || !giaGo.empty()) {
        doc = json::setIn(doc, {"giaThongBao"}, json::Value(published));
    }
    out.duAn = doc;
    return out;
}

}  // namespace velor
