/*
 * Prices the materials of an estimate from one price table file. lapGia takes its options out of
 * the call, loads the norms library, opens the estimate, then reads, parses and checks the table.
 * periodOf builds the period record that both the table check and the pricing step receive. The
 * rows from dongLapGia are the shared data: lapGiaVatLieu turns them into the priced estimate, and
 * the printed report walks the same rows, with stateText explaining those left without a new
 * price.
 */
#include <QByteArray>
#include <QCryptographicHash>

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/library.h"
#include "core/costs/vat_tu.h"
#include "core/document/estimate_file.h"
#include "core/document/json.h"
#include "core/number/number_text.h"
#include "core/prices/khop_gia_vl.h"
#include "core/prices/kiem_tra_ky.h"
#include "core/prices/lap_gia_vl.h"
#include "core/worksheet/tra_ma.h"

namespace velor::cli {
namespace {

constexpr std::string_view kUsage = "Cách dùng: velor lap-gia [FILE] --bang TỆP_KỲ.json "
                                    "[--khu-vuc MA] -o RA.dutoan.json [--du-lieu THƯ_MỤC]";

std::string sha256Of(const std::string& bytes)
{
    // fromRawData wraps the string's buffer without copying it, so `bytes` must stay alive and
    // unchanged until the hash is computed, which happens within this one statement.
    const QByteArray hash = QCryptographicHash::hash(
        QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())),
        QCryptographicHash::Sha256);
    return hash.toHex().toStdString();
}

// The period a table file describes: its province, period and document, its bytes' hash.
KyGia periodOf(const json::Value& table, const std::string& bytes)
{
    const json::Value& header = table.get("thongTin");
    KyGia ky;
    ky.maTinh = std::string(header.get("maTinh").stringOr());
    ky.tenTinh = std::string(header.get("tenTinh").stringOr());
    ky.loai = "vat-lieu";
    ky.ky = std::string(header.get("ky").stringOr());
    // The identifier is put together from the header's own fields: a maTinh of "01" and a ky of
    // "2025-03" give "01/vat-lieu/2025-03".
    ky.ma = ky.maTinh + "/vat-lieu/" + ky.ky;
    ky.vanBan = std::string(header.get("vanBan").stringOr());
    ky.ngay = std::string(header.get("ngay").stringOr());
    // A version that is missing, not a number or below 1 leaves phienBan unset. The cast drops any
    // fraction, so 2.7 becomes 2.
    if (const double version = header.get("phienBan").numberOr(0); version >= 1) {
        ky.phienBan = static_cast<std::int64_t>(version);
    }
    ky.sha256 = sha256Of(bytes);
    return ky;
}

std::string_view stateText(const DongLapGia& row)
{
    // The two named states are tested before the candidate count, so a row in either state gets
    // that reason however many candidates it has. Only then do several, one or no candidates
    // decide the text.
    if (row.trangThai == "mat-dong") {
        return "Dòng cũ không còn, chọn lại";
    }
    if (row.trangThai == "thieu-quy-doi") {
        return "chưa có hệ số quy đổi";
    }
    if (row.soUngVien > 1) {
        return "nhiều giá, cần chọn";
    }
    if (row.soUngVien == 1) {
        return "Có 1 giá gần giống, cần chọn";
    }
    return "Không có trong bảng giá";
}

}  // namespace

// Applies a material price table to an estimate file as "Lắp giá" does with the automatic
// matches alone, writes the priced estimate and prints the matched and unmatched materials.
int lapGia(Invocation& call)
{
    std::string tablePath;
    std::string area;
    std::string target;
    const bool hasTable = takeOption(call.args, "--bang", tablePath);
    takeOption(call.args, "--khu-vuc", area);
    const bool hasTarget = takeOption(call.args, "-o", target);
    const std::optional<ThuVien> library = loadLibrary(call);
    if (!library) {
        return 1;
    }
    // This test has to follow loadLibrary, which takes "--du-lieu" and its value out of the
    // arguments. What is left may be at most the one FILE.
    if (!hasTable || !hasTarget || tablePath.empty() || target.empty() || call.args.size() > 1 ||
        (!call.args.empty() && call.args[0].starts_with("--"))) {
        return fail(call, kUsage);
    }
    if (!checkOutputFile(call, target, inputFile(call), ".json")) {
        return 1;
    }
    const std::optional<json::Value> opened = openDocument(call);
    if (!opened) {
        return 1;
    }
    std::string bytes;
    std::string error;
    if (!readFile(tablePath, bytes, error)) {
        return fail(call, "Không mở được bảng giá " + tablePath + ": " + error);
    }
    const json::Parsed parsed = json::parse(bytes);
    if (!parsed.value) {
        return fail(call, "Không đọc được bảng giá (" + parsed.error + ")");
    }
    const KyGia ky = periodOf(*parsed.value, bytes);
    const Result<DuLieuKy> checked = kiemTraKyVatLieu(ky, *parsed.value);
    if (!checked) {
        return fail(call, "Không đọc được bảng giá (" + checked.error().message + ")");
    }
    const BangGiaVatLieu table(checked->duLieu);
    // An area is optional, but one that is given must match the "ma" of an entry in the table's
    // "khuVuc" list. A table without such a list therefore refuses every named area.
    if (!area.empty()) {
        bool known = false;
        if (const json::Array* areas = checked->duLieu.get("khuVuc").asArray()) {
            for (const json::Value& entry : *areas) {
                known = known || entry.get("ma").stringOr() == area;
            }
        }
        if (!known) {
            return fail(call, "Bảng giá không có khu vực " + area);
        }
    }
    const TraMa traMa(*library);
    const std::vector<VatLieuCanGia> materials = vatLieuCanGia(*opened, traMa);
    const std::vector<DongLapGia> rows = dongLapGia(*opened, table, materials, area, json::Value());
    const KetQuaLapGia applied = lapGiaVatLieu(*opened, ky, area, rows);
    // The file is written before the report is printed, so a failed write ends the command without
    // any line claiming a price was applied.
    if (!writeAtomically(target, saveFile(applied.duAn), error)) {
        return fail(call, error);
    }
    // Two passes over the same rows print all priced materials first and the unpriced ones after
    // them. `priced` counts a subset of `rows`, so the subtraction in the last line cannot wrap:
    // 10 rows with 7 priced leave 3.
    std::size_t priced = 0;
    for (const DongLapGia& row : rows) {
        if (row.giaMoi) {
            ++priced;
            call.out << "Khớp  " << row.vatLieu.ma << "  " << row.vatLieu.ten << " → "
                     << row.khop.get("ten").stringOr() << ": " << formatNumber(row.giaMoi) << " /"
                     << row.vatLieu.donVi << '\n';
        }
    }
    for (const DongLapGia& row : rows) {
        if (!row.giaMoi) {
            call.out << "Chưa  " << row.vatLieu.ma << "  " << row.vatLieu.ten << ": "
                     << stateText(row) << '\n';
        }
    }
    // Table lines dropped by the check are reported on the error stream only; the exit code stays
    // 0.
    for (const std::string& warning : checked->canhBao) {
        call.err << "Bỏ dòng: " << warning << '\n';
    }
    call.out << "Đã lắp giá " << priced << " vật liệu, còn " << rows.size() - priced
             << " vật liệu chưa có giá mới. Đã lưu " << target << '\n';
    return 0;
}

}  // namespace velor::cli
