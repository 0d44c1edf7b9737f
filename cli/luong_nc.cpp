// The wage sheet commands: luong-nc shows its computation, ap-dung luong-nc applies it as the
// sheet's "Áp dụng" does. Both read the carried price files and, with "--kho DIR", a local price
// store folder besides them.

#include <ostream>
#include <string>

#include "cli/command.h"
#include "cli/library.h"
#include "core/costs/bang_luong.h"
#include "core/document/estimate_file.h"
#include "core/document/json.h"
#include "core/norms/text_fold.h"
#include "core/prices/doc_ky_gia.h"
#include "core/prices/nhom_nhan_cong.h"
#include "core/prices/thu_muc_tinh.h"
#include "core/prices/tinh.h"
#include "core/prices/xa_phuong.h"

namespace velor::cli {

namespace {

constexpr std::string_view kUsage = "Cách dùng: velor luong-nc [FILE] [--kho THƯ_MỤC]";
constexpr std::string_view kApplyUsage =
    "Cách dùng: velor ap-dung luong-nc [FILE] [--tinh MÃ] [--xa \"TÊN\"] [--vung MÃ] "
    "[--kho THƯ_MỤC] -o RA.dutoan.json";

// Turns a computed wage sheet into the command's answer. Values that may be missing are written as
// null rather than left out, so the set of keys is the same for every sheet and every row.
json::Value sheetJson(const BangLuong& sheet)
{
    std::vector<json::Value> rows;
    for (const DongLuong& row : sheet.dong) {
        // A row may have no group, or a group code that the lookup does not know. In the second
        // case "nhom" still shows the code while "tenNhom" is null.
        const NhomNhanCong* group = row.nhom ? timNhomNhanCong(*row.nhom) : nullptr;
        rows.emplace_back(json::Object{
            {"ma", row.ma},
            {"ten", row.ten},
            {"donVi", row.donVi},
            {"nhom", row.nhom ? json::Value(*row.nhom) : json::Value()},
            {"tenNhom", group ? json::Value(std::string(group->ten)) : json::Value()},
            {"vung", sheet.vung.isNull() ? json::Value() : sheet.vung.get("ma")},
            {"mucLuong", soHoacNull(row.mucLuong)},
            {"heSo", row.heSo.toString()},
            {"gia", soHoacNull(row.gia)},
        });
    }
    // Null when no wage document is chosen; each field taken from it below is guarded for that
    // case.
    const KyGia* ky = sheet.kyChon();
    json::ObjectBuilder out;
    out.add("loi", sheet.loi)
        .add("maTinh", sheet.luaChon.maTinh)
        .add("vanBan", ky ? json::Value(nhanVanBanLuong(*ky)) : json::Value())
        .add("ky", ky ? json::Value(ky->ky) : json::Value())
        .add("sha256", ky ? json::Value(ky->sha256) : json::Value())
        .add("banMoi",
             sheet.luaChon.banMoi ? json::Value("Văn bản này có bản mới đã tải.") : json::Value())
        .add("vung", sheet.vung.isNull() ? json::Value() : sheet.vung.get("ma"))
        .add("tenVung", sheet.vung.isNull() ? json::Value() : sheet.vung.get("ten"))
        .add("diaBan", sheet.caiDat.get("diaBan"))
        .add("nut", std::string(maNut(sheet.tinhTrang.nut)))
        .add("trangThai", sheet.tinhTrang.trangThai)
        .add("dong", json::Array(std::move(rows)));
    return out.build();
}

// The commune of the wage document's list whose name is `typed` (without "xã", "phường", "thị
// trấn"), compared with diacritics folded.
const XaVung* communeNamed(const std::vector<XaVung>& communes, std::string_view typed)
{
    // Only the typed text loses a prefix, and only one: text folded to "xa tan lap" is compared as
    // "tan lap", and "xa phuong son" as "phuong son". The space within each prefix keeps a name
    // that merely begins with the same letters whole. If two communes fold to the same name, the
    // first in the list wins.
    std::string wanted = foldText(typed);
    for (const std::string_view prefix : {"xa ", "phuong ", "thi tran "}) {
        if (wanted.starts_with(prefix)) {
            wanted.erase(0, prefix.size());
            break;
        }
    }
    for (const XaVung& commune : communes) {
        if (foldText(commune.ten) == wanted) {
            return &commune;
        }
    }
    return nullptr;
}

}  // namespace

// Prints the wage sheet's computation of the document's own settings as JSON.
int luongNc(Invocation& call)
{
    // Comes before openEstimate because it removes "--kho" and its folder from the arguments,
    // which openEstimate would otherwise refuse.
    const NguonGiaTep nguon = priceSource(call);
    const std::optional<Estimate> opened = openEstimate(call, kUsage);
    if (!opened) {
        return 1;
    }
    const TraMa traMa(opened->library);
    call.out << json::write(sheetJson(bangLuong(opened->document, std::nullopt, nguon, traMa)), 1)
             << '\n';
    return 0;
}

// Applies the wage sheet: the province, the commune or the region chosen as the sheet's
// controls choose them, then "Áp dụng".
int apDungLuongNc(Invocation& call)
{
    const NguonGiaTep nguon = priceSource(call);
    std::string province;
    std::string commune;
    std::string region;
    std::string target;
    const bool hasProvince = takeOption(call.args, "--tinh", province);
    const bool hasCommune = takeOption(call.args, "--xa", commune);
    const bool hasRegion = takeOption(call.args, "--vung", region);
    if (!takeOption(call.args, "-o", target) || target.empty()) {
        return fail(call, kApplyUsage);
    }
    // Removes "--du-lieu" from the arguments, so the check for leftovers has to wait until after
    // it.
    const std::optional<ThuVien> library = loadLibrary(call);
    if (!library) {
        return 1;
    }
    if (call.args.size() > 1 || (!call.args.empty() && call.args[0].starts_with("--"))) {
        return fail(call, kApplyUsage);
    }
    if (!checkOutputFile(call, target, inputFile(call), "")) {
        return 1;
    }
    const std::optional<json::Value> opened = openDocument(call);
    if (!opened) {
        return 1;
    }
    const TraMa traMa(*library);
    const json::Value& document = *opened;

    // The settings start from the document and are then changed step by step by the options, so
    // whatever no option touches keeps its starting value.
    json::Value settings = caiDatBanDau(document, nullptr);
    if (hasProvince) {
        const Tinh* tinh = timTinh(province);
        if (tinh == nullptr) {
            return fail(call, "Mã tỉnh lạ: " + province);
        }
        // Naming the province the settings already hold changes nothing; doiTinhLuong runs only
        // for a different one.
        if (settings.get("maTinh").stringOr() != tinh->ma) {
            settings = doiTinhLuong(settings, tinh->ma);
        }
    }
    // The sheet is computed twice. This first pass finds the wage document of the province, whose
    // data is needed to look up a commune; the second pass computes the rows for the chosen
    // region.
    BangLuong sheet = bangLuong(document, settings, nguon, traMa);
    if (!sheet.loi.empty()) {
        return fail(call, sheet.loi);
    }
    if (sheet.kyChon() == nullptr) {
        const Tinh* tinh = timTinh(sheet.luaChon.maTinh);
        return fail(call, "Máy chưa có văn bản giá nhân công của tỉnh " +
                              std::string(tinh != nullptr ? tinh->ten : sheet.luaChon.maTinh));
    }
    // Carries on from the settings the first pass returned, not from those passed into it, so the
    // region is chosen on top of them.
    settings = sheet.caiDat;
    // A commune outranks a region: with both "--xa" and "--vung" given, the region comes from the
    // commune found and "--vung" is not used to choose it.
    if (hasCommune) {
        const std::optional<std::vector<Xa>> own = docXaCuaTinh(nguon, sheet.luaChon.maTinh);
        const std::vector<XaVung> communes = dsXaKyLuong(sheet.kyLuong, own);
        // `found` points into `communes`, so it may be used only inside this block, while that
        // list is alive.
        const XaVung* found = communeNamed(communes, commune);
        if (found == nullptr) {
            return fail(call, kKhongTimThayXa);
        }
        settings = chonKhuVucLuong(settings, found->maVung, found->ten);
    } else if (hasRegion) {
        // A region chosen directly has no commune, hence the empty name.
        settings = chonKhuVucLuong(settings, region, "");
    }
    sheet = bangLuong(document, settings, nguon, traMa);
    // A region code is not checked when it is set; an unknown one shows up here as a sheet without
    // a region. Stopping now leaves the target file untouched.
    if (sheet.vung.isNull()) {
        return fail(call, hasRegion ? "Văn bản không có vùng " + region : "Chưa chọn khu vực");
    }
    // Settings and rows both come from the second pass, so the saved choice of region and the
    // prices applied belong together.
    const json::Value applied = apDungLuong(document, sheet.caiDat, sheet.dong);
    std::string error;
    if (!writeAtomically(target, saveFile(applied) + "\n", error)) {
        return fail(call, error);
    }
    call.out << sheet.tinhTrang.trangThai << '\n';
    return 0;
}

}  // namespace velor::cli
