// The print choices in the document: ticking in both modes, the mode switch, the page-number
// position, and that nothing is left behind once the choices are back to their defaults.

#include <QTest>

#include "core/document/json.h"
#include "ui/print/print_choices.h"

using namespace velor;

namespace {

// One work item with id "a", so its sheets have keys such as "cong-trinh:a".
json::Value document()
{
    json::Value item = json::setIn(json::setIn(json::Value(), {"id"}, json::Value("a")), {"ten"},
                                   json::Value("Móng"));
    return json::setIn(json::Value(), {"hangMuc"}, json::Value(json::Array::of({item})));
}

// Keys of the ticked sheets in the order they would be printed.
std::vector<std::string> ticked(const json::Value& duAn)
{
    std::vector<std::string> keys;
    for (const output::MucCatalog& entry : output::sheetDaTich(duAn)) {
        keys.push_back(entry.khoa);
    }
    return keys;
}

}  // namespace

class PrintChoicesTest : public QObject {
    Q_OBJECT

private slots:
    void tickingLeavesNoEmptyChoices();
    void marginWarningNamesTheMarginsOutside();
};

// The functions return changed copies, so start serves every part of the test. Going back to the
// defaults has to remove inAn itself, not leave it empty.
void PrintChoicesTest::tickingLeavesNoEmptyChoices()
{
    const json::Value start = document();
    const std::string worksheet[] = {"cong-trinh:a"};
    json::Value tree = ui::tichMuc(start, worksheet, false);
    QVERIFY(!ui::daTich(tree, "cong-trinh:a"));
    QCOMPARE(ticked(tree).size(), ticked(start).size() - 1);
    tree = ui::tichMuc(tree, worksheet, true);
    QVERIFY(tree.get("inAn").isNull());

    // The free mode has a list of its own, empty at first, even though the tree still had ticks.
    json::Value free = ui::doiCheDo(ui::tichMuc(start, worksheet, false), true);
    QVERIFY(ticked(free).empty());
    const std::string order[] = {"vat-lieu:a", "cong-trinh:a", "vat-lieu:a", "khong-co"};
    // The repeated key and the one that names no sheet are dropped; the rest keep the order of
    // ticking.
    free = ui::tichMuc(free, order, true);
    QCOMPARE(ticked(free), (std::vector<std::string>{"vat-lieu:a", "cong-trinh:a"}));
    free = ui::xepTheoCay(free);
    QCOMPARE(ticked(free), (std::vector<std::string>{"cong-trinh:a", "vat-lieu:a"}));
    // The tree's own unticked list waits for the switch back.
    const json::Value back = ui::doiCheDo(free, false);
    QVERIFY(!ui::daTich(back, "cong-trinh:a"));
    // The tree mode is the default and is expressed by the absence of cheDo.
    QVERIFY(back.get("inAn").get("cheDo").isNull());

    json::Value numbered = ui::datViTriSo(start, "tren-giua");
    QCOMPARE(output::viTriSoCua(numbered), std::string("tren-giua"));
    QVERIFY(ui::datViTriSo(numbered, "").get("inAn").isNull());
}

// The upper ends 25 at the top and 35 on the left are still accepted. The bottom at 19,5 is just
// too small and the right at 20,5 just too large, so only those two are named.
void PrintChoicesTest::marginWarningNamesTheMarginsOutside()
{
    QCOMPARE(ui::canhBaoLe(sheets::Le{}), QString());
    QCOMPARE(
        ui::canhBaoLe(sheets::Le{25, 19.5, 35, 20.5}),
        QStringLiteral("Lề dưới, phải ngoài khoảng của Nghị định 30/2020/NĐ-CP. Vẫn in được."));
    // Reading accepts blanks around the number and a decimal comma; leftover characters give no
    // value at all.
    QCOMPARE(ui::docLe(QStringLiteral(" 12,5 ")), std::optional<double>(12.5));
    QCOMPARE(ui::docLe(QStringLiteral("12,x")), std::nullopt);
    QCOMPARE(ui::hienLe(12.5), QStringLiteral("12,5"));
    QCOMPARE(ui::hienLe(20), QStringLiteral("20"));
}

QTEST_GUILESS_MAIN(PrintChoicesTest)
#include "print_choices_test.moc"
