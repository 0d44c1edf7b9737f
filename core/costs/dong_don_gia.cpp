/*
 * Builds the unit price list of a work item by walking its headings and tasks twice. LineCount
 * goes first: it looks up each task's norm and computed result and counts the lines to come.
 * LineBuilder takes over those lookups, reserves the list once and writes each task, its cost
 * groups with resources and mix components, and its build-up. Both walks must see the same rows,
 * since the second finds a task's lookup by its number. The finished list is kept in a shared memo
 * keyed by the NguonTinh.
 */
#include "core/costs/dong_don_gia.h"

#include "core/costs/dong_chi_phi.h"
#include "core/costs/nguon_tinh.h"
#include "core/document/bo_nho_gan.h"
#include "core/formula/measure.h"
#include "core/number/number_text.h"
#include "core/worksheet/heading_task_walk.h"
#include "core/worksheet/norm_cost.h"
#include "core/worksheet/row_fields.h"
#include "core/worksheet/task_norm.h"
#include "core/worksheet/worksheet_cell_context.h"

namespace velor {
namespace {

// Indexed by the same g as groupIndex, donGia and heSoDinhMuc, so the order must stay in step with
// them.
constexpr std::string_view kGroupNames[3] = {"VL", "NC", "M"};

std::string firstOf(std::string_view a, std::string_view b)
{
    return std::string(a.empty() ? b : a);
}

bool hasGroup(const DinhMuc* norm, std::size_t g)
{
    if (norm == nullptr) {
        return false;
    }
    for (const HaoPhi& line : norm->haoPhi) {
        if (groupIndex(line.nhom) == g) {
            return true;
        }
    }
    return false;
}

// What the list needs of a task besides its row, looked up once.
struct TaskInput {
    DinhMucCongTac norm;
    const KetQuaDong* result = nullptr;
};

// Whether a task shows cost group g: its norm has lines in it or the worksheet priced it.
bool showsGroup(const TaskInput& task, std::size_t g)
{
    // Both walks ask this same question, which keeps the counted and the written lines equal. A
    // task without a norm but with a price of 120 000 in a group still shows that group, as a
    // header alone.
    return hasGroup(task.norm.get(), g) ||
           (task.result != nullptr && !task.result->donGia[g].isZero());
}

// A first walk that looks the tasks up and counts the lines, so that the list is stored once at
// its final size: a reserve guessed per row either maps memory the list never touches or falls
// short and moves every line.
class LineCount {
public:
    explicit LineCount(const NguonTinh& nguon) : nguon_(nguon) {}

    void heading(const json::Object&) { ++lines; }

    void task(const json::Object& row, int)
    {
        TaskInput& task = tasks.emplace_back();
        task.norm = taskNorm(row, nguon_.moiTruong.traMa);
        task.result = nguon_.ketQua ? nguon_.ketQua->kq(textOr(row, "id")) : nullptr;
        // The task line and its build-up are written even when the task has neither norm nor
        // price.
        lines += 1 + kSoDongChiPhi;
        for (std::size_t g = 0; g < 3; ++g) {
            if (showsGroup(task, g)) {
                // A group of three resources, one of them a mix of four components, adds 1 + 3 + 4
                // = 8 lines.
                lines += 1 + (task.norm ? groupLines(*task.norm.get(), g) : 0);
            }
        }
    }

    std::size_t lines = 0;
    std::vector<TaskInput> tasks;  // in the order of the tasks

private:
    static std::size_t groupLines(const DinhMuc& norm, std::size_t g)
    {
        std::size_t count = 0;
        for (const HaoPhi& line : norm.haoPhi) {
            if (groupIndex(line.nhom) == g) {
                count += 1 + line.capPhoi.size();
            }
        }
        return count;
    }

    const NguonTinh& nguon_;
};

class LineBuilder {
public:
    LineBuilder(const NguonTinh& nguon, LineCount&& count)
        : nguon_(nguon), prices_(nguon.moiTruong.gia), nhan_(nhanChiPhi(nguon.tyLe)),
          tasks_(std::move(count.tasks))
    {
        lines_.reserve(count.lines);
    }

    void heading(const json::Object& row)
    {
        DongDonGia d;
        d.loai = LoaiDongDonGia::Nhom;
        d.id = textOr(row, "id");
        d.stt = textOr(row, "sttNhap");
        d.ma = textOr(row, "ma");
        d.ten = textOr(row, "ten");
        lines_.push_back(std::move(d));
    }

    void task(const json::Object& row, int number)
    {
        static const KetQuaDong noResult;
        // Task numbers run from 1 in walking order, so task 3 finds its lookup in tasks_[2].
        const TaskInput& input = tasks_[static_cast<std::size_t>(number - 1)];
        const DinhMucCongTac& norm = input.norm;
        const KetQuaDong& result = input.result != nullptr ? *input.result : noResult;
        DongDonGia d;
        d.loai = LoaiDongDonGia::CongTac;
        d.id = textOr(row, "id");
        d.stt = firstOf(textOr(row, "sttNhap"), std::to_string(number));
        d.ma = textOr(row, "ma");
        d.ten = textOr(row, "ten");
        d.donVi = firstOf(textOr(row, "donVi"), norm ? norm->donVi : std::string_view());
        d.khongCoMa = !norm && coMa(row);
        // Copied out because d is moved into the list before the lines below it need the id.
        const std::string taskId = d.id;
        lines_.push_back(std::move(d));
        for (std::size_t g = 0; g < 3; ++g) {
            if (showsGroup(input, g)) {
                group(row, taskId, norm.get(), g, result.donGia[g]);
            }
        }
        // The build-up starts from the worksheet's group prices, not from the amounts of the
        // resource lines, so the rounding of those amounts does not reach it.
        const ChiPhi chiPhi =
            tinhChiPhi(result.donGia.vl, result.donGia.nc, result.donGia.m, nguon_.tyLe);
        themDongChiPhi(lines_, taskId, chiPhi, nhan_, nguon_.tyLe);
    }

