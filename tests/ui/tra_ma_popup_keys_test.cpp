// The keys and the mouse in the code lookup panel: Space typing a blank or ticking, ticks kept in
// order across queries, Enter's order of choices, the pointer row, double click, Escape and
// "Đóng".

#include "tra_ma_popup_fixture.h"

using namespace velor;
using namespace velor::test;

class TraMaPopupKeysTest : public QObject, public PopupFixture {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        prepareTheme();
        QVERIFY2(library().daTai(), "the carried norms file did not load");
    }
    void init() { start(); }
    void cleanup() { stop(); }

    void enterOnAnUnchangedCodeChangesNothing();
    void spaceTypesOrTicks_data();
    void spaceTypesOrTicks();
    void tickedCodesAreInsertedInTickOrder();
    void onlyTickedCodesView();
    void exactCodeWinsOverThePointer();
    void pointerIsBoundedKeptInViewAndReset();
    void mouseMovesThePointerAndDoubleClickInserts();
    void escapeAndCloseChangeNothing();
};

void TraMaPopupKeysTest::enterOnAnUnchangedCodeChangesNothing()
{
    // A free code typed earlier, opened again and confirmed as it is.
    open(QStringLiteral("QQXYZ"), true, QStringLiteral("QQXYZ"));
    QCOMPARE(shownCodes(), QStringList());
    key(Qt::Key_Return);
    QCOMPARE(dong_->count(), 1);
    QCOMPARE(giu_->count() + chon_->count(), 0);

    // Emptied and confirmed: the code is cleared.
    open(QStringLiteral("QQXYZ"), true, QStringLiteral("QQXYZ"));
    key(Qt::Key_Backspace);
    key(Qt::Key_Return);
    QCOMPARE(giu_->count(), 1);
    QCOMPARE(giu_->at(0).at(0).toString(), QString());
}

void TraMaPopupKeysTest::spaceTypesOrTicks_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("downs");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<QString>("textAfter");
    QTest::addColumn<int>("ticked");
    QTest::newRow("a word: a blank") << "bê" << 0 << false << "bê " << 0;
    QTest::newRow("looks like a code") << "ab.2" << 0 << false << "ab.2" << 1;
    QTest::newRow("upper case code") << "AE.2" << 0 << false << "AE.2" << 1;
    QTest::newRow("code without a dot: a blank") << "ab2" << 0 << false << "ab2 " << 0;
    QTest::newRow("after Down") << "be tong" << 1 << false << "be tong" << 1;
    QTest::newRow("with Ctrl") << "bê" << 0 << true << "bê" << 1;
}

void TraMaPopupKeysTest::spaceTypesOrTicks()
{
    QFETCH(QString, typed);
    QFETCH(int, downs);
    QFETCH(bool, ctrl);
    QFETCH(QString, textAfter);
    QFETCH(int, ticked);
    open();
    typeInto(typed);
    for (int i = 0; i < downs; ++i) {
        key(Qt::Key_Down);
    }
    key(Qt::Key_Space, ctrl ? Qt::ControlModifier : Qt::NoModifier);
    QCOMPARE(query()->text(), textAfter);
    QCOMPARE(widget<QCheckBox>("chiDaChonTraMa")->text(),
             QStringLiteral(" Chỉ xem mã đã chọn (%1)").arg(ticked));
    if (ticked > 0) {
        QCOMPARE(table()->model()->index(pointer(), 0).data(Qt::CheckStateRole).toInt(),
                 int(Qt::Checked));
        // Typing again ends the arrow keys' turn: Space is a blank once more (unless code-like).
        if (downs > 0) {
            typeInto(QStringLiteral("x"));
            key(Qt::Key_Space);
            QCOMPARE(query()->text(), typed + QStringLiteral("x "));
        }
    }
}

void TraMaPopupKeysTest::tickedCodesAreInsertedInTickOrder()
{
    open();
    typeInto(QStringLiteral("ab251"));
    const QStringList codes = shownCodes();
    QVERIFY(codes.size() >= 4);
    QCOMPARE(widget<QPushButton>("chenTraMa")->text(), QStringLiteral("Chèn mã đang trỏ"));
    for (int i = 0; i < 3; ++i) {
        key(Qt::Key_Down);
    }
    key(Qt::Key_Space);  // the fourth
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    key(Qt::Key_Space);  // the second
    key(Qt::Key_Space);  // untick it
    key(Qt::Key_Space);  // and tick it again: now after the fourth
    QCOMPARE(widget<QPushButton>("chenTraMa")->text(), QStringLiteral("Chèn 2 mã đã chọn"));

    // Ticks survive a new query; a click on the box column ticks too.
    query()->selectAll();
    typeInto(QStringLiteral("be tong mong"));
    const QString third = table()->model()->index(2, 1).data().toString();
    QTest::mouseClick(table()->viewport(), Qt::LeftButton, {},
                      table()->visualRect(table()->model()->index(2, 0)).center());
    QCOMPARE(widget<QPushButton>("chenTraMa")->text(), QStringLiteral("Chèn 3 mã đã chọn"));
    key(Qt::Key_Return);
    QCOMPARE(chon_->count(), 1);
    QCOMPARE(chon_->at(0).at(0).toStringList(), (QStringList{codes[3], codes[1], third}));
    QCOMPARE(giu_->count() + dong_->count(), 0);
}

