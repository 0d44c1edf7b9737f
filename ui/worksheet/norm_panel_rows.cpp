/*
 * Works out the panel's content in stages: find the selected row, step up to its task, look up the
 * norm, then compute the whole work item and lay out the rows. Each stage that finds nothing
 * returns early with a state and a message. RowsBuilder collects the table rows in the order it is
 * called, so group headings, lines and the total must be fed to it in display order. tomTatDinhMuc
 * condenses the finished content into one line.
 */
#include "ui/worksheet/norm_panel_rows.h"

#include "core/formula/measure.h"
#include "core/number/blanks.h"
#include "core/number/number_text.h"
#include "core/prices/gia_cap_phoi.h"
#include "core/worksheet/compute_work_item.h"
#include "core/worksheet/norm_cost.h"
#include "core/worksheet/row_fields.h"
#include "core/worksheet/task_norm.h"
#include "ui/worksheet/norm_panel_edits.h"

namespace velor::ui {

namespace {

constexpr std::string_view kGroupNames[3] = {"Vật liệu", "Nhân công", "Máy thi công"};
constexpr int kPricePlaces = 4;

std::string money(const std::optional<Decimal>& value)
{
    return formatNumberOrZero(value, 0);
}

std::optional<Decimal> typedPrice(const json::Value& duAn, std::string_view map,
                                  std::string_view key)
{
    // Only a text entry counts as a typed price; any other kind of value gives none.
    const json::Value& text = duAn.get(map).get(key);
    return text.isString() ? numberValue(text.stringOr()) : std::nullopt;
}

bool isProvisionalCode(std::string_view code)
{
    return code.size() >= 2 && (code[0] == 'T' || code[0] == 't') &&
           (code[1] == 'T' || code[1] == 't');
}

// The task a selected row stands for: itself, or for a measurement line the task above it.
std::optional<std::size_t> taskAt(const json::Array& rows, std::size_t at)
{
    // The test comes before the decrement, so the unsigned index reaches 0 without wrapping: from
    // row 2 it visits 2, 1, 0.
    for (std::size_t index = at + 1; index-- > 0;) {
        const LoaiDong kind = loaiDong(objectOf(rows[index]));
        if (kind == LoaiDong::CongTac) {
            return index;
        }
        // Only measurement lines may lie between the selected row and its task; any other kind
        // ends the search without one.
        if (kind != LoaiDong::DienGiai) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// Holds references to the document and the row, so both must outlive it. finish moves the rows out
// and is therefore the last call.
class RowsBuilder {
public:
    RowsBuilder(const json::Value& duAn, const json::Object& row)
        : duAn_(duAn), row_(row), gia_(duAn)
    {
    }

    void line(const HaoPhi& line)
    {
        DongDM item;
        item.loai = LoaiDongDM::HaoPhi;
        item.ma = line.maVatTu;
        item.ten = line.ten;
        item.donVi = line.donVi;
        item.khoa = line.khoaHaoPhi();
        item.haoPhi = mucHieuLuc(row_, line);
        item.haoPhiGoc = line.muc;
        // An override that is not canonical text does not mark the line as changed.
        item.daSua = isCanonical(row_.get("haoPhiSua").get(item.khoa).stringOr());
        item.phanTram = line.phanTram;
        item.capPhoi = !line.capPhoi.empty();
        const Decimal consumption = canonicalOr(item.haoPhi, Decimal());
        // A percentage line has no price of its own. It shows its share of the group in place of
        // an amount and leaves before the price fields are filled.
        if (line.phanTram) {
            item.thanhTien = percentText(item.haoPhi) + "% nhóm";
            rows_.push_back(std::move(item));
            return;
        }
        // A mix is not priced by the user directly; its components carry the entered and announced
        // prices instead.
        if (!item.capPhoi) {
            prices(item, line.maVatTu);
        }
        const std::optional<Decimal> price = giaDongHaoPhi(gia_, line);
        item.giaHienTai = formatNumber(price, kPricePlaces);
        // Without a price the amount stays empty rather than showing 0. With one it is rounded to
        // a whole number: 0.35 × 1201 = 420.35 shows 420.
        if (price) {
            item.thanhTien = money(roundPlaces(consumption * *price, 0));
        }
        rows_.push_back(std::move(item));
        for (const HaoPhi& part : line.capPhoi) {
            component(part);
        }
    }

    // The amount comes from the computed work item and is not added up from the lines listed below
    // it.
    void group(std::size_t g, const Decimal& unitCost)
    {
        DongDM item;
        item.loai = LoaiDongDM::Nhom;
        item.ma = kGroupNames[g];
        item.thanhTien = money(unitCost);
        rows_.push_back(std::move(item));
    }

    void total(const Decimal& unitCost)
    {
        DongDM item;
        item.loai = LoaiDongDM::Tong;
        item.ma = "Đơn giá công tác = VL + NC + Máy (đã nhân hệ số định mức và hệ số công tác)";
        item.thanhTien = money(unitCost);
        rows_.push_back(std::move(item));
    }

    std::vector<DongDM> finish() { return std::move(rows_); }

private:
    void prices(DongDM& item, std::string_view key)
    {
        item.coGia = true;
        item.giaGoc = formatNumber(typedPrice(duAn_, "gia", key), kPricePlaces);
        item.giaThongBao = duAn_.get("giaThongBao").get(key).stringOr();
    }

    void component(const HaoPhi& part)
    {
        DongDM item;
        item.loai = LoaiDongDM::ThanhPhan;
        item.ma = part.maVatTu;
        item.ten = part.ten;
        item.donVi = part.donVi;
        // The component's own quantity, not multiplied by the consumption of the mix line above,
        // so the component amounts do not depend on an override of that line.
        item.haoPhi = part.muc;
        prices(item, part.maVatTu);
        const std::optional<Decimal> price = gia_.giaHienTai(part.maVatTu, part.nhom);
        item.giaHienTai = formatNumber(price, kPricePlaces);
        if (price) {
            item.thanhTien = money(roundPlaces(canonicalOr(part.muc, Decimal()) * *price, 0));
        }
        rows_.push_back(std::move(item));
    }

    const json::Value& duAn_;
    const json::Object& row_;
    GiaDuAn gia_;
    std::vector<DongDM> rows_;
};

// Expects content.ma to be set and trimmed. The order of the cases matters: a provisional code
// gets its own message even while the library is still loading, and a code is called unknown only
// once the library is there.
void describeWithoutNorm(NoiDungDM& content, const json::Value& duAn, const TraMa& traMa)
{
    content.trangThai = NoiDungDM::TrangThai::KhongDinhMuc;
    if (content.ma.empty()) {
        content.ma = "(Chưa có mã)";
        content.thongBao = "Dòng này chưa có mã. Gõ mã hoặc tên công tác ở cột Mã hiệu để tra định "
                           "mức, hoặc gõ đơn giá thẳng vào bảng.";
    } else if (traMa.identity() == nullptr && !isProvisionalCode(content.ma)) {
        // Until the library has arrived no code is known; saying it is missing would mislead.
        content.thongBao = "Đang tải định mức…";
    } else if (isProvisionalCode(content.ma)) {
        content.thongBao =
            "Mã tạm tính. Gõ đơn giá vào cột Đơn giá trên bảng rồi bấm F7 (chuột "
            "phải › Tạo công tác) để tạo vật liệu, nhân công, máy cùng tên công tác.";
    } else {
        content.thongBao = "Mã này không có trong " +
                           std::string(duAn.get("boDinhMuc").stringOr()) +
                           ". Có thể gõ đơn giá thẳng vào bảng.";
    }
}

std::string chapterHead(std::string_view chapter)
{
    // Without a colon, find gives npos and the whole text is kept; "A: B" gives "A".
    const std::size_t colon = chapter.find(':');
    return std::string(trimBlanks(chapter.substr(0, colon)));
}

}  // namespace

NoiDungDM noiDungDinhMuc(const json::Value& duAn, const TraMa& traMa, std::string_view hangMucId,
                         std::string_view dongId)
{
    NoiDungDM content;
    // Set in advance for the two early returns below, which leave the state at ChuaChon.
    content.thongBao = "Chưa chọn công tác.";
    const std::optional<DongTimThay> found = timDong(duAn, hangMucId, dongId);
    if (!found) {
        return content;
    }
    const json::Array& rows = found->dong;
    const std::optional<std::size_t> task = taskAt(rows, found->viTri);
    if (!task) {
        return content;
    }
    const json::Object& row = objectOf(rows[*task]);
    // The id of the task, which differs from dongId when a measurement line is selected; the
    // figures are looked up by it further down.
    content.dongId = textOr(row, "id");
    // Trimmed so that a code made only of blanks is reported as no code.
    content.ma = trimBlanks(textOr(row, "ma"));
    content.ten = textOr(row, "ten");
    const DinhMucCongTac norm = taskNorm(row, traMa);
    if (!norm) {
        describeWithoutNorm(content, duAn, traMa);
        return content;
    }
    content.trangThai = NoiDungDM::TrangThai::CoDinhMuc;
    content.donVi = textOr(row, "donVi");
    // The unit typed in the row wins over the norm's own.
    if (content.donVi.empty()) {
        content.donVi = norm->donVi;
    }
    if (norm.tamTinh()) {
        content.nguon = "Tạm tính › Vật tư tạo từ đơn giá gõ (F7)";
    } else {
        content.nguon = std::string(duAn.get("boDinhMuc").stringOr()) + " › " +
                        std::string(norm->phuLuc) + " › " + chapterHead(norm->chuong) + ", trang " +
                        std::to_string(norm->trangPdf);
    }
    // The whole work item is computed, not just this task. The result must stay in scope while
    // figures is used, since that pointer leads into it.
    const std::shared_ptr<const KetQuaHangMuc> result = computeWorkItem(rows, duAn, traMa);
    const KetQuaDong* figures = result->kq(content.dongId);
    // A task without figures still gets its rows, with default unit costs.
    const BaNhom unitCost = figures != nullptr ? figures->donGia : BaNhom{};
    RowsBuilder builder(duAn, row);
    theoNhom(
        *norm.get(), [&](std::size_t g) { builder.group(g, unitCost[g]); },
        [&](const HaoPhi& line) { builder.line(line); });
    // Adds the unit costs before they are formatted: 420, 300 and 80 give a total of 800.
    builder.total(unitCost.vl + unitCost.nc + unitCost.m);
    content.dong = builder.finish();
    return content;
}

// Unit and source are added only for a task with a norm, because noiDungDinhMuc fills them in no
// other state. An empty unit is left out together with its separator.
std::string tomTatDinhMuc(const NoiDungDM& noiDung)
{
    switch (noiDung.trangThai) {
    case NoiDungDM::TrangThai::ChuaChon:
        return "Bấm vào một công tác trong bảng để xem định mức";
    case NoiDungDM::TrangThai::KhongDinhMuc:
        return noiDung.ma + " " + noiDung.ten;
    case NoiDungDM::TrangThai::CoDinhMuc:
        break;
    }
    std::string text = noiDung.ma + " " + noiDung.ten;
    if (!noiDung.donVi.empty()) {
        text += " · " + noiDung.donVi;
    }
    return text + " · " + noiDung.nguon;
}

}  // namespace velor::ui
