#include "ui/cost_sheet_view.h"

#include "ui/cach_tinh_panel.h"
#include "ui/chon_chi_phi_dialog.h"
#include "ui/doan_bo_dialog.h"
#include "ui/flow_layout.h"
#include "ui/lap_gia_vl_dialog.h"
#include "ui/phan_bo_tang_dialog.h"
#include "ui/thuoc_tinh_dong_dialog.h"
#include "ui/tmdt_lookups.h"
#include "ui/tra_ty_le_dialog.h"

#include <optional>
#include <stdexcept>
#include <utility>

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/costs/danh_muc_tmdt.h"
#include "core/costs/man_hinh_ca_may.h"
#include "core/costs/man_hinh_luong.h"
#include "core/costs/tong_muc.h"
#include "core/transport/cach_tinh_cuoc.h"
#include "core/transport/cuoc_oto.h"
#include "sheets/ca_may_edit.h"
#include "sheets/cong_trinh_page.h"
#include "sheets/cuoc_oto_edit.h"
#include "sheets/cuoc_oto_sheet.h"
#include "sheets/don_gia_chi_tiet.h"
#include "sheets/ho_so.h"
#include "sheets/overlays.h"
#include "sheets/page_frame.h"
#include "sheets/sheet_registry.h"
#include "sheets/thdt_hang_muc.h"
#include "sheets/tmdt.h"
#include "sheets/tmdt_edit.h"
#include "sheets/van_chuyen_edit.h"
#include "sheets/vat_tu_sheets.h"
#include "ui/chon_may_tt37.h"
#include "ui/cover_frame.h"
#include "ui/cuoc_oto_routes.h"
#include "ui/document_store.h"
#include "ui/fuel_price_panel.h"
#include "ui/icons.h"
#include "ui/sheet_area.h"
#include "ui/sheet_catalog.h"
#include "ui/sheet_handlers.h"
#include "ui/sheet_view/frame_picker.h"
#include "ui/sheet_view/luoi_trang.h"
#include "ui/thong_tin_dialog.h"
#include "ui/tra_lai_may_dialog.h"
#include "ui/view_settings.h"

