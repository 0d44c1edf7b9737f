#pragma once

// The location picker of the wage sheet: "Công trình ở xã/phường", a text box whose typing
// filters the communes of the wage document (the suggestions are `GoiYXa`'s), a drop-down button
// and the list under the box. The list takes no focus: the keys stay in the text box (Down opens
// the list and moves down, Up moves up, Enter takes the highlighted suggestion or the first,
// Escape closes), and a click anywhere else closes it.

#include <memory>

#include <QListWidget>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "core/costs/man_hinh_luong.h"

class QLineEdit;
class QToolButton;

namespace velor::ui {

class LocationPicker : public QWidget {
    Q_OBJECT

public:
    explicit LocationPicker(QWidget* parent = nullptr);
    ~LocationPicker() override;

    // The communes to suggest (made again for each read version of the document).
    void datDs(std::shared_ptr<const DsXaLuong> ds);
    const DsXaLuong* ds() const { return ds_.get(); }
    // The chosen commune's name as the box shows it (first letter capital).
    void datChu(const QString& text);

    QLineEdit* oChu() const { return edit_; }
    QToolButton* nutMo() const { return open_; }
    QListWidget* danhSach() const { return list_; }
    bool moDanhSach() const;

signals:
    // A suggestion: its position in the commune list.
    void xaChosen(int position);
    // "Xã, phường khác" with what was typed.
    void otherChosen(const QString& typed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void openList();
    void closeList();
    void move(int step);
    void take(int row);
    void place();

    std::shared_ptr<const DsXaLuong> ds_;
    QLineEdit* edit_ = nullptr;
    QToolButton* open_ = nullptr;
    QPointer<QListWidget> list_;
};

}  // namespace velor::ui
