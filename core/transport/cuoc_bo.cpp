/*
 * Prices carriage that is paid as labour over short distances, one row per material, from the
 * `cuocBo` record of the project. For every material, dongCuocBo picks the norm group, reads the
 * legs through doanTuyenBo, has chiaTuyenBo turn them into labour, and multiplies by wage and unit
 * conversion. Materials with the same source share one route through the key from khoaTuyen.
 * datTuyenBo is the writing side and returns a changed document, so the caller has to keep the
 * result.
 */
#include "core/transport/cuoc_bo.h"

#include <algorithm>
#include <array>

#include "core/document/json.h"
#include "core/number/blanks.h"
#include "core/number/number_text.h"
#include "core/transport/cung_duong.h"
#include "core/transport/dinh_muc_dau.h"

namespace velor {

namespace {

// An index text ("0" … "5"); anything else is the first entry.
int chiSo(const json::Value& text, std::size_t count)
{
    const std::optional<Decimal> value = soDaGo(text);
    const std::optional<std::int64_t> whole = value ? value->toInt64() : std::nullopt;
    if (!whole || *whole < 0 || static_cast<std::size_t>(*whole) >= count) {
        return 0;
    }
    return static_cast<int>(*whole);
}

std::string chuDai(const json::Value& text)
{
    if (const std::string* typed = text.asString()) {
        return *typed;
    }
    return text.isNumber() ? json::numberText(text.numberOr(0)) : std::string();
}

Decimal heSoDoan(int doDoc, int matDuong)
{
    const std::span<const HeSoDiaHinh> slopes = cacDoDoc();
    const std::span<const HeSoDiaHinh> surfaces = cacMatDuong();
    // An index outside its table counts as coefficient 1, which leaves the labour unchanged.
    const auto at = [](std::span<const HeSoDiaHinh> table, int index) {
        return index >= 0 && static_cast<std::size_t>(index) < table.size()
                   ? table[static_cast<std::size_t>(index)].heSo
                   : Decimal(1);
    };
    return at(slopes, doDoc) * at(surfaces, matDuong);
}

}  // namespace

std::span<const NhomBo> cacNhomBo()
{
    return nhomVanChuyen().cuocBo;
}

const NhomBo* timNhomBo(std::string_view ma)
{
    for (const NhomBo& group : cacNhomBo()) {
        if (group.ma == ma) {
            return &group;
        }
    }
    return nullptr;
}

const NhomBo* doanNhomBo(std::string_view ten)
{
    const std::string name = tenSoKhop(ten);
    // The first group whose pattern matches wins, so the order of the table decides between groups
    // that both fit a name.
    for (const NhomBo& group : cacNhomBo()) {
        if (khopMauTen(name, group.mau)) {
            return &group;
        }
    }
    return nullptr;
}

std::span<const HeSoDiaHinh> cacDoDoc()
{
    return nhomVanChuyen().doDoc;
}

std::span<const HeSoDiaHinh> cacMatDuong()
{
    return nhomVanChuyen().matDuong;
}

Decimal daiDoan(const DoanBo& doan)
{
    // Unreadable, non-finite, zero and negative lengths all become 0, so a leg can never shorten
    // the route.
    const std::optional<Decimal> value = soDaGo(json::Value(doan.dai));
    return value && value->isFinite() && value->sign() > 0 ? *value : Decimal();
}

ChiaTuyenBo chiaTuyenBo(std::span<const DoanBo> doan, const std::optional<Decimal>& dinhMuc1,
                        const std::optional<Decimal>& dinhMuc2)
{
    ChiaTuyenBo out;
    const Decimal ten(10);
    // The total must be known before any leg is split, because the first norm is shared out over
    // min(total, 10) metres.
    for (const DoanBo& leg : doan) {
        out.cuLy += daiDoan(leg);
    }
    const Decimal first = std::min(out.cuLy, ten);
    const Decimal rate2 = dinhMuc2.value_or(Decimal());
    Decimal a;
    for (std::size_t i = 0; i < doan.size(); ++i) {
        const Decimal length = daiDoan(doan[i]);
        const Decimal b = a + length;
        // t is the part of the leg inside the first stretch and k its share of it. Legs of 4 m and
        // 16 m give k = 0.4 and 0.6. On a 6 m route the stretch is 6 m, so the shares still add up
        // to 1 and the whole first norm is charged.
        const Decimal t = std::max(std::min(b, first) - a, Decimal());
        const Decimal k = first.isZero() ? Decimal() : t / first;
        // w counts the leg's metres beyond 10 m in tens: the leg from 4 m to 20 m gives (20 - 10)
        // / 10 = 1.
        const Decimal w = std::max(b - std::max(a, ten), Decimal()) / ten;
        const Decimal coefficient = heSoDoan(doan[i].doDoc, doan[i].matDuong);
        const auto part = [&](char which, const Decimal& from, const Decimal& to,
                              const Decimal& share, const Decimal& further) {
            PhanTuyenBo piece;
            piece.doan = i + 1;
            piece.phan = which;
            piece.tu = from;
            piece.den = to;
            piece.doDoc = doan[i].doDoc;
            piece.matDuong = doan[i].matDuong;
            piece.heSo = coefficient;
            piece.khoiDiem = share;
            piece.tiepTheo = further;
            piece.coDai = !length.isZero();
            // Labour stays unset without the first norm, whereas a missing second norm counts as
            // 0.
            if (dinhMuc1) {
                piece.cong = (*dinhMuc1 * share + rate2 * further) * coefficient;
            }
            out.phan.push_back(std::move(piece));
        };
        // Only a leg that crosses the 10 m limit is cut in two, here 4 to 10 m and 10 to 20 m. A
        // leg without length still yields one part, with zero labour, so the parts keep covering
        // all legs.
        if (k.sign() > 0 && w.sign() > 0) {
            part('a', a, a + t, k, Decimal());
            part('b', a + t, b, Decimal(), w);
        } else {
            part(0, a, b, k, w);
        }
        out.tiepTheo += w;
        a = b;
    }
    if (dinhMuc1) {
        Decimal labour;
        for (const PhanTuyenBo& piece : out.phan) {
            labour += *piece.cong;
        }
        out.cong = labour;
    }
    return out;
}

std::vector<DoanBo> doanTuyenBo(const json::Value& cuocBo, std::string_view khoa,
                                std::string_view ma)
{
    std::vector<DoanBo> out;
    // A stored array is final even when empty; the older fields are read only when the key holds
    // no array.
    if (const json::Array* legs = cuocBo.get("tuyen").get(khoa).asArray()) {
        for (const json::Value& leg : *legs) {
            out.push_back({chuDai(leg.get("dai")), chiSo(leg.get("doDoc"), cacDoDoc().size()),
                           chiSo(leg.get("matDuong"), cacMatDuong().size())});
        }
        return out;
    }
    const json::Value& old = cuocBo.get("dong").get(ma);
    const json::Value& distance = old.get("cuLy");
    if (distance.isNull()) {
        return out;
    }
    DoanBo leg{chuDai(distance)};
    // The older `heSo` was one number for both slope and surface, and when readable it overrides
    // the separate fields. Its fraction is cut off: 3.7 gives slope 3. From 6 on it selects the
    // surface, 6 giving 1 and 7 or more giving 2; values below 0 give slope 0.
    if (const std::optional<Decimal> factor = soDaGo(old.get("heSo"))) {
        const std::int64_t whole = factor->roundPlaces(0, Rounding::Down).toInt64().value_or(0);
        if (whole >= 6) {
            leg.matDuong = static_cast<int>(std::min<std::int64_t>(2, whole - 5));
        } else {
            leg.doDoc = static_cast<int>(std::clamp<std::int64_t>(whole, 0, 5));
        }
    } else {
        leg.doDoc = chiSo(old.get("doDoc"), cacDoDoc().size());
        leg.matDuong = chiSo(old.get("diaHinh"), cacMatDuong().size());
    }
    out.push_back(std::move(leg));
    return out;
}

std::optional<Decimal> giaNhanCongNhom1(const json::Value& banGhi, const GiaDuAn& gia)
{
    // A wage typed in the record takes precedence over the project's price for N01.
    if (const std::optional<Decimal> typed = soDaGo(banGhi.get("giaNC"))) {
        return typed;
    }
    return gia.giaHienTai("N01", "NC");
}

std::vector<DongCuocBo> dongCuocBo(const json::Value& duAn, std::span<const VatLieuCanGia> vatLieu,
                                   const TraMa& traMa, const GiaDuAn& gia)
{
    const json::Value& record = duAn.get("cuocBo");
    const std::optional<Decimal> wage = giaNhanCongNhom1(record, gia);
    std::vector<DongCuocBo> out;
    out.reserve(vatLieu.size());
    for (const VatLieuCanGia& material : vatLieu) {
        DongCuocBo row;
        row.vatLieu = material;
        const json::Value& settings = record.get("dong").get(material.ma);
        const std::string_view chosen = settings.get("nhom").stringOr();
        row.khong = chosen == "khong";
        // The explicit choice "khong" suppresses the guess from the name. An empty or unknown
        // choice falls through to it, and nhomDoan records that the group was guessed.
        if (!row.khong) {
            row.nhom = timNhomBo(chosen);
            if (row.nhom == nullptr) {
                row.nhom = doanNhomBo(material.ten);
                row.nhomDoan = row.nhom != nullptr;
            }
        }
        row.nguon = std::string(trimBlanks(settings.get("nguon").stringOr()));
        row.khoa = khoaTuyen(material.ma, row.nguon);
        row.doan = doanTuyenBo(record, row.khoa, material.ma);
        row.hienDoan = std::string(settings.get("hienDoan").stringOr());
        row.giaNC = wage;
        // Without a group there are no norms to apply, so the row ends here with its route but no
        // labour. It counts as incomplete only if the user did not choose "khong".
        if (row.nhom == nullptr) {
            if (!row.khong) {
                row.thieu.emplace_back("nhóm vật liệu");
            }
            out.push_back(std::move(row));
            continue;
        }
        // A typed conversion goes first; otherwise it is derived from the group's unit, the
        // material's unit and the typed weight.
        row.quyDoi = quyDoiDaGo(settings.get("quyDoi"));
        row.quyDoiGo = row.quyDoi.has_value();
        if (!row.quyDoi) {
            row.quyDoi = quyDoiTheoDonVi(row.nhom->donVi, material.donVi,
                                         soDaGo(settings.get("trongLuong")));
        }
        if (!row.quyDoi) {
            row.thieu.emplace_back("quy đổi đơn vị");
        }
        const std::string code(row.nhom->ma);
        row.dinhMuc1 = dongDauDinhMuc(traMa, code + "1").nhanCong;
        row.dinhMuc2 = dongDauDinhMuc(traMa, code + "2").nhanCong;
        row.chia = chiaTuyenBo(row.doan, row.dinhMuc1, row.dinhMuc2);
        const bool hasDistance = row.chia.cuLy.sign() > 0;
        if (!hasDistance) {
            row.thieu.emplace_back("cự ly");
        }
        // Exactly 300 m is not yet flagged, and the flag does not stop the cost from being
        // computed.
        row.quaXa = row.chia.cuLy > Decimal(300);
        const bool hasLabour = hasDistance && row.chia.cong.has_value();
        if (hasLabour && !wage) {
            row.thieu.emplace_back("giá nhân công nhóm 1");
        }
        // The product is rounded once, at the end, to a whole amount: 0.05 × 300000 × 1.5 gives
        // 22500.
        if (hasLabour && wage && row.quyDoi) {
            row.cuoc = roundPlaces(*row.chia.cong * *wage * *row.quyDoi, 0);
        }
        out.push_back(std::move(row));
    }
    return out;
}

Decimal cuLyCuocBo(const DongCuocBo& dong)
{
    return dong.nhom != nullptr && dong.chia.cuLy.sign() > 0 ? dong.chia.cuLy : Decimal();
}

// The stored choice "1" or "0" decides first. Otherwise the legs are hidden when the route has
// more than one and an earlier row with a group has the same key, so a shared route is listed at
// its first such row only. k must be a valid index into the rows.
bool anDoanCuocBo(std::span<const DongCuocBo> dong, std::size_t k)
{
    const DongCuocBo& row = dong[k];
    if (row.hienDoan == "1") {
        return false;
    }
    if (row.hienDoan == "0") {
        return true;
    }
    if (row.doan.size() <= 1) {
        return false;
    }
    for (std::size_t i = 0; i < k; ++i) {
        if (dong[i].nhom != nullptr && dong[i].khoa == row.khoa) {
            return true;
        }
    }
    return false;
}

json::Value datTuyenBo(const json::Value& duAn, std::string_view ma, std::span<const DoanBo> doan)
{
    const json::Value& settings = duAn.get("cuocBo").get("dong").get(ma);
    // khoaTuyen trims the source, so this is the same key under which dongCuocBo looks the route
    // up.
    const std::string key = khoaTuyen(ma, settings.get("nguon").stringOr());
    std::vector<json::Value> kept;
    for (const DoanBo& leg : doan) {
        // A leg is dropped only if it is blank in every respect; one without a length but with a
        // slope or surface chosen is kept.
        if (trimBlanks(leg.dai).empty() && leg.doDoc == 0 && leg.matDuong == 0) {
            continue;
        }
        kept.emplace_back(json::Object{{"dai", std::string(trimBlanks(leg.dai))},
                                       {"doDoc", std::to_string(leg.doDoc)},
                                       {"matDuong", std::to_string(leg.matDuong)}});
    }
    // No legs left means the entry is removed rather than stored as an empty array.
    json::Value out =
        kept.empty() ? json::eraseIn(duAn, {"cuocBo", "tuyen", key})
                     : json::setIn(duAn, {"cuocBo", "tuyen", key}, json::Array(std::move(kept)));
    // The older fields must go as well: after the entry is erased, doanTuyenBo would otherwise
    // read the old `cuLy` and bring the cleared route back.
    for (const std::string_view old : {"cuLy", "heSo", "doDoc", "diaHinh"}) {
        out = json::eraseIn(out, {"cuocBo", "dong", ma, old});
    }
    return out;
}

}  // namespace velor
