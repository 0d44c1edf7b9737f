// The start-up order and the autosave: which document comes first, when autosave starts, what
// happens to a saved copy that cannot be read, and how writes are kept from overlapping.

#include <QSignalSpy>
#include <QTest>

#include "core/document/json.h"
#include "fake_host.h"
#include "test_folders.h"
#include "ui/local_storage.h"
#include "ui/saved_copy.h"
#include "ui/session.h"

using namespace velor;
using velor::test::FakeHost;

namespace {

// Runs ui::Session against a fake host whose answers, failures and held writes each test sets by
// hand. The session picks its first document when constructed, from the local copy or else the
// sample; start() then asks for the host's copy, and settled() turns true once the answer has been
// dealt with. Tests change the document through the store, spin the event loop until a condition
// holds, and read the result from the host's list of writes and from local storage. Storage is
// cleared before each test, so a local copy exists at the start only where the test writes one.
constexpr int kQuick = 5;  // autosave delay in these tests, in milliseconds

// Laid out differently from estimate() below: no "dinhDang", work nested in groups, headings in
// capitals. firstRunDocumentWithoutLocalCopy relies on the capitals.
const char* const kSample =
    R"({"ten": "Mẫu thử", "hangMuc": [{"ten": "PHẦN MÓNG", "nhom": [{"ten": "ĐẤT", "congTac": [)"
    R"({"ma": "AB.11111", "ten": "Đào móng", "donVi": "m3", "khoiLuong": 12.5}]}]}]})";

// Both %1 places take the name: estimate("A") has the title "A" and a work item with id "hmA". The
// name goes in unescaped, so it must not contain quotes or backslashes.
QString estimate(const QString& name)
{
    return QStringLiteral(R"({"dinhDang":"du-toan/1","quyUocSo":1,"ten":"%1",)"
                          R"("hangMuc":[{"id":"hm%1","ten":"Hạng mục","dong":[]}]})")
        .arg(name);
}

// Answers for the sample file alone; any other path gets nullopt, so a session here can start from
// no other data file.
ui::DataFiles sampleOnly()
{
    return [](const QString& path) -> std::optional<QByteArray> {
        if (path == QLatin1String(ui::kSampleFile)) {
            return QByteArray(kSample);
        }
        return std::nullopt;
    };
}

// The document's strings are UTF-8; reading them as Latin-1 would garble names such as "Mẫu thử".
QString nameOf(const json::Value& duAn)
{
    return QString::fromUtf8(duAn.get("ten").stringOr());
}

// Parses the whole text instead of searching it for the name, so a written text that is not a
// readable estimate gives the marker and fails the comparison.
QString nameIn(const QString& text)
{
    const ui::SavedCopy copy = ui::readSavedCopy(text);
    return copy.document ? nameOf(*copy.document) : QStringLiteral("<không đọc được>");
}

// The store gets a function from the current document to the next, and setIn supplies one with
// only "ten" replaced. Going through the store is what makes autosave notice the change.
void rename(ui::Session& session, const QString& name)
{
    session.store().doi([value = name.toStdString()](const json::Value& duAn) {
        return json::setIn(duAn, {"ten"}, json::Value(value));
    });
}

// Gives up after five seconds and returns false, which the callers' QVERIFY turns into a failure.
// Tests call it before counting writes, because a count taken earlier could miss one still to
// come.
bool waitIdle(ui::Session& session)
{
    return QTest::qWaitFor([&] { return session.autosave().idle(); }, 5000);
}

}  // namespace

class SessionTest : public QObject {
    Q_OBJECT

private slots:
    void init() { test::TestFolders::clearStorage(); }

    void localCopyComesFirst();
    void firstRunDocumentWithoutLocalCopy();
    void hostCopyReplacesTheLocalOne();
    void nothingIsSavedUntilTheHostHasAnswered();
    void unreadableHostCopy_data();
    void unreadableHostCopy();
    void quickChangesMakeOneWrite();
    void writesNeverOverlapAndOnlyTheLatestWaits();
    void failedWriteIsShownAndTheNextChangeTriesAgain();
    void leavingWaitsForTheWriteUnderWay();
    void leavingBeforeTheHostAnsweredWritesNothing();
    void savingBeforeInstallNeedsTheHostCopy();
    void savingBeforeInstallReadsTheNewestBack();

private:
    test::TestFolders folders_;
};

