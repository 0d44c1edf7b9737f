// A program stopped dead in the middle of its autosaves must leave a saved copy that is whole and
// readable: a child process keeps changing and autosaving a large document and is killed at
// moments spread over its writes, again and again.

#include <csignal>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QTest>

#include "host/desktop_host.h"
#include "test_folders.h"
#include "ui/local_storage.h"
#include "ui/saved_copy.h"

using namespace velor;

namespace {

// The child writes "<n>" followed by n % 5000 letters x as the price table label, so a copy made of
// pieces of two writes shows up.
bool labelIsWhole(const json::Value& duAn)
{
    const std::string label(duAn.get("bangGia").stringOr());
    const std::size_t digits =
        label.find('x') == std::string::npos ? label.size() : label.find('x');
    if (digits == 0) {
        return false;
    }
    const long n = std::stol(label.substr(0, digits));
    return label.size() - digits == static_cast<std::size_t>(n % 5000) &&
           label.find_first_not_of('x', digits) == std::string::npos;
}

}  // namespace

class AutosaveKillTest : public QObject {
    Q_OBJECT

private slots:
    void savedCopyIsWholeAfterEveryKill();

private:
    test::TestFolders folders_;
};

void AutosaveKillTest::savedCopyIsWholeAfterEveryKill()
{
    const QString target =
        QDir(host::perUserDataFolder()).filePath(QString::fromLatin1(host::kTemporarySaveName));
    QRandomGenerator random(20260718);
    constexpr int kRounds = 20;
    for (int round = 0; round < kRounds; ++round) {
        QProcess child;
        child.setProgram(QStringLiteral(VELOR_UI_HELPER));
        child.setArguments({QStringLiteral("autosave"), QStringLiteral("3000")});
        child.start();
        QVERIFY2(child.waitForStarted(), qPrintable(child.errorString()));
        // Let it finish a few writes, then stop it somewhere inside the next ones.
        const int wanted = 2 + round % 4;
        int saves = 0;
        while (saves < wanted) {
            QVERIFY2(child.waitForReadyRead(60000), "the helper stopped saving");
            while (child.canReadLine()) {
                saves += child.readLine().startsWith("saved") ? 1 : 0;
            }
        }
        QTest::qSleep(static_cast<int>(random.bounded(20)));
        ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        QFile file(target);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
        const ui::SavedCopy copy = ui::readSavedCopy(QString::fromUtf8(file.readAll()));
        QVERIFY2(copy.document.has_value(), qPrintable(copy.error));
        QVERIFY(labelIsWhole(*copy.document));
        QCOMPARE(copy.document->get("hangMuc")[0].get("dong").asArray()->size(), 3000u);

        QSettings local(QString::fromLatin1(host::kOrganisation),
                        QStringLiteral("velor-pro-du-an"));
        local.sync();
        const ui::SavedCopy localCopy =
            ui::readSavedCopy(local.value(QString::fromLatin1(ui::kDocumentCopyKey)).toString());
        QVERIFY2(localCopy.document.has_value(), qPrintable(localCopy.error));
        QVERIFY(labelIsWhole(*localCopy.document));
    }
}

QTEST_GUILESS_MAIN(AutosaveKillTest)
#include "autosave_kill_test.moc"
