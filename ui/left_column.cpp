/*
 * Builds the side column once in the constructor and from then on only updates it. The open state
 * of the groups is read from local storage first, the widgets are laid out, and refreshGroups then
 * shows or hides each group's sheets. Clicks leave as signals, while showDocument and
 * setChangedSheets bring the document's state and the change marks back in. Group state is keyed
 * by group name and sheet buttons by sheet id, so these strings must match those in the sheet
 * catalog.
 */
#include "ui/left_column.h"

#include <QComboBox>
#include <QFrame>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ui/group_header.h"
#include "ui/icons.h"
#include "ui/local_storage.h"
#include "ui/sheet_catalog.h"
#include "ui/work_item_list_model.h"

namespace velor::ui {

// Missing text, broken JSON and JSON that is not an object all give the two default groups. An
// empty object is valid, so "{}" means that every group is closed. A value that is not a boolean
// counts as closed: {"A":true,"B":1} gives A open and B closed.
std::map<QString, bool> readOpenGroups(const std::optional<QString>& stored)
{
    const QJsonDocument parsed =
        stored ? QJsonDocument::fromJson(stored->toUtf8()) : QJsonDocument();
    if (!parsed.isObject()) {
        return {{QString::fromUtf8(kProjectGroup), true}, {QStringLiteral("Dự toán"), true}};
    }
    std::map<QString, bool> open;
    const QJsonObject object = parsed.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        open[it.key()] = it.value().toBool(false);
    }
    return open;
}

// Gives the compact JSON object that readOpenGroups takes back. Closed groups are written too, as
// false.
QString writeOpenGroups(const std::map<QString, bool>& open)
{
    QJsonObject object;
    for (const auto& [name, isOpen] : open) {
        object.insert(name, isOpen);
    }
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

LeftColumn::LeftColumn(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("cotTrai"));
    setAccessibleName(QStringLiteral("Bảng biểu"));
    // A plain QWidget subclass paints a style sheet background only with this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setFixedWidth(272);
    // Must come before refreshGroups at the end of the constructor, which reads this map to decide
    // what is visible.
    open_ = readOpenGroups(readStored(QString::fromLatin1(kOpenGroupsKey)));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    // A click on the column's entries leaves the keys where they were (the entries take the
    // focus only by Tab): the scrolling area would otherwise catch them.
    scroll->setFocusPolicy(Qt::NoFocus);
    outer->addWidget(scroll);
    auto* inside = new QWidget(scroll);
    inside->setAutoFillBackground(false);
    scroll->setWidget(inside);
    auto* column = new QVBoxLayout(inside);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(2);

    auto* projectRow = new QHBoxLayout();
    projectIcon_ = new QLabel(inside);
    projectRow->addWidget(projectIcon_);
    projectName_ = new QLabel(inside);
    projectName_->setObjectName(QStringLiteral("tenDuAn"));
    // Without a small minimum, the label would demand the width of its whole text and a long
    // project name would push the content wider than the fixed column.
    projectName_->setMinimumWidth(10);
    projectRow->addWidget(projectName_, 1);
    column->addLayout(projectRow);
    column->addSpacing(6);

    const auto groups = sheetGroups();
    // Sized once here because addGroup fills its slot by index and does not append.
    groups_.resize(groups.size());
    // The first catalog group stands above the work item selector; the loop further down adds the
    // rest below it, starting from index 1.
    addGroup(column, 0);

    column->addSpacing(6);
    auto* separator = new QFrame(inside);
    separator->setObjectName(QStringLiteral("ngan"));
    column->addWidget(separator);
    column->addSpacing(6);
    auto* itemsHeading = new QLabel(QStringLiteral("Hạng mục"), inside);
    itemsHeading->setObjectName(QStringLiteral("tieuDeHangMuc"));
    column->addWidget(itemsHeading);
    workItemModel_ = new WorkItemListModel(this);
    workItems_ = new QComboBox(inside);
    workItems_->setObjectName(QStringLiteral("chonHangMuc"));
    workItems_->setModel(workItemModel_);
    workItems_->setAccessibleName(QStringLiteral("Hạng mục"));
    // The width follows the minimum length of ten characters and not the longest work item name,
    // so long names cannot widen the column.
    workItems_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    workItems_->setMinimumContentsLength(10);
    // A work item chosen with the mouse leaves the keys in the sheet, which then shows that work
    // item, so that the next arrows move in it instead of choosing another work item; Tab still
    // reaches the list for choosing by keyboard. The same for the add button below.
    workItems_->setFocusPolicy(Qt::TabFocus);
    column->addWidget(workItems_);
    // QComboBox::activated fires only when the user picks an entry, so the setCurrentIndex in
    // showDocument does not come back as a choice of work item.
    connect(workItems_, &QComboBox::activated, this, [this](int row) {
        emit workItemChosen(
            workItemModel_->data(workItemModel_->index(row), WorkItemListModel::IdRole).toString());
    });
    auto* add = new QPushButton(QStringLiteral("+  Thêm hạng mục"), inside);
    add->setObjectName(QStringLiteral("themHangMuc"));
    add->setToolTip(QStringLiteral("Thêm hạng mục (có đủ bộ bảng biểu)"));
    add->setAccessibleName(QStringLiteral("Thêm hạng mục"));
    add->setFocusPolicy(Qt::TabFocus);
    connect(add, &QPushButton::clicked, this, &LeftColumn::addWorkItemRequested);
    column->addSpacing(4);
    column->addWidget(add);
    column->addSpacing(8);

    for (std::size_t i = 1; i < groups.size(); ++i) {
        addGroup(column, i);
    }
    column->addStretch(1);
    // Needs the header and the sheet container of every group, so it runs after the last addGroup.
    refreshGroups();
}

