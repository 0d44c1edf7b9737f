// The sheet view's clipboard and text commands: copying, cutting, pasting (with the copied
// formats when the text is the view's own last copy), clearing and restoring the built texts.

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QRandomGenerator>

#include "sheets/overlay_write.h"
#include "sheets/overlays.h"
#include "ui/sheet_view/clipboard_text.h"
#include "ui/sheet_view/luoi_trang.h"

namespace velor::ui {
namespace {

QString qt(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::size_t toSize(int value)
{
    return static_cast<std::size_t>(std::max(0, value));
}

}  // namespace

std::vector<std::vector<std::string>> LuoiTrang::cellTexts(const Vung& range) const
{
    std::vector<std::vector<std::string>> texts;
    for (std::size_t r = range.tren; r <= range.duoi; ++r) {
        std::vector<std::string> row;
        for (std::size_t c = range.trai; c <= range.phai; ++c) {
            const sheets::O& cell = model_->o(r, c);
            // A cell for which biChe holds gives an empty text instead of being left out, so each
            // row has the same number of columns and the block keeps its shape when pasted.
            row.push_back(model_->biChe(r, c) ? std::string() : cell.gt);
        }
        texts.push_back(std::move(row));
    }
    return texts;
}

void LuoiTrang::chep()
{
    if (!oChon()) {
        return;
    }
    // The range includes its last row and column, and is a single cell when no larger block is
    // selected.
    const Vung range = vungHoacO();
    LastCopy copy;
    copy.text = ghepBangChu(cellTexts(range));
    for (std::size_t r = range.tren; r <= range.duoi; ++r) {
        std::vector<sheets::DinhDang> row;
        for (std::size_t c = range.trai; c <= range.phai; ++c) {
            row.push_back(page_->phu.kieu(r, c));
        }
        copy.styles.push_back(std::move(row));
    }
    if (QClipboard* clipboard = QApplication::clipboard()) {
        clipboard->setText(qt(copy.text));
    }
    // Text and styles are kept together so that danChu can tell from the text whether the styles
    // still belong to what is being pasted. The copy is kept even when there is no clipboard, and
    // dan falls back on it.
    lastCopy_ = std::move(copy);
}

std::string LuoiTrang::chepCaBang() const
{
    const sheets::Trang& shown = page_->phu.hien;
    // On an empty page the subtractions below would wrap round to the largest size_t, and the
    // loops would run far past the grid.
    if (shown.soDong() == 0 || model_->soCotTrang() == 0) {
        return {};
    }
    // Stops at the page's own columns, which leaves out the page labels to their right.
    return ghepBangChu(cellTexts(Vung{0, shown.soDong() - 1, 0, model_->soCotTrang() - 1}));
}

void LuoiTrang::cat()
{
    // Copying has to come first, since clearing changes the texts it reads.
    chep();
    xoaChu();
}

// Clears a selection in two ways. Cells with a sua() value are inputs and go through onSuaO one by
// one, while the texts of the others are written over in the document's overlay for this sheet,
// all in one submit.
void LuoiTrang::xoaChu()
{
    if (!oChon()) {
        return;
    }
    const Vung range = vungHoacO();
    std::vector<std::string> inputs;
    std::vector<std::pair<std::string, std::string>> texts;  // address, base text
    for (std::size_t r = range.tren; r <= range.duoi; ++r) {
        for (std::size_t c = range.trai; c <= range.phai; ++c) {
            const sheets::O& cell = model_->o(r, c);
            // Cells that are already empty are passed over, so clearing them leaves no entry in
            // the document.
            if (!model_->gheDuoc(r, c) || !sheets::coNoiDung(cell)) {
                continue;
            }
            if (!cell.sua().empty()) {
                inputs.emplace_back(cell.sua());
            } else {
                texts.emplace_back(diaChi(r, c), baseText(r, c));
            }
        }
    }
    // The lambda refers to local variables, so motBuoc has to call it before returning and must
    // not keep it.
    const auto run = [&] {
        if (!texts.empty()) {
            submit(
                [key = key_, texts](const json::Value& doc) {
                    json::Value result = doc;
                    for (const auto& [address, base] : texts) {
                        result = sheets::ghiNoiDung(result, key, address, "", base);
                    }
                    return result;
                },
                changeKey("noiDung") + ":" + std::to_string(range.tren) + ":" +
                    std::to_string(range.trai));
        }
        for (const std::string& edit : inputs) {
            if (handlers_.onSuaO) {
                handlers_.onSuaO(edit, "");
            }
        }
    };
    // Overlay texts alone are a single submit. With inputs there can be several changes, which
    // motBuoc joins into one undo step.
    if (handlers_.motBuoc && !inputs.empty()) {
        handlers_.motBuoc(run);
    } else {
        run();
    }
}

void LuoiTrang::dan(bool onlyValues)
{
    QString text;
    if (const QClipboard* clipboard = QApplication::clipboard()) {
        text = clipboard->text();
    }
    // An empty or absent clipboard falls back on the view's own last copy.
    if (text.isEmpty() && lastCopy_) {
        text = qt(lastCopy_->text);
    }
    danChu(text, onlyValues);
}

void LuoiTrang::danChu(const QString& text, bool onlyValues)
{
    if (!oChon()) {
        return;
    }
    const std::string raw = text.toStdString();
    const std::vector<std::vector<std::string>> values = tachBangChu(raw);
    if (values.empty()) {
        return;
    }
    // Styles go along only if the text equals the last copy, which shows that the clipboard has
    // not been given something else since. Both sides pass through chuanHoaDong first, so the
    // comparison does not hang on the raw text.
    const bool withStyles =
        !onlyValues && lastCopy_ && chuanHoaDong(raw) == chuanHoaDong(lastCopy_->text);
    const Vung selection = vungHoacO();
    const bool single = values.size() == 1 && values.front().size() == 1;
    std::size_t width = 0;
    for (const auto& row : values) {
        width = std::max(width, row.size());
    }
    // A single value fills the whole selection. A larger block takes only its top left cell from
    // the selection: 2 rows of 3 values pasted at row 4, column 1 cover rows 4 to 5 and columns 1
    // to 3.
    const Vung target = single ? selection
                               : Vung{selection.tren, selection.tren + values.size() - 1,
                                      selection.trai, selection.trai + width - 1};
    std::vector<std::pair<std::string, std::string>> inputs;
    struct Write {
        std::string address;
        std::string text;
        std::string base;
    };
    std::vector<Write> writes;
    std::vector<std::pair<sheets::OChon, std::vector<sheets::GiaTriKieu>>> styles;
    const std::size_t rows = toSize(model_->rowCount());
    const std::size_t columns = toSize(model_->columnCount());
    // What would fall outside the grid is dropped; pasting adds no rows or columns.
    for (std::size_t r = target.tren; r <= target.duoi && r < rows; ++r) {
        for (std::size_t c = target.trai; c <= target.phai && c < columns; ++c) {
            const std::size_t i = single ? 0 : r - target.tren;
            const std::size_t j = single ? 0 : c - target.trai;
            // Rows may differ in length, and cells past the end of a short one keep their content.
            // A cell that cannot be written is skipped and its value is lost, not moved to the
            // next cell.
            if (j >= values[i].size() || !model_->gheDuoc(r, c)) {
                continue;
            }
            const sheets::O& cell = model_->o(r, c);
            if (!cell.sua().empty()) {
                inputs.emplace_back(cell.sua(), values[i][j]);
            } else {
                writes.push_back({diaChi(r, c), values[i][j], baseText(r, c)});
            }
            // With a single value i and j stay 0, so the style of the one copied cell goes to the
            // whole selection.
            if (withStyles && i < lastCopy_->styles.size() && j < lastCopy_->styles[i].size()) {
                const sheets::DinhDang& source = lastCopy_->styles[i][j];
                std::vector<sheets::GiaTriKieu> partial;
                // The full set of style keys is passed on, not just those that differ from the
                // target.
                for (std::size_t k = 0; k < sheets::kSoKhoaKieu; ++k) {
                    const auto key = static_cast<sheets::KhoaKieu>(k);
                    partial.push_back({key, std::string(source.get(key))});
                }
                const sheets::Trang& base = page_->phu.goc;
                const sheets::DinhDang built =
                    r < base.soDong() ? base.row(r).at(c).dd : sheets::DinhDang();
                styles.emplace_back(sheets::OChon{diaChi(r, c), built}, std::move(partial));
            }
        }
    }
    const auto run = [&] {
        if (!writes.empty() || !styles.empty()) {
            submit(
                [key = key_, writes, styles](const json::Value& doc) {
                    json::Value result = doc;
                    // Each write works on the result of the one before, so texts and styles reach
                    // the document as one change.
                    for (const Write& write : writes) {
                        result =
                            sheets::ghiNoiDung(result, key, write.address, write.text, write.base);
                    }
                    for (const auto& [cell, partial] : styles) {
                        result = sheets::ghiDinhDang(result, key, std::span(&cell, 1), partial);
                    }
                    return result;
                },
                changeKey("dan") + ":" + std::to_string(QRandomGenerator::global()->generate()));
        }
        for (const auto& [edit, value] : inputs) {
            if (handlers_.onSuaO) {
                handlers_.onSuaO(edit, value);
            }
        }
    };
    if (handlers_.motBuoc) {
        handlers_.motBuoc(run);
    } else {
        run();
    }
}

void LuoiTrang::veChuGoc()
{
    const Vung range = vungHoacO();
    const sheets::LopPhu overlays = sheets::lopPhuCua(duAn_, key_);
    std::vector<std::string> addresses;
    for (std::size_t r = range.tren; r <= range.duoi; ++r) {
        for (std::size_t c = range.trai; c <= range.phai; ++c) {
            // Only cells with a stored text of their own are collected. If there are none, nothing
            // is submitted and the document stays untouched.
            if (overlays.noiDung.contains(diaChi(r, c))) {
                addresses.push_back(diaChi(r, c));
            }
        }
    }
    if (addresses.empty()) {
        return;
    }
    submit(
        [key = key_, addresses](const json::Value& doc) {
            json::Value result = doc;
            for (const std::string& address : addresses) {
                // Passing no value takes the entry away, whereas xoaChu stores an empty text over
                // the built one.
                result = sheets::ghiMucTrang(result, "noiDungTrang", key, address, std::nullopt);
            }
            return result;
        },
        changeKey("noiDung") + ":" + std::to_string(range.tren) + ":" + std::to_string(range.trai));
}

}  // namespace velor::ui
