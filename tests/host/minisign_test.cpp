#include <QTemporaryDir>
#include <QTest>

#include "host/minisign.h"
#include "tests/support/signing_keys.h"

using namespace velor::host;
using namespace velor::test;

class MinisignTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void keyForms();
    void unreadableKeys_data();
    void unreadableKeys();
    void signatures_data();
    void signatures();

private:
    QTemporaryDir dir_;
    SigningKey ours_;
    SigningKey other_;
    QByteArray file_;
    QByteArray hashed_;  // the .minisig text of file_, prehashed
    QByteArray legacy_;  // the same in the legacy form, over the file itself
    QByteArray otherHashed_;
};

void MinisignTest::initTestCase()
{
    QVERIFY(dir_.isValid());
    ours_ = makeKey(dir_.path(), QStringLiteral("ours"));
    other_ = makeKey(dir_.path(), QStringLiteral("other"));
    QVERIFY2(!ours_.publicFile().isEmpty() && !other_.publicFile().isEmpty(),
             "minisign -G made no keys");
    // Bytes of every value, so that a sign-extension or a stop at a zero byte would show.
    for (int i = 0; i < 70000; ++i) {
        file_.append(static_cast<char>((i * 7 + i / 256) % 256));
    }
    const QString path = dir_.filePath(QStringLiteral("velor-pro.deb"));
    QVERIFY(writeFile(path, file_));
    QVERIFY(ours_.sign(path, dir_.filePath(QStringLiteral("hashed.minisig"))));
    QVERIFY(ours_.sign(path, dir_.filePath(QStringLiteral("legacy.minisig")), true));
    QVERIFY(other_.sign(path, dir_.filePath(QStringLiteral("other.minisig"))));
    hashed_ = readFile(dir_.filePath(QStringLiteral("hashed.minisig")));
    legacy_ = readFile(dir_.filePath(QStringLiteral("legacy.minisig")));
    otherHashed_ = readFile(dir_.filePath(QStringLiteral("other.minisig")));
}

// The key file, its key line alone and the packed build form give one key; the key id is the one
// the untrusted comment names (written there as the bytes read as a little-endian number).
void MinisignTest::keyForms()
{
    const QByteArray file = ours_.publicFile();
    const KetQua<KhoaKy> fromFile = docTepKhoa(file);
    QVERIFY2(fromFile.ok(), qPrintable(fromFile.loi()));
    // 152 characters, or a few fewer when the key id starts with zeros, which minisign leaves out.
    QVERIFY(ours_.packed().size() <= 152);
    const KetQua<KhoaKy> packed = docKhoaDongGoi(ours_.packed());
    QVERIFY(packed.ok());
    QVERIFY(packed.giaTri() == fromFile.giaTri());
    const KetQua<KhoaKy> line = docTepKhoa(file.split('\n').at(1));
    QVERIFY(line.ok());
    QVERIFY(line.giaTri() == fromFile.giaTri());

    // minisign writes the id as a hexadecimal number, without leading zeros.
    const QByteArray comment = file.split('\n').at(0);
    bool read = false;
    const qulonglong named = comment.mid(comment.lastIndexOf(' ') + 1).toULongLong(&read, 16);
    QVERIFY2(read, comment.constData());
    qulonglong stored = 0;
    for (auto it = fromFile.giaTri().maKhoa.rbegin(); it != fromFile.giaTri().maKhoa.rend(); ++it) {
        stored = (stored << 8) | *it;
    }
    QCOMPARE(stored, named);
    QVERIFY(!(docKhoaDongGoi(other_.packed()).giaTri() == fromFile.giaTri()));
}

void MinisignTest::unreadableKeys_data()
{
    QTest::addColumn<QByteArray>("packed");
    const QByteArray file = ours_.publicFile();
    const QByteArray line = file.split('\n').at(1);
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not base64") << QByteArray("RWS1migZ+M4h!!");
    QTest::newRow("key line cut short")
        << (file.split('\n').at(0) + '\n' + line.left(40)).toBase64();
    QTest::newRow("two key lines") << (file + line + '\n').toBase64();
    // A signature line where the key belongs: right Base64, wrong length and kind.
    QTest::newRow("signature instead of key") << hashed_.toBase64();
    QByteArray otherAlgorithm = QByteArray::fromBase64(line);
    otherAlgorithm[1] = 'D';
    QTest::newRow("not an Ed25519 key") << otherAlgorithm.toBase64().toBase64();
}

void MinisignTest::unreadableKeys()
{
    QFETCH(QByteArray, packed);
    const KetQua<KhoaKy> key = docKhoaDongGoi(packed);
    QVERIFY(!key.ok());
    QCOMPARE(key.loi(), QString::fromUtf8(kKhoaKhongDoc));
}

