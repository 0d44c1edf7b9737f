// The site transport commands: cuoc-bo, boc-xep and len-cao show the sheets' computation per
// material as JSON; ap-dung cuoc-bo|boc-xep|len-cao applies it as the sheet's apply button does.

#include <ostream>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/library.h"
#include "core/document/estimate_file.h"
#include "core/document/json.h"
#include "core/transport/bang_van_chuyen.h"
#include "core/transport/cach_tinh_van_chuyen.h"

namespace velor::cli {

namespace {

// Copies the texts into a JSON array in their order; an empty list gives an empty array, not null.
json::Value texts(const std::vector<std::string>& items)
{
    std::vector<json::Value> out(items.begin(), items.end());
    return json::Array(std::move(out));
}

// Sends a plain Decimal through the same writer as the values that may be missing, so both kinds
// of number come out in one form.
json::Value so(const Decimal& value)
{
    return soHoacNull(value);
}

// Writes into the caller's builder rather than returning an object, so the material's fields sit
// directly in the row beside the computed ones.
void materialFields(json::ObjectBuilder& out, const VatLieuCanGia& vatLieu)
{
    out.add("ma", vatLieu.ma).add("ten", vatLieu.ten).add("donVi", vatLieu.donVi);
}

// What a loading and a lifting row share: labour and machine per norm unit, conversion, prices,
// the cost and what is missing.
template <class Row>
void costFields(json::ObjectBuilder& out, const Row& row)
{
    out.add("nhanCong", soHoacNull(row.nhanCong))
        .add("may", soHoacNull(row.may))
        .add("maMay", row.maMay)
        .add("quyDoi", soHoacNull(row.quyDoi))
        .add("quyDoiGo", row.quyDoiGo)
        .add("giaNC", soHoacNull(row.giaNC))
        .add("giaMay", soHoacNull(row.giaMay))
        .add("chiPhi", soHoacNull(row.chiPhi))
        .add("thieu", texts(row.thieu));
}

// Each step becomes a two-element array of its description and its figures, so the order of the
// steps is kept and equal descriptions can't overwrite each other, as they would as object keys.
json::Value cachTinhJson(const CachTinh& cachTinh)
{
    std::vector<json::Value> steps;
    for (const auto& [step, figures] : cachTinh.buoc) {
        steps.emplace_back(json::Array::of({step, figures}));
    }
    return json::Object{{"tieuDe", cachTinh.tieuDe},
                        {"buoc", json::Array(std::move(steps))},
                        {"ghiChu", cachTinh.ghiChu}};
}

// The state block shared by the three sheets. The count is cast to double to become a JSON number,
// unlike the Decimal amounts, which go through soHoacNull.
json::Value tinhTrangJson(const TinhTrangVanChuyen& state)
{
    return json::Object{{"nut", std::string(maNut(state.nut))},
                        {"soDoi", static_cast<double>(state.soDoi)},
                        {"trangThai", state.trangThai}};
}

// Writes one object per material row, with the stretches of its route nested under "phan". The
// group pointer of a row may be null, so it is tested before each use; such a row is still
// printed, with "nhom" as null.
json::Value cuocBoJson(const BangCuocBo& sheet)
{
    std::vector<json::Value> rows;
    for (const DongCuocBo& row : sheet.dong) {
        json::ObjectBuilder out;
        materialFields(out, row.vatLieu);
        std::vector<json::Value> parts;
        // A stretch keeps its own range, coefficient and labour figures, while the row below
        // carries the figures for the whole route from the same row.chia.
        for (const PhanTuyenBo& part : row.chia.phan) {
            parts.emplace_back(
                json::Object{{"doan", static_cast<double>(part.doan)},
                             {"phan", part.phan == 0 ? std::string() : std::string(1, part.phan)},
                             {"tu", so(part.tu)},
                             {"den", so(part.den)},
                             {"doDoc", static_cast<double>(part.doDoc)},
                             {"matDuong", static_cast<double>(part.matDuong)},
                             {"heSo", so(part.heSo)},
                             {"khoiDiem", so(part.khoiDiem)},
                             {"tiepTheo", so(part.tiepTheo)},
                             {"cong", soHoacNull(part.cong)}});
        }
        // "khoiDiem" is derived here: 1 when the row has a group and its distance is above zero,
        // otherwise 0. A grouped row with distance 30 gives 1; the same row with distance 0, or a
        // row without a group, gives 0. "cachTinh" is worked out from the finished row, so it
        // explains the very numbers printed beside it.
        out.add("nhom",
                row.nhom != nullptr ? json::Value(std::string(row.nhom->ma)) : json::Value())
            .add("nhomDoan", row.nhomDoan)
            .add("khong", row.khong)
            .add("nguon", row.nguon)
            .add("khoaTuyen", row.khoa)
            .add("cuLy", so(row.chia.cuLy))
            .add("quaXa", row.quaXa)
            .add("khoiDiem",
                 row.nhom != nullptr && row.chia.cuLy.sign() > 0 ? so(Decimal(1)) : so(Decimal()))
            .add("tiepTheo", so(row.chia.tiepTheo))
            .add("dinhMuc1", soHoacNull(row.dinhMuc1))
            .add("dinhMuc2", soHoacNull(row.dinhMuc2))
            .add("cong", soHoacNull(row.chia.cong))
            .add("quyDoi", soHoacNull(row.quyDoi))
            .add("quyDoiGo", row.quyDoiGo)
            .add("giaNC", soHoacNull(row.giaNC))
            .add("cuoc", soHoacNull(row.cuoc))
            .add("thieu", texts(row.thieu))
            .add("phan", json::Array(std::move(parts)))
            .add("cachTinh", cachTinhJson(cachTinhCuocBo(row)));
        rows.emplace_back(out.build());
    }
    return json::Object{{"tinhTrang", tinhTrangJson(sheet.tinhTrang)},
                        {"dong", json::Array(std::move(rows))}};
}

// Writes one object per material row, with its steps under "buoc". Whether the row has a group
// decides several fields at once: without one the steps are empty and both "nhom" and "cach" are
// null.
json::Value bocXepJson(const BangBocXep& sheet)
{
    std::vector<json::Value> rows;
    for (const DongBocXep& row : sheet.dong) {
        json::ObjectBuilder out;
        materialFields(out, row.vatLieu);
        std::vector<json::Value> steps;
        // Steps are listed only for a row with a group, whatever row.buoc holds otherwise.
        if (row.nhom != nullptr) {
            for (const BuocTinh& step : row.buoc) {
                // "daChon" is null while nothing was chosen, so a reader can tell that from a
                // choice; "goiY" is written either way.
                steps.emplace_back(json::Object{
                    {"lan", std::string(step.buoc->ma)},
                    {"chonDuoc", step.chonDuoc},
                    {"daChon", step.daChon.empty() ? json::Value() : json::Value(step.daChon)},
                    {"goiY", step.goiY},
                    {"co", step.co},
                    {"maDinhMuc", step.maDinhMuc},
                    {"nhanCong", soHoacNull(step.dinhMuc.nhanCong)},
                    {"may", soHoacNull(step.dinhMuc.may)}});
            }
        }
        // "cach" has three outcomes: null without a group, otherwise "canCau" or "thuCong" by the
        // flag. The flag alone says nothing about a row without a group.
        out.add("nhom",
                row.nhom != nullptr ? json::Value(std::string(row.nhom->ma)) : json::Value())
            .add("nhomDoan", row.nhomDoan)
            .add("khong", row.khong)
            .add("cach", row.nhom == nullptr ? json::Value()
                                             : json::Value(row.canCau ? "canCau" : "thuCong"))
            .add("buoc", json::Array(std::move(steps)))
            .add("canCu", row.canCu)
            .add("cachTinh", cachTinhJson(cachTinhBocXep(row)));
        // The shared cost fields go into the same builder, so they must be added before build is
        // called.
        costFields(out, row);
        rows.emplace_back(out.build());
    }
    return json::Object{{"tinhTrang", tinhTrangJson(sheet.tinhTrang)},
                        {"dong", json::Array(std::move(rows))}};
}

// Finds the code of a lifting method by searching the table of methods. A method that the table
// doesn't list gives "khong" instead of failing.
std::string_view maCach(CachLenCao cach)
{
    for (const CachDuaLen& one : cacCachLenCao()) {
        if (one.cach == cach) {
            return one.ma;
        }
    }
    return "khong";
}

// Writes one object per material row. It has two separate group pointers, "nhomBo" and "nhomVT",
// and either can be null without the other.
json::Value lenCaoJson(const BangLenCao& sheet)
{
    std::vector<json::Value> rows;
    for (const DongLenCao& row : sheet.dong) {
        json::ObjectBuilder out;
        materialFields(out, row.vatLieu);
        // "cacCach" lists the methods held by the row and "cach" the one it uses; both go through
        // maCach, so their codes can be compared directly.
        std::vector<json::Value> methods;
        for (const CachLenCao cach : row.cacCach) {
            methods.emplace_back(std::string(maCach(cach)));
        }
        std::vector<json::Value> shares;
        // The shares are written by position without labels, so a reader depends on the order of
        // row.phanBo.
        for (const Decimal& share : row.phanBo) {
            shares.push_back(so(share));
        }
        out.add("nhomBo",
                row.nhomBo != nullptr ? json::Value(std::string(row.nhomBo->ma)) : json::Value())
            .add("nhomVT",
                 row.nhomVT != nullptr ? json::Value(std::string(row.nhomVT->ma)) : json::Value())
            .add("cacCach", json::Array(std::move(methods)))
            .add("cach", std::string(maCach(row.cach)))
            .add("maDinhMuc", row.maDinhMuc)
            .add("cuLy", soHoacNull(row.cuLy))
            .add("tiepTheo", so(row.tiepTheo))
            .add("phanBo", json::Array(std::move(shares)))
            .add("heSoTang", soHoacNull(row.heSoTang))
            .add("ghiChu", row.ghiChu);
        costFields(out, row);
        rows.emplace_back(out.build());
    }
    return json::Object{{"tinhTrang", tinhTrangJson(sheet.tinhTrang)},
                        {"dong", json::Array(std::move(rows))}};
}

// The common path of the three showing commands: open the estimate, build the sheet, turn it into
// JSON and print it. Sheet is deduced from both function pointers, so a builder paired with the
// writer of another sheet doesn't compile. The document is only read.
template <class Sheet>
int show(Invocation& call, std::string_view usage, Sheet (*build)(const json::Value&, const TraMa&),
         json::Value (*toJson)(const Sheet&))
{
    const std::optional<Estimate> opened = openEstimate(call, usage);
    if (!opened) {
        return 1;
    }
    const TraMa traMa(opened->library);
    call.out << json::write(toJson(build(opened->document, traMa)), 1) << '\n';
    return 0;
}

// The common path of the three applying commands: build the sheet from the document, let write put
// its rows into a new document, save that and report the state. Row is deduced from write, and
// sheet.dong must be a vector of exactly that type.
template <class Sheet, class Row>
int apply(Invocation& call, std::string_view usage,
          Sheet (*build)(const json::Value&, const TraMa&),
          json::Value (*write)(const json::Value&, const std::vector<Row>&))
{
    std::string target;
    // The target is required, and a missing or empty one gets the usage text. It is taken out
    // before openEstimate looks at the arguments.
    if (!takeOption(call.args, "-o", target) || target.empty()) {
        return fail(call, usage);
    }
    const std::optional<Estimate> opened = openEstimate(call, usage);
    if (!opened) {
        return 1;
    }
    // Checked before any sheet is built, so an unusable target costs no computation and nothing is
    // written.
    if (!checkOutputFile(call, target, inputFile(call), "")) {
        return 1;
    }
    const TraMa traMa(opened->library);
    const Sheet sheet = build(opened->document, traMa);
    // Gives a changed document and leaves the opened one as it was; only the new one is saved.
    const json::Value applied = write(opened->document, sheet.dong);
    std::string error;
    if (!writeAtomically(target, saveFile(applied) + "\n", error)) {
        return fail(call, error);
    }
    // Builds the sheet a second time, from the changed document, so the printed state is the one
    // after applying. The state of the first sheet would describe the estimate before the change.
    call.out << build(applied, traMa).tinhTrang.trangThai << '\n';
    return 0;
}

}  // namespace

// Pairs the builder with its JSON writer; show does the rest and writes no file.
int cuocBo(Invocation& call)
{
    return show(call, "Cách dùng: velor cuoc-bo [FILE]", bangCuocBo, cuocBoJson);
}

int bocXep(Invocation& call)
{
    return show(call, "Cách dùng: velor boc-xep [FILE]", bangBocXep, bocXepJson);
}

int lenCao(Invocation& call)
{
    return show(call, "Cách dùng: velor len-cao [FILE]", bangLenCao, lenCaoJson);
}

// The velor:: prefix is needed: inside this namespace the plain name finds this command itself,
// which hides the core function of the same name. The same holds for the two commands below.
int apDungCuocBo(Invocation& call)
{
    return apply(call, "Cách dùng: velor ap-dung cuoc-bo [FILE] -o RA.dutoan.json", bangCuocBo,
                 velor::apDungCuocBo);
}

int apDungBocXep(Invocation& call)
{
    return apply(call, "Cách dùng: velor ap-dung boc-xep [FILE] -o RA.dutoan.json", bangBocXep,
                 velor::apDungBocXep);
}

// Its rows are of a different type from those of the other two sheets; apply takes that type from
// the core function passed here.
int apDungLenCao(Invocation& call)
{
    return apply(call, "Cách dùng: velor ap-dung len-cao [FILE] -o RA.dutoan.json", bangLenCao,
                 velor::apDungLenCao);
}

}  // namespace velor::cli