// Fills one slot of groups_ and appends its header and sheet buttons to the column. The header
// gets the number of usable sheets and the total: with five entries of which three have coSan, it
// receives 3 and 5.
void LeftColumn::addGroup(QVBoxLayout* column, std::size_t index)
{
    const SheetGroup& source = sheetGroups()[index];
    Group& group = groups_[index];
    group.name = QString::fromUtf8(source.ten);
    int available = 0;
    for (const SheetEntry& entry : source.sheets) {
        available += entry.coSan ? 1 : 0;
    }
    QWidget* inside = column->parentWidget();
    group.header =
        new GroupHeader(group.name, available, static_cast<int>(source.sheets.size()), inside);
    // The name is captured by value, so the handler does not depend on the slot in groups_.
    connect(group.header, &GroupHeader::clicked, this,
            [this, name = group.name] { toggleGroup(name); });
    column->addWidget(group.header);
    group.sheets = new QWidget(inside);
    auto* list = new QVBoxLayout(group.sheets);
    list->setContentsMargins(0, 0, 0, 4);
    list->setSpacing(1);
    for (const SheetEntry& entry : source.sheets) {
        const QString id = QString::fromLatin1(entry.id);
        auto* button = new QPushButton(QString::fromUtf8(entry.tieuDe), group.sheets);
        button->setProperty("vaiTro", QStringLiteral("sheet"));
        button->setProperty("sheetId", id);
        button->setCheckable(true);
        // Entries without coSan stay listed but cannot be clicked.
        button->setEnabled(entry.coSan);
        button->setFocusPolicy(Qt::TabFocus);
        button->setToolTip(QString::fromUtf8(entry.tieuDe));
        connect(button, &QPushButton::clicked, this, [this, id] { emit sheetChosen(id); });
        list->addWidget(button);
        // The same button is reached in two ways: by id through buttons_ for ticks and marks, and
        // through the group's ids when refreshGroups looks for changes inside it.
        buttons_[id] = button;
        group.ids.push_back(id);
    }
    column->addWidget(group.sheets);
}

void LeftColumn::showDocument(const json::Value& duAn, const QString& sheetId,
                              const QString& hangMucId)
{
    const QString name = QString::fromUtf8(duAn.get("ten").stringOr());
    projectName_->setToolTip(name);
    // The column is 272 wide with margins of 10 on both sides, which leaves 252; a limit of 220
    // keeps 32 for the 16 pixel icon and the spacing. The tooltip holds the full name.
    projectName_->setText(projectName_->fontMetrics().elidedText(name, Qt::ElideRight, 220));
    // Stands in when "hangMuc" is missing or is not an array, so the model is emptied and does not
    // keep the previous document's items.
    static const json::Array none;
    const json::Array* items = duAn.get("hangMuc").asArray();
    workItemModel_->show(items != nullptr ? *items : none);
    // Looked up after show, since the row must refer to the new list.
    const int row = workItemModel_->rowOf(hangMucId);
    if (workItems_->currentIndex() != row) {
        workItems_->setCurrentIndex(row);
    }
    for (const auto& [id, button] : buttons_) {
        button->setChecked(id == sheetId);
    }
}

// Takes the complete set of marks, not an addition to it: a sheet absent from `tips` gets its
// plain title and tooltip back. Texts are rebuilt from sheetTitle each time, so the "!" never
// accumulates.
void LeftColumn::setChangedSheets(const std::map<QString, QString>& tips)
{
    if (tips == changed_) {
        return;
    }
    // Stored before refreshGroups, which reads it to mark the group headers.
    changed_ = tips;
    for (const auto& [id, button] : buttons_) {
        const QString title = sheetTitle(id);
        const auto tip = tips.find(id);
        button->setText(tip != tips.end() ? title + QStringLiteral("  !") : title);
        button->setToolTip(tip != tips.end() ? tip->second : title);
    }
    refreshGroups();
}

void LeftColumn::setProjectIconColour(const QColor& colour)
{
    projectIcon_->setPixmap(icon(Picture::Project, colour).pixmap(16, 16));
}

// A group that was never stored counts as closed.
bool LeftColumn::isGroupOpen(const QString& group) const
{
    const auto found = open_.find(group);
    return found != open_.end() && found->second;
}

// The new state is saved at once, before the display is refreshed. A group with no entry counts as
// closed, so its first toggle opens it.
void LeftColumn::toggleGroup(const QString& group)
{
    open_[group] = !isGroupOpen(group);
    writeStored(QString::fromLatin1(kOpenGroupsKey), writeOpenGroups(open_));
    refreshGroups();
}

// Gives null for an id that has no button in the column.
QPushButton* LeftColumn::sheetButton(const QString& id) const
{
    const auto found = buttons_.find(id);
    return found != buttons_.end() ? found->second : nullptr;
}

GroupHeader* LeftColumn::groupHeader(const QString& group) const
{
    for (const Group& g : groups_) {
        if (g.name == group) {
            return g.header;
        }
    }
    return nullptr;
}

// Brings headers and sheet containers in line with open_ and changed_. The header is told about
// changes inside whether the group is open or closed, and gets the open state separately.
void LeftColumn::refreshGroups()
{
    for (const Group& group : groups_) {
        const bool open = isGroupOpen(group.name);
        group.header->setOpen(open);
        group.sheets->setVisible(open);
        bool changedInside = false;
        for (const QString& id : group.ids) {
            changedInside = changedInside || changed_.contains(id);
        }
        group.header->setChangedInside(changedInside);
    }
}

}  // namespace velor::ui
