// A child program for the window tests.
//
//   velor_ui_helper autosave ROWS    keeps changing a document of ROWS rows and autosaving it,
//                                    printing "saved N" after every finished write, until killed
//   velor_ui_helper startup [ROWS]   starts the program's window on the built-in data (or on a
//                                    saved copy of ROWS rows), prints the milliseconds until it is
//                                    shown, settled and has its norms, then quits
//   velor_ui_helper typing ROWS      types into the "Bảng giá" box of a window holding ROWS rows,
//                                    pausing past the autosave delay after each key, and prints how
//                                    long each key took and the longest the window was held up
//   velor_ui_helper saved            prints the autosaved copy of the document
//
// Both use the per-user folders the environment names (XDG_DATA_HOME, XDG_CONFIG_HOME).

#include <cstdio>
#include <string>

#include <algorithm>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include "core/document/json.h"
#include "host/app_identity.h"
#include "host/desktop_host.h"
#include "ui/app_setup.h"
#include "ui/autosave.h"
#include "ui/document_store.h"
#include "ui/local_storage.h"
#include "ui/main_window.h"
#include "ui/saved_copy.h"
#include "ui/session.h"
#include "ui/title_bar.h"

using namespace velor;

namespace {

QString largeDocument(int rows)
{
    QString text = QStringLiteral(
        R"({"dinhDang":"du-toan/1","quyUocSo":1,"ten":"Nhà thử tự lưu","hangMuc":[{"id":"hm1",)"
        R"("ten":"Hạng mục 1","dong":[)");
    for (int i = 0; i < rows; ++i) {
        text += QStringLiteral(R"(%1{"id":"r%2","loai":"congtac","ma":"AB.11111",)"
                               R"("ten":"Đào móng băng số %2, đất cấp II","donVi":"m3",)"
                               R"("klNhap":"%3,5"})")
                    .arg(i == 0 ? "" : ",")
                    .arg(i)
                    .arg(i % 97);
    }
    text += QStringLiteral("]}]}");
    return text;
}

int autosaveLoop(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    host::applyIdentity();
    const int rows = argc > 2 ? std::stoi(argv[2]) : 2000;
    ui::releaseStaleLocks();  // as the program does when it starts
    host::DesktopHost host(host::perUserDataFolder());
    ui::DocumentStore store(*ui::readSavedCopy(largeDocument(rows)).document);
    ui::Autosave autosave(host, 1);
    autosave.setMode(ui::Autosave::Mode::On);
    int saved = 0;
    QObject::connect(&autosave, &ui::Autosave::saved, [&saved] {
        std::printf("saved %d\n", ++saved);
        std::fflush(stdout);
    });
    int change = 0;
    QTimer changer;
    QObject::connect(&changer, &QTimer::timeout, [&] {
        ++change;
        store.doi([change](const json::Value& duAn) {
            // The text grows and shrinks, so a torn write could not pass for a whole one.
            const std::string label(static_cast<std::size_t>(change % 5000), 'x');
            return json::setIn(duAn, {"bangGia"}, json::Value(std::to_string(change) + label));
        });
        autosave.schedule(store.hienTai());
    });
    changer.start(2);
    return QCoreApplication::exec();
}

int startupTime(int argc, char** argv)
{
    QElapsedTimer clock;
    clock.start();
    QApplication app(argc, argv);
    ui::prepareApplication(app);
    if (argc > 2) {
        const QString saved = largeDocument(std::stoi(argv[2]));
        ui::writeStored(QString::fromLatin1(ui::kDocumentCopyKey), saved);
        host::DesktopHost(host::perUserDataFolder()).luu_tam(saved).waitForFinished();
        clock.restart();
    }
    host::DesktopHost host(host::perUserDataFolder());
    ui::WindowServices services;
    services.host = &host;
    services.data = ui::resourceDataFiles();
    ui::MainWindow window(std::move(services));
    window.show();
    window.start();
    qint64 shown = -1;
    qint64 settled = -1;
    const auto report = [&] {
        if (shown >= 0 && settled >= 0 && window.session().norms() != ui::Session::Norms::Loading) {
            std::printf("shown %lld ms, saved copy read %lld ms, norms %lld ms\n",
                        static_cast<long long>(shown), static_cast<long long>(settled),
                        static_cast<long long>(clock.elapsed()));
            QCoreApplication::quit();
        }
    };
    QTimer::singleShot(0, &window, [&] {
        shown = clock.elapsed();
        report();
    });
    QObject::connect(&window.session(), &ui::Session::settledChanged, &window, [&] {
        settled = clock.elapsed();
        report();
    });
    QObject::connect(&window.session(), &ui::Session::normsChanged, &window, report);
    return QApplication::exec();
}

int typing(int argc, char** argv)
{
    QApplication app(argc, argv);
    ui::prepareApplication(app);
    const int rows = argc > 2 ? std::stoi(argv[2]) : 20000;
    ui::writeStored(QString::fromLatin1(ui::kDocumentCopyKey), largeDocument(rows));
    host::DesktopHost host(host::perUserDataFolder());
    ui::WindowServices services;
    services.host = &host;
    services.data = ui::resourceDataFiles();
    ui::MainWindow window(std::move(services));
    window.show();
    window.start();
    while (!window.session().settled() || window.session().norms() == ui::Session::Norms::Loading) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    int saves = 0;
    QObject::connect(&window.session().autosave(), &ui::Autosave::saved, [&saves] { ++saves; });
    QLineEdit* box = window.titleBar()->priceTableBox();
    box->setFocus();
    // A timer that should fire every millisecond: a longer gap is time the window was held up.
    QElapsedTimer clock;
    clock.start();
    qint64 lastTick = 0;
    qint64 longestGap = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longestGap = std::max(longestGap, now - lastTick);
        lastTick = now;
    });
    std::vector<double> keys;
    const QString letters = QStringLiteral("Thanh Hoa 07/2026 ");
    for (const QChar letter : letters) {
        QElapsedTimer key;
        key.start();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
        QApplication::sendEvent(box, &press);
        keys.push_back(static_cast<double>(key.nsecsElapsed()) / 1e6);
        lastTick = clock.nsecsElapsed();
        probe.start(1);
        QElapsedTimer pause;
        pause.start();
        while (pause.elapsed() < 450) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
        probe.stop();
    }
    std::sort(keys.begin(), keys.end());
    std::printf("%d rows, %zu keys: median %.2f ms, slowest %.2f ms; %d autosaves; "
                "longest hold-up while saving %.2f ms\n",
                rows, keys.size(), keys[keys.size() / 2], keys.back(), saves,
                static_cast<double>(longestGap) / 1e6);
    return 0;
}

// Prints the autosaved copy of the document as the program stored it (exit 1 when there is none).
int printSaved(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    host::applyIdentity();
    const std::optional<QString> saved = ui::readStored(QString::fromLatin1(ui::kDocumentCopyKey));
    if (!saved) {
        return 1;
    }
    const QByteArray bytes = saved->toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "autosave") {
        return autosaveLoop(argc, argv);
    }
    if (mode == "startup") {
        return startupTime(argc, argv);
    }
    if (mode == "typing") {
        return typing(argc, argv);
    }
    if (mode == "saved") {
        return printSaved(argc, argv);
    }
    std::fprintf(stderr,
                 "usage: velor_ui_helper autosave ROWS | startup [ROWS] | typing ROWS | saved\n");
    return 2;
}
