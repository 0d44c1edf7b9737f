// Answers of a routing service and points a user pastes are outside input: a damaged polyline,
// route or trace answer, or coordinate text must be read or refused with a message, never crash.
#include "core/transport/polyline.h"
#include "core/transport/tim_duong.h"
#include "core/transport/toa_do.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velor;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const auto points = giaiMaPolyline(bytes)) {
        // What reads must write back to a text that reads to the same number of points.
        const auto again = giaiMaPolyline(maHoaPolyline(*points));
        if (!again || again->size() != points->size()) {
            __builtin_trap();
        }
    }
    if (const auto point = docToaDo(bytes)) {
        (void)hienToaDo(*point);
    }
    for (const int status : {200, 400}) {
        const TraLoiMayChu answer{TraLoiMayChu::Kieu::CoTraLoi, status, std::string(bytes), {}};
        (void)docTraLoiTuyen(answer);
        (void)docTraLoiThuocTinh(answer);
    }
    // The bytes as the shape of a trace answer with one edge over all of it.
    const std::string trace =
        R"({"edges":[{"length":1.5,"road_class":"primary","begin_shape_index":0,)"
        R"("end_shape_index":3}],"shape":")" +
        std::string(bytes.substr(0, bytes.find('"'))) + "\"}";
    (void)docTraLoiThuocTinh(TraLoiMayChu{TraLoiMayChu::Kieu::CoTraLoi, 200, trace, {}});
    return 0;
}
