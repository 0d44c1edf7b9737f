/*
 * Checks the talk with a Valhalla route server without any network: requests are compared as text
 * and answers are made up here. A search takes two steps. The route request yields an encoded
 * shape, which then goes into an attribute request whose edges are merged into the segments of a
 * CungDuong. The polyline coder serves both directions, and the edge classes and the messages for
 * failed calls are tested separately. The last test covers which server addresses are accepted.
 */
#include "core/transport/tim_duong.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/transport/polyline.h"

namespace velor {
namespace {

using Kieu = TraLoiMayChu::Kieu;

// Stands for a server that did reply, whatever the status. Failed connections are built directly
// with another Kieu, and their text goes in the last field.
TraLoiMayChu answer(int status, std::string body)
{
    return TraLoiMayChu{Kieu::CoTraLoi, status, std::move(body), {}};
}

// Coordinates are scaled to whole numbers and stored as differences, five bits to a character. At
// precision 6 the step from 19.807 to 19.8 is −7000; doubled and inverted it is 13999, in groups
// from the low end 15, 21, 13. Adding 63, and 32 more where another group follows, gives "ntL", as
// in the second text.
TEST(Polyline, KnownTextsBothWays)
{
    struct Case {
        std::vector<DiemToaDo> points;
        // Decimal digits kept. The text does not record it, so writer and reader must be given the
        // same value.
        int precision;
        std::string text;
    };
    // The first is the format's published example; the second was worked out with a separate
    // script of the published algorithm.
    const std::vector<Case> cases{
        {{{38.5, -120.2}, {40.7, -120.95}, {43.252, -126.453}}, 5, "_p~iF~ps|U_ulLnnqC_mqNvxq`@"},
        {{{19.807, 105.776}, {19.8, 105.78}}, 6, "op|wd@_w`whEntL_yF"},
        {{}, 6, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(maHoaPolyline(c.points, c.precision), c.text);
        const auto read = giaiMaPolyline(c.text, c.precision);
        // An empty text is a valid shape without points; just a broken one gives no result.
        ASSERT_TRUE(read) << c.text;
        ASSERT_EQ(read->size(), c.points.size());
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            // Far below one unit of the sixth decimal, so a slip in the last stored digit is
            // caught.
            EXPECT_NEAR((*read)[i].lat, c.points[i].lat, 1e-9);
            EXPECT_NEAR((*read)[i].lon, c.points[i].lon, 1e-9);
        }
    }
}

TEST(Polyline, BrokenTextsAreNoShape)
{
    // Cut inside a number, cut after a latitude, a character below the alphabet, a number longer
    // than any coordinate, latitude 91 and longitude -181 (made with a separate script).
    for (const std::string text :
         {"_", "op|wd@", "op|wd@ _w`whE", "~~~~~~~~~~~~?", "_keqlD?", "?~rjfxI"}) {
        // Read at the default precision. A lone "_" stands for 32, the mark that more must follow,
        // and nothing does. Such texts must be refused whole, not cut down to the points read so
        // far.
        EXPECT_FALSE(giaiMaPolyline(text)) << text;
    }
}

TEST(TimDuong, RequestBodies)
{
    // Compared as exact text, so a change in field order or number format fails too.
    EXPECT_EQ(yeuCauTuyen({19.856, 105.792}, {19.818, 105.795}),
              R"({"locations":[{"lat":19.856,"lon":105.792},{"lat":19.818,"lon":105.795}],)"
              R"("costing":"auto","units":"kilometers","directions_type":"none"})");
    // The shape from the route answer is sent back with "edge_walk", which follows it edge by edge
    // and relies on it being the server's own shape, unaltered. The filter limits the answer to
    // the attributes listed, so a field newly read by docTraLoiThuocTinh must be added here as
    // well.
    EXPECT_EQ(yeuCauThuocTinh("abc"),
              R"({"encoded_polyline":"abc","costing":"auto","shape_match":"edge_walk",)"
              R"("units":"kilometers","filters":{"attributes":["edge.names","edge.length",)"
              R"("edge.road_class","edge.surface","edge.begin_shape_index",)"
              R"("edge.end_shape_index","shape"],"action":"include"}})");
}

TEST(TimDuong, ClassOfAnEdge)
{
    struct Case {
        const char* roadClass;
        const char* surface;
        int loai;
    };
    // The kind of road sets the class and a poor surface worsens it: a trunk road is 1 when paved
    // but 3 on gravel. Even the worst pairs stop at 6, and an empty surface or road class still
    // gets an answer.
    for (const Case& c : std::vector<Case>{{"motorway", "paved_smooth", 1},
                                           {"trunk", "paved", 1},
                                           {"trunk", "gravel", 3},
                                           {"primary", "dirt", 4},
                                           {"secondary", "paved_rough", 4},
                                           {"tertiary", "compacted", 5},
                                           {"tertiary", "path", 6},
                                           {"unclassified", "", 5},
                                           {"residential", "impassable", 6},
                                           {"service_other", "compacted", 6},
                                           {"track", "wood", 5},
                                           {"", "gravel", 6}}) {
        EXPECT_EQ(loaiDuongCuaCanh(c.roadClass, c.surface), c.loai)
            << c.roadClass << " / " << c.surface;
    }
}

TEST(TimDuong, RouteAnswers)
{
    struct Case {
        TraLoiMayChu traLoi;
        std::string shape;  // when found
        std::string loi;    // else
    };
    // A 200 without a usable shape counts as no route, even if the body is not JSON. For other
    // statuses the server's own "error" text is shown, or the status number when that text is
    // empty or unreadable. The prefix is put before server errors, timeouts and other failures,
    // but not before the no-connection message.
    const std::vector<Case> cases{
        {answer(200, R"({"trip":{"legs":[{"shape":"op|wd@_w`whEntL_yF"}]}})"), "op|wd@_w`whEntL_yF",
         ""},
        {answer(200, R"({"trip":{"legs":[]}})"), "", kKhongCoDuong},
        {answer(200, R"({"trip":{"legs":[{"shape":""}]}})"), "", kKhongCoDuong},
        {answer(200, "<html>"), "", kKhongCoDuong},
        {answer(400, R"({"error_code":442,"error":"No path could be found for input"})"), "",
         "Không tìm được đường: No path could be found for input"},
        {answer(500, "lỗi máy chủ"), "", "Không tìm được đường: Máy chủ tìm đường báo lỗi 500"},
        {answer(502, R"({"error":""})"), "", "Không tìm được đường: Máy chủ tìm đường báo lỗi 502"},
        {TraLoiMayChu{Kieu::KhongKetNoi, 0, {}, {}}, "", kKhongKetNoiTimDuong},
        {TraLoiMayChu{Kieu::HetGio, 0, {}, {}}, "", std::string(kTienToLoiTuyen) + kHetGioTimDuong},
        {TraLoiMayChu{Kieu::LoiKhac, 0, {}, "Kết nối bị ngắt"}, "",
         "Không tìm được đường: Kết nối bị ngắt"},
    };
    for (const Case& c : cases) {
        const Result<std::string> read = docTraLoiTuyen(c.traLoi);
        // An empty shape marks the rows that must fail. ok() is asserted first in both branches,
        // because a result holds either a value or an error.
        if (c.shape.empty()) {
            ASSERT_FALSE(read.ok()) << c.traLoi.noiDung;
            EXPECT_EQ(read.error().message, c.loi);
        } else {
            ASSERT_TRUE(read.ok()) << read.error().message;
            EXPECT_EQ(*read, c.shape);
        }
    }
}

TEST(TimDuong, TraceFailuresShowTheirOwnMessage)
{
    struct Case {
        TraLoiMayChu traLoi;
        std::string loi;
    };
    // The same failures as above, but without the route prefix. A 200 still fails when it has no
    // edge with a length, since a segment of zero length could not be priced by distance.
    const std::vector<Case> cases{
        {answer(400, R"({"error":"Exact route match algorithm failed to find path"})"),
         "Exact route match algorithm failed to find path"},
        {answer(503, ""), "Máy chủ tìm đường báo lỗi 503"},
        {TraLoiMayChu{Kieu::HetGio, 0, {}, {}}, kHetGioTimDuong},
        {TraLoiMayChu{Kieu::KhongKetNoi, 0, {}, {}}, kKhongKetNoiTimDuong},
        {answer(200, R"({"edges":[],"shape":""})"), kKhongCoDoan},
        {answer(200, R"({"edges":[{"length":0,"road_class":"primary"}]})"), kKhongCoDoan},
        {answer(200, "không phải JSON"), kKhongCoDoan},
    };
    for (const Case& c : cases) {
        const Result<CungDuong> read = docTraLoiThuocTinh(c.traLoi);
        ASSERT_FALSE(read.ok()) << c.traLoi.noiDung;
        EXPECT_EQ(read.error().message, c.loi);
    }
}

// A segment with its shape decoded, so that points are compared instead of encoded text.
struct Segment {
    std::string ten;
    std::string dai;
    std::string loai;
    std::vector<DiemToaDo> hinh;
};

std::vector<Segment> segmentsOf(const CungDuong& read)
{
    std::vector<Segment> out;
    for (const DoanDuong& segment : read) {
        // Lengths taken from the server must be marked as estimates, unlike those typed by the
        // user.
        EXPECT_TRUE(segment.uocTinh);
        const auto shape = giaiMaPolyline(segment.hinh);
        out.push_back(Segment{segment.ten, segment.dai, segment.loai,
                              shape.value_or(std::vector<DiemToaDo>{})});
    }
    return out;
}

TEST(TimDuong, EdgesMergeIntoSegmentsByClass)
{
    // Eight points for edges whose begin and end indices are both inclusive: neighbouring edges,
    // and so neighbouring segments, share a point.
    const std::vector<DiemToaDo> p{{19.85, 105.788}, {19.84, 105.786},  {19.83, 105.783},
                                   {19.819, 105.78}, {19.807, 105.776}, {19.806, 105.79},
                                   {19.805, 105.8},  {19.804, 105.81}};
    // Encoded at the default precision, the one segmentsOf decodes with.
    const std::string shape = maHoaPolyline(p);
    // Two trunk edges (one name shared), a primary edge of no length, a primary edge without
    // names, a secondary road on gravel and a residential one (both class 5, one name shared),
    // a tertiary track on a path (class 6).
    const std::string body = R"({"edges":[
        {"names":["QL1A","AH1"],"length":2.31,"road_class":"trunk","surface":"paved","begin_shape_index":0,"end_shape_index":1},
        {"names":["QL1A","Bà Triệu"],"length":2.62,"road_class":"trunk","surface":"paved_smooth","begin_shape_index":1,"end_shape_index":3},
        {"names":["Cầu"],"length":0,"road_class":"primary","surface":"paved","begin_shape_index":3,"end_shape_index":3},
        {"length":1.9,"road_class":"primary","surface":"paved","begin_shape_index":3,"end_shape_index":4},
        {"names":["Ngõ 5"],"length":0.04,"road_class":"secondary","surface":"gravel","begin_shape_index":4,"end_shape_index":5},
        {"names":["Ngõ 5","Xóm Đông"],"length":0.21,"road_class":"residential","surface":"paved","begin_shape_index":5,"end_shape_index":6},
        {"names":[],"length":0.04,"road_class":"tertiary","surface":"path","begin_shape_index":6,"end_shape_index":7}
    ],"shape":")" + shape + R"("})";
    const Result<CungDuong> read = docTraLoiThuocTinh(answer(200, body));
    ASSERT_TRUE(read.ok()) << read.error().message;
    const std::vector<Segment> segments = segmentsOf(*read);
    // Seven edges become four segments, as classes run 1, 1, 2, 5, 5, 6 once the bridge of no
    // length is left out. Its name must not turn up in the primary segment that follows.
    ASSERT_EQ(segments.size(), 4U);
    // 2,31 + 2,62 = 4,93 → 4,9; 0,04 + 0,21 = 0,25 → 0,3 (half away from zero); 0,04 → 0,1 at
    // least.
    const std::vector<Segment> expected{
        {"QL1A, AH1", "4,9", "1", {p[0], p[1], p[2], p[3]}},
        {"Đường chính", "1,9", "2", {p[3], p[4]}},
        {"Ngõ 5, Xóm Đông", "0,3", "5", {p[4], p[5], p[6]}},
        {"Đường huyện", "0,1", "6", {p[6], p[7]}},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(segments[i].ten, expected[i].ten) << i;
        EXPECT_EQ(segments[i].dai, expected[i].dai) << i;
        EXPECT_EQ(segments[i].loai, expected[i].loai) << i;
        // Stops before the inner loop would read past a shorter shape.
        ASSERT_EQ(segments[i].hinh.size(), expected[i].hinh.size()) << i;
        for (std::size_t k = 0; k < expected[i].hinh.size(); ++k) {
            EXPECT_NEAR(segments[i].hinh[k].lat, expected[i].hinh[k].lat, 1e-9);
            EXPECT_NEAR(segments[i].hinh[k].lon, expected[i].hinh[k].lon, 1e-9);
        }
    }
}

