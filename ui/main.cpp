/*
 * Starts the program: prepares the application, lets one instance run per data folder, builds the
 * services and the main window and enters the event loop. A second start hands its file to the
 * running instance and ends with 0. The services are locals declared before the window that holds
 * pointers to them, so they are destroyed after it. A standard exception during the start is
 * reported on stderr and in a message box, and the exit code is 1.
 */
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QMessageBox>

#include "host/app_identity.h"
#include "host/desktop_host.h"
#include "host/single_instance.h"
#include "host/update_service.h"
#include "ui/app_setup.h"
#include "ui/host_printing.h"
#include "ui/main_window.h"

using namespace velor;

namespace {

// The file named on the command line (a file manager's "Open with", a shell), made absolute so
// that a running window started elsewhere finds it; empty when none.
QString fileToOpen(const QApplication& app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(host::applicationName());
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("tep"), QStringLiteral("File dự toán cần mở."),
                                 QStringLiteral("[tep]"));
    // process ends the program itself for the help and version options and for unknown ones, so
    // the lines below see a valid command line.
    parser.process(app);
    const QStringList files = parser.positionalArguments();
    return files.isEmpty() ? QString() : QFileInfo(files.constFirst()).absoluteFilePath();
}

void bringToFront(QWidget& window)
{
    // Clearing just the minimised bit lets a maximised window come back maximised.
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

}  // namespace

int main(int argc, char** argv)
{
    // Outside the try block, so that the application object still exists when the handler shows
    // its message box.
    QApplication app(argc, argv);
    try {
        ui::prepareApplication(app);
        const QString file = fileToOpen(app);
        const QString dataFolder = host::perUserDataFolder();
        // A second window would autosave over the first one's work: it hands its file over instead.
        const std::unique_ptr<host::SingleInstance> instance =
            host::SingleInstance::claim(dataFolder);
        // No instance means another program holds the folder. handOver gives back a text on
        // failure and nothing on success.
        if (!instance) {
            const std::optional<QString> failure = host::SingleInstance::handOver(dataFolder, file);
            if (!failure) {
                return 0;
            }
            throw std::runtime_error(
                (QStringLiteral("Velor Pro đang chạy nhưng không trả lời (") + *failure + u')')
                    .toStdString());
        }
        host::DesktopHost host(dataFolder);
        host.setPrinting(std::make_shared<ui::HostPrinting>());
        host::DichVuCapNhat updates(host::cauHinhBanDung(), host::trinhCaiDatHeThong());
        const ui::DataFiles data = ui::resourceDataFiles();
        host::DichVuKhoGia priceStore(
            &host,
            host::cauHinhKhoGiaBanDung(data(QStringLiteral("/du-lieu/bang-gia/nguon-cap-nhat.json"))
                                           .value_or(QByteArray())));
        ui::WindowServices services;
        services.host = &host;
        services.updates = &updates;
        services.priceStore = &priceStore;
        services.data = data;
        services.priceStoreFolder = host.priceStoreFolder();
        ui::MainWindow window(std::move(services));
        // Set after the window exists, since the save dialog needs it as parent.
        host.setChooser([&window](const host::SaveDialog& dialog) {
            return ui::chooseSaveLocation(&window, dialog);
        });
        QObject::connect(instance.get(), &host::SingleInstance::activationRequested, &window,
                         [&window](const QString& path) {
                             // An empty path comes from a second start without a file; the window
                             // just comes to the front.
                             bringToFront(window);
                             if (!path.isEmpty()) {
                                 window.openPath(path);
                             }
                         });
        window.show();
        window.start();
        // Can follow start directly, because openPath holds the reading back until the session has
        // settled.
        if (!file.isEmpty()) {
            window.openPath(file);
        }
        return app.exec();
    } catch (const std::exception& failure) {
        const QString message = ui::startupFailureText(QString::fromUtf8(failure.what()));
        std::fprintf(stderr, "%s\n", message.toUtf8().constData());
        QMessageBox::critical(nullptr, QString::fromLatin1(host::kWindowTitle), message);
        return 1;
    }
}
