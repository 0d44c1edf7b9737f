// Copying, cutting and pasting signature blocks through the system clipboard, so that a block
// goes from one sheet to another (or to another copy of the program) with all its lines.

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QRandomGenerator>

#include "core/document/json.h"
#include "sheets/signature_edit.h"
#include "sheets/signature_templates.h"
#include "ui/sheet_view/signature_layer.h"

namespace velor::ui {
namespace {

constexpr const char* kKieuKhoi = "application/x-du-toan-chu-ky";

}  // namespace

bool LopKhoiKy::chepKhoi()
{
    const json::Array* blocks = links_.boCuc().get("khoi").asArray();
    if (blocks == nullptr || selected_.empty()) {
        return false;
    }
    for (const json::Value& block : *blocks) {
        if (block.get("id").stringOr() != selected_ || block.asObject() == nullptr) {
            continue;
        }
        // The id is left out because danKhoi gives every pasted block a new one; keeping it could
        // put the same id in a sheet twice.
        const json::Value copied = block.asObject()->erase("id");
        QStringList lines;
        for (const char* field : {"chucDanh", "ten"}) {
            if (const std::string_view text = block.get(field).stringOr(); !text.empty()) {
                lines << QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
            }
        }
        // Plain text for other programs: title and name on a line each, empty ones skipped, or a
        // fixed label when both are empty.
        const QString text = lines.isEmpty() ? QStringLiteral("Khối chữ ký") : lines.join('\n');
        copied_ = Copied{copied, text};
        if (QClipboard* clipboard = QApplication::clipboard()) {
            auto* data = new QMimeData;
            data->setData(kKieuKhoi, QByteArray::fromStdString(json::write(copied)));
            data->setText(text);
            // The clipboard takes ownership of data, so it is not deleted here.
            clipboard->setMimeData(data);
        }
        return true;
    }
    return false;
}

bool LopKhoiKy::catKhoi()
{
    if (!chepKhoi()) {
        return false;
    }
    // Runs only after a successful copy, so a block that could not be copied stays in the sheet.
    lenh(LenhKhoi::Xoa);
    return true;
}

bool LopKhoiKy::danKhoi()
{
    json::Value block;
    const QClipboard* clipboard = QApplication::clipboard();
    const QMimeData* data = clipboard != nullptr ? clipboard->mimeData() : nullptr;
    // The program's own format comes first. Without it, the block remembered by chepKhoi is used
    // only while the clipboard still holds the same text; once something else was copied, the old
    // block is not pasted.
    if (data != nullptr && data->hasFormat(kKieuKhoi)) {
        // Content that does not parse becomes a null value, which the object check below turns
        // away.
        block = json::parse(data->data(kKieuKhoi).toStdString()).value.value_or(json::Value());
    } else if (copied_ && data != nullptr && data->text() == copied_->text) {
        block = copied_->block;
    }
    if (block.asObject() == nullptr || !links_.ghi) {
        return false;
    }
    const std::string id = sheets::maKhoiMoi([] { return QRandomGenerator::global()->generate(); });
    // Set before store, so that anything reading the selection while the layout is stored already
    // finds the new block's id.
    selected_ = id;
    store(sheets::danKhoi(links_.boCuc(), block, id), "dan");
    chonKhoi(id);
    return true;
}

}  // namespace velor::ui
