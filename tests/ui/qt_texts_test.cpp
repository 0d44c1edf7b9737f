// Qt's own dialogs and menus in Vietnamese: the program carries a translation of the texts the
// file dialog, the message boxes and the text boxes' context menus show, since Qt has none.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "tests/support/pictures.h"
#include "ui/app_setup.h"

using namespace velor;

namespace {

// Builds real Qt widgets after ui::prepareApplication has run and compares the words they show
// with Vietnamese literals, mnemonic ampersands included. The helpers gather labels, button texts
// and menu entries; the tests feed them a file dialog, message boxes and the context menus of two
// text boxes. The file dialog's parts are looked up by the object names Qt gives them, and a label
// that is not found comes back as a marker such as "<no lookInLabel>", so the failed comparison
// tells which one is missing.
QString labelText(QWidget& parent, const char* name)
{
    auto* label = parent.findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<no %1>").arg(QString::fromLatin1(name));
}

// Collects from button boxes at any depth below the parent, in the order each box lists them.
// fileDialogs compares the result unsorted, so the order counts there.
QStringList buttonTexts(QWidget& parent)
{
    QStringList texts;
    for (auto* box : parent.findChildren<QDialogButtonBox*>()) {
        for (QAbstractButton* button : box->buttons()) {
            texts << button->text();
        }
    }
    return texts;
}

// The entries of a context menu without their shortcut part ("&Hoàn tác\tCtrl+Z").
QStringList entries(QMenu& menu)
{
    QStringList texts;
    for (QAction* action : menu.actions()) {
        // Separators are actions too; without this check each would add a text of its own to the
        // list.
        if (!action->isSeparator()) {
            texts << action->text().section(u'\t', 0, 0);
        }
    }
    return texts;
}

}  // namespace

class QtTextsTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test, so each widget below is built in an application that is
    // already prepared.
    void initTestCase() { ui::prepareApplication(*qApp); }

    void fileDialogs_data()
    {
        QTest::addColumn<bool>("saving");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("open") << false << QStringList{QStringLiteral("&Mở"), QStringLiteral("Hủy")};
        QTest::newRow("save") << true << QStringList{QStringLiteral("&Lưu"), QStringLiteral("Hủy")};
    }

    void fileDialogs()
    {
        QFETCH(bool, saving);
        QFETCH(QStringList, buttons);
        // The folder starts empty, which is what lets the row count further down be exactly 1.
        QTemporaryDir folder;
        QFileDialog dialog(nullptr, QStringLiteral("Mở file dự toán"), folder.path(),
                           QStringLiteral("File dự toán (*.json)"));
        // The widget dialog, which this platform shows anyway; a native one is the system's.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        // The mode decides the accept button's text, "&Mở" or "&Lưu"; the other texts checked here
        // are the same for both rows.
        dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(labelText(dialog, "lookInLabel"), QStringLiteral("Tìm trong:"));
        QCOMPARE(labelText(dialog, "fileNameLabel"), QStringLiteral("&Tên tệp:"));
        QCOMPARE(labelText(dialog, "fileTypeLabel"), QStringLiteral("Loại tệp:"));
        QCOMPARE(buttonTexts(dialog), buttons);
        // These two buttons show an icon, so their words appear only in the tooltip.
        const QStringList tips = {
            dialog.findChild<QWidget*>(QStringLiteral("backButton"))->toolTip(),
            dialog.findChild<QWidget*>(QStringLiteral("newFolderButton"))->toolTip()};
        QCOMPARE(tips, (QStringList{QStringLiteral("Lùi"), QStringLiteral("Tạo thư mục mới")}));
        // The type column names a folder in Vietnamese too.
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Hồ sơ")));
        auto* list = dialog.findChild<QAbstractItemView*>(QStringLiteral("treeView"));
        QVERIFY(list != nullptr);
        // The file system model picks up the new folder asynchronously, hence a comparison that
        // retries instead of one immediate check.
        QTRY_COMPARE(list->model()->rowCount(list->rootIndex()), 1);
        // Column 2 of Qt's file system model is the type, after name and size.
        const QModelIndex row = list->model()->index(0, 2, list->rootIndex());
        QCOMPARE(row.data().toString(), QStringLiteral("Thư mục"));
        // Each mode has its own file name, so the second row does not overwrite the first row's
        // picture.
        test::savePicture(dialog, saving ? QStringLiteral("hop-luu-file.png")
                                         : QStringLiteral("hop-mo-file.png"));
    }

    void messageBoxButtons_data()
    {
        // The flags travel as a plain int and become StandardButtons again when the box is built.
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("ok cancel") << int(QMessageBox::Ok | QMessageBox::Cancel)
                                   << QStringList{QStringLiteral("OK"), QStringLiteral("Hủy")};
        QTest::newRow("yes no") << int(QMessageBox::Yes | QMessageBox::No)
                                << QStringList{QStringLiteral("&Có"), QStringLiteral("&Không")};
        // "Lưu" has no ampersand here while the file dialog expects "&Lưu": Qt keeps the two as
        // separate source texts, each with its own translation.
        QTest::newRow("save discard")
            << int(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Close)
            << QStringList{QStringLiteral("Lưu"), QStringLiteral("Bỏ thay đổi"),
                           QStringLiteral("Đóng")};
    }

    void messageBoxButtons()
    {
        QFETCH(int, buttons);
        QFETCH(QStringList, texts);
        QMessageBox box(QMessageBox::Question, QStringLiteral("Velor Pro"),
                        QStringLiteral("Lưu dự toán trước khi đóng?"),
                        QMessageBox::StandardButtons(buttons));
        box.show();
        QStringList shown;
        for (QAbstractButton* button : box.buttons()) {
            shown << button->text();
        }
        // The order of a message box's buttons is not under test, so both lists are sorted: "OK",
        // "Hủy" becomes "Hủy", "OK" on either side.
        shown.sort();
        texts.sort();
        QCOMPARE(shown, texts);
    }

    void textBoxMenus()
    {
        const QStringList lineEntries = {QStringLiteral("&Hoàn tác"),  QStringLiteral("&Làm lại"),
                                         QStringLiteral("&Cắt"),       QStringLiteral("&Sao chép"),
                                         QStringLiteral("&Dán"),       QStringLiteral("Xóa"),
                                         QStringLiteral("Chọn tất cả")};
        QLineEdit line(QStringLiteral("Móng M1"));
        // The caller owns the returned menu. Declared after its text box, the pointer is destroyed
        // first, so the menu is gone before the widget it belongs to.
        const std::unique_ptr<QMenu> lineMenu(line.createStandardContextMenu());
        QCOMPARE(entries(*lineMenu), lineEntries);
        QPlainTextEdit text(QStringLiteral("Ghi chú"));
        const std::unique_ptr<QMenu> textMenu(text.createStandardContextMenu());
        // The same list serves both kinds of text box, so entries and their order must agree.
        // Disabled entries count too, since the helper skips separators only.
        QCOMPARE(entries(*textMenu), lineEntries);
    }
};

QTEST_MAIN(QtTextsTest)
#include "qt_texts_test.moc"