namespace velor::ui {

namespace {

CachTinh khongChonCuoc()
{
    CachTinh none;
    none.tieuDe = "Cách tính: chọn một vật liệu trong bảng";
    return none;
}

constexpr const char* kGoiYKhungVien = "Chọn khung viền trang bìa";

QString fromText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

constexpr const char* kTraTyLe = "Tra hệ số % theo TT36";
constexpr const char* kGoiYTraTyLe =
    "Tỷ lệ chi phí gián tiếp, thu nhập chịu thuế, nhà tạm của dự toán";

// The sheets that show the cost rates also open the rate lookup from their menu.
bool opensRateLookup(std::string_view sheetId)
{
    return sheetId == sheets::kSheetDonGiaChiTiet || sheetId == sheets::kSheetThdtHangMuc ||
           sheetId == sheets::kSheetTmdt;
}

const sheets::SheetDangKy& entryOf(std::string_view sheetId)
{
    const sheets::SheetDangKy* entry = sheets::timSheet(sheetId);
    if (entry == nullptr || entry->dung == nullptr) {
        throw std::logic_error("no built sheet " + std::string(sheetId));
    }
    return *entry;
}

}  // namespace

bool isCostSheet(std::string_view sheetId)
{
    const sheets::SheetDangKy* entry = sheets::timSheet(sheetId);
    return entry != nullptr && entry->dung != nullptr && sheetId != sheets::kSheetCongTrinh;
}

CostSheetView::CostSheetView(std::string sheetId, DocumentStore& store, QWidget* parent)
    : SheetView(parent), sheetId_(std::move(sheetId)), entry_(entryOf(sheetId_)), store_(store)
{
    XuLyLuoi handlers = commonSheetHandlers(
        *this, store_,
        [this](const QString& rowId, const QString& workItemId, bool withNorms) {
            emit goToTask(rowId, workItemId, withNorms);
        },
        [this](const QString& target, const QString& workItemId) {
            emit openSheet(target, workItemId);
        });
    if (entry_.sua != nullptr) {
        handlers.onSuaO = [this](const std::string& editKey, const std::string& typed) {
            submitEdit(editKey, typed);
        };
    }
    if (const sheets::BamOSheet click = entry_.bam) {
        handlers.onBamO = [this, click](const std::string& clickKey, QRect cell) {
            if (isMachineSheet() && clickKey.starts_with(sheets::kBamMay)) {
                chooseMachine(clickKey, cell);
                return;
            }
            // A carry route's legs are typed in their own dialog.
            if (const std::string legs = sheets::khoaVanChuyen("bo", "doan", {}) + ":";
                clickKey.starts_with(legs)) {
                moDoanBo(window(), store_, traMa_, clickKey.substr(legs.size()));
                return;
            }
            if (const std::string floors = sheets::khoaVanChuyen("lc", "phanBo", {}) + ":";
                clickKey.starts_with(floors)) {
                moPhanBoTang(window(), store_, traMa_, clickKey.substr(floors.size()));
                return;
            }
            if (sheetId_ == kSheetCuocOto && clickKey.starts_with(sheets::kBamTuyenCuoc)) {
                moMenuCungDuong(this, store_, traMa_, clickKey, click(store_.hienTai(), clickKey),
                                cell);
                return;
            }
            showChoices(click(store_.hienTai(), clickKey), clickKey, cell);
        };
    }
    handlers.lenhMenu = [this](const NguCanhMenu& context) { return menuEntries(context); };
    if (isTransportSheet() || isFreightSheet()) {
        // Shown once the click is over: the panel takes room from the grid, which must not move
        // the cell under a button still held down.
        handlers.onChonDong = [this](std::size_t row) {
            QMetaObject::invokeMethod(
                this, [this, row] { showCalculation(row); }, Qt::QueuedConnection);
        };
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    luoi_ = new LuoiTrang(std::move(handlers), this);
    setFocusProxy(luoi_);
    layout->addWidget(luoi_, 1);
    if (isTransportSheet() || isFreightSheet()) {
        calculation_ = new CachTinhPanel(this);
        layout->addWidget(calculation_);
        if (isFreightSheet()) {
            // The freight sheet's rows change often under the pointer and the keys: its panel is
            // always shown and changes its height only when another material is selected, so
            // that the grid never moves or closes a cell being typed into.
            calculation_->hien(khongChonCuoc());
        }
    }
    if (isMachineSheet()) {
        fuelPanel_ = new FuelPricePanel(
            store_,
            [this](const std::string& editKey, const std::string& typed) {
                submitEdit(editKey, typed);
            },
            this);
        luoi_->datDau(fuelPanel_);
    }
    if (sheetId_ == sheets::kSheetThdtHangMuc) {
        luoi_->datTuyChon(optionBar());
    } else if (entry_.thanh != nullptr) {
        viewOn_ = storedViewSettings(sheetId_);
        luoi_->datTuyChon(summaryBar(entry_.thanh(store_.hienTai())));
    } else if (entry_.ghiChu != nullptr) {
        luoi_->datTuyChon(notesBar());
    } else if (sheetId_ == sheets::kSheetBiaNgoai) {
        luoi_->datTuyChon(coverBar());
    }
    noItem_ = new QLabel(QString::fromUtf8(kPlaceholderText), this);
    noItem_->setAlignment(Qt::AlignCenter);
    noItem_->hide();
    layout->addWidget(noItem_, 1);
}

void CostSheetView::submitEdit(const std::string& editKey, const std::string& typed)
{
    // The value is worked out from the document current when the change lands, so that a change
    // merged into the same undo step starts from the latest one.
    store_.doi([edit = entry_.sua, editKey, typed](
                   const json::Value& duAn) { return edit(duAn, editKey, typed).value_or(duAn); },
               sheets::theSuaO(entry_, editKey));
}

std::vector<MucMenu> CostSheetView::menuEntries(const NguCanhMenu& context)
{
    std::vector<MucMenu> entries;
    // The dossier's opening sheets are filled from the project information: it opens from their
    // cells (the blank area around the table offers it for every sheet).
    if (isDossierSheet() && context.o != nullptr && context.dong && context.cot &&
        !luoi_->moHinh().ngoaiTrang(*context.dong, *context.cot)) {
        MucMenu information;
        information.nhan = QStringLiteral("Thông tin công trình");
        information.goiY = QStringLiteral(
            "Tên công trình, chủ đầu tư, đơn vị tư vấn: tự điền vào bìa, thuyết minh");
        information.bieuTuong = icon(Picture::Project, palette().color(QPalette::Text));
        information.chay = [this] { moThongTinCongTrinh(window(), store_); };
        entries.push_back(std::move(information));
    }
    if (sheetId_ == sheets::kSheetTmdt && context.o != nullptr &&
        sheets::coSoGoTay(store_.hienTai(), context.o->sua())) {
        MucMenu drop;
        drop.nhan = fromText(sheets::kLenhBoSoGoTay);
        drop.goiY = fromText(sheets::kGoiYBoSoGoTay);
        drop.chay = [this, hook = std::string(context.o->sua())] {
            store_.doi(
                [hook](const json::Value& duAn) {
                    return sheets::suaTmdt(duAn, hook, "").value_or(duAn);
                },
                sheets::theBoSoGoTay(hook));
        };
        entries.push_back(std::move(drop));
    }
    const auto add = [&](std::vector<sheets::LenhSheet> commands) {
        for (sheets::LenhSheet& command : commands) {
            MucMenu entry;
            entry.nhan = fromText(command.nhan);
            entry.goiY = fromText(command.goiY);
            entry.tat = !command.bat;
            entry.chay = [&store = store_, update = std::move(command.ap),
                          key = std::move(command.khoaDoi)] { store.doi(update, key); };
            entries.push_back(std::move(entry));
        }
    };
    if (sheetId_ == sheets::kSheetBiaNgoai) {
        MucMenu frame;
        frame.nhan = QStringLiteral("Khung viền");
        frame.goiY = QString::fromUtf8(kGoiYKhungVien);
        frame.chay = [this] { chooseFrame(); };
        entries.push_back(std::move(frame));
    }
    if (entry_.lenhO != nullptr && context.o != nullptr) {
        add(entry_.lenhO(store_.hienTai(), context.o->sua()));
    }
    if (entry_.lenhMenu != nullptr) {
        add(entry_.lenhMenu(store_.hienTai(), traMa_));
    }
    if (isFreightSheet() && context.dong && page_) {
        freightRowEntries(entries, *context.dong);
    }
    if (isTransportSheet() && context.dong) {
        transportRowEntries(entries, *context.dong);
    }
    if (isMachineSheet()) {
        if (context.o != nullptr && context.o->bam().starts_with(sheets::kBamMay) && context.dong &&
            context.cot) {
            MucMenu choose;
            choose.nhan = QStringLiteral("Chọn máy TT37");
            choose.chay = [this, row = *context.dong, column = *context.cot] {
                luoi_->activateChooser(row, column, false);
            };
            entries.insert(entries.begin(), std::move(choose));
        }
        MucMenu lookup;
        lookup.nhan = QStringLiteral("Tra lại máy");
        lookup.goiY = fromText(sheets::kGoiYTraLaiMay);
        lookup.chay = [this] { moTraLaiMay(window(), store_, traMa_); };
        entries.push_back(std::move(lookup));
        MucMenu print;
        print.nhan = QStringLiteral("In bảng");
        print.goiY = fromText(kGoiYMenuInBang);
        print.chay = [this] { printShownPage(); };
        entries.push_back(std::move(print));
    }
    for (const sheets::SheetDangKy* target : goesTo()) {
        MucMenu open;
        open.nhan = QStringLiteral("Đi tới bảng ") + QString::fromUtf8(target->tieuDe);
        open.chay = [this, id = QString::fromUtf8(target->id)] { emit openSheet(id, {}); };
        entries.push_back(std::move(open));
    }
    if (sheetId_ == sheets::kSheetTmdt && context.dongO != nullptr) {
        if (std::optional<std::string> rowKey = lineKey(*context.dongO)) {
            MucMenu properties;
            properties.nhan = QStringLiteral("Thuộc tính dòng…");
            properties.goiY = QStringLiteral("Căn cứ, tỷ lệ tra, hệ số, số gõ tay của dòng");
            properties.chay = [this, key = std::move(*rowKey)] {
                moThuocTinhDong(window(), store_, traMa_, key);
            };
            entries.push_back(std::move(properties));
        }
    }
    if (sheetId_ == sheets::kSheetTmdt) {
        MucMenu choose;
        choose.nhan = QStringLiteral("Chọn chi phí");
        choose.goiY = QStringLiteral("Bật, tắt các khoản chi phí của bảng");
        choose.chay = [this] { moChonChiPhi(window(), store_); };
        entries.push_back(std::move(choose));
        for (const TraCuuTmdt& lookup : traCuuTmdt()) {
            MucMenu entry;
            entry.nhan = QString::fromUtf8(lookup.nhan);
            entry.goiY = QString::fromUtf8(lookup.goiY);
            entry.chay = [this, open = lookup.mo] { open(window(), store_, traMa_); };
            entries.push_back(std::move(entry));
        }
    }
    if (opensRateLookup(sheetId_)) {
        MucMenu lookup;
        lookup.nhan = QString::fromUtf8(kTraTyLe);
        lookup.goiY = QString::fromUtf8(kGoiYTraTyLe);
        lookup.chay = [this] { moTraTyLeTT36(window(), store_, traMa_); };
        entries.push_back(std::move(lookup));
    }
    return entries;
}

// A chooser cell's choices under the cell; the chosen one changes the document current then.
void CostSheetView::showChoices(std::vector<sheets::LuaChonO> choices, const std::string& clickKey,
                                QRect cell)
{
    if (choices.empty()) {
        return;
    }
    if (choices.size() == 1 && choices.front().nhan.empty()) {
        store_.doi(std::move(choices.front().ap), clickKey);
        return;
    }
    QMenu menu(this);
    // The freight and site transport choosers say whose choice it is, and how to leave or take it
    // back.
    const std::string title =
        isFreightSheet() ? sheets::tieuDeBamCuocOto(clickKey)
        : isTransportSheet()
            ? sheets::tieuDeBamVanChuyen(luoi_->moHinh().trang().phu.hien, clickKey)
            : "";
    if (!title.empty()) {
        menu.addAction(fromText(title))->setEnabled(false);
        menu.addSeparator();
    }
    for (sheets::LuaChonO& choice : choices) {
        QAction* action = menu.addAction(fromText(choice.nhan));
        connect(action, &QAction::triggered, this,
                [this, update = std::move(choice.ap), clickKey] { store_.doi(update, clickKey); });
    }
    if (!title.empty()) {
        menu.addSeparator();
        menu.addAction(fromText(sheets::kChanBamCuocOto))->setEnabled(false);
    }
    menu.exec(cell.bottomLeft());
}

// The machine chooser of a machine's code cell, as a pop-up under the cell.
void CostSheetView::chooseMachine(const std::string& clickKey, QRect cell)
{
    const std::string_view rest = std::string_view(clickKey).substr(sheets::kBamMay.size());
    const std::size_t colon = rest.find(':');
    if (colon == std::string_view::npos || colon == 0) {
        return;
    }
    auto* popup = new ChonMayPopup(store_, traMa_, std::string(rest.substr(0, colon)), this);
    popup->showAt(cell);
}

void CostSheetView::printShownPage()
{
    if (shown_ && page_) {
        printPage(shown_->duAn(), pageKey_, *page_);
    }
}

bool CostSheetView::isDossierSheet() const
{
    return sheetId_ == sheets::kSheetBiaNgoai || sheetId_ == sheets::kSheetBiaTrong ||
           sheetId_ == sheets::kSheetThuyetMinh;
}

bool CostSheetView::isTransportSheet() const
{
    return sheetId_ == "cuoc-bo" || sheetId_ == "boc-xep" || sheetId_ == "vl-len-cao";
}

// The selected row's material, found by its cost cell, and how its cost is worked out.
void CostSheetView::showCalculation(std::size_t row)
{
    if (calculation_ == nullptr) {
        return;
    }
    if (isFreightSheet()) {
        explainFreight(row);
        return;
    }
    const MoHinhTrang& model = luoi_->moHinh();
    std::optional<CachTinh> shown;
    for (std::size_t column = 0; column < model.soCotTrang() && !shown; ++column) {
        const std::string_view key = model.o(row, column).khoa.view();
        if (!key.empty()) {
            shown = sheets::cachTinhVanChuyen(store_.hienTai(), traMa_, key);
        }
    }
    calculation_->hien(shown);
}

bool CostSheetView::isFreightSheet() const
{
    return sheetId_ == "cuoc-oto";
}

// The truck freight sheet's row: its own material's, or that of the route it is a piece of.
void CostSheetView::explainFreight(std::size_t row)
{
    if (!page_) {
        return;
    }
    const json::Value& duAn = store_.hienTai();
    const auto bang = bangCuocOto(duAn, traMa_);
    const std::string code = sheets::maVatLieuCuaHang(*page_, row, *bang);
    // Moving within the material's rows, or starting to type into one, changes nothing: the panel
    // is left as it is, so that its layout never closes a cell being edited.
    if (code == explained_.first && bang.get() == explained_.second) {
        return;
    }
    explained_ = {code, bang.get()};
    for (const DongCuocOto& material : bang->dong) {
        if (!code.empty() && material.ma == code) {
            calculation_->hien(cachTinhCuoc(material, nguonCuaVatLieu(duAn, code)));
            return;
        }
    }
    calculation_->hien(khongChonCuoc());
}

// The row menu of a material: its group and truck choosers, and the materials without group.
void CostSheetView::freightRowEntries(std::vector<MucMenu>& entries, std::size_t row)
{
    const auto bang = bangCuocOto(store_.hienTai(), traMa_);
    const std::string code = sheets::maVatLieuCuaHang(*page_, row, *bang);
    std::size_t own = row;
    while (own > 0 && page_->row(own).at(1).gt != code) {
        --own;
    }
    const DongCuocOto* material = nullptr;
    for (const DongCuocOto& candidate : bang->dong) {
        material = candidate.ma == code ? &candidate : material;
    }
    if (material != nullptr) {
        MucMenu group;
        group.nhan = QStringLiteral("Chọn nhóm định mức");
        group.chay = [this, own] { luoi_->activateChooser(own, 3, false); };
        entries.push_back(std::move(group));
        MucMenu truck;
        truck.nhan = QStringLiteral("Chọn phương tiện");
        truck.tat = material->dsXe.size() < 2;
        truck.chay = [this, own] { luoi_->activateChooser(own, 6, false); };
        entries.push_back(std::move(truck));
        for (MucMenu& entry : lenhCungDuong(this, store_, traMa_, code)) {
            entries.push_back(std::move(entry));
        }
    }
    MucMenu add;
    add.nhan = themVatLieu_ != nullptr ? themVatLieu_->text() : QStringLiteral("Thêm vật liệu");
    add.tat = themVatLieu_ == nullptr || !themVatLieu_->isEnabled();
    add.chay = [this] { themVatLieu_->click(); };
    entries.push_back(std::move(add));
}

// The row menu of a site transport material: the choosers and dialogs of its row's cells (a leg
// row of a carry route opens those of its material's row above), and the materials without group.
void CostSheetView::transportRowEntries(std::vector<MucMenu>& entries, std::size_t row)
{
    const sheets::Trang& shown = luoi_->moHinh().trang().phu.hien;
    if (row >= shown.soDong()) {
        return;
    }
    std::vector<sheets::LenhDongVanChuyen> commands;
    for (const sheets::O& cell : shown.row(row).o) {
        commands = sheets::lenhDongVanChuyen(sheetId_, cell.bam());
        if (!commands.empty()) {
            break;
        }
    }
    const auto cellWith =
        [&shown,
         row](std::string_view clickKey) -> std::optional<std::pair<std::size_t, std::size_t>> {
        for (std::size_t r = row + 1; r-- > 0;) {
            const std::vector<sheets::O>& cells = shown.row(r).o;
            for (std::size_t c = 0; c < cells.size(); ++c) {
                if (cells[c].bam() == clickKey) {
                    return std::pair{r, c};
                }
            }
        }
        return std::nullopt;
    };
    for (const sheets::LenhDongVanChuyen& command : commands) {
        MucMenu entry;
        entry.nhan = fromText(command.nhan);
        entry.goiY = fromText(command.goiY);
        const auto at = cellWith(command.bam);
        entry.tat = !at;
        if (at) {
            entry.chay = [this, at = *at] { luoi_->activateChooser(at.first, at.second, false); };
        }
        entries.push_back(std::move(entry));
    }
    if (!commands.empty()) {
        MucMenu add;
        add.nhan = themVatLieu_ != nullptr ? themVatLieu_->text() : QStringLiteral("Thêm vật liệu");
        add.tat = themVatLieu_ == nullptr || !themVatLieu_->isEnabled();
        add.chay = [this] { themVatLieu_->click(); };
        entries.push_back(std::move(add));
    }
}

bool CostSheetView::isMachineSheet() const
{
    return sheetId_ == "tinh-gia-ca-may";
}

// The outer cover's bar: the frame it is drawn in, by name; pressing it opens the frame chooser.
QWidget* CostSheetView::coverBar()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 4, 8, 4);
    row->addWidget(new QLabel(QStringLiteral("Khung viền"), bar));
    frameButton_ = new QPushButton(bar);
    frameButton_->setObjectName(QStringLiteral("khungVien"));
    frameButton_->setToolTip(QString::fromUtf8(kGoiYKhungVien));
    connect(frameButton_, &QPushButton::clicked, this, [this] { chooseFrame(); });
    row->addWidget(frameButton_);
    row->addStretch(1);
    return bar;
}

