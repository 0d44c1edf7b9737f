/*
 * Two dialogs for choosing price periods and downloading them through host::DichVuKhoGia. In
 * GiaTinhDialog the choices live in model_: a handler changes the model and refresh() then
 * rebuilds the table and sets the buttons from it. reload() joins the periods on this machine with
 * the store's list, and startDownload() locks the dialog, fetches the chosen periods and reads the
 * local ones again. CapNhatGiaDialog offers a fixed list of periods, where the check boxes
 * themselves hold the choice. Both can be built without a store, and then download nothing.
 */
#include "ui/gia_tinh_dialog.h"

#include <algorithm>

#include <QCheckBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/prices/doc_ky_gia.h"

namespace velor::ui {

namespace {

// Limits the lines put into the label, not the count in the fold's title: 250 warnings are
// announced as 250 and the first 200 are listed.
constexpr std::size_t kMostWarnings = 200;

QString qs(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Joins both parts, so two entries with the same code but different hashes get check boxes and
// buttons with different names.
QString key(const std::string& ma, const std::string& sha256)
{
    return qs(ma) + u'#' + qs(sha256);
}

QTableWidgetItem* cell(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    // Enabled alone means the cell can be neither selected nor edited, while its text is not
    // greyed out.
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

QTableWidget* makeTable(QWidget* parent, const QStringList& headers)
{
    auto* table = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setFocusPolicy(Qt::NoFocus);
    table->setShowGrid(false);
    table->horizontalHeader()->setHighlightSections(false);
    // Every column fits its contents at first; the callers then let one column stretch over the
    // remaining width.
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return table;
}

// A check box centred in its cell.
QCheckBox* boxIn(QTableWidget* table, int row, bool checked, bool enabled)
{
    // A cell widget fills its whole cell, so the box sits in a holder whose layout can centre it.
    // The table takes ownership of the holder, and the box goes with it.
    auto* holder = new QWidget(table);
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(6, 0, 6, 0);
    auto* box = new QCheckBox(holder);
    // Set before the caller connects anything, so the starting state does not run a handler.
    box->setChecked(checked);
    box->setEnabled(enabled);
    layout->addWidget(box, 0, Qt::AlignCenter);
    table->setCellWidget(row, 0, holder);
    return box;
}

}  // namespace

// Turns an ISO time into local time for display: 02:00 UTC reads 09:00 on a machine at UTC+7. A
// text that does not parse is shown as it came.
QString thoiGianKho(const std::string& iso)
{
    const QDateTime time = QDateTime::fromString(qs(iso), Qt::ISODate);
    return time.isValid() ? time.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"))
                          : qs(iso);
}

// `store` may be null, in which case only the periods on this machine are listed; it is held as a
// plain pointer and not deleted here. `source` may be null too and then adds no local periods. The
// widgets are built first, since the reload() at the end paints into them.
GiaTinhDialog::GiaTinhDialog(QWidget* window, std::vector<std::string> tinhDuAn,
                             host::DichVuKhoGia* store, std::shared_ptr<const NguonGia> source,
                             GiaTinhCallbacks callbacks)
    : DialogFrame(window, QStringLiteral("Giá công bố theo tỉnh"),
                  QStringLiteral("Chọn tỉnh hoặc từng kỳ rồi bấm Tải. Chỉ các kỳ đã chọn được tải "
                                 "về máy; giá của dự toán chỉ đổi khi bạn bấm áp giá."),
                  DialogSize::RatRong),
      store_(store), sourceFiles_(std::move(source)), callbacks_(std::move(callbacks)),
      model_(std::move(tinhDuAn))
{
    QWidget* parent = box();
    auto* filters = new QHBoxLayout;
    search_ = new QLineEdit(parent);
    search_->setObjectName(QStringLiteral("timTinh"));
    search_->setPlaceholderText(QStringLiteral("Tìm tỉnh"));
    search_->setAccessibleName(QStringLiteral("Tìm tỉnh"));
    search_->setClearButtonEnabled(true);
    filters->addWidget(search_);
    projectOnly_ = new QCheckBox(QStringLiteral("Các tỉnh của dự án đang mở"), parent);
    // Without a province in the project the filter has nothing to keep, so it is disabled and the
    // note beside it appears instead.
    projectOnly_->setEnabled(model_.coTinhDuAn());
    filters->addWidget(projectOnly_);
    projectNote_ = new QLabel(qs(model_.ghiChuTinhDuAn()), parent);
    projectNote_->setVisible(!model_.coTinhDuAn());
    projectNote_->setStyleSheet(QStringLiteral("color: palette(mid);"));
    filters->addWidget(projectNote_);
    filters->addStretch(1);
    source_ = new QLabel(parent);
    filters->addWidget(source_);
    reload_ = new QPushButton(QStringLiteral("Lấy lại danh sách"), parent);
    reload_->setAutoDefault(false);
    filters->addWidget(reload_);
    body()->addLayout(filters);

    message_ = new QLabel(parent);
    message_->setWordWrap(true);
    message_->hide();
    body()->addWidget(message_);
    warningsFold_ = new QToolButton(parent);
    warningsFold_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    warningsFold_->setArrowType(Qt::RightArrow);
    warningsFold_->setCheckable(true);
    warningsFold_->setAutoRaise(true);
    warningsFold_->hide();
    body()->addWidget(warningsFold_);
    warnings_ = new QLabel(parent);
    warnings_->setWordWrap(true);
    warnings_->hide();
    body()->addWidget(warnings_);
    // The list follows the fold alone. refresh() changes the texts but not the fold's state, so a
    // list the user opened stays open when the table is rebuilt.
    connect(warningsFold_, &QToolButton::toggled, this, [this](bool open) {
        warningsFold_->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        warnings_->setVisible(open);
    });

    // The order must match the column numbers in refresh(). The two columns without a title are
    // the check box at 0 and the apply button at 8.
    table_ = makeTable(parent, {QString(), QStringLiteral("Tỉnh, loại giá"), QStringLiteral("Kỳ"),
                                QStringLiteral("Văn bản"), QStringLiteral("Ngày"),
                                QStringLiteral("Số dòng"), QStringLiteral("Phiên bản"),
                                QStringLiteral("Trạng thái"), QString()});
    table_->setObjectName(QStringLiteral("bangGiaTinh"));
    table_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    table_->setMinimumHeight(380);
    body()->addWidget(table_, 1);
    noMatch_ = new QLabel(parent);
    noMatch_->hide();
    body()->addWidget(noMatch_);

    auto* footer = new QHBoxLayout;
    material_ = new QPushButton(QStringLiteral("Áp giá vật liệu…"), parent);
    wages_ = new QPushButton(QStringLiteral("Lương nhân công"), parent);
    wages_->setToolTip(
        QStringLiteral("Mở bảng Lương nhân công để chọn văn bản, khu vực và áp giá"));
    download_ = new QPushButton(QStringLiteral("Tải"), parent);
    download_->setProperty("vaiTro", QStringLiteral("chinh"));
    close_ = new QPushButton(QStringLiteral("Đóng"), parent);
    for (QPushButton* button : {material_, wages_, download_, close_}) {
        // In a dialog Qt lets Enter press an auto-default button; with this off, Enter in the
        // search field starts none of them.
        button->setAutoDefault(false);
    }
    // Wide enough for every text it takes ("Tải 12 kỳ", "Đang tải… 12/12"), so that it never
    // shows cut while the layout catches up.
    download_->setMinimumWidth(
        download_->fontMetrics().horizontalAdvance(QStringLiteral("Đang tải… 000/000")) + 32);
    footer->addWidget(material_);
    footer->addWidget(wages_);
    footer->addStretch(1);
    footer->addWidget(download_);
    footer->addWidget(close_);
    body()->addLayout(footer);

    // The filter is applied in the model and the table is then rebuilt from it, on each letter
    // typed.
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        model_.timTinh(text.toStdString());
        refresh();
    });
    connect(projectOnly_, &QCheckBox::toggled, this, [this](bool only) {
        model_.chiTinhDuAn(only);
        refresh();
    });
    connect(reload_, &QPushButton::clicked, this, &GiaTinhDialog::reload);
    connect(download_, &QPushButton::clicked, this, &GiaTinhDialog::startDownload);
    connect(close_, &QPushButton::clicked, this, &DialogFrame::closeFrame);
    connect(material_, &QPushButton::clicked, this, [this] {
        if (callbacks_.apGiaVatLieu) {
            closeFrame();
            // The empty argument names no period, unlike the button in a period's row, which
            // passes that period's hash.
            callbacks_.apGiaVatLieu({});
        }
    });
    connect(wages_, &QPushButton::clicked, this, [this] {
        if (callbacks_.luongNhanCong) {
            closeFrame();
            callbacks_.luongNhanCong();
        }
    });
    // Comes last because it paints into all the widgets made above.
    reload();
}

// Gives the periods held on this machine. A missing source is no error and gives an empty list;
// `error` is written only when the listing fails, so the caller passes in an empty text.
std::vector<KyGia> GiaTinhDialog::localPeriods(QString* error) const
{
    if (!sourceFiles_) {
        return {};
    }
    Result<std::vector<KyGia>> listed = lietKeKyGia(*sourceFiles_);
    if (!listed) {
        *error = qs(listed.error().message);
        return {};
    }
    return std::move(listed.value());
}

void GiaTinhDialog::reload()
{
    // The model is told first, so that the refresh() below already paints the state of a list
    // under way and keeps the reload button disabled.
    model_.dangLay();
    reload_->setText(QStringLiteral("Đang lấy…"));
    reload_->setEnabled(false);
    message_->hide();
    refresh();
    // Numbers each request. If a second reload starts while the first is still out, generation_ is
    // 2 when answer 1 arrives, and that answer is dropped instead of overwriting the newer list.
    const int generation = ++generation_;
    QString localError;
    std::vector<KyGia> local = localPeriods(&localError);
    // One ending for all outcomes: a list, an error from the store, or no store at all. The local
    // periods travel with it by value, so they reach the model even when the store's list failed.
    const auto done = [this, generation, local = std::move(local),
                       localError](Result<DanhSachTrenKho> got) {
        if (generation != generation_) {
            return;
        }
        reload_->setText(QStringLiteral("Lấy lại danh sách"));
        reload_->setEnabled(true);
        model_.datDanhSach(local, std::move(got));
        // These belong to the last download and are not carried over to a newly fetched list.
        downloadWarnings_.clear();
        QString shown = qs(model_.loi());
        if (!localError.isEmpty()) {
            // Both errors can occur at once; each then gets its own line.
            shown = shown.isEmpty() ? localError : shown + u'\n' + localError;
        }
        message_->setText(shown);
        message_->setStyleSheet(QStringLiteral("color: #c62828;"));
        message_->setVisible(!shown.isEmpty());
        refresh();
        emit listed();
    };
    if (store_ == nullptr) {
        // Runs at once, within reload(). During construction this means listed() is emitted before
        // a caller could have connected to it.
        done(EvalError{kKhoChiBanCai});
        return;
    }
    store_->layDanhSach().then(this, [done](const host::DichVuKhoGia::KetQuaDanhSach& got) {
        if (got.ok()) {
            done(got.giaTri());
        } else {
            // The service has its own error type; it is turned into the one done() takes, so that
            // both branches end the same way.
            done(EvalError{got.loi().toStdString()});
        }
    });
}

// Finds the box by the name refresh() gave it, and returns null when the province has no row in
// the table as filtered now.
QCheckBox* GiaTinhDialog::provinceBox(const std::string& maTinh) const
{
    return findChild<QCheckBox*>(QStringLiteral("tinh:") + qs(maTinh));
}

QCheckBox* GiaTinhDialog::periodBox(const std::string& ma, const std::string& sha256) const
{
    return findChild<QCheckBox*>(QStringLiteral("ky:") + key(ma, sha256));
}

QPushButton* GiaTinhDialog::applyButton(const std::string& ma, const std::string& sha256) const
{
    return findChild<QPushButton*>(QStringLiteral("apGia:") + key(ma, sha256));
}

// Rebuilds the whole table from the model instead of patching rows, then sets every button and
// filter to match. Call it after any change to model_, downloading_ or downloadWarnings_.
void GiaTinhDialog::refresh()
{
    const std::vector<DongGiaTinh> rows = model_.dong();
    // Rows of the old table go with it; their check boxes are found by name afterwards.
    for (QCheckBox* old : table_->findChildren<QCheckBox*>()) {
        // Qt may delete the widgets of removed rows only later, from the event loop. With its name
        // still set, such a box could be found in place of the new one.
        old->setObjectName({});
    }
    for (QPushButton* old : table_->findChildren<QPushButton*>()) {
        old->setObjectName({});
    }
    // Spans are kept by row position, so a period landing where a province stood would otherwise
    // have its cells merged.
    table_->clearSpans();
    // Going through zero drops the old cells and their widgets. A note row sets no check box of
    // its own and would otherwise keep the one from a former row.
    table_->setRowCount(0);
    table_->setRowCount(static_cast<int>(rows.size()));
    QFont bold = table_->font();
    bold.setBold(true);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const DongGiaTinh& row = rows[static_cast<std::size_t>(r)];
        if (row.loai == DongGiaTinh::Loai::Tinh) {
            // While a download runs every box is disabled, so the ticks stay as they were when it
            // began.
            QCheckBox* box = boxIn(table_, r, row.chon, row.coTheChon && !downloading_);
            box->setObjectName(QStringLiteral("tinh:") + qs(row.maTinh));
            box->setToolTip(QStringLiteral("Chọn kỳ mới nhất mỗi loại và các kỳ có bản mới"));
            box->setAccessibleName(qs(row.chu));
            connect(box, &QCheckBox::clicked, this, [this, maTinh = row.maTinh](bool on) {
                model_.chonTinh(maTinh, on);
                // Queued because refresh() removes the very box whose click is being handled; it
                // has to wait until the handler has returned.
                QMetaObject::invokeMethod(this, &GiaTinhDialog::refresh, Qt::QueuedConnection);
            });
            QTableWidgetItem* name = cell(qs(row.chu));
            name->setFont(bold);
            table_->setItem(r, 1, name);
            // The title covers columns 1 to 8, leaving only the check box column beside it.
            table_->setSpan(r, 1, 1, 8);
            continue;
        }
        if (row.loai == DongGiaTinh::Loai::GhiChu) {
            QTableWidgetItem* note = cell(qs(row.chu));
            note->setForeground(palette().color(QPalette::PlaceholderText));
            table_->setItem(r, 1, note);
            table_->setSpan(r, 1, 1, 8);
            continue;
        }
        // A row that is neither a province nor a note must carry its period. The handlers below
        // copy it, since `rows` ends with this call.
        const KyGia& ky = *row.ky;
        QCheckBox* box = boxIn(table_, r, row.chon, row.coTheChon && !downloading_);
        box->setObjectName(QStringLiteral("ky:") + key(ky.ma, ky.sha256));
        box->setAccessibleName(qs(row.chu + " " + row.nhanKy));
        connect(box, &QCheckBox::clicked, this, [this, ky](bool on) {
            model_.chonKy(ky, on);
            QMetaObject::invokeMethod(this, &GiaTinhDialog::refresh, Qt::QueuedConnection);
        });
        table_->setItem(r, 1, cell(QStringLiteral("    ") + qs(row.chu)));
        table_->setItem(r, 2, cell(qs(row.nhanKy)));
        table_->setItem(r, 3, cell(qs(row.vanBan)));
        table_->setItem(r, 4, cell(qs(row.ngay)));
        table_->setItem(r, 5, cell(qs(row.soDong)));
        QTableWidgetItem* version = cell(qs(row.phienBan));
        version->setToolTip(qs(row.ghiChuPhienBan));
        table_->setItem(r, 6, version);
        table_->setItem(r, 7, cell(qs(row.nhanTrangThai)));
        if (row.apGia) {
            auto* apply = new QPushButton(QStringLiteral("Áp giá"), table_);
            apply->setObjectName(QStringLiteral("apGia:") + key(ky.ma, ky.sha256));
            apply->setToolTip(QStringLiteral("Xem trước giá cũ, giá mới rồi mới áp vào dự toán"));
            apply->setAutoDefault(false);
            connect(apply, &QPushButton::clicked, this, [this, ky] {
                closeFrame();
                // A "vat-lieu" period is handed on by its hash, so that exact version is applied.
                // For wage periods the callback takes no argument, and the user chooses the
                // document there.
                if (ky.loai == "vat-lieu" && callbacks_.apGiaVatLieu) {
                    callbacks_.apGiaVatLieu(ky.sha256);
                } else if (callbacks_.luongNhanCong) {
                    callbacks_.luongNhanCong();
                }
            });
            table_->setCellWidget(r, 8, apply);
        }
    }
    const std::string noMatch = model_.khongKhop();
    noMatch_->setText(qs(noMatch));
    noMatch_->setVisible(!noMatch.empty());