void TraMaPopupKeysTest::onlyTickedCodesView()
{
    open();
    typeInto(QStringLiteral("ab.251"));
    const QStringList codes = shownCodes();
    key(Qt::Key_Space);
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Space);
    auto* onlyTicked = widget<QCheckBox>("chiDaChonTraMa");
    QCOMPARE(onlyTicked->text(), QStringLiteral(" Chỉ xem mã đã chọn (2)"));
    QTest::mouseClick(onlyTicked, Qt::LeftButton);
    QCOMPARE(shownCodes(), (QStringList{codes[0], codes[2]}));
    QCOMPARE(label("demTraMa"), QStringLiteral("2 kết quả · TT38/2026"));
    // With the query gone every ticked code stays listed, in tick order.
    query()->clear();
    QCOMPARE(shownCodes(), (QStringList{codes[0], codes[2]}));
    // Unticking takes the row away.
    key(Qt::Key_Space, Qt::ControlModifier);
    QCOMPARE(shownCodes(), QStringList{codes[2]});
    QCOMPARE(onlyTicked->text(), QStringLiteral(" Chỉ xem mã đã chọn (1)"));
}

void TraMaPopupKeysTest::exactCodeWinsOverThePointer()
{
    open();
    typeInto(QStringLiteral("ae.22111"));
    QCOMPARE(shownCodes(), (QStringList{"AE.22111", "AE.22111-1"}));
    key(Qt::Key_Down);
    QCOMPARE(pointer(), 1);
    key(Qt::Key_Return);
    QCOMPARE(chon_->count(), 1);
    QCOMPARE(chon_->at(0).at(0).toStringList(), QStringList{"AE.22111"});

    // The main button inserts the pointed result: it does not test for an exact code.
    open();
    typeInto(QStringLiteral("ae.22111"));
    key(Qt::Key_Down);
    QTest::mouseClick(widget<QPushButton>("chenTraMa"), Qt::LeftButton);
    QCOMPARE(chon_->count(), 2);
    QCOMPARE(chon_->at(1).at(0).toStringList(), QStringList{"AE.22111-1"});
}

void TraMaPopupKeysTest::pointerIsBoundedKeptInViewAndReset()
{
    open();
    typeInto(QStringLiteral("ab"));
    key(Qt::Key_Up);
    QCOMPARE(pointer(), 0);
    for (int i = 0; i < 40; ++i) {
        key(Qt::Key_Down);
    }
    QCOMPARE(pointer(), 40);
    const QRect shown = table()->viewport()->rect();
    QVERIFY(shown.contains(table()->visualRect(table()->model()->index(40, 2))));
    key(Qt::Key_PageDown);
    QVERIFY(pointer() > 41);
    QVERIFY(shown.contains(table()->visualRect(table()->model()->index(pointer(), 2))));
    typeInto(QStringLiteral("2"));
    QCOMPARE(pointer(), 0);
    QVERIFY(shown.contains(table()->visualRect(table()->model()->index(0, 2))));

    query()->selectAll();
    typeInto(QStringLiteral("ae.22111"));
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    QCOMPARE(pointer(), 1);
}

void TraMaPopupKeysTest::mouseMovesThePointerAndDoubleClickInserts()
{
    open();
    typeInto(QStringLiteral("ab251"));
    const QStringList codes = shownCodes();
    const QPoint third = table()->visualRect(table()->model()->index(2, 2)).center();
    QTest::mouseMove(table()->viewport(), third);
    QTRY_COMPARE(pointer(), 2);
    // A double click as the system delivers it: press, release, then the double click.
    const QPoint second = table()->visualRect(table()->model()->index(1, 2)).center();
    QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, second);
    QTest::mouseDClick(table()->viewport(), Qt::LeftButton, {}, second);
    QCOMPARE(chon_->count(), 1);
    QCOMPARE(chon_->at(0).at(0).toStringList(), QStringList{codes[1]});
    QVERIFY(!popup_->isVisible());
}

void TraMaPopupKeysTest::escapeAndCloseChangeNothing()
{
    open();
    typeInto(QStringLiteral("ab"));
    key(Qt::Key_Space, Qt::ControlModifier);
    key(Qt::Key_Escape);
    QCOMPARE(dong_->count(), 1);
    QVERIFY(!popup_->isVisible());

    open();
    typeInto(QStringLiteral("ab"));
    QTest::mouseClick(widget<QPushButton>("dongTraMa"), Qt::LeftButton);
    QCOMPARE(dong_->count(), 2);
    QCOMPARE(chon_->count() + giu_->count(), 0);
    // A new opening starts without the ticks of the last one.
    open();
    QCOMPARE(widget<QPushButton>("chenTraMa")->text(), QStringLiteral("Chèn mã đang trỏ"));
}

QTEST_MAIN(TraMaPopupKeysTest)
#include "tra_ma_popup_keys_test.moc"