void SessionTest::localCopyComesFirst()
{
    // Must be stored before the session is built, since the constructor already chooses the
    // document.
    ui::writeStored(QString::fromLatin1(ui::kDocumentCopyKey),
                    estimate(QStringLiteral("Trên máy")));
    FakeHost host;
    ui::Session session(host, sampleOnly(), kQuick);
    QCOMPARE(nameOf(session.store().hienTai()), QStringLiteral("Trên máy"));
    // Autosave stays off until start() has run and the host's answer is in; the same check after
    // settling expects On.
    QCOMPARE(session.autosave().mode(), ui::Autosave::Mode::Off);
    session.start();
    QVERIFY(QTest::qWaitFor([&] { return session.settled(); }));
    QCOMPARE(session.autosave().mode(), ui::Autosave::Mode::On);
    QCOMPARE(nameOf(session.store().hienTai()), QStringLiteral("Trên máy"));
}

void SessionTest::firstRunDocumentWithoutLocalCopy()
{
    // A local copy that is no estimate counts as none.
    ui::writeStored(QString::fromLatin1(ui::kDocumentCopyKey), QStringLiteral("{\"ten\":1}"));
    FakeHost host;
    ui::Session session(host, sampleOnly(), kQuick);
    const json::Value& duAn = session.store().hienTai();
    // start() is not called in this test: the first document is in place as soon as the
    // constructor returns.
    QCOMPARE(nameOf(duAn), QStringLiteral("Mẫu thử"));
    // The sample says "PHẦN MÓNG"; taking it in as the first document changes the heading's
    // capitals to "Phần móng".
    QCOMPARE(QString::fromUtf8(duAn.get("hangMuc")[0].get("ten").stringOr()),
             QStringLiteral("Phần móng"));
}

void SessionTest::hostCopyReplacesTheLocalOne()
{
    ui::writeStored(QString::fromLatin1(ui::kDocumentCopyKey),
                    estimate(QStringLiteral("Trên máy")));
    FakeHost host;
    host.savedCopy = host::KetQuaVanBan::thanhCong(estimate(QStringLiteral("Của host")));
    ui::Session session(host, sampleOnly(), kQuick);
    // Gives the store an edit and an undo step, so the checks below show that the host's copy
    // replaces both.
    rename(session, QStringLiteral("Sửa trước khi host trả lời"));
    // Created after the rename and before start(), so the single signal it counts comes from
    // taking the host's copy.
    QSignalSpy replaced(&session.store(), &ui::DocumentStore::replaced);
    session.start();
    QVERIFY(QTest::qWaitFor([&] { return session.settled(); }));
    QCOMPARE(replaced.count(), 1);
    QCOMPARE(nameOf(session.store().hienTai()), QStringLiteral("Của host"));
    QVERIFY(!session.store().coTheHoanTac());
    // Taking the host copy is not itself written back.
    QTest::qWait(kQuick * 4);
    // The wait above lasts four autosave delays, 20 ms, enough for a write scheduled by the
    // replacement to show up.
    QVERIFY(host.writes().isEmpty());
}

void SessionTest::nothingIsSavedUntilTheHostHasAnswered()
{
    FakeHost host;
    // With no answer set, the host's reply stays open until answerSavedCopy is called below.
    host.savedCopy.reset();
    ui::Session session(host, sampleOnly(), kQuick);
    session.start();
    rename(session, QStringLiteral("Trong lúc chờ"));
    QTest::qWait(kQuick * 6);
    QVERIFY(host.writes().isEmpty());
    // The local copy is held back as well, not just the host's.
    QVERIFY(!ui::readStored(QString::fromLatin1(ui::kDocumentCopyKey)).has_value());

    // A successful read that found no copy. That differs from a failed read, after which the host
    // is not written to at all.
    host.answerSavedCopy(host::KetQuaVanBan::thanhCong(std::nullopt));
    QVERIFY(QTest::qWaitFor([&] { return session.settled(); }));
    rename(session, QStringLiteral("Sau khi host trả lời"));
    QVERIFY(QTest::qWaitFor([&] { return host.writes().size() == 1; }));
    QVERIFY(waitIdle(session));
    QCOMPARE(nameIn(host.writes().constLast()), QStringLiteral("Sau khi host trả lời"));
    // Compares the complete texts, so the local copy and the host's must be identical, not merely
    // carry the same name.
    QCOMPARE(ui::readStored(QString::fromLatin1(ui::kDocumentCopyKey)), host.writes().constLast());
}

