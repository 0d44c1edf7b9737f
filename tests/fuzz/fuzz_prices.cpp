// A damaged catalogue, period file, province list or commune list must be read or refused with a
// message, never crash; what reads must give a commune list, suggestions and labels.
#include "core/document/json.h"
#include "core/prices/chon_ky.h"
#include "core/prices/doc_ky_gia.h"
#include "core/prices/duong_dan_gia.h"
#include "core/prices/tinh.h"
#include "core/prices/xa_phuong.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using namespace velor;

// Every file of the source is the fuzzed text, so one input reaches the catalogue, the period it
// names, the province folders and the commune list alike.
class SameBytes final : public NguonGia {
public:
    explicit SameBytes(std::string_view bytes) : bytes_(bytes) {}
    Result<std::string> docNhung(std::string_view) const override { return std::string(bytes_); }
    Result<std::optional<std::string>> docKho(std::string_view) const override
    {
        return std::optional<std::string>(std::string(bytes_));
    }

private:
    std::string_view bytes_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const SameBytes source(bytes);
    (void)tinhTrongVanBan(bytes);
    (void)nhanKy(bytes);
    (void)nhanNgay(bytes);
    (void)nhanHieuLuc(bytes);
    (void)laTenTepGia(bytes);
    const json::Parsed parsed = json::parse(bytes);
    if (parsed.value) {
        (void)kiemTraDanhSachKho(*parsed.value);
        (void)tinhCuaDuAn(*parsed.value);
        (void)vungLuongDuAn(*parsed.value, source);
    }
    const Result<std::vector<KyGia>> listed = lietKeKyGia(source);
    if (listed) {
        (void)gopKyGia(*listed);
        (void)chonVanBanLuong(parsed.value.value_or(json::Value()), *listed);
        for (const KyGia& ky : *listed) {
            const Result<DuLieuKy> read = docKyGia(source, ky);
            if (read && ky.loai == "nhan-cong") {
                const auto communes = docXaCuaTinh(source, ky.maTinh);
                const GoiYXa picker(dsXaKyLuong(read->duLieu, communes), communes.has_value(),
                                    maVungConLai(read->duLieu));
                (void)picker.goiY(bytes.substr(0, 20));
                (void)xaTrongDiaDiem(picker.ds(), bytes);
            }
        }
    }
    return 0;
}
