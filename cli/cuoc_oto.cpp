// The truck freight commands: cuoc-oto shows the freight sheet's computation per material,
// ap-dung cuoc-oto applies it as the sheet's "Áp dụng cước" does.

#include <ostream>
#include <string>

#include "cli/command.h"
#include "cli/library.h"
#include "core/document/estimate_file.h"
#include "core/document/json.h"
#include "core/transport/cuoc_oto.h"

namespace velor::cli {

namespace {

constexpr std::string_view kUsage = "Cách dùng: velor cuoc-oto [FILE]";
constexpr std::string_view kApplyUsage =
    "Cách dùng: velor ap-dung cuoc-oto [FILE] -o RA.dutoan.json";

// Absent values become null and keep their place, so the position in the JSON array still matches
// the index in the source array.
template <std::size_t N>
json::Value numbers(const std::array<std::optional<Decimal>, N>& values)
{
    std::vector<json::Value> out;
    for (const std::optional<Decimal>& value : values) {
        out.push_back(soHoacNull(value));
    }
    return json::Array(std::move(out));
}

// The overload for arrays in which every value is present; the element type alone decides which of
// the two is used.
template <std::size_t N>
json::Value numbers(const std::array<Decimal, N>& values)
{
    std::vector<json::Value> out;
    for (const Decimal& value : values) {
        out.emplace_back(value.toString());
    }
    return json::Array(std::move(out));
}

// Distances and factors go out as exact text, while indexes and codes go out as JSON numbers.
// "bac" is counted from 0 in the program and from 1 in the output, so an inner 2 is shown as 3.
json::Value pieceJson(const DoanTheoBac& piece)
{
    json::ObjectBuilder out;
    out.add("doan", static_cast<double>(piece.doan))
        .add("ten", piece.ten)
        .add("tiep", piece.tiep)
        .add("tu", piece.tu.toString())
        .add("den", piece.den.toString())
        .add("bac", static_cast<double>(piece.bac + 1))
        .add("km", piece.km.toString())
        .add("loai", static_cast<double>(piece.loai))
        .add("heSo", piece.heSo.toString())
        .add("uocTinh", piece.uocTinh)
        .add("kmQuyDoi", piece.kmQuyDoi.toString());
    return out.build();
}

// "nhom" has three states: the code of the group, "khong" when khongChon is set, and null when
// there is neither. "xeChon" is a place in the "xe" list counted from 1, so index 0 is shown as 1.
json::Value rowJson(const DongCuocOto& row)
{
    std::vector<json::Value> trucks;
    for (const XeCuoc& xe : row.dsXe) {
        trucks.emplace_back(json::Object{{"co", static_cast<double>(xe.co)},
                                         {"maMay", xe.maMay},
                                         {"tenMay", xe.tenMay},
                                         {"dinhMuc", numbers(xe.dinhMuc)}});
    }
    std::vector<json::Value> pieces;
    for (const DoanTheoBac& piece : row.theoBac) {
        pieces.push_back(pieceJson(piece));
    }
    std::vector<json::Value> missing;
    for (const std::string_view item : row.thieu) {
        missing.emplace_back(item);
    }
    // Null when no truck is chosen. row.xe is dereferenced below only after this pointer has been
    // tested, so keep the two together.
    const XeCuoc* xe = row.xeChon();
    json::ObjectBuilder out;
    out.add("ma", row.ma)
        .add("ten", row.ten)
        .add("donVi", row.donVi)
        .add("nhom", row.nhom != nullptr ? json::Value(row.nhom->ma)
                                         : (row.khongChon ? json::Value("khong") : json::Value()))
        .add("nhomDoan", row.nhomDoan)
        .add("xe", json::Array(std::move(trucks)))
        .add("xeChon",
             xe != nullptr ? json::Value(static_cast<double>(*row.xe + 1)) : json::Value())
        .add("maMay", xe != nullptr ? json::Value(xe->maMay) : json::Value())
        .add("maDinhMuc", row.maDinhMuc)
        .add("khoaTuyen", row.khoaTuyen)
        .add("doan", ghiCungDuong(row.cungDuong))
        .add("theoBac", json::Array(std::move(pieces)))
        .add("cuLyTong", row.cuLy.tong.toString())
        .add("km", numbers(row.cuLy.km))
        .add("kmQuyDoi", numbers(row.cuLy.kmQuyDoi))
        .add("dinhMuc", numbers(row.dinhMuc))
        .add("quyDoi", soHoacNull(row.quyDoi))
        .add("quyDoiGo", row.quyDoiGo)
        .add("nhanQuyDoi", row.nhanQuyDoi)
        .add("caMay", soHoacNull(row.caMay))
        .add("giaCa", soHoacNull(row.giaCa))
        .add("giaCaGo", row.giaCaGo)
        .add("cuoc", soHoacNull(row.cuoc))
        .add("thieu", json::Array(std::move(missing)));
    return out.build();
}

}  // namespace

// Prints the freight of every material of the project as JSON.
int cuocOto(Invocation& call)
{
    const std::optional<Estimate> opened = openEstimate(call, kUsage);
    if (!opened) {
        return 1;
    }
    const TraMa traMa(opened->library);
    const auto table = bangCuocOto(opened->document, traMa);
    std::vector<json::Value> rows;
    for (const DongCuocOto& row : table->dong) {
        rows.push_back(rowJson(row));
    }
    // The state is worked out from the same rows that are printed, so the button and status text
    // agree with the list beside them.
    const TinhTrangCuoc state = tinhTrangCuoc(opened->document, table->dong);
    json::ObjectBuilder out;
    out.add("nut", std::string(maNut(state.nut)))
        .add("trangThai", state.trangThai)
        .add("soDoi", static_cast<double>(state.soDoi))
        .add("vatLieu", json::Array(std::move(rows)));
    call.out << json::write(out.build(), 1) << '\n';
    return 0;
}

// "Áp dụng cước": the applied freights become the ones worked out now.
int apDungCuocOto(Invocation& call)
{
    std::string target;
    // The output option is taken first, so that only the estimate's own arguments are left for
    // openEstimate. An empty file name is refused like a missing one.
    if (!takeOption(call.args, "-o", target) || target.empty()) {
        return fail(call, kApplyUsage);
    }
    const std::optional<Estimate> opened = openEstimate(call, kApplyUsage);
    if (!opened) {
        return 1;
    }
    // Has to come after the options are removed, because inputFile takes the first remaining
    // argument as the input. The empty extension allows any file ending, but writing over the
    // input file is still refused.
    if (!checkOutputFile(call, target, inputFile(call), "")) {
        return 1;
    }
    const TraMa traMa(opened->library);
    const auto table = bangCuocOto(opened->document, traMa);
    // The opened document is const and stays as it was; the applied freights exist only in the new
    // value, which is what gets saved.
    const json::Value applied = apDungCuocOto(opened->document, table->dong);
    std::string error;
    if (!writeAtomically(target, saveFile(applied) + "\n", error)) {
        return fail(call, error);
    }
    // Asked of the new document, not the opened one, so the line tells the status after applying.
    // It is printed only once the file has been written.
    call.out << tinhTrangCuoc(applied, table->dong).trangThai << '\n';
    return 0;
}

}  // namespace velor::cli