    if (model_.kho()) {
        source_->setText(
            qs(nguonDanhSachKho(*model_.kho(), thoiGianKho(model_.kho()->luc).toStdString())));
    } else {
        source_->clear();
    }
    std::vector<std::string> warnings = model_.canhBao();
    // The model's warnings come first, so the limit cuts those of the download: with 190 and 30,
    // the title says 220 and only 10 of the latter are listed.
    warnings.insert(warnings.end(), downloadWarnings_.begin(), downloadWarnings_.end());
    warningsFold_->setText(QStringLiteral("%1 cảnh báo về số liệu").arg(warnings.size()));
    warningsFold_->setVisible(!warnings.empty());
    QStringList listed;
    for (std::size_t i = 0; i < warnings.size() && i < kMostWarnings; ++i) {
        listed << qs(warnings[i]);
    }
    warnings_->setText(listed.join(u'\n'));

    const bool hasMaterial = model_.coBangVatLieu();
    material_->setEnabled(hasMaterial && !downloading_);
    material_->setToolTip(hasMaterial
                              ? QStringLiteral("Chọn dòng giá cho vật liệu của dự toán, xem "
                                               "trước rồi áp")
                              : QStringLiteral("Tải một kỳ giá vật liệu trước"));
    wages_->setEnabled(!downloading_);
    // During a download the button's text belongs to the progress report, so it is left alone
    // here.
    if (!downloading_) {
        download_->setText(qs(model_.nutTai()));
        download_->setEnabled(!model_.daChon().empty());
    }
    search_->setEnabled(!downloading_);
    projectOnly_->setEnabled(model_.coTinhDuAn() && !downloading_);
    // Two separate reasons keep this off: a running download, and a list that has not yet arrived.
    reload_->setEnabled(!downloading_ && !model_.dangLayDanhSach());
    close_->setEnabled(!downloading_);
}

