/*
 * Loads the tables for moving materials on the building site: carrying groups, slope and road
 * surface factors, loading groups and hoist groups. docNhomVanChuyen checks and converts a text
 * into one structure, and daDoc runs it once over the embedded data and keeps either the tables or
 * the error message. The two accessors at the end read that same stored result, so they can be
 * called in either order.
 */
#include "core/transport/nhom_van_chuyen.h"

#include <array>

#include "core/document/json.h"
#include "core/number/number_text.h"
#include "data/embedded.h"

namespace velor {

namespace {

struct DaDoc {
    BangNhomVanChuyen bang;
    std::string loi;
};

// The spelling must match exactly. An unknown unit gives nothing instead of a default, which lets
// the reader refuse the entry.
std::optional<DonViDinhMuc> donVi(std::string_view code)
{
    static constexpr std::array<std::pair<std::string_view, DonViDinhMuc>, 7> kCodes = {{
        {"m3", DonViDinhMuc::M3},
        {"1000vien", DonViDinhMuc::NghinVien},
        {"tan", DonViDinhMuc::Tan},
        {"100cay", DonViDinhMuc::TramCay},
        {"cauKien", DonViDinhMuc::CauKien},
        {"10m2", DonViDinhMuc::MuoiM2},
        {"100m2", DonViDinhMuc::TramM2},
    }};
    for (const auto& [text, unit] : kCodes) {
        if (text == code) {
            return unit;
        }
    }
    return std::nullopt;
}

// Returns a copy because the parsed document is gone once docNhomVanChuyen returns, while the
// tables live on.
std::string text(const json::Value& entry, std::string_view field)
{
    return std::string(entry.get(field).stringOr());
}

}  // namespace

// Nothing is returned unless the whole text is valid; the tables filled so far are dropped at the
// first bad entry, which the message quotes.
std::optional<BangNhomVanChuyen> docNhomVanChuyen(std::string_view bytes, std::string* loi)
{
    const auto fail = [&](std::string message) -> std::optional<BangNhomVanChuyen> {
        if (loi != nullptr) {
            *loi = "Không đọc được bảng nhóm định mức vận chuyển trên công trường (" +
                   std::move(message) + ")";
        }
        return std::nullopt;
    };
    const json::Parsed parsed = json::parse(bytes);
    if (!parsed.value) {
        return fail(parsed.error);
    }
    const json::Value& doc = *parsed.value;
    if (doc.get("dinhDang").stringOr() != "nhom-van-chuyen/1") {
        return fail("không phải tệp nhom-van-chuyen/1");
    }
    BangNhomVanChuyen out;
    const auto list = [&](std::string_view name) -> const json::Array* {
        return doc.get(name).asArray();
    };
    const json::Array* carry = list("cuocBo");
    const json::Array* slopes = list("doDoc");
    const json::Array* surfaces = list("matDuong");
    const json::Array* handling = list("bocXep");
    const json::Array* hoist = list("lenCao");
    // Tested together before any table is read, since the loops below dereference these pointers.
    // An empty list passes here.
    if (!carry || !slopes || !surfaces || !handling || !hoist) {
        return fail("thiếu bảng");
    }
    for (const json::Value& entry : *carry) {
        const std::optional<DonViDinhMuc> unit = donVi(entry.get("donVi").stringOr());
        if (text(entry, "ma").empty() || !unit) {
            return fail("nhóm không hợp lệ: " + json::write(entry));
        }
        out.cuocBo.push_back(
            {text(entry, "ma"), text(entry, "ten"), *unit, docMauTen(entry.get("mau"))});
    }
    // Slopes and surfaces have the same shape, so one loop fills both targets, slopes first.
    for (const auto& [source, target] :
         {std::pair{slopes, &out.doDoc}, std::pair{surfaces, &out.matDuong}}) {
        for (const json::Value& entry : *source) {
            const std::string_view factor = entry.get("heSo").stringOr();
            // Checked before the conversion so that a malformed factor is reported and does not
            // slip through as the fallback 0.
            if (!isCanonical(factor)) {
                return fail("hệ số không hợp lệ: " + json::write(entry));
            }
            target->push_back({text(entry, "nhan"), canonicalOr(factor, 0)});
        }
    }
    // The counts are fixed, so adding or removing a slope or a surface in the data must go with a
    // change here.
    if (out.doDoc.size() != 6 || out.matDuong.size() != 3) {
        return fail("cần 6 độ dốc và 3 loại mặt đường");
    }
    for (const json::Value& entry : *handling) {
        const std::optional<DonViDinhMuc> unit = donVi(entry.get("donVi").stringOr());
        NhomBocXep group{text(entry, "ma"),
                         text(entry, "ten"),
                         text(entry, "len"),
                         text(entry, "xuong"),
                         unit.value_or(DonViDinhMuc::Tan),
                         text(entry, "lenCau"),
                         text(entry, "xuongCau"),
                         docMauTen(entry.get("mau"))};
        // Hand and crane codes each come as a pair for up and down. A group may have one pair or
        // both, but half a pair, such as `len` without `xuong`, is refused.
        if (group.ma.empty() || !unit || (!group.coTay() && !group.coCau()) ||
            group.len.empty() != group.xuong.empty() ||
            group.lenCau.empty() != group.xuongCau.empty()) {
            return fail("nhóm bốc xếp không hợp lệ: " + json::write(entry));
        }
        out.bocXep.push_back(std::move(group));
    }
    for (const json::Value& entry : *hoist) {
        const std::optional<DonViDinhMuc> unit = donVi(entry.get("donVi").stringOr());
        if (text(entry, "ma").empty() || !unit) {
            return fail("nhóm vận thăng không hợp lệ: " + json::write(entry));
        }
        out.lenCao.push_back(
            {text(entry, "ma"), text(entry, "ten"), *unit, docMauTen(entry.get("mau"))});
    }
    return out;
}

namespace {

const DaDoc& daDoc()
{
    // Built on first use and constant from then on, so spans and pointers into the tables stay
    // valid for the rest of the run. After a failed read the tables are empty: cacNhomVanThang
    // then yields no groups and no hoist is offered.
    static const DaDoc read = [] {
        DaDoc out;
        if (std::optional<BangNhomVanChuyen> tables =
                docNhomVanChuyen(embedded::nhomVanChuyen(), &out.loi)) {
            out.bang = std::move(*tables);
        }
        return out;
    }();
    return read;
}

}  // namespace

const BangNhomVanChuyen& nhomVanChuyen()
{
    return daDoc().bang;
}

const std::string& loiNhomVanChuyen()
{
    return daDoc().loi;
}

}  // namespace velor
