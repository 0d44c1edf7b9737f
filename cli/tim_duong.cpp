/*
 * Turns two coordinate texts into points, asks the routing service for the way between them and
 * prints the answer as JSON. The order matters: a Qt application must exist and the extra
 * certificates must be in the default TLS configuration before the service is created. The answer
 * comes as a future, which the command waits for by processing Qt events itself.
 */
#include <memory>
#include <ostream>

#include <QCoreApplication>
#include <QSslCertificate>
#include <QSslConfiguration>

#include "cli/command.h"
#include "core/document/json.h"
#include "core/transport/toa_do.h"
#include "host/tim_duong.h"

namespace velor::cli {

// The segments of the route between two points as the routing service finds them, as JSON.
int timDuong(Invocation& call)
{
    constexpr std::string_view usage =
        "Cách dùng: velor tim-duong VĨ_ĐỘ,KINH_ĐỘ VĨ_ĐỘ,KINH_ĐỘ [--may-chu ĐỊA_CHỈ] [--ca FILE]";
    std::string address;
    std::string authorities;
    const bool ownAddress = takeOption(call.args, "--may-chu", address);
    const bool ownAuthorities = takeOption(call.args, "--ca", authorities);
    // An option given with an empty value is refused here, so it can't pass for an option left
    // out.
    if (call.args.size() != 2 || (ownAddress && address.empty()) ||
        (ownAuthorities && authorities.empty())) {
        return fail(call, usage);
    }
    std::optional<DiemToaDo> ends[2];
    for (int i = 0; i < 2; ++i) {
        ends[i] = docToaDo(call.args[static_cast<std::size_t>(i)]);
        if (!ends[i]) {
            return fail(call, "Chưa đọc được tọa độ: " +
                                  std::string(call.args[static_cast<std::size_t>(i)]));
        }
    }

    // Created only when the process has none, since Qt allows one application object at a time.
    // The pointer then owns it until the command returns.
    std::unique_ptr<QCoreApplication> app;
    if (QCoreApplication::instance() == nullptr) {
        // QCoreApplication keeps references to argc and argv, so they must live as long as it
        // does; static storage ensures that.
        static int argc = 1;
        static char name[] = "velor";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    if (ownAuthorities) {
        // Trusted for this run only, beside the system's authorities and the machine's setting.
        const QList<QSslCertificate> extra =
            QSslCertificate::fromPath(QString::fromStdString(authorities), QSsl::Pem);
        // An unreadable file and a file without PEM certificates both give an empty list, so one
        // message covers both.
        if (extra.isEmpty()) {
            return fail(call, "Không đọc được chứng chỉ nào trong " + authorities);
        }
        // Extends a copy of the current default, so the authorities already in it are kept.
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.addCaCertificates(extra);
        QSslConfiguration::setDefaultConfiguration(configuration);
    }
    host::CauHinhTimDuong cauHinh = host::cauHinhTimDuong();
    // Replaces only the address; the other settings stay as cauHinhTimDuong gave them.
    if (ownAddress) {
        cauHinh.diaChi = QString::fromStdString(address);
    }
    host::DichVuTimDuong service(cauHinh);
    QFuture<host::KetQuaTimDuong> answer = service.timDuong(*ends[0], *ends[1]);
    // No event loop is running in this command, so events are delivered here until the future is
    // finished.
    while (!answer.isFinished()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    }
    const host::KetQuaTimDuong& found = answer.result();
    if (!found.ok()) {
        return fail(call, found.loi().toStdString());
    }
    call.out << json::write(ghiCungDuong(found.giaTri()), 2) << '\n';
    return 0;
}

}  // namespace velor::cli
