/*
 * Lets the user pick sheets and an export mode, and starts the Excel export. The choices live in
 * the document, not in the widgets: a click sends the store an update, and the store's change
 * signal redraws the radio buttons, the ticks and the sheet count from it. An export takes the
 * current document and a list of entries to the shared run, whose signals drive the buttons and
 * the progress line. Its closing callback fills the result line.
 */
#include "ui/print/export_dialog.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "output/export_choices.h"
#include "ui/document_store.h"
#include "ui/print/export_run.h"
#include "ui/print/print_style.h"
#include "ui/print/tick_list.h"

namespace velor::ui {

namespace {

constexpr int kListHeight = 340;

// The description is a label of its own because a radio button does not wrap its text; the left
// margin of 24 sets it in beneath the title.
QRadioButton* modeButton(const QString& title, const QString& description, QWidget* parent,
                         QVBoxLayout* column)
{
    auto* button = new QRadioButton(title, parent);
    column->addWidget(button);
    auto* text = new QLabel(description, parent);
    text->setObjectName(QStringLiteral("ghiChuIn"));
    text->setWordWrap(true);
    text->setContentsMargins(24, 0, 0, 4);
    column->addWidget(text);
    return button;
}

}  // namespace

ExportDialog::ExportDialog(QWidget* window, DocumentStore& store, ExportRun& run,
                           std::string openKey)
    : DialogFrame(window, QStringLiteral("Xuất Excel"),
                  QStringLiteral("Mỗi sheet trình bày như bản in, khổ A4 ngang")),
      store_(store), run_(run), openKey_(std::move(openKey))
{
    setObjectName(QStringLiteral("hopXuatExcel"));
    box()->setStyleSheet(printStyleSheet());
    auto* modeTitle = new QLabel(QStringLiteral("Cách xuất"), box());
    modeTitle->setObjectName(QStringLiteral("nhanDong"));
    body()->addWidget(modeTitle);
    auto* modes = new QVBoxLayout();
    modes->setSpacing(2);
    linked_ =
        modeButton(QStringLiteral("Giữ liên kết giữa các sheet"),
                   QStringLiteral("Khối lượng, đơn giá, thành tiền là công thức Excel; sửa số "
                                  "ở sheet này thì sheet kia tự đổi. Sheet nguồn không được "
                                  "tích thì ô lấy số từ đó thành số chết."),
                   box(), modes);
    plain_ = modeButton(QStringLiteral("Số chết"),
                        QStringLiteral("Mọi ô chỉ có giá trị, không có công thức."), box(), modes);
    // The group is exclusive by default, so checking one mode unchecks the other.
    auto* group = new QButtonGroup(this);
    group->addButton(linked_);
    group->addButton(plain_);
    body()->addLayout(modes);

    auto* scroll = new QScrollArea(box());
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMinimumHeight(kListHeight);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ticks_ = new TickList(scroll);
    scroll->setWidget(ticks_);
    body()->addWidget(scroll, 1);

    export_ = addButton(QStringLiteral("Xuất"), true);
    exportOpen_ = addButton(QStringLiteral("Xuất sheet đang mở"));
    stop_ = addButton(QStringLiteral("Dừng"));
    stop_->setToolTip(QStringLiteral("Dừng xuất; file cùng tên đã có vẫn giữ nguyên"));
    stop_->hide();
    QPushButton* close = addButton(QStringLiteral("Đóng"));
    progress_ = new QLabel(box());
    progress_->setObjectName(QStringLiteral("tienDoXuat"));
    progress_->setContentsMargins(18, 0, 18, 4);
    progress_->hide();
    box()->layout()->addWidget(progress_);
    result_ = new QLabel(box());
    result_->setObjectName(QStringLiteral("ketQuaXuat"));
    result_->setWordWrap(true);
    result_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    result_->setContentsMargins(18, 0, 18, 12);
    result_->hide();
    box()->layout()->addWidget(result_);

    // The one way the dialog changes the document: every choice is passed on with the same key.
    // The slots below hold copies of this lambda, as the local ends with the constructor.
    const auto change = [this](const DocumentHistory::Update& update) {
        store_.doi(update, std::string(output::kExportChoicesKey));
    };
    // clicked, unlike toggled, is not emitted by setChecked, so the redraw in refresh writes
    // nothing back to the store.
    connect(linked_, &QRadioButton::clicked, this, [change] {
        change([](const json::Value& duAn) {
            return output::datCachXuat(duAn, xlsx::CachXuat::LienKet);
        });
    });
    connect(plain_, &QRadioButton::clicked, this, [change] {
        change([](const json::Value& duAn) {
            return output::datCachXuat(duAn, xlsx::CachXuat::SoChet);
        });
    });
    connect(ticks_, &TickList::tickRequested, this,
            [change](const std::vector<std::string>& keys, bool tick) {
                // The keys and the tick are captured by reference, which is valid only while the
                // update runs inside this call.
                change([&](const json::Value& duAn) { return output::tichXuat(duAn, keys, tick); });
            });
    // A name stands for its tick box here.
    connect(ticks_, &TickList::nameClicked, this, [this, change](const std::string& key) {
        // The present state is read from the document at the moment of the click, and the opposite
        // is asked for.
        const bool ticked = output::xuatDaTich(store_.hienTai()).contains(key);
        change([&](const json::Value& duAn) {
            return output::tichXuat(duAn, std::vector<std::string>{key}, !ticked);
        });
    });
    connect(export_, &QPushButton::clicked, this, &ExportDialog::exportTicked);
    connect(exportOpen_, &QPushButton::clicked, this, &ExportDialog::exportOpenSheet);
    connect(close, &QPushButton::clicked, this, &DialogFrame::closeFrame);
    connect(stop_, &QPushButton::clicked, &run_, &ExportRun::dung);
    connect(&store_, &DocumentStore::changed, this, &ExportDialog::refresh);
    connect(&run_, &ExportRun::runningChanged, this, &ExportDialog::updateButtons);
    // The percentage is whole-number division: 3 of 7 gives 300 / 7, shown as 42%. A total of zero
    // shows 0% instead of dividing by it.
    connect(&run_, &ExportRun::tienDo, this, [this](const QString& text, int done, int total) {
        progress_->setText(text + QStringLiteral(" · ") +
                           QString::number(total > 0 ? done * 100 / total : 0) +
                           QStringLiteral("%"));
        progress_->show();
    });
    refresh();
}

void ExportDialog::refresh()
{
    const json::Value& duAn = store_.hienTai();
    const bool plain = output::cachXuatCua(duAn) == xlsx::CachXuat::SoChet;
    // An exclusive group ignores unchecking its checked button, so when the mode turns to plain
    // this call changes nothing and the next one moves the mark.
    linked_->setChecked(!plain);
    plain_->setChecked(plain);
    TickState state;
    state.catalog = output::catalogTuyY(duAn);
    state.workItems = cotHangMuc(duAn);
    state.showPages = false;
    for (const std::string& key : output::xuatDaTich(duAn)) {
        state.ticked.insert(key);
    }
    ticks_->showState(state);
    updateButtons();
}

// Called for document changes and for the run's start and end. The running state is asked of the
// run, not remembered here, so a dialog opened during an export also shows it as running.
void ExportDialog::updateButtons()
{
    const bool running = run_.running();
    // Counts the same list that exportTicked hands over, so the number on the button is the number
    // of entries sent: five give "Xuất 5 sheet", and none disables it.
    const std::size_t count = output::thuTuXuat(store_.hienTai()).size();
    export_->setText(running ? QStringLiteral("Đang xuất…")
                             : QStringLiteral("Xuất ") + QString::number(count) +
                                   QStringLiteral(" sheet"));
    export_->setEnabled(!running && count > 0);
    // Stays empty when the catalogue has no entry with the open sheet's key, which disables the
    // button for that sheet.
    QString openName;
    for (const output::MucCatalog& entry : output::catalogTuyY(store_.hienTai())) {
        if (entry.khoa == openKey_) {
            openName = QString::fromStdString(entry.ten);
        }
    }
    exportOpen_->setToolTip(openName);
    exportOpen_->setEnabled(!running && !openName.isEmpty());
    stop_->setVisible(running);
    stop_->setEnabled(running);
    // Only hiding happens here; the line appears with the first progress signal of a run.
    if (!running) {
        progress_->hide();
    }
}

// Both export buttons end here. The message of the previous export is hidden first, so that it is
// not taken for the outcome of the new one.
void ExportDialog::start(std::vector<output::MucCatalog> entries)
{
    result_->hide();
    // The dialog may be destroyed before the export ends; the guarded pointer is then null and the
    // callback does nothing.
    QPointer<ExportDialog> self(this);
    const json::Value& duAn = store_.hienTai();
    run_.xuat(duAn, std::move(entries), output::cachXuatCua(duAn),
              [self](const KetQuaXuatExcel& done) {
                  if (!self) {
                      return;
                  }
                  // A stopped run is tested first and gets its own message whatever its status
                  // says. A cancelled one shows no message, leaving the result line hidden.
                  if (done.daDung) {
                      self->result_->setProperty("loi", false);
                      self->result_->setStyleSheet(QString());
                      self->result_->setText(QStringLiteral("Đã dừng xuất, không ghi file nào."));
                      self->result_->show();
                  } else if (done.trangThai != KetQuaXuatExcel::TrangThai::Huy) {
                      const bool failed = done.trangThai == KetQuaXuatExcel::TrangThai::Loi;
                      self->result_->setProperty("loi", failed);
                      // The label is reused between exports, so success sets an empty style to
                      // clear the red of an earlier failure.
                      self->result_->setStyleSheet(failed ? QStringLiteral("color: #c0392b;")
                                                          : QString());
                      self->result_->setText(done.thongBao);
                      self->result_->show();
                  }
                  // Emitted for every outcome, also after a stop or a cancel.
                  emit self->finished();
              });
}

// The list comes from the document in export order. An empty one is not checked for here, since
// the button is disabled at a count of zero.
void ExportDialog::exportTicked()
{
    start(output::thuTuXuat(store_.hienTai()));
}

// Exports the open sheet whether or not it is ticked, in the mode stored in the document, and
// leaves the ticks as they are. A key absent from the catalogue starts nothing.
void ExportDialog::exportOpenSheet()
{
    for (const output::MucCatalog& entry : output::catalogTuyY(store_.hienTai())) {
        if (entry.khoa == openKey_) {
            start({entry});
            return;
        }
    }
}

}  // namespace velor::ui
