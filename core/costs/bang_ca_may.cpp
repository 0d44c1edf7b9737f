/*
 * Turns a project's machines, fuel prices and operator wages into one priced row per machine and a
 * fuel summary. bangCaMay drives the work: it collects read errors without stopping at them,
 * prices the fuels once with and once without the typed prices, computes the rows from the first
 * set, then sums the fuel of those rows. Each step takes results of an earlier one, so their order
 * matters. The carried machine data and the search index over it sit in function statics that
 * later calls share.
 */
#include "core/costs/bang_ca_may.h"

#include <algorithm>
#include <mutex>

#include "core/costs/bang_luong.h"
#include "core/costs/vat_tu.h"
#include "core/document/json.h"
#include "core/formula/measure.h"
#include "core/norms/collation.h"
#include "core/norms/search_index.h"
#include "core/norms/text_fold.h"
#include "core/number/blanks.h"
#include "core/number/number_text.h"
#include "core/prices/chon_ky.h"
#include "data/embedded.h"

namespace velor {

namespace {

std::string trimmedLower(std::string_view text)
{
    return lowerComposed(trimBlanks(text));
}

// The kind of fuel a material of the project is, from its name and unit.
std::optional<std::string_view> fuelOfMaterial(std::string_view name, std::string_view unit)
{
    const std::string n = trimmedLower(name);
    const std::string u = trimmedLower(unit);
    // The unit is tested before the name, so a petrol or oil material counted in anything but
    // litres matches no kind.
    if (u == "lít") {
        if (n.starts_with("xăng")) {
            return "xang";
        }
        // Only the start of the name has to match, so a grade written after it does no harm: "Dầu
        // diesel 0,05S" in "lít" still gives "diezel".
        for (const std::string_view lead : {"dầu diesel", "dầu diezel", "dầu do"}) {
            if (n.starts_with(lead)) {
                return "diezel";
            }
        }
        if (n.starts_with("dầu mazút") || n.starts_with("dầu mazut")) {
            return "mazut";
        }
    }
    // Electricity has to match the whole name, unlike the fuels above, so a longer name that
    // merely begins with "điện" is not taken for it.
    if (u == "kwh" && (n == "điện năng" || n == "điện")) {
        return "dien";
    }
    return std::nullopt;
}

std::optional<Decimal> typedPrice(const json::Value& record, std::string_view kind)
{
    // Empty text means no price, which is kept apart from a typed price of zero.
    const std::string_view text = record.get(kind).stringOr();
    return text.empty() ? std::nullopt : numberValue(text);
}

}  // namespace

std::vector<MayCanTinh> mayDuAn(const json::Value& duAn, const TraMa& traMa,
                                std::span<const MayCanTinh> xeCuoc)
{
    std::vector<MayCanTinh> out;
    const std::shared_ptr<const VatTuDuAn> lists = vatTuDuAn(duAn, traMa);
    for (const MucVatTu& entry : lists->nhom[2].muc) {
        if (!entry.phanTram && !laMaTam(entry.ma, "TT.M")) {
            // A machine without a quantity is kept with zero shifts, so that it still gets its
            // row.
            out.push_back({entry.ma, entry.ten, entry.kl.value_or(Decimal(0))});
        }
    }
    // After the listed machines, so that a truck the tasks use keeps their name and shifts.
    for (const MayCanTinh& truck : xeCuoc) {
        // The search covers the trucks added so far as well, so a truck given twice in `xeCuoc` is
        // added once.
        const bool listed = std::any_of(out.begin(), out.end(), [&](const MayCanTinh& machine) {
            return machine.ma == truck.ma;
        });
        if (!listed) {
            out.push_back({truck.ma, truck.ten, Decimal(0)});
        }
    }
    // The merge below compares a machine only with the last one kept, so equal codes must be
    // adjacent. The stable sort also keeps their list order, so the merged row takes its name from
    // the first occurrence: M1 with 3 shifts and a later M1 with 2 become one M1 with 5.
    std::stable_sort(out.begin(), out.end(),
                     [](const MayCanTinh& a, const MayCanTinh& b) { return a.ma < b.ma; });
    std::vector<MayCanTinh> merged;
    for (MayCanTinh& machine : out) {
        if (!merged.empty() && merged.back().ma == machine.ma) {
            merged.back().kl += machine.kl;
        } else {
            merged.push_back(std::move(machine));
        }
    }
    return merged;
}

VatLieuNhienLieu vatLieuNhienLieuDuAn(const json::Value& duAn, const TraMa& traMa)
{
    VatLieuNhienLieu out;
    for (const VatLieuCanGia& material : vatLieuCanGia(duAn, traMa)) {
        if (const std::optional<std::string_view> kind =
                fuelOfMaterial(material.ten, material.donVi)) {
            // try_emplace leaves an existing entry alone, so the first material found for a kind
            // wins.
            out.try_emplace(std::string(*kind), material.ma);
        }
    }
    return out;
}

DuLieuMay duLieuMay()
{
    static DocMotLan<SoLieuMay> data([] { return docSoLieuMay(embedded::mayTt37()); });
    static DocMotLan<GhepMay> mapping([] { return docGhepMay(embedded::ghepMayTt38()); });
    // The two reads are independent: when one fails, its pointer stays null and its message is
    // added, while the other is still delivered.
    DuLieuMay out;
    if (Result<std::shared_ptr<const SoLieuMay>> read = data.lay()) {
        out.soLieu = *read;
    } else {
        out.loi.push_back(read.error().message);
    }
    if (Result<std::shared_ptr<const GhepMay>> read = mapping.lay()) {
        out.ghep = *read;
    } else {
        out.loi.push_back(read.error().message);
    }
    return out;
}

std::vector<const MayTt37*> timMayTt37(std::string_view query, std::size_t gioiHan)
{
    // Built once over the data read once; the index's texts live in the data it keeps.
    struct Index {
        std::shared_ptr<const SoLieuMay> soLieu;
        std::vector<const MayTt37*> may;
        SearchIndex index;
    };
    static std::mutex lock;
    static std::shared_ptr<const Index> built;
    std::shared_ptr<const Index> index;
    {
        // The lock is held through the build, so that simultaneous first searches build one index
        // between them.
        const std::lock_guard<std::mutex> guard(lock);
        if (!built) {
            std::shared_ptr<const SoLieuMay> data = duLieuMay().soLieu;
            if (!data) {
                // Nothing is stored in `built` here, so the next search tries the data again.
                return {};
            }
            auto fresh = std::make_shared<Index>();
            std::vector<SearchIndex::Item> items;
            for (const auto& [code, machine] : *data) {
                // The machines and the index items are added in the same order, so a position
                // returned by the search is also the position in `may`. The pointers lead into the
                // map that `soLieu` keeps alive.
                fresh->may.push_back(&machine);
                items.push_back({machine.ten, machine.ma, 0});
            }
            fresh->index = SearchIndex(items, true);
            fresh->soLieu = std::move(data);
            built = std::move(fresh);
        }
        // With its own reference to the finished index, the search can run outside the lock.
        index = built;
    }
    // The raw pointers stay valid after the return, because `built` is never replaced once set and
    // holds the data they point into.
    std::vector<const MayTt37*> out;
    TuyChonTim options;
    options.gioiHan = gioiHan;
    for (const std::uint32_t at : index->index.tim(query, options)) {
        out.push_back(index->may[at]);
    }
    return out;
}

std::string cauTimMay(std::string_view ten)
{
    // Without a separator the position is npos and the whole name is taken. The separators are
    // ASCII, so the cut cannot fall inside a multi-byte Vietnamese letter.
    const std::size_t end = ten.find_first_of("0123456789(;:,");
    std::string query(ten.substr(0, end));
    while (!query.empty() && (query.back() == ' ' || query.back() == '\t')) {
        query.pop_back();
    }
    return query;
}

std::vector<DongNhienLieu>
tongHopNhienLieu(const json::Value& duAn, const std::vector<DongCaMay>& dong,
                 const std::map<std::string, GiaNhienLieu, std::less<>>& giaNL)
{
    std::map<std::string, Decimal, std::less<>> used;
    for (const DongCaMay& row : dong) {
        // A kind used only by machines without shifts, such as the freight trucks added with zero,
        // gets no line in the summary.
        if (row.kl.isZero()) {
            continue;
        }
        for (const MucNhienLieu& item : docNhienLieu(row.nhienLieu)) {
            // Two machines with 10 shifts at 40 litres and 5 shifts at 20 litres add up to 400 +
            // 100 = 500 litres of their kind.
            used[item.loai] += row.kl * item.soLuong;
        }
    }
    const json::Value& base = json::getIn(duAn, {"caMay", "giaGocNL"});
    std::vector<DongNhienLieu> out;
    for (const auto& [kind, amount] : used) {
        DongNhienLieu line;
        line.loai = timLoaiNhienLieu(kind);
        std::string_view unit = line.loai->donVi;
        // The kind's unit is that of its price, so "đồng/lít" is cut to "lít" for the quantity.
        if (unit.starts_with("đồng/")) {
            unit.remove_prefix(std::string_view("đồng/").size());
        }
        line.donVi = std::string(unit);
        line.kl = amount;
        line.giaGoc = typedPrice(base, kind);
        if (const auto price = giaNL.find(kind); price != giaNL.end()) {
            line.giaHienTai = price->second.gia;
        }
        // Without a current price the three amounts stay empty. A missing base price counts as
        // zero here, so the difference is then the full price. For 500 litres at 18000 before and
        // 20500 now, the difference is 2500, its total 1250000 and the cost 10250000.
        if (line.giaHienTai) {
            line.chenhLech = *line.giaHienTai - line.giaGoc.value_or(Decimal(0));
            line.tongChenh = (amount * *line.chenhLech).roundToInteger();
            line.thanhTien = (amount * *line.giaHienTai).roundToInteger();
        }
        out.push_back(std::move(line));
    }
    sortByCollation(
        out, [](const DongNhienLieu& line) { return line.loai->ten; },
        [](const DongNhienLieu&, const DongNhienLieu&) { return false; });
    return out;
}

std::string nguonGiaNL(const BangCaMay& bang, const GiaNhienLieu& gia, std::string_view loai)
{
    if (gia.nguon == "ky") {
        if (loai == "dien") {
            return bang.nguon.kyDien ? bang.nguon.kyDien->vanBan : std::string();
        }
        // A petroleum price needs both the period and the region to be named; if either is absent,
        // the result is the empty text at the end.
        if (bang.nguon.kyXangDau && bang.nguon.vung) {
            return "TCBC " + bang.nguon.kyXangDau->vanBan + " Vùng " +
                   std::to_string(*bang.nguon.vung);
        }
    }
    if (gia.nguon == "vat-lieu") {
        if (const auto material = bang.vatLieu.find(loai); material != bang.vatLieu.end()) {
            return "VL " + material->second;
        }
    }
    return {};
}

std::string goiYGiaNL(const BangCaMay& bang, std::string_view loai)
{
    const auto find = [&](const std::map<std::string, GiaNhienLieu, std::less<>>& prices) {
        const auto it = prices.find(loai);
        return it != prices.end() ? it->second : GiaNhienLieu{};
    };
    const GiaNhienLieu used = find(bang.giaNL);
    if (used.nguon == "go") {
        // This is the price that would apply once the typed one is cleared. If it has no price or
        // no nameable source, the tooltip keeps its short form.
        const GiaNhienLieu other = find(bang.giaNLKhongGo);
        const std::string source = other.gia ? nguonGiaNL(bang, other, loai) : std::string();
        return source.empty() ? "Giá bạn gõ"
                              : "Giá bạn gõ (xóa trắng để lấy lại giá " + source + ")";
    }
    if (used.gia) {
        return "Giá lấy theo " + nguonGiaNL(bang, used, loai);
    }
    return "Chưa có kỳ giá và dự toán không có vật liệu này: gõ giá";
}

BangCaMay bangCaMay(const json::Value& duAn, const NguonGia& nguon, const TraMa& traMa,
                    std::span<const MayCanTinh> xeCuoc)
{
    BangCaMay out;
    const DuLieuMay data = duLieuMay();
    out.loi = data.loi;
    out.nguon = docNguonNhienLieu(duAn, nguon);
    out.loi.insert(out.loi.end(), out.nguon.loi.begin(), out.nguon.loi.end());
    const BangLuong wages = bangLuong(duAn, std::nullopt, nguon, traMa);
    if (!wages.loi.empty()) {
        out.loi.push_back(wages.loi);
    }
    out.vungLuong = wages.vung;
    if (!wages.kyLuong.isNull()) {
        out.moTaVungLuong =
            moTaVungLuong(wages.kyLuong, wages.caiDat.get("diaBan").stringOr(), wages.vung);
    }
    out.vatLieu = vatLieuNhienLieuDuAn(duAn, traMa);
    out.giaNL = giaNhienLieu(duAn, out.nguon, out.vatLieu, GiaDuAn(duAn));
    // Erasing `caMay.giaNL` yields a changed copy for this call; `duAn` itself stays as it is for
    // the steps below.
    out.giaNLKhongGo = giaNhienLieu(json::eraseIn(duAn, {"caMay", "giaNL"}), out.nguon, out.vatLieu,
                                    GiaDuAn(duAn));
    const LuongThoMay operators = luongThoMay(duAn, out.vungLuong);
    for (const MayCanTinh& machine : mayDuAn(duAn, traMa, xeCuoc)) {
        const MayCuaMa found = mayCuaMa(duAn, machine.ma, data.soLieu.get(), data.ghep.get());
        // A machine without data is counted, yet its row is still computed and listed.
        if (found.may == nullptr) {
            ++out.soChuaCoMay;
        }
        out.dong.push_back(tinhCaMay(duAn, machine, found, out.giaNL, operators));
    }
    out.nhienLieu = tongHopNhienLieu(duAn, out.dong, out.giaNL);
    for (const DongNhienLieu& line : out.nhienLieu) {
        // A fuel line without a current price adds nothing, so both totals cover the priced kinds
        // only.
        out.tongChenh += line.tongChenh.value_or(Decimal(0));
        out.thanhTien += line.thanhTien.value_or(Decimal(0));
    }
    out.tinhTrang = tinhTrangCaMay(duAn, out.dong);
    return out;
}

}  // namespace velor
