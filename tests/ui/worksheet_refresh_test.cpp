// The worksheet grid after a change elsewhere in the document: a row whose own fields did not
// change must still show what it now computes to (a unit cost after a price change, its number
// after a task is inserted above it, a subtotal's heading after the heading is renamed). The grid
// keeps the cells of unchanged rows, so each of these is a place where it could show old text.

#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "core/document/json.h"
#include "core/worksheet/row_commands.h"
#include "test_folders.h"
#include "ui/app_setup.h"
#include "worksheet_screen.h"

using namespace velor;
using test::Screen;

namespace {

struct Shown {
    const char* row;
    const char* column;
    const char* text;
};

json::Value withPrice(const json::Value& duAn, std::string_view code, std::string_view price)
{
    return json::setIn(duAn, {"gia", code}, json::Value(price));
}

}  // namespace

Q_DECLARE_METATYPE(std::function<json::Value(const json::Value&)>)
Q_DECLARE_METATYPE(std::vector<Shown>)

class WorksheetRefreshTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ui::prepareApplication(*qApp); }
    void init() { test::TestFolders::clearStorage(); }

    void rowsShowWhatTheyComputeToAfterAChangeElsewhere_data()
    {
        QTest::addColumn<std::function<json::Value(const json::Value&)>>("change");
        QTest::addColumn<std::vector<Shown>>("before");
        QTest::addColumn<std::vector<Shown>>("after");

        // 0,5 công × 250.000 = 125.000 a m³; at 300.000 a công 150.000, × 11,4 m³ = 1.710.000.
        QTest::newRow("labour price raised")
            << std::function(
                   [](const json::Value& duAn) { return withPrice(duAn, "NC1", "300.000"); })
            << std::vector<Shown>{{"t1", "dgNC", "125.000"}, {"t1", "ttNC", "1.425.000"}}
            << std::vector<Shown>{{"t1", "dgNC", "150.000"}, {"t1", "ttNC", "1.710.000"}};
        // 218 kg × 1.500 = 327.000 a m³; at 2.000 a kg 436.000, × 1.234,5 m³ = 538.242.000.
        QTest::newRow("cement price raised")
            << std::function([](const json::Value& duAn) { return withPrice(duAn, "XM", "2.000"); })
            << std::vector<Shown>{{"t2", "dgVL", "327.000"}, {"s1", "ttVL", "403.681.500"}}
            << std::vector<Shown>{{"t2", "dgVL", "436.000"},
                                  {"t2", "ttVL", "538.242.000"},
                                  {"s1", "ttVL", "538.242.000"}};
        QTest::newRow("task inserted above")
            << std::function(
                   [](const json::Value& duAn) { return chenDong(duAn, "hm1", "t1").duAn; })
            << std::vector<Shown>{{"t1", "stt", "1"}, {"t2", "stt", "2"}}
            << std::vector<Shown>{{"t1", "stt", "2"}, {"t2", "stt", "3"}};
        QTest::newRow("heading renamed") << std::function([](const json::Value& duAn) {
            return json::setIn(duAn, {"hangMuc", 0, "dong", 0, "ten"}, json::Value("Móng băng"));
        }) << std::vector<Shown>{{"s1", "ten", "TỔNG ĐẦU MỤC: Móng"}}
                                         << std::vector<Shown>{
                                                {"s1", "ten", "TỔNG ĐẦU MỤC: Móng băng"}};
        QTest::newRow("heading emptied") << std::function([](const json::Value& duAn) {
            return json::setIn(duAn, {"hangMuc", 0, "dong", 0, "ten"}, json::Value("  "));
        }) << std::vector<Shown>{{"s1", "ten", "TỔNG ĐẦU MỤC: Móng"}}
                                         << std::vector<Shown>{{"s1", "ten", "TỔNG ĐẦU MỤC"}};
    }

    void rowsShowWhatTheyComputeToAfterAChangeElsewhere()
    {
        QFETCH(std::function<json::Value(const json::Value&)>, change);
        QFETCH(std::vector<Shown>, before);
        QFETCH(std::vector<Shown>, after);
        Screen screen;
        for (const Shown& cell : before) {
            QCOMPARE(screen.shown(cell.row, cell.column), QString::fromUtf8(cell.text));
        }
        screen.store.doi(change);
        for (const Shown& cell : after) {
            QCOMPARE(screen.shown(cell.row, cell.column), QString::fromUtf8(cell.text));
        }
    }

private:
    test::TestFolders folders_;
};

QTEST_MAIN(WorksheetRefreshTest)
#include "worksheet_refresh_test.moc"
