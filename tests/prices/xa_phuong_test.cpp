// Communes of a wage document, the location picker's suggestions and the commune of an address.

#include "core/prices/xa_phuong.h"

#include <gtest/gtest.h>

#include "price_source.h"

namespace velor {
namespace {

using test::parsed;

// The j delimiter is needed because the text itself holds )", as in "(Vùng II)", which would end a
// plain raw string. The double space in "Đông  Hòa" and the spelling "Hoá" matter: the tests below
// match them against "Đông Hòa" and "Hoằng Hóa".
const json::Value kWage = parsed(R"j({"vung":[
  {"ma":"II","ten":"Khu vực 1 (Vùng II)",
   "diaBan":"Các phường Hạc Thành, Hàm Rồng, các xã Đông  Hòa và Quảng Yên"},
  {"ma":"III","ten":"Khu vực 2 (Vùng III)",
   "diaBan":"Các xã Hoằng Hoá, Hà Trung và phường Sầm Sơn, xã Quảng Ninh"},
  {"ma":"IV","ten":"Khu vực 3 (Vùng IV)","diaBan":"Các xã, phường còn lại"}]})j");

// Joins label and region code, so one comparison covers name, kind, region and order. A commune
// without a region leaves a trailing space.
std::vector<std::string> shown(const std::vector<XaVung>& list)
{
    std::vector<std::string> out;
    for (const XaVung& xa : list) {
        out.push_back(nhanXa(xa) + " " + xa.maVung);
    }
    return out;
}

// The expected order fits the names with their marks taken off and the kind left out: "ha trung"
// comes before "hac thanh" because a space sorts before a letter.
TEST(DsXaKyLuong, NamesOfTheRegionsWithTheirKinds)
{
    EXPECT_TRUE(laVungConLai(kWage.get("vung")[2]));
    EXPECT_FALSE(laVungConLai(kWage.get("vung")[0]));
    EXPECT_EQ(maVungConLai(kWage), "IV");
    // The remaining region names nothing; the kind carries over until another announces itself.
    EXPECT_EQ(shown(dsXaKyLuong(kWage, std::nullopt)), (std::vector<std::string>{
                                                           "Xã Đông  Hòa II",
                                                           "Xã Hà Trung III",
                                                           "Phường Hạc Thành II",
                                                           "Phường Hàm Rồng II",
                                                           "Xã Hoằng Hoá III",
                                                           "Xã Quảng Ninh III",
                                                           "Xã Quảng Yên II",
                                                           "Phường Sầm Sơn III",
                                                       }));
}

// The province's list decides which communes appear and how they are spelled; the wage document
// only supplies regions. Hàm Rồng, named in the document but not in this list, is therefore absent
// from the result.
TEST(DsXaKyLuong, EveryCommuneOfTheProvinceListWithItsRegion)
{
    const std::vector<Xa> province = {
        {"Hạc Thành", "phường"}, {"Hoằng Hóa", "xã"}, {"Đông Hòa", "xã"},
        {"Sầm Sơn", "xã"},  // a commune of the name of a ward of region III: not that ward
        {"Cẩm Tú", "xã"},
    };
    // Cẩm Tú is named in no region and falls to IV, the remaining one. Sầm Sơn falls there too,
    // since a match needs the same kind as well as the same name.
    EXPECT_EQ(shown(dsXaKyLuong(kWage, province)), (std::vector<std::string>{
                                                       "Xã Cẩm Tú IV",
                                                       "Xã Đông Hòa II",
                                                       "Phường Hạc Thành II",
                                                       "Xã Hoằng Hóa III",
                                                       "Xã Sầm Sơn IV",
                                                   }));
    // Without a remaining region a commune not named gets no region; an empty list is no list.
    const json::Value twoRegions =
        parsed(R"({"vung":[{"ma":"II","diaBan":"Các phường Hạc Thành"}]})");
    EXPECT_EQ(shown(dsXaKyLuong(twoRegions, std::vector<Xa>{{"Cẩm Tú", "xã"}})),
              (std::vector<std::string>{"Xã Cẩm Tú "}));
    EXPECT_EQ(shown(dsXaKyLuong(twoRegions, std::vector<Xa>{})),
              (std::vector<std::string>{"Phường Hạc Thành II"}));
}

