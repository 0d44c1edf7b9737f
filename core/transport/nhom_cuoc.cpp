/*
 * Provides the trucking norm groups and the trucks each can use. The embedded table is parsed
 * once, on first use, and both lookups, by code and by material name, walk that one list. Truck
 * sizes and their rates are not in the table: xeCuaNhom builds norm codes from the group's code
 * and asks the norms lookup for them.
 */
#include "core/transport/nhom_cuoc.h"

#include "core/document/json.h"
#include "core/norms/text_fold.h"
#include "core/number/blanks.h"
#include "core/number/number_text.h"
#include "data/embedded.h"

namespace velor {

namespace {

struct Groups {
    std::vector<NhomCuoc> nhom;
    std::string loi;
};

const Groups& carried()
{
    // A static local is initialised once, even with several threads. If the table cannot be read,
    // the message is kept and the list stays empty, so lookups find nothing rather than fail.
    // Pointers handed out by the lookups stay valid because the list does not change afterwards.
    static const Groups groups = [] {
        Groups read;
        if (std::optional<std::vector<NhomCuoc>> nhom =
                docNhomCuoc(embedded::nhomCuocOto(), &read.loi)) {
            read.nhom = std::move(*nhom);
        }
        return read;
    }();
    return groups;
}

}  // namespace

// All or nothing: a single bad entry rejects the whole table, and the message quotes that entry.
// `loi` may be null and is written only on failure.
std::optional<std::vector<NhomCuoc>> docNhomCuoc(std::string_view bytes, std::string* loi)
{
    const auto fail = [&](std::string message) -> std::optional<std::vector<NhomCuoc>> {
        if (loi != nullptr) {
            *loi = "Không đọc được bảng nhóm định mức vận chuyển (" + std::move(message) + ")";
        }
        return std::nullopt;
    };
    const json::Parsed parsed = json::parse(bytes);
    if (!parsed.value) {
        return fail(parsed.error);
    }
    if (parsed.value->get("dinhDang").stringOr() != "nhom-cuoc-oto/1") {
        return fail("không phải tệp nhom-cuoc-oto/1");
    }
    const json::Array* list = parsed.value->get("nhom").asArray();
    if (list == nullptr) {
        return fail("thiếu danh sách nhóm");
    }
    std::vector<NhomCuoc> groups;
    for (const json::Value& entry : *list) {
        NhomCuoc nhom;
        nhom.ma = std::string(entry.get("ma").stringOr());
        nhom.ten = std::string(entry.get("ten").stringOr());
        nhom.theoTan = entry.get("theoTan").boolOr(false);
        nhom.soXe = static_cast<int>(entry.get("soXe").numberOr(0));
        // The size is written as one digit in the norm code, hence the limit of 9.
        if (nhom.ma.empty() || nhom.soXe < 1 || nhom.soXe > 9) {
            return fail("nhóm không hợp lệ: " + json::write(entry));
        }
        nhom.mau = docMauTen(entry.get("mau"));
        groups.push_back(std::move(nhom));
    }
    return groups;
}

const std::vector<NhomCuoc>& dsNhomCuoc()
{
    return carried().nhom;
}

const std::string& loiNhomCuoc()
{
    return carried().loi;
}

const NhomCuoc* timNhomCuoc(std::string_view ma)
{
    for (const NhomCuoc& nhom : dsNhomCuoc()) {
        if (nhom.ma == ma) {
            return &nhom;
        }
    }
    return nullptr;
}

const NhomCuoc* doanNhomCuoc(std::string_view tenVatLieu)
{
    const std::string name = tenSoKhop(tenVatLieu);
    for (const NhomCuoc& nhom : dsNhomCuoc()) {
        if (khopMauTen(name, nhom.mau)) {
            return &nhom;
        }
    }
    return nullptr;
}

std::string_view nhanDonViNhom(const NhomCuoc& nhom)
{
    return nhom.theoTan ? "10tấn/1km" : "10m³/1km";
}

std::string_view donViDinhMucNhom(const NhomCuoc& nhom)
{
    return nhom.theoTan ? "10 tấn" : "10 m³";
}

std::vector<XeCuoc> xeCuaNhom(const NhomCuoc& nhom, const TraMa& traMa)
{
    // The first machine line of a norm, or none.
    const auto machineLine = [&](const std::string& code) -> const HaoPhi* {
        const DinhMuc* norm = traMa(code);
        if (norm == nullptr) {
            return nullptr;
        }
        for (const HaoPhi& line : norm->haoPhi) {
            // A line marked phanTram is passed over, because its amount is not a number of shifts.
            if (line.nhom == "M" && !line.phanTram) {
                return &line;
            }
        }
        return nullptr;
    };
    std::vector<XeCuoc> trucks;
    for (int co = 1; co <= nhom.soXe; ++co) {
        // Codes are group, size, band: "AM.231" with size 2 and band 3 becomes "AM.23123".
        const std::string size = nhom.ma + std::to_string(co);
        const HaoPhi* first = machineLine(size + "1");
        if (first == nullptr) {
            // A size without a usable band-1 norm is skipped and the search goes on, so a truck's
            // position in the result may differ from its size; read `co` for that.
            continue;
        }
        XeCuoc xe;
        xe.co = co;
        xe.maMay = std::string(first->maVatTu);
        xe.tenMay = std::string(first->ten);
        for (std::size_t bac = 0; bac < 3; ++bac) {
            if (const HaoPhi* line = machineLine(size + std::to_string(bac + 1))) {
                xe.dinhMuc[bac] = Decimal::fromCanonical(line->muc);
            }
        }
        if (xe.dinhMuc[2]) {
            // Derived from band 3, so it stays empty when band 3 is: a rate of 0.40 there gives
            // 0.38 here.
            xe.dinhMuc[3] = *xe.dinhMuc[2] * canonicalOr("0.95", 0);
        }
        trucks.push_back(std::move(xe));
    }
    return trucks;
}

}  // namespace velor
