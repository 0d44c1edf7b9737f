#pragma once

// The resource lists: the consumption of a work item (or of the whole project) gathered per
// resource of one group, with the prices the document records for it and the price difference
// against the base price.

#include <array>
#include <cstddef>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/json_value.h"
#include "core/number/decimal.h"
#include "core/prices/gia_hien_tai.h"
#include "core/prices/khop_gia_vl.h"
#include "core/worksheet/consumption_list.h"
#include "core/worksheet/ket_qua.h"
#include "core/worksheet/tra_ma.h"

namespace velor {

// A task that consumes a resource, with what it consumes of it. The task line and the work item
// id live as long as the list that holds this record.
struct CongTacDung {
    const MucHaoPhi* congTac = nullptr;  // the task's line of the consumption list
    std::optional<Decimal> kl;
    std::string_view hangMucId;  // the project lists: the task's work item
    friend bool operator==(const CongTacDung&, const CongTacDung&) = default;
};

// The tasks that consume an entry, kept in the pieces the lists were merged from: a merge shares
// the pieces instead of copying every task. Read as a sequence of CongTacDung values.
class CacCongTac {
public:
    struct Doan {
        std::shared_ptr<const std::vector<CongTacDung>> dong;
        std::string_view hangMucId;  // when not empty, the work item of every task of the piece
    };

    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = CongTacDung;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = CongTacDung;
        Iterator() = default;
        Iterator(const std::vector<Doan>* doan, std::size_t piece, std::size_t at)
            : doan_(doan), piece_(piece), at_(at)
        {
            skipEmpty();
        }
        CongTacDung operator*() const;
        Iterator& operator++()
        {
            ++at_;
            skipEmpty();
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const Iterator& a, const Iterator& b)
        {
            return a.piece_ == b.piece_ && a.at_ == b.at_;
        }

    private:
        void skipEmpty()
        {
            while (doan_ != nullptr && piece_ < doan_->size() &&
                   at_ >= (*doan_)[piece_].dong->size()) {
                ++piece_;
                at_ = 0;
            }
        }
        const std::vector<Doan>* doan_ = nullptr;
        std::size_t piece_ = 0;
        std::size_t at_ = 0;
    };

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    Iterator begin() const { return Iterator(&doan_, 0, 0); }
    Iterator end() const { return Iterator(&doan_, doan_.size(), 0); }
    CongTacDung front() const { return *begin(); }
    CongTacDung operator[](std::size_t k) const;
    const std::vector<Doan>& doan() const { return doan_; }
    void themDoan(Doan piece);

    friend bool operator==(const CacCongTac& a, const CacCongTac& b);

private:
    std::vector<Doan> doan_;
    std::size_t size_ = 0;
};

struct MucVatTu {
    std::string ma;
    std::string ten;
    std::string donVi;
    std::string nhom;  // "VL", "NC", "M"
    bool phanTram = false;
    std::optional<Decimal> kl;  // sum of the consumed quantities (6 places each)
    // The price records of the code (none for a percentage line or an unreadable text).
    std::optional<Decimal> giaGoc;
    std::optional<Decimal> giaThongBao;
    std::optional<Decimal> buGia;  // machines: the supplement; materials: the applied truck freight
    std::optional<Decimal> cuocBo;
    std::optional<Decimal> bocXep;
    std::optional<Decimal> lenCao;
    std::optional<Decimal> giaHienTai;  // the one price rule's current price
    std::optional<Decimal> chenhLech;   // giaHienTai - (giaGoc or 0)
    std::optional<Decimal> tongChenh;   // whole đồng; none when zero or unknown
    std::optional<Decimal> thanhTien;   // project lists: whole đồng
    // Percentage lines: the unrounded sums of rate × the task's preceding amounts and differences.
    Decimal tienPhanTram;
    Decimal chenhPhanTram;
    CacCongTac congTac;
    friend bool operator==(const MucVatTu&, const MucVatTu&) = default;
};

struct DanhSachVatTu {
    // What the records point into: a run of consumption lines (the lists of a run of rows), or
    // the lists merged (a work item's runs, the project's work items). A task line's `stt` is its
    // number within its run of rows, not the worksheet's.
    std::shared_ptr<const std::vector<MucHaoPhi>> dong;
    std::vector<std::shared_ptr<const DanhSachVatTu>> nguon;
    std::vector<std::string> hangMucIds;
    std::vector<MucVatTu> muc;  // non-percentage entries first, then by name (Vietnamese order)
    Decimal tongChenh;
    Decimal thanhTien;  // project lists
    std::size_t size() const { return muc.size(); }
};

struct TuyChonVatTu {
    bool anTamTinh = false;     // skip tasks whose code starts with "TT"
    bool anKhongChenh = false;  // drop entries without difference
    bool anKhoiLuong0 = false;  // drop entries without quantity
    friend bool operator==(const TuyChonVatTu&, const TuyChonVatTu&) = default;
};

// The resource list of one work item for group "VL", "NC" or "M". Memoised on the identity of the
// rows, the computed result, the price records and the lookup; made of the lists of runs of rows,
// each memoised on its rows and its tasks' quantities, so that an edit recomputes one run.
std::shared_ptr<const DanhSachVatTu>
danhSachVatTu(const json::Array& rows, const std::shared_ptr<const KetQuaHangMuc>& ketQua,
              const GiaDuAn& gia, const TraMa& traMa, std::string_view nhom,
              TuyChonVatTu tuyChon = {});

// The list of a work item of the document (its rows computed as the worksheet does).
std::shared_ptr<const DanhSachVatTu> danhSachVatTuHangMuc(const json::Value& duAn,
                                                          const json::Value& hangMuc,
                                                          const TraMa& traMa, std::string_view nhom,
                                                          TuyChonVatTu tuyChon = {});

// The three project lists (VL, NC, M) over every work item, with amounts.
struct VatTuDuAn {
    std::array<DanhSachVatTu, 3> nhom;
};
std::shared_ptr<const VatTuDuAn> vatTuDuAn(const json::Value& duAn, const TraMa& traMa);

// The materials a price table is matched for: per work item in order, the non-percentage
// materials of its list, each code once (its first name and unit).
std::vector<VatLieuCanGia> vatLieuCanGia(const json::Value& duAn, const TraMa& traMa);

}  // namespace velor
