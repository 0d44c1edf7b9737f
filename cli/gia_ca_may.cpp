// The machine shift price commands: gia-ca-may shows the sheet's computation, ap-dung gia-ca-may
// applies it as the sheet's "Áp dụng giá ca máy" does. Both read the carried price files and,
// with "--kho DIR", a local price store folder besides them.

#include <ostream>
#include <string>

#include "cli/command.h"
#include "cli/library.h"
#include "core/costs/bang_ca_may.h"
#include "core/document/estimate_file.h"
#include "core/document/json.h"
#include "sheets/ca_may_edit.h"

namespace velor::cli {

namespace {

// Computes the machine shift price sheet of an estimate and either prints it or applies its prices
// to a new file. Both commands take their options off the arguments, open the estimate, build a
// TraMa over its library and get a BangCaMay from bangCaMayDuAn. giaCaMay then passes the sheet
// through the JSON helpers, which write an absent value as null. apDungGiaCaMay instead applies
// the sheet's rows to the document, saves the result and prints the state computed from it. The
// two share only the helper functions of the program, no state.
constexpr std::string_view kUsage =
    "Cách dùng: velor gia-ca-may [FILE] [--ma MÃ_MÁY] [--kho THƯ_MỤC]";
constexpr std::string_view kApplyUsage =
    "Cách dùng: velor ap-dung gia-ca-may [FILE] [--kho THƯ_MỤC] -o RA.dutoan.json";

// An empty list gives an empty JSON array, not null, so daSua, thieu and loi can be walked without
// a test.
json::Value texts(const std::vector<std::string>& items)
{
    std::vector<json::Value> out(items.begin(), items.end());
    return json::Array(std::move(out));
}

// Empty text means "not there" in the sheet's structures; null keeps that apart from a real text
// in the output.
json::Value textOrNull(std::string_view text)
{
    return text.empty() ? json::Value() : json::Value(std::string(text));
}

// One row of the sheet as an object with the same keys for every machine. Cost parts that could
// not be computed stay in place as null, and thieu is written beside them as a list, so a reader
// never has to test whether a key exists.
json::Value machineJson(const DongCaMay& row)
{
    json::ObjectBuilder out;
    out.add("ma", row.ma)
        .add("ten", row.ten)
        .add("kl", row.kl.toString())
        .add("maTT37", textOrNull(row.may.maTT37))
        .add("cach", textOrNull(row.may.cach))
        .add("lyDoTrong", textOrNull(row.may.lyDoTrong))
        .add("maGoc", textOrNull(row.may.maGoc))
        .add("daSua", texts(row.daSua))
        .add("soCaNam", soHoacNull(row.soCaNam))
        .add("nguyenGia", soHoacNull(row.nguyenGia))
        .add("heSoThuHoi", soHoacNull(row.heSoThuHoi))
        .add("khauHao", soHoacNull(row.khauHao))
        .add("suaChua", soHoacNull(row.suaChua))
        .add("chiPhiKhac", soHoacNull(row.chiPhiKhac))
        .add("cKH", soHoacNull(row.cKH))
        .add("cSC", soHoacNull(row.cSC))
        .add("cK", soHoacNull(row.cK))
        .add("nhienLieu", row.nhienLieu)
        .add("heSoNLP", row.heSoNLP)
        .add("cNL", soHoacNull(row.cNL))
        .add("nhanCong", row.nhanCong)
        .add("cNC", soHoacNull(row.cNC))
        .add("gia", soHoacNull(row.gia))
        .add("thieu", texts(row.thieu));
    return out.build();
}

json::Value periodJson(const std::optional<KyGia>& ky)
{
    if (!ky) {
        return json::Value();
    }
    return json::Object{{"ky", ky->ky}, {"vanBan", ky->vanBan}, {"ngay", ky->ngay}};
}

// onlyCode narrows the machine list and nothing else; an empty one keeps every row. The fuel
// prices, fuel lines, soChuaCoMay and the two totals remain those of the whole sheet: with three
// machines and one chosen, may has one entry while thanhTien is still the sheet's figure.
json::Value sheetJson(const BangCaMay& sheet, std::string_view onlyCode)
{
    std::vector<json::Value> machines;
    for (const DongCaMay& row : sheet.dong) {
        if (onlyCode.empty() || row.ma == onlyCode) {
            machines.push_back(machineJson(row));
        }
    }
    json::ObjectBuilder prices;
    for (const LoaiNhienLieu& kind : dsLoaiNhienLieu()) {
        // Looked up with at for each kind in dsLoaiNhienLieu, so the sheet is expected to hold an
        // entry for every kind, including one whose price is null. A new kind needs its entry in
        // giaNL as well.
        const GiaNhienLieu& price = sheet.giaNL.at(std::string(kind.ma));
        prices.add(kind.ma, json::Object{{"ten", std::string(kind.ten)},
                                         {"donVi", std::string(kind.donVi)},
                                         {"gia", soHoacNull(price.gia)},
                                         {"nguon", textOrNull(price.nguon)},
                                         {"matHang", textOrNull(price.matHang)}});
    }
    std::vector<json::Value> fuel;
    for (const DongNhienLieu& line : sheet.nhienLieu) {
        fuel.emplace_back(json::Object{{"loai", std::string(line.loai->ma)},
                                       {"ten", std::string(line.loai->ten)},
                                       {"donVi", line.donVi},
                                       {"kl", line.kl.toString()},
                                       {"giaGoc", soHoacNull(line.giaGoc)},
                                       {"giaHienTai", soHoacNull(line.giaHienTai)},
                                       {"chenhLech", soHoacNull(line.chenhLech)},
                                       {"tongChenh", soHoacNull(line.tongChenh)},
                                       {"thanhTien", soHoacNull(line.thanhTien)}});
    }
    json::ObjectBuilder out;
    // The region number and soChuaCoMay are cast to double and go out as JSON numbers, unlike the
    // totals, which go out as text to keep their exact value.
    out.add("loi", texts(sheet.loi))
        .add("kyXangDau", periodJson(sheet.nguon.kyXangDau))
        .add("vungXangDau",
             sheet.nguon.vung ? json::Value(static_cast<double>(*sheet.nguon.vung)) : json::Value())
        .add("kyDien", periodJson(sheet.nguon.kyDien))
        .add("vungLuong", sheet.vungLuong.isNull() ? json::Value() : sheet.vungLuong.get("ma"))
        .add("giaNL", prices.build())
        .add("nut", std::string(maNut(sheet.tinhTrang.nut)))
        .add("trangThai", sheet.tinhTrang.trangThai)
        .add("soChuaCoMay", static_cast<double>(sheet.soChuaCoMay))
        .add("may", json::Array(std::move(machines)))
        .add("nhienLieu", json::Array(std::move(fuel)))
        .add("tongChenh", sheet.tongChenh.toString())
        .add("thanhTien", sheet.thanhTien.toString());
    return out.build();
}

}  // namespace

// Prints the shift price sheet's computation as JSON, every machine or the one of "--ma".
int giaCaMay(Invocation& call)
{
    const NguonGiaTep nguon = priceSource(call);
    std::string code;
    const bool one = takeOption(call.args, "--ma", code);
    // An empty code would mean every machine to sheetJson, so "--ma" with an empty value ends with
    // the usage text instead of printing the full sheet.
    if (one && code.empty()) {
        return fail(call, kUsage);
    }
    const std::optional<Estimate> opened = openEstimate(call, kUsage);
    if (!opened) {
        return 1;
    }
    const TraMa traMa(opened->library);
    const BangCaMay sheet = sheets::bangCaMayDuAn(opened->document, nguon, traMa);
    // Without this test an unknown code would print a sheet with an empty may list and return 0.
    // The code has to match a row exactly.
    if (one && std::none_of(sheet.dong.begin(), sheet.dong.end(),
                            [&](const DongCaMay& row) { return row.ma == code; })) {
        return fail(call, "Dự toán không dùng máy " + code);
    }
    call.out << json::write(sheetJson(sheet, code), 1) << '\n';
    return 0;
}

// "Áp dụng giá ca máy": every machine with a shift price takes it as its published price.
int apDungGiaCaMay(Invocation& call)
{
    const NguonGiaTep nguon = priceSource(call);
    std::string target;
    // takeOption fills target, so it has to stand before the test for an empty name.
    if (!takeOption(call.args, "-o", target) || target.empty()) {
        return fail(call, kApplyUsage);
    }
    const std::optional<Estimate> opened = openEstimate(call, kApplyUsage);
    if (!opened) {
        return 1;
    }
    // Comes before the sheet is computed, so an output name that is turned down ends the command
    // with no work done and no file written.
    if (!checkOutputFile(call, target, inputFile(call), "")) {
        return 1;
    }
    const TraMa traMa(opened->library);
    const BangCaMay sheet = sheets::bangCaMayDuAn(opened->document, nguon, traMa);
    // none_of is also true for an empty list, so this one test covers both an estimate with no
    // machines and one where no machine has a price. The message then tells the two apart, and no
    // output file is written in either case.
    if (std::none_of(sheet.dong.begin(), sheet.dong.end(),
                     [](const DongCaMay& row) { return row.gia.has_value(); })) {
        return fail(call, sheet.dong.empty() ? "Công trình chưa dùng máy nào."
                                             : sheet.tinhTrang.trangThai);
    }
    // opened is const, so the applied prices live in a separate document and the one that was read
    // stays as it was.
    const json::Value applied = apDungGiaCaMay(opened->document, sheet.dong);
    std::string error;
    if (!writeAtomically(target, saveFile(applied) + "\n", error)) {
        return fail(call, error);
    }
    // Computed again from the applied document; sheet.tinhTrang still describes the state before
    // the prices were applied.
    call.out << tinhTrangCaMay(applied, sheet.dong).trangThai << '\n';
    return 0;
}

}  // namespace velor::cli
