// The code lookup panel of the worksheet's code cell: what typing finds (codes, digits, words,
// abbreviations, loose retry, phrases, the document's codes first), the count, the lines of an
// empty table, keeping typed text, the panel while the library loads, and where it opens.

#include "tra_ma_popup_fixture.h"

using namespace velor;
using namespace velor::test;

// Works the panel through its query field as a user would, then compares the rows of the table
// with what the library's own search, or a plain scan of its codes, returns. What the panel
// answers is read from the fixture's three spies. Each test gets a new window, panel and spies, so
// counts start at zero, while the library is loaded once and shared.
class TraMaPopupTest : public QObject, public PopupFixture {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        prepareTheme();
        // A file that fails to load leaves an empty library, so the run stops here instead of
        // failing in every search.
        QVERIFY2(library().daTai(), "the carried norms file did not load");
    }
    void init() { start(); }
    void cleanup() { stop(); }

    void codeQueriesListInFileOrder_data();
    void codeQueriesListInFileOrder();
    void twoLettersFillTheLimit();
    void wordQueriesExpandAndRetryLoosely();
    void usedCodesRankFirst();
    void phraseModeSearchesThePhrase();
    void noMatchKeepsTheTypedText();
    void twoBlanksMakeASubHeading();
    void emptyQueryAsksForTyping();
    void whileLoadingNothingIsFound();
    void startingQuery();
    void panelStaysInsideTheWindow();
};

void TraMaPopupTest::codeQueriesListInFileOrder_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("folded");
    QTest::addColumn<bool>("prefix");
    // The first two rows must list the same codes, as dot and case do not count. Digits may match
    // anywhere: "11310" is inside a folded code such as "ab11310" but does not begin it.
    QTest::newRow("code with dot") << "AB.251"
                                   << "ab251" << true;
    QTest::newRow("code folded") << "ab251"
                                 << "ab251" << true;
    QTest::newRow("digits of a code") << "11310"
                                      << "11310" << false;
}

void TraMaPopupTest::codeQueriesListInFileOrder()
{
    QFETCH(QString, typed);
    QFETCH(QString, folded);
    QFETCH(bool, prefix);
    open();
    typeInto(typed);
    const std::string part = folded.toStdString();
    // The expected list comes from a scan in file order, not from tim(), so the panel is checked
    // against an independent result.
    const QStringList expected = codesWhere(
        [&](const std::string& code) {
            return prefix ? code.starts_with(part) : code.find(part) != std::string::npos;
        },
        300);
    // With fewer than two codes the comparison would say nothing about order.
    QVERIFY(expected.size() >= 2);
    QCOMPARE(shownCodes(), expected);
    QCOMPARE(label("demTraMa"), QStringLiteral("%1 kết quả · TT38/2026").arg(expected.size()));
    QCOMPARE(pointer(), 0);
}

void TraMaPopupTest::twoLettersFillTheLimit()
{
    open();
    typeInto(QStringLiteral("ab"));
    const QStringList expected =
        codesWhere([](const std::string& code) { return code.starts_with("ab"); }, 300);
    // The scan stops collecting at 300, so this proves that the library has enough codes to reach
    // the limit, where the count gains its plus sign.
    QCOMPARE(expected.size(), 300);
    QCOMPARE(shownCodes(), expected);
    QCOMPARE(label("demTraMa"), QStringLiteral("300+ kết quả · TT38/2026"));
}

void TraMaPopupTest::wordQueriesExpandAndRetryLoosely()
{
    open();
    typeInto(QStringLiteral("BTCT cột"));
    // The abbreviation must give the same rows in the same order as the words written out.
    QCOMPARE(shownCodes(), codesOf(library().tim("bê tông cốt thép cột")));
    QVERIFY(!shownCodes().isEmpty());
    const QString first = table()->model()->index(0, 2).data().toString().toLower();
    QVERIFY2(first.contains(QStringLiteral("bê tông cốt thép")) &&
                 first.contains(QStringLiteral("cột")),
             qPrintable(first));

    // Cleared first, because typeInto() adds to the text already there.
    query()->clear();
    typeInto(QStringLiteral("vuaw"));
    QVERIFY(!shownCodes().isEmpty());
    QVERIFY(
        table()->model()->index(0, 2).data().toString().toLower().contains(QStringLiteral("vữa")));
}

void TraMaPopupTest::usedCodesRankFirst()
{
    // A code whose preference changes the order of a word query: the panel must rank it so.
    const std::string q = "bê tông móng";
    const std::vector<const DinhMuc*> plain = library().tim(q);
    QVERIFY(plain.size() > 5);
    std::string used;
    std::vector<const DinhMuc*> preferred;
    // Tries hits from the last up to the second and stops at the first whose preference changes
    // the order. The test reads i before lowering it: with 6 hits the body sees 5, 4, 3, 2, 1.
    // Index 0 is left out, since the top hit has nowhere to rise.
    for (std::size_t i = plain.size(); i-- > 1 && used.empty();) {
        const std::vector<std::string> one{std::string(plain[i]->ma)};
        std::vector<const DinhMuc*> ranked = library().tim(q, false, 300, one);
        if (ranked != plain) {
            used = one.front();
            preferred = std::move(ranked);
        }
    }
    QVERIFY(!used.empty());
    // The second code was not used to compute the expected order, so it must not disturb the
    // ranking.
    open({}, false, {}, {used, "KHONG.CO"});
    typeInto(QString::fromStdString(q));
    QCOMPARE(shownCodes(), codesOf(preferred));
    QVERIFY(shownCodes() != codesOf(plain));
}

