#include "host/installer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace velor::host {

namespace {

KetQuaRong startDetached(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (!process.startDetached()) {
        return KetQuaRong::thatBai(QStringLiteral("Không chạy được trình cài đặt (") + program +
                                   QStringLiteral("): ") + process.errorString());
    }
    return KetQuaRong::thanhCong({});
}

class SystemInstaller final : public TrinhCaiDat {
public:
    KetQuaRong giaoCho(const QString& tep) override
    {
        const QString path = QFileInfo(tep).absoluteFilePath();
#if defined(Q_OS_WIN)
        // Arguments go to the process as a list, never through a command interpreter.
        return startDetached(QStringLiteral("msiexec.exe"),
                             {QStringLiteral("/i"), QDir::toNativeSeparators(path),
                              QStringLiteral("/passive"), QStringLiteral("AUTOLAUNCHAPP=True")});
#else
        // The path and the program reach the shell as its positional parameters, not as text of
        // the script, so no name can change what runs.
        return startDetached(
            QStringLiteral("/bin/sh"),
            {QStringLiteral("-c"),
             QStringLiteral("pkexec apt-get install -y --reinstall \"$1\" && exec \"$2\""),
             QStringLiteral("velor-cai-dat"), path, QCoreApplication::applicationFilePath()});
#endif
    }
};

}  // namespace

std::unique_ptr<TrinhCaiDat> trinhCaiDatHeThong()
{
    return std::make_unique<SystemInstaller>();
}

}  // namespace velor::host
