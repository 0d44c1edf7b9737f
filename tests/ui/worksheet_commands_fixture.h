#pragma once

// Shared by the worksheet command tests: a work item with headings, measured tasks and
// provisional-code tasks, the window the commands ask their questions over, and small readers of
// menus and rows.

#include <QMenu>
#include <QTest>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "core/document/json.h"
#include "core/worksheet/row_commands.h"
#include "ui/document_store.h"
#include "ui/settings.h"
#include "ui/theme.h"
#include "ui/worksheet/worksheet_commands.h"
#include "ui/worksheet/worksheet_menu.h"

namespace velor::test {

using namespace velor;

// "Móng" with a task measured by two lines and an empty row, then "Thân" with a provisional task
// whose typed material unit cost is 100 000 (project material coefficient 1,1).
inline constexpr const char* kDocument = R"({"dinhDang": "du-toan/1", "ten": "Nhà A",
  "heSoDinhMuc": {"vl": "1,1", "nc": "1", "m": "1"},
  "gia": {"TT.VL003": "5000"},
  "hangMuc": [{"id": "hm1", "ten": "Nhà chính", "dong": [
    {"id": "h1", "loai": "nhom", "ten": "Móng", "danhSo": "lama"},
    {"id": "t1", "loai": "congtac", "ma": "AB.11111", "ten": "Đào móng"},
    {"id": "d1", "loai": "diengiai", "ten": "Móng M1: 1000"},
    {"id": "d2", "loai": "diengiai", "ten": "Móng M2: 234,5"},
    {"id": "t2", "loai": "congtac", "ten": ""},
    {"id": "s1", "loai": "tongnhom", "ten": "TỔNG ĐẦU MỤC", "dauMuc": "h1"},
    {"id": "h2", "loai": "nhom", "ten": "Thân", "danhSo": "lama"},
    {"id": "t3", "loai": "congtac", "ma": "TT", "ten": "Cửa gỗ", "klNhap": "2",
     "donGiaNhap": {"vl": "100.000"}},
    {"id": "t4", "loai": "congtac", "ma": "TT", "ten": "Lan can", "klNhap": "1",
     "vatTuTT": {"vl": "TT.VL003"}},
    {"id": "s2", "loai": "tongnhom", "ten": "TỔNG ĐẦU MỤC", "dauMuc": "h2"}
  ]}, {"id": "hm2", "ten": "Nhà phụ", "dong": []}]})";

inline const std::vector<std::string> kColumns{"stt",   "kyHieuBV", "ma", "ten",
                                               "donVi", "sl",       "dai"};

inline QString label(const QAction* action)
{
    return action->text().section('\t', 0, 0);
}

inline QAction* find(const QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions()) {
        if (!action->isSeparator() && label(action) == text) {
            return action;
        }
    }
    return nullptr;
}

inline QStringList sections(const QMenu& menu)
{
    QStringList out;
    for (QAction* action : menu.actions()) {
        if (action->isSeparator() && !action->text().isEmpty()) {
            out << action->text();
        }
    }
    return out;
}

inline std::string ids(const json::Value& doc, std::string_view item = "hm1")
{
    std::string out;
    for (const json::Value& row : dongHangMuc(doc, item)) {
        out += (out.empty() ? "" : " ") + std::string(row.get("id").stringOr());
    }
    return out;
}

inline ui::LenhCongTrinh gridCommands(int* calls)
{
    ui::LenhCongTrinh lenh;
    auto count = [calls] { ++*calls; };
    lenh.catO = lenh.chepO = lenh.danO = lenh.xoaChu = lenh.gopO = count;
    lenh.anCot = lenh.hienCot = lenh.doiDaiRongCao = lenh.doiAnDienGiai = lenh.doiDinhMuc = count;
    lenh.chonCaCot = lenh.doRongVuaChu = lenh.inSheet = lenh.thongTinCongTrinh = count;
    return lenh;
}

// The click position of a menu at the row and column.
inline ui::ViTriMenu at(ui::VungBam vung, const std::string& row, const QString& address)
{
    ui::ViTriMenu viTri;
    viTri.vung = vung;
    viTri.dongId = row;
    viTri.cot = "ten";
    viTri.diaChi = address;
    if (vung == ui::VungBam::DongHangMuc) {
        viTri.dongChon = {row};
    }
    return viTri;
}

// A window, the document store and the commands on work item "hm1".
struct Screen {
    std::unique_ptr<QWidget> window;
    std::unique_ptr<ui::DocumentStore> store;
    std::unique_ptr<ui::WorksheetCommands> commands;

    static void plainTheme()
    {
        ui::CaiDat caiDat;
        caiDat.hieuUng = false;
        ui::applyTheme(*qApp, caiDat);
    }

    void open()
    {
        window = std::make_unique<QWidget>();
        window->resize(1100, 760);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        store = std::make_unique<ui::DocumentStore>(*json::parse(kDocument).value);
        commands = std::make_unique<ui::WorksheetCommands>(*store, window.get());
        store->chonHangMuc("hm1");
    }

    void close()
    {
        commands.reset();
        store.reset();
        window.reset();
    }
};

// Clicks the item of an open menu the way the user does.
inline void click(QMenu& menu, QAction* action)
{
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(action).center());
}

}  // namespace velor::test
