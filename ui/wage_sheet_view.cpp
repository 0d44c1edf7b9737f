/*
 * Builds the wage sheet and its controls from the project data, the pending wage settings and the
 * price source. showInputs() keeps the inputs and rebuild() works out the sheet, the screen state
 * and the page in that order, then shows them; paintControls() copies the screen state into the
 * widgets. User choices run the other way: a handler gets new settings from core, and choose()
 * puts them in the store and rebuilds. apply() carries the pending settings into the project
 * through a store change that works out the sheet again.
 */
#include "ui/wage_sheet_view.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSizePolicy>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "core/costs/bang_luong.h"
#include "sheets/luong_nc.h"
#include "ui/apply_button.h"
#include "ui/document_store.h"
#include "ui/location_picker.h"
#include "ui/sheet_handlers.h"

namespace velor::ui {

namespace {

constexpr std::string_view kSheetId = "luong-nc";

QString fromText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// "hà trung" -> "Hà trung": a name typed for a commune the document does not list shows as the
// listed ones do.
QString capitalised(std::string_view text)
{
    QString shown = fromText(text);
    if (!shown.isEmpty()) {
        shown[0] = shown[0].toUpper();
    }
    return shown;
}

// Replaces all items, with the label as text and the code as item data, which the selection
// handlers read back. Without a chosen entry the index is -1 and the box shows nothing selected.
void fill(QComboBox* box, const std::vector<MucChon>& choices, std::optional<std::size_t> chosen)
{
    box->clear();
    for (const MucChon& choice : choices) {
        box->addItem(fromText(choice.nhan), QString::fromStdString(choice.ma));
    }
    box->setCurrentIndex(chosen ? static_cast<int>(*chosen) : -1);
}

QLabel* label(std::string_view text, QWidget* parent)
{
    return new QLabel(fromText(text), parent);
}

}  // namespace

WageSheetView::WageSheetView(DocumentStore& store, QWidget* parent)
    : SheetView(parent), store_(store)
{
    // The sheet starts from the document's settings each time it is opened.
    store_.datCaiDatLuong(std::nullopt);

    XuLyLuoi handlers = commonSheetHandlers(
        *this, store_,
        [this](const QString& rowId, const QString& workItemId, bool withNorms) {
            emit goToTask(rowId, workItemId, withNorms);
        },
        [this](const QString& target, const QString& workItemId) {
            emit openSheet(target, workItemId);
        });
    // bang_ is read when the queued call runs, not when the edit ends, so the edit is applied to
    // the settings current at that moment. With `this` as context object, Qt drops the call if the
    // view is destroyed first.
    handlers.onSuaO = [this](const std::string& editKey, const std::string& typed) {
        // After the cell editor has let go: the page is built again from the new settings.
        QMetaObject::invokeMethod(
            this, [this, editKey, typed] { choose(suaOLuong(bang_.caiDat, editKey, typed)); },
            Qt::QueuedConnection);
    };
    handlers.lenhMenu = [this](const NguCanhMenu&) {
        MucMenu print;
        print.nhan = QStringLiteral("In bảng");
        print.goiY = fromText(kGoiYMenuInBang);
        print.chay = [this] { printShownPage(); };
        return std::vector<MucMenu>{std::move(print)};
    };

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    luoi_ = new LuoiTrang(std::move(handlers), this);
    setFocusProxy(luoi_);
    layout->addWidget(luoi_, 1);
    // optionBar() and header() set the widget pointers that paintControls() uses without null
    // checks, so both must run before the first showInputs().
    luoi_->datTuyChon(optionBar());
    luoi_->datDau(header());
}

QWidget* WageSheetView::header()
{
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("dauLuongNc"));
    auto* rows = new QVBoxLayout(box);
    rows->setContentsMargins(8, 4, 8, 4);
    rows->setSpacing(4);

