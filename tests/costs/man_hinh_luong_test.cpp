// The wage sheet's controls worked out from the carried Thanh Hóa wage document (region II: the
// wards "Hạc Thành"…, region III: the communes "Hà Trung"…, region IV: "Các xã, phường còn lại")
// and from price sources that hide the commune list, add a second version of the document, or
// hold no wage document at all; and what each choice makes of the pending settings.

#include "core/costs/man_hinh_luong.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/document/json.h"
#include "core/prices/chu_ky_kho.h"
#include "data/embedded.h"
#include "fixture.h"

namespace velor {
namespace {

using costs_fixture::lookup;
using costs_fixture::parse;

using Source = costs_fixture::CarriedPrices;

constexpr std::string_view kCarriedSha =
    "302cd26d61b7ce1efdc9427847a0b40c56e74ee169644ad210fffe486214446f";
const std::string kWageFile = "01-thanh-hoa/nhan-cong-2026-07.json";

json::Value site(std::string_view luongNC = {})
{
    std::string text = R"({"ten":"Nhà A","diaDiem":"Thôn Tân Hòa, xã Hà Trung, tỉnh Thanh Hóa")";
    if (!luongNC.empty()) {
        text += R"(,"luongNC":)" + std::string(luongNC);
    }
    return parse(text + R"(,"hangMuc":[]})");
}

struct Shown {
    BangLuong bang;
    std::shared_ptr<const DsXaLuong> xa;
    ManHinhLuong man;
};

Shown show(const json::Value& duAn, const std::optional<json::Value>& pending,
           const NguonGia& source)
{
    Shown out;
    out.bang = bangLuong(duAn, pending, source, lookup());
    out.xa = dsXaLuong(out.bang, source);
    out.man = manHinhLuong(duAn, out.bang, out.xa.get());
    return out;
}

TEST(WageScreen, DocumentChoiceSuggestionBadgeAndApply)
{
    const Source source;
    const json::Value duAn = site();
    const Shown first = show(duAn, std::nullopt, source);
    const ManHinhLuong& man = first.man;
    EXPECT_EQ(man.loi, "");
    ASSERT_EQ(man.tinh.size(), 1U);
    EXPECT_EQ(man.tinh[0].ma, "thanh-hoa");
    EXPECT_EQ(man.tinh[0].nhan, "Thanh Hóa");
    EXPECT_EQ(man.tinhChon, 0U);
    ASSERT_EQ(man.vanBan.size(), 1U);
    EXPECT_EQ(man.vanBan[0].nhan, "5190/SXD-KTVL ngày 04/7/2026 của Thanh Hóa");
    EXPECT_EQ(man.vanBan[0].ma, kCarriedSha);
    EXPECT_FALSE(man.coBanMoi);
    // The province lists its communes: no region selector, the badge says the region is found
    // from the commune, and the address names one.
    ASSERT_TRUE(man.coChonXa);
    ASSERT_TRUE(first.xa);
    EXPECT_TRUE(first.xa->coDiaGioi);
    EXPECT_FALSE(man.coChonVung);
    EXPECT_EQ(man.huyHieu, "Khu vực tự xác định");
    EXPECT_EQ(man.maHuyHieu, "");
    EXPECT_EQ(man.goiY, "Gợi ý: Xã Hà Trung");
    EXPECT_EQ(man.oXa, "");
    EXPECT_EQ(man.heSo, "1");
    EXPECT_EQ(man.lamTron, 0U);
    EXPECT_EQ(man.nut, NutApDung::Tat);
    EXPECT_EQ(man.goiYNut, "Chưa có gì để áp dụng");
    EXPECT_EQ(man.trangThai, "Chưa chọn khu vực");

    const std::optional<json::Value> chosen = chonGoiYLuong(duAn, first.bang, *first.xa);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->get("maVung").stringOr(), "III");
    EXPECT_EQ(chosen->get("diaBan").stringOr(), "Hà Trung");
    EXPECT_EQ(chosen->get("sha256").stringOr(), kCarriedSha);
    const Shown second = show(duAn, chosen, source);
    EXPECT_EQ(second.man.oXa, "Hà Trung");
    EXPECT_EQ(second.man.huyHieu, "Khu vực 2");
    EXPECT_EQ(second.man.maHuyHieu, "Vùng III");
    EXPECT_TRUE(second.man.goiYHuyHieu.starts_with("Các xã Hà Trung, Hà Long"));
    EXPECT_EQ(second.man.goiY, "");  // a region is chosen
    // No labour, but the settings differ from the document's (it has none).
    EXPECT_EQ(second.man.nut, NutApDung::Cho);
    EXPECT_EQ(second.man.goiYNut,
              "Ghi đơn giá nhân công vào giá nhân công của công trình: bấm để ghi (Hoàn tác được)");
    // Choosing the same commune again changes nothing.
    EXPECT_FALSE(chonGoiYLuong(duAn, second.bang, *second.xa).has_value());

