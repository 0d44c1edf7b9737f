/*
 * Compares the chosen cost codes with each other and with the project's design option and returns
 * the findings as warnings. phuongAnDangDung recognises the option from the stored record;
 * canhBaoChiPhi then runs either the checks of that option or, without one, the general checks,
 * and in both cases the overlap checks last. A Checks object collects the warnings in the order in
 * which they are found. The options are built once and handed out by pointer or span into a static
 * list.
 */
#include "core/costs/canh_bao_chi_phi.h"

#include <algorithm>

#include "core/costs/danh_muc_tmdt.h"
#include "core/costs/tong_muc.h"
#include "core/number/number_text.h"

namespace velor {
namespace {

// Short names that are spliced into the basis texts below.
constexpr std::string_view kQ = "NĐ 217/2026";
constexpr std::string_view kL = "Luật Xây dựng 2025";
constexpr std::string_view kR = "Phụ lục VIII Thông tư 38/2026/TT-BXD";
constexpr std::string_view kBasisReport = "Khoản 2, 3 Điều 27 Nghị định 217/2026/NĐ-CP";

// The pieces may be views of temporary strings such as the result of shortName: those live until
// the end of the full expression, and the text is copied before then.
std::string cat(std::initializer_list<std::string_view> parts)
{
    std::string out;
    for (const std::string_view p : parts) {
        out += p;
    }
    return out;
}

// The digit that opens each code equals the number of steps. The step wording is more than display
// text: coKyThuat and coFeed search for it, and nhan builds from it the label that stored records
// are matched against, so a change of wording must be made in those places too and stops old
// labels from matching.
std::vector<PhuongAnThietKe> options()
{
    constexpr std::string_view bvtc = "thiết kế bản vẽ thi công";
    constexpr std::string_view cs = "thiết kế cơ sở";
    constexpr std::string_view feed = "thiết kế FEED";
    constexpr std::string_view kt = "thiết kế kỹ thuật";
    return {
        {"1b",
         {bvtc},
         cat({"điểm a khoản 3 Điều 16 ", kQ, "; khoản 1 Điều 19, khoản 1 Điều 25 ", kL})},
        {"2b-cs", {cs, bvtc}, cat({"điểm b khoản 3 Điều 16 ", kQ, "; khoản 3 Điều 24 ", kL})},
        {"2b-feed",
         {feed, bvtc},
         cat({"điểm b khoản 3 Điều 16, khoản 1 Điều 21 ", kQ, "; khoản 4 Điều 24 ", kL})},
        {"2b-kt",
         {kt, bvtc},
         cat({"điểm b khoản 3 Điều 16, khoản 6 Điều 22 ", kQ, "; khoản 4 Điều 24 ", kL})},
        {"3b-cs-kt", {cs, kt, bvtc}, cat({"điểm c khoản 3 Điều 16 ", kQ})},
        {"3b-cs-feed", {cs, feed, bvtc}, cat({"điểm c khoản 3 Điều 16, khoản 1 Điều 21 ", kQ})},
        {"3b-feed-kt",
         {feed, kt, bvtc},
         cat({"điểm c khoản 3 Điều 16, khoản 1 Điều 21 ", kQ, "; khoản 4 Điều 24 ", kL})},
    };
}

std::string shortName(std::string_view code)
{
    const KhoanTmdt* k = timKhoanTmdt(code);
    // A code unknown to the catalogue appears as itself, so a warning never has an empty name.
    return k != nullptr ? tenNgan(*k) : std::string(code);
}

std::string capitalFirst(std::string text)
{
    // Every basis starts with a lower-case "đ": its capital is "Đ".
    if (text.starts_with("điểm")) {
        // The letter takes two bytes in UTF-8, so the whole sequence is replaced and not a single
        // char.
        text.replace(0, std::string_view("đ").size(), "Đ");
    }
    return text;
}

// Holds references to the choice and the coefficients, so it must not outlive them; canhBaoChiPhi
// uses it as a local and moves out the result.
class Checks {
public:
    Checks(const std::vector<std::string>& chosen, const json::Value& heSo)
        : chosen_(chosen), heSo_(heSo)
    {
    }

    bool on(std::string_view code) const
    {
        return std::find(chosen_.begin(), chosen_.end(), code) != chosen_.end();
    }

