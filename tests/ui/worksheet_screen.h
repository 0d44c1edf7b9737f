#pragma once

// The worksheet screen of the grid tests: a small norms library, a document with a heading, a
// task measured by two lines, a task with a typed quantity and the heading's subtotal, and the
// screen over a document store, redrawn after every change as the window does.

#include <QLineEdit>
#include <QTest>

#include <string>
#include <string_view>

#include "core/document/json.h"
#include "core/norms/thu_vien.h"
#include "ui/document_store.h"
#include "ui/worksheet/worksheet_grid.h"
#include "ui/worksheet/worksheet_model.h"
#include "ui/worksheet/worksheet_view.h"

namespace velor::test {

constexpr const char* kNorms = R"json({
  "dinhDang": "tra-cuu-dinh-muc/1", "bo": "TT38/2026",
  "cot": ["ma", "ten", "donVi", "phuLuc", "chuong", "muc", "trangPdf", "haoPhi[maVatTu,muc,phanTram?]", "ok"],
  "vatTu": {"XM": ["VL", "Xi măng PCB30", "kg"], "NC1": ["NC", "Nhân công 3,5/7", "công"]},
  "ma": [
    ["AF.11111", "Bê tông lót móng", "1 m³", "PL2", "CHƯƠNG V", "", 200, [["XM", "218"]], 1],
    ["AB.11111", "Đào móng bằng thủ công, rộng ≤ 1 m, sâu ≤ 1 m, đất cấp II", "1 m³", "PL2", "CHƯƠNG II", "", 12, [["NC1", "0.5"]], 1]
  ]
})json";

// Rows 7-11: a heading, a task measured by two lines, a task with a typed quantity, the
// heading's subtotal.
constexpr const char* kDocument = R"json({"dinhDang":"du-toan/1","quyUocSo":1,"ten":"Nhà làm việc",
  "bangGia":"Thanh Hóa – 07/2026","gia":{"XM":"1.500","NC1":"250.000"},
  "hangMuc":[{"id":"hm1","ten":"Phần móng","dong":[
    {"id":"h1","loai":"nhom","ten":"Móng","danhSo":"lama"},
    {"id":"t1","loai":"congtac","ma":"AB.11111","ten":"Đào móng","donVi":"m3"},
    {"id":"d1","loai":"diengiai","ten":"Móng M1: 2*3*1,5"},
    {"id":"d2","loai":"diengiai","ten":"Móng M2","sl":"2","dai":"1,2","rong":"1","cao":"1"},
    {"id":"t2","loai":"congtac","ma":"AF.11111","ten":"Bê tông lót móng","donVi":"m3","klNhap":"1.234,5"},
    {"id":"s1","loai":"tongnhom","ten":"TỔNG ĐẦU MỤC","dauMuc":"h1"}]}]})json";

inline json::Value document()
{
    return *json::parse(kDocument).value;
}

inline const json::Array& rowsOf(const json::Value& duAn)
{
    return *json::getIn(duAn, {"hangMuc", 0, "dong"}).asArray();
}

inline QString text(std::string_view value)
{
    return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
}

// Types the text as key presses, as a keyboard with Vietnamese letters does (one key event with its
// text per letter).
inline void typeText(QWidget* widget, const QString& typed)
{
    for (const QChar letter : typed) {
        if (letter.unicode() < 128) {
            QTest::keyClick(widget, letter.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(letter),
                                Qt::NoModifier);
        }
    }
}

// The worksheet screen over a document store, redrawn after every change as the window does.
struct Screen {
    ui::DocumentStore store;
    ThuVien library;
    ui::WorksheetView view;

    explicit Screen(json::Value duAn = document())
        : store(std::move(duAn)), library(*taiThuVien(kNorms).thuVien), view(store)
    {
        QObject::connect(&store, &ui::DocumentStore::changed, &view, [this] { show(); });
        view.resize(1320, 760);
        view.show();
        show();
        grid()->setFocus();
    }

    void show() { view.showInputs(ui::SheetInputs{&store.trangThai(), TraMa(library), &library}); }

    ui::WorksheetGrid* grid() const { return view.grid(); }
    ui::WorksheetModel& model() const { return *view.model(); }
    const json::Array& rows() const { return rowsOf(store.hienTai()); }

    void focus(std::string_view rowId, std::string_view column)
    {
        grid()->denO(std::string(rowId), std::string(column));
        QCOMPARE(grid()->tieuDiem().dong, model().dongCua(rowId));
    }

    // Types the text into the focused cell and confirms it with Enter.
    void type(std::string_view rowId, std::string_view column, const QString& typed)
    {
        focus(rowId, column);
        typeText(grid(), typed);
        QVERIFY(grid()->editor() != nullptr && grid()->editor()->isVisible());
        QTest::keyClick(grid()->editor(), Qt::Key_Return);
    }

    QString shown(std::string_view rowId, std::string_view column) const
    {
        const int row = model().dongCua(rowId);
        const int col = model().cotCua(column);
        return text(model().o(row)[static_cast<std::size_t>(col)].chu);
    }
};

}  // namespace velor::test
