#include "support/SelfSignedCertificate.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>

namespace CantreloTest {

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    // An unreadable file gives an empty array, which makes the certificate or key null and is then
    // reported through IsNull.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

SelfSignedCertificate Make()
{
    SelfSignedCertificate made;
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    // Without the tool nothing is attempted; the error alone tells the caller why.
    if (openssl.isEmpty()) {
        made.error = QStringLiteral("the openssl tool is not installed");
        return made;
    }
    QTemporaryDir dir;
    if (!dir.isValid()) {
        made.error = QStringLiteral("no temporary folder: ") + dir.errorString();
        return made;
    }
    const QString keyFile = dir.filePath(QStringLiteral("key.pem"));
    const QString certificateFile = dir.filePath(QStringLiteral("certificate.pem"));
    QProcess tool;
    // Merging the channels puts openssl's error output into the single readAll used for the
    // message.
    tool.setProcessChannelMode(QProcess::MergedChannels);
    // The tool makes a P-256 key with no passphrase (-nodes), so QSslKey reads it without one, and
    // a certificate valid for 2 days whose subject and IP alternative name are both 127.0.0.1.
    tool.start(openssl,
        {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
            QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
            QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
            QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-keyout"),
            keyFile, QStringLiteral("-out"), certificateFile});
    // The process gets at most 30 s; on a time-out, crash or non-zero exit it is killed and its
    // output becomes the error.
    if (!tool.waitForFinished(30'000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
        tool.kill();
        made.error = QStringLiteral("openssl failed: ") + QString::fromLocal8Bit(tool.readAll());
        return made;
    }
    made.certificate = QSslCertificate(ReadAll(certificateFile), QSsl::Pem);
    made.key = QSslKey(ReadAll(keyFile), QSsl::Ec, QSsl::Pem);
    // IsNull covers either part, so a readable certificate with an unreadable key still counts as
    // a failure.
    if (made.IsNull())
        made.error = QStringLiteral("openssl made no certificate and key that Qt reads");
    return made;
}

} // namespace

const SelfSignedCertificate& SelfSignedCertificate::ForLocalHost()
{
    // A function-local static is initialised once even when several threads call at the same time.
    static const SelfSignedCertificate made = Make();
    return made;
}

} // namespace CantreloTest
