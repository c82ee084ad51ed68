/*
 * Checks HTMLViewerVLX in five areas. Pages loaded from text are written into a private folder and
 * deleted when the view is destroyed, and a failed delete is logged. A page held in memory reads
 * no file it names. A page loaded from disk reads only regular files inside its own folder, up to
 * kMaximumResourceSize. Remote resources are never loaded, and only web links are handed to
 * URLOpener. ViewerProbe makes loadResource callable, and Observed captures message boxes and log
 * lines.
 */
#include "ui/controls/edit/HTMLViewerVLX.h"

#include "core/Questions.h"
#include "platform/DebugLog.h"
#include "platform/URLOpener.h"
#include "support/ProgramLoad.h"
#include "support/QuestionAnswers.h"
#include "support/SpecialFiles.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QTextDocument>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Lifts loadResource to public so the test can ask for a resource directly.
class ViewerProbe : public HTMLViewerVLX
{
public:
    using HTMLViewerVLX::loadResource;
};

// Records message boxes and log lines for the life of a test.
struct Observed
{
    // Each test declares this first, so it is still observing when a view destroyed later in that
    // test writes to the log.
    Observed()
    {
        Questions::SetAsker(answered.Answerer());
        DebugLog::SetObserverForTesting([this](const QString& line) { log << line; });
    }
    ~Observed()
    {
        Questions::SetAsker({});
        DebugLog::SetObserverForTesting({});
    }
    CantreloTest::QuestionAnswers answered;
    // An alias for the messages list, so tests can read it without going through answered.
    QStringList& messages = answered.messages;
    QStringList log;
};

// A picture file of a few bytes.
void WritePicture(const QString& path)
{
    // A real picture, so a permitted read has something valid to return.
    QImage picture(2, 2, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(path, "PNG"));
}

// A file's bytes are read; a refused one gets a stand-in picture.
bool IsRefused(const QVariant& value)
{
    return value.userType() == QMetaType::QImage;
}

