/*
 * Computes the equipment cost summary from the project's `thietBi` record. Detail lines are sorted
 * into the first two items, numbered and priced, and the other items are read from their typed
 * values; a final pass adds them all up and writes the total in words. The project-level entry
 * point memoises the result by the record's identity.
 */
#include "core/costs/thiet_bi.h"

#include <string>

#include "core/costs/tong_hop_hang_muc.h"
#include "core/document/bo_nho_gan.h"
#include "core/formula/blank_text.h"
#include "core/formula/measure.h"
#include "core/number/number_text.h"

namespace velor {

// The order is load-bearing: detail lines are placed at index item number minus 1, and `so` as
// text is the key of a typed entry. The items with `coDong` set must match those itemOf accepts.
const std::array<KhoanThietBiMau, kSoKhoanThietBi> kKhoanThietBi = {{
    {1, "Chi phí mua sắm thiết bị công trình và thiết bị công nghệ", true},
    {2, "Chi phí gia công, chế tạo thiết bị cần gia công, chế tạo (nếu có)", true},
    {3, "Chi phí quản lý mua sắm thiết bị (nếu có)", false},
    {4,
     "Chi phí mua bản quyền phần mềm sử dụng cho thiết bị công trình, thiết bị công nghệ của dự "
     "án (nếu có)",
     false},
    {5, "Chi phí đào tạo và chuyển giao công nghệ (nếu có)", false},
    {6, "Chi phí lắp đặt và thí nghiệm, hiệu chỉnh", false},
    {7, "Chi phí chạy thử thiết bị theo yêu cầu kỹ thuật", false},
    {8, "Chi phí vận chuyển", false},
    {9, "Chi phí khác có liên quan (nếu có)", false},
}};

namespace {

std::optional<Decimal> valueOf(const json::Value& field)
{
    // Only text is read; a field stored as a JSON number gives none.
    const std::string* text = field.asString();
    return text != nullptr ? numberValue(*text) : std::nullopt;
}

Decimal rateOf(const json::Value& field)
{
    // The default replaces only a missing or unreadable rate, so a typed "0" stays 0. The constant
    // must remain valid canonical text, because it is parsed and dereferenced on every call.
    return valueOf(field).value_or(*Decimal::fromCanonical(kThueThietBiMacDinh));
}

std::string textOf(const json::Value& field)
{
    return std::string(field.stringOr());
}

// Item of a detail line: 1 or 2 (a number or its text); another value belongs to no item.
int itemOf(const json::Value& line)
{
    const json::Value& khoan = line.get("khoan");
    if (khoan.isNumber()) {
        const double n = khoan.numberOr(0);
        // The match is exact: 1.5 belongs to no item, and neither does the text "01".
        return n == 1 ? 1 : n == 2 ? 2 : 0;
    }
    const std::string_view text = khoan.stringOr();
    return text == "1" ? 1 : text == "2" ? 2 : 0;
}

DongThietBi lineOf(const json::Value& line, int item, std::size_t position)
{
    DongThietBi out;
    out.id = textOf(line.get("id"));
    out.khoan = item;
    out.stt = std::to_string(item) + "." + std::to_string(position);
    out.ma = textOf(line.get("ma"));
    out.ten = textOf(line.get("ten"));
    out.donVi = textOf(line.get("donVi"));
    // The typed texts are kept beside the parsed numbers, so an entry that cannot be read is still
    // available as typed.
    out.soLuongNhap = textOf(line.get("soLuong"));
    out.donGiaNhap = textOf(line.get("donGia"));
    out.soLuong = valueOf(line.get("soLuong"));
    out.donGia = valueOf(line.get("donGia"));
    out.thueSuat = rateOf(line.get("thue"));
    // Rounded to whole đồng before tax is applied, so tax is worked out on the rounded amount.
    const Decimal truoc =
        out.soLuong && out.donGia ? roundPlaces(*out.soLuong * *out.donGia, 0) : Decimal();
    out.tien = tienCoThue(truoc, out.thueSuat);
    return out;
}

struct HeldRecord {
    json::Value thietBi;
    bool sameAs(const HeldRecord& other) const { return thietBi.sameAs(other.thietBi); }
};

}  // namespace

TongHopThietBi tongHopThietBi(const json::Value& thietBi)
{
    TongHopThietBi out;
    for (std::size_t k = 0; k < kSoKhoanThietBi; ++k) {
        out.khoan[k].so = kKhoanThietBi[k].so;
        out.khoan[k].ten = kKhoanThietBi[k].ten;
        out.khoan[k].coDong = kKhoanThietBi[k].coDong;
    }
    if (const json::Array* lines = thietBi.get("dong").asArray()) {
        for (const json::Value& line : *lines) {
            const int item = itemOf(line);
            if (item == 0) {
                continue;
            }
            KhoanThietBi& into = out.khoan[static_cast<std::size_t>(item - 1)];
            // The position counts only lines already placed in the same item: lines of items 1, 2,
            // 1 are numbered 1.1, 2.1, 1.2.
            into.dong.push_back(lineOf(line, item, into.dong.size() + 1));
            into.tien += into.dong.back().tien;
        }
    }
    const json::Value& typed = thietBi.get("khoan");
    for (KhoanThietBi& item : out.khoan) {
        if (!item.coDong) {
            const json::Value& entry = typed.get(std::to_string(item.so));
            item.thueSuat = rateOf(entry.get("thue"));
            item.truocNhap = textOf(entry.get("truoc"));
            const Decimal truoc = roundPlaces(valueOf(entry.get("truoc")).value_or(Decimal()), 0);
            item.tien = tienCoThue(truoc, *item.thueSuat);
        }
        // Runs for both kinds of item; those with detail lines already hold their sum from the
        // loop above.
        out.tong += item.tien;
    }
    out.bangChu = bangChuSoTien(out.tong.sau);
    return out;
}

std::shared_ptr<const TongHopThietBi> tongHopThietBiCuaDuAn(const json::Value& duAn)
{
    HeldRecord key{duAn.get("thietBi")};
    // A second handle on the record, needed because `key` is moved into the call while the lambda
    // still has to read it.
    const json::Value record = key.thietBi;
    return boNhoChung<HeldRecord, TongHopThietBi>().get(std::move(key),
                                                        [&] { return tongHopThietBi(record); });
}

bool dongThietBiTrong(const json::Value& line)
{
    // The item number is not looked at either, so a line holding only `khoan` and `thue` counts as
    // empty.
    for (const std::string_view field : {"ma", "ten", "donVi", "soLuong", "donGia"}) {
        if (!isBlankText(line.get(field).stringOr())) {
            return false;
        }
    }
    return true;
}

}  // namespace velor
