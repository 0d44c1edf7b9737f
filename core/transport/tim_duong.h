#pragma once

// Finding a route between two points through a routing service that speaks the Valhalla API: the
// two request bodies, and the reading of its answers into route segments (cung_duong.h), with
// every text the user can be shown. The network itself is the host's; everything it gives back
// is decided here.

#include <optional>
#include <string>
#include <string_view>

#include "core/document/json.h"
#include "core/formula/result.h"
#include "core/transport/cung_duong.h"
#include "core/transport/polyline.h"

namespace velor {

inline constexpr const char* kKhongCoDuong = "Không tìm được đường giữa hai điểm";
inline constexpr const char* kKhongCoDoan = "Máy chủ không trả về đoạn đường nào";
inline constexpr const char* kHetGioTimDuong =
    "Máy chủ tìm đường không trả lời sau 30 giây, kiểm tra mạng rồi thử lại";
inline constexpr const char* kKhongKetNoiTimDuong =
    "Không kết nối được máy chủ tìm đường, kiểm tra mạng";
inline constexpr const char* kTienToLoiTuyen = "Không tìm được đường: ";
inline constexpr const char* kTimDuongKhongHttps =
    "Địa chỉ máy chủ tìm đường phải bắt đầu bằng https://";

// What one request brought back, as the network saw it.
struct TraLoiMayChu {
    enum class Kieu {
        CoTraLoi,     // an answer with a status, whatever the status
        KhongKetNoi,  // no connection could be made (refused, unknown host, refused certificate)
        HetGio,       // no whole answer within the time allowed
        LoiKhac,      // broken off some other way; `loi` says how
    };
    Kieu kieu = Kieu::CoTraLoi;
    int maTrangThai = 0;
    std::string noiDung;
    std::string loi;
};

// The body of the first request, POST "/route".
std::string yeuCauTuyen(DiemToaDo nguon, DiemToaDo congTrinh);
// The body of the second request, POST "/trace_attributes", over the first answer's shape.
std::string yeuCauThuocTinh(std::string_view hinh);

// The encoded shape of the first leg, or the text to show: the request's own failure behind
// "Không tìm được đường: ", unless no connection could be made.
Result<std::string> docTraLoiTuyen(const TraLoiMayChu& traLoi);

// The segments, each an estimate awaiting review with its shape, or the text to show: the
// request's failure alone, or "Máy chủ không trả về đoạn đường nào".
Result<CungDuong> docTraLoiThuocTinh(const TraLoiMayChu& traLoi);

// The road class (1 … 6) of an edge from its Valhalla road class and surface.
int loaiDuongCuaCanh(std::string_view roadClass, std::string_view surface);

// Only an https:// address is asked anything; the text to show otherwise.
std::optional<std::string> loiDiaChiTimDuong(std::string_view diaChi);

}  // namespace velor
