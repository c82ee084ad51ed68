/*
 * Checks the ProjectImages catalogue and how its images load. The catalogue lists each picture as
 * a 1x entry followed by its 2x twin, each with a getter and a file name. Every getter must load a
 * non-null image at the size the windows expect, doubled for the twin. LoadCachedImage fills a
 * caller's slot only when the file reads as a picture, and afterwards it returns the cached image
 * even if the file is deleted. TemporaryBundle points ApplicationInfo's bundle folder at a
 * temporary copy that holds only the named files, so these tests can remove files without touching
 * the real bundle.
 */
#include "ui/images/ProjectImages.h"

#include "platform/ApplicationInfo.h"
#include "ui/images/ProjectImageLoader.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The 1x size of every image, as the windows that draw them lay them out.
QSize ExpectedSize(const QString& image)
{
    // The table is built once, on the first call, by the immediately invoked lambda.
    static const QHash<QString, QSize> sizes = [] {
        QHash<QString, QSize> s;
        // The Pause, Resume and Award buttons in each of four states are 196 x 189; the next three
        // families are 176 x 132.
        for (const char* family : {"Pause", "Resume", "Award"})
            for (const char* state : {"Regular", "Hover", "Pressed", "Disabled"})
                s.insert(QStringLiteral("btn%1%2").arg(QLatin1String(family), QLatin1String(state)), {196, 189});
        for (const char* family : {"SkipSong", "AddTeam", "EndGame"})
            for (const char* state : {"Regular", "Hover", "Pressed", "Disabled"})
                s.insert(QStringLiteral("btn%1%2").arg(QLatin1String(family), QLatin1String(state)), {176, 132});
        for (int digit = 0; digit <= 9; ++digit)
            s.insert(QStringLiteral("numeral_%1").arg(digit), {48, 72});
        s.insert(QStringLiteral("picBarBackdrop"), {8, 132});
        s.insert(QStringLiteral("picTriviaSet"), {16, 16});
        s.insert(QStringLiteral("picTeamIcon"), {16, 16});
        s.insert(QStringLiteral("picAppIcon"), {64, 64});
        s.insert(QStringLiteral("picAppIcon_384x384"), {384, 384});
        s.insert(QStringLiteral("picReportABug"), {64, 64});
        s.insert(QStringLiteral("picSmile128"), {128, 128});
        s.insert(QStringLiteral("picGlyphAdd"), {10, 10});
        s.insert(QStringLiteral("picGlyphRemove"), {10, 10});
        s.insert(QStringLiteral("picBorderlessResizer"), {8, 11});
        for (const char* icon : {"Delete", "Download", "General", "Save", "SoftwareUpdate", "Debug"})
            s.insert(QStringLiteral("picToolbar%1").arg(QLatin1String(icon)), {32, 32});
        for (const char* mark : {"Active", "Finished", "FinishedNot"})
            s.insert(QStringLiteral("picSetup%1").arg(QLatin1String(mark)), {11, 11});
        return s;
    }();
    // A name missing from the table gives a default, invalid QSize, so its size check fails.
    return sizes.value(image);
}

// A bundle folder of our own whose Resources hold only the files named.
class TemporaryBundle
{
public:
    explicit TemporaryBundle(const QStringList& files)
    {
        // The real Resources folder is read before the bundle folder is redirected, so Restore can
        // keep copying from it afterwards.
        mReal = ProjectImages::ResourcesFolder();
        QDir(mDir.path()).mkpath(QStringLiteral("Resources"));
        for (const QString& file : files)
            Restore(file);
        mSaved = ApplicationInfo::BundleFolder();
        ApplicationInfo::SetBundleFolder(mDir.path());
    }
    // Puts the saved bundle folder back; mDir is destroyed after this, which removes the temporary
    // folder.
    ~TemporaryBundle() { ApplicationInfo::SetBundleFolder(mSaved); }

    QString Path(const QString& file) const { return mDir.filePath(QStringLiteral("Resources/") + file); }
    // Puts the real bundle's copy of the file in place.
    bool Restore(const QString& file) const { return QFile::copy(mReal + QLatin1Char('/') + file, Path(file)); }

private:
    QTemporaryDir mDir;
    QString mReal;
    QString mSaved;
};

} // namespace

TEST(ProjectImages, EveryGetterLoadsItsFileAtItsSize)
{
    const auto catalogue = ProjectImages::Catalogue();
    // The 106 entries form 53 pairs, which is why the loop steps by two and reads entry i + 1.
    ASSERT_EQ(catalogue.size(), 106u);
    QSet<QString> files;
    int tiffs = 0;
    for (std::size_t i = 0; i < catalogue.size(); i += 2) {
        const auto& one = catalogue[i];
        const auto& two = catalogue[i + 1];
        const QString name = QString::fromLatin1(one.getterName);
        SCOPED_TRACE(name.toStdString());
        // The twin's getter has "2x" right after the name, its file "@2x" before the extension.
        EXPECT_EQ(QString::fromLatin1(two.getterName), name + QStringLiteral("2x"));
        const QString file1x = QString::fromLatin1(one.fileName);
        const QString file2x = QString::fromLatin1(two.fileName);
        // Both file names begin with the getter's name, followed by a dot for the 1x file and by
        // @2x. for its twin.
        EXPECT_TRUE(file1x.startsWith(name + QLatin1Char('.')));
        EXPECT_TRUE(file2x.startsWith(name + QStringLiteral("@2x.")));
        files << file1x << file2x;
        // Each boolean adds 0 or 1 to the count.
        tiffs += file1x.endsWith(QLatin1String(".tiff")) + file2x.endsWith(QLatin1String(".tiff"));

        const QImage at1x = one.getter();
        const QImage at2x = two.getter();
        ASSERT_FALSE(at1x.isNull()) << file1x.toStdString();
        ASSERT_FALSE(at2x.isNull()) << file2x.toStdString();
        EXPECT_EQ(at1x.size(), ExpectedSize(name));
        EXPECT_EQ(at2x.size(), at1x.size() * 2);
        EXPECT_TRUE(at1x.hasAlphaChannel());
    }
    EXPECT_EQ(files.size(), 106);
    // The four TIFFs are the ones listed in the step-mark test: picSetupActive@2x,
    // picSetupFinished@2x, picSetupFinishedNot and its twin.
    EXPECT_EQ(tiffs, 4);
}

