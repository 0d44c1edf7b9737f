/*
 * Checks the life of an estimate document: made new, converted from a first-run sample, normalised
 * on opening, saved and read back. Operations return a new JSON value and leave their input alone,
 * so the tests compare the written text, which fixes the order of fields, and identity, which
 * shows that untouched parts are shared. openFile parses, refuses what is not an estimate and then
 * normalises; saveFile writes the value back. Random ids are checked for shape and uniqueness and
 * kept out of the fixed expected texts.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "core/document/document.h"

namespace velor {
namespace {

json::Value read(std::string_view text)
{
    json::Parsed parsed = json::parse(text);
    EXPECT_TRUE(parsed.value) << parsed.error;
    return parsed.value.value_or(json::Value());
}

std::string fixture(const std::string& name)
{
    // Binary mode keeps the bytes of the file as they are on every platform. A file that cannot be
    // opened yields an empty text, so the failure shows up in the test that uses it.
    std::ifstream file(std::string(VELOR_SOURCE_DIR) + "/tests/document/fixtures/" + name,
                       std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

const json::Array& listOf(const json::Value& value)
{
    // The fallback is static because the function returns a reference. A value that is no array
    // fails the test but still gives a list to loop over.
    static const json::Array none;
    EXPECT_TRUE(value.isArray());
    return value.isArray() ? *value.asArray() : none;
}

// The rows of a work item without their (random) ids.
std::string rowsWithoutIds(const json::Value& workItem)
{
    std::vector<json::Value> rows;
    for (const json::Value& row : listOf(workItem.get("dong"))) {
        rows.push_back(row.asObject()->erase("id"));
    }
    return json::write(json::Array(std::move(rows)));
}

bool isId(std::string_view id)
{
    // One to eight digits or small letters, the alphabet of base 36. The length may vary, so only
    // its upper bound is checked.
    return !id.empty() && id.size() <= 8 &&
           id.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyz") == std::string_view::npos;
}

TEST(NewDocument, HasTheEmptyProjectsFieldsInOrder)
{
    const json::Value document = newDocument();
    // The id is random, so it is read first and set into the expected text; the rest is compared
    // literally, order of fields included.
    const std::string id(json::getIn(document, {"hangMuc", 0, "id"}).stringOr());
    EXPECT_TRUE(isId(id)) << id;
    EXPECT_EQ(
        json::write(document),
        R"({"dinhDang":"du-toan/1","quyUocSo":1,"ten":"Công trình mới","boDinhMuc":"TT38/2026",)"
        R"("bangGia":"","gia":{},"heSoDinhMuc":{"vl":"1","nc":"1","m":"1"},)"
        R"("hangMuc":[{"id":")" +
            id + R"(","ten":"Hạng mục 1","dong":[]}]})");
}

TEST(WorkItems, AddNamesByCountAndRenameChangesOnlyThatItem)
{
    const AddedWorkItem second = addWorkItem(newDocument());
    const AddedWorkItem third = addWorkItem(second.document);
    const json::Value& items = third.document.get("hangMuc");
    ASSERT_EQ(listOf(items).size(), 3U);
    EXPECT_EQ(items[1].get("ten").stringOr(), "Hạng mục 2");
    EXPECT_EQ(items[2].get("ten").stringOr(), "Hạng mục 3");
    EXPECT_EQ(items[2].get("id").stringOr(), third.id);
    EXPECT_EQ(std::set<std::string_view>(
                  {items[0].get("id").stringOr(), items[1].get("id").stringOr(), third.id})
                  .size(),
              3U);
    EXPECT_TRUE(items[0].sameAs(second.document.get("hangMuc")[0]));
    EXPECT_EQ(json::write(items[2].asObject()->erase("id")), R"({"ten":"Hạng mục 3","dong":[]})");
    EXPECT_EQ(
        addWorkItem(third.document, "Nhà kho").document.get("hangMuc")[3].get("ten").stringOr(),
        "Nhà kho");

    const json::Value renamed = renameWorkItem(third.document, second.id, "Sân vườn");
    EXPECT_EQ(renamed.get("hangMuc")[1].get("ten").stringOr(), "Sân vườn");
    EXPECT_TRUE(renamed.get("hangMuc")[0].sameAs(items[0]));
    EXPECT_TRUE(renamed.get("hangMuc")[2].sameAs(items[2]));
    // An unknown id, like a name equal to the present one, gives back the very document passed in,
    // so callers can tell from the identity that nothing changed.
    EXPECT_EQ(renameWorkItem(third.document, "khong-co", "x").identity(),
              third.document.identity());
    EXPECT_EQ(renameWorkItem(renamed, second.id, "Sân vườn").identity(), renamed.identity());
}

TEST(FirstRunDocument, ConvertsTheSample)
{
    const json::Value document = firstRunDocument(fixture("mau-nho.json"));
    EXPECT_EQ(
        json::write(document.asObject()->erase("hangMuc")),
        R"({"dinhDang":"du-toan/1","quyUocSo":1,"ten":"Nhà làm việc mẫu","boDinhMuc":"TT38/2026",)"
        R"("bangGia":"Thanh Hóa – chưa chọn tháng","gia":{},"heSoDinhMuc":{"vl":"1","nc":"1","m":"1"}})");
    const json::Array& items = listOf(document.get("hangMuc"));
    ASSERT_EQ(items.size(), 2U);
    EXPECT_EQ(items[0].get("ten").stringOr(), "Phần móng");
    EXPECT_EQ(items[1].get("ten").stringOr(), "Đường ống");
    EXPECT_EQ(
        rowsWithoutIds(items[0]),
        R"([{"loai":"nhom","ten":"Công tác đất"},)"
        R"({"loai":"congtac","ma":"AB.11111","ten":"Đào móng băng","donVi":"m3"},)"
        R"({"loai":"diengiai","ten":"2x3"},{"loai":"diengiai","ten":"6,5"},)"
        R"({"loai":"congtac","ma":"AB.13111","ten":"Đắp đất","donVi":"m3","klNhap":"12,5"},)"
        R"({"loai":"congtac","ma":"AB.65110","ten":"Lấp hố","donVi":"m3"},)"
        R"({"loai":"diengiai","ten":"Hố 1: 1x2"},{"loai":"diengiai","ten":"2"},)"
        R"({"loai":"congtac","ma":"AB.99999","ten":"Vận chuyển","donVi":"m3","klNhap":"7,25"},)"
        R"({"loai":"diengiai","ten":"3 + 1"}])");
    EXPECT_EQ(
        rowsWithoutIds(items[1]),
        R"([{"loai":"nhom","ten":"Ống nước đi ngầm"},{"loai":"congtac","ten":"Lắp ống","klNhap":"3"}])");

    std::set<std::string_view> itemIds;
    for (const json::Value& item : items) {
        EXPECT_TRUE(isId(item.get("id").stringOr()));
        itemIds.insert(item.get("id").stringOr());
        // Made anew for each item: the test asks that row ids be unique within their work item,
        // not across the document. The views point into document, which outlives the sets.
        std::set<std::string_view> rowIds;
        for (const json::Value& row : listOf(item.get("dong"))) {
            EXPECT_TRUE(isId(row.get("id").stringOr()));
            rowIds.insert(row.get("id").stringOr());
        }
        EXPECT_EQ(rowIds.size(), listOf(item.get("dong")).size());
    }
    EXPECT_EQ(itemIds.size(), 2U);
}

TEST(FirstRunDocument, UnreadableOrEmptySampleGivesTheEmptyProjectShape)
{
    // Text that is not JSON, JSON that is not an object, and an object without work items all end
    // with one default item, so the result has the shape of a new project.
    for (std::string_view sample : {"không phải JSON", "[1,2]", R"({"ten":"Mẫu","hangMuc":[]})"}) {
        const json::Value document = firstRunDocument(sample);
        EXPECT_EQ(json::getIn(document, {"hangMuc", 0, "ten"}).stringOr(), "Hạng mục 1") << sample;
        EXPECT_EQ(listOf(document.get("hangMuc")).size(), 1U);
    }
    EXPECT_EQ(firstRunDocument(R"({"ten":"Mẫu","hangMuc":[]})").get("ten").stringOr(), "Mẫu");
}

TEST(FirstRunDocument, CarriesTheSiteAndTheAppliedWagesAndMachinePrices)
{
    const json::Value document = firstRunDocument(
        R"({"ten":"Mẫu","diaDiem":"xã Hà Trung, tỉnh Thanh Hóa","hangMuc":[],)"
        R"("luongNC":{"maTinh":"thanh-hoa","maVung":"III","daAp":{"N1":"252000"}},)"
        R"("caMay":{"giaNL":{"diezel":"17463"},"daAp":{"M1":"1821420"}},)"
        R"("giaThongBao":{"N1":"252000","M1":"1821420"}})");
    EXPECT_EQ(json::getIn(document, {"caMay", "daAp", "M1"}).stringOr(), "1821420");
    EXPECT_EQ(json::getIn(document, {"caMay", "giaNL", "diezel"}).stringOr(), "17463");
    EXPECT_EQ(document.get("diaDiem").stringOr(), "xã Hà Trung, tỉnh Thanh Hóa");
    EXPECT_EQ(json::getIn(document, {"luongNC", "maVung"}).stringOr(), "III");
    EXPECT_EQ(json::getIn(document, {"giaThongBao", "N1"}).stringOr(), "252000");
    // A field of the wrong type is left out rather than carried over: luongNC is a text here where
    // the sample above has an object.
    EXPECT_TRUE(firstRunDocument(R"({"luongNC":"x","giaThongBao":[1]})").get("luongNC").isNull());
}

TEST(NormalizeOpened, TurnsFormulaTasksAfterTasksIntoMeasurementLines)
{
    const json::Value document = read(R"({"dinhDang":"du-toan/1","quyUocSo":1,"hangMuc":[
        {"id":"h","dong":[
            {"id":"a","loai":"congtac","ten":"2x3"},
            {"id":"b","loai":"congtac","ten":"2x3","heSo":{"vl":"2"},"donGiaNhap":{},
             "thanhTienNhap":{"m":"1"},"ghiChu":"g","klNhap":"5"},
            {"id":"c","loai":"congtac","ten":"ghi chú"},
            {"id":"d","loai":"congtac","ten":"1+1"},
            {"id":"e","loai":"nhom","ten":"Móng"},
            {"id":"f","loai":"congtac","ten":"2x3"},
            {"id":"g","loai":"congtac","ma":"AB.1","ten":"2x3"},
            {"id":"i","loai":"diengiai","ten":"5"},
            {"id":"j","loai":"congtac","ma":" ","ten":"4"},
            {"id":"k","loai":"nhomnhanh","ten":"Con"},
            {"id":"l","loai":"congtac","ten":"3"},
            {"id":"m","loai":"tongnhom","dauMuc":"e"},
            {"id":"n","loai":"congtac","ten":"3"}]},
        {"id":"h2","dong":[{"id":"z","loai":"congtac","ten":"x"},{"id":"y","loai":"congtac","ten":"x"}]}]})");
    const json::Value normalized = normalizeOpened(document);
    std::string kinds;
    for (const json::Value& row : listOf(json::getIn(normalized, {"hangMuc", 0, "dong"}))) {
        kinds += std::string(row.get("id").stringOr()) + ":" + std::string(rowKind(row)) + " ";
    }
    // b, d and j become measurement lines: their text is a formula, they have no code (a blank one
    // counts as none) and they follow a task or a measurement line. c is no formula and g has a
    // code. a opens the list, and f, l and n come right after rows of kind nhom, nhomnhanh and
    // tongnhom, so they stay tasks although they are formulas.
    EXPECT_EQ(kinds,
              "a:congtac b:diengiai c:congtac d:diengiai e:nhom f:congtac g:congtac i:diengiai "
              "j:diengiai k:nhomnhanh l:congtac m:tongnhom n:congtac ");
    // heSo, donGiaNhap and thanhTienNhap are dropped with the change of kind, while ghiChu and
    // klNhap stay in their order.
    EXPECT_EQ(json::write(json::getIn(normalized, {"hangMuc", 0, "dong", 1})),
              R"({"id":"b","loai":"diengiai","ten":"2x3","ghiChu":"g","klNhap":"5"})");
    EXPECT_TRUE(json::getIn(normalized, {"hangMuc", 0, "dong", 0})
                    .sameAs(json::getIn(document, {"hangMuc", 0, "dong", 0})));
    EXPECT_TRUE(
        json::getIn(normalized, {"hangMuc", 1}).sameAs(json::getIn(document, {"hangMuc", 1})));
    // A second pass finds nothing to do and returns its input, so normalising again cannot change
    // the document further.
    EXPECT_EQ(normalizeOpened(normalized).identity(), normalized.identity());
}

TEST(NormalizeOpened, ConvertsStoredTextsOfADocumentWithoutNumberConvention)
{
    // Without quyUocSo a dot in these texts may be a decimal sign. "1.5" can only be a decimal and
    // becomes "1,5"; "12.000" and "1.234.567" read as grouped thousands and stay; "12345.678" has
    // too many digits before the dot to be grouped and becomes "12345,678". The number 5 is not
    // text and stays.
    const json::Value document = read(R"({"dinhDang":"du-toan/1","ten":"A","gia":{"VL.1":"1.5"},
        "giaThongBao":{"a":"1.5","b":"12.000","c":"1.234.567","d":"-0.25","e":5,"f":"12345.678"},
        "cuocOto":{"daAp":{"x":"2.5"},"tuyen":{"VL.1":[{"uocTinh":true,"dai":"1.500"},
            {"uocTinh":true,"hinh":[[1,2]],"dai":"1.5"},{"dai":"2.5"},{"uocTinh":false,"dai":"3.5"}]}},
        "cuocBo":{"daAp":{"x":"0.5"}},"bocXep":{"daAp":{"x":"0.5"}},
        "caMay":{"daAp":{"M.1":"100.25"}},"luongNC":{"daAp":{"N.1":"3.5"},"heSo":"1.5"},
        "hangMuc":[]})");
    const json::Value normalized = normalizeOpened(document);
    // Under tuyen "1.500" becomes "1,500" although it looks grouped: with uocTinh true and no
    // hinh, dai is taken as a decimal. With hinh, or with uocTinh false or absent, it is left
    // alone. So are gia, bocXep and the heSo of luongNC.
    EXPECT_EQ(
        json::write(normalized),
        R"({"dinhDang":"du-toan/1","ten":"A","gia":{"VL.1":"1.5"},)"
        R"("giaThongBao":{"a":"1,5","b":"12.000","c":"1.234.567","d":"-0,25","e":5,"f":"12345,678"},)"
        R"("cuocOto":{"daAp":{"x":"2,5"},"tuyen":{"VL.1":[{"uocTinh":true,"dai":"1,500"},)"
        R"({"uocTinh":true,"hinh":[[1,2]],"dai":"1.5"},{"dai":"2.5"},{"uocTinh":false,"dai":"3.5"}]}},)"
        R"("cuocBo":{"daAp":{"x":"0,5"}},"bocXep":{"daAp":{"x":"0.5"}},)"
        R"("caMay":{"daAp":{"M.1":"100,25"}},"luongNC":{"daAp":{"N.1":"3,5"},"heSo":"1.5"},)"
        R"("hangMuc":[],"quyUocSo":1})");
    EXPECT_TRUE(normalized.get("gia").sameAs(document.get("gia")));
    EXPECT_TRUE(normalized.get("bocXep").sameAs(document.get("bocXep")));

    const json::Value bare = read(R"({"dinhDang":"du-toan/1"})");
    // The mark is added even when nothing had to be converted, and keeps a later opening from
    // converting again.
    EXPECT_EQ(json::write(normalizeOpened(bare)), R"({"dinhDang":"du-toan/1","quyUocSo":1})");
}

TEST(NormalizeOpened, OddShapesAreTakenAsTheyAre)
{
    const std::string odd =
        R"({"dinhDang":"du-toan/1","hangMuc":[1,"x",{"dong":5},)"
        R"({"dong":[null,3,"s",{"loai":"congtac","ten":"2x3"}]}],"giaThongBao":[1],)"
        R"("cuocOto":{"daAp":"x","tuyen":{"a":5,"b":[1,null,{"uocTinh":true,"dai":5}]}},)"
        R"("luongNC":7})";
    const json::Value normalized = normalizeOpened(read(odd));
    std::string expected = odd;
    // The 17 characters replaced are {"loai":"congtac". The formula row changes kind although
    // null, 3 and "s" stand before it, since they do not act as headings.
    expected.replace(expected.find(R"({"loai":"congtac")"), 17, R"({"loai":"diengiai")");
    expected.insert(expected.size() - 1, R"(,"quyUocSo":1)");
    EXPECT_EQ(json::write(normalized), expected);
    const json::Value list = read("[1]");
    EXPECT_EQ(normalizeOpened(list).identity(), list.identity());
}

TEST(EstimateFile, EveryTruncationOfAFileFailsCleanly)
{
    const std::string text = saveFile(firstRunDocument(fixture("mau-nho.json")));
    ASSERT_TRUE(openFile(text).document);
    for (std::size_t length = 0; length + 1 < text.size(); ++length) {
        // The cut is by bytes, so it can fall inside a string, a number or a character of several
        // bytes; each must end in an error text and no document.
        const OpenedFile opened = openFile(std::string_view(text).substr(0, length));
        EXPECT_FALSE(opened.document) << length;
        EXPECT_FALSE(opened.error.empty()) << length;
    }
}

TEST(EstimateFile, OpenRejectsWhatIsNotAnEstimate)
{
    struct Case {
        std::string_view text;
        // True when the text is valid JSON and only its content is refused, which decides the
        // message expected.
        bool json;
    };
    // The root object must hold the text du-toan/1 in dinhDang: another version, a number or the
    // same text under meta is refused.
    const Case cases[] = {
        {"", false},
        {"{\"dinhDang\":\"du-toan/1\"", false},
        {"\xff\xfe{}", false},
        {"{}", true},
        {"[1]", true},
        {"\"du-toan/1\"", true},
        {R"({"dinhDang":"du-toan/2","hangMuc":[]})", true},
        {R"({"dinhDang":1})", true},
        {R"({"meta":{"dinhDang":"du-toan/1"}})", true},
    };
    for (const Case& c : cases) {
        const OpenedFile opened = openFile(c.text);
        EXPECT_FALSE(opened.document) << c.text;
        if (c.json) {
            EXPECT_EQ(opened.error, "Không phải file dự toán") << c.text;
        } else {
            const json::Parsed parsed = json::parse(c.text);
            EXPECT_EQ(opened.error, "File không đúng cấu trúc JSON (dòng " +
                                        std::to_string(parsed.line) + ", cột " +
                                        std::to_string(parsed.column) + "): " + parsed.error)
                << c.text;
            EXPECT_FALSE(parsed.error.empty());
        }
    }
}

TEST(EstimateFile, OpenThenSaveKeepsEveryFieldAndItsOrder)
{
    // The text is already in the layout saveFile writes and has quyUocSo, so the round trip must
    // give it back byte for byte. Unknown fields, the tab escape, null, the empty object and
    // 0.000001 are there because each could be lost or rewritten on the way.
    const std::string text = R"({
 "dinhDang": "du-toan/1",
 "quyUocSo": 1,
 "ten": "Nhà A",
 "truongLa": {
  "z": [
   1,
   "x\ty"
  ],
  "a": null
 },
 "hangMuc": [
  {
   "id": "h1",
   "ten": "Móng",
   "dong": [
    {
     "id": "r1",
     "loai": "congtac",
     "ma": "AB.11111",
     "ten": "Đào",
     "moRong": true,
     "so": 0.000001
    }
   ],
   "khac": {}
  }
 ]
})";
    const OpenedFile opened = openFile(text);
    ASSERT_TRUE(opened.document) << opened.error;
    EXPECT_EQ(saveFile(*opened.document), text);
    const OpenedFile withMark = openFile("\xEF\xBB\xBF" + text);
    ASSERT_TRUE(withMark.document) << withMark.error;
    EXPECT_TRUE(*withMark.document == *opened.document);
}

TEST(EstimateFile, OpenNormalisesTheDocument)
{
    const OpenedFile opened = openFile(
        R"({"dinhDang":"du-toan/1","giaThongBao":{"a":"1.5"},"hangMuc":[{"id":"h","dong":[
           {"id":"a","loai":"congtac","ma":"X","ten":"t"},{"id":"b","loai":"congtac","ten":"2x3"}]}]})");
    ASSERT_TRUE(opened.document);
    EXPECT_EQ(json::getIn(*opened.document, {"giaThongBao", "a"}).stringOr(), "1,5");
    EXPECT_EQ(rowKind(json::getIn(*opened.document, {"hangMuc", 0, "dong", 1})), kMeasurement);
}

TEST(EstimateFile, SaveFileName)
{
    struct Case {
        std::string_view document;
        std::string_view name;
    };
    // A missing, empty or blank name falls back on du-toan. In the last case /, :, both quotes and
    // ? each become one underscore, while the spaces inside and the Vietnamese letters stay.
    const Case cases[] = {
        {R"({"ten":"Nhà A"})", "Nhà A.dutoan.json"},
        {R"({"ten":""})", "du-toan.dutoan.json"},
        {R"({"ten":"   "})", "du-toan.dutoan.json"},
        {R"({})", "du-toan.dutoan.json"},
        {R"({"ten":"Nhà A/B: \"C\"?"})", "Nhà A_B_ _C__.dutoan.json"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(saveFileName(read(c.document)), c.name) << c.document;
    }
}

}  // namespace
}  // namespace velor
