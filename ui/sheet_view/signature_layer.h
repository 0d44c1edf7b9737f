#pragma once

// Working on signature blocks directly on the sheet: pressing selects a block, dragging moves it
// (snapping to the other blocks and the table's edges and middle) or, by its handles, changes its
// width and signing room; keys delete, nudge and type; its context menu holds the block's
// commands. Nothing of this is printed: the layer only turns what the user does into new layouts.

#include <functional>
#include <optional>
#include <string>

#include <QLineEdit>
#include <QObject>
#include <QPoint>
#include <QPointer>

#include "core/document/json_value.h"
#include "sheets/signature_blocks.h"
#include "sheets/signature_edit.h"
#include "ui/sheet_view/sheet_overlays.h"

class QPainter;
class QTableView;

namespace velor::ui {

// The commands of a selected block, from its menu and its toolbar.
enum class LenhKhoi {
    GoChu,
    ThemNguoi,
    BotNguoi,
    DoiNgay,
    Xoa,
    ThangHang,
    ThangCot,
    ChiaDeu,
    XoaHet
};

class ThanhKhoiKy;

struct NoiKhoiKy {
    std::function<PhuLuoi()> hinh;       // the blocks as drawn now
    std::function<json::Value()> boCuc;  // the layout in effect, block form
    // Stores a new layout; the text is the change key's end ("<block id>:<what>").
    std::function<void(const json::Value&, const std::string&)> ghi;
    // Saves the layout as a template under that name; absent when templates cannot be stored.
    std::function<void(const QString&)> luuMau;
};

class LopKhoiKy : public QObject {
    Q_OBJECT

public:
    LopKhoiKy(QTableView* grid, NoiKhoiKy links);

    const std::string& khoiChon() const { return selected_; }
    void chonKhoi(std::string id);
    // The block under a point of the grid's viewport.
    std::optional<std::string> khoiTai(const QPoint& at) const;
    // The layout with the block being dragged at its live place.
    json::Value apDangKeo(const json::Value& layout) const;
    // The selection, its handles and the snapping guides, over the drawn blocks.
    void ve(QPainter& painter, const PhuLuoi& drawn) const;
    // The block's context menu when a block is at `at` (viewport); false otherwise.
    bool moMenu(const QPoint& at, const QPoint& globalAt);
    // Typing into a line of the selected block: the title when no line is given.
    void goChu(std::optional<std::size_t> line = std::nullopt);
    QLineEdit* oGo() const { return editor_; }
    void moHopLuuMau();
    void lenh(LenhKhoi command);
    bool coLuuMau() const { return static_cast<bool>(links_.luuMau); }
    void luuMau(const QString& name);
    // The toolbar over the selected block, placed again after the sheet scrolls or changes.
    ThanhKhoiKy* thanh() const { return toolbar_; }
    void datChoThanh();
    // The selected block to the clipboard ("application/x-du-toan-chu-ky" and its texts); cutting
    // also removes it; pasting adds the clipboard's block, or the last copied one when the
    // clipboard's text is still its text. False when there was nothing to do.
    bool chepKhoi();
    bool catKhoi();
    bool danKhoi();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Keo { Khong, Doi, Trai, Phai, Duoi };
    struct Drag {
        Keo kind = Keo::Khong;
        QPoint from;
        sheets::ViTriKhoi start;
        bool moving = false;
    };

    bool press(const QPoint& at);
    void move(const QPoint& at);
    bool release();
    bool key(int key, Qt::KeyboardModifiers modifiers);
    const sheets::HinhKhoiKy* selectedShape(const PhuLuoi& drawn) const;
    void store(const json::Value& layout, const std::string& what);
    void finishTyping(bool keep);
    // Whether the selected block has a date line and further signers.
    std::pair<bool, bool> selectedState() const;

    QTableView* grid_;
    NoiKhoiKy links_;
    std::string selected_;
    Drag drag_;
    std::optional<sheets::ViTriKhoi> live_;
    std::optional<double> guideX_;
    std::optional<double> guideY_;
    struct Copied {
        json::Value block;
        QString text;
    };
    std::optional<Copied> copied_;
    QPointer<QLineEdit> editor_;
    ThanhKhoiKy* toolbar_ = nullptr;
    std::string editedField_;
    std::size_t editedSigner_ = 0;
};

}  // namespace velor::ui
