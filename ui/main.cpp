#include <cstdio>
#include <exception>
#include <memory>

#include <QApplication>
#include <QMessageBox>

#include "host/app_identity.h"
#include "host/desktop_host.h"
#include "ui/app_setup.h"
#include "ui/host_printing.h"
#include "ui/main_window.h"

using namespace velor;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    try {
        ui::prepareApplication(app);
        host::DesktopHost host(host::perUserDataFolder());
        host.setPrinting(std::make_shared<ui::HostPrinting>());
        ui::WindowServices services;
        services.host = &host;
        services.data = ui::resourceDataFiles();
        services.priceStoreFolder = host.priceStoreFolder();
        ui::MainWindow window(std::move(services));
        host.setChooser([&window](const host::SaveDialog& dialog) {
            return ui::chooseSaveLocation(&window, dialog);
        });
        window.show();
        window.start();
        return app.exec();
    } catch (const std::exception& failure) {
        const QString message = ui::startupFailureText(QString::fromUtf8(failure.what()));
        std::fprintf(stderr, "%s\n", message.toUtf8().constData());
        QMessageBox::critical(nullptr, QString::fromLatin1(host::kWindowTitle), message);
        return 1;
    }
}
