/*
 * Builds one large JSON text by appending to a single string, section by section: resources, task
 * rows, mixes and sub-codes. The sections share a pseudo-random generator, so the order of the
 * draws, and not just the seed, decides the bytes. The rows record their codes as they are
 * written, and the sub-codes later take their parents from that record. Resource numbers tie the
 * sections together, because rows and mixes refer to resources by keys computed from the same
 * number ranges.
 */
#pragma once

// A norms file of the carried set's size and shape (18 260 rows, 2 641 resources, 413 mixes, about
// 106 000 consumption lines, about 9.6 MB), made from a fixed seed so that every run measures the
// same bytes. Names are built from the vocabulary of real task names, so word queries meet
// realistic numbers of candidates.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velor::bench {

// One object serves for one make(): the seed, the recorded codes and the line count all carry on
// from where they stand, and the text is moved out at the end.
class SyntheticNorms {
public:
    std::string make()
    {
        // Somewhat more than the finished size, so the string does not have to be reallocated and
        // copied while it grows.
        out_.reserve(10'500'000);
        // The names in "cot" give the order of the fields in each row array; rows() has to write
        // its fields in the same order.
        out_ += "{\"dinhDang\":\"tra-cuu-dinh-muc/1\",\"bo\":\"TT38/2026\",\"cot\":[\"ma\",\"ten\","
                "\"donVi\",\"phuLuc\",\"chuong\",\"muc\",\"trangPdf\","
                "\"haoPhi[maVatTu,muc,phanTram?]\",\"ok\"],\n\"vatTu\":{";
        resources();
        out_ += "},\n\"ma\":[\n";
        rows();
        out_ += "],\n\"capPhoi\":{";
        mixes();
        out_ += "},\n\"maCon\":{";
        // Must come after rows(): with no codes recorded, subCodes() would divide by zero when it
        // picks a parent.
        subCodes();
        out_ += "}}\n";
        // A member is not moved implicitly on return; without the move the whole text would be
        // copied.
        return std::move(out_);
    }

    // Zero until make() has run. Counts the consumption entries of the task rows, not the
    // components of mixes.
    std::size_t lines() const { return lines_; }

private:
    static constexpr std::size_t kRows = 18'260;
    static constexpr std::size_t kResources = 2'641;
    static constexpr std::size_t kMixes = 413;
    static constexpr std::size_t kSubCodes = 9'233;

    // A linear congruential step whose unsigned overflow wraps modulo 2^64 by definition, so
    // results do not depend on the platform. The low bits of such a generator repeat quickly, so
    // the top 31 are used. The result lies in 0 to bound - 1, and bound must not be zero.
    std::uint32_t random(std::uint32_t bound)
    {
        seed_ = seed_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>((seed_ >> 33) % bound);
    }

    template <std::size_t N>
    std::string_view pick(const std::array<std::string_view, N>& words)
    {
        return words[random(static_cast<std::uint32_t>(N))];
    }

    // Nothing is escaped, so a value must not contain quotes, backslashes or control characters.
    // The word tables here keep to that.
    void text(std::string_view value)
    {
        out_ += '"';
        out_ += value;
        out_ += '"';
    }