TEST(GoiYXa, SuggestionsAndTheOtherCommuneEntry)
{
    // The flag says whether the list is the province's complete one, and the last argument is the
    // code of the remaining region. Both decide what is offered when nothing matches.
    const GoiYXa withList(
        dsXaKyLuong(
            kWage, std::vector<Xa>{{"Hà Trung", "xã"}, {"Hà Long", "xã"}, {"Hạc Thành", "phường"}}),
        true, "IV");
    // A result holds indexes into the picker's own list, so it must be read with the picker that
    // produced it.
    const auto names = [&](const GoiYXa& picker, const GoiYXa::KetQua& result) {
        std::vector<std::string> out;
        for (const std::uint32_t k : result.xa) {
            out.push_back(picker.ds()[k].ten);
        }
        return out;
    };
    auto result = withList.goiY("");
    EXPECT_EQ(names(withList, result).size(), 3u);
    EXPECT_EQ(result.khac, "");
    result = withList.goiY("ha trung");
    EXPECT_EQ(names(withList, result), (std::vector<std::string>{"Hà Trung"}));
    // A leading kind word is dropped even when it is the wrong one: "phường" and "thị trấn" still
    // find the xã Hà Trung. Case, marks and extra spaces do not count either.
    for (const char* typed :
         {"xã hà trung", "Xa Ha Trung", "  phường  hà trung", "thị trấn hà trung"}) {
        EXPECT_EQ(names(withList, withList.goiY(typed)), (std::vector<std::string>{"Hà Trung"}))
            << typed;
    }
    result = withList.goiY("Mường Lát");
    EXPECT_TRUE(result.xa.empty());
    EXPECT_EQ(result.khac, "");  // the province's list is complete: no "other" commune
    EXPECT_EQ(result.trong, "Không tìm thấy xã, phường này trong danh sách của tỉnh.");

    // This list holds just the eight communes the document names, so one that is missing may still
    // belong to the remaining region. That is why the "other" entry appears for empty text and for
    // an unmatched name, but not once a name is found.
    const GoiYXa fromDocument(dsXaKyLuong(kWage, std::nullopt), false, "IV");
    result = fromDocument.goiY("");
    EXPECT_EQ(result.xa.size(), 8u);
    EXPECT_EQ(result.khac, "Xã, phường khác");
    result = fromDocument.goiY("hoang hoa");
    EXPECT_EQ(names(fromDocument, result), (std::vector<std::string>{"Hoằng Hoá"}));
    EXPECT_EQ(result.khac, "");
    result = fromDocument.goiY("Mường Lát");
    EXPECT_TRUE(result.xa.empty());
    EXPECT_EQ(result.khac, "Không có tên trong văn bản → Xã, phường khác");
    EXPECT_EQ(result.trong, "");

    // Without a remaining region there is nothing to put an "other" commune in, so the picker
    // reports no match even though the list is not complete.
    const GoiYXa noRemaining(dsXaKyLuong(kWage, std::nullopt), false, "");
    EXPECT_EQ(noRemaining.goiY("Mường Lát").trong,
              "Không tìm thấy xã, phường này trong danh sách của tỉnh.");
}

TEST(GoiYXa, AtMostFifteenSuggestions)
{
    std::vector<XaVung> many;
    for (int k = 0; k < 40; ++k) {
        many.push_back({"Tân " + std::to_string(k), "xã", "IV"});
    }
    // All 40 names match "tân", yet 15 come back; empty text is not cut and lists all 40.
    const GoiYXa picker(many, true, "IV");
    EXPECT_EQ(picker.goiY("tân").xa.size(), 15u);
    EXPECT_EQ(picker.goiY("").xa.size(), 40u);
}

// An address gives its first named commune if all those it names lie in one region. With Hà Trung
// in III and Hạc Thành in II the region would be ambiguous, so nothing is returned.
TEST(XaTrongDiaDiem, OnlyWhenTheNamedCommunesShareOneRegion)
{
    const std::vector<XaVung> list = dsXaKyLuong(kWage, std::nullopt);
    const std::pair<const char*, const char*> cases[] = {
        {"Thôn 3, xã Hà Trung, tỉnh Thanh Hóa", "Hà Trung"},
        {"XÃ  HÀ TRUNG", "Hà Trung"},
        {"phường Hạc Thành và phường Hàm Rồng", "Hạc Thành"},  // both in region II
        {"xã Hà Trung giáp phường Hạc Thành", ""},             // two regions
        {"Hà Trung, Thanh Hóa", ""},                           // the kind is part of the name
        {"xã Hà Trungg", ""},
        {"", ""},
    };
    for (const auto& [address, commune] : cases) {
        const std::optional<XaVung> found = xaTrongDiaDiem(list, address);
        // No result is compared as an empty name, which is what the empty strings in the cases
        // mean.
        EXPECT_EQ(found ? found->ten : std::string(), commune) << address;
    }
    // A named commune without a region suggests nothing.
    EXPECT_FALSE(xaTrongDiaDiem({{"Cẩm Tú", "xã", ""}}, "xã Cẩm Tú"));
}

}  // namespace
}  // namespace velor