void GiaTinhDialog::startDownload()
{
    const std::vector<KyGia> chosen = model_.daChon();
    // Checked here as well as through the disabled button, so a second call during a download
    // starts nothing.
    if (chosen.empty() || downloading_ || store_ == nullptr) {
        return;
    }
    // Set before refresh(), which reads it to lock the boxes, filters and buttons. The dialog also
    // cannot be closed until the answer has come.
    downloading_ = true;
    setClosable(false);
    download_->setText(QStringLiteral("Đang tải…"));
    download_->setEnabled(false);
    refresh();
    store_
        ->tai(chosen,
              [button = QPointer<QPushButton>(download_)](std::size_t done, std::size_t total) {
                  // Told through the service: the dialog may have gone with the window.
                  if (button) {
                      // Reports such as 3 of 12 replace the text set at the start; the button was
                      // made wide enough for three digits on each side.
                      button->setText(QStringLiteral("Đang tải… %1/%2").arg(done).arg(total));
                  }
              })
        .then(this, [this](const KetQuaTaiKy& done) {
            // Cleared before the refresh() below, which then unlocks the controls and gives the
            // button its usual text again.
            downloading_ = false;
            setClosable(true);
            QString localError;
            // The local periods are read again after a failure too, so the table follows what is
            // now on the machine. The second argument tells the model whether the download ended
            // without an error.
            model_.datDaCo(localPeriods(&localError), !done.loi.has_value());
            downloadWarnings_ = done.canhBao;
            if (done.loi) {
                message_->setText(qs(*done.loi));
                message_->setStyleSheet(QStringLiteral("color: #c62828;"));
            } else {
                message_->setText(qs(daTaiHopGiaTinh(done.daTai)));
                message_->setStyleSheet({});
            }
            message_->show();
            refresh();
            // Called after a failed download as well, and only once the dialog has been repainted.
            if (callbacks_.daTaiGia) {
                callbacks_.daTaiGia();
            }
            emit downloaded();
        });
}