    const json::Value applied = apDungLuong(duAn, second.bang.caiDat, second.bang.dong);
    const Shown third = show(applied, second.bang.caiDat, source);
    EXPECT_EQ(third.man.nut, NutApDung::Xong);
    EXPECT_EQ(third.man.goiYNut, "Đã áp dụng");

    // Another province on offer would clear the document and the region; the one shown or one
    // without a wage document is no choice.
    EXPECT_FALSE(chonTinhLuong(third.bang, "thanh-hoa").has_value());
    EXPECT_FALSE(chonTinhLuong(third.bang, "hue").has_value());
    EXPECT_FALSE(chonVanBanLuong(third.bang, kCarriedSha).has_value());
    EXPECT_FALSE(chonVanBanLuong(third.bang, std::string(64, '0')).has_value());
    EXPECT_FALSE(xemBanMoiLuong(third.bang).has_value());
    // With a commune list the "other commune" entry and the region selector are not offered.
    EXPECT_FALSE(chonXaKhacLuong(third.bang, *third.xa, "Xóm Mới").has_value());
}

TEST(WageScreen, WithoutACommuneListTheRegionsAreChosenDirectly)
{
    Source source;
    source.carried["01-thanh-hoa/dia-gioi.json"] = std::nullopt;
    const json::Value duAn = site();
    const Shown first = show(duAn, std::nullopt, source);
    ASSERT_TRUE(first.man.coChonXa);
    EXPECT_FALSE(first.xa->coDiaGioi);
    EXPECT_EQ(first.man.huyHieu, "Chưa chọn khu vực");
    ASSERT_TRUE(first.man.coChonVung);
    std::vector<std::string> labels;
    for (const MucChon& region : first.man.vung) {
        labels.push_back(region.ma + " " + region.nhan);
    }
    EXPECT_EQ(labels,
              (std::vector<std::string>{"II Khu vực 1 (Vùng II)", "III Khu vực 2 (Vùng III)",
                                        "IV Khu vực 3 (Vùng IV)"}));
    EXPECT_FALSE(first.man.vungChon.has_value());
    // Hà Trung is named by the document too.
    EXPECT_EQ(first.man.goiY, "Gợi ý: Xã Hà Trung");

    // A region of the selector clears the commune; an unknown one is refused.
    const json::Value withCommune = *chonGoiYLuong(duAn, first.bang, *first.xa);
    const Shown named = show(duAn, withCommune, source);
    const std::optional<json::Value> region = chonVungLuong(named.bang, "IV");
    ASSERT_TRUE(region.has_value());
    EXPECT_EQ(region->get("maVung").stringOr(), "IV");
    EXPECT_TRUE(region->get("diaBan").isNull());
    EXPECT_FALSE(chonVungLuong(named.bang, "IX").has_value());
    const Shown byRegion = show(duAn, region, source);
    EXPECT_EQ(byRegion.man.vungChon, 2U);
    EXPECT_EQ(byRegion.man.huyHieu, "Khu vực 3");
    EXPECT_EQ(byRegion.man.oXa, "");

    // "Xã, phường khác": the remaining region with the typed name, trimmed.
    const std::optional<json::Value> other = chonXaKhacLuong(first.bang, *first.xa, "  xóm Mới ");
    ASSERT_TRUE(other.has_value());
    EXPECT_EQ(other->get("maVung").stringOr(), "IV");
    EXPECT_EQ(other->get("diaBan").stringOr(), "xóm Mới");
    const GoiYXa::KetQua typed = first.xa->goiY.goiY("xóm Mới");
    EXPECT_TRUE(typed.xa.empty());
    EXPECT_EQ(typed.khac, "Không có tên trong văn bản → Xã, phường khác");
}

TEST(WageScreen, AnotherVersionOfTheDocumentIsOfferedAndKeepsTheRegion)
{
    Source source;
    std::string newer(*embedded::bangGia(kWageFile));
    newer.replace(newer.find("5190/SXD-KTVL"), 13, "6001/SXD-KTVL");
    source.store["ky/nc.json"] = newer;
    const std::string newSha = sha256Hex(newer);
    source.store["danh-sach.json"] =
        R"({"dinhDang":"ky-gia/1","ky":[{"ma":"thanh-hoa/nhan-cong/2026-07","maTinh":"thanh-hoa",)"
        R"("tenTinh":"Thanh Hóa","loai":"nhan-cong","ky":"2026-07","vanBan":"6001/SXD-KTVL",)"
        R"("ngay":"2026-08-01","tep":"ky/nc.json","sha256":")" +
        newSha + R"(","soDong":48,"phienBan":2}]})";
    const json::Value duAn =
        site(R"({"maTinh":"thanh-hoa","ky":"2026-07","sha256":")" + std::string(kCarriedSha) +
             R"(","maVung":"III","diaBan":"Hà Trung"})");
    const Shown first = show(duAn, std::nullopt, source);
    ASSERT_TRUE(first.man.coBanMoi);
    EXPECT_EQ(first.man.vanBan[*first.man.vanBanChon].ma, kCarriedSha);
    const std::optional<json::Value> newest = xemBanMoiLuong(first.bang);
    ASSERT_TRUE(newest.has_value());
    EXPECT_EQ(newest->get("sha256").stringOr(), newSha);
    EXPECT_EQ(newest->get("maVung").stringOr(), "III");
    EXPECT_EQ(newest->get("diaBan").stringOr(), "Hà Trung");
    const Shown second = show(duAn, newest, source);
    EXPECT_FALSE(second.man.coBanMoi);
    EXPECT_EQ(second.man.vanBan[*second.man.vanBanChon].nhan,
              "6001/SXD-KTVL ngày 01/8/2026 của Thanh Hóa, phiên bản 2");
    EXPECT_EQ(second.xa->sha256, newSha);  // the picker is made again for the version read
    EXPECT_EQ(second.man.huyHieu, "Khu vực 2");
    // And back to the version the document records, which stays in the list.
    ASSERT_EQ(second.man.vanBan.size(), 2U);
    const std::optional<json::Value> back = chonVanBanLuong(second.bang, kCarriedSha);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->get("sha256").stringOr(), kCarriedSha);
    EXPECT_EQ(back->get("maVung").stringOr(), "III");
}

