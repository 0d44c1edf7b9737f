/*
 * Holds the fixed catalog of consultancy, other and contingency cost lines of an investment total,
 * and answers lookups on it. Each line is data only: the key of its cost base, the source of its
 * rate, a factor, bounds and notes; no amount is computed here. catalog() builds the lines by
 * nesting small helpers that take a line by value, fill some of its fields and return it.
 * danhMucTmdt() runs catalog() once and keeps the result, and the lookup by key returns pointers
 * into that one list. The small predicates classify a line from its base, group or rate source.
 */
#include "core/costs/danh_muc_tmdt.h"

#include <array>
#include <string>

namespace velor {

namespace {

using enum NguonTyLe;

// Formula texts for cachTinh. They only describe the base; the key passed beside them in coSo
// identifies it, so the two must be changed together: this text goes with "xdtb", kXd with "xd",
// kTb with "tb", kDuToan with "goTay".
constexpr std::string_view kXdtb = "(Gxd công trình chính + Gtb) trước thuế x tỷ lệ";
constexpr std::string_view kXd = "Gxd công trình chính trước thuế x tỷ lệ";
constexpr std::string_view kGoiThau = "Dự toán gói thầu XD trước thuế x tỷ lệ";
constexpr std::string_view kTb = "Gtb trước thuế x tỷ lệ";
constexpr std::string_view kKs = "Gks trước thuế x tỷ lệ";
constexpr std::string_view kTmdt = "Tổng mức đầu tư x tỷ lệ";
constexpr std::string_view kDuToan = "Theo dự toán";

// Shared by the two lines whose fees come from "tt27-tk" and "tt27-dt", so an edit here changes
// the note of both.
constexpr std::string_view kCanCuThamDinh =
    "Chỉ khi cơ quan chuyên môn về xây dựng thẩm định. Chủ đầu tư tự thẩm định thì chi phí bằng "
    "80% chi phí thẩm tra, tính vào nguồn chi phí quản lý dự án (Thông tư 38/2026/TT-BXD, Phụ lục "
    "VIII, Bảng 1.1).";

// Suggested factors, each a condition and its value. The values use a decimal comma, while the
// factors given to with() and times() in the catalog use a point. These arrays sit at namespace
// scope because note() receives them as a span, which does not own its elements.
constexpr std::array<HeSoGoiY, 1> kGiam50 = {
    {{"Giảm 50% đến hết 31/12/2026 (Thông tư 64/2025/TT-BTC)", "0,5"}}};
constexpr std::array<HeSoGoiY, 3> kGoiYQuyetToan = {
    {{"Thiết bị từ 50% giá trị trở lên: × 0,7", "0,7"},
     {"Dự án bồi thường, hỗ trợ, tái định cư: × 0,5", "0,5"},
     {"Đã kiểm toán độc lập hoặc Kiểm toán nhà nước toàn bộ: × 0,5", "0,5"}}};
// The same first two reductions as for the settlement check, without the third: that one applies
// when an audit has already been done, so it has no place on the audit line itself.
constexpr std::array<HeSoGoiY, 2> kGoiYKiemToan = {
    {{"Thiết bị từ 50% giá trị trở lên: × 0,7", "0,7"},
     {"Dự án bồi thường, hỗ trợ, tái định cư: × 0,5", "0,5"}}};
// Alternative to the "0.8" set on the two appraisal lines that use it: their notes give 80% of the
// verification cost for self-appraisal and 15% when a consultant is hired.
constexpr std::array<HeSoGoiY, 1> kThueThamTra = {{{"Có thuê tư vấn thẩm tra: 15%", "0,15"}}};

// Starts a line from its required fields. With no source given the line has no rate table; bang1
// and bang2 stay empty when the source alone is enough, as for ThietKeKt. A second table is named
// when a rate draws on two, as "tham-tra-tk" with "tham-tra-dt". The many string parameters share
// one type, so swapped arguments still compile.
KhoanTmdt k(std::string_view ma, std::string_view nhom, std::string_view ten,
            std::string_view cachTinh, std::string_view coSo, NguonTyLe nguon = Khong,
            std::string_view bang1 = {}, std::string_view bang2 = {})
{
    KhoanTmdt out;
    out.ma = ma;
    out.nhom = nhom;
    out.ten = ten;
    out.cachTinh = cachTinh;
    out.coSo = coSo;
    out.nguon = nguon;
    out.bang1 = bang1;
    out.bang2 = bang2;
    return out;
}

// Sets the factor, the lower and upper bounds in đồng and the tax-exempt flag. All four are
// overwritten on each call, so a second call around the first would drop its values. An empty heSo
// means no factor is stated, and an empty optional means no bound on that side: the audit line has
// a minimum of 1,000,000 and no maximum.
KhoanTmdt with(KhoanTmdt in, std::string_view heSo, std::optional<std::int64_t> toiThieu = {},
               std::optional<std::int64_t> toiDa = {}, bool khongThue = false)
{
    in.heSo = heSo;
    in.toiThieu = toiThieu;
    in.toiDa = toiDa;
    in.khongThue = khongThue;
    return in;
}

// Attaches the legal basis or guidance text and, where there are some, the suggested factors.
// Omitting goiY clears the suggestions.
KhoanTmdt note(KhoanTmdt in, std::string_view canCu, std::span<const HeSoGoiY> goiY = {})
{
    in.canCu = canCu;
    in.heSoGoiY = goiY;
    return in;
}

// Marks a line as on by default. The catalog does this for "bcktkt-2.5", "tham-tra-bcktkt" and
// "giam-sat-tc".
KhoanTmdt on(KhoanTmdt in)
{
    in.macDinh = true;
    return in;
}

KhoanTmdt times(KhoanTmdt in, std::string_view nhanBang)
{
    in.nhanBang = nhanBang;
    return in;
}

// Builds the whole list by value. The keys in ma must stay unique, because timKhoanTmdt() stops at
// the first match. A table key is a separate thing from a line key even where they read alike:
// "tham-tra-kt" names a line and also the table used by "tham-dinh-bcnckt".
std::vector<KhoanTmdt> catalog()
{
    // Bounds in whole đồng. The 5 million and 2 million minimums belong to consultancy lines; the
    // 500,000 and 150 million pair limits the state fees, though the settlement line takes only
    // the minimum.
    constexpr std::int64_t kTrieu5 = 5'000'000;
    constexpr std::int64_t kTrieu2 = 2'000'000;
    constexpr std::int64_t kNghin500 = 500'000;
    constexpr std::int64_t kTrieu150 = 150'000'000;
    // Order carries meaning. "hsmt-tv" closes the consultancy group because its formula text
    // refers to the consultancy costs above it, and the contingency lines come last because the
    // first of them is based on the sum of the other costs.
    return {
        k("khao-sat", "Gtv", "Chi phí khảo sát xây dựng",
          "Theo dự toán chi phí khảo sát (giá trị sau thuế)", "goTaySauThue"),
        k("nv-khao-sat", "Gtv", "Chi phí lập nhiệm vụ khảo sát xây dựng", "Gks trước thuế x tỷ lệ",
          "ks"),
        k("de-xuat-cttd", "Gtv",
          "Chi phí lập báo cáo đề xuất chủ trương đầu tư (Bảng 2.1 Thông tư 38/2026/TT-BXD)", kXdtb,
          "xdtb", BangTyLe, "de-xuat-cttd"),
        k("bc-tien-kha-thi", "Gtv",
          "Chi phí lập báo cáo nghiên cứu tiền khả thi (Bảng 2.2 Thông tư 38/2026/TT-BXD)", kXdtb,
          "xdtb", BangTyLe, "bc-tien-kha-thi"),
        k("bc-kha-thi", "Gtv",
          "Chi phí lập báo cáo nghiên cứu khả thi (Bảng 2.3 Thông tư 38/2026/TT-BXD)", kXdtb,
          "xdtb", BangTyLe, "bc-kha-thi"),
        with(k("bcktkt-2.4", "Gtv",
               "Chi phí lập báo cáo kinh tế - kỹ thuật (Bảng 2.4 Thông tư 38/2026/TT-BXD)", kXdtb,
               "xdtb", BangTyLe, "bcktkt-2.4"),
             {}, kTrieu5),
        on(with(k("bcktkt-2.5", "Gtv",
                  "Chi phí lập báo cáo kinh tế - kỹ thuật (Bảng 2.5 Thông tư 38/2026/TT-BXD)", kXd,
                  "xd", BangTyLe, "bcktkt-2.5"),
                {}, kTrieu5)),
        with(k("bcktkt-2.6", "Gtv",
               "Chi phí lập báo cáo kinh tế - kỹ thuật nạo vét duy tu luồng (Bảng 2.6 Thông tư "
               "38/2026/TT-BXD)",
               kXd, "xd", BangTyLe, "bcktkt-2.6"),
             {}, kTrieu5),
        k("thiet-ke-kt", "Gtv",
          "Chi phí thiết kế kỹ thuật (Bảng 2.7, 2.9, 2.11, 2.13, 2.15 Thông tư 38/2026/TT-BXD)",
          kXd, "xd", ThietKeKt),
        k("thiet-ke-bvtc-3b", "Gtv",
          "Chi phí thiết kế bản vẽ thi công sau thiết kế kỹ thuật (55%, công nghiệp 60% định mức "
          "thiết kế kỹ thuật)",
          kXd, "xd", ThietKe3b),
        k("thiet-ke-bvtc", "Gtv",
          "Chi phí thiết kế bản vẽ thi công (Bảng 2.8, 2.10, 2.12, 2.14, 2.16 Thông tư "
          "38/2026/TT-BXD)",
          kXd, "xd", ThietKeBvtc),
        k("tham-tra-tkt", "Gtv",
          "Chi phí thẩm tra báo cáo nghiên cứu tiền khả thi (Bảng 2.17 Thông tư 38/2026/TT-BXD)",
          kXdtb, "xdtb", BangTyLe, "tham-tra-tkt"),
        k("tham-tra-kt", "Gtv",
          "Chi phí thẩm tra báo cáo nghiên cứu khả thi (Bảng 2.18 Thông tư 38/2026/TT-BXD)", kXdtb,
          "xdtb", BangTyLe, "tham-tra-kt"),
        on(with(k("tham-tra-bcktkt", "Gtv",
                  "Chi phí thẩm tra báo cáo kinh tế - kỹ thuật (Bảng 2.19 + Bảng 2.20 Thông tư "
                  "38/2026/TT-BXD)",
                  kXd, "xd", BangTyLe, "tham-tra-tk", "tham-tra-dt"),
                "1.2")),
        with(k("tham-tra-tk", "Gtv",
               "Chi phí thẩm tra thiết kế xây dựng (Bảng 2.19 Thông tư 38/2026/TT-BXD)", kXd, "xd",
               BangTyLe, "tham-tra-tk"),
             {}, kTrieu2),
        with(k("tham-tra-dt", "Gtv",
               "Chi phí thẩm tra dự toán công trình (Bảng 2.20 Thông tư 38/2026/TT-BXD)", kXd, "xd",
               BangTyLe, "tham-tra-dt"),
             {}, kTrieu2),
        k("hsmt-xd", "Gtv",
          "Chi phí lập hồ sơ mời thầu, đánh giá hồ sơ dự thầu thi công xây dựng (Bảng 2.22 Thông "
          "tư 38/2026/TT-BXD)",
          kGoiThau, "goiThauXD", BangTyLe, "hsmt-xd"),
        k("hsmt-tb", "Gtv",
          "Chi phí lập hồ sơ mời thầu, đánh giá hồ sơ dự thầu mua sắm vật tư, thiết bị (Bảng 2.23 "
          "Thông tư 38/2026/TT-BXD)",
          kTb, "tb", BangTyLe, "hsmt-tb"),
        on(k("giam-sat-tc", "Gtv",
             "Chi phí giám sát thi công xây dựng (Bảng 2.24 Thông tư 38/2026/TT-BXD)", kGoiThau,
             "goiThauXD", BangTyLe, "giam-sat-tc")),
        k("giam-sat-tb", "Gtv",
          "Chi phí giám sát lắp đặt thiết bị (Bảng 2.25 Thông tư 38/2026/TT-BXD)", kTb, "tb",
          BangTyLe, "giam-sat-tb"),
        k("giam-sat-ks", "Gtv",
          "Chi phí giám sát công tác khảo sát xây dựng (Bảng 2.26 Thông tư 38/2026/TT-BXD)", kKs,
          "ks", BangTyLe, "giam-sat-ks"),
        k("tv-khac", "Gtv", "Chi phí tư vấn khác", kDuToan, "goTay"),
        k("hsmt-tv", "Gtv",
          "Chi phí lập hồ sơ mời thầu, đánh giá hồ sơ dự thầu tư vấn (Bảng 2.21 Thông tư "
          "38/2026/TT-BXD)",
          "Chi phí tư vấn phía trên trước thuế x tỷ lệ", "tv", BangTyLe, "hsmt-tv"),
        note(k("ra-pha-bom", "Gk", "Chi phí rà phá bom mìn, vật nổ", kDuToan, "goTay"),
             "Điều 6 Nghị định 206/2026/NĐ-CP: lập dự toán theo quy định của Bộ Quốc phòng"),
        note(k("bao-hiem", "Gk",
               "Chi phí bảo hiểm công trình (Phụ lục III Nghị định 67/2023/NĐ-CP, sửa đổi tại Nghị "
               "định 220/2026/NĐ-CP)",
               kXdtb, "xdtb"),
             "Tỷ lệ phí tính bằng ‰ giá trị công trình theo loại, cấp, số tầng hầm (vd. nhà ở cấp "
             "II trở lên không hầm 0,8‰ = 0,08%); doanh nghiệp bảo hiểm được tăng, giảm tối đa "
             "25%. Gõ tỷ lệ % vào ô."),
        note(with(k("tham-dinh-da", "Gk",
                    "Phí thẩm định dự án đầu tư xây dựng (Thông tư 28/2023/TT-BTC)", kTmdt, "tmdt",
                    Phi, "tt28"),
                  "1", kNghin500, kTrieu150, true),
             "Áp dụng khi cơ quan chuyên môn về xây dựng hoặc cơ quan nhà nước thuộc người quyết "
             "định đầu tư thẩm định (khoản 7 Điều 7 Nghị định 206/2026/NĐ-CP). Tối thiểu 500.000 "
             "đồng, tối đa 150 triệu đồng.",
             kGiam50),
        note(with(k("tham-tra-qt", "Gk",
                    "Chi phí thẩm tra, phê duyệt quyết toán (Điều 20 Nghị định 193/2026/NĐ-CP)",
                    kTmdt, "tmdt", QuyetToan, "tham-tra-qt"),
                  "1", kNghin500, {}, true),
             "Điểm c khoản 3 Điều 20 Nghị định 193/2026/NĐ-CP: định mức tối đa, tối thiểu 500.000 "
             "đồng.",
             kGoiYQuyetToan),
        note(
            with(k("kiem-toan", "Gk",
                   "Chi phí kiểm toán độc lập (Điều 20 Nghị định 193/2026/NĐ-CP)", kTmdt, "tmdt",
                   QuyetToan, "kiem-toan"),
                 "1", 1'000'000),
            "Điểm b khoản 3 Điều 20 Nghị định 193/2026/NĐ-CP: định mức tối đa, chưa có thuế GTGT, "
            "tối thiểu 1.000.000 đồng. Bắt buộc với dự án quan trọng quốc gia, nhóm A dùng vốn nhà "
            "nước (Điều 9).",
            kGoiYKiemToan),
        note(with(k("tham-dinh-tk", "Gk",
                    "Phí thẩm định thiết kế xây dựng triển khai sau thiết kế cơ sở (Thông tư "
                    "27/2023/TT-BTC)",
                    kXd, "xd", Phi, "tt27-tk"),
                  "1", kNghin500, kTrieu150, true),
             kCanCuThamDinh, kGiam50),
        note(
            with(k("tham-dinh-dt", "Gk", "Phí thẩm định dự toán xây dựng (Thông tư 27/2023/TT-BTC)",
                   kXd, "xd", Phi, "tt27-dt"),
                 "1", kNghin500, kTrieu150, true),
            kCanCuThamDinh, kGiam50),
        note(
            with(k("pccc", "Gk",
                   "Phí thẩm định phê duyệt thiết kế phòng cháy và chữa cháy (Thông tư "
                   "70/2025/TT-BTC)",
                   "Tổng mức đầu tư trước thuế x tỷ lệ", "tmdtTruoc", Phi, "pccc"),
                 {}, kNghin500, kTrieu150, true),
            "Tổng mức đầu tư trước thuế, không gồm bồi thường, hỗ trợ, tái định cư và tiền sử dụng "
            "đất. Dự án dầu khí, năng lượng, hóa chất thì gõ tỷ lệ của nhóm 2 (0,00664% tới 15 "
            "tỷ)."),
        note(k("atgt", "Gk", "Chi phí đảm bảo an toàn giao thông phục vụ thi công", kDuToan,
               "goTay"),
             "Không có định mức tỷ lệ: lập dự toán theo biện pháp được duyệt. Nhà tạm của hạng mục "
             "này thuộc chi phí xây dựng (Bảng 3.7 Phụ lục III Thông tư 36/2026/TT-BXD)."),
        note(k("kiem-tra-nt", "Gk",
               "Chi phí kiểm tra công tác nghiệm thu của cơ quan nhà nước có thẩm quyền", kDuToan,
               "goTay"),
             "Khoản 5 Điều 25 Nghị định 207/2026/NĐ-CP: chủ đầu tư lập dự toán, thẩm định, phê "
             "duyệt. Thuê tư vấn phục vụ kiểm tra: lập dự toán (mục 1.6 Chương II Phụ lục VIII "
             "Thông tư 38/2026/TT-BXD)."),
        note(
            with(k("tham-dinh-bcnckt", "Gk",
                   "Chi phí thẩm định Báo cáo nghiên cứu khả thi (mục 4.6 Phụ lục VIII Thông tư "
                   "38/2026/TT-BXD)",
                   "Chi phí thẩm tra BCNCKT x hệ số", "xdtb", BangTyLe, "tham-tra-kt"),
                 "0.8", {}, {}, true),
            "Cơ quan chuyên môn trực thuộc người quyết định đầu tư không phải cơ quan nhà nước, "
            "đơn vị sự nghiệp công lập. Tự thẩm định: 80% chi phí thẩm tra (Bảng 2.18); có thuê tư "
            "vấn thẩm tra: 15%.",
            kThueThamTra),
        note(
            times(with(k("tham-dinh-bcktkt", "Gk",
                         "Chi phí thẩm định Báo cáo kinh tế - kỹ thuật (mục 4.6 Phụ lục VIII Thông "
                         "tư 38/2026/TT-BXD)",
                         "Chi phí thẩm tra BCKTKT x hệ số", "xd", BangTyLe, "tham-tra-tk",
                         "tham-tra-dt"),
                       "0.8", {}, {}, true),
                  "1.2"),
            "Cơ quan chuyên môn trực thuộc người quyết định đầu tư không phải cơ quan nhà nước, "
            "đơn vị sự nghiệp công lập. Tự thẩm định: 80% chi phí thẩm tra BCKTKT ((Bảng 2.19 + "
            "2.20) × 1,2); có thuê tư vấn thẩm tra: 15%.",
            kThueThamTra),
        k("k-khac", "Gk", "Chi phí khác", kDuToan, "goTay"),
        k("dp-khoi-luong", "Gdp", "Dự phòng cho yếu tố khối lượng phát sinh",
          "(Gxd+Gtb+Gqlda+Gtv+Gk) sau thuế x tỷ lệ", "sauThue"),
        k("dp-truot-gia", "Gdp", "Dự phòng cho yếu tố trượt giá",
          "Theo bảng chi phí dự phòng trượt giá (giá trị sau thuế)", "goTaySauThue"),
    };
}

// Group keys must equal the nhom strings in the catalog, and follow the same order. The size is
// explicit: an extra entry without raising it does not compile, while raising it alone leaves an
// empty entry.
constexpr std::array<NhomTmdt, 3> kNhom = {{{"Gtv", "Chi phí tư vấn đầu tư xây dựng"},
                                            {"Gk", "Chi phí khác"},
                                            {"Gdp", "Chi phí dự phòng"}}};

constexpr std::array<LoaiTmdt, 5> kLoai = {{
    {"dan-dung", "Công trình dân dụng"},
    {"cong-nghiep", "Công trình công nghiệp"},
    {"giao-thong", "Công trình giao thông"},
    {"nong-nghiep", "Công trình phục vụ nông nghiệp và môi trường"},
    {"ha-tang-ky-thuat", "Công trình hạ tầng kỹ thuật"},
}};

// Same keys in the same order as kCapCot in cap_cong_trinh.h, so a level column index points to
// the same level in both: 2 is "II". Reordering one list alone would break that match.
constexpr std::array<LoaiTmdt, 5> kCap = {{
    {"dac-biet", "Cấp đặc biệt"},
    {"I", "Cấp I"},
    {"II", "Cấp II"},
    {"III", "Cấp III"},
    {"IV", "Cấp IV"},
}};

}  // namespace

// The list is built on the first call and never changed afterwards, so spans and pointers into it
// stay valid until the program's static objects are destroyed. Initialising a local static is
// thread-safe in C++.
std::span<const KhoanTmdt> danhMucTmdt()
{
    static const std::vector<KhoanTmdt> all = catalog();
    return all;
}

// Linear search by exact, case-sensitive key. Returns null for an unknown key, so callers must
// check; a found pointer refers into the shared list and must not be deleted.
const KhoanTmdt* timKhoanTmdt(std::string_view ma)
{
    // The loop must bind by reference: the address of a copy would dangle after the return.
    for (const KhoanTmdt& k : danhMucTmdt()) {
        if (k.ma == ma) {
            return &k;
        }
    }
    return nullptr;
}

std::span<const NhomTmdt> nhomTmdt()
{
    return kNhom;
}

// True when the amount itself is entered rather than worked out from a rate. The two keys differ
// in tax: "goTaySauThue" marks a value already after tax, as for the survey cost.
bool goTay(const KhoanTmdt& k)
{
    return k.coSo == "goTay" || k.coSo == "goTaySauThue";
}

bool duPhong(const KhoanTmdt& k)
{
    return k.nhom == "Gdp";
}

// Not the opposite of goTay(). "nv-khao-sat", "bao-hiem" and "dp-khoi-luong" are false for both:
// they have a base to multiply but no table to supply the rate.
bool coBangTra(const KhoanTmdt& k)
{
    return k.nguon != NguonTyLe::Khong;
}

// Shortens a name by dropping the citation of one circular wherever it occurs, not just at the
// end: "(Bảng 2.3 Thông tư 38/2026/TT-BXD)" becomes "(Bảng 2.3)". Citations of other circulars
// stay. Works on a copy, so the catalog is unchanged.
std::string tenNgan(const KhoanTmdt& k)
{
    std::string name(k.ten);
    // The longer form goes first. If the shorter one were removed before it, a stray " theo" would
    // remain in the name.
    for (const std::string_view suffix :
         {" theo Thông tư 38/2026/TT-BXD", " Thông tư 38/2026/TT-BXD"}) {
        // Searches again from the start after each removal; every pass shortens the string, so the
        // loop ends.
        for (auto at = name.find(suffix); at != std::string::npos; at = name.find(suffix)) {
            name.erase(at, suffix.size());
        }
    }
    return name;
}

std::span<const LoaiTmdt> loaiTmdt()
{
    return kLoai;
}

// Levels reuse the key and name pair type of the works kinds, so the return type does not tell the
// two lists apart.
std::span<const LoaiTmdt> capTmdt()
{
    return kCap;
}

}  // namespace velor
