/*
 * Builds a dialog that shows a task code's name, unit and place in the norms book, then lists its
 * explanatory notes in a scroll area. The constructor has two early exits, for a library that is
 * not loaded and for an unknown code, each leaving one message and no note column. Otherwise it
 * puts up a loading label and, if asked to fetch, runs the lookup on the global thread pool. The
 * result returns through a future watcher to showNotes(), which removes the label and adds one
 * block per note. notes_ and loading_ carry the state between the two stages.
 */
#include "ui/worksheet/explanation_dialog.h"

#include <QFutureWatcher>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QThreadPool>
#include <QToolButton>
#include <QVBoxLayout>

#include "host/background.h"

namespace velor::ui {

namespace {

using Notes = std::optional<std::vector<ThuyetMinh>>;

// The length is passed explicitly, so the view need not end in a NUL.
QString qText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A QLabel guesses by default whether its text is markup, which is why the callers that show note
// text or built HTML set the format afterwards.
QLabel* textLabel(const QString& text, QWidget* parent, const char* name)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QString pageText(std::int64_t page)
{
    return QStringLiteral(" · trang ") + QString::number(page);
}

// For a section note its key and title; for appendix, chapter and group notes the title alone.
QString noteTitle(const ThuyetMinh& note)
{
    if (note.loai.empty()) {
        return qText(note.ma) + QLatin1Char(' ') + qText(note.ten);
    }
    return qText(note.ten);
}

}  // namespace

ExplanationDialog::ExplanationDialog(QWidget* window, const QString& ma, const ThuVien* thuVien,
                                     bool fetch)
    : DialogFrame(window, QStringLiteral("Thuyết minh công tác ") + ma, {}, DialogSize::Rong)
{
    QPushButton* close = addButton(QStringLiteral("Đóng"), true);
    close->setObjectName(QStringLiteral("dong"));
    close->setToolTip(QStringLiteral("Esc"));
    connect(close, &QPushButton::clicked, this, &DialogFrame::closeFrame);

    // notes_ stays null on this exit and the next one, which is what makes a later showNotes()
    // return without touching anything.
    if (thuVien == nullptr || !thuVien->daTai()) {
        body()->addWidget(textLabel(QStringLiteral("Đang tải định mức…"), box(), "thongBao"));
        return;
    }
    const DinhMuc* entry = thuVien->layMa(ma.toStdString());
    if (entry == nullptr) {
        body()->addWidget(textLabel(QStringLiteral("Mã ") + ma +
                                        QStringLiteral(" không có trong ") + qText(thuVien->bo()) +
                                        QStringLiteral("."),
                                    box(), "thongBao"));
        return;
    }
    // Both values are escaped because they go into rich text. The two-argument arg() fills both
    // places in one pass, so a "%2" inside the name is left as it is.
    auto* name =
        textLabel(QStringLiteral("<b>%1</b> · đơn vị %2")
                      .arg(qText(entry->ten).toHtmlEscaped(), qText(entry->donVi).toHtmlEscaped()),
                  box(), "tenCongTac");
    name->setTextFormat(Qt::RichText);
    body()->addWidget(name);
    QString path = qText(thuVien->bo()) + QStringLiteral(" › ") + qText(entry->phuLuc) +
                   QStringLiteral(" › ") + qText(entry->chuong);
    // The section is optional; without it the path goes from the chapter straight to the page.
    if (!entry->muc.empty()) {
        path += QStringLiteral(" › ") + qText(entry->muc);
    }
    path += pageText(entry->trangPdf) + QStringLiteral(" của file định mức");
    auto* source = textLabel(path, box(), "nguon");
    source->setForegroundRole(QPalette::PlaceholderText);
    body()->addWidget(source);

    auto* scroll = new QScrollArea(box());
    scroll->setObjectName(QStringLiteral("cuonThuyetMinh"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* holder = new QWidget(scroll);
    holder->setObjectName(QStringLiteral("cacThuyetMinh"));
    holder->setAutoFillBackground(true);
    holder->setBackgroundRole(QPalette::Base);
    notes_ = new QVBoxLayout(holder);
    notes_->setContentsMargins(0, 4, 8, 4);
    notes_->setSpacing(10);
    loading_ = textLabel(QStringLiteral("Đang tải thuyết minh…"), holder, "dangTai");
    loading_->setForegroundRole(QPalette::PlaceholderText);
    notes_->addWidget(loading_);
    // The stretch keeps short content at the top. Later inserts rely on it being the last item.
    notes_->addStretch(1);
    scroll->setWidget(holder);
    scroll->setMinimumHeight(320);
    body()->addWidget(scroll, 1);

    if (!fetch) {
        return;
    }
    // The watcher is a child of the dialog, so deleting the dialog before the lookup ends also
    // drops the callback into it. `finished` is connected before setFuture(), or a quick result
    // could be missed. The task holds its own copies of the library object and the code, so it
    // uses neither the caller's pointer nor the dialog.
    auto* watcher = new QFutureWatcher<Notes>(this);
    connect(watcher, &QFutureWatcher<Notes>::finished, this,
            [this, watcher] { showNotes(watcher->result()); });
    watcher->setFuture(
        host::runOn(*QThreadPool::globalInstance(), [library = *thuVien, code = ma.toStdString()] {
            return library.thuyetMinh(code);
        }));
}

void ExplanationDialog::showNotes(const Notes& notes)
{
    if (notes_ == nullptr) {
        return;
    }
    // Deleting the label also takes it out of the layout, leaving only the stretch, so the first
    // insert lands at index 0. Clearing the pointer keeps a second call from deleting it again;
    // such a call adds its notes below those already there.
    if (loading_ != nullptr) {
        delete loading_;
        loading_ = nullptr;
    }
    if (!notes) {
        showMessage(QStringLiteral("Chưa đọc được phần thuyết minh của định mức. Đóng rồi mở lại "
                                   "để thử lại."));
        return;
    }
    if (notes->empty()) {
        showMessage(QStringLiteral("Công tác này không có phần thuyết minh trong định mức."));
        return;
    }
    for (const ThuyetMinh& note : *notes) {
        addNote(note);
    }
}

void ExplanationDialog::showMessage(const QString& text)
{
    QLabel* label = textLabel(text, notes_->parentWidget(), "thongBao");
    notes_->insertWidget(notes_->count() - 1, label);  // the stretch stays last
    label->show();
}

void ExplanationDialog::addNote(const ThuyetMinh& note)
{
    QWidget* holder = notes_->parentWidget();
    auto* block = new QWidget(holder);
    block->setObjectName(QStringLiteral("thuyetMinh"));
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    const QString title =
        QStringLiteral("<b>%1</b>%2").arg(noteTitle(note).toHtmlEscaped(), pageText(note.trang));
    auto* text = textLabel(qText(note.noiDung), block, "noiDungThuyetMinh");
    // The book's text is shown literally, so a character such as < is not read as markup.
    text->setTextFormat(Qt::PlainText);
    if (note.loai == "phu-luc") {
        // Appendix notes are long and shared by a whole appendix: folded until asked for.
        auto* toggle = new QToolButton(block);
        toggle->setObjectName(QStringLiteral("moPhuLuc"));
        toggle->setCheckable(true);
        toggle->setAutoRaise(true);
        toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        toggle->setArrowType(Qt::RightArrow);
        toggle->setText(noteTitle(note) + pageText(note.trang));
        QFont bold = toggle->font();
        bold.setBold(true);
        toggle->setFont(bold);
        toggle->setToolTip(QStringLiteral("Bấm để mở hoặc gập phần thuyết minh"));
        toggle->setCursor(Qt::PointingHandCursor);
        toggle->setStyleSheet(
            QStringLiteral("QToolButton { border: none; background: transparent; padding: 0; }"));
        text->hide();
        // Taken as a bool because the lambda outlives the `note` reference. A note without text
        // still turns its arrow, but its empty label stays hidden.
        const bool hasText = !note.noiDung.empty();
        connect(toggle, &QToolButton::toggled, text, [toggle, text, hasText](bool open) {
            toggle->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
            text->setVisible(open && hasText);
        });
        column->addWidget(toggle, 0, Qt::AlignLeft);
    } else {
        auto* heading = textLabel(title, block, "tieuDeThuyetMinh");
        heading->setTextFormat(Qt::RichText);
        column->addWidget(heading);
    }
    // An explicit hide() outlasts the block->show() below, so an empty note leaves no gap under
    // its heading.
    if (note.noiDung.empty()) {
        text->hide();
    }
    column->addWidget(text);
    // With two notes in place count() is 3, so this block goes in at index 2: after them and
    // before the stretch.
    notes_->insertWidget(notes_->count() - 1, block);
    block->show();
}

ExplanationDialog* xemThuyetMinh(QWidget* parent, const QString& ma, const ThuVien* thuVien)
{
    // `parent` must not be null. `fetch` keeps its default, so for a known code the lookup is
    // already under way when the dialog opens.
    auto* dialog = new ExplanationDialog(parent->window(), ma, thuVien);
    dialog->open();
    return dialog;
}

}  // namespace velor::ui
