/*
 * Shows one page at a time and swaps it when the sheet or work item changes. show() records what
 * is wanted, then either rebuild() makes a new page or feed() passes the inputs to the view
 * already there. build() chooses between the placeholder and a factory's view, and a
 * std::exception from making or feeding a view ends in showFailure(). Pages go in through
 * setPage(), which keeps current_ and page_ in step.
 */
#include "ui/sheet_area.h"

#include <exception>

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/effects.h"
#include "ui/sheet_catalog.h"

namespace velor::ui {

namespace {

QFrame* textPage(QWidget* parent, const char* name, const QString& heading, const QString& text)
{
    auto* page = new QFrame(parent);
    page->setObjectName(QString::fromLatin1(name));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(28, 24, 28, 24);
    column->setSpacing(10);
    auto* title = new QLabel(heading, page);
    title->setObjectName(QStringLiteral("tieuDeTrang"));
    title->setWordWrap(true);
    column->addWidget(title);
    auto* body = new QLabel(text, page);
    body->setObjectName(QStringLiteral("loiNhan"));
    body->setWordWrap(true);
    body->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(body);
    return page;
}

}  // namespace

QString failureHeading(const QString& title)
{
    return QStringLiteral("Không hiện được sheet ") + title;
}

SheetArea::SheetArea(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("vungSheet"));
    // Without this attribute a QWidget subclass does not paint its style sheet background.
    setAttribute(Qt::WA_StyledBackground);
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(14, 10, 14, 10);
}

void SheetArea::setFactory(const QString& sheetId, SheetFactory factory)
{
    factories_[sheetId] = std::move(factory);
}

// The members are set before building because build() and feed() read them. The first call builds
// whatever the ids are. With the same sheet and work item, a placeholder or failure page is left
// as it stands.
void SheetArea::show(const QString& sheetId, const SheetInputs& inputs)
{
    const QString hangMucId = inputs.hangMucId();
    const bool another = !built_ || sheetId != sheetId_ || hangMucId != builtFor_;
    sheetId_ = sheetId;
    builtFor_ = hangMucId;
    inputs_ = inputs;
    if (another) {
        rebuild();
    } else if (page_ == Page::Sheet) {
        feed();
    }
}

void SheetArea::setPage(QWidget* page, Page kind)
{
    // A sheet replaced under the user's keys (another work item, a new document) hands them on
    // to its successor rather than to whatever widget comes next in the window; the first sheet
    // of a window takes them, so that typing starts in the sheet, not on a title bar button.
    QWidget* focused = window()->focusWidget();
    // Worked out before the old page is hidden, since hiding it moves the focus.
    const bool hadFocus =
        current_ == nullptr
            ? focused == nullptr
            : focused != nullptr && (focused == current_ || current_->isAncestorOf(focused));
    if (current_ != nullptr) {
        layout_->removeWidget(current_);
        current_->hide();
        // Deleted later, not at once: on a retry the clicked button sits on this page and is still
        // emitting its signal.
        current_->deleteLater();
    }
    current_ = page;
    page_ = kind;
    layout_->addWidget(page, 1);
    if (kind != Page::Sheet) {
        layout_->setAlignment(page, Qt::AlignTop);
    }
    page->show();
    if (hadFocus) {
        page->setFocus(Qt::OtherFocusReason);
    }
}

void SheetArea::rebuild()
{
    build();
    // After the page has its inputs, so that what grows in is what stays.
    growIn(current_);
}

void SheetArea::build()
{
    built_ = true;
    // Cleared before a path is chosen, so that view_ does not keep pointing to a page setPage() is
    // about to delete.
    view_ = nullptr;
    const SheetEntry* entry = findSheet(sheetId_);
    const bool missingItem = entry != nullptr && entry->theoHangMuc && inputs_.hangMuc().isNull();
    const auto factory = factories_.find(sheetId_);
    if (factory == factories_.end() || missingItem) {
        const QString heading = entry != nullptr ? QString::fromUtf8(entry->tieuDe) : QString();
        setPage(textPage(this, "trangCho", heading, QString::fromUtf8(kPlaceholderText)),
                Page::Placeholder);
        return;
    }
    SheetView* view = nullptr;
    try {
        view = factory->second(this);
    } catch (const std::exception& failure) {
        showFailure(QString::fromUtf8(failure.what()));
        return;
    }
    view_ = view;
    setPage(view, Page::Sheet);
    feed();
}

// Needs view_ to be set: show() checks for Page::Sheet first, and build() has just assigned it.
void SheetArea::feed()
{
    try {
        view_->showInputs(inputs_);
    } catch (const std::exception& failure) {
        showFailure(QString::fromUtf8(failure.what()));
    }
}

void SheetArea::showFailure(const QString& message)
{
    view_ = nullptr;
    QFrame* page = textPage(this, "trangLoi", failureHeading(sheetTitle(sheetId_)), message);
    auto* retry = new QPushButton(QStringLiteral("Thử lại"), page);
    retry->setObjectName(QStringLiteral("thuLai"));
    retry->setProperty("vaiTro", QStringLiteral("chinh"));
    // Builds again from the stored sheetId_ and inputs_, with no new call of show().
    connect(retry, &QPushButton::clicked, this, &SheetArea::rebuild);
    page->layout()->addWidget(retry);
    page->layout()->setAlignment(retry, Qt::AlignLeft);
    setPage(page, Page::Failure);
}

}  // namespace velor::ui
