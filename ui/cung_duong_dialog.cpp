/*
 * Edits a route as a working copy, segments_, which the table, the total line and the sketch map
 * all show. Typing in a cell changes its segment in place and ends in segmentsChanged; adding,
 * removing or finding segments changes the list itself and needs rebuildTable first. The two
 * coordinate fields go through pointsChanged, which also decides whether a search may start. The
 * document store is written only in save, so closing the dialog any other way drops the copy.
 */
#include "ui/cung_duong_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/transport/toa_do.h"
#include "host/o_nen.h"
#include "host/tim_duong.h"
#include "ui/ban_do_so_hoa.h"
#include "ui/document_store.h"

namespace velor::ui {

namespace {

constexpr const char* kGoiYToaDo =
    "Trên Google Maps bấm chuột phải vào điểm, bấm dòng tọa độ để chép rồi dán vào đây. Tìm xong "
    "thì thay các đoạn bên dưới; loại đường là ước tính theo bản đồ, cần duyệt lại.";
constexpr const char* kGoiYUocTinh = "Loại đường ước tính, chờ duyệt";

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

// Plain text format keeps markup in a message or name from being rendered, and wrapping lets long
// messages fit the dialog's width.
QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

}  // namespace

// Only a weak reference is kept here, so the service lives as long as some caller holds the
// pointer. A call after the last holder has let go builds a new one from the configuration.
std::shared_ptr<host::DichVuONen> dichVuONenChung()
{
    static std::weak_ptr<host::DichVuONen> shared;
    std::shared_ptr<host::DichVuONen> service = shared.lock();
    if (!service) {
        service = std::make_shared<host::DichVuONen>(host::cauHinhONen());
        shared = service;
    }
    return service;
}

// The base class reads the titles and size before hop is moved into hop_, and segments_ is copied
// from hop_, so hop_ must stay declared before segments_.
CungDuongDialog::CungDuongDialog(QWidget* window, DocumentStore& store, HopCungDuong hop)
    : DialogFrame(window, qs(hop.tieuDe), qs(hop.phuDe),
                  hop.moBanDo ? DialogSize::RatRong : DialogSize::Rong),
      store_(store), hop_(std::move(hop)), segments_(hop_.doan),
      routes_(std::make_unique<host::DichVuTimDuong>(host::cauHinhTimDuong()))
{
    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    auto* left = new QVBoxLayout;
    left->setSpacing(8);
    row->addLayout(left, 1);
    body()->addLayout(row);

    // Each point takes two grid rows, the field and below it what was read from it: point 0 uses
    // rows 0 and 1, point 1 uses rows 2 and 3.
    auto* points = new QGridLayout;
    points->setHorizontalSpacing(8);
    const auto pointRow = [&](int at, const QString& caption, const std::string& text,
                              QLineEdit*& edit, QLabel*& read) {
        auto* name = new QLabel(caption, this);
        edit = new QLineEdit(qs(text), this);
        edit->setPlaceholderText(QStringLiteral("Dán tọa độ chép từ Google Maps"));
        read = plainLabel({}, this);
        read->setObjectName(QStringLiteral("diemDaDoc"));
        name->setBuddy(edit);
        points->addWidget(name, at * 2, 0);
        points->addWidget(edit, at * 2, 1);
        points->addWidget(read, at * 2 + 1, 1);
        // Connected after the initial text is set, because pointsChanged reads both fields and the
        // second does not exist yet while the first is being built.
        connect(edit, &QLineEdit::textChanged, this, &CungDuongDialog::pointsChanged);
        // Enter follows the button's state, so it starts nothing while a point is unreadable or a
        // search is running.
        connect(edit, &QLineEdit::returnPressed, this, [this] {
            if (find_->isEnabled()) {
                findRoute();
            }
        });
    };
    pointRow(0, QStringLiteral("Tọa độ nguồn mua"), hop_.toaDoNguon, sourceText_, sourcePoint_);
    pointRow(1, QStringLiteral("Tọa độ công trình"), hop_.toaDoCongTrinh, siteText_, sitePoint_);
    left->addLayout(points);

    auto* actions = new QHBoxLayout;
    find_ = new QPushButton(QStringLiteral("Tìm cung đường"), this);
    mapToggle_ = new QPushButton(QStringLiteral("Bản đồ sơ họa"), this);
    actions->addWidget(find_);
    actions->addWidget(mapToggle_);
    actions->addStretch(1);
    left->addLayout(actions);
    hint_ = plainLabel(QString::fromUtf8(kGoiYToaDo), this);
    hint_->setObjectName(QStringLiteral("goiY"));
    left->addWidget(hint_);
    connect(find_, &QPushButton::clicked, this, &CungDuongDialog::findRoute);
    // isHidden tells whether the map itself was hidden, whereas isVisible would also be false
    // while the dialog is not on screen.
    connect(mapToggle_, &QPushButton::clicked, this,
            [this] { showMap(map_ == nullptr || map_->isHidden()); });

    table_ = new QTableWidget(0, 6, this);
    table_->setHorizontalHeaderLabels({QStringLiteral("Thứ tự"), QStringLiteral("Tên đoạn"),
                                       QStringLiteral("Dài (km)"), QStringLiteral("Loại đường"),
                                       QStringLiteral("Ước tính"), QString()});
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setMinimumHeight(180);
    left->addWidget(table_, 1);
    add_ = new QPushButton(QStringLiteral("Thêm đoạn"), this);
    connect(add_, &QPushButton::clicked, this, [this] {
        // A new segment starts with the default road class, stored as text like the classes picked
        // in the table, and is not marked as an estimate.
        segments_.push_back(DoanDuong{{}, {}, std::to_string(kLoaiDuongMacDinh), false, {}});
        rebuildTable();
        segmentsChanged();
    });
    auto* under = new QHBoxLayout;
    total_ = plainLabel({}, this);
    under->addWidget(add_);
    under->addWidget(total_, 1);
    left->addLayout(under);

    map_ = new BanDoSoHoa(dichVuONenChung(), host::mauDiaChiEsri(), this);
    map_->hide();
    row->addWidget(map_, 0, Qt::AlignTop);
    // Selection runs both ways: a segment picked on the map selects its row, and the row selected
    // in the table is passed to the map, or nullopt when nothing is selected.
    connect(map_, &BanDoSoHoa::doanDuocChon, this,
            [this](std::size_t doan) { table_->selectRow(static_cast<int>(doan)); });
    connect(table_, &QTableWidget::itemSelectionChanged, this, [this] {
        const QList<QTableWidgetItem*> chosen = table_->selectedItems();
        map_->chonDoan(chosen.isEmpty() ? std::nullopt
                                        : std::optional<std::size_t>(chosen.front()->row()));
    });

    connect(addButton(QStringLiteral("Hủy")), &QPushButton::clicked, this,
            &DialogFrame::closeFrame);
    connect(addButton(QStringLiteral("Lưu"), true), &QPushButton::clicked, this,
            &CungDuongDialog::save);

    // These calls come last because segmentsChanged uses the total label and the map without null
    // checks, and showMap needs the map and its toggle button.
    rebuildTable();
    pointsChanged();
    segmentsChanged();
    showMap(hop_.moBanDo);
}

CungDuongDialog::~CungDuongDialog() = default;

// Builds every row again from segments_. The cell handlers capture their row index, so whatever
// adds, removes or replaces segments must call this before the user can edit again.
void CungDuongDialog::rebuildTable()
{
    table_->setRowCount(static_cast<int>(segments_.size()));
    const std::vector<std::string> classes = luaChonLoaiDuong();
    for (int i = 0; i < static_cast<int>(segments_.size()); ++i) {
        const DoanDuong& doan = segments_[static_cast<std::size_t>(i)];
        auto* number = new QTableWidgetItem(QString::number(i + 1));
        number->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        number->setTextAlignment(Qt::AlignCenter);
        table_->setItem(i, 0, number);
        // The cells under the widgets still need items, since the selection handler reads
        // selectedItems. Leaving out the editable flag keeps the table from opening its own editor
        // there.
        for (int column = 1; column < 6; ++column) {
            auto* holder = new QTableWidgetItem;
            holder->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            table_->setItem(i, column, holder);
        }

        auto* name = new QLineEdit(qs(doan.ten), table_);
        name->setPlaceholderText(QStringLiteral("Ví dụ: QL1, Km312 đến Km337"));
        // textEdited fires for the user's typing only. The row is not rebuilt, so the field keeps
        // its focus and cursor.
        connect(name, &QLineEdit::textEdited, this, [this, i](const QString& text) {
            segments_[static_cast<std::size_t>(i)].ten = text.toStdString();
            segmentsChanged();
        });
        table_->setCellWidget(i, 1, name);

        auto* length = new QLineEdit(qs(doan.dai), table_);
        length->setAlignment(Qt::AlignRight);
        connect(length, &QLineEdit::textEdited, this, [this, i](const QString& text) {
            segments_[static_cast<std::size_t>(i)].dai = text.toStdString();
            segmentsChanged();
        });
        table_->setCellWidget(i, 2, length);

        auto* kind = new QComboBox(table_);
        for (const std::string& choice : classes) {
            kind->addItem(qs(choice));
        }
        // Road classes count from 1 and combo box entries from 0: class 3 shows entry 2, and
        // picking entry 2 stores "3".
        kind->setCurrentIndex(loaiCuaDoan(doan) - 1);
        connect(kind, &QComboBox::activated, this, [this, i](int index) {
            DoanDuong& changed = segments_[static_cast<std::size_t>(i)];
            changed.loai = std::to_string(index + 1);
            segmentsChanged();
        });
        table_->setCellWidget(i, 3, kind);

        auto* estimate = new QCheckBox(table_);
        // Set before connecting, because toggled also fires when the code changes the state.
        estimate->setChecked(doan.uocTinh);
        estimate->setToolTip(QString::fromUtf8(kGoiYUocTinh));
        connect(estimate, &QCheckBox::toggled, this, [this, i](bool on) {
            segments_[static_cast<std::size_t>(i)].uocTinh = on;
            segmentsChanged();
        });
        table_->setCellWidget(i, 4, estimate);

        auto* remove = new QToolButton(table_);
        remove->setText(QStringLiteral("Xóa đoạn"));
        remove->setToolTip(QStringLiteral("Xóa đoạn"));
        connect(remove, &QToolButton::clicked, this, [this, i] {
            // Later segments move up by one: of four, removing index 1 turns old 2 and 3 into 1
            // and 2. The rebuild gives the handlers their new indices.
            segments_.erase(segments_.begin() + i);
            rebuildTable();
            segmentsChanged();
        });
        table_->setCellWidget(i, 5, remove);
    }
    table_->resizeColumnToContents(0);
    table_->resizeColumnToContents(3);
    table_->resizeColumnToContents(5);
}

// Refreshes what is derived from the segments, the total line and the drawn route, and leaves the
// table alone so that it can run on each keystroke.
void CungDuongDialog::segmentsChanged()
{
    total_->setText(qs(dongTongCungDuong(segments_)));
    map_->datTuyen(docToaDo(sourceText_->text().toStdString()),
                   docToaDo(siteText_->text().toStdString()), segments_);
}

// Shows how each text was read and lets a search start only when both parse and none is running.
// The map gets an empty optional for an end that does not parse.
void CungDuongDialog::pointsChanged()
{
    sourcePoint_->setText(qs(nhanToaDo(sourceText_->text().toStdString())));
    sitePoint_->setText(qs(nhanToaDo(siteText_->text().toStdString())));
    const bool both =
        docToaDo(sourceText_->text().toStdString()) && docToaDo(siteText_->text().toStdString());
    find_->setEnabled(both && !finding_);
    if (map_ != nullptr) {
        map_->datTuyen(docToaDo(sourceText_->text().toStdString()),
                       docToaDo(siteText_->text().toStdString()), segments_);
    }
}

// Visibility, button caption and dialog size change together here, so the map should not be shown
// or hidden directly.
void CungDuongDialog::showMap(bool shown)
{
    map_->setVisible(shown);
    mapToggle_->setText(shown ? QStringLiteral("Ẩn bản đồ sơ họa")
                              : QStringLiteral("Bản đồ sơ họa"));
    setSize(shown ? DialogSize::RatRong : DialogSize::Rong);
}

void CungDuongDialog::findRoute()
{
    const std::optional<DiemToaDo> from = docToaDo(sourceText_->text().toStdString());
    const std::optional<DiemToaDo> to = docToaDo(siteText_->text().toStdString());
    if (!from || !to || finding_) {
        return;
    }
    // Set before the request goes out: edits to the points during the search run pointsChanged,
    // which would otherwise enable the button again.
    finding_ = true;
    find_->setEnabled(false);
    find_->setText(QStringLiteral("Đang tìm"));
    routes_->timDuong(*from, *to).then(this, [this](const host::KetQuaTimDuong& found) {
        // Cleared before pointsChanged, which reads it. The points may have been edited meanwhile,
        // so the button's state is worked out afresh instead of simply being switched on.
        finding_ = false;
        find_->setText(QStringLiteral("Tìm cung đường"));
        pointsChanged();
        // A failed search leaves the segments as they were and shows the error in place of the
        // hint.
        if (!found.ok()) {
            hint_->setText(found.loi());
            hint_->setProperty("loi", true);
            return;
        }
        hint_->setText(QString::fromUtf8(kGoiYToaDo));
        hint_->setProperty("loi", false);
        // The found route replaces the whole list, hand-typed segments included, but reaches the
        // document only through save.
        segments_ = found.giaTri();
        rebuildTable();
        segmentsChanged();
        showMap(true);
    });
}

void CungDuongDialog::save()
{
    // The change captures copies and not the dialog, which closes right after. Both coordinate
    // texts are passed as typed.
    const std::string ma = hop_.ma;
    const CungDuong segments = segments_;
    const std::string source = sourceText_->text().toStdString();
    const std::string site = siteText_->text().toStdString();
    store_.doi([ma, segments, source, site](const json::Value& duAn) {
        return luuHopCungDuong(duAn, ma, segments, source, site);
    });
    closeFrame();
}

// The dialog opens on values taken from the document at this moment; its segments do not follow
// later changes to the store.
CungDuongDialog* moCungDuong(QWidget* window, DocumentStore& store, const TraMa& traMa,
                             std::string_view ma)
{
    const std::shared_ptr<const BangCuocOto> rows = bangCuocOto(store.hienTai(), traMa);
    auto* dialog =
        new CungDuongDialog(window, store, moHopCungDuong(store.hienTai(), rows->dong, ma));
    dialog->open();
    return dialog;
}

}  // namespace velor::ui
