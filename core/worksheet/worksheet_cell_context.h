#pragma once

// The cell context of the worksheet: what "{" row id "!" column key "}" means in a typed text.

#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/document/json_value.h"
#include "core/formula/cell_context.h"
#include "core/worksheet/ket_qua.h"
#include "core/worksheet/prepared_rows.h"

namespace velor {

inline constexpr std::string_view kRefFailure = "#REF!";
inline constexpr std::string_view kRangeColumnFailure = "vùng ô phải nằm trong một cột";
inline constexpr std::string_view kCircularFailure = "tham chiếu vòng";
// Nested evaluations a reference may open; the next one fails as circular.
inline constexpr int kMaxNestedLevels = 40;

// Previous values worked out only when first read: the starting values of the rows that can
// change, which most often no text reads before the rows are computed again.
class GiaTriChoDoc {
public:
    virtual void chuanBi(std::size_t position) const = 0;  // the row's previous value
    virtual void chuanBiTong() const = 0;                  // the previous work item total

protected:
    ~GiaTriChoDoc() = default;
};

// The results of the previous pass. Rows whose numbers cannot change between passes have one
// result for all of them; the previous values of the rows that can change are kept apart.
struct KetQuaLuotTruoc {
    std::span<const KetQuaDong> dong;     // per row
    std::span<const std::uint32_t> oTam;  // per row: 1 + index into `doi`, or 0 (may be empty)
    std::span<const KetQuaDong> doi;
    BaNhom tong;
    const GiaTriChoDoc* choDoc = nullptr;  // fills `doi` and `tong` when read, if set

    const KetQuaDong& at(std::size_t position) const
    {
        const std::uint32_t slot = oTam.empty() ? 0 : oTam[position];
        if (slot == 0) {
            return dong[position];
        }
        if (choDoc != nullptr) {
            choDoc->chuanBi(position);
        }
        return doi[slot - 1];
    }
    const BaNhom& tongTruoc() const
    {
        if (choDoc != nullptr) {
            choDoc->chuanBiTong();
        }
        return tong;
    }
    // The row's result may still change from pass to pass.
    bool doiTheoLuot(std::size_t position) const { return !oTam.empty() && oTam[position] != 0; }
};

// Reads the results of the previous pass (quantities, unit costs, amounts, the work item total)
// and evaluates the typed texts of other cells with itself. Each referenced text is evaluated once
// per context, however often it is named (again once a row read by it became final). Texts
// that refer to each other in a circle (found as they are entered) are cut: every text of the
// circle fails with "tham chiếu vòng", so it has no value and a text naming one of them has none
// either. Not for use by several threads at once.
class NguCanhBangTinh final : public CellContext {
public:
    // Everything is borrowed and must outlive the context; `previous` has one result per row.
    NguCanhBangTinh(const BangDong& rows, const KetQuaLuotTruoc& previous);

    Result<std::optional<Decimal>> cellValue(std::string_view reference) const override;
    Result<std::vector<Decimal>> rangeValues(std::string_view first,
                                             std::string_view last) const override;

    // Some text evaluated so far was cut as part of a circle.
    bool coVong() const { return circle_; }
    // Some evaluation went deeper than kMaxNestedLevels: what the texts on the way got depends on
    // where the evaluation started.
    bool catSau() const { return cutDeep_; }

    // For a context kept over several passes, called when `previous` holds a new pass: texts that
    // read a result of the previous pass that may still change (directly or through other texts)
    // are evaluated afresh; the others keep their values.
    void startPass() const;
    // Whether what was evaluated since the last call met a text of a circle, or a text that read
    // one; resets. Called after each row, it tells the rows whose values a circle took.
    bool takeTouchedCircle() const;
    // Whether what was evaluated since the last call read such a result; resets.
    bool takeReadsPrevious() const;
    // Called when a row's result becomes final in a pass, which changes what texts read of it:
    // the texts that read a result still changing are evaluated afresh when read again, so that
    // what a row gets depends on its own place in the pass, never on which row read them first.
    void dongXong() const;

private:
    // One referenced text: where it is and how its evaluation went. The circles are the strongly
    // connected parts of the references, found by Tarjan's walk while the texts evaluate.
    struct Text {
        std::string column;
        std::uint32_t position = 0;  // its row
        std::uint32_t order = 0;     // when it was entered
        std::uint32_t low = 0;       // the earliest open text it reaches
        bool open = true;            // its circle, if any, is not closed yet
        bool namesItself = false;
        bool circular = false;
        bool readsPrevious = false;
        bool touchesCircle = false;  // it read a text of a circle, or one that did
        std::optional<Decimal> value;
    };
    struct Key {
        std::size_t position;
        std::string_view column;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    Result<std::optional<Decimal>> valueAt(std::size_t position, std::string_view column) const;
    // The value of the text `textOf()` gives, the field `column` of the row at `position`.
    template <typename TextOf>
    Result<std::optional<Decimal>> nested(std::size_t position, std::string_view column,
                                          TextOf textOf) const;
    Result<std::optional<Decimal>> known(std::uint32_t id) const;
    void close(std::uint32_t id) const;
    void notePrevious() const;
    void noteCircle() const;

    const BangDong& rows_;
    const KetQuaLuotTruoc& previous_;
    mutable std::deque<Text> texts_;  // a deque, so that the keys' column views stay valid
    mutable std::unordered_map<Key, std::uint32_t, KeyHash> seen_;
    mutable std::vector<std::uint32_t> entered_;  // texts being evaluated, outermost first
    mutable std::vector<std::uint32_t> walk_;     // texts whose circle is not closed yet
    mutable bool circle_ = false;
    mutable bool touchedCircle_ = false;
    mutable std::vector<std::uint32_t> readPreviousTexts_;  // since dongXong
    mutable bool cutDeep_ = false;
    mutable bool readPrevious_ = false;
};

// The worksheet's cell context over the rows and a result computed earlier (matched by row id).
std::unique_ptr<CellContext> cellContext(const json::Array& rows, const KetQuaHangMuc& previous);

}  // namespace velor
