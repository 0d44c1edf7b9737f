/*
 * Cuts a route at the band limits and adds up the pieces. chiaTheoBac keeps one running distance
 * across all segments, so the order of the segments decides which band a kilometre falls in, and
 * cuLyTheoBac then sums its pieces by band. Segments without a usable length do not advance the
 * distance.
 */
#include "core/transport/chia_bac.h"

#include <algorithm>
#include <set>

namespace velor {

const std::array<BacCuLy, kSoBac>& dsBacCuLy()
{
    static const std::array<BacCuLy, kSoBac> bands{{
        {"≤1 km", 0, 1},
        {"≤10 km", 1, 10},
        {"≤60 km", 10, 60},
        {">60 km", 60, std::nullopt},
    }};
    return bands;
}

std::vector<DoanTheoBac> chiaTheoBac(const CungDuong& cungDuong)
{
    std::vector<DoanTheoBac> pieces;
    Decimal at;
    for (std::size_t k = 0; k < cungDuong.size(); ++k) {
        const DoanDuong& doan = cungDuong[k];
        const std::optional<Decimal> length = doDaiDoan(doan);
        if (!length) {
            continue;
        }
        const int loai = loaiCuaDoan(doan);
        const Decimal heSo = heSoLoaiDuong(loai);
        const Decimal end = at + *length;
        bool first = true;
        for (std::size_t bac = 0; bac < kSoBac && at < end; ++bac) {
            const BacCuLy& band = dsBacCuLy()[bac];
            // A limit belongs to the band before it: at exactly 10 km the ≤10 km band is skipped
            // and the next piece starts in the 10 to 60 km band, so no empty piece arises.
            if (band.den && at >= Decimal(*band.den)) {
                continue;
            }
            // Segments of 0.4 and 12 km give pieces of 0.4, then 0.6, 9 and 2.4 km; the last two
            // are marked as continuations.
            const Decimal to = band.den ? std::min(end, Decimal(*band.den)) : end;
            DoanTheoBac piece;
            piece.doan = k + 1;
            piece.ten = doan.ten;
            piece.tiep = !first;
            piece.tu = at;
            piece.den = to;
            piece.bac = bac;
            piece.km = to - at;
            piece.loai = loai;
            piece.heSo = heSo;
            piece.uocTinh = doan.uocTinh;
            piece.kmQuyDoi = piece.km * heSo;
            pieces.push_back(std::move(piece));
            at = to;
            first = false;
        }
    }
    return pieces;
}

CuLyTheoBac cuLyTheoBac(const std::vector<DoanTheoBac>& doan)
{
    CuLyTheoBac sums;
    // Sets count a class once per band, however many pieces of that class the band holds.
    std::array<std::set<int>, kSoBac> classes;
    for (const DoanTheoBac& piece : doan) {
        sums.tong += piece.km;
        sums.km[piece.bac] += piece.km;
        sums.kmQuyDoi[piece.bac] += piece.kmQuyDoi;
        classes[piece.bac].insert(piece.loai);
    }
    for (std::size_t bac = 0; bac < kSoBac; ++bac) {
        sums.soLoai[bac] = classes[bac].size();
    }
    return sums;
}

}  // namespace velor