    auto* first = new QHBoxLayout();
    first->addWidget(label("Thông tư", box));
    circular_ = new QComboBox(box);
    circular_->setObjectName(QStringLiteral("thongTu"));
    // The single entry is set once here; paintControls() does not touch this box.
    circular_->addItem(fromText(kThongTuLuong));
    first->addWidget(circular_);
    first->addSpacing(8);
    first->addWidget(label("Tỉnh/TP", box));
    province_ = new QComboBox(box);
    province_->setObjectName(QStringLiteral("tinhLuong"));
    province_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // QComboBox emits activated only for a user's selection, not for changes made in code. The
    // refill in paintControls() therefore cannot start another choose(), which would rebuild and
    // paint in a loop.
    connect(province_, &QComboBox::activated, this, [this](int index) {
        choose(chonTinhLuong(bang_, province_->itemData(index).toString().toStdString()));
    });
    first->addWidget(province_);
    first->addSpacing(8);
    first->addWidget(label("Văn bản", box));
    document_ = new QComboBox(box);
    document_->setObjectName(QStringLiteral("vanBanLuong"));
    // As wide as its longest document where there is room, narrower in a small window.
    document_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    document_->setMinimumContentsLength(24);
    document_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(document_, &QComboBox::activated, this, [this](int index) {
        choose(chonVanBanLuong(bang_, document_->itemData(index).toString().toStdString()));
    });
    first->addWidget(document_, 1);
    first->addStretch(0);
    rows->addLayout(first);

    // On a line of its own, shown only when another version is listed.
    newerRow_ = new QWidget(box);
    auto* newerLine = new QHBoxLayout(newerRow_);
    newerLine->setContentsMargins(0, 0, 0, 0);
    newerNote_ = label(kCoBanMoi, newerRow_);
    newerLine->addWidget(newerNote_);
    newer_ = new QPushButton(fromText(kXemThayDoi), newerRow_);
    newer_->setObjectName(QStringLiteral("xemThayDoi"));
    connect(newer_, &QPushButton::clicked, this, [this] { choose(xemBanMoiLuong(bang_)); });
    newerLine->addWidget(newer_);
    newerLine->addStretch(1);
    rows->addWidget(newerRow_);

    message_ = new QLabel(box);
    message_->setObjectName(QStringLiteral("loiLuongNc"));
    message_->setWordWrap(true);
    message_->setStyleSheet(QStringLiteral("color: #b3261e;"));
    rows->addWidget(message_);

    pickerRow_ = new QWidget(box);
    auto* second = new QHBoxLayout(pickerRow_);
    second->setContentsMargins(0, 0, 0, 0);
    picker_ = new LocationPicker(pickerRow_);
    // The position is resolved against communes_, so the picker and the view must hold the same
    // list; paintControls() hands it over whenever rebuild() has replaced it.
    connect(picker_, &LocationPicker::xaChosen, this, [this](int position) {
        if (communes_) {
            choose(chonXaLuong(bang_, *communes_, static_cast<std::size_t>(position)));
        }
    });
    connect(picker_, &LocationPicker::otherChosen, this, [this](const QString& typed) {
        if (communes_) {
            choose(chonXaKhacLuong(bang_, *communes_, typed.toStdString()));
        }
    });
    second->addWidget(picker_);
    second->addWidget(label("Thuộc", pickerRow_));
    badge_ = new QLabel(pickerRow_);
    badge_->setObjectName(QStringLiteral("huyHieuVung"));
    badge_->setStyleSheet(QStringLiteral(
        "QLabel#huyHieuVung { background: #e3eefc; color: #0b4a8b; border-radius: 9px;"
        " padding: 1px 8px; }"));
    second->addWidget(badge_);
    suggestion_ = new QPushButton(pickerRow_);
    suggestion_->setObjectName(QStringLiteral("goiYXa"));
    suggestion_->setToolTip(fromText(kGoiYTheoDiaDiem));
    connect(suggestion_, &QPushButton::clicked, this, [this] {
        // The suggestion is worked out from the project too, so it needs the inputs as well as a
        // commune list.
        if (communes_ && inputs_) {
            choose(chonGoiYLuong(inputs_->duAn(), bang_, *communes_));
        }
    });
    second->addWidget(suggestion_);
    regionsLabel_ = label(kChonKhuVuc, pickerRow_);
    second->addWidget(regionsLabel_);
    regions_ = new QComboBox(pickerRow_);
    regions_->setObjectName(QStringLiteral("chonKhuVuc"));
    connect(regions_, &QComboBox::activated, this, [this](int index) {
        choose(chonVungLuong(bang_, regions_->itemData(index).toString().toStdString()));
    });
    second->addWidget(regions_);
    second->addStretch(1);
    rows->addWidget(pickerRow_);
    return box;
}

