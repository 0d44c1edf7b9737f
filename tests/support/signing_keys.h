#pragma once

// Release signing keys and signatures made by the real minisign, into a folder of the test's own.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace velor::test {

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// minisign's exit code; -1 when it could not be run.
inline int minisign(const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("minisign"), arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        return -1;
    }
    return process.exitCode();
}

// A key pair without a password in `folder`, as <name>.pub and <name>.sec.
struct SigningKey {
    QString pub;
    QString sec;

    // The public key file's text, and Base64 of it as the build carries it.
    QByteArray publicFile() const { return readFile(pub); }
    QByteArray packed() const { return publicFile().toBase64(); }

    // Signs `file` into `signature` (prehashed unless legacy); false when minisign failed.
    bool sign(const QString& file, const QString& signature, bool legacy = false) const
    {
        QStringList arguments{QStringLiteral("-S"), QStringLiteral("-W"),
                              QStringLiteral("-s"), sec,
                              QStringLiteral("-m"), file,
                              QStringLiteral("-x"), signature};
        if (legacy) {
            arguments << QStringLiteral("-l");
        }
        return minisign(arguments) == 0;
    }
};

inline SigningKey makeKey(const QString& folder, const QString& name)
{
    const SigningKey key{QDir(folder).filePath(name + QStringLiteral(".pub")),
                         QDir(folder).filePath(name + QStringLiteral(".sec"))};
    minisign({QStringLiteral("-G"), QStringLiteral("-W"), QStringLiteral("-f"),
              QStringLiteral("-p"), key.pub, QStringLiteral("-s"), key.sec});
    return key;
}

}  // namespace velor::test
