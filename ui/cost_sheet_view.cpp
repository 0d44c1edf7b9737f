#include "ui/cost_sheet_view.h"

#include "ui/tra_ty_le_dialog.h"

#include <array>
#include <stdexcept>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/worksheet/compute_work_item.h"
#include "sheets/cost_rate_edit.h"
#include "sheets/don_gia_chi_tiet.h"
#include "sheets/hao_phi_vt.h"
#include "sheets/phu_luc_vua.h"
#include "sheets/thdt_hang_muc.h"
#include "ui/document_store.h"
#include "ui/sheet_area.h"
#include "ui/sheet_catalog.h"
#include "ui/sheet_view/luoi_trang.h"
#include "ui/signature_templates_store.h"

namespace velor::ui {

namespace {

constexpr std::array<std::string_view, 4> kCostSheets = {
    sheets::kSheetHaoPhiVT, sheets::kSheetDonGiaChiTiet, sheets::kSheetPhuLucVua,
    sheets::kSheetThdtHangMuc};

QString fromText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

sheets::Trang buildPage(std::string_view sheetId, const json::Value& duAn, const json::Value& item,
                        const TraMa& traMa)
{
    static const json::Array noRows;
    const json::Array* rows = item.get("dong").asArray();
    const auto result = computeWorkItem(rows != nullptr ? *rows : noRows, duAn, traMa);
    if (sheetId == sheets::kSheetHaoPhiVT) {
        return sheets::dungTrangHaoPhiVatTu(duAn, item, result, traMa);
    }
    if (sheetId == sheets::kSheetDonGiaChiTiet) {
        return sheets::dungTrangDonGiaChiTiet(duAn, item, result, traMa);
    }
    if (sheetId == sheets::kSheetPhuLucVua) {
        return sheets::dungTrangPhuLucVua(duAn, item, result, traMa);
    }
    if (sheetId == sheets::kSheetThdtHangMuc) {
        return sheets::dungTrangThdtHangMuc(duAn, item, result);
    }
    throw std::logic_error("no cost sheet " + std::string(sheetId));
}

constexpr const char* kTraTyLe = "Tra hệ số % theo TT36";
constexpr const char* kGoiYTraTyLe =
    "Tỷ lệ chi phí gián tiếp, thu nhập chịu thuế, nhà tạm của dự toán";

// Only the two sheets that show the rates offer dropping them.
bool offersDefaultRates(std::string_view sheetId)
{
    return sheetId == sheets::kSheetDonGiaChiTiet || sheetId == sheets::kSheetThdtHangMuc;
}

}  // namespace

bool isCostSheet(std::string_view sheetId)
{
    for (std::string_view id : kCostSheets) {
        if (id == sheetId) {
            return true;
        }
    }
    return false;
}

CostSheetView::CostSheetView(std::string sheetId, DocumentStore& store, QWidget* parent)
    : SheetView(parent), sheetId_(std::move(sheetId)), store_(store)
{
    XuLyLuoi handlers;
    handlers.onDoiDuAn = [this](std::function<json::Value(const json::Value&)> update,
                                std::string key) { store_.doi(update, std::move(key)); };
    handlers.onSuaO = [this](const std::string& editKey, const std::string& typed) {
        // The rate is worked out from the document current when the change lands, so that a
        // change merged into the same undo step starts from the latest rates.
        store_.doi(
            [editKey, typed](const json::Value& duAn) {
                return sheets::suaOTyLe(duAn, editKey, typed).value_or(duAn);
            },
            editKey);
    };
    handlers.motBuoc = [this](const std::function<void()>& action) { store_.motBuoc(action); };
    handlers.lenhMenu = [this](const NguCanhMenu& context) { return menuEntries(context); };
    handlers.denCongTac = [this](const std::string& rowId, const std::string& workItemId,
                                 bool withNorms) {
        emit goToTask(QString::fromStdString(rowId), QString::fromStdString(workItemId), withNorms);
    };
    handlers.moBang = [this](const std::string& target, const std::string& workItemId) {
        emit openSheet(QString::fromStdString(target), QString::fromStdString(workItemId));
    };
    handlers.tenBang = [](const std::string& target) {
        return sheetTitle(QString::fromStdString(target));
    };
    handlers.mauChuKy = savedSignatureTemplates;
    handlers.ghiMauChuKy = storeSignatureTemplates;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    luoi_ = new LuoiTrang(std::move(handlers), this);
    setFocusProxy(luoi_);
    layout->addWidget(luoi_, 1);
    if (sheetId_ == sheets::kSheetThdtHangMuc) {
        luoi_->datTuyChon(optionBar());
    }
    noItem_ = new QLabel(QString::fromUtf8(kPlaceholderText), this);
    noItem_->setAlignment(Qt::AlignCenter);
    noItem_->hide();
    layout->addWidget(noItem_, 1);
}

std::vector<MucMenu> CostSheetView::menuEntries(const NguCanhMenu&) const
{
    if (!offersDefaultRates(sheetId_)) {
        return {};
    }
    const sheets::LenhVeMacDinh command = sheets::lenhVeMacDinh(store_.hienTai());
    MucMenu entry;
    entry.nhan = fromText(sheets::kLenhVeMacDinh);
    entry.goiY = fromText(command.goiY);
    entry.tat = !command.bat;
    entry.chay = [&store = store_] {
        store.doi(
            [](const json::Value& duAn) { return sheets::chayVeMacDinh(duAn).value_or(duAn); },
            std::string(sheets::kTheVeMacDinh));
    };
    MucMenu lookup;
    lookup.nhan = QString::fromUtf8(kTraTyLe);
    lookup.goiY = QString::fromUtf8(kGoiYTraTyLe);
    lookup.chay = [this] { moTraTyLeTT36(window(), store_, traMa_); };
    return {std::move(entry), std::move(lookup)};
}

// The summary's bar above the grid: the rate lookup, which the build-up of this sheet comes from.
QWidget* CostSheetView::optionBar()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 4, 8, 4);
    traTyLe_ = new QPushButton(QString::fromUtf8(kTraTyLe), bar);
    traTyLe_->setObjectName(QStringLiteral("traTyLeTT36"));
    traTyLe_->setToolTip(QString::fromUtf8(kGoiYTraTyLe));
    connect(traTyLe_, &QPushButton::clicked, this,
            [this] { moTraTyLeTT36(window(), store_, traMa_); });
    row->addWidget(traTyLe_);
    row->addStretch(1);
    return bar;
}

void CostSheetView::showInputs(const SheetInputs& inputs)
{
    const json::Value& item = workItemOf(inputs.duAn, inputs.hangMucId);
    // These sheets belong to a work item; without one there is nothing to build.
    if (item.isNull()) {
        luoi_->hide();
        noItem_->show();
        return;
    }
    noItem_->hide();
    luoi_->show();
    traMa_ = inputs.traMa;
    std::string key = sheetId_ + ":" + inputs.hangMucId.toStdString();
    luoi_->hien(buildPage(sheetId_, inputs.duAn, item, inputs.traMa), std::move(key), inputs.duAn);
}

}  // namespace velor::ui