TEST(ProjectImages, TheStepMarksUseTheirTiffFiles)
{
    // The last three entries show the 2x suffix appended even after a digit or a size, as
    // numeral_0 becomes numeral_02x.
    const QHash<QString, QString> expected{
        {QStringLiteral("picSetupActive"), QStringLiteral("picSetupActive.png")},
        {QStringLiteral("picSetupActive2x"), QStringLiteral("picSetupActive@2x.tiff")},
        {QStringLiteral("picSetupFinished"), QStringLiteral("picSetupFinished.png")},
        {QStringLiteral("picSetupFinished2x"), QStringLiteral("picSetupFinished@2x.tiff")},
        {QStringLiteral("picSetupFinishedNot"), QStringLiteral("picSetupFinishedNot.tiff")},
        {QStringLiteral("picSetupFinishedNot2x"), QStringLiteral("picSetupFinishedNot@2x.tiff")},
        {QStringLiteral("numeral_02x"), QStringLiteral("numeral_0@2x.png")},
        {QStringLiteral("picSmile1282x"), QStringLiteral("picSmile128@2x.png")},
        {QStringLiteral("picAppIcon_384x3842x"), QStringLiteral("picAppIcon_384x384@2x.png")},
    };
    int found = 0;
    for (const auto& entry : ProjectImages::Catalogue()) {
        const QString getter = QString::fromLatin1(entry.getterName);
        if (expected.contains(getter)) {
            EXPECT_EQ(QString::fromLatin1(entry.fileName), expected.value(getter));
            ++found;
        }
    }
    EXPECT_EQ(found, expected.size());
}

TEST(ProjectImages, AGetterKeepsTheSamePictureEvenWhenTheFileGoes)
{
    TemporaryBundle bundle({QStringLiteral("picSmile128.png")});
    const QImage first = ProjectImages::picSmile128();
    ASSERT_FALSE(first.isNull());
    // The file is removed from the temporary bundle after the first load.
    ASSERT_TRUE(QFile::remove(bundle.Path(QStringLiteral("picSmile128.png"))));
    const QImage again = ProjectImages::picSmile128();
    // An equal cacheKey shows the getter returned the same cached image rather than loading a new
    // one.
    EXPECT_EQ(again.cacheKey(), first.cacheKey());
}

TEST(ProjectImages, AMissingFileGivesNothingUntilItAppears)
{
    TemporaryBundle bundle({});
    QImage slot;
    // With no file, the call gives a null image and leaves the slot null, so a later call tries
    // again.
    EXPECT_TRUE(ProjectImages::LoadCachedImage(slot, QStringLiteral("picGlyphAdd.png")).isNull());
    EXPECT_TRUE(slot.isNull());

    // A file that is no picture gives nothing too.
    QFile junk(bundle.Path(QStringLiteral("picGlyphAdd.png")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture");
    junk.close();
    EXPECT_TRUE(ProjectImages::LoadCachedImage(slot, QStringLiteral("picGlyphAdd.png")).isNull());

    // Once the file is in place, the next call loads it and keeps it.
    ASSERT_TRUE(QFile::remove(junk.fileName()));
    ASSERT_TRUE(bundle.Restore(QStringLiteral("picGlyphAdd.png")));
    const QImage loaded = ProjectImages::LoadCachedImage(slot, QStringLiteral("picGlyphAdd.png"));
    ASSERT_FALSE(loaded.isNull());
    EXPECT_EQ(loaded.size(), QSize(10, 10));
    ASSERT_TRUE(QFile::remove(bundle.Path(QStringLiteral("picGlyphAdd.png"))));
    // After the file is gone, the image kept in the slot comes back with the same cacheKey.
    EXPECT_EQ(ProjectImages::LoadCachedImage(slot, QStringLiteral("picGlyphAdd.png")).cacheKey(), loaded.cacheKey());
}

TEST(ProjectImages, ABundleWithoutResourcesGivesNothing)
{
    // An empty folder has no Resources subfolder at all.
    QTemporaryDir empty;
    const QString saved = ApplicationInfo::BundleFolder();
    // The bundle folder is redirected and restored by hand here instead of through
    // TemporaryBundle.
    ApplicationInfo::SetBundleFolder(empty.path());
    QImage slot;
    EXPECT_TRUE(ProjectImages::LoadCachedImage(slot, QStringLiteral("picAppIcon.png")).isNull());
    ApplicationInfo::SetBundleFolder(saved);
}