    void add(std::vector<std::string> codes, std::string basis, std::string text,
             bool reminder = false)
    {
        out.push_back({std::move(codes), std::move(basis), std::move(text), reminder});
    }

    // Used when no design option is known: it can only find codes that contradict each other, not
    // say which report the project should have.
    void general()
    {
        std::vector<std::string> reports;
        for (const char* code : {"bcktkt-2.4", "bcktkt-2.5", "bcktkt-2.6"}) {
            if (on(code)) {
                reports.emplace_back(code);
            }
        }
        // Several economic-technical reports without a feasibility study are left to overlaps().
        if (on("bc-kha-thi") && !reports.empty()) {
            // The feasibility study goes first, followed by each report that is on, so the warning
            // carries both sides of the conflict.
            reports.insert(reports.begin(), "bc-kha-thi");
            add(reports, std::string(kBasisReport),
                "Đang bật cả lập báo cáo nghiên cứu khả thi và lập báo cáo kinh tế - kỹ thuật: dự "
                "án chỉ lập một trong hai báo cáo.");
        }
        if (on("tham-tra-kt") && on("tham-tra-bcktkt")) {
            add({"tham-tra-kt", "tham-tra-bcktkt"}, std::string(kBasisReport),
                "Đang bật thẩm tra của cả báo cáo nghiên cứu khả thi và báo cáo kinh tế - kỹ "
                "thuật: dự án chỉ lập một trong hai báo cáo.");
        }
        if (on("tham-dinh-bcnckt") && on("tham-dinh-bcktkt")) {
            add({"tham-dinh-bcnckt", "tham-dinh-bcktkt"}, std::string(kBasisReport),
                "Đang bật thẩm định của cả báo cáo nghiên cứu khả thi và báo cáo kinh tế - kỹ "
                "thuật: dự án chỉ lập một trong hai báo cáo.");
        }
        // Drawings without a technical design exclude both the technical design and the drawings
        // that follow one; either of them is enough for the warning.
        if (on("thiet-ke-bvtc") && (on("thiet-ke-kt") || on("thiet-ke-bvtc-3b"))) {
            std::vector<std::string> codes = {"thiet-ke-bvtc"};
            std::string others;
            for (const char* code : {"thiet-ke-kt", "thiet-ke-bvtc-3b"}) {
                if (on(code)) {
                    codes.emplace_back(code);
                    // Names only what is on: one cost stands alone, two are joined as "A và B".
                    others += (others.empty() ? "" : " và ") + shortName(code);
                }
            }
            add(codes, cat({"Mục 3.11 đến 3.15 ", kR}),
                shortName("thiet-ke-bvtc") +
                    " chỉ dùng cho công trình không yêu cầu thiết kế kỹ thuật, đang bật cùng " +
                    others + ".");
        }
        if (on("thiet-ke-bvtc-3b") && !on("thiet-ke-kt")) {
            // The cost that is off is listed as well, since the warning concerns the pair.
            add({"thiet-ke-bvtc-3b", "thiet-ke-kt"}, cat({"Mục 3.11 đến 3.15 ", kR}),
                "Đang bật " + shortName("thiet-ke-bvtc-3b") + " nhưng chưa bật " +
                    shortName("thiet-ke-kt") + ".");
        }
    }

