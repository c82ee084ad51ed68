#pragma once

#include <QtCore/QString>
#include <QtNetwork/QSslCertificate>
#include <QtNetwork/QSslKey>

namespace CantreloTest {

// A throw-away certificate for 127.0.0.1 and its private key, made by the
// openssl tool once per test program and kept only in memory: nothing of it
// is committed or left on disk. Null, with error set, when it could not be
// made.
struct SelfSignedCertificate
{
    QSslCertificate certificate;
    QSslKey key;
    QString error;

    bool IsNull() const { return certificate.isNull() || key.isNull(); }

    static const SelfSignedCertificate& ForLocalHost();
};

} // namespace CantreloTest