void SessionTest::unreadableHostCopy_data()
{
    // This flag decides what "answer" means: the error message of a failed read when true, the
    // text of the saved copy when false. The second row is valid JSON whose "dinhDang" is not the
    // one estimate() uses.
    QTest::addColumn<bool>("commandFails");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("shown");
    QTest::newRow("read fails") << true << "Is a directory"
                                << "Không mở được dự án đã lưu: Is a directory";
    QTest::newRow("not an estimate") << false << R"({"dinhDang":"khac/1"})"
                                     << "Không mở được dự án đã lưu: Không phải file dự toán";
}

void SessionTest::unreadableHostCopy()
{
    QFETCH(bool, commandFails);
    QFETCH(QString, answer);
    QFETCH(QString, shown);
    ui::writeStored(QString::fromLatin1(ui::kDocumentCopyKey),
                    estimate(QStringLiteral("Trên máy")));
    FakeHost host;
    host.savedCopy =
        commandFails ? host::KetQuaVanBan::thatBai(answer) : host::KetQuaVanBan::thanhCong(answer);
    ui::Session session(host, sampleOnly(), kQuick);
    // Has to be listening before start(), which sets off the read that ends in this signal.
    QSignalSpy unreadable(&session, &ui::Session::savedCopyUnreadable);
    session.start();
    QVERIFY(QTest::qWaitFor([&] { return session.settled(); }));
    QCOMPARE(unreadable.count(), 1);
    QCOMPARE(unreadable.at(0).at(0).toString(), shown);
    QCOMPARE(nameOf(session.store().hienTai()), QStringLiteral("Trên máy"));

    // The local copy keeps following the document; the host copy is left alone.
    rename(session, QStringLiteral("Vẫn giữ trên máy"));
    // Polls because the local copy is written only after the autosave delay. The optional is
    // tested first, since the key may hold nothing.
    QVERIFY(QTest::qWaitFor([&] {
        const auto local = ui::readStored(QString::fromLatin1(ui::kDocumentCopyKey));
        return local && nameIn(*local) == QStringLiteral("Vẫn giữ trên máy");
    }));
    QVERIFY(waitIdle(session));
    QVERIFY(host.writes().isEmpty());

    // Leaving reports that the project is not safe, so that closing can warn.
    std::optional<std::pair<bool, QString>> left;
    session.autosave().saveBeforeLeaving(
        session.store().hienTai(),
        [&](bool ok, const QString& message) { left.emplace(ok, message); });
    // An empty optional means the callback has not run yet, which keeps "no answer" apart from the
    // answer "not saved".
    QVERIFY(QTest::qWaitFor([&] { return left.has_value(); }));
    QVERIFY(!left->first);
    QVERIFY(left->second.startsWith(QStringLiteral("Không lưu được dự án: ")));
    QVERIFY(host.writes().isEmpty());
}

void SessionTest::quickChangesMakeOneWrite()
{
    FakeHost host;
    // Uses 200 ms instead of kQuick, so that all twenty renames fall within one waiting period.
    ui::Session session(host, sampleOnly(), 200);
    session.start();
    QVERIFY(QTest::qWaitFor([&] { return session.settled(); }));
    for (int i = 1; i <= 20; ++i) {
        rename(session, QStringLiteral("Lần %1").arg(i));
    }
    QVERIFY(QTest::qWaitFor([&] { return !host.writes().isEmpty(); }));
    // Waiting for idle first gives a surplus second write the chance to appear and break the
    // count.
    QVERIFY(waitIdle(session));
    QCOMPARE(host.writes().size(), 1);
    QCOMPARE(nameIn(host.writes().constFirst()), QStringLiteral("Lần 20"));
}