    // Compares the choice with one option in both directions: costs that are on but do not belong
    // to it, and costs it needs that are off.
    void option(const PhuongAnThietKe& p)
    {
        // The phrase reused in the messages; for "2b-cs" it reads "thiết kế 2 bước (Báo cáo nghiên
        // cứu khả thi)".
        const std::string o = cat(
            {"thiết kế ", std::to_string(p.buoc.size()), " bước (",
             p.baoCaoKtkt() ? "Báo cáo kinh tế - kỹ thuật" : "Báo cáo nghiên cứu khả thi", ")"});
        const std::string basis = capitalFirst(p.canCu);
        // Warns only when the code is on, so it can be called for every cost the option rules out.
        const auto notFitting = [&](std::string_view code, std::string_view reason) {
            if (on(code)) {
                add({std::string(code)}, basis,
                    cat({"Đang bật ", shortName(code), ", không hợp ", o, ": ", reason, "."}));
            }
        };
        // The counterpart of notFitting: it warns when the code is off.
        const auto needed = [&](std::string_view code) {
            if (!on(code)) {
                add({std::string(code)}, basis,
                    cat({"Chưa bật ", shortName(code), ", cần cho ", o, "."}));
            }
        };
        if (p.baoCaoKtkt()) {
            // Any one of the three reports will do, so a single warning names all of them and only
            // when none is on. More than one is a matter for overlaps().
            if (!on("bcktkt-2.4") && !on("bcktkt-2.5") && !on("bcktkt-2.6")) {
                add({"bcktkt-2.4", "bcktkt-2.5", "bcktkt-2.6"}, basis,
                    cat({"Chưa bật Chi phí lập báo cáo kinh tế - kỹ thuật (Bảng 2.4, 2.5 hoặc "
                         "2.6), "
                         "cần cho ",
                         o, "."}));
            }
            notFitting("bc-kha-thi",
                       "dùng lập báo cáo kinh tế - kỹ thuật (Bảng 2.4, 2.5 hoặc 2.6)");
            notFitting("tham-tra-kt",
                       "dùng thẩm tra báo cáo kinh tế - kỹ thuật (Bảng 2.19 + Bảng 2.20)");
            notFitting("tham-dinh-bcnckt", "dùng thẩm định báo cáo kinh tế - kỹ thuật");
            // Worded as a possible double count to be checked, not as a misfit, so it does not go
            // through notFitting.
            if (on("thiet-ke-bvtc")) {
                add({"thiet-ke-bvtc"}, basis,
                    cat({"Đang bật ", shortName("thiet-ke-bvtc"),
                         ": thiết kế này là một phần của Báo cáo kinh tế - kỹ thuật, có thể tính "
                         "hai "
                         "lần. Thông tư 38 không ghi thẳng, cần đối chiếu."}));
            }
        } else {
            needed("bc-kha-thi");
            for (const char* code : {"bcktkt-2.4", "bcktkt-2.5", "bcktkt-2.6"}) {
                notFitting(code, "dùng lập báo cáo nghiên cứu khả thi (Bảng 2.3)");
            }
            notFitting("tham-tra-bcktkt", "dùng thẩm tra báo cáo nghiên cứu khả thi (Bảng 2.18)");
            notFitting("tham-dinh-bcktkt", "dùng thẩm định báo cáo nghiên cứu khả thi");
            // With a technical design step the drawings are charged as the cost that follows it,
            // so both costs are needed and the stand-alone drawings do not fit.
            if (p.coKyThuat()) {
                needed("thiet-ke-kt");
                needed("thiet-ke-bvtc-3b");
                notFitting("thiet-ke-bvtc",
                           "có thiết kế kỹ thuật thì dùng khoản bản vẽ thi công sau thiết kế kỹ "
                           "thuật (55%, công nghiệp 60%)");
            } else {
                needed("thiet-ke-bvtc");
            }
        }
        // Kept outside the branches above because it holds for the one-step option as well as for
        // feasibility options without a technical step.
        if (!p.coKyThuat()) {
            notFitting("thiet-ke-kt", "phương án này không có bước thiết kế kỹ thuật");
            notFitting("thiet-ke-bvtc-3b", "phương án này không có bước thiết kế kỹ thuật");
        }
        // Does not depend on the choice: the option alone triggers it. It has no code to point at,
        // so the list is empty and the entry is marked as a reminder.
        if (p.coFeed()) {
            add({}, std::string(kR),
                "Bảng chưa có dòng Chi phí thiết kế FEED (70% chi phí thiết kế kỹ thuật): tự thêm "
                "giá trị này.",
                true);
        }
    }