QString ReadAll(const QString& path)
{
    QFile file(path);
    // An unreadable file yields an empty string.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(HTMLViewerVLX, PagesLiveInAPrivateFolderUntilTheViewGoes)
{
    Observed observed;
    const QString folder = HTMLViewerVLX::TemporaryFolderVLX();
    ASSERT_FALSE(folder.isEmpty());
    // The mask keeps only the group and other read and write bits; all must be clear.
    EXPECT_EQ(QFileInfo(folder).permissions()
            & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
        QFileDevice::Permissions());

    auto view = std::make_unique<HTMLViewerVLX>();
    for (const char* html : {"<p>one</p>", "<p>two</p>", "<h1>Release Notes</h1><p>three &amp; more</p>"})
        view->LoadTemporaryPageVLX(QString::fromLatin1(html));
    // Each load writes its own file, so three loads give three pages.
    const QStringList pages = view->TemporaryPagesVLX();
    ASSERT_EQ(pages.size(), 3);
    for (const QString& page : pages) {
        EXPECT_TRUE(QFileInfo(page).isFile());
        EXPECT_TRUE(page.endsWith(QStringLiteral(".html"))) << qPrintable(page);
        EXPECT_EQ(QFileInfo(page).absolutePath(), QFileInfo(folder).absoluteFilePath());
    }
    // The file holds the HTML exactly as it was given.
    EXPECT_EQ(ReadAll(pages.at(1)), QStringLiteral("<p>two</p>"));
    // The view shows the last page loaded, with &amp; decoded in its plain text.
    EXPECT_EQ(view->toPlainText(), QStringLiteral("Release Notes\nthree & more"));

    // A page someone else removed is passed over without a log line.
    QFile::remove(pages.at(0));
    // Destroying the view deletes every page it wrote.
    view.reset();
    for (const QString& page : pages)
        EXPECT_FALSE(QFileInfo::exists(page));
    EXPECT_TRUE(observed.messages.isEmpty());
    EXPECT_TRUE(observed.log.isEmpty());

    // A view that loaded nothing lists no pages.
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
    // The log line names the exact path that could not be deleted.
    EXPECT_EQ(observed.log, QStringList{QStringLiteral("Failed to delete temporary HTML file at: ") + path});
    // Removes the folder left in the page's place.
    QDir(path).removeRecursively();
}

// What a page from the server names (a FIFO, a device, a picture on disk) is
// never opened: the page shows at once, and nothing is read.
TEST(HTMLViewerVLX, APageHeldInMemoryReadsNoFileItNames)
{
    Observed observed;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QDir dir(folder.path());
    const QString fifo = dir.filePath(QStringLiteral("pipe.png"));
    // The FIFO has a picture extension, so it is requested like any image.
    ASSERT_TRUE(SpecialFiles::MakeFifo(fifo));
    const QString picture = dir.filePath(QStringLiteral("picture.png"));
    WritePicture(picture);
    const QString fifoURL = QUrl::fromLocalFile(fifo).toString();
    // The page names the FIFO, /dev/zero as both stylesheet and image, the real picture, and a
    // relative path climbing up to the FIFO.
    const QString html = QStringLiteral("<html><head><link rel=\"stylesheet\" href=\"file:///dev/zero\"></head>"
                                        "<body><p>Big news</p><img src=\"%1\"><img src=\"file:///dev/zero\">"
                                        "<img src=\"%2\"><img src=\"../../../../../../..%3\"></body></html>")
                             .arg(fifoURL, QUrl::fromLocalFile(picture).toString(), fifo);

    // A negative count means the figure is unavailable, and the check below is then skipped.
    const qint64 readBefore = CantreloTest::ProcessBytesRead();
    bool released = false;
    {
        SpecialFiles::FifoReleaser releaser(fifo);
        ViewerProbe view;
        view.resize(300, 200);
        view.show();
        view.LoadTemporaryPageVLX(html);
        // Without the grab, layout and painting would not run, and the images would never be
        // requested.
        view.grab(); // lays the page out and paints it, pictures included
        EXPECT_EQ(view.toPlainText().trimmed().left(8), QStringLiteral("Big news"));
        for (const QString& url : {fifoURL, QStringLiteral("file:///dev/zero"), QUrl::fromLocalFile(picture).toString(),
                 QStringLiteral("picture.png")}) {
            // Every one of these is refused for a page held in memory, the real picture included.
            EXPECT_TRUE(IsRefused(view.loadResource(QTextDocument::ImageResource, QUrl(url)))) << url.toStdString();
        }
        released = releaser.Released();
    }
    EXPECT_FALSE(released) << "the FIFO was opened";
    const qint64 readAfter = CantreloTest::ProcessBytesRead();
    if (readBefore >= 0 && readAfter >= 0) {
        // Reading /dev/zero would add far more than this 4 MiB bound.
        EXPECT_LT(readAfter - readBefore, 4 * 1024 * 1024) << "the device was read";
    }
    EXPECT_TRUE(observed.messages.isEmpty());
}

// The program's own page reads the regular files inside its folder, each up
// to the cap, and nothing else.
TEST(HTMLViewerVLX, AnOwnPageReadsOnlyRegularFilesInsideItsFolder)
{
    Observed observed;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QDir dir(folder.path());
    ASSERT_TRUE(dir.mkpath(QStringLiteral("HTML/images")));
    WritePicture(dir.filePath(QStringLiteral("HTML/images/logo.png")));
    WritePicture(dir.filePath(QStringLiteral("beside.png")));
    ASSERT_TRUE(SpecialFiles::MakeFifo(dir.filePath(QStringLiteral("HTML/pipe.png"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), dir.filePath(QStringLiteral("HTML/zero.png"))));
    // A link whose target is a regular file, but one that lies outside the page's folder.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("beside.png")), dir.filePath(QStringLiteral("HTML/out.png"))));
    {
        QFile large(dir.filePath(QStringLiteral("HTML/large.png")));
        ASSERT_TRUE(large.open(QIODevice::WriteOnly));
        // One byte over the cap, so the size check must be strict.
        ASSERT_TRUE(large.resize(HTMLViewerVLX::kMaximumResourceSize + 1));
    }
    const QString page = dir.filePath(QStringLiteral("HTML/notes.html"));
    {
        QFile file(page);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The page names the picture, the FIFO and the link to /dev/zero.
        file.write("<h1>Notes</h1><img src=\"images/logo.png\"><img src=\"pipe.png\"><img src=\"zero.png\">");
    }

    SpecialFiles::FifoReleaser releaser(dir.filePath(QStringLiteral("HTML/pipe.png")));
    ViewerProbe view;
    ASSERT_TRUE(view.LoadOwnPageVLX(page));
    view.resize(300, 200);
    view.show();
    view.grab();
    EXPECT_TRUE(view.toPlainText().startsWith(QStringLiteral("Notes")));
    // Names are resolved from the page's folder. Only the regular file inside it is read; links,
    // the FIFO, an escape with .., an oversized file and a missing one are all refused.
    const struct
    {
        const char* name;
        bool read;
    } resources[] = {
        {"images/logo.png", true},
        {"pipe.png", false},
        {"zero.png", false},
        {"out.png", false},
        {"../beside.png", false},
        {"large.png", false},
        {"missing.png", false},
    };
    for (const auto& r : resources) {
        const QVariant value = view.loadResource(QTextDocument::ImageResource, QUrl(QString::fromLatin1(r.name)));
        EXPECT_EQ(!IsRefused(value), r.read) << r.name;
    }
    EXPECT_FALSE(releaser.Released()) << "the FIFO was opened";

    // A page that is no regular file is not shown at all.
    for (const char* name : {"pipe.png", "zero.png", "images", "large.png"})
        EXPECT_FALSE(view.LoadOwnPageVLX(dir.filePath(QStringLiteral("HTML/") + QLatin1String(name)))) << name;
    EXPECT_TRUE(observed.messages.isEmpty());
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
    // Records each URL instead of opening a browser; it is cleared at the end.
    URLOpener::SetOpener([&opened](const QString& url) {
        opened.append(url);
        return true;
    });
    for (const auto& link : links) {
        const QUrl url(QString::fromLatin1(link.url));
        EXPECT_EQ(HTMLViewerVLX::OpensInBrowserVLX(url), link.opens) << link.url;
        opened.clear();
        Q_EMIT view.anchorClicked(url);
        // An opened link is passed on in fully encoded form.
        EXPECT_EQ(opened, link.opens ? QStringList{url.toString(QUrl::FullyEncoded)} : QStringList()) << link.url;
    }
    URLOpener::SetOpener({});
}

} // namespace