void TraMaPopupTest::phraseModeSearchesThePhrase()
{
    open();
    typeInto(QStringLiteral("cot thep cot"));
    const QStringList words = shownCodes();
    // Moves the pointer off the first row, so that the later check shows that switching the mode
    // resets it.
    key(Qt::Key_Down);
    QTest::mouseClick(widget<QCheckBox>("chinhXacTraMa"), Qt::LeftButton);
    QCOMPARE(shownCodes(), codesOf(library().tim("cot thep cot", true)));
    QVERIFY(shownCodes() != words);
    // An empty table has no current index, and its row reads as -1.
    QCOMPARE(pointer(), shownCodes().isEmpty() ? -1 : 0);
    QCOMPARE(query()->text(), QStringLiteral("cot thep cot"));
}

void TraMaPopupTest::noMatchKeepsTheTypedText()
{
    open();
    typeInto(QStringLiteral("qzxqzx"));
    QCOMPARE(shownCodes(), QStringList());
    QCOMPARE(label("demTraMa"), QStringLiteral("0 kết quả · TT38/2026"));
    QCOMPARE(label("dongTrong"),
             QStringLiteral("Không thấy mã phù hợp. Enter để giữ chữ đã gõ làm mã tự đặt."));
    // With no row to insert, Enter hands back the typed text through giuChu instead of chonMa.
    key(Qt::Key_Return);
    QCOMPARE(giu_->count(), 1);
    QCOMPARE(giu_->at(0).at(0).toString(), QStringLiteral("qzxqzx"));
    QCOMPARE(chon_->count() + dong_->count(), 0);
    QVERIFY(!popup_->isVisible());
}

void TraMaPopupTest::twoBlanksMakeASubHeading()
{
    open();
    typeInto(QStringLiteral("Bê tông móng"));
    QVERIFY(!shownCodes().isEmpty());
    // Position 7 is just after "Bê tông", in front of the blank already there, so Space makes two
    // blanks in a row. These end the search, although the same words found rows a moment ago.
    query()->setCursorPosition(7);
    key(Qt::Key_Space);
    QCOMPARE(query()->text(), QStringLiteral("Bê tông  móng"));
    QCOMPARE(shownCodes(), QStringList());
    QCOMPARE(label("dongTrong"),
             QStringLiteral("Enter: tạo đầu mục con (cấp dưới đầu mục, không có dòng Tổng)."));
    key(Qt::Key_Enter);
    QCOMPARE(giu_->count(), 1);
    QCOMPARE(giu_->at(0).at(0).toString(), QStringLiteral("Bê tông  móng"));
    QCOMPARE(chon_->count() + dong_->count(), 0);
}

void TraMaPopupTest::emptyQueryAsksForTyping()
{
    open();
    QCOMPARE(label("dongTrong"), QStringLiteral("Gõ để tra."));
    QCOMPARE(label("demTraMa"), QStringLiteral("0 kết quả · TT38/2026"));
    typeInto(QStringLiteral("a"));
    // label() returns an empty string for a hidden label, so this checks that the line is gone.
    QCOMPARE(label("dongTrong"), QString());
}

void TraMaPopupTest::whileLoadingNothingIsFound()
{
    // A null library is how the panel is told that loading is still going on; typing and Enter
    // must work all the same.
    open({}, false, {}, {}, nullptr);
    QCOMPARE(label("demTraMa"), QStringLiteral("Đang tải định mức…"));
    typeInto(QStringLiteral("AB.11111"));
    QCOMPARE(shownCodes(), QStringList());
    key(Qt::Key_Return);
    QCOMPARE(giu_->count(), 1);
    QCOMPARE(giu_->at(0).at(0).toString(), QStringLiteral("AB.11111"));
}

void TraMaPopupTest::startingQuery()
{
    // Opened on a cell with a code: the code, selected, so that typing replaces it.
    open(QStringLiteral("AB.11111"), true, QStringLiteral("AB.11111"));
    QCOMPARE(query()->selectedText(), QStringLiteral("AB.11111"));
    // value(0) yields an empty string when the list is empty, so a failed search ends in a normal
    // test failure.
    QCOMPARE(shownCodes().value(0), QStringLiteral("AB.11111"));
    typeInto(QStringLiteral("c"));
    QCOMPARE(query()->text(), QStringLiteral("c"));

    // Opened by typing a character: the query goes on after it.
    open(QStringLiteral("b"), false);
    typeInto(QStringLiteral("ê tông"));
    // The opening text must be unselected with the cursor behind it, or the typed letters would
    // replace "b" or land before it.
    QCOMPARE(query()->text(), QStringLiteral("bê tông"));
    QVERIFY(!shownCodes().isEmpty());
}

void TraMaPopupTest::panelStaysInsideTheWindow()
{
    // Built in global coordinates, like the cell rectangles handed to the panel.
    const QRect window(window_->mapToGlobal(QPoint(0, 0)), window_->size());
    const QRect top(window.topLeft() + QPoint(100, 100), QSize(90, 24));
    open({}, false, {}, {}, &library(), top);
    // QRect's bottom is its last row inside: a cell at y = 100 and 24 high ends at 123, so the
    // panel starts at 124, touching the cell without covering it.
    QCOMPARE(popup_->geometry().topLeft(), top.bottomLeft() + QPoint(0, 1));

    // Near the bottom right corner: moved up and left, 6 px inside.
    const QRect corner(window.bottomRight() - QPoint(120, 60), QSize(90, 24));
    open({}, false, {}, {}, &library(), corner);
    const QRect placed = popup_->geometry();
    QCOMPARE(placed.bottom(), window.bottom() - 6);
    QCOMPARE(placed.right(), window.right() - 6);
    // Only 37 px remain below this cell, so a height above 300 shows that the panel was moved, not
    // squeezed into the gap.
    QVERIFY(placed.height() > 300);
}

QTEST_MAIN(TraMaPopupTest)
#include "tra_ma_popup_test.moc"
