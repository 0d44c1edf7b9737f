/*
 * Works out, for each material, how it can be brought to the upper floors and what that costs per
 * unit. dongLenCao drives the rest: it picks the norm groups from the stored settings or the
 * material's name, reads the floor shares, then prices the chosen way from labour, machine shifts
 * and a unit conversion. A separate pass over the document's material list finds the tasks whose
 * norm already contains a lifting machine, which feeds the note on the row. The floor helpers
 * stand alone and read nothing but their arguments.
 */
#include "core/transport/len_cao.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "core/costs/vat_tu.h"
#include "core/document/json.h"
#include "core/norms/text_fold.h"
#include "core/number/number_text.h"
#include "core/transport/dinh_muc_dau.h"

namespace velor {

namespace {

constexpr std::array<CachDuaLen, 3> kCach = {{
    {CachLenCao::Khong, "khong", "Không"},
    {CachLenCao::CauThang, "cauThang", "Cầu thang thủ công"},
    {CachLenCao::VanThang, "vanThang", "Vận thăng lồng"},
}};

// Searched as substrings of a name that went through lowerComposed, so an entry added here must be
// lower case and composed too, or it will not match.
constexpr std::array<std::string_view, 3> kMayNang = {"vận thăng", "cần trục tháp", "cẩu tháp"};

// One matching machine line is enough. Lines of other groups are skipped, so a material or labour
// line that happens to mention a hoist does not count.
bool coMayNang(const DinhMuc& norm)
{
    for (const HaoPhi& line : norm.haoPhi) {
        if (line.nhom != "M") {
            continue;
        }
        const std::string name = lowerComposed(line.ten);
        for (const std::string_view lifter : kMayNang) {
            if (name.find(lifter) != std::string::npos) {
                return true;
            }
        }
    }
    return false;
}

// Per material code: the distinct task codes consuming it, in order, and those among them whose
// norm lifts it already.
struct CongTacDungVL {
    std::vector<std::string> tatCa;
    std::vector<std::string> daGom;
};

std::map<std::string, CongTacDungVL, std::less<>> congTacDungVatLieu(const json::Value& duAn,
                                                                     const TraMa& traMa)
{
    std::map<std::string, CongTacDungVL, std::less<>> out;
    // The shared pointer is held for the whole loop because the entries and the task pointers are
    // read from this list.
    const std::shared_ptr<const VatTuDuAn> lists = vatTuDuAn(duAn, traMa);
    for (const MucVatTu& entry : lists->nhom[0].muc) {
        CongTacDungVL& tasks = out[entry.ma];
        std::set<std::string, std::less<>> seen;
        for (const CongTacDung task : entry.congTac) {
            // A task code counts once per material however many rows of the document use it, and
            // rows without a code are left out. The set is renewed for each material, so the same
            // task may still appear under several of them.
            if (task.congTac == nullptr || task.congTac->ma.empty() ||
                !seen.insert(task.congTac->ma).second) {
                continue;
            }
            tasks.tatCa.push_back(task.congTac->ma);
            const DinhMuc* norm = traMa(task.congTac->ma);
            if (norm != nullptr && coMayNang(*norm)) {
                tasks.daGom.push_back(task.congTac->ma);
            }
        }
    }
    return out;
}

// With 5 lifting tasks out of 8 the note starts "5/8", lists the first three codes and ends the
// list with "…". When no task lifts the material, the plain note appears only if a norm group was
// found, since otherwise there is nothing to add to the tasks.
std::string ghiChu(const CongTacDungVL* tasks, bool hasGroup)
{
    if (tasks != nullptr && !tasks->daGom.empty()) {
        std::string codes;
        for (std::size_t k = 0; k < tasks->daGom.size() && k < 3; ++k) {
            codes += (k == 0 ? "" : ", ") + tasks->daGom[k];
        }
        if (tasks->daGom.size() > 3) {
            codes += "…";
        }
        return std::to_string(tasks->daGom.size()) + "/" + std::to_string(tasks->tatCa.size()) +
               " công tác dùng vật liệu đã gồm vận thăng, cần trục tháp (" + codes +
               "): không tính thêm cho phần đó";
    }
    return hasGroup ? "Công tác dùng vật liệu chưa gồm đưa lên cao" : std::string();
}

}  // namespace

std::span<const NhomVanThang> cacNhomVanThang()
{
    return nhomVanChuyen().lenCao;
}

const NhomVanThang* timNhomVanThang(std::string_view ma)
{
    for (const NhomVanThang& group : cacNhomVanThang()) {
        if (group.ma == ma) {
            return &group;
        }
    }
    return nullptr;
}

const NhomVanThang* doanNhomVanThang(std::string_view ten)
{
    const std::string name = tenSoKhop(ten);
    // The first match wins, so the order of the groups in the table decides between patterns that
    // overlap.
    for (const NhomVanThang& group : cacNhomVanThang()) {
        if (khopMauTen(name, group.mau)) {
            return &group;
        }
    }
    return nullptr;
}

std::span<const CachDuaLen> cacCachLenCao()
{
    return kCach;
}

int soTang(const json::Value& lenCao)
{
    const std::optional<Decimal> value = soDaGo(lenCao.get("soTang"));
    if (!value || !value->isFinite()) {
        return 1;
    }
    // Rounding down comes before the clamp: 4.7 gives 4, while 0.5 gives 0 and is raised to 1. A
    // number that toInt64 cannot give also ends as 1.
    const std::optional<std::int64_t> whole = value->roundPlaces(0, Rounding::Down).toInt64();
    // A building of more than a thousand floors is a typing slip, not a reason to allocate.
    return static_cast<int>(std::clamp<std::int64_t>(whole.value_or(1), 1, 1000));
}

std::vector<Decimal> phanBoTang(const json::Value& phanBo, int tang)
{
    const json::Array* typed = phanBo.asArray();
    // The result has one share per floor whatever the length of the typed list. The fill is 1 only
    // when nothing is typed; once a list exists, floors it does not reach get 0. A list of "2"
    // alone on three floors gives 2, 0, 0.
    std::vector<Decimal> out(static_cast<std::size_t>(std::max(tang, 0)),
                             typed == nullptr || typed->empty() ? Decimal(1) : Decimal());
    if (typed != nullptr && !typed->empty()) {
        for (std::size_t i = 0; i < out.size() && i < typed->size(); ++i) {
            const std::optional<Decimal> value = soDaGo((*typed)[i]);
            out[i] = value && value->isFinite() ? *value : Decimal();
        }
    }
    return out;
}

// Averages the floor coefficients weighted by the shares, so the shares may be quantities or
// percentages alike. Shares 1 and 3 give (1 × 1 + 3 × 1.1) ÷ 4 = 1.075. The sum is tested first
// because it is the divisor.
std::optional<Decimal> heSoTang(std::span<const Decimal> phanBo)
{
    Decimal sum;
    Decimal weighted;
    Decimal factor(1);
    const Decimal step = canonicalOr("1.1", 0);
    for (const Decimal& share : phanBo) {
        sum += share;
        weighted += share * factor;
        factor *= step;
    }
    if (sum.isZero()) {
        return std::nullopt;
    }
    return weighted / sum;
}

std::string nhanPhanBo(const json::Value& phanBo, int tang)
{
    const std::vector<Decimal> shares = phanBoTang(phanBo, tang);
    Decimal sum;
    for (const Decimal& share : shares) {
        sum += share;
    }
    if (shares.empty() || sum.isZero()) {
        return "Chưa phân bổ";
    }
    const json::Array* typed = phanBo.asArray();
    if (typed == nullptr || typed->empty()) {
        return tang == 1 ? "Tầng 1" : "Chia đều tầng 1–" + std::to_string(tang);
    }
    // The sum is not zero here, so at least one share is not zero and `used` has a front and a
    // back.
    std::vector<std::size_t> used;
    for (std::size_t i = 0; i < shares.size(); ++i) {
        if (!shares[i].isZero()) {
            used.push_back(i);
        }
    }
    // Indexes 1 and 3 span three floors but hold two entries, so they are not consecutive and the
    // floors are listed one by one.
    const bool consecutive = used.back() - used.front() + 1 == used.size();
    const bool equal = std::all_of(used.begin(), used.end(),
                                   [&](std::size_t i) { return shares[i] == shares[used[0]]; });
    if (consecutive && equal) {
        const std::string first = std::to_string(used.front() + 1);
        return used.size() == 1
                   ? "Tầng " + first
                   : "Tầng " + first + "–" + std::to_string(used.back() + 1) + " chia đều";
    }
    std::string out;
    for (const std::size_t i : used) {
        // Each percentage is rounded on its own, so the label need not add up to 100: equal shares
        // on floors 1, 2 and 4 show 33% three times.
        const Decimal percent = roundPlaces(shares[i] * Decimal(100) / sum, 0);
        out += (out.empty() ? "" : ", ") + ("T" + std::to_string(i + 1) + ": ") +
               formatNumberOrZero(percent, 0) + "%";
    }
    return out;
}

// Settles each row in a fixed order: groups, the ways they allow, the chosen way, the note and
// shares, then norms and prices. A missing input does not stop the row; its cost just stays empty.
std::vector<DongLenCao> dongLenCao(const json::Value& duAn, std::span<const VatLieuCanGia> vatLieu,
                                   const TraMa& traMa, const GiaDuAn& gia)
{
    const json::Value& record = duAn.get("lenCao");
    const std::optional<Decimal> wage = giaNhanCongNhom1(record, gia);
    const std::optional<Decimal> typedMachine = soDaGo(record.get("giaMay"));
    const int floors = soTang(record);
    const json::Value& carry = duAn.get("cuocBo").get("dong");
    const auto tasks = congTacDungVatLieu(duAn, traMa);
    std::vector<DongLenCao> out;
    out.reserve(vatLieu.size());
    for (const VatLieuCanGia& material : vatLieu) {
        DongLenCao row;
        row.vatLieu = material;
        row.giaNC = wage;
        const json::Value& settings = record.get("dong").get(material.ma);
        const std::string_view stair = settings.get("nhomBo").stringOr();
        // "khong" switches the group off for this material. A code that names no group falls back
        // to a guess from the name, so a fresh document already proposes one. The hoist below
        // follows the same rule.
        if (stair != "khong") {
            row.nhomBo = timNhomBo(stair);
            if (row.nhomBo == nullptr) {
                row.nhomBo = doanNhomBo(material.ten);
            }
        }
        const std::string_view hoist = settings.get("nhomVT").stringOr();
        if (hoist != "khong") {
            row.nhomVT = timNhomVanThang(hoist);
            if (row.nhomVT == nullptr) {
                row.nhomVT = doanNhomVanThang(material.ten);
            }
        }
        row.cacCach.push_back(CachLenCao::Khong);
        if (row.nhomBo != nullptr) {
            row.cacCach.push_back(CachLenCao::CauThang);
        }
        if (row.nhomVT != nullptr) {
            row.cacCach.push_back(CachLenCao::VanThang);
        }
        const std::string_view method = settings.get("cach").stringOr();
        // The stored way is taken only if its group was found; otherwise the row stays at Khong.
        // The branches below rely on this when they use nhomBo or nhomVT without a null test.
        for (const CachDuaLen& one : kCach) {
            if (one.ma == method &&
                std::find(row.cacCach.begin(), row.cacCach.end(), one.cach) != row.cacCach.end()) {
                row.cach = one.cach;
            }
        }
        const auto found = tasks.find(material.ma);
        row.daGomVanThang = found != tasks.end() && !found->second.daGom.empty();
        row.ghiChu = ghiChu(found != tasks.end() ? &found->second : nullptr,
                            row.nhomBo != nullptr || row.nhomVT != nullptr);
        row.phanBo = phanBoTang(settings.get("phanBo"), floors);
        row.heSoTang = heSoTang(row.phanBo);
        // A material that is not lifted still carries its groups, note and floor shares, but has
        // no cost and reports nothing missing.
        if (row.cach == CachLenCao::Khong) {
            out.push_back(std::move(row));
            continue;
        }
        row.quyDoi = quyDoiDaGo(settings.get("quyDoi"));
        // Recorded before the computed conversion is filled in below, since afterwards a typed
        // value could not be told from a derived one.
        row.quyDoiGo = row.quyDoi.has_value();
        if (row.cach == CachLenCao::CauThang) {
            const std::string code(row.nhomBo->ma);
            row.maDinhMuc = code + "x";
            row.donVi = row.nhomBo->donVi;
            row.dinhMuc1 = dongDauDinhMuc(traMa, code + "1").nhanCong;
            row.dinhMuc2 = dongDauDinhMuc(traMa, code + "2").nhanCong;
            const std::optional<Decimal> distance = soDaGo(settings.get("cuLy"));
            if (distance && distance->isFinite() && distance->sign() > 0) {
                row.cuLy = distance;
                // The first norm covers a distance up to 10 and the second is charged per further
                // 10, without rounding: a distance of 35 gives 2.5, so labour is (dinhMuc1 + 2.5 ×
                // dinhMuc2) × the floor coefficient.
                if (*distance > Decimal(10)) {
                    row.tiepTheo = (*distance - Decimal(10)) / Decimal(10);
                }
            } else {
                row.thieu.emplace_back("cự ly trong nhà");
            }
            if (!row.heSoTang) {
                row.thieu.emplace_back("phân bổ theo tầng");
            }
            if (row.cuLy && row.dinhMuc1 && row.heSoTang) {
                row.nhanCong = (*row.dinhMuc1 + row.dinhMuc2.value_or(Decimal()) * row.tiepTheo) *
                               *row.heSoTang;
            }
            if (!row.quyDoi) {
                // The unit weight comes from the material's record under cuocBo, so it is entered
                // once for both computations.
                row.quyDoi = quyDoiTheoDonVi(row.donVi, material.donVi,
                                             soDaGo(carry.get(material.ma).get("trongLuong")));
            }
        } else {
            row.maDinhMuc = std::string(row.nhomVT->ma);
            row.donVi = row.nhomVT->donVi;
            const DongDauDinhMuc norm = dongDauDinhMuc(traMa, row.nhomVT->ma);
            // The hoist labour is used as the norm gives it; the floor coefficient is applied on
            // the stairs only.
            row.nhanCong = norm.nhanCong;
            if (!row.nhanCong) {
                row.thieu.push_back("định mức " + row.maDinhMuc);
            }
            row.may = norm.may;
            row.maMay = norm.maMay;
            row.tenMay = norm.tenMay;
            if (row.may) {
                // A machine price typed for the document goes before the current price of the
                // norm's own machine. Without machine shifts no price is looked up or reported
                // missing.
                row.giaMay = typedMachine ? typedMachine : gia.giaHienTai(row.maMay, "M");
                if (!row.giaMay) {
                    row.thieu.emplace_back("giá ca máy");
                }
            }
            if (!row.quyDoi) {
                row.quyDoi = quyDoiVanThang(row.donVi, material.donVi);
            }
        }
        if (!row.quyDoi) {
            row.thieu.emplace_back("quy đổi đơn vị");
        }
        if (row.nhanCong && !wage) {
            row.thieu.emplace_back("giá nhân công nhóm 1");
        }
        // quyDoi turns the cost of a norm unit into that of a material unit, and rounding waits
        // for the end. Labour 0.5 × 300000 plus 0.1 shift × 400000 is 190000 per norm unit; with a
        // conversion of 0.02 the row costs 3800.
        if (row.nhanCong && wage && row.quyDoi && (!row.may || row.giaMay)) {
            Decimal perNormUnit = *row.nhanCong * *wage;
            if (row.may) {
                perNormUnit += *row.may * *row.giaMay;
            }
            row.chiPhi = roundPlaces(perNormUnit * *row.quyDoi, 0);
        }
        out.push_back(std::move(row));
    }
    return out;
}

}  // namespace velor