QWidget* WageSheetView::optionBar()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 4, 8, 4);
    apply_ = new ApplyButton(QStringLiteral("Áp dụng"), bar);
    apply_->setObjectName(QStringLiteral("apDungLuong"));
    connect(apply_, &QPushButton::clicked, this, [this] { apply(); });
    row->addWidget(apply_);
    status_ = new QLabel(bar);
    status_->setObjectName(QStringLiteral("trangThaiLuong"));
    // A narrow window gives the status a second line rather than cutting it.
    status_->setWordWrap(true);
    row->addWidget(status_, 1);
    row->addWidget(label("Hệ số chung", bar));
    factor_ = new QLineEdit(bar);
    factor_->setObjectName(QStringLiteral("heSoChung"));
    factor_->setMaximumWidth(80);
    // editingFinished also comes when the field loses focus without an edit, so an unchanged value
    // is an ordinary case here. The painting_ check ignores a signal raised while paintControls()
    // is setting the controls.
    connect(factor_, &QLineEdit::editingFinished, this, [this] {
        if (!painting_) {
            std::optional<json::Value> next =
                suaHeSoChung(bang_.caiDat, factor_->text().toStdString());
            if (next) {
                choose(std::move(next));
            } else {
                // Refused or unchanged: the field shows the settings again.
                factor_->setText(fromText(screen_.heSo));
            }
        }
    });
    row->addWidget(factor_);
    row->addWidget(label("Làm tròn", bar));
    rounding_ = new QComboBox(bar);
    rounding_->setObjectName(QStringLiteral("lamTron"));
    for (const MucLamTron& choice : kMucLamTron) {
        // The handler reads the rounding value from the item data, but paintControls() selects by
        // position from screen_.lamTron, so the order of these items matters.
        rounding_->addItem(fromText(choice.nhan), choice.lamTron);
    }
    connect(rounding_, &QComboBox::activated, this, [this](int index) {
        choose(chonLamTron(bang_.caiDat, rounding_->itemData(index).toInt()));
    });
    row->addWidget(rounding_);
    print_ = printButton(bar, [this] { printShownPage(); });
    row->addWidget(print_);
    return bar;
}

void WageSheetView::showInputs(const SheetInputs& inputs)
{
    // Kept as a copy because later choices rebuild the sheet without new inputs being shown.
    inputs_ = inputs;
    rebuild();
}

void WageSheetView::rebuild()
{
    // Before the first showInputs() there is no project to build from; settings chosen by then
    // wait in the store and are read by the first full rebuild.
    if (!inputs_) {
        return;
    }
    // Holding the shared pointer keeps the source alive for the whole rebuild, in which it is
    // passed on by reference.
    const std::shared_ptr<const NguonGia> source = nguonGiaChuongTrinh();
    bang_ = bangLuong(inputs_->duAn(), store_.trangThai().caiDatLuong(), *source, inputs_->traMa);
    const KyGia* chosen = bang_.kyChon();
    // The commune list is kept while the chosen version has the same sha256, so changing only the
    // factor or the rounding neither builds it again nor resets the picker. With no chosen version
    // or no wage data it is dropped, and the picker's handlers then do nothing.
    if (chosen == nullptr || bang_.kyLuong.isNull()) {
        communes_ = nullptr;
    } else if (!communes_ || communes_->sha256 != chosen->sha256) {
        // Another version read: the picker starts again with its communes.
        communes_ = dsXaLuong(bang_, *source);
    }
    // Needs the sheet and the commune list already updated above; the list pointer is null when
    // there is none.
    screen_ = manHinhLuong(inputs_->duAn(), bang_, communes_.get());
    page_ = sheets::dungTrangLuongNc(inputs_->duAn(), bang_);
    luoi_->hien(page_, std::string(kSheetId), inputs_->duAn());
    paintControls();
}

