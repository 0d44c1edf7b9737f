/*
 * Finds the four percentages c, tt, tl and lt for given conditions and writes the legal basis
 * beside each one. The conditions come from a stored record through docDieuKienTT36, and
 * traTyLeTT36 then queries one table per rate. The result is all or nothing: one failed lookup
 * yields just its message. The remaining functions check, normalise and format the typed scale and
 * rate texts, sharing the same small digit scanner.
 */
#include "core/costs/tra_ty_le_tt36.h"

#include "core/costs/bang_tt36.h"
#include "core/number/blanks.h"
#include "core/number/number_text.h"

namespace velor {
namespace {

constexpr std::string_view kPhuLuc = " Phụ lục III TT 36/2026/TT-BXD";

std::string firstCommaToPoint(std::string_view text)
{
    std::string out(text);
    if (const auto at = out.find(','); at != std::string::npos) {
        out[at] = '.';
    }
    return out;
}

// The lambda moves the shared position k over a run of digits and fails on an empty run. So "7.3"
// passes, while "", ".5", "5." and "-1" do not.
bool digitsWithFraction(std::string_view text, bool commaToo)
{
    std::size_t k = 0;
    const auto digits = [&] {
        const std::size_t from = k;
        while (k < text.size() && text[k] >= '0' && text[k] <= '9') {
            ++k;
        }
        return k > from;
    };
    if (!digits()) {
        return false;
    }
    if (k < text.size() && (text[k] == '.' || (commaToo && text[k] == ','))) {
        ++k;
        if (!digits()) {
            return false;
        }
    }
    return k == text.size();
}

std::string basis(std::string_view table)
{
    return "Bảng " + std::string(table) + std::string(kPhuLuc);
}

}  // namespace

KetQuaTraTT36 traTyLeTT36(const DieuKienTT36& dk)
{
    // With chiBCKTKT set the lookup uses scale 0, so quyMoTy is ignored and may be missing.
    const std::optional<Decimal> scale33 =
        dk.chiBCKTKT ? std::optional<Decimal>(Decimal()) : dk.quyMoTy;
    const GiaTriBang c = traBang(bang33(), dk.loai, scale33);
    const GiaTriBang tt = traBang(bang35(), dk.loai, std::nullopt);
    const GiaTriBang tl = traBang(bang36(), dk.loai, std::nullopt);
    const GiaTriBang lt =
        traBang(bang37(), dk.theoTuyen ? "theo-tuyen" : "con-lai", dk.quyMoDuAnTy);
    // The first failure in the order c, tt, tl, lt decides the message, even when several tables
    // have no match.
    for (const GiaTriBang* found : {&c, &tt, &tl, &lt}) {
        if (!found->loi.empty()) {
            return {std::nullopt, found->loi};
        }
    }
    TyLeTT36 out;
    out.tyLe.c = c.giaTri;
    out.canCu.c = basis(bang33().so);
    if (dk.chiBCKTKT) {
        out.canCu.c += ", cột [3] (chỉ lập báo cáo KT-KT)";
    }
    if (dk.vungNui) {
        // The table's 7.3 would become 8.03 here. The basis text below quotes the rate before the
        // increase, so it must keep reading c.giaTri.
        out.tyLe.c =
            (canonicalOr(c.giaTri, Decimal()) * Decimal::fromCanonical("1.1").value()).toString();
        out.canCu.c +=
            ": " + percentText(c.giaTri) + "% × 1,1 (vùng núi, biên giới, trên biển, hải đảo)";
    }
    out.tyLe.tt = tt.giaTri;
    out.canCu.tt = basis(bang35().so);
    out.tyLe.tl = tl.giaTri;
    out.canCu.tl = basis(bang36().so);
    out.tyLe.lt = lt.giaTri;
    out.canCu.lt =
        basis(bang37().so) + ", " +
        (dk.theoTuyen ? "công trình xây dựng theo tuyến" : "công trình xây dựng còn lại");
    return {std::move(out), {}};
}

std::optional<Decimal> docQuyMo(std::string_view text)
{
    // Only one comma is converted and the check then refuses any other: "1,234,5" becomes
    // "1.234,5" and gives nothing.
    const std::string point = firstCommaToPoint(trimBlanks(text));
    if (!digitsWithFraction(point, false)) {
        return std::nullopt;
    }
    return Decimal::fromCanonical(point);
}

bool tyLeApDungHopLe(std::string_view text)
{
    return digitsWithFraction(trimBlanks(text), true);
}

// Does no checking of its own; tyLeApDungHopLe is the test for the text.
std::string tyLeLuu(std::string_view text)
{
    return firstCommaToPoint(trimBlanks(text));
}

std::string quyMoTyText(const Decimal& dong)
{
    return storedText(roundPlaces(dong / Decimal(1'000'000'000), 3));
}

DieuKienTT36 docDieuKienTT36(const json::Value& record, const std::optional<Decimal>& quyMoMacDinh)
{
    DieuKienTT36 dk;
    if (!record.isObject()) {
        dk.quyMoTy = quyMoMacDinh;
        dk.quyMoDuAnTy = quyMoMacDinh;
        return dk;
    }
    if (const std::string* loai = record.get("loai").asString()) {
        dk.loai = *loai;
    }
    // Once a record exists, a missing or unreadable scale stays empty; quyMoMacDinh is not used to
    // fill it.
    dk.quyMoTy = docQuyMo(record.get("quyMoTy").stringOr());
    dk.quyMoDuAnTy = docQuyMo(record.get("quyMoDuAnTy").stringOr());
    dk.chiBCKTKT = record.get("chiBCKTKT").boolOr(false);
    dk.vungNui = record.get("vungNui").boolOr(false);
    dk.theoTuyen = record.get("theoTuyen").boolOr(false);
    return dk;
}

}  // namespace velor
