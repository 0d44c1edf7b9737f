// The price period commands: ky-gia, doc-ky, tinh-trong, xa. Each reads the carried price files
// and, with "--kho DIR", a local price store folder besides them.

#include "cli/command.h"
#include "cli/library.h"
#include "core/document/json.h"
#include "core/prices/doc_ky_gia.h"
#include "core/prices/thu_muc_tinh.h"
#include "core/prices/tinh.h"
#include "core/prices/xa_phuong.h"
#include "data/embedded.h"

#include <ostream>
#include <string>

namespace velor::cli {

namespace {

// Writes one listed period with its stored fields first and the labels derived from them last, so
// a reader of the JSON need not format periods and dates itself.
json::Value entryJson(const KyGia& ky)
{
    json::ObjectBuilder out;
    out.add("ma", ky.ma)
        .add("maTinh", ky.maTinh)
        .add("tenTinh", ky.tenTinh)
        .add("loai", ky.loai)
        .add("ky", ky.ky)
        .add("vanBan", ky.vanBan)
        .add("ngay", ky.ngay)
        .add("tep", ky.tep)
        .add("sha256", ky.sha256)
        .add("soDong", ky.soDong);
    // The version and the release note are left out when absent, unlike other fields, which are
    // always written even if empty.
    if (ky.phienBan) {
        out.add("phienBan", static_cast<double>(*ky.phienBan));
    }
    if (!ky.ghiChuPhatHanh.empty()) {
        out.add("ghiChuPhatHanh", ky.ghiChuPhatHanh);
    }
    out.add("daTai", ky.daTai)
        .add("nhanLoai", nhanLoaiGia(ky.loai).value_or(""))
        .add("nhanKy", nhanKy(ky.ky))
        .add("nhanNgay", nhanNgay(ky.ngay));
    return out.build();
}

// Builds each JSON string from its text through the range constructor, keeping the order; no texts
// give an empty array.
json::Value textList(const std::vector<std::string>& texts)
{
    return json::Array(std::vector<json::Value>(texts.begin(), texts.end()));
}

}  // namespace

int kyGia(Invocation& call)
{
    // Takes "--kho" out of the arguments, as the lines below take the other options. Anything
    // still left then counts as a mistake.
    const NguonGiaTep nguon = priceSource(call);
    std::string tinh;
    std::string loai;
    const bool byProvince = takeOption(call.args, "--tinh", tinh);
    const bool byKind = takeOption(call.args, "--loai", loai);
    const bool merged = takeFlag(call.args, "--gop");
    if (!call.args.empty()) {
        return fail(call, "Cách dùng: velor ky-gia [--tinh MÃ_TỈNH] [--loai LOẠI] [--gop]"
                          " [--kho THƯ_MỤC]");
    }
    // An unknown kind is an error, whereas a province without entries just gives an empty array
    // and exit code 0.
    if (byKind && !laLoaiGia(loai)) {
        return fail(call, "Loại giá lạ: " + loai);
    }
    Result<std::vector<KyGia>> listed = lietKeKyGia(nguon);
    if (!listed) {
        return fail(call, listed.error().message);
    }
    // The merged list is built from `listed`; without "--gop" the entries are moved out of it, so
    // `listed` must not be read after this line.
    std::vector<KyGia> entries = merged ? gopKyGia(*listed) : std::move(listed.value());
    const std::string code = chuanHoaMaTinh(tinh);
    std::vector<json::Value> out;
    for (const KyGia& ky : entries) {
        // The filters add up: with both "--tinh" and "--loai", an entry must pass both. `code` is
        // computed even without "--tinh", but then byProvince keeps it from being used.
        if ((byProvince && ky.maTinh != code) || (byKind && ky.loai != loai)) {
            continue;
        }
        out.push_back(entryJson(ky));
    }
    call.out << json::write(json::Array(std::move(out)), 1) << '\n';
    return 0;
}

int docKy(Invocation& call)
{
    const NguonGiaTep nguon = priceSource(call);
    std::string sha256;
    takeOption(call.args, "--sha256", sha256);
    if (call.args.size() != 1) {
        return fail(call, "Cách dùng: velor doc-ky MÃ_KỲ [--sha256 MÃ_KIỂM_TRA] [--kho THƯ_MỤC]");
    }
    Result<std::vector<KyGia>> listed = lietKeKyGia(nguon);
    if (!listed) {
        return fail(call, listed.error().message);
    }
    // The first listed entry of the identifier, or the version with the hash, as the price tools
    // find a recorded period.
    const KyGia* found = nullptr;
    // With two entries of one identifier and hashes A and B, no "--sha256" picks whichever is
    // listed first, while "--sha256 B" passes over A. `found` points into `listed`, which must
    // stay unchanged until docKyGia has read the period.
    for (const KyGia& ky : *listed) {
        if (ky.ma == call.args[0] && (sha256.empty() || ky.sha256 == sha256)) {
            found = &ky;
            break;
        }
    }
    if (found == nullptr) {
        return fail(call, "Không có kỳ giá " + std::string(call.args[0]) +
                              (sha256.empty() ? "" : " bản " + sha256) + " trong danh sách");
    }
    const Result<DuLieuKy> read = docKyGia(nguon, *found);
    if (!read) {
        return fail(call, read.error().message);
    }
    json::ObjectBuilder out;
    // The warnings travel inside the JSON beside the data, so a program that reads the answer gets
    // them without watching the error stream.
    out.add("duLieu", read->duLieu).add("canhBao", textList(read->canhBao));
    call.out << json::write(out.build(), 1) << '\n';
    return 0;
}

int tinhTrong(Invocation& call)
{
    // Works on its argument alone: it takes no options and needs neither the price files nor the
    // norms library. Text with spaces has to be quoted to arrive as one argument.
    if (call.args.size() != 1) {
        return fail(call, "Cách dùng: velor tinh-trong \"VĂN BẢN\"");
    }
    call.out << tinhTrongVanBan(call.args[0]) << '\n';
    return 0;
}

int xa(Invocation& call)
{
    const NguonGiaTep nguon = priceSource(call);
    std::string typed;
    // Whether "--tim" was given is kept apart from what was typed, because it alone decides the
    // output: plain lines for suggestions, JSON for the full list.
    const bool suggest = takeOption(call.args, "--tim", typed);
    if (call.args.size() != 1) {
        return fail(call, "Cách dùng: velor xa MÃ_TỈNH [--tim CHỮ_GÕ] [--kho THƯ_MỤC]");
    }
    const Tinh* tinh = timTinh(call.args[0]);
    if (tinh == nullptr) {
        return fail(call, "Mã tỉnh lạ: " + std::string(call.args[0]));
    }
    Result<std::vector<KyGia>> listed = lietKeKyGia(nguon);
    if (!listed) {
        return fail(call, listed.error().message);
    }
    // Only wage periods of this province are kept, from the merged list. The test for an empty
    // result must stay ahead of front(), which is undefined on an empty vector.
    const std::vector<KyGia> periods = kyCuaTinh(gopKyGia(*listed), tinh->ma, "nhan-cong");
    if (periods.empty()) {
        return fail(call, "Máy chưa có văn bản giá nhân công của tỉnh " + std::string(tinh->ten));
    }
    const Result<DuLieuKy> read = docKyGia(nguon, periods.front());
    if (!read) {
        return fail(call, "Không đọc được văn bản " + periods.front().vanBan + " (" +
                              read.error().message + ")");
    }
    // The province's own commune list is optional; without it the list is still built from the
    // wage document, and the picker is told that there is no such list.
    const std::optional<std::vector<Xa>> province = docXaCuaTinh(nguon, tinh->ma);
    std::vector<XaVung> communes = dsXaKyLuong(read->duLieu, province);
    if (suggest) {
        // The location picker's list for what was typed: one line a suggestion, then the "other
        // commune" entry or the line shown when there is nothing to suggest.
        const GoiYXa picker(std::move(communes), province && !province->empty(),
                            maVungConLai(read->duLieu));
        const GoiYXa::KetQua result = picker.goiY(typed);
        // The results are positions in the picker's own list. `communes` was moved into the
        // picker, so names and regions must be read through picker.ds(); this branch returns
        // before the code below could use the emptied vector.
        for (const std::uint32_t k : result.xa) {
            call.out << nhanXa(picker.ds()[k]) << '\t' << picker.ds()[k].maVung << '\n';
        }
        if (!result.khac.empty()) {
            call.out << result.khac << '\t' << picker.maVungConLai() << '\n';
        }
        if (!result.trong.empty()) {
            call.out << result.trong << '\n';
        }
        return 0;
    }
    // Reached only without "--tim", so `communes` still holds the whole list here.
    std::vector<json::Value> out;
    for (const XaVung& commune : communes) {
        out.emplace_back(
            json::Object{{"ten", commune.ten}, {"loai", commune.loai}, {"maVung", commune.maVung}});
    }
    call.out << json::write(json::Array(std::move(out)), 1) << '\n';
    return 0;
}

}  // namespace velor::cli
