/*
 * Turns a project's saved conditions into appraisal and design suggestions with their legal basis.
 * The conditions are read with defaults first; the report kind, the funding and the public-safety
 * list then decide whether the specialised agency appraises, and an ordered chain of rules picks
 * which agency that is. The step list and its summary are both built from these results. Design
 * suggestions are separate: they choose from the table of design options and add cost notes for
 * one option. Many conditions are plain text keys compared exactly, so a key must be spelled the
 * same here and where it is saved.
 */
#include "core/costs/tham_dinh.h"

#include <algorithm>

#include "core/costs/cap_cong_trinh.h"

namespace velor {

namespace {

// The views need to last only for the call, since their text is copied into the result;
// temporaries in the argument list are therefore fine.
std::string cat(std::initializer_list<std::string_view> parts)
{
    std::string out;
    for (const std::string_view p : parts) {
        out += p;
    }
    return out;
}

std::string shortForm(std::string_view name)
{
    // Cuts at the first " (", so "A (B)" gives "A". When there is none, find returns npos and the
    // min brings it back to the full length.
    return std::string(name.substr(0, std::min(name.find(" ("), name.size())));
}

bool isPublic(const DieuKienThamDinh& d)
{
    // PPP counts as public money here, which affects both the choice of authority and whether the
    // specialised agency appraises.
    return d.nguonVon == "dau-tu-cong" || d.nguonVon == "ppp";
}

bool isStateEnterprise(const DieuKienThamDinh& d)
{
    return d.nguonVon == "kinh-doanh-dnnn";
}

// A missing, non-string or empty value yields the fallback. The result is an owned string, so a
// caller may pass as fallback the same member it is about to assign. Other text is passed through
// without checking it against the known keys.
std::string field(const json::Value& record, std::string_view key, std::string_view fallback)
{
    const json::Value& v = record.get(key);
    return std::string(v.isString() && !v.stringOr().empty() ? v.stringOr() : fallback);
}

bool isListed(const DieuKienThamDinh& d, std::optional<int> cap)
{
    const CongTrinhAnhHuong* entry = duLieuCap().timAnhHuong(d.maAnhHuong);
    // A code that is not found counts as not listed; for a found one, the answer depends on the
    // level `cap`.
    return entry != nullptr && entry->thuocDanhMuc(cap);
}

}  // namespace

std::string baoCaoTheoQuyMo(const Decimal& tongMucSauThue)
{
    const Decimal limit(std::int64_t{40'000'000'000});
    // The conditional operator binds last, so both tests select "bcnckt". Exactly 40,000,000,000
    // still gives "bcktkt", while one đồng more gives "bcnckt"; zero is tested apart because it
    // would otherwise fall under the limit.
    return (tongMucSauThue <=> Decimal(0)) == 0 || tongMucSauThue > limit ? "bcnckt" : "bcktkt";
}

DieuKienThamDinh docDieuKienThamDinh(const json::Value& traThamDinh, const Decimal& tongMucSauThue)
{
    // The struct's own initial values serve as the fallbacks below, so changing a default in the
    // header also changes how incomplete records are read.
    DieuKienThamDinh d;
    d.nguonVon = field(traThamDinh, "nguonVon", d.nguonVon);
    d.baoCao = field(traThamDinh, "baoCao", baoCaoTheoQuyMo(tongMucSauThue));
    d.nguoiQuyetDinh = field(traThamDinh, "nguoiQuyetDinh", d.nguoiQuyetDinh);
    d.linhVuc = field(traThamDinh, "linhVuc", d.linhVuc);
    d.maAnhHuong = field(traThamDinh, "maAnhHuong", "");
    d.quanTrongQG = traThamDinh.get("quanTrongQG").boolOr(false);
    d.haiTinh = traThamDinh.get("haiTinh").boolOr(false);
    d.trongKhu = traThamDinh.get("trongKhu").boolOr(false);
    d.haNoiHcm = traThamDinh.get("haNoiHcm").boolOr(false);
    return d;
}

std::string tenBaoCao(std::string_view baoCao)
{
    // The name comes from the shared option table; a key not found there gets the feasibility
    // report's name.
    for (const LuaChonCap& option : duLieuCap().luaChon("baoCao")) {
        if (option.khoa == baoCao) {
            return option.ten;
        }
    }
    return "Báo cáo nghiên cứu khả thi";
}

// Rules run from the most specific to the general, and the first match returns, so moving a branch
// changes the answer for projects that meet several conditions. The sector rules come first and
// win over funding, decision maker and location.
CoQuanThamDinh coQuanThamDinh(const DieuKienThamDinh& d, std::string_view loai,
                              std::optional<int> cap)
{
    const BoNganh& names = duLieuCap().boNganh(loai);
    const std::string_view a = kNghiDinh217;
    // Only a known level of 0 is special; an absent level is treated as an ordinary one.
    const bool special = cap && *cap == 0;
    if (d.linhVuc == "hang-khong-duong-sat-hang-hai") {
        return {"Cơ quan chuyên môn về xây dựng thuộc Bộ Xây dựng",
                cat({"điểm b khoản 1 Điều 33 ", a}), "Cơ quan chuyên môn thuộc Bộ Xây dựng"};
    }
    if (d.linhVuc == "thuy-loi-lien-tinh") {
        return {"Cơ quan chuyên môn về xây dựng thuộc Bộ Nông nghiệp và Môi trường",
                cat({"điểm c khoản 1 Điều 33 ", a}),
                "Cơ quan chuyên môn thuộc Bộ Nông nghiệp và Môi trường"};
    }
    if (d.linhVuc == "tren-bien") {
        return {"Cơ quan chuyên môn về xây dựng thuộc Bộ Công Thương",
                cat({"điểm d khoản 1 Điều 33 ", a}), "Cơ quan chuyên môn thuộc Bộ Công Thương"};
    }
    // The ministry rule needs public money as well; a private project with "bo" as decision maker
    // goes on to the rules below.
    if (isPublic(d) && d.nguoiQuyetDinh == "bo") {
        return {"Cơ quan chuyên môn về xây dựng trực thuộc bộ là cơ quan chủ quản (cơ quan có thẩm "
                "quyền) của dự án",
                cat({"điểm a khoản 1 Điều 33 ", a}), "Cơ quan chuyên môn trực thuộc bộ chủ quản"};
    }
    if (d.quanTrongQG) {
        return {
            cat({"Hội đồng thẩm định do Bộ trưởng bộ quản lý công trình xây dựng chuyên ngành (",
                 names.bo, ") hoặc Chủ tịch UBND cấp tỉnh thành lập"}),
            cat({"khoản 2 Điều 32, khoản 2 Điều 33, Điều 34 ", a}), "Hội đồng thẩm định"};
    }
    // Prepared once for two branches: the public provincial rule and the final fallback, which
    // name the same authority but cite different clauses.
    const std::string province =
        cat({"Cơ quan chuyên môn về xây dựng thuộc UBND cấp tỉnh (", names.so, ")"});
    const std::string provinceShort =
        shortForm(names.so) + " (cơ quan chuyên môn thuộc UBND cấp tỉnh)";
    // Projects across two provinces or of special level are held back here so that they can reach
    // the ministry rule further down.
    if (isPublic(d) && d.nguoiQuyetDinh == "ubnd-tinh" && !d.haiTinh && !special) {
        return {province, cat({"điểm đ khoản 1 Điều 33 ", a}), provinceShort};
    }
    // The level is not tested in this branch: a single-province project with `haNoiHcm` set and
    // level 0 returns here, and the exception is carried by the text itself.
    if (d.haNoiHcm && !d.haiTinh) {
        return {
            "Cơ quan chuyên môn về xây dựng thuộc UBND thành phố Hà Nội hoặc Thành phố Hồ Chí "
            "Minh (trừ dự án có công trình cấp đặc biệt do cơ quan trung ương quyết định đầu tư)",
            cat({"điểm e khoản 1 Điều 33 ", a}), "Cơ quan chuyên môn thuộc UBND thành phố"};
    }
    // Must stay ahead of the zone and commune rules: a level 0 project inside a zone goes to the
    // ministry, not to the zone's board.
    if (d.haiTinh || special) {
        return {cat({"Cơ quan chuyên môn về xây dựng thuộc bộ quản lý công trình xây dựng chuyên "
                     "ngành (",
                     names.bo, ")"}),
                cat({"khoản 2 Điều 32 ", a}), "Cơ quan chuyên môn thuộc " + shortForm(names.bo)};
    }
    if (d.trongKhu) {
        return {"Ban Quản lý khu công nghiệp, khu chế xuất, khu công nghệ cao, khu kinh tế",
                cat({"khoản 3 Điều 32 ", a}), "Ban Quản lý khu"};
    }
    // "ubnd-xa" is also the default decision maker, so a record with no saved conditions and a
    // level other than 0 ends here.
    if (d.nguoiQuyetDinh == "ubnd-xa") {
        return {"Cơ quan chuyên môn về xây dựng thuộc UBND cấp xã", cat({"khoản 4 Điều 32 ", a}),
                "Cơ quan chuyên môn thuộc UBND cấp xã"};
    }
    return {province, cat({"khoản 5 Điều 32 ", a}), provinceShort};
}

// Adds exactly one entry in each of four stages: the investment decision maker or PPP authority,
// the specialised agency, the design appraisal and the design verification. A stage that does not
// apply still gets an entry saying so, so the list has four steps in a fixed order.
KetQuaThamDinh cacBuocThamDinh(const DieuKienThamDinh& d, std::string_view loai,
                               std::optional<int> cap)
{
    KetQuaThamDinh out;
    const std::string r = tenBaoCao(d.baoCao);
    const std::string_view a = kNghiDinh217;
    const std::string_view l = kLuatXayDung;
    const bool ppp = d.nguonVon == "ppp";
    const bool ktkt = d.baoCao == "bcktkt";
    out.thuocDanhMuc = isListed(d, cap);
    // The report must be "bcnckt" whatever the other conditions. A private project with that
    // report qualifies if its works are listed, while a public one with "bcktkt" does not.
    out.coQuanChuyenMon =
        d.baoCao == "bcnckt" && (isPublic(d) || d.quanTrongQG || out.thuocDanhMuc);

    if (ppp) {
        out.buoc.push_back({"Thẩm định dự án",
                            "Cơ quan có thẩm quyền thẩm định theo pháp luật về đầu tư theo phương "
                            "thức đối tác công tư.",
                            cat({"khoản 2 Điều 31 ", a})});
    } else {
        out.buoc.push_back(
            {"Thẩm định của người quyết định đầu tư",
             cat({"Người quyết định đầu tư giao cơ quan chuyên môn trực thuộc làm cơ quan chủ trì "
                  "thẩm định ",
                  r,
                  isStateEnterprise(d) ? "; doanh nghiệp nhà nước tự quyết định việc thẩm định, "
                                         "xác định tổng mức đầu tư"
                                       : "",
                  "."}),
             cat({"khoản 3 Điều 31 ", a})});
    }

    // Worked out in every case, but used only when the specialised agency appraises.
    const CoQuanThamDinh authority = coQuanThamDinh(d, loai, cap);
    const std::string_view agency = "Thẩm định của cơ quan chuyên môn về xây dựng";
    if (out.coQuanChuyenMon) {
        out.buoc.push_back({std::string(agency), cat({authority.moTa, " thẩm định ", r, "."}),
                            cat({"khoản 1 Điều 27 ", l, "; ", authority.canCu})});
    } else if (ktkt) {
        // Kept apart from the last case because the reason differs: here the report kind rules the
        // agency out, there the project meets none of the conditions.
        out.buoc.push_back(
            {std::string(agency),
             "Không thực hiện: Báo cáo kinh tế - kỹ thuật do người quyết định đầu tư "
             "thẩm định.",
             cat({"khoản 3 Điều 27, Điều 31 ", a})});
    } else {
        out.buoc.push_back(
            {std::string(agency),
             "Không thuộc trường hợp phải thẩm định tại cơ quan chuyên môn về xây dựng "
             "(không phải đầu tư công, PPP, dự án quy mô lớn hoặc có công trình ảnh "
             "hưởng lớn đến an toàn, lợi ích cộng đồng).",
             cat({"khoản 1 Điều 32 ", a})});
    }

    if (ktkt) {
        out.buoc.push_back({"Thẩm định thiết kế",
                            "Người quyết định đầu tư giao chủ đầu tư thẩm định thiết kế bản vẽ thi "
                            "công trong Báo cáo kinh tế - kỹ thuật.",
                            cat({"khoản 7 Điều 31 ", a})});
    } else {
        out.buoc.push_back(
            {"Thẩm định thiết kế triển khai sau khi dự án được phê duyệt",
             isStateEnterprise(d)
                 ? "Chủ đầu tư (doanh nghiệp nhà nước) tự quyết định việc thẩm định thiết kế, xác "
                   "định dự toán xây dựng."
                 : "Chủ đầu tư thẩm định bước thiết kế triển khai ngay trước khi lựa chọn nhà thầu "
                   "thi công (thường là thiết kế bản vẽ thi công) và dự toán xây dựng.",
             cat({"Điều 41 ", a})});
    }

    // Depends on the list alone, not on the report kind, so a listed project with "bcktkt" also
    // gets the mandatory verification.
    if (out.thuocDanhMuc) {
        out.buoc.push_back(
            {"Thẩm tra thiết kế",
             "Bắt buộc: chủ đầu tư thuê tư vấn thẩm tra thiết kế làm cơ sở thẩm định "
             "(công trình thuộc danh mục ảnh hưởng lớn đến an toàn, lợi ích cộng "
             "đồng).",
             cat({"khoản 3 Điều 29 ", l, "; khoản 4 Điều 41, Phụ lục IV ", a})});
    } else {
        out.buoc.push_back({"Thẩm tra thiết kế",
                            "Không bắt buộc theo danh mục; vẫn phải thẩm tra nếu là công trình quy "
                            "mô lớn, kỹ thuật phức tạp hoặc thuộc diện thẩm định thiết kế phòng "
                            "cháy, chữa cháy. Chủ đầu tư được thuê thẩm tra khi cần.",
                            cat({"khoản 3 Điều 29 ", l, "; khoản 3 Điều 41 ", a})});
    }

    // The agency takes precedence over the PPP wording. As PPP counts as public money, a PPP
    // project with "bcnckt" takes the first branch, and the second serves PPP projects with
    // another report key.
    if (out.coQuanChuyenMon) {
        out.tomTat = cat({authority.tenNgan, " thẩm định ", r});
    } else if (ppp) {
        out.tomTat = "Cơ quan có thẩm quyền theo pháp luật PPP thẩm định " + r;
    } else {
        out.tomTat = "Người quyết định đầu tư thẩm định " + r;
    }
    return out;
}

GoiYThietKe goiYThietKe(const DieuKienThietKe& d)
{
    GoiYThietKe out;
    // Returns a pointer into the option table, not a copy; the result keeps such pointers, so the
    // table has to outlive it.
    const auto find = [](std::string_view code) -> const PhuongAnThietKe* {
        for (const PhuongAnThietKe& option : phuongAnThietKe()) {
            if (option.ma == code) {
                return &option;
            }
        }
        return nullptr;
    };
    // The one-step design is the sole option for this report, so the function returns before the
    // alternatives are added.
    if (d.baoCao == "bcktkt") {
        out.goiY = find("1b");
        out.lyDo = "Dự án chỉ lập Báo cáo kinh tế - kỹ thuật áp dụng thiết kế một bước là thiết kế "
                   "bản vẽ thi công (khoản 1 Điều 19 Luật Xây dựng 2025).";
        if (out.goiY != nullptr) {
            out.phuongAn.push_back(out.goiY);
        }
        return out;
    }
    // The combined case has to be tested first; otherwise a complex project with a technology
    // design would stop at "2b-feed" and lose its technical design step.
    if (d.coCongNghe && d.phucTap) {
        out.goiY = find("3b-feed-kt");
        out.lyDo =
            "Dự án có thiết kế công nghệ, kỹ thuật phức tạp: FEED tại Báo cáo nghiên cứu khả "
            "thi, sau đó thiết kế kỹ thuật và bản vẽ thi công.";
    } else if (d.coCongNghe) {
        out.goiY = find("2b-feed");
        out.lyDo =
            "Dự án có thiết kế công nghệ: người quyết định đầu tư được dùng thiết kế FEED thay "
            "thiết kế cơ sở (khoản 4 Điều 24 Luật).";
    } else if (d.phucTap) {
        out.goiY = find("3b-cs-kt");
        out.lyDo =
            "Công trình quy mô lớn, kỹ thuật phức tạp: thêm bước thiết kế kỹ thuật giữa thiết "
            "kế cơ sở và bản vẽ thi công.";
    } else {
        out.goiY = find("2b-cs");
        out.lyDo =
            "Thiết kế tại Báo cáo nghiên cứu khả thi là thiết kế cơ sở (khoản 3 Điều 24 Luật); "
            "công trình thông thường triển khai tiếp thiết kế bản vẽ thi công.";
    }
    // A code absent from the table leaves the suggestion null; the reason text and the
    // alternatives are still returned.
    if (out.goiY != nullptr) {
        out.phuongAn.push_back(out.goiY);
    }
    for (const PhuongAnThietKe& option : phuongAnThietKe()) {
        // Leaves out one-step options, the suggestion already placed first, and FEED options when
        // there is no technology design. The suggestion is recognised by address, which requires
        // phuongAnThietKe() to give the same stored table on each call.
        if (option.baoCaoKtkt() || &option == out.goiY || (option.coFeed() && !d.coCongNghe)) {
            continue;
        }
        out.phuongAn.push_back(&option);
    }
    return out;
}

std::vector<std::string> ghiChuChiPhiThietKe(const PhuongAnThietKe& p)
{
    // A one-step option returns its own two notes; the notes below concern options with a separate
    // design stage.
    if (p.baoCaoKtkt()) {
        return {
            "Chi phí lập Báo cáo kinh tế - kỹ thuật: Bảng 2.4 (tổng mức không quá 40 tỷ), Bảng 2.5 "
            "(sửa chữa bảo trì nhóm C), Bảng 2.6 (nạo vét duy tu luồng); tối thiểu 5.000.000 đồng.",
            "Không tính riêng chi phí thiết kế bản vẽ thi công: thiết kế này là một phần của Báo "
            "cáo kinh tế - kỹ thuật (khoản 1 Điều 25 Luật). Thông tư 38 không ghi thẳng, đối "
            "chiếu khi lập."};
    }
    std::vector<std::string> out;
    out.emplace_back(p.coKyThuat()
                         ? "Thiết kế kỹ thuật tra Bảng 2.7, 2.9, 2.11, 2.13, 2.15; thiết kế bản vẽ "
                           "thi công bằng 55% định mức đó (công nghiệp 60%)."
                         : "Thiết kế bản vẽ thi công tra bảng công trình không yêu cầu thiết kế kỹ "
                           "thuật: Bảng 2.8, 2.10, 2.12, 2.14, 2.16.");
    // The empty test must come first, since front() on an empty list is undefined. The step text
    // is compared exactly, so rewording it in the option table would make this note appear for
    // options that start with the basic design.
    if (p.buoc.empty() || p.buoc.front() != "thiết kế cơ sở") {
        out.emplace_back(
            "FEED hoặc thiết kế kỹ thuật thay thiết kế cơ sở: chi phí lập Báo cáo nghiên "
            "cứu khả thi (Bảng 2.3) điều chỉnh hệ số 0,6; thẩm tra Báo cáo nghiên cứu "
            "khả thi (Bảng 2.18) hệ số k1 = 0,6.");
    }
    if (p.coFeed()) {
        out.emplace_back(
            "Chi phí thiết kế FEED bằng 70% chi phí thiết kế kỹ thuật; phần mềm chưa có "
            "dòng riêng, gõ giá trị ở khoản chi phí khác.");
    }
    return out;
}

}  // namespace velor
