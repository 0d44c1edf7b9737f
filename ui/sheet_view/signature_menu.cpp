// "Chèn chữ ký": the menu of signature templates and adding the chosen one below the sheet's
// signature layout.

#include <QHBoxLayout>
#include <QMenu>
#include <QRandomGenerator>
#include <QToolButton>
#include <QWidgetAction>

#include "sheets/signature_templates.h"
#include "ui/sheet_view/luoi_trang.h"
#include "ui/sheet_view/menu_place.h"

namespace velor::ui {
namespace {

// Handed to chenMauKy as a function rather than as a finished id, so that it can be called for
// each id needed there.
std::string randomId()
{
    return sheets::maKhoiMoi([] { return QRandomGenerator::global()->generate(); });
}

// A saved template's row: its name, which inserts it, and a small button deleting it.
QWidgetAction* savedEntry(QMenu& menu, const QString& name, std::function<void()> insert,
                          std::function<void()> remove)
{
    // The menu owns the action, and setDefaultWidget gives the row to the action, so everything
    // made here goes away with the menu.
    auto* action = new QWidgetAction(&menu);
    auto* row = new QWidget(&menu);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(18, 1, 4, 1);
    line->setSpacing(4);
    auto* pick = new QToolButton(row);
    pick->setText(name);
    pick->setAutoRaise(true);
    pick->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    pick->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* drop = new QToolButton(row);
    drop->setText(QStringLiteral("×"));
    drop->setAutoRaise(true);
    drop->setToolTip(QStringLiteral("Xóa mẫu \"%1\"").arg(name));
    drop->setAccessibleName(drop->toolTip());
    // The stretch lets the name take the spare width and keeps the delete button at the row's
    // right end.
    line->addWidget(pick, 1);
    line->addWidget(drop);
    action->setDefaultWidget(row);
    // A click on a button inside a widget action does not close the menu by itself, so it is
    // closed here before the callback runs. The menu is also the connection's context, so the
    // captured reference is not used after it is gone.
    QObject::connect(pick, &QToolButton::clicked, &menu, [&menu, insert = std::move(insert)] {
        menu.close();
        insert();
    });
    QObject::connect(drop, &QToolButton::clicked, &menu, [&menu, remove = std::move(remove)] {
        menu.close();
        remove();
    });
    return action;
}

}  // namespace

// Does nothing without blocks or without a current sheet key. Otherwise the new layout is built at
// once from the sheet's present one, and submit receives a function that writes it into the
// document.
void LuoiTrang::chenChuKy(const json::Array& blocks)
{
    if (blocks.empty() || key_.empty()) {
        return;
    }
    const json::Value layout = sheets::chenMauKy(overlaySource_.chuKy, blocks, randomId);
    // The sheet key is captured by value, so the change stays with the sheet that was current when
    // it was made. The random ending gives separate insertions different change keys, even for the
    // same template on the same sheet.
    submit([sheet = key_,
            layout](const json::Value& doc) { return sheets::ghiBoCucKy(doc, sheet, layout); },
           changeKey("chuKy") + ":chen:" + std::to_string(QRandomGenerator::global()->generate()));
}

void LuoiTrang::moMenuChuKy(const QPoint& globalAt)
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("menuChuKy"));
    menu.setToolTipsVisible(true);
    menu.addSection(QStringLiteral("Chèn chữ ký: mẫu có sẵn"));
    for (const sheets::MauKy& choice : sheets::mauCoSan()) {
        QAction* action = menu.addAction(QString::fromStdString(choice.ten));
        // The blocks are copied into the callback, so it does not depend on the loop's template.
        connect(action, &QAction::triggered, this,
                [this, blocks = choice.khoi] { chenChuKy(blocks); });
    }
    // With no handler an empty JSON value stands in for the stored list, and the delete callback
    // checks for an array before using it.
    const json::Value stored = handlers_.mauChuKy ? handlers_.mauChuKy() : json::Value();
    const std::vector<sheets::MauKy> saved = sheets::mauDaLuu(stored, page_->boTri.cot);
    // The heading is left out along with the rows when there are no saved templates.
    if (!saved.empty()) {
        menu.addSection(QStringLiteral("Mẫu đã lưu"));
        for (const sheets::MauKy& choice : saved) {
            const std::string name = choice.ten;
            menu.addAction(savedEntry(
                menu, QString::fromStdString(name),
                [this, blocks = choice.khoi] { chenChuKy(blocks); },
                [this, stored, name] {
                    // Deleting needs a handler to write with and a list to filter; that list is
                    // the one read when the menu was opened.
                    if (!handlers_.ghiMauChuKy || stored.asArray() == nullptr) {
                        return;
                    }
                    // The list is rebuilt without the name, so several entries sharing it go
                    // together: A, B, A without A leaves B. push_back returns the extended array,
                    // hence the assignment.
                    json::Array kept;
                    for (const json::Value& entry : *stored.asArray()) {
                        if (entry.get("ten").stringOr() != name) {
                            kept = kept.push_back(entry);
                        }
                    }
                    handlers_.ghiMauChuKy(kept);
                }));
        }
    }
    moMenuTrongCuaSo(menu, *this, globalAt);
}

}  // namespace velor::ui