    // These checks need no design option, which is why they run after either of the other two.
    void overlaps()
    {
        std::vector<std::string> reports;
        for (const char* code : {"bcktkt-2.4", "bcktkt-2.5", "bcktkt-2.6"}) {
            if (on(code)) {
                reports.emplace_back(code);
            }
        }
        if (reports.size() > 1) {
            // Counted before the call because the arguments may be evaluated in any order, and the
            // list could already have been moved away.
            const std::size_t n = reports.size();
            add(std::move(reports), cat({"Bảng 2.4, 2.5, 2.6 ", kR}),
                cat({"Đang bật ", std::to_string(n),
                     " khoản lập báo cáo kinh tế - kỹ thuật: mỗi bảng dùng cho một loại dự án, chỉ "
                     "chọn một."}));
        }
        // The combined review already contains the reviews of design and estimate, so either of
        // those beside it is counted twice.
        if (on("tham-tra-bcktkt") && (on("tham-tra-tk") || on("tham-tra-dt"))) {
            std::vector<std::string> codes = {"tham-tra-bcktkt"};
            std::string others;
            for (const char* code : {"tham-tra-tk", "tham-tra-dt"}) {
                if (on(code)) {
                    codes.emplace_back(code);
                    others += (others.empty() ? "" : " và ") + shortName(code);
                }
            }
            add(codes, cat({"Bảng 2.19, 2.20 ", kR}),
                "Tính trùng thẩm tra: " + shortName("tham-tra-bcktkt") +
                    " đã gồm thẩm tra thiết kế và dự toán (nhân 1,2), đang bật thêm " + others +
                    ".");
        }
        // Each pair is a consultant's review and the appraisal of the same report; the rule
        // applies only when both are paid for.
        for (const auto& [review, appraisal] : {std::pair{"tham-tra-kt", "tham-dinh-bcnckt"},
                                                std::pair{"tham-tra-bcktkt", "tham-dinh-bcktkt"}}) {
            if (!on(review) || !on(appraisal)) {
                continue;
            }
            const KhoanTmdt* k = timKhoanTmdt(appraisal);
            // A typed coefficient takes precedence over the catalogue's. The argument of value_or
            // is evaluated even when a typed one exists, so both appraisal codes must stay in the
            // catalogue with a canonical coefficient.
            const Decimal coefficient =
                BanGhiTmdt::so(heSo_, appraisal).value_or(*Decimal::fromCanonical(k->heSo));
            // Exactly 0.15 is the reduced rate and passes; a coefficient of 1 gives the warning.
            if (coefficient > *Decimal::fromCanonical("0.15")) {
                add({review, appraisal}, cat({"Mục 4.6 ", kR}),
                    "Đang bật cả " + shortName(review) + " và " + shortName(appraisal) +
                        " với hệ số " + formatNumber(coefficient.roundPlaces(4), 4) +
                        ": đã thuê tư vấn thẩm tra thì chi phí thẩm định bằng 15% chi phí thẩm "
                        "tra (hệ số 0,15).");
            }
        }
    }

    std::vector<CanhBaoChiPhi> out;

private:
    const std::vector<std::string>& chosen_;
    const json::Value& heSo_;
};

}  // namespace

// The result is also a key: phuongAnDangDung compares it with the stored label character for
// character.
std::string PhuongAnThietKe::nhan() const
{
    std::string steps;
    for (const std::string_view step : buoc) {
        steps += (steps.empty() ? "" : ", ") + std::string(step);
    }
    return cat({"Thiết kế ", std::to_string(buoc.size()), " bước (", steps, ")"});
}

bool PhuongAnThietKe::coKyThuat() const
{
    return std::find(buoc.begin(), buoc.end(), "thiết kế kỹ thuật") != buoc.end();
}

bool PhuongAnThietKe::coFeed() const
{
    return std::find(buoc.begin(), buoc.end(), "thiết kế FEED") != buoc.end();
}

std::span<const PhuongAnThietKe> phuongAnThietKe()
{
    // Built on first use and never changed, so a pointer to an option stays valid and can be kept.
    static const std::vector<PhuongAnThietKe> all = options();
    return all;
}

const PhuongAnThietKe* phuongAnDangDung(const json::Value& tmdt)
{
    const std::string_view label = tmdt.get("loaiThietKe").stringOr();
    for (const PhuongAnThietKe& p : phuongAnThietKe()) {
        // An empty label is skipped, and the code is tried next. The label is tested against all
        // options first, so it wins when the two disagree.
        if (!label.empty() && p.nhan() == label) {
            return &p;
        }
    }
    const std::string_view code = tmdt.get("traThietKe").get("phuongAn").stringOr();
    for (const PhuongAnThietKe& p : phuongAnThietKe()) {
        if (p.ma == code) {
            return &p;
        }
    }
    return nullptr;
}

std::vector<CanhBaoChiPhi> canhBaoChiPhi(const std::vector<std::string>& chon,
                                         const PhuongAnThietKe* phuongAn, const json::Value& heSo)
{
    Checks checks(chon, heSo);
    if (phuongAn != nullptr) {
        checks.option(*phuongAn);
    } else {
        checks.general();
    }
    checks.overlaps();
    // A member is not moved implicitly on return; without the explicit move the whole list would
    // be copied.
    return std::move(checks.out);
}

}  // namespace velor