// The list is moved into ky_, so everything below must read ky_ and not the parameter. Row r,
// boxes_[r] and ky_[r] stand for the same period throughout, and neither list changes after
// construction.
CapNhatGiaDialog::CapNhatGiaDialog(QWidget* window, std::vector<KyGia> ky,
                                   host::DichVuKhoGia* store, std::function<void()> daTaiGia)
    : DialogFrame(window, QStringLiteral("Cập nhật giá mới"), {}, DialogSize::Rong),
      ky_(std::move(ky)), store_(store), daTaiGia_(std::move(daTaiGia))
{
    QWidget* parent = box();
    text_ = new QLabel(qs(loiMoiThongBaoGia(ky_.size())), parent);
    text_->setWordWrap(true);
    body()->addWidget(text_);
    table_ = makeTable(parent,
                       {QString(), QStringLiteral("Tỉnh"), QStringLiteral("Loại"),
                        QStringLiteral("Kỳ"), QStringLiteral("Văn bản"), QStringLiteral("Ngày")});
    table_->setObjectName(QStringLiteral("bangKyMoi"));
    table_->setRowCount(static_cast<int>(ky_.size()));
    for (int r = 0; r < static_cast<int>(ky_.size()); ++r) {
        const KyGia& entry = ky_[static_cast<std::size_t>(r)];
        QCheckBox* tick = boxIn(table_, r, true, true);
        tick->setAccessibleName(qs(entry.tenTinh + " " + nhanKy(entry.ky)));
        // Connected after the box has been ticked, because updateButton() needs download_, which
        // is created only further down.
        connect(tick, &QCheckBox::toggled, this, &CapNhatGiaDialog::updateButton);
        boxes_.push_back(tick);
        table_->setItem(r, 1, cell(qs(entry.tenTinh)));
        // A kind without a label is shown by its code.
        table_->setItem(r, 2, cell(qs(std::string(nhanLoaiGia(entry.loai).value_or(entry.loai)))));
        table_->setItem(r, 3, cell(qs(nhanKy(entry.ky) + hauToPhienBan(entry))));
        table_->setItem(r, 4, cell(qs(entry.vanBan)));
        table_->setItem(r, 5, cell(qs(nhanNgay(entry.ngay))));
    }
    table_->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
    // Grows with the list up to a limit: 3 periods ask for 150 pixels, while 9 would need 330 and
    // get 320.
    table_->setMinimumHeight(std::min(60 + 30 * static_cast<int>(ky_.size()), 320));
    body()->addWidget(table_);
    error_ = new QLabel(parent);
    error_->setWordWrap(true);
    error_->setStyleSheet(QStringLiteral("color: #c62828;"));
    error_->hide();
    body()->addWidget(error_);
    download_ = addButton(QStringLiteral("Tải về"), true);
    later_ = addButton(QStringLiteral("Để sau"));
    connect(download_, &QPushButton::clicked, this, &CapNhatGiaDialog::startDownload);
    connect(later_, &QPushButton::clicked, this, &DialogFrame::closeFrame);
    updateButton();
}