void SessionTest::writesNeverOverlapAndOnlyTheLatestWaits()
{
    FakeHost host;
    host.holdWrites(true);
    ui::Session session(host, sampleOnly(), kQuick);
    session.start();
    QVERIFY(QTest::qWaitFor([&] { return session.settled(); }));
    rename(session, QStringLiteral("A"));
    // A's write has started and cannot finish while the host holds it, so the later changes meet a
    // write under way.
    QVERIFY(QTest::qWaitFor([&] { return host.heldWrites() == 1; }));
    for (const char* name : {"B", "C", "D"}) {
        rename(session, QString::fromLatin1(name));
        QTest::qWait(kQuick * 3);  // each change's delay runs out while A is still being written
    }
    // A held write is already in the list, so this 1 is A; B, C and D have not reached the host.
    QCOMPARE(host.writes().size(), 1);
    // Holding is switched off before the release; otherwise the write that follows A would be held
    // in its turn. The list then ends as A, D, with B and C dropped.
    host.holdWrites(false);
    host.releaseWrites();
    QVERIFY(QTest::qWaitFor([&] { return host.writes().size() == 2; }));
    QVERIFY(waitIdle(session));
    QCOMPARE(host.writes().size(), 2);
    QCOMPARE(nameIn(host.writes().at(1)), QStringLiteral("D"));
    QCOMPARE(host.mostAtOnce(), 1);
}

void SessionTest::failedWriteIsShownAndTheNextChangeTriesAgain()
{
    FakeHost host;
    host.failWritesWith(QStringLiteral("Đĩa đầy"));
    ui::Session session(host, sampleOnly(), kQuick);
    QSignalSpy failed(&session.autosave(), &ui::Autosave::failed);
    session.start();
    QVERIFY(QTest::qWaitFor([&] { return session.settled(); }));
    rename(session, QStringLiteral("Một"));
    QVERIFY(QTest::qWaitFor([&] { return failed.count() == 1; }));
    QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("Không lưu được dự án: Đĩa đầy"));
    // A failed write leaves the document as edited; nothing is rolled back.
    QCOMPARE(nameOf(session.store().hienTai()), QStringLiteral("Một"));

    host.failWritesWith({});
    // Created after the failure, so its one signal belongs to the write of "Hai".
    QSignalSpy saved(&session.autosave(), &ui::Autosave::saved);
    rename(session, QStringLiteral("Hai"));
    QVERIFY(QTest::qWaitFor([&] { return saved.count() == 1; }));
    QCOMPARE(nameIn(host.writes().constLast()), QStringLiteral("Hai"));
    // Still the one failure from "Một": the second attempt added none.
    QCOMPARE(failed.count(), 1);
}

void SessionTest::leavingWaitsForTheWriteUnderWay()
{
    FakeHost host;
    host.holdWrites(true);
    ui::Session session(host, sampleOnly(), kQuick);
    session.start();
    QVERIFY(QTest::qWaitFor([&] { return session.settled(); }));
    rename(session, QStringLiteral("Đang ghi"));
    QVERIFY(QTest::qWaitFor([&] { return host.heldWrites() == 1; }));
    // This newer name exists only in memory while the older one is being written, so leaving has
    // to wait for that write and then for another.
    rename(session, QStringLiteral("Cuối cùng"));
    std::optional<bool> left;
    session.autosave().saveBeforeLeaving(session.store().hienTai(),
                                         [&](bool ok, const QString&) { left = ok; });
    QTest::qWait(kQuick * 4);
    // Reporting earlier would let the window close with "Cuối cùng" still unsaved.
    QVERIFY(!left.has_value());
    host.holdWrites(false);
    host.releaseWrites();
    QVERIFY(QTest::qWaitFor([&] { return left.has_value(); }));
    QVERIFY(*left);
    // Exactly two: "Đang ghi", then "Cuối cùng". The second rename's own autosave and the save on
    // leaving must not each write it.
    QCOMPARE(host.writes().size(), 2);
    QCOMPARE(nameIn(host.writes().constLast()), QStringLiteral("Cuối cùng"));
    QCOMPARE(host.mostAtOnce(), 1);
}

void SessionTest::leavingBeforeTheHostAnsweredWritesNothing()
{
    FakeHost host;
    host.savedCopy.reset();
    ui::Session session(host, sampleOnly(), kQuick);
    session.start();
    std::optional<bool> left;
    session.autosave().saveBeforeLeaving(session.store().hienTai(),
                                         [&](bool ok, const QString&) { left = ok; });
    // Checked without spinning the event loop, so the callback has to run before saveBeforeLeaving
    // returns. It reports true although nothing was written, and closing is not held up by a host
    // that has yet to answer.
    QVERIFY(left.has_value() && *left);
    QVERIFY(host.writes().isEmpty());
}

