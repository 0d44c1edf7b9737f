/*
 * Writes the requests for a routing service and turns its answers into route segments. The calls
 * form a chain: the body from yeuCauTuyen brings an answer from which docTraLoiTuyen takes the
 * road's shape, yeuCauThuocTinh sends that shape back, and docTraLoiThuocTinh joins the returned
 * edges into segments by road class. Both readers first pass the answer through failureOf, so
 * transport and status errors are worded in one place.
 */
#include "core/transport/tim_duong.h"

#include "core/number/decimal.h"
#include "core/number/number_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <utility>
#include <vector>

namespace velor {

namespace {

struct ClassOfRoad {
    std::string_view roadClass;
    int loai;
    std::string_view label;
};

// Matched by exact name. A class not listed here counts as 5 in loaiDuongCuaCanh and has no label
// for segmentOf to fall back on.
constexpr std::array<ClassOfRoad, 8> kRoadClasses{{
    {"motorway", 1, "Đường cao tốc"},
    {"trunk", 1, "Quốc lộ"},
    {"primary", 2, "Đường chính"},
    {"secondary", 3, "Tỉnh lộ"},
    {"tertiary", 4, "Đường huyện"},
    {"unclassified", 5, "Đường địa phương"},
    {"residential", 5, "Đường khu dân cư"},
    {"service_other", 5, "Đường nội bộ"},
}};

const ClassOfRoad* classOf(std::string_view roadClass)
{
    for (const ClassOfRoad& entry : kRoadClasses) {
        if (entry.roadClass == roadClass) {
            return &entry;
        }
    }
    return nullptr;
}

// Steps added to the road class for a poor surface; one that is missing or not listed adds
// nothing.
int surfacePenalty(std::string_view surface)
{
    if (surface == "paved_rough" || surface == "compacted") {
        return 1;
    }
    if (surface == "gravel" || surface == "dirt") {
        return 2;
    }
    if (surface == "path" || surface == "impassable") {
        return 3;
    }
    return 0;
}

std::string statusText(int status)
{
    return "Máy chủ tìm đường báo lỗi " + std::to_string(status);
}

// A request that did not bring back a usable answer, as its own text; nothing when it did.
std::optional<std::string> failureOf(const TraLoiMayChu& traLoi)
{
    switch (traLoi.kieu) {
    case TraLoiMayChu::Kieu::KhongKetNoi:
        return std::string(kKhongKetNoiTimDuong);
    case TraLoiMayChu::Kieu::HetGio:
        return std::string(kHetGioTimDuong);
    case TraLoiMayChu::Kieu::LoiKhac:
        return traLoi.loi.empty() ? statusText(traLoi.maTrangThai) : traLoi.loi;
    case TraLoiMayChu::Kieu::CoTraLoi:
        break;
    }
    if (traLoi.maTrangThai >= 200 && traLoi.maTrangThai < 300) {
        return std::nullopt;
    }
    // An error answer may have a body that is not JSON, so a failed parse only means falling back
    // to the status number.
    const json::Parsed parsed = json::parse(traLoi.noiDung);
    if (parsed.value) {
        const std::string_view error = parsed.value->get("error").stringOr();
        if (!error.empty()) {
            return std::string(error);
        }
    }
    return statusText(traLoi.maTrangThai);
}

json::Value point(DiemToaDo diem)
{
    return json::Object{{"lat", diem.lat}, {"lon", diem.lon}};
}

// "12,3": one decimal, rounded half away from zero, at least 0,1, the decimal only when needed.
std::string lengthText(const Decimal& km)
{
    const Decimal tenth = *Decimal::fromCanonical("0.1");
    const Decimal rounded = km.roundPlaces(1);
    // The minimum applies after rounding: 0.04 km rounds to 0 and is given as 0.1, so a short
    // segment never has length zero.
    return storedText(rounded < tenth ? tenth : rounded);
}

// Consecutive edges of one road class, gathered into one segment. The names and firstRoadClass are
// views into the parsed answer, so a run must not outlive it.
struct Run {
    int loai = 0;
    Decimal km;
    std::vector<std::string_view> names;
    std::string_view firstRoadClass;
    // Shape indexes kept as the doubles JSON gives; -1 stands for a missing one.
    double begin = -1;
    double end = -1;
};

DoanDuong segmentOf(const Run& run, const std::vector<DiemToaDo>& shape)
{
    std::string name;
    // At most two names are shown. Without any, the label of the first edge's class is used, so a
    // nameless run that starts on "tertiary" is called "Đường huyện".
    if (!run.names.empty()) {
        name = std::string(run.names[0]);
        if (run.names.size() > 1) {
            name += ", ";
            name += run.names[1];
        }
    } else if (const ClassOfRoad* known = classOf(run.firstRoadClass)) {
        name = std::string(known->label);
    } else {
        name = "Đường không tên";
    }
    DoanDuong segment{name, lengthText(run.km), std::to_string(run.loai), true, {}};
    // The points the run's edges cover; a run whose indexes do not fit the shape has none drawn.
    const bool indexed = run.begin >= 0 && run.end >= run.begin &&
                         run.end < static_cast<double>(shape.size()) &&
                         run.begin == std::floor(run.begin) && run.end == std::floor(run.end);
    if (indexed) {
        const auto first = static_cast<std::size_t>(run.begin);
        const auto last = static_cast<std::size_t>(run.end);
        // The last index is included, hence the + 1: indexes 3 to 7 cover 5 points.
        segment.hinh = maHoaPolyline(std::span(shape).subspan(first, last - first + 1));
    }
    return segment;
}

}  // namespace

int loaiDuongCuaCanh(std::string_view roadClass, std::string_view surface)
{
    const ClassOfRoad* known = classOf(roadClass);
    const int base = known != nullptr ? known->loai : 5;
    // "tertiary" on "gravel" makes 4 + 2 = 6; "residential" on "path" would make 8 and is held at
    // 6.
    return std::min(6, base + surfacePenalty(surface));
}

// The source comes first and the site last, since the route can differ by direction. Kilometres
// are asked for because lengths are later read as such, and turn directions are left out because
// only the shape is used.
std::string yeuCauTuyen(DiemToaDo nguon, DiemToaDo congTrinh)
{
    return json::write(
        json::Object{{"locations", json::Array::of({point(nguon), point(congTrinh)})},
                     {"costing", "auto"},
                     {"units", "kilometers"},
                     {"directions_type", "none"}});
}

std::string yeuCauThuocTinh(std::string_view hinh)
{
    // These are the fields docTraLoiThuocTinh reads; a further field read there must be added
    // here, or the service leaves it out.
    const json::Array attributes =
        json::Array::of({"edge.names", "edge.length", "edge.road_class", "edge.surface",
                         "edge.begin_shape_index", "edge.end_shape_index", "shape"});
    return json::write(
        json::Object{{"encoded_polyline", hinh},
                     {"costing", "auto"},
                     {"shape_match", "edge_walk"},
                     {"units", "kilometers"},
                     {"filters", json::Object{{"attributes", attributes}, {"action", "include"}}}});
}

Result<std::string> docTraLoiTuyen(const TraLoiMayChu& traLoi)
{
    if (std::optional<std::string> failure = failureOf(traLoi)) {
        // This message is complete by itself, so it goes without the prefix.
        if (traLoi.kieu == TraLoiMayChu::Kieu::KhongKetNoi) {
            return EvalError{std::move(*failure)};
        }
        return EvalError{kTienToLoiTuyen + *failure};
    }
    const json::Parsed parsed = json::parse(traLoi.noiDung);
    if (parsed.value) {
        // Two locations make a single leg, so the first one is the whole route.
        const std::string_view shape =
            parsed.value->get("trip").get("legs")[0].get("shape").stringOr();
        if (!shape.empty()) {
            return std::string(shape);
        }
    }
    return EvalError{kKhongCoDuong};
}

Result<CungDuong> docTraLoiThuocTinh(const TraLoiMayChu& traLoi)
{
    if (std::optional<std::string> failure = failureOf(traLoi)) {
        return EvalError{std::move(*failure)};
    }
    // Must live until the segments are built, because the runs hold views into its texts.
    const json::Parsed parsed = json::parse(traLoi.noiDung);
    if (!parsed.value) {
        return EvalError{kKhongCoDoan};
    }
    const json::Value& answer = *parsed.value;
    // A shape that cannot be decoded becomes an empty list: the segments are still returned, only
    // without a drawn shape.
    const std::vector<DiemToaDo> shape =
        giaiMaPolyline(answer.get("shape").stringOr()).value_or(std::vector<DiemToaDo>{});

    std::vector<Run> runs;
    if (const json::Array* edges = answer.get("edges").asArray()) {
        for (const json::Value& edge : *edges) {
            const double length = edge.get("length").numberOr(0);
            // Written as a negation so that NaN is skipped too. A skipped edge does not end the
            // current run.
            if (!(length > 0) || !std::isfinite(length)) {
                continue;
            }
            // The service's lengths are added as the decimals they are written in, so that 2,31
            // and 2,62 make 4,93 and not a binary neighbour of it.
            const Decimal km = Decimal::fromCanonical(json::numberText(length)).value_or(Decimal{});
            const std::string_view roadClass = edge.get("road_class").stringOr();
            const int loai = loaiDuongCuaCanh(roadClass, edge.get("surface").stringOr());
            // Only the previous run is compared, which keeps the order of travel: classes 2, 2, 3,
            // 2 give three runs, not two.
            if (runs.empty() || runs.back().loai != loai) {
                runs.push_back(Run{loai,
                                   Decimal{},
                                   {},
                                   roadClass,
                                   edge.get("begin_shape_index").numberOr(-1),
                                   -1});
            }
            Run& run = runs.back();
            run.km += km;
            // Each edge overwrites the end, so the last one decides. If its index is missing, the
            // -1 makes segmentOf leave the shape empty.
            run.end = edge.get("end_shape_index").numberOr(-1);
            if (const json::Array* names = edge.get("names").asArray()) {
                for (const json::Value& name : *names) {
                    const std::string_view text = name.stringOr();
                    // Names stay in order of first appearance without repeats, so the two shown
                    // are the first two met on the run.
                    if (!text.empty() &&
                        std::find(run.names.begin(), run.names.end(), text) == run.names.end()) {
                        run.names.push_back(text);
                    }
                }
            }
        }
    }
    // With no edge of usable length this is an error, so a successful result has at least one
    // segment.
    if (runs.empty()) {
        return EvalError{kKhongCoDoan};
    }
    CungDuong segments;
    segments.reserve(runs.size());
    for (const Run& run : runs) {
        segments.push_back(segmentOf(run, shape));
    }
    return segments;
}

std::optional<std::string> loiDiaChiTimDuong(std::string_view diaChi)
{
    constexpr std::string_view scheme = "https://";
    // Strictly longer, so the bare scheme with no host after it is refused.
    if (diaChi.size() > scheme.size()) {
        std::string start(diaChi.substr(0, scheme.size()));
        std::transform(start.begin(), start.end(), start.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (start == scheme) {
            return std::nullopt;
        }
    }
    return std::string(kTimDuongKhongHttps);
}

}  // namespace velor