void CapNhatGiaDialog::updateButton()
{
    // With no box ticked, or no periods at all, there is nothing to download and the button is
    // off.
    download_->setEnabled(std::any_of(boxes_.begin(), boxes_.end(),
                                      [](const QCheckBox* box) { return box->isChecked(); }));
}

void CapNhatGiaDialog::startDownload()
{
    std::vector<KyGia> chosen;
    for (std::size_t i = 0; i < ky_.size(); ++i) {
        // Boxes and periods are paired by position, so both lists must keep the same order.
        if (boxes_[i]->isChecked()) {
            chosen.push_back(ky_[i]);
        }
    }
    if (chosen.empty() || store_ == nullptr) {
        return;
    }
    // From here until the answer the dialog cannot be closed and no tick can change, so what is
    // shown stays what was asked for.
    setClosable(false);
    download_->setText(QStringLiteral("Đang tải…"));
    download_->setEnabled(false);
    later_->setEnabled(false);
    for (QCheckBox* box : boxes_) {
        box->setEnabled(false);
    }
    error_->hide();
    store_->tai(chosen).then(this, [this](const KetQuaTaiKy& done) {
        setClosable(true);
        // Runs whenever at least one period came in, even if the download then ended with an
        // error.
        if (daTaiGia_ && done.daTai > 0) {
            daTaiGia_();
        }
        if (done.loi) {
            error_->setText(qs(*done.loi));
            error_->show();
            // After an error the dialog returns to its starting state with the ticks kept, so the
            // user can try again. updateButton() comes after the boxes and sets the download
            // button by their ticks.
            download_->setText(QStringLiteral("Tải về"));
            later_->setEnabled(true);
            for (QCheckBox* box : boxes_) {
                box->setEnabled(true);
            }
            updateButton();
            emit downloaded();
            return;
        }
        // After success only closing is left: the button keeps its connection to closeFrame() and
        // merely changes its text. It takes the focus because the download button is now hidden.
        text_->setText(qs(daTaiThongBaoGia(done.daTai)));
        table_->hide();
        download_->hide();
        later_->setText(QStringLiteral("Đóng"));
        later_->setEnabled(true);
        later_->setFocus();
        emit downloaded();
    });
}

}  // namespace velor::ui
