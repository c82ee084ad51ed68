/*
 * Answers the program's questions about the system it runs on: which version it reports, whether
 * that version is supported, and some platform values that are constants here. The reported
 * version comes from a replaceable source kept in a function-local static. When no source is
 * installed, the running Qt version on Linux is used. IsSupportedOnOS compares whichever version
 * it gets against the build's Qt version through CompareVersions. Theme colours come from the
 * application palette, and ForceQuit posts the exit request to the event loop.
 */
#include "core/GlobalMethodsSystem.h"

#include "core/UniversalExtension.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtCore/QSysInfo>
#include <QtGui/QGuiApplication>
#include <QtGui/QPalette>

namespace GlobalMethods {

namespace {

std::function<QString()>& SystemVersionSource()
{
    // A function-local static exists from its first use, whatever the static initialisation order.
    // It stays empty until SetSystemVersionSource installs a source.
    static std::function<QString()> source;
    return source;
}

} // namespace

QString SystemVersionVLX()
{
    // An empty std::function tests false, so installing an empty source falls back to
    // RunningSystemVersion.
    return SystemVersionSource() ? SystemVersionSource()() : RunningSystemVersion();
}

QString RunningSystemVersion()
{
    return QSysInfo::kernelType() == QLatin1String("linux") ? QString::fromLatin1(qVersion()) : QString();
}

QString MinimumSystemVersionVLX()
{
    return QStringLiteral(QT_VERSION_STR);
}

void SetSystemVersionSource(std::function<QString()> source)
{
    SystemVersionSource() = std::move(source);
}

bool IsSupportedOnOS()
{
    const QString version = SystemVersionVLX();
    // An empty version would compare as 0.0.0 through CompareVersions. Requiring a leading digit
    // also turns away text that holds no version.
    if (version.isEmpty() || !version.at(0).isDigit())
        return false;
    return CompareVersions(version, MinimumSystemVersionVLX()) >= 0;
}

qint32 CompareVersions(const QString& a, const QString& b)
{
    auto numbers = [](const QString& text) {
        QList<qint32> list =
            text.isEmpty() ? QList<qint32>() : UniversalExtension::SplitIntegerArrayVLX(text, QStringLiteral("."));
        list.resize(3, 0);
        return list;
    };
    const QList<qint32> first = numbers(a);
    const QList<qint32> second = numbers(b);
    // The pieces are compared as numbers, not text: "6.10" against "6.9" stops at 10 > 9 and
    // returns 1.
    for (int i = 0; i < 3; ++i) {
        if (first[i] != second[i])
            return first[i] > second[i] ? 1 : -1;
    }
    return 0;
}

QString GetBundleName()
{
    return QStringLiteral("Cantrelo");
}

qint32 GetMenuBarHeight()
{
    return 0;
}

qint32 Win32FixFontSize(const QString& fontName, qint32 size)
{
    Q_UNUSED(fontName);
    return size;
}

QColor GetThemeBrushColor(qint32 brush, const QColor& defaultColor)
{
    // Without a QGuiApplication, as in a console run or before one is constructed, there is no
    // palette to read.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return defaultColor;
    const QPalette palette = QGuiApplication::palette();
    switch (brush) {
    case 56:
        return palette.color(QPalette::Active, QPalette::Base);
    case 57:
        return palette.color(QPalette::Active, QPalette::AlternateBase);
    default:
        return defaultColor;
    }
}

void ForceQuit(int exitCode)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    // A queued call runs only when the event loop processes it, so a call made before exec() ends
    // the loop once it starts. Without an application object nothing is queued.
    QMetaObject::invokeMethod(
        app, [exitCode] { QCoreApplication::exit(exitCode); }, Qt::QueuedConnection);
}

} // namespace GlobalMethods
