/*
 * Moves the dossier's descriptive data between the project document, the dialog's form and
 * scripts. thongTinNhap reads the document into a ThongTinNhap, datTruongNhap changes that form
 * key by key, and ghiThongTin returns a new document with the form written in. The groups tie
 * these together: nhomCuaTruong maps a field to its slot in the form's nhom flags, and a field
 * whose flag is off is not written. Captions come from two constant tables, picked by the review
 * flag.
 */
#include "core/costs/thong_tin.h"

#include <optional>

#include "core/document/json.h"
#include "core/number/blanks.h"

namespace velor {
namespace {

constexpr NhanHoSo kThietKe{
    "Đơn vị tư vấn thiết kế", "Người lập dự toán",       "Người chủ trì",  "Địa danh, ngày lập",
    "HỒ SƠ DỰ TOÁN",          "THUYẾT MINH LẬP DỰ TOÁN", "I. Căn cứ lập:", "ĐƠN VỊ LẬP"};
constexpr NhanHoSo kThamTra{"Đơn vị tư vấn thẩm tra", "Người thẩm tra",
                            "Chủ trì thẩm tra",       "Địa danh, ngày thẩm tra",
                            "HỒ SƠ DỰ TOÁN THẨM TRA", "THUYẾT MINH DỰ TOÁN THẨM TRA",
                            "I. Căn cứ thẩm tra:",    "ĐƠN VỊ THẨM TRA"};

// The groups' fields are runs of the dialog's order.
const std::span<const std::string_view> kFields(kTruongThongTin);
// The offsets are positions in kTruongThongTin: subspan(5, 2) is diaChiTuVan and dienThoaiTuVan.
// Inserting or reordering fields there shifts the groups without an error. Positions 3, 4, 9 and
// 10 are in no group. The order of the groups matters too, since kNhomHangMuc is index 1 and the
// form's flags use the same indexes.
const std::array<NhomThongTin, 5> kGroups = {{
    {"Dự án", kFields.subspan(0, 1)},
    {"Hạng mục", kFields.subspan(1, 1)},
    {"Gói thầu", kFields.subspan(2, 1)},
    {"Địa chỉ, điện thoại", kFields.subspan(5, 2)},
    {"Giám đốc, chủ trì", kFields.subspan(7, 2)},
}};

std::string trimmed(std::string_view text)
{
    return std::string(trimBlanks(text));
}

// The comparison is case-sensitive after trimming. An empty optional means the text was not
// understood, which the caller has to keep apart from a plain no.
std::optional<bool> yesNo(std::string_view text)
{
    const std::string value = trimmed(text);
    if (value == "co" || value == "có" || value == "true" || value == "1") {
        return true;
    }
    if (value == "khong" || value == "không" || value == "false" || value == "0") {
        return false;
    }
    return std::nullopt;
}

bool isField(std::string_view key)
{
    for (const std::string_view field : kTruongThongTin) {
        if (field == key) {
            return true;
        }
    }
    return false;
}

}  // namespace

const NhanHoSo& nhanHoSo(bool thamTra)
{
    return thamTra ? kThamTra : kThietKe;
}

bool laThamTra(const json::Value& duAn)
{
    return json::getIn(duAn, {"thongTin", "thamTra"}).boolOr(false);
}

std::span<const NhomThongTin, 5> nhomThongTin()
{
    return kGroups;
}

std::size_t nhomCuaTruong(std::string_view truong)
{
    for (std::size_t k = 0; k < kGroups.size(); ++k) {
        for (const std::string_view field : kGroups[k].truong) {
            if (field == truong) {
                return k;
            }
        }
    }
    // One past the last index marks a field outside the groups, so test the result before indexing
    // the nhom flags with it.
    return kGroups.size();
}

std::string tenCacHangMuc(const json::Value& duAn)
{
    std::string out;
    if (const json::Array* items = duAn.get("hangMuc").asArray()) {
        for (const json::Value& item : *items) {
            const std::string name = trimmed(item.get("ten").stringOr());
            if (name.empty()) {
                continue;
            }
            if (!out.empty()) {
                out += "; ";
            }
            out += name;
        }
    }
    return out;
}

bool coDongHangMuc(const json::Value& duAn)
{
    const json::Value& flag = json::getIn(duAn, {"thongTin", "coHangMuc"});
    // A stored flag wins over the count: false hides the line even with three work items.
    if (flag.isBool()) {
        return flag.boolOr(false);
    }
    const json::Array* items = duAn.get("hangMuc").asArray();
    return items != nullptr && items->size() > 1;
}

std::string truongThongTin(const json::Value& duAn, std::string_view truong)
{
    return trimmed(json::getIn(duAn, {"thongTin", truong}).stringOr());
}

ThongTinNhap thongTinNhap(const json::Value& duAn)
{
    ThongTinNhap nhap;
    nhap.ten = std::string(duAn.get("ten").stringOr());
    nhap.diaDiem = std::string(duAn.get("diaDiem").stringOr());
    nhap.thamTra = laThamTra(duAn);
    for (const std::string_view field : kTruongThongTin) {
        std::string text = truongThongTin(duAn, field);
        if (text.empty()) {
            continue;
        }
        if (const std::size_t group = nhomCuaTruong(field); group < kGroups.size()) {
            nhap.nhom.at(group) = true;
        }
        nhap.truong.emplace(std::string(field), std::move(text));
    }
    // This has to follow the loop, which may have switched the group on because hangMuc has text.
    // With coHangMuc false the group ends up off while the text stays in the form.
    nhap.nhom.at(kNhomHangMuc) = coDongHangMuc(duAn);
    return nhap;
}

json::Value ghiThongTin(const json::Value& duAn, const ThongTinNhap& nhap)
{
    json::Value doc = duAn;
    if (const std::string name = trimmed(nhap.ten); !name.empty()) {
        doc = json::setIn(doc, {"ten"}, name);
    }
    const json::Object* root = doc.asObject();
    if (root == nullptr) {
        return duAn;
    }
    if (const std::string site = trimmed(nhap.diaDiem); !site.empty()) {
        doc = root->set("diaDiem", site);
    } else {
        doc = root->erase("diaDiem");
    }
    // thongTin is rebuilt from nothing, so keys other than those added here do not survive a save.
    // coHangMuc is written even when false, after which the number of work items no longer decides
    // the line.
    json::ObjectBuilder info;
    info.add("coHangMuc", nhap.nhom.at(kNhomHangMuc));
    if (nhap.thamTra) {
        info.add("thamTra", true);
    }
    for (const std::string_view field : kTruongThongTin) {
        const std::size_t group = nhomCuaTruong(field);
        // Text of a group that is off is dropped from the document, not just hidden.
        if (group < kGroups.size() && !nhap.nhom.at(group)) {
            continue;
        }
        const auto found = nhap.truong.find(field);
        if (found == nhap.truong.end()) {
            continue;
        }
        if (std::string text = trimmed(found->second); !text.empty()) {
            info.add(field, std::move(text));
        }
    }
    return json::setIn(doc, {"thongTin"}, info.build());
}

std::string datTruongNhap(ThongTinNhap& nhap, std::string_view khoa, std::string_view giaTri)
{
    if (khoa == "ten") {
        nhap.ten = std::string(giaTri);
        return {};
    }
    if (khoa == "diaDiem") {
        nhap.diaDiem = std::string(giaTri);
        return {};
    }
    if (khoa == "thamTra" || khoa == "coHangMuc") {
        const std::optional<bool> flag = yesNo(giaTri);
        if (!flag) {
            return "Giá trị của " + std::string(khoa) +
                   " phải là co hoặc khong: " + std::string(giaTri);
        }
        (khoa == "thamTra" ? nhap.thamTra : nhap.nhom.at(kNhomHangMuc)) = *flag;
        return {};
    }
    if (!isField(khoa)) {
        return "Khóa lạ: " + std::string(khoa);
    }
    std::string text = trimmed(giaTri);
    // Order matters to a script: coHangMuc=khong followed by hangMuc=A leaves the group on, while
    // the reverse leaves it off and ghiThongTin drops the text. An empty value clears the field
    // but does not switch its group off.
    if (const std::size_t group = nhomCuaTruong(khoa); group < kGroups.size() && !text.empty()) {
        nhap.nhom.at(group) = true;
    }
    nhap.truong.insert_or_assign(std::string(khoa), std::move(text));
    return {};
}

}  // namespace velor