namespace {

// The signature file with one of its four lines replaced.
QByteArray withLine(const QByteArray& signature, int index, const QByteArray& line)
{
    QList<QByteArray> lines = signature.split('\n');
    lines[index] = line;
    return lines.join('\n');
}

QByteArray flippedByte(QByteArray bytes, qsizetype at)
{
    bytes[at] = static_cast<char>(bytes[at] ^ 0x01);
    return bytes;
}

}  // namespace

// Each case is also put to minisign -V itself, which must come to the same verdict.
void MinisignTest::signatures_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("signature");
    QTest::addColumn<QString>("error");  // empty: a good signature

    const QString good;
    const QString wrong = QString::fromUtf8(kChuKySai);
    const QString otherKey = QString::fromUtf8(kKhoaKhac);
    const QString unreadable = QString::fromUtf8(kChuKyKhongDoc);

    QTest::newRow("prehashed") << file_ << hashed_ << good;
    QTest::newRow("legacy, over the file") << file_ << legacy_ << good;
    QTest::newRow("signature with CR LF line ends")
        << file_ << QByteArray(hashed_).replace("\n", "\r\n") << good;
    QTest::newRow("one byte changed") << flippedByte(file_, 40000) << hashed_ << wrong;
    QTest::newRow("one byte changed, legacy") << flippedByte(file_, 0) << legacy_ << wrong;
    QTest::newRow("download cut short") << file_.left(65536) << hashed_ << wrong;
    QTest::newRow("a byte more") << file_ + '\0' << hashed_ << wrong;
    QTest::newRow("another key's signature") << file_ << otherHashed_ << otherKey;

    // Another key's signature made to carry our key id: the id matches, the signature does not.
    QByteArray forged = QByteArray::fromBase64(otherHashed_.split('\n').at(1));
    const QByteArray ourLine = QByteArray::fromBase64(hashed_.split('\n').at(1));
    forged.replace(2, 8, ourLine.mid(2, 8));
    QTest::newRow("another key's signature under our key id")
        << file_ << withLine(otherHashed_, 1, forged.toBase64()) << wrong;

    // The trusted comment is signed too.
    const QByteArray comment = hashed_.split('\n').at(2);
    QTest::newRow("trusted comment changed")
        << file_ << withLine(hashed_, 2, comment + " ") << wrong;
    // A legacy signature passed off as prehashed, and the other way round.
    QByteArray asHashed = QByteArray::fromBase64(legacy_.split('\n').at(1));
    asHashed[1] = 'D';
    QTest::newRow("legacy signature marked prehashed")
        << file_ << withLine(legacy_, 1, asHashed.toBase64()) << wrong;

    QTest::newRow("empty") << file_ << QByteArray() << unreadable;
    QTest::newRow("three lines") << file_ << hashed_.split('\n').mid(0, 3).join('\n') << unreadable;
    QTest::newRow("signature line not base64")
        << file_ << withLine(hashed_, 1, "RUS1migZ+M4h*zO+rS2jSOM") << unreadable;
    QTest::newRow("unknown algorithm")
        << file_ << withLine(hashed_, 1, QByteArray("Xy" + ourLine.mid(2)).toBase64())
        << unreadable;
    QTest::newRow("global signature missing")
        << file_ << withLine(hashed_, 3, QByteArray()) << unreadable;
    QTest::newRow("no trusted comment")
        << file_ << withLine(hashed_, 2, "untrusted comment: x") << unreadable;
}

void MinisignTest::signatures()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, signature);
    QFETCH(QString, error);

    const KhoaKy key = docKhoaDongGoi(ours_.packed()).giaTri();
    const KetQuaRong verdict = kiemTraChuKy(content, signature, key);
    QCOMPARE(verdict.loi(), error);
    QCOMPARE(verdict.ok(), error.isEmpty());

    const QString file = dir_.filePath(QStringLiteral("case.bin"));
    const QString sig = dir_.filePath(QStringLiteral("case.minisig"));
    QVERIFY(writeFile(file, content));
    QVERIFY(writeFile(sig, signature));
    const int minisignVerdict =
        minisign({QStringLiteral("-V"), QStringLiteral("-q"), QStringLiteral("-p"), ours_.pub,
                  QStringLiteral("-m"), file, QStringLiteral("-x"), sig});
    QVERIFY(minisignVerdict >= 0);
    QCOMPARE(minisignVerdict == 0, verdict.ok());
}

QTEST_GUILESS_MAIN(MinisignTest)
#include "minisign_test.moc"