// Unlike leaving, installing counts nothing as saved that is not in the host copy: before the host
// answered, and after its copy could not be read, the save before installing fails and writes
// nothing there.
void SessionTest::savingBeforeInstallNeedsTheHostCopy()
{
    // Returns the callback's answer, or an empty optional after five seconds without one. Callers
    // test for presence before looking at the flag, so a timeout fails the test instead of passing
    // for a refusal.
    const auto saveNow = [](ui::Session& session) {
        std::optional<std::pair<bool, QString>> answer;
        session.autosave().saveAndReadBack(
            session.store().hienTai(),
            [&](bool ok, const QString& message) { answer.emplace(ok, message); });
        if (!QTest::qWaitFor([&] { return answer.has_value(); }, 5000)) {
            answer.reset();
        }
        return answer;
    };
    FakeHost waiting;
    waiting.savedCopy.reset();
    ui::Session notYet(waiting, sampleOnly(), kQuick);
    notYet.start();
    // There is no wait for settled() here, as this host never answers; the refusal must come while
    // the read is still open.
    const auto early = saveNow(notYet);
    QVERIFY(early && !early->first);
    QCOMPARE(early->second,
             QStringLiteral("Không lưu được dự án: bản lưu trên máy chưa đọc xong, thử lại sau"));
    QVERIFY(waiting.writes().isEmpty());

    FakeHost broken;
    broken.savedCopy = host::KetQuaVanBan::thatBai(QStringLiteral("Is a directory"));
    ui::Session unreadable(broken, sampleOnly(), kQuick);
    unreadable.start();
    // Without this wait the save could run while the read is still open and get the earlier
    // message instead of the one about an unreadable copy.
    QVERIFY(QTest::qWaitFor([&] { return unreadable.settled(); }));
    const auto held = saveNow(unreadable);
    QVERIFY(held && !held->first);
    QCOMPARE(held->second, QStringLiteral("Không lưu được dự án: bản lưu trên máy không đọc được "
                                          "nên chưa được ghi đè; hãy dùng Lưu file để giữ dự án"));
    QVERIFY(broken.writes().isEmpty());
}

// A write under way holds an older document: the save before installing waits for it, writes the
// newest one and compares that with what the host reads back.
void SessionTest::savingBeforeInstallReadsTheNewestBack()
{
    FakeHost host;
    ui::Session session(host, sampleOnly(), kQuick);
    session.start();
    QVERIFY(QTest::qWaitFor([&] { return session.settled(); }));
    // Set only after the session has settled, so the write it catches is the one for the rename
    // that follows.
    host.holdWrites(true);
    rename(session, QStringLiteral("Đang ghi"));
    QVERIFY(QTest::qWaitFor([&] { return host.heldWrites() == 1; }));
    rename(session, QStringLiteral("Cuối cùng"));
    // Serialised here to serve twice: as the text the host reads back and as the exact text
    // expected in the last write.
    const QString newest = QString::fromStdString(json::write(session.store().hienTai()));
    host.savedCopy = host::KetQuaVanBan::thanhCong(newest);
    std::optional<bool> saved;
    session.autosave().saveAndReadBack(session.store().hienTai(),
                                       [&](bool ok, const QString&) { saved = ok; });
    // The callback may not run while the older write is still held; a true at this point would
    // speak for a document not yet written.
    QVERIFY(!saved.has_value());
    host.holdWrites(false);
    host.releaseWrites();
    QVERIFY(QTest::qWaitFor([&] { return saved.has_value(); }));
    QVERIFY(*saved);
    QCOMPARE(host.writes().size(), 2);
    QCOMPARE(host.writes().constLast(), newest);

    // The host reading back an older text is no save.
    host.savedCopy = host::KetQuaVanBan::thanhCong(host.writes().constFirst());
    rename(session, QStringLiteral("Sau cùng"));
    std::optional<std::pair<bool, QString>> again;
    session.autosave().saveAndReadBack(
        session.store().hienTai(),
        [&](bool ok, const QString& message) { again.emplace(ok, message); });
    QVERIFY(QTest::qWaitFor([&] { return again.has_value(); }));
    QVERIFY(!again->first);
    QCOMPARE(again->second,
             QStringLiteral("Không lưu được dự án: Bản lưu đọc lại không giống dự án đang mở."));
}

// Runs on a core application without widgets; the event loop it provides is what the delays and
// waits above need.
QTEST_GUILESS_MAIN(SessionTest)
#include "session_test.moc"
