/*
 * Compares PNGFileReader::Read with QImage. For each PNG in the image catalogue, it must give the
 * same pixels, format and resolution. For the files it does not handle, it gives an empty
 * optional, which leaves the file for QImage to read. A missing file is the exception: it gives a
 * value, and that image is null.
 */
#include "ui/images/PNGFileReader.h"

#include "ui/images/ProjectImageLoader.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString ResourcesFolder()
{
    // Resources is looked up under the working directory the tests run in.
    return QDir::current().filePath(QStringLiteral("Resources"));
}

} // namespace

TEST(PNGFileReader, EveryArtworkFileReadsAsQImageReadsIt)
{
    int read = 0;
    for (const ProjectImages::ProjectImageEntry& entry : ProjectImages::Catalogue()) {
        const QString path = QDir(ResourcesFolder()).filePath(QString::fromLatin1(entry.fileName));
        // Only PNG entries are read here; catalogue files with other extensions are skipped.
        if (!path.endsWith(QLatin1String(".png")))
            continue;
        SCOPED_TRACE(entry.fileName);
        const std::optional<QImage> image = PNGFileReader::Read(path);
        ASSERT_TRUE(image.has_value());
        const QImage expected(path);
        ASSERT_FALSE(expected.isNull());
        EXPECT_EQ(image->format(), expected.format());
        EXPECT_EQ(*image, expected);
        EXPECT_EQ(image->dotsPerMeterX(), expected.dotsPerMeterX());
        EXPECT_EQ(image->dotsPerMeterY(), expected.dotsPerMeterY());
        ++read;
    }
    // More than 50 files must have been compared, so an empty or misplaced folder makes the test
    // fail.
    EXPECT_GT(read, 50);
}

TEST(PNGFileReader, LeavesOtherFilesToQImageAndAMissingOneGivesNothing)
{
    QTemporaryDir dir;
    const auto write = [&dir](const char* name, const QByteArray& bytes) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    QImage opaque(3, 2, QImage::Format_RGB32);
    opaque.fill(Qt::red);
    ASSERT_TRUE(opaque.save(dir.filePath(QStringLiteral("opaque.png"))));
    QImage withText(3, 2, QImage::Format_ARGB32);
    withText.fill(Qt::transparent);
    withText.setText(QStringLiteral("Title"), QStringLiteral("kept by QImage"));
    ASSERT_TRUE(withText.save(dir.filePath(QStringLiteral("text.png"))));
    QFile artwork(QDir(ResourcesFolder()).filePath(QStringLiteral("picGlyphAdd.png")));
    ASSERT_TRUE(artwork.open(QIODevice::ReadOnly));
    // The whole artwork file is read so that half of it can be written out as a truncated PNG.
    const QByteArray whole = artwork.readAll();

    struct Case
    {
        const char* name;
        QString path;
    };
    const Case others[] = {
        {"no picture", write("junk.png", "not a picture")},
        {"RGB pixels", dir.filePath(QStringLiteral("opaque.png"))},
        {"a text chunk", dir.filePath(QStringLiteral("text.png"))},
        {"cut short", write("short.png", whole.left(whole.size() / 2))},
    };
    for (const Case& c : others) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(PNGFileReader::Read(c.path).has_value());
    }
    const std::optional<QImage> missing = PNGFileReader::Read(dir.filePath(QStringLiteral("missing.png")));
    // Unlike the cases above, a missing file gives a value, and that image is null.
    ASSERT_TRUE(missing.has_value());
    EXPECT_TRUE(missing->isNull());
}