TEST(WageScreen, NoWageDocumentAnywhereOrOneThatCannotBeRead)
{
    Source none;
    none.carried["danh-sach.json"] = R"({"dinhDang":"ky-gia/1","ky":[]})";
    const Shown empty = show(site(), std::nullopt, none);
    EXPECT_EQ(empty.man.loi, "Máy chưa có văn bản giá nhân công của tỉnh nào.");
    EXPECT_TRUE(empty.man.tinh.empty());
    EXPECT_TRUE(empty.man.vanBan.empty());
    EXPECT_FALSE(empty.man.coChonXa);
    EXPECT_EQ(empty.xa, nullptr);
    EXPECT_EQ(empty.man.nut, NutApDung::Tat);

    Source broken;
    broken.carried[kWageFile] = "{";
    const Shown unread = show(site(), std::nullopt, broken);
    EXPECT_TRUE(unread.man.loi.starts_with("Không đọc được văn bản 5190/SXD-KTVL ("))
        << unread.man.loi;
    EXPECT_FALSE(unread.man.coChonXa);
    EXPECT_EQ(unread.man.nut, NutApDung::Tat);
}

TEST(WageScreen, TypedCoefficientsAndRounding)
{
    const json::Value none = parse("{}");
    const json::Value general = parse(R"({"heSo":"1,05"})");
    struct Typed {
        const json::Value* before;
        std::string_view typed;
        std::optional<std::string_view> heSo;  // nullopt: refused or unchanged
    };
    const Typed generalCases[] = {
        {&none, "1,05", "1,05"},      {&none, " 1,2 ", "1,2"},          {&none, "1", std::nullopt},
        {&none, "abc", std::nullopt}, {&none, "0", std::nullopt},       {&none, "-1", std::nullopt},
        {&general, "", ""},           {&general, "1,05", std::nullopt}, {&general, "1", "1"},
    };
    for (const Typed& c : generalCases) {
        const std::optional<json::Value> after = suaHeSoChung(*c.before, c.typed);
        ASSERT_EQ(after.has_value(), c.heSo.has_value()) << c.typed;
        if (after) {
            EXPECT_EQ(after->get("heSo").stringOr(), *c.heSo) << c.typed;
        }
    }
    BangLuong bang;
    bang.caiDat = general;
    EXPECT_EQ(manHinhLuong(none, bang, nullptr).heSo, "1,05");

    const std::optional<json::Value> own = suaOLuong(general, "lg.N02.35.heSo", "1,1");
    ASSERT_TRUE(own.has_value());
    EXPECT_EQ(json::getIn(*own, {"heSoMa", "N02.35"}).stringOr(), "1,1");
    const std::optional<json::Value> removed = suaOLuong(*own, "lg.N02.35.heSo", "");
    ASSERT_TRUE(removed.has_value());
    EXPECT_TRUE(removed->get("heSoMa").isNull());
    for (const std::string_view key : {"luong.N02.35", "lg.N02.35.muc", "lg..heSo", "lg.heSo"}) {
        EXPECT_FALSE(suaOLuong(general, key, "1,1").has_value()) << key;
    }
    EXPECT_FALSE(suaOLuong(general, "lg.N02.heSo", "x").has_value());

    const std::optional<json::Value> thousands = chonLamTron(none, -3);
    ASSERT_TRUE(thousands.has_value());
    EXPECT_EQ(thousands->get("lamTron").numberOr(0), -3);
    bang.caiDat = *thousands;
    EXPECT_EQ(manHinhLuong(none, bang, nullptr).lamTron, 3U);
    EXPECT_FALSE(chonLamTron(none, 0).has_value());
    EXPECT_FALSE(chonLamTron(none, -4).has_value());
    EXPECT_FALSE(chonLamTron(none, 1).has_value());
}

}  // namespace
}  // namespace velor
