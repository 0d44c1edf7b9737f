// The prepared-sheet cache: a sheet is prepared once and reused until the document (apart from
// its print and export choices), the margins or the norms change.

#include <atomic>

#include <QTest>

#include "core/document/json.h"
#include "sheets/margins.h"
#include "ui/print/print_choices.h"
#include "ui/print/sheet_cache.h"

using namespace velor;

namespace {

// A project with one work item, id "a", built with setIn, which returns a new value each time and
// leaves its argument as it was.
json::Value document()
{
    json::Value item = json::setIn(json::setIn(json::Value(), {"id"}, json::Value("a")), {"ten"},
                                   json::Value("Móng"));
    return json::setIn(json::setIn(json::Value(), {"ten"}, json::Value("Nhà")), {"hangMuc"},
                       json::Value(json::Array::of({item})));
}

// The key joins the sheet kind and the work item's id, matching the item in document().
const output::MucCatalog kEntry{"cong-trinh:a", "Công trình", "cong-trinh", "a"};

}  // namespace

class PrintCacheTest : public QObject {
    Q_OBJECT

private slots:
    void preparesOnceUntilItsInputsChange();
};

// Reuse is proved twice over: the very same pointer comes back, and the counter stands still.
void PrintCacheTest::preparesOnceUntilItsInputsChange()
{
    std::atomic<int> prepared = 0;
    ui::SheetCache cache([&prepared](const json::Value&, const output::MucCatalog& entry) {
        ++prepared;
        auto sheet = std::make_shared<output::SheetIn>();
        sheet->khoa = entry.khoa;
        return output::SheetInPtr(sheet);
    });
    const json::Value first = document();
    // daCo only looks; it prepares nothing for a sheet the cache lacks.
    QVERIFY(!cache.daCo(first, kEntry.khoa).has_value());
    const output::SheetInPtr sheet = cache.lay(first, kEntry);
    QCOMPARE(prepared.load(), 1);
    QCOMPARE(cache.lay(first, kEntry), sheet);
    QCOMPARE(*cache.daCo(first, kEntry.khoa), sheet);

    // Ticks, order, numbering and export choices leave the sheet as it was.
    const std::string keys[] = {kEntry.khoa};
    json::Value choices = ui::tichMuc(ui::doiCheDo(first, true), keys, true);
    choices = ui::datViTriSo(choices, "duoi-phai");
    choices = json::setIn(choices, {"xuatExcel", "cach"}, json::Value("so-chet"));
    QCOMPARE(cache.lay(choices, kEntry), sheet);
    QCOMPARE(prepared.load(), 1);

    struct Change {
        const char* what;
        json::Value document;
    };
    // Each entry alters one input. The margins are added to the changed print choices, the other
    // two start from the first document.
    const Change changes[] = {
        {"margins", sheets::ghiLe(choices, sheets::Le{25, 20, 30, 15})},
        {"a work item", json::setIn(first, {"hangMuc", 0, "ten"}, json::Value("Thân"))},
        {"the project name", json::setIn(first, {"ten"}, json::Value("Nhà B"))},
    };
    int expected = 1;
    // Every change costs exactly one preparation, and asking again for the same document costs
    // none.
    for (const Change& change : changes) {
        const output::SheetInPtr again = cache.lay(change.document, kEntry);
        QVERIFY2(again != sheet, change.what);
        QCOMPARE(prepared.load(), ++expected);
        QCOMPARE(cache.lay(change.document, kEntry), again);
    }
    // The last changed document is still cached here, so only forgetting it explains one more
    // preparation.
    cache.quenHet();
    cache.lay(changes[2].document, kEntry);
    QCOMPARE(prepared.load(), expected + 1);
}

// Starts without a GUI application, as no widget is involved.
QTEST_GUILESS_MAIN(PrintCacheTest)
#include "print_cache_test.moc"