void CostSheetView::chooseFrame()
{
    if (frameButton_ == nullptr) {
        return;
    }
    const json::Value remembered = rememberedFrame();
    const std::string current = sheets::khungHieuLuc(store_.hienTai(), remembered);
    auto* panel = new ChonKhungVien(this, current, sheets::maKhungCua(remembered));
    panel->onChon = [this, remembered](const std::string& code) {
        store_.doi(
            [code, remembered](const json::Value& duAn) {
                return sheets::chonKhung(duAn, code, remembered);
            },
            "khungVien");
    };
    panel->onDatMacDinh = [this, current] {
        rememberFrame(current);
        store_.doi([current, now = rememberedFrame()](
                       const json::Value& duAn) { return sheets::chonKhung(duAn, current, now); },
                   "khungVien");
        // Remembering alone leaves the document as it is: the bar and the frame follow anyway.
        if (shown_) {
            const SheetInputs inputs = *shown_;
            showInputs(inputs);
        }
    };
    panel->moDuoi(*frameButton_);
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

// The bar of a sheet with a note: its menu entries as buttons, then the note. The buttons are
// made afresh for each document, as their labels and states follow it.
QWidget* CostSheetView::notesBar()
{
    auto* bar = new QWidget(this);
    auto* rows = new QVBoxLayout(bar);
    rows->setContentsMargins(8, 4, 8, 4);
    rows->setSpacing(4);
    if (sheetId_ == sheets::kSheetTmdt) {
        // The kind and the level of the works, the heading's two selectors.
        auto* selectors = new QHBoxLayout;
        const auto selector = [&](const QString& label, const char* name,
                                  std::string_view clickKey) {
            selectors->addWidget(new QLabel(label, bar));
            auto* box = new QComboBox(bar);
            box->setObjectName(QString::fromUtf8(name));
            for (const sheets::LuaChonO& choice : sheets::bamTmdt(store_.hienTai(), clickKey)) {
                box->addItem(fromText(choice.nhan));
            }
            connect(box, &QComboBox::activated, this, [this, clickKey](int index) {
                std::vector<sheets::LuaChonO> choices = sheets::bamTmdt(store_.hienTai(), clickKey);
                if (index >= 0 && static_cast<std::size_t>(index) < choices.size()) {
                    store_.doi(std::move(choices[static_cast<std::size_t>(index)].ap),
                               std::string(clickKey));
                }
            });
            selectors->addWidget(box);
            return box;
        };
        loai_ = selector(QStringLiteral("Loại công trình "), "loaiCongTrinh", sheets::kBamLoai);
        cap_ = selector(QStringLiteral("Cấp công trình "), "capCongTrinh", sheets::kBamCap);
        selectors->addStretch(1);
        rows->addLayout(selectors);
    }
    notesRow_ = new FlowLayout;
    rows->addLayout(notesRow_);
    note_ = new QLabel(bar);
    note_->setObjectName(QStringLiteral("ghiChuSheet"));
    note_->setWordWrap(true);
    notesRow_->addWidget(note_);
    if (sheetId_ == sheets::kSheetTmdt) {
        // The heading's lookups and the choice of costs are dialogs of their own; the count of
        // costs follows the document. The sheet's commands come after them, then the selected
        // line's properties.
        for (const TraCuuTmdt& lookup : traCuuTmdt()) {
            auto* button = new QPushButton(QString::fromUtf8(lookup.nhan), bar);
            button->setObjectName(QString::fromUtf8(lookup.ten));
            button->setToolTip(QString::fromUtf8(lookup.goiY));
            connect(button, &QPushButton::clicked, this,
                    [this, open = lookup.mo] { open(window(), store_, traMa_); });
            notesRow_->insertWidget(fixedButtons_++, button);
        }
        chonChiPhi_ = new QPushButton(bar);
        chonChiPhi_->setObjectName(QStringLiteral("chonChiPhi"));
        chonChiPhi_->setToolTip(QStringLiteral("Bật, tắt các khoản chi phí của bảng"));
        connect(chonChiPhi_, &QPushButton::clicked, this,
                [this] { moChonChiPhi(window(), store_); });
        notesRow_->insertWidget(fixedButtons_++, chonChiPhi_);
        auto* properties = new QPushButton(QStringLiteral("Thuộc tính"), bar);
        properties->setObjectName(QStringLiteral("thuocTinh"));
        properties->setToolTip(
            QStringLiteral("Căn cứ, tỷ lệ tra, hệ số, số gõ tay của dòng đang chọn"));
        connect(properties, &QPushButton::clicked, this, [this] {
            const auto at = luoi_->oChon();
            if (!at || at->first >= luoi_->moHinh().trang().phu.hien.soDong()) {
                return;
            }
            if (std::optional<std::string> rowKey =
                    lineKey(luoi_->moHinh().trang().phu.hien.row(at->first))) {
                moThuocTinhDong(window(), store_, traMa_, *rowKey);
            }
        });
        notesRow_->insertWidget(fixedButtons_, properties);
    }
    if (isMachineSheet()) {
        // After the apply button and its status: choosing the machine data of the project's
        // machines, a dialog of its own, and printing the page as shown.
        traLaiMay_ = new QPushButton(QStringLiteral("Tra lại máy"), bar);
        traLaiMay_->setObjectName(QStringLiteral("traLaiMay"));
        traLaiMay_->setToolTip(fromText(sheets::kGoiYTraLaiMay));
        connect(traLaiMay_, &QPushButton::clicked, this,
                [this] { moTraLaiMay(window(), store_, traMa_); });
        notesRow_->addWidget(traLaiMay_);
        notesRow_->addWidget(printButton(bar, [this] { printShownPage(); }));
    }
    if (isTransportSheet() || isFreightSheet()) {
        // The materials the sheet has no group for, each with the groups that bring it in.
        themVatLieu_ = new QPushButton(bar);
        themVatLieu_->setObjectName(QStringLiteral("themVatLieu"));
        themVatLieu_->setToolTip(fromText(sheets::goiYThemVatLieu(sheetId_)));
        connect(themVatLieu_, &QPushButton::clicked, this, [this] {
            QMenu materials(this);
            if (const std::string_view title = sheets::tieuDeThemVatLieu(sheetId_);
                !title.empty()) {
                materials.addAction(fromText(title))->setEnabled(false);
                materials.addSeparator();
            }
            for (sheets::VatLieuChuaNhom& material :
                 sheets::vatLieuChuaNhom(sheetId_, store_.hienTai(), traMa_)) {
                QMenu* groups = materials.addMenu(fromText(material.ten));
                for (sheets::LuaChonO& choice : material.nhom) {
                    QAction* action = groups->addAction(fromText(choice.nhan));
                    connect(action, &QAction::triggered, this,
                            [this, update = std::move(choice.ap)] { store_.doi(update); });
                }
            }
            materials.exec(themVatLieu_->mapToGlobal(themVatLieu_->rect().bottomLeft()));
        });
        notesRow_->addWidget(themVatLieu_);
    }
    for (const sheets::SheetDangKy* target : goesTo()) {
        auto* open = new QPushButton(QString::fromUtf8(target->tieuDe), bar);
        open->setObjectName(target->id == entry_.diToi ? QStringLiteral("diToiBang")
                                                       : QStringLiteral("diToiBangThem"));
        connect(open, &QPushButton::clicked, this,
                [this, id = QString::fromUtf8(target->id)] { emit openSheet(id, {}); });
        notesRow_->addWidget(open);
        sheetButtons_.emplace_back(target->id, open);
    }
    return bar;
}

// The summary's bar: "Chọn mẫu" with the sheet's templates, the buttons that open the price tools
// and the check boxes of what the sheet shows, which this machine keeps.
QWidget* CostSheetView::summaryBar(const sheets::ThanhSheet& bar)
{
    auto* widget = new QWidget(this);
    auto* rows = new QVBoxLayout(widget);
    rows->setContentsMargins(8, 4, 8, 4);
    rows->setSpacing(4);
    auto* row = new QHBoxLayout;
    rows->addLayout(row);
    chonMau_ = new QPushButton(QStringLiteral("Chọn mẫu"), widget);
    chonMau_->setObjectName(QStringLiteral("chonMau"));
    auto* templates = new QMenu(chonMau_);
    for (std::size_t k = 0; k < bar.mau.size(); ++k) {
        QAction* choice = templates->addAction(fromText(bar.mau[k]));
        choice->setCheckable(true);
        choice->setChecked(k == 0);
    }
    chonMau_->setMenu(templates);
    row->addWidget(chonMau_);
    for (const sheets::NutThanh& button : bar.nut) {
        if (button.moBang.empty() && button.hop != sheets::kHopLapGiaVL) {
            continue;  // a dialog this view does not open
        }
        auto* push = new QPushButton(fromText(button.nhan), widget);
        push->setToolTip(fromText(button.goiY));
        if (button.dam) {
            QFont font = push->font();
            font.setBold(true);
            push->setFont(font);
        }
        connect(push, &QPushButton::clicked, this, [this, button] { pressed(button); });
        row->addWidget(push);
        barButtons_.push_back(push);
        if (!button.moBang.empty()) {
            barTargets_.emplace_back(button, push);
        }
    }
    row->addStretch(1);
    // The check boxes on a line of their own: beside the buttons they would be cut short.
    row = new QHBoxLayout;
    rows->addLayout(row);
    for (const sheets::TichThanh& tick : bar.tich) {
        auto* box = new QCheckBox(fromText(tick.nhan), widget);
        box->setChecked(std::find(viewOn_.begin(), viewOn_.end(), tick.khoa) != viewOn_.end());
        connect(box, &QCheckBox::toggled, this, [this, key = tick.khoa](bool on) {
            std::erase(viewOn_, key);
            if (on) {
                viewOn_.push_back(key);
            }
            storeViewSettings(sheetId_, viewOn_);
            if (shown_) {
                const SheetInputs inputs = *shown_;
                showInputs(inputs);
            }
        });
        row->addWidget(box);
        viewBoxes_.emplace_back(tick.khoa, box);
    }
    if (entry_.tomTat != nullptr) {
        tomTat_ = new QLabel(widget);
        tomTat_->setObjectName(QStringLiteral("tomTatSheet"));
        QFont font = tomTat_->font();
        font.setBold(true);
        tomTat_->setFont(font);
        row->addWidget(tomTat_);
    }
    row->addStretch(1);
    return widget;
}

void CostSheetView::pressed(const sheets::NutThanh& button)
{
    if (!button.moBang.empty()) {
        emit openSheet(QString::fromStdString(button.moBang), {});
    } else if (button.hop == sheets::kHopLapGiaVL) {
        moLapGiaVatLieu(window(), store_, traMa_, {}, shown_ ? shown_->pool : nullptr);
    }
}

QCheckBox* CostSheetView::tichXem(std::string_view khoa) const
{
    for (const auto& [key, box] : viewBoxes_) {
        if (key == khoa) {
            return box;
        }
    }
    return nullptr;
}

QPushButton* CostSheetView::nutThanh(const QString& nhan) const
{
    for (QPushButton* button : barButtons_) {
        if (button->text() == nhan) {
            return button;
        }
    }
    return nullptr;
}

// A numbered line of the investment total is found by the row key of its after-tax cell.
std::optional<std::string> CostSheetView::lineKey(const sheets::Dong& row)
{
    const std::string_view key = row.at(7).khoa.view();
    if (key.starts_with("tm.") && key.ends_with(".sau")) {
        return std::string(key.substr(3, key.size() - 7));
    }
    return std::nullopt;
}

std::vector<const sheets::SheetDangKy*> CostSheetView::goesTo() const
{
    std::vector<const sheets::SheetDangKy*> targets;
    for (const char* id : {entry_.diToi, entry_.diToiThem, entry_.diToiCuoi}) {
        if (const sheets::SheetDangKy* target = id != nullptr ? sheets::timSheet(id) : nullptr) {
            targets.push_back(target);
        }
    }
    return targets;
}

void CostSheetView::refreshNotesBar(const json::Value& duAn)
{
    if (note_ == nullptr) {
        return;
    }
    // The clicked button may be the one whose change brought us here: it goes once its signal is
    // done. Keys on it go back to the sheet; hidden, it would hand them on to the next widget of
    // the window, the title bar's "Mới", where Space starts a new estimate.
    for (QPushButton* button : commandButtons_) {
        if (button->hasFocus()) {
            luoi_->setFocus(Qt::OtherFocusReason);
        }
        button->hide();
        notesRow_->removeWidget(button);
        button->deleteLater();
    }
    commandButtons_.clear();
    if (entry_.lenhMenu != nullptr) {
        int at = fixedButtons_;
        for (sheets::LenhSheet& command : entry_.lenhMenu(duAn, traMa_)) {
            auto* button = new QPushButton(fromText(command.nhan), note_->parentWidget());
            // A click leaves the keys in the sheet; Tab still reaches the button.
            button->setFocusPolicy(Qt::TabFocus);
            button->setToolTip(fromText(command.goiY));
            button->setEnabled(command.bat);
            connect(button, &QPushButton::clicked, this,
                    [this, update = std::move(command.ap), key = std::move(command.khoaDoi)] {
                        store_.doi(update, key);
                    });
            notesRow_->insertWidget(at++, button);
            button->show();
            commandButtons_.push_back(button);
        }
    }
    if (loai_ != nullptr) {
        const QSignalBlocker quietKind(loai_);
        const QSignalBlocker quietLevel(cap_);
        const BanGhiTmdt record = docTmdt(duAn.get("tmdt"));
        for (std::size_t k = 0; k < loaiTmdt().size(); ++k) {
            if (loaiTmdt()[k].khoa == record.loai) {
                loai_->setCurrentIndex(static_cast<int>(k));
            }
        }
        for (std::size_t k = 0; k < capTmdt().size(); ++k) {
            if (capTmdt()[k].khoa == record.cap) {
                cap_->setCurrentIndex(static_cast<int>(k));
            }
        }
    }
    if (chonChiPhi_ != nullptr) {
        chonChiPhi_->setText(QStringLiteral("Chọn chi phí (") +
                             QString::number(chiPhiDaChon(duAn.get("tmdt")).size()) +
                             QStringLiteral(")"));
    }
    if (traLaiMay_ != nullptr) {
        traLaiMay_->setText(fromText(sheets::nhanTraLaiMay(sheets::mayCanChon(duAn, traMa_))));
    }
    if (isTransportSheet()) {
        // A sheet whose changes wait to be applied marks its button.
        for (const auto& [id, button] : sheetButtons_) {
            const std::string waiting = sheets::choApDungBang(id, duAn, traMa_);
            QFont font = button->font();
            font.setBold(!waiting.empty());
            button->setFont(font);
            button->setToolTip(fromText(waiting));
        }
    }
    if (themVatLieu_ != nullptr) {
        const std::size_t count = sheets::vatLieuChuaNhom(sheetId_, duAn, traMa_).size();
        themVatLieu_->setText(QStringLiteral("Thêm vật liệu (%1)").arg(count));
        themVatLieu_->setEnabled(count > 0);
    }
    note_->setText(fromText(entry_.ghiChu(duAn, traMa_)));
}

void CostSheetView::showInputs(const SheetInputs& inputs)
{
    const json::Value& duAn = inputs.duAn();
    const json::Value& item = inputs.hangMuc();
    // A work item's sheet without one has nothing to build.
    if (entry_.theoHangMuc && item.isNull()) {
        luoi_->hide();
        noItem_->show();
        return;
    }
    noItem_->hide();
    luoi_->show();
    traMa_ = inputs.traMa;
    shown_ = inputs;
    const sheets::DauVaoSheet in{duAn, entry_.theoHangMuc ? &item : nullptr, inputs.traMa,
                                 sheets::TrangThaiCot{}, viewOn_};
    std::string key = entry_.theoHangMuc
                          ? sheets::khoaSheet(sheetId_, std::string(item.get("id").stringOr()))
                          : sheetId_;
    sheets::Trang page = *sheets::dungTrang(entry_, in);
    if (isFreightSheet()) {
        page_ = page;
        pageKey_ = key;
    }
    if (isMachineSheet()) {
        page_ = page;
        pageKey_ = key;
        fuelPanel_->hien(
            manHinhCaMay(duAn, sheets::bangCaMayDuAn(duAn, *nguonGiaChuongTrinh(), inputs.traMa)));
    }
    luoi_->hien(std::move(page), std::move(key), duAn);
    if (frameButton_ != nullptr) {
        const std::string frame = sheets::khungHieuLuc(duAn, rememberedFrame());
        luoi_->datKhungVien(json::setIn(json::setIn(json::Value(), {"mau"}, json::Value(frame)),
                                        {"mauSac"}, json::Value("goc")));
        for (const sheets::MauKhung& known : sheets::cacKhung()) {
            if (known.ma == frame) {
                frameButton_->setText(fromText(known.ten));
            }
        }
    }
    if (tomTat_ != nullptr) {
        tomTat_->setText(fromText(entry_.tomTat(in)));
    }
    refreshNotesBar(duAn);
    markWaitingTools(duAn);
}

// The summary bar's buttons of the transport sheets are marked while their sheet has changes not
// applied yet.
void CostSheetView::markWaitingTools(const json::Value& duAn)
{
    for (const auto& [button, push] : barTargets_) {
        const std::size_t waiting = sheets::soChoApDung(button.moBang, duAn, traMa_);
        const sheets::SheetDangKy* target = sheets::timSheet(button.moBang);
        push->setToolTip(waiting > 0 && target != nullptr
                             ? fromText(sheets::goiYChoApDung(waiting, target->tieuDe))
                             : fromText(button.goiY));
        push->setProperty("cho", waiting > 0);
        QFont font = push->font();
        font.setBold(button.dam || waiting > 0);
        font.setUnderline(waiting > 0);
        push->setFont(font);
    }
}

}  // namespace velor::ui