void WageSheetView::paintControls()
{
    painting_ = true;
    fill(province_, screen_.tinh, screen_.tinhChon);
    province_->setEnabled(!screen_.tinh.empty());
    fill(document_, screen_.vanBan, screen_.vanBanChon);
    document_->setEnabled(!screen_.vanBan.empty());
    newerRow_->setVisible(screen_.coBanMoi);
    message_->setText(fromText(screen_.loi));
    message_->setVisible(!screen_.loi.empty());

    pickerRow_->setVisible(screen_.coChonXa);
    // Compared by address: an ordinary repaint finds the same list and leaves the picker's own
    // state alone, while a list made by rebuild() has a new address and is handed over.
    if (picker_->ds() != communes_.get()) {
        picker_->datDs(communes_);
    }
    picker_->datChu(capitalised(screen_.oXa));
    // The separator appears only together with a code, so a badge without one shows just its text.
    badge_->setText(screen_.maHuyHieu.empty() ? fromText(screen_.huyHieu)
                                              : fromText(screen_.huyHieu) + QStringLiteral(" · ") +
                                                    fromText(screen_.maHuyHieu));
    badge_->setToolTip(fromText(screen_.goiYHuyHieu));
    suggestion_->setText(fromText(screen_.goiY));
    suggestion_->setVisible(!screen_.goiY.empty());
    regionsLabel_->setVisible(screen_.coChonVung);
    regions_->setVisible(screen_.coChonVung);
    // Emptied even when the box is hidden, so no regions of an earlier version stay behind in it.
    regions_->clear();
    if (screen_.coChonVung) {
        regions_->addItem(fromText(kChuaChon), QString());
        // "Chưa chọn" only says that nothing is chosen: it cannot be chosen.
        if (auto* model = qobject_cast<QStandardItemModel*>(regions_->model())) {
            model->item(0)->setEnabled(false);
        }
        for (const MucChon& region : screen_.vung) {
            regions_->addItem(fromText(region.nhan), QString::fromStdString(region.ma));
        }
        // The placeholder takes index 0, so each region sits one place later: chosen region 2
        // selects index 3, and no choice selects the placeholder.
        regions_->setCurrentIndex(screen_.vungChon ? static_cast<int>(*screen_.vungChon) + 1 : 0);
    }

    apply_->datTrangThai(screen_.nut, fromText(screen_.goiYNut));
    status_->setText(fromText(screen_.trangThai));
    // A rebuild while the user is in the field must not replace half-typed text. A refused entry
    // is put back by the field's own handler, which does not depend on focus.
    if (!factor_->hasFocus()) {
        factor_->setText(fromText(screen_.heSo));
    }
    rounding_->setCurrentIndex(static_cast<int>(screen_.lamTron));
    painting_ = false;
}

void WageSheetView::choose(std::optional<json::Value> settings)
{
    // No new settings still means painting again: the combo box already shows the user's pick and
    // has to return to what the unchanged settings say.
    if (!settings) {
        paintControls();
        return;
    }
    // Stored before rebuild(), which reads the settings back from the store rather than taking
    // them as an argument.
    store_.datCaiDatLuong(std::move(*settings));
    rebuild();
}

void WageSheetView::apply()
{
    // Checks the state behind the button as well as the inputs, since the capture below
    // dereferences inputs_.
    if (screen_.nut != NutApDung::Cho || !inputs_) {
        return;
    }
    // Worked out again from the document current when the change lands.
    store_.doi([settings = bang_.caiDat, source = nguonGiaChuongTrinh(),
                traMa = inputs_->traMa](const json::Value& duAn) {
        // The settings, the source and traMa are those captured when apply() ran, while duAn is
        // the project handed in by the store. The lambda captures them by value and uses nothing
        // of the view, so it does not depend on the view's later state.
        const BangLuong sheet = bangLuong(duAn, settings, *source, traMa);
        // If the sheet worked out from this project is no longer in state Cho, the project is
        // returned as it came in.
        if (sheet.tinhTrang.nut != NutApDung::Cho) {
            return duAn;
        }
        return apDungLuong(duAn, sheet.caiDat, sheet.dong);
    });
}

void WageSheetView::printShownPage()
{
    // page_ is the page last built by rebuild(), so the print shows pending choices even before
    // they are applied. Without inputs no page has been built yet and nothing is printed.
    if (inputs_) {
        printPage(inputs_->duAn(), kSheetId, page_);
    }
}

}  // namespace velor::ui
