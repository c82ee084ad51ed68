#include "ui/controls/edit/HTMLViewerVLX.h"

#include "core/GlobalMethods.h"
#include "platform/DebugLog.h"
#include "platform/URLOpener.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QTextDocument>

#include <gtest/gtest.h>

#include <memory>

namespace {

class ViewerProbe : public HTMLViewerVLX
{
public:
    using HTMLViewerVLX::loadResource;
};

// Records message boxes and log lines for the life of a test.
struct Observed
{
    Observed()
    {
        GlobalMethods::SetMsgBoxHook([this](const QString& text, bool) { messages << text; });
        DebugLog::SetObserverForTesting([this](const QString& line) { log << line; });
    }
    ~Observed()
    {
        GlobalMethods::SetMsgBoxHook({});
        DebugLog::SetObserverForTesting({});
    }
    QStringList messages;
    QStringList log;
};

QString ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(HTMLViewerVLX, PagesLiveInAPrivateFolderUntilTheViewGoes)
{
    Observed observed;
    const QString folder = HTMLViewerVLX::TemporaryFolderVLX();
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_EQ(QFileInfo(folder).permissions()
            & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
        QFileDevice::Permissions());

    auto view = std::make_unique<HTMLViewerVLX>();
    for (const char* html : {"<p>one</p>", "<p>two</p>", "<h1>Release Notes</h1><p>three &amp; more</p>"})
        view->LoadTemporaryPageVLX(QString::fromLatin1(html));
    const QStringList pages = view->TemporaryPagesVLX();
    ASSERT_EQ(pages.size(), 3);
    for (const QString& page : pages) {
        EXPECT_TRUE(QFileInfo(page).isFile());
        EXPECT_TRUE(page.endsWith(QStringLiteral(".html"))) << qPrintable(page);
        EXPECT_EQ(QFileInfo(page).absolutePath(), QFileInfo(folder).absoluteFilePath());
    }
    EXPECT_EQ(ReadAll(pages.at(1)), QStringLiteral("<p>two</p>"));
    EXPECT_EQ(view->toPlainText(), QStringLiteral("Release Notes\nthree & more"));

    // A page someone else removed is passed over without a log line.
    QFile::remove(pages.at(0));
    view.reset();
    for (const QString& page : pages)
        EXPECT_FALSE(QFileInfo::exists(page));
    EXPECT_TRUE(observed.messages.isEmpty());
    EXPECT_TRUE(observed.log.isEmpty());

    HTMLViewerVLX unused;
    EXPECT_TRUE(unused.TemporaryPagesVLX().isEmpty());
}

TEST(HTMLViewerVLX, APageThatCannotBeDeletedIsLogged)
{
    Observed observed;
    QString path;
    {
        HTMLViewerVLX view;
        view.LoadTemporaryPageVLX(QStringLiteral("<p>stuck</p>"));
        path = view.TemporaryPagesVLX().value(0);
        ASSERT_FALSE(path.isEmpty());
        // A non-empty folder in the page's place cannot be removed as a file.
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/inside")));
    }
    EXPECT_EQ(observed.log, QStringList{QStringLiteral("Failed to delete temporary HTML file at: ") + path});
    QDir(path).removeRecursively();
}

TEST(HTMLViewerVLX, LoadsNothingRemoteAndOpensOnlyWebLinks)
{
    ViewerProbe view;
    EXPECT_FALSE(
        view.loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("http://127.0.0.1/x.png"))).isValid());
    EXPECT_FALSE(
        view.loadResource(QTextDocument::StyleSheetResource, QUrl(QStringLiteral("ftp://127.0.0.1/a.css"))).isValid());

    const struct
    {
        const char* url;
        bool opens;
    } links[] = {
        {"https://127.0.0.1/notes", true},
        {"HTTP://127.0.0.1/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@127.0.0.1", false},
        {"#section", false},
        {"https:", false},
    };
    QStringList opened;
    URLOpener::SetOpener([&opened](const QString& url) {
        opened.append(url);
        return true;
    });
    for (const auto& link : links) {
        const QUrl url(QString::fromLatin1(link.url));
        EXPECT_EQ(HTMLViewerVLX::OpensInBrowserVLX(url), link.opens) << link.url;
        opened.clear();
        Q_EMIT view.anchorClicked(url);
        EXPECT_EQ(opened, link.opens ? QStringList{url.toString(QUrl::FullyEncoded)} : QStringList()) << link.url;
    }
    URLOpener::SetOpener({});
}

} // namespace
