#pragma once

// Listing, merging, finding and reading the price periods of a source: the carried catalogue
// first, then the local price store's catalogue (its entries marked as downloaded).

#include <optional>
#include <string_view>
#include <vector>

#include "core/formula/result.h"
#include "core/prices/kiem_tra_ky.h"
#include "core/prices/ky_gia.h"
#include "core/prices/nguon_gia.h"

namespace velor {

// The name of a catalogue, in the carried folder and in the local price store.
inline constexpr std::string_view kTepDanhSach = "danh-sach.json";

// Every listed entry: the carried ones (not downloaded), then the local store's (downloaded). Each
// catalogue is checked strictly; a missing or empty local catalogue adds nothing.
Result<std::vector<KyGia>> lietKeKyGia(const NguonGia& nguon);

// One entry per `ma`, a later entry replacing an earlier one, sorted by province name (Vietnamese
// order), then kind, then period code from the newest.
std::vector<KyGia> gopKyGia(const std::vector<KyGia>& ky);

// The entries of one province and kind, newest period first.
std::vector<KyGia> kyCuaTinh(const std::vector<KyGia>& ky, std::string_view maTinh,
                             std::string_view loai);

// Among the (unmerged) entries of the province and kind: the one with the hash when one is given,
// else the first with the period code.
const KyGia* timKyGia(const std::vector<KyGia>& ky, std::string_view maTinh, std::string_view loai,
                      std::string_view maKy, std::string_view sha256 = {});

// The period's content checked by its kind, with the warnings of what was dropped. A downloaded
// period is read only when its bytes still have the hash its entry names.
Result<DuLieuKy> docKyGia(const NguonGia& nguon, const KyGia& ky);

// The bytes of a period file (a byte-order mark allowed) checked by the entry's kind.
Result<DuLieuKy> kiemTraNoiDungKy(const KyGia& ky, std::string_view bytes);

// "File <ma> tải về không khớp mã kiểm tra, đã bỏ"
std::string loiMaKiemTraKy(const KyGia& ky);

}  // namespace velor