    std::vector<DongDonGia> finish() { return std::move(lines_); }

private:
    void group(const json::Object& row, const std::string& taskId, const DinhMuc* norm,
               std::size_t g, const Decimal& unitPrice)
    {
        DongDonGia header;
        header.loai = LoaiDongDonGia::NhomVT;
        header.id = taskId + ":" + std::string(kGroupNames[g]);
        header.nhom = kGroupNames[g];
        // A project coefficient of 1.1 and a task coefficient of 1.2 show as 1.32.
        header.heSo = nguon_.moiTruong.heSoDinhMuc[g] * taskCoefficient(row, g);
        header.tien = unitPrice;
        lines_.push_back(std::move(header));
        if (norm == nullptr) {
            return;
        }
        Decimal remembered;  // the amounts of the group's priced lines so far
        for (const HaoPhi& entry : norm->haoPhi) {
            if (groupIndex(entry.nhom) == g) {
                resource(row, taskId, entry, remembered);
            }
        }
    }

    // The task's own coefficient as the worksheet read it: a text that refers to cells is read
    // against the worksheet's result.
    Decimal taskCoefficient(const json::Object& row, std::size_t g)
    {
        const std::optional<std::string_view> text = textField(row, "heSo", kGroupKeys[g]);
        const CellContext* context = nullptr;
        if (text && text->find('{') != std::string_view::npos && nguon_.ketQua) {
            // Built when the first coefficient that refers to cells turns up, then kept for the
            // later tasks.
            if (!cells_) {
                cells_ = cellContext(nguon_.rows, *nguon_.ketQua);
            }
            context = cells_.get();
        }
        // An absent or unreadable coefficient counts as 1 and leaves the project's unchanged.
        return numberValue(text, context).value_or(Decimal(1));
    }

    void resource(const json::Object& row, const std::string& taskId, const HaoPhi& entry,
                  Decimal& remembered)
    {
        DongDonGia d;
        d.loai = LoaiDongDonGia::VatTu;
        d.id = taskId + ":" + std::string(entry.khoaHaoPhi());
        d.nhom = entry.nhom;
        d.ma = entry.maVatTu;
        d.ten = entry.ten;
        d.donVi = entry.donVi;
        d.muc = mucHieuLuc(row, entry);
        d.phanTram = entry.phanTram;
        const Decimal rate = canonicalOr(d.muc, Decimal());
        // A percentage line takes its share of the priced lines before it in the group: after
        // amounts of 100 000 and 50 000, a rate of 2 gives 3 000. Its own amount is not
        // remembered, so a second percentage line has the same base. With nothing priced before
        // it, it stays without an amount.
        if (entry.phanTram) {
            if (!remembered.isZero()) {
                d.thanhTien = roundPlaces(remembered * rate / Decimal(100), 0);
            }
        } else {
            d.gia = prices_.giaDong(entry);
            // Without a price the line has no amount and adds nothing to the percentage base. A
            // rate of 1.025 at 1 850 gives 1 896.25, and the rounded 1 896 is what is remembered.
            if (d.gia) {
                d.thanhTien = roundPlaces(rate * *d.gia, 0);
                remembered += *d.thanhTien;
            }
        }
        // Both are taken before d is moved away, for the component lines that follow.
        const std::string lineId = d.id;
        const std::string mixCode = d.ma;
        lines_.push_back(std::move(d));
        for (const HaoPhi& part : entry.capPhoi) {
            DongDonGia c;
            c.loai = LoaiDongDonGia::CapPhoi;
            c.id = lineId + ":" + std::string(part.khoaHaoPhi());
            c.nhom = "VL";
            c.maVua = mixCode;
            c.ma = part.maVatTu;
            c.ten = part.ten;
            c.donVi = part.donVi;
            c.muc = part.muc;
            // Priced as the mix price is, so that the components add up to it.
            c.gia = nguon_.moiTruong.gia.giaHienTai(part.maVatTu, part.nhom);
            // The amount is for one unit of the mix; the task's own rate of the mix is not applied
            // here.
            if (c.gia) {
                c.thanhTien = roundPlaces(canonicalOr(part.muc, Decimal()) * *c.gia, 0);
            }
            lines_.push_back(std::move(c));
        }
    }

    const NguonTinh& nguon_;
    GiaDongTinh prices_;
    NhanChiPhi nhan_;
    std::unique_ptr<CellContext> cells_;
    std::vector<TaskInput> tasks_;
    std::vector<DongDonGia> lines_;
};

std::vector<DongDonGia> build(const NguonTinh& nguon)
{
    LineCount count(nguon);
    walkHeadingsAndTasks(nguon.rows, count);
    LineBuilder lines(nguon, std::move(count));
    walkHeadingsAndTasks(nguon.rows, lines);
    return lines.finish();
}

}  // namespace

std::shared_ptr<const std::vector<DongDonGia>>
lapDongDonGia(const json::Array& rows, const std::shared_ptr<const KetQuaHangMuc>& ketQua,
              const json::Value& duAn, const TraMa& traMa)
{
    NguonTinh nguon = nguonTinh(rows, ketQua, duAn, traMa);
    return boNhoChung<NguonTinh, std::vector<DongDonGia>>().get(nguon,
                                                                [&] { return build(nguon); });
}

}  // namespace velor
