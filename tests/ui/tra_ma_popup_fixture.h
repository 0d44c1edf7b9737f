#pragma once

// What the tests of the code lookup panel share: the carried norms library, a window with the
// panel and spies on its three answers, and the ways a user works it.

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <cctype>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/norms/thu_vien.h"
#include "ui/settings.h"
#include "ui/theme.h"
#include "ui/worksheet/tra_ma_popup.h"

namespace velor::test {

inline const ThuVien& library()
{
    static const ThuVien loaded = [] {
        std::ifstream in(VELOR_SOURCE_DIR "/data/du-lieu/tt38-chot/tt38-dinh-muc.json",
                         std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return taiThuVien(bytes.str()).thuVien.value_or(ThuVien());
    }();
    return loaded;
}

inline QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The library's codes whose code, without "." and blanks and in lower case, passes `test`, in
// file order: what a code query must list.
inline QStringList codesWhere(const std::function<bool(const std::string&)>& test,
                              std::size_t limit)
{
    QStringList codes;
    for (const DinhMuc& entry : library().ds()) {
        std::string folded;
        for (const char c : entry.ma) {
            if (c != '.' && c != ' ') {
                folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
        }
        if (test(folded) && static_cast<std::size_t>(codes.size()) < limit) {
            codes << qs(entry.ma);
        }
    }
    return codes;
}

inline QStringList codesOf(const std::vector<const DinhMuc*>& entries)
{
    QStringList codes;
    for (const DinhMuc* entry : entries) {
        codes << qs(entry->ma);
    }
    return codes;
}

// A window with the panel; the test classes call start() and stop() from their init and cleanup.
class PopupFixture {
public:
    static void prepareTheme()
    {
        ui::CaiDat caiDat;
        caiDat.hieuUng = false;
        ui::applyTheme(*qApp, caiDat);
    }

    void start()
    {
        window_ = std::make_unique<QWidget>();
        window_->resize(1280, 860);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        popup_ = new ui::TraMaPopup(window_.get());
        chon_ = std::make_unique<QSignalSpy>(popup_, &ui::TraMaPopup::chonMa);
        giu_ = std::make_unique<QSignalSpy>(popup_, &ui::TraMaPopup::giuChu);
        dong_ = std::make_unique<QSignalSpy>(popup_, &ui::TraMaPopup::dong);
    }

    void stop()
    {
        chon_.reset();
        giu_.reset();
        dong_.reset();
        window_.reset();
        popup_ = nullptr;
    }

    ui::TraMaPopup* open(const QString& batDau = {}, bool chonHet = false,
                         const QString& maHienTai = {}, const std::set<std::string>& used = {},
                         const ThuVien* thuVien = &library(), QRect cell = {})
    {
        if (cell.isNull()) {
            cell = QRect(window_->mapToGlobal(QPoint(120, 140)), QSize(90, 24));
        }
        popup_->mo(thuVien, std::make_shared<const std::set<std::string>>(used), batDau, chonHet,
                   maHienTai, cell, window_.get());
        return popup_;
    }

    QLineEdit* query() const { return widget<QLineEdit>("hoiTraMa"); }
    QTableView* table() const { return widget<QTableView>("ketQuaTraMa"); }
    template <class T>
    T* widget(const char* name) const
    {
        return popup_->findChild<T*>(QString::fromLatin1(name));
    }
    // The text of a label, empty while it is hidden.
    QString label(const char* name) const
    {
        auto* found = widget<QLabel>(name);
        return found != nullptr && found->isVisible() ? found->text() : QString();
    }
    QStringList shownCodes() const
    {
        QStringList codes;
        const QAbstractItemModel* model = table()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            codes << model->index(row, 1).data().toString();
        }
        return codes;
    }
    int pointer() const { return table()->currentIndex().row(); }

    // keyClicks takes Latin-1 letters only; Vietnamese ones arrive as the text of a key press, as
    // an input method delivers them.
    void typeInto(const QString& text) const
    {
        for (const QChar c : text) {
            if (c.unicode() < 0x80) {
                QTest::keyClick(query(), c.toLatin1());
            } else {
                QTest::sendKeyEvent(QTest::Click, query(), Qt::Key_unknown, QString(c),
                                    Qt::NoModifier);
            }
        }
    }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QTest::keyClick(query(), k, modifiers);
    }

protected:
    std::unique_ptr<QWidget> window_;
    ui::TraMaPopup* popup_ = nullptr;
    std::unique_ptr<QSignalSpy> chon_, giu_, dong_;
};

}  // namespace velor::test