TEST(TimDuong, NamesFallBackAndLengthsRound)
{
    struct Case {
        const char* edge;
        const char* ten;
        const char* dai;
    };
    // Without a usable name the road class supplies one, and an unknown class such as "ferry" ends
    // as "Đường không tên". A list holding just an empty name counts as no name. A final zero is
    // dropped: 7.96 rounds to 8,0 and is shown as "8". Markup characters in names pass through
    // unchanged, so the text is not HTML.
    for (const Case& c : std::vector<Case>{
             {R"({"length":3.0,"road_class":"motorway"})", "Đường cao tốc", "3"},
             {R"({"length":12.35,"road_class":"trunk"})", "Quốc lộ", "12,4"},
             {R"({"length":0.149,"road_class":"secondary"})", "Tỉnh lộ", "0,1"},
             {R"({"length":7.96,"road_class":"unclassified"})", "Đường địa phương", "8"},
             {R"({"length":1,"road_class":"residential"})", "Đường khu dân cư", "1"},
             {R"({"length":1,"road_class":"service_other"})", "Đường nội bộ", "1"},
             {R"({"length":1,"road_class":"ferry","names":[""]})", "Đường không tên", "1"},
             {R"({"length":1,"names":["Ngõ <b>5</b> & kho"]})", "Ngõ <b>5</b> & kho", "1"},
         }) {
        // These answers have no "shape" at all; names and lengths must still be read.
        const Result<CungDuong> read =
            docTraLoiThuocTinh(answer(200, std::string(R"({"edges":[)") + c.edge + "]}"));
        ASSERT_TRUE(read.ok()) << c.edge;
        ASSERT_EQ(read->size(), 1U);
        EXPECT_EQ((*read)[0].ten, c.ten) << c.edge;
        EXPECT_EQ((*read)[0].dai, c.dai) << c.edge;
        // Without a shape in the answer nothing is drawn for the segment.
        EXPECT_EQ((*read)[0].hinh, "") << c.edge;
    }
}

TEST(TimDuong, OnlyHttpsAddresses)
{
    // The result is an error message, so an empty optional means accepted. The scheme is matched
    // without regard to case, and a port and a path are allowed.
    for (const char* good : {"https://valhalla.example", "HTTPS://127.0.0.1:8002/valhalla"}) {
        EXPECT_FALSE(loiDiaChiTimDuong(good)) << good;
    }
    for (const char* bad : {"http://valhalla.example", "https://", "ftp://x", "", "valhalla"}) {
        // An address accepted by mistake gives "" here and so fails the comparison.
        EXPECT_EQ(loiDiaChiTimDuong(bad).value_or(""), kTimDuongKhongHttps) << bad;
    }
}

}  // namespace
}  // namespace velor
