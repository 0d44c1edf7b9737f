// The project-level cost computations as JSON: equipment, general items and the price-escalation
// contingency. Every amount is the canonical text of its exact value.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/library.h"
#include "core/costs/hang_muc_chung.h"
#include "core/costs/thiet_bi.h"
#include "core/costs/tong_muc.h"
#include "core/costs/truot_gia.h"
#include "core/document/json.h"
#include "core/formula/measure.h"
#include "core/worksheet/tra_ma.h"

namespace velor::cli {
namespace {

// Written as a string, not a JSON number, so that no digit is lost in a floating-point conversion.
json::Value number(const Decimal& value)
{
    return value.toString();
}

// The overload for amounts that may be absent: null means there is no value, which stays distinct
// from the text of zero.
json::Value number(const std::optional<Decimal>& value)
{
    return value ? json::Value(value->toString()) : json::Value();
}

// Used for single lines and for totals alike, so the three keys have the same shape everywhere in
// these outputs.
json::Value amounts(const Tien& tien)
{
    return json::Object{
        {"truoc", number(tien.truoc)}, {"thue", number(tien.thue)}, {"sau", number(tien.sau)}};
}

// The file argument and nothing else may remain.
bool onlyFile(const Invocation& call)
{
    // Options must be taken out before this check. No argument at all is accepted, while a lone
    // argument that starts with "--" is treated as an unknown option rather than as a file name.
    return call.args.size() <= 1 && (call.args.empty() || !call.args[0].starts_with("--"));
}

json::Value equipmentOut(const TongHopThietBi& th)
{
    std::vector<json::Value> items;
    for (const KhoanThietBi& item : th.khoan) {
        std::vector<json::Value> lines;
        for (const DongThietBi& line : item.dong) {
            lines.emplace_back(json::Object{{"stt", line.stt},
                                            {"id", line.id},
                                            {"ma", line.ma},
                                            {"ten", line.ten},
                                            {"donVi", line.donVi},
                                            {"soLuong", number(line.soLuong)},
                                            {"donGia", number(line.donGia)},
                                            {"thueSuat", number(line.thueSuat)},
                                            {"tien", amounts(line.tien)}});
        }
        json::Object out{{"so", item.so}, {"ten", item.ten}};
        // An item with detail lines shows them, each line with its own tax rate. An item without
        // them shows the rate of the item itself, so a reader finds either "dong" or "thueSuat"
        // here, not both.
        if (item.coDong) {
            // set returns the changed object, so its result has to be assigned back; a bare call
            // would drop the new key.
            out = out.set("dong", json::Array(std::move(lines)));
        } else {
            out = out.set("thueSuat", number(item.thueSuat));
        }
        items.emplace_back(out.set("tien", amounts(item.tien)));
    }
    return json::Object{{"khoan", json::Array(std::move(items))},
                        {"tong", amounts(th.tong)},
                        {"bangChu", th.bangChu}};
}

json::Value generalItemsOut(const TongHopHangMucChung& th)
{
    std::vector<json::Value> lines;
    for (const DongHangMucChung& line : th.dong) {
        json::Object out{{"stt", line.stt},
                         {"ten", line.ten},
                         {"tyLe", line.tyLe ? json::Value(*line.tyLe) : json::Value()},
                         {"tien", amounts(line.tien)},
                         {"kyHieu", line.kyHieu},
                         {"nhom", line.nhom}};
        // Only a line that is not a group line carries the id of its work item and the base
        // amount. A reader should test "nhom" before looking for "hmId" or "coSo".
        if (!line.nhom) {
            out = out.set("hmId", line.hmId).set("coSo", number(line.coSo));
        }
        lines.emplace_back(std::move(out));
    }
    return json::Object{{"dong", json::Array(std::move(lines))},
                        {"thueSuat", th.thueSuat},
                        {"tong", amounts(th.tong)}};
}

// base is null when the cost base was typed by the user. The result then has no "coSo" key, since
// there are no parts of an investment total to show.
json::Value escalationOut(const KetQuaTruotGia& kq, const KetQuaTongMuc* base)
{
    std::vector<json::Value> baseYears;
    for (const NamCoSo& year : kq.namCoSo) {
        baseYears.emplace_back(json::Object{{"nam", year.nam},
                                            {"chiSo", number(year.chiSo)},
                                            {"lienHoan", number(year.lienHoan)},
                                            {"bo", year.bo}});
    }
    std::vector<json::Value> schedule;
    for (const NamTienDo& year : kq.tienDo) {
        schedule.emplace_back(json::Object{{"nam", year.nam},
                                           {"phanBo", number(year.phanBo)},
                                           {"daGo", year.daGo},
                                           {"chiPhi", number(year.chiPhi)},
                                           {"laiVay", number(year.laiVay)},
                                           {"chiSo", number(year.chiSo)},
                                           {"truotGia", number(year.truotGia)},
                                           {"coTruotGia", number(year.coTruotGia)},
                                           {"luyTich", number(year.luyTich)}});
    }
    // The warnings are copied as they are into JSON strings, in the order in which the computation
    // gave them.
    std::vector<json::Value> warnings(kq.canhBao.begin(), kq.canhBao.end());
    json::Object out{{"tongChiPhi", number(kq.tongChiPhi)}};
    if (base) {
        // The after-tax parts of the investment total that make the base.
        json::Object parts;
        // The five keys are written in this order whether or not the total has such a line.
        for (const std::string_view symbol : {"Gxd", "Gtb", "Gqlda", "Gtv", "Gk"}) {
            const DongTongMuc* line = nullptr;
            for (const DongTongMuc& l : base->dong) {
                // The first line with the symbol wins: once line is set, the condition fails and
                // later matches leave it alone. With lines Gxd, Gtb, Gtb the search for Gtb keeps
                // the second line and ignores the third.
                line = line == nullptr && l.kyHieu == symbol ? &l : line;
            }
            // Both a missing line and a line without an after-tax amount count as 0, so each part
            // is a number in text form and not null.
            parts = parts.set(
                symbol, number(line != nullptr ? line->sau.value_or(Decimal(0)) : Decimal(0)));
        }
        out = out.set("coSo", parts);
    }
    return out.set("namCoSo", json::Array(std::move(baseYears)))
        .set("soNamBinhQuan", kq.soNamBinhQuan)
        .set("binhQuan", number(kq.binhQuan))
        .set("bienDong", number(kq.bienDong))
        .set("tienDo", json::Array(std::move(schedule)))
        .set("tongPhanBo", number(kq.tongPhanBo))
        .set("tongLaiVay", number(kq.tongLaiVay))
        .set("duPhong", number(kq.duPhong))
        .set("canhBao", json::Array(std::move(warnings)));
}

}  // namespace

// The equipment summary of an estimate file (or of the built-in sample).
int thietBi(Invocation& call)
{
    // The arguments are checked before the document is opened, so a mistyped option gives the
    // usage text and not a file error. This command loads no library, hence its usage has no
    // --du-lieu.
    if (!onlyFile(call)) {
        return fail(call, "Cách dùng: velor thiet-bi [FILE]");
    }
    const std::optional<json::Value> document = openDocument(call);
    if (!document) {
        return 1;
    }
    call.out << json::write(equipmentOut(*tongHopThietBiCuaDuAn(*document))) << '\n';
    return 0;
}

// The general items of every work item of an estimate file.
int hangMucChung(Invocation& call)
{
    // The library comes first because --du-lieu has to be off the argument list before onlyFile
    // looks at it. A library that cannot be loaded is therefore reported ahead of a wrong
    // argument.
    const std::optional<ThuVien> library = loadLibrary(call);
    if (!library) {
        return 1;
    }
    if (!onlyFile(call)) {
        return fail(call, "Cách dùng: velor hang-muc-chung [FILE] [--du-lieu THƯ_MỤC]");
    }
    const std::optional<json::Value> document = openDocument(call);
    if (!document) {
        return 1;
    }
    // The lookup object and the returned summary are temporaries that live to the end of this
    // statement, which is long enough for the JSON to be written from them.
    call.out << json::write(generalItemsOut(*tongHopHangMucChung(*document, TraMa(*library))))
             << '\n';
    return 0;
}

// The price-escalation contingency of an estimate file, on the project's own cost base or on the
// one given by --co-so.
int truotGia(Invocation& call)
{
    constexpr std::string_view usage =
        "Cách dùng: velor truot-gia [FILE] [--co-so SỐ] [--du-lieu THƯ_MỤC]";
    std::string typedBase;
    // The flag is kept apart from the text, so that "--co-so" with an unreadable value is an error
    // and does not fall back to the project's own base.
    const bool baseGiven = takeOption(call.args, "--co-so", typedBase);
    const std::optional<ThuVien> library = loadLibrary(call);
    if (!library) {
        return 1;
    }
    if (!onlyFile(call)) {
        return fail(call, usage);
    }
    std::optional<Decimal> base;
    if (baseGiven) {
        // The number is read before the document is opened, so a bad one is reported without
        // touching the file.
        base = numberValue(typedBase);
        if (!base) {
            return fail(call, "Không đọc được số: " + typedBase);
        }
    }
    const std::optional<json::Value> document = openDocument(call);
    if (!document) {
        return 1;
    }
    // Stays empty when --co-so gave the base, which skips the computation of the whole investment
    // total. Otherwise it must live until the output is written, because escalationOut gets only a
    // raw pointer to it.
    std::shared_ptr<const KetQuaTongMuc> total;
    if (!base) {
        total = tongMucDuAn(*document, TraMa(*library));
        base = total->coSoDuPhong;
    }
    // Only the "truotGia" part of the document and the base go into the computation, so a typed
    // base replaces the project's costs without changing anything else in the input.
    const auto result = tinhTruotGiaNho(document->get("truotGia"), *base);
    call.out << json::write(escalationOut(*result, total.get())) << '\n';
    return 0;
}

}  // namespace velor::cli