    // Adding 100,000 and dropping the first digit pads the number to five places: 42 gives
    // "V00042" and 2,300 gives "M02300". The limits 2,000 and 2,300 are repeated in resources()
    // and must change together.
    std::string resourceKey(std::size_t k) const
    {
        const char* group = k < 2'000 ? "V" : k < 2'300 ? "N" : "M";
        std::string key = group;
        key += std::to_string(100'000 + k).substr(1);
        return key;
    }

    void resources()
    {
        static constexpr std::array<std::string_view, 12> materials{
            "Xi măng PC30",        "Cát vàng",
            "Đá dăm 1x2",          "Thép tròn đường kính ≤10mm",
            "Gỗ ván khuôn",        "Gạch chỉ 6,5x10,5x22",
            "Nhựa đường",          "Sơn lót",
            "Ống nhựa PVC",        "Dây thép",
            "Vữa bê tông mác 200", "Vật liệu khác"};
        static constexpr std::array<std::string_view, 4> labour{
            "Nhân công bậc 3,0/7", "Nhân công bậc 3,5/7", "Nhân công bậc 4,0/7", "Kỹ sư bậc 3/8"};
        static constexpr std::array<std::string_view, 6> machines{
            "Máy trộn bê tông 250 lít", "Máy đào 1,25 m³", "Ô tô tự đổ 10 tấn",
            "Máy đầm dùi 1,5 kW",       "Cần cẩu 16 tấn",  "Máy khác"};
        for (std::size_t k = 0; k < kResources; ++k) {
            if (k > 0) {
                out_ += ',';
            }
            text(resourceKey(k));
            out_ += ":[";
            std::string name;
            if (k < 2'000) {
                text("VL");
                name = std::string(pick(materials)) + " loại " + std::to_string(k);
            } else if (k < 2'300) {
                text("NC");
                name = std::string(pick(labour)) + " - nhóm " + std::to_string(k % 7);
            } else {
                text("M");
                name = std::string(pick(machines)) + " số " + std::to_string(k);
            }
            out_ += ',';
            text(name);
            out_ += ',';
            text(k < 2'000 ? "m³" : k < 2'300 ? "công" : "ca");
            out_ += ']';
        }
    }

    // Both numbers are drawn even when the fraction goes unused, so each quantity takes two draws.
    // Draws of 47 and 250 give "7.25"; a fraction divisible by 4 leaves a whole number, which can
    // be "0".
    void quantity()
    {
        const std::uint32_t whole = random(400);
        const std::uint32_t fraction = random(1000);
        std::string q = std::to_string(whole % 20);
        if (fraction % 4 != 0) {
            q += '.';
            q += std::to_string(1000 + fraction).substr(1);
            // Stops before the decimal point, because a fraction not divisible by 4 has a nonzero
            // digit.
            while (q.back() == '0') {
                q.pop_back();
            }
        }
        text(q);
    }

    void rows()
    {
        static constexpr std::array<std::string_view, 25> tasks{
            "Bê tông",  "Bê tông cốt thép", "Ván khuôn",  "Cốt thép", "Đào đất",
            "Đắp đất",  "Xây tường",        "Trát tường", "Lát gạch", "Quét vôi",
            "Sơn",      "Lắp dựng",         "Khoan lỗ",   "Đóng cọc", "Ép cọc",
            "Rải thảm", "Làm mặt đường",    "Vận chuyển", "Bốc xếp",  "Thí nghiệm",
            "Khảo sát", "Tháo dỡ",          "Láng nền",   "Lợp mái",  "Lắp đặt ống"};
        static constexpr std::array<std::string_view, 20> objects{
            "móng",    "cột",   "dầm",     "sàn",      "tường",    "mái",        "cầu thang",
            "lanh tô", "giằng", "bể nước", "mương",    "cống",     "kè",         "mặt đường",
            "nền",     "trụ",   "xà",      "ống thép", "ống nhựa", "cọc bê tông"};
        static constexpr std::array<std::string_view, 22> qualifiers{"đá 1x2",
                                                                     "đá 2x4",
                                                                     "đá 4x6",
                                                                     "mác 100",
                                                                     "mác 150",
                                                                     "mác 200",
                                                                     "mác 250",
                                                                     "đường kính ≤10mm",
                                                                     "đường kính ≤18mm",
                                                                     "chiều cao ≤6m",
                                                                     "chiều cao ≤28m",
                                                                     "đất cấp I",
                                                                     "đất cấp II",
                                                                     "đất cấp III",
                                                                     "bằng thủ công",
                                                                     "bằng máy",
                                                                     "vữa xi măng mác 75",
                                                                     "dày 1,5cm",
                                                                     "tiết diện ≤0,1m²",
                                                                     "trong nhà",
                                                                     "ngoài nhà",
                                                                     "độ sâu ≤3m"};
        static constexpr std::array<std::string_view, 8> units{
            "1 m³", "100m³", "1 m²", "100m²", "1 tấn", "1 m", "1 cái", "1 m khoan"};
        static constexpr std::array<std::string_view, 6> appendices{"PL2", "PL2", "PL2",
                                                                    "PL1", "PL3", "PL4"};
        for (std::size_t r = 0; r < kRows; ++r) {
            if (r > 0) {
                out_ += ",\n";
            }
            // Codes as in the book: two letters, then group, sub-group, task and variant digits
            // ("AB.11310"), 700 codes a prefix; a few variants carry a "-1" suffix.
            const std::size_t prefix = r / 700;
            const std::size_t c = r % 700;
            // The first digit of the code also comes from c / 140, so a run of 140 rows shares
            // both that digit and its task name.
            const std::size_t task = (prefix + c / 140) % tasks.size();
            std::string code;
            // The four digits take 5 × 5 × 7 × 4 = 700 combinations, so codes do not repeat within
            // a prefix. Row 1,000 has prefix 1 and c = 300, which gives "AB.31610". The first
            // letter runs A, C, E, moving on after 13 prefixes.
            code += static_cast<char>('A' + (prefix / 13) * 2);
            code += static_cast<char>('A' + prefix % 13);
            code += '.';
            code += std::to_string(1 + c / 140);
            code += std::to_string(1 + (c / 28) % 5);
            code += std::to_string(1 + (c / 4) % 7);
            code += std::to_string(1 + c % 4);
            code += '0';
            if (r % 11 == 5) {
                code += "-1";
            }
            codes_.push_back(code);
            std::string name;
            // A fixed name on one row, independent of the generator. Drawn names have at least
            // three qualifiers, so none of them equals it.
            if (r == 4'321) {
                name = "Bê tông móng, đá 1x2, mác 200";
            } else {
                name = std::string(tasks[task]) + " " + std::string(pick(objects));
                const std::uint32_t extra = 3 + random(4);
                for (std::uint32_t q = 0; q < extra; ++q) {
                    name += ", ";
                    name += pick(qualifiers);
                }
                if (random(2) == 0) {
                    name += ", theo thiết kế, hoàn thiện đúng yêu cầu kỹ thuật";
                }
            }
            out_ += '[';
            text(code);
            out_ += ',';
            text(name);
            out_ += ',';
            text(pick(units));
            out_ += ',';
            // Only codes starting with A use a draw here. PL2 fills three of the six places in the
            // table, so it comes up about half the time.
            text(code[0] == 'A' ? pick(appendices) : code[0] == 'C' ? "PL1" : "PL3");
            out_ += ',';
            text("CHƯƠNG " + std::to_string(1 + r / 600) + ": CÔNG TÁC " +
                 std::string(tasks[task]) +
                 " VÀ CÁC CÔNG TÁC CÓ LIÊN QUAN (ÁP DỤNG CHO CÔNG TRÌNH DÂN DỤNG, CÔNG NGHIỆP)");
            out_ += ',';
            // The first seven characters leave off the closing 0 and any suffix: "AB.31610"
            // becomes "AB.3161".
            text(code.substr(0, 7) + " " + std::string(tasks[task]) +
                 " các loại kết cấu, chiều cao và độ sâu khác nhau");
            out_ += ',';
            out_ += std::to_string(1 + r / 12);
            out_ += ",[";
            // Two to nine lines, plus one for three rows in ten: 5.8 on average, or about 106,000
            // over 18,260 rows.
            const std::uint32_t count = 2 + random(8) + (r % 10 < 3 ? 1 : 0);
            for (std::uint32_t k = 0; k < count; ++k) {
                if (k > 0) {
                    out_ += ',';
                }
                out_ += '[';
                // Only the last line can be a percentage, and the draw is made for that line
                // alone. It then uses the last material, V01999, and carries a third element, the
                // optional phanTram of the header.
                const bool percent = k + 1 == count && random(3) == 0;
                text(resourceKey(percent ? 1'999 : random(static_cast<std::uint32_t>(kResources))));
                out_ += ',';
                quantity();
                if (percent) {
                    out_ += ",1";
                }
                out_ += ']';
                ++lines_;
            }
            out_ += "],";
            // A zero flag on row 3 and every 730 rows after it, 26 rows in all.
            out_ += r % 730 == 3 ? '0' : '1';
            out_ += ']';
        }
    }

    void mixes()
    {
        for (std::size_t m = 0; m < kMixes; ++m) {
            if (m > 0) {
                out_ += ',';
            }
            // Mixes take the material keys from 1,500 to 1,912, while their components are drawn
            // below 1,500, so a mix never contains another mix or itself.
            text(resourceKey(1'500 + m));
            out_ += ":[";
            const std::uint32_t count = 3 + random(4);
            for (std::uint32_t k = 0; k < count; ++k) {
                if (k > 0) {
                    out_ += ',';
                }
                out_ += '[';
                text(resourceKey(random(1'500)));
                out_ += ',';
                quantity();
                out_ += ']';
            }
            out_ += ']';
        }
    }

    void subCodes()
    {
        for (std::size_t s = 0; s < kSubCodes; ++s) {
            if (s > 0) {
                out_ += ',';
            }
            // Steps over every second code. Twice 9,233 is more than 18,260, so the remainder is
            // needed to bring the index back to the start.
            const std::string& parent = codes_[(s * 2) % codes_.size()];
            // Suffixes run from 2 to 6, which keeps them apart from the "-1" that rows() gives to
            // some codes.
            text(parent + "-" + std::to_string(2 + s % 5));
            out_ += ':';
            text(parent);
        }
    }

    std::string out_;
    // Codes in row order, suffix included; filled by rows() and read by subCodes().
    std::vector<std::string> codes_;
    // Changing this start value, or adding a draw anywhere, changes the text that follows.
    std::uint64_t seed_ = 38;
    std::size_t lines_ = 0;
};

}  // namespace velor::bench
