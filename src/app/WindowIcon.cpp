/*
 * Builds the window icon's pictures from the resources folder. Each drawn file is read, and it is
 * kept only when it is square. Then, for every side in kSides, the drawn picture of exactly that
 * width is used if there is one; otherwise the largest picture is smoothly scaled to that side. A
 * side with neither is skipped, so the list can be shorter than kSides.
 */
#include "app/WindowIcon.h"

#include "ui/images/PNGFileReader.h"

#include <QtCore/QDir>

#include <algorithm>
#include <optional>

namespace WindowIcon {

namespace {

// The artwork of the icon: the pictures drawn at their own sizes, and the
// largest, from which the other sizes are scaled.
constexpr const char* kDrawnFiles[] = {"picAppIcon.png", "picAppIcon@2x.png"};
constexpr const char* kLargestFile = "picAppIcon_384x384@2x.png";

// Uses the PNG reader's result first. When the reader returns nothing, QImage loads the same path
// itself, which gives a null image for a missing or unreadable file.
QImage ReadImage(const QDir& folder, const char* file)
{
    const std::optional<QImage> image = PNGFileReader::Read(folder.filePath(QLatin1String(file)));
    return image ? *image : QImage(folder.filePath(QLatin1String(file)));
}

} // namespace

QList<QImage> Images(const QString& resourcesFolder)
{
    const QDir folder(resourcesFolder);
    QList<QImage> drawn;
    for (const char* file : kDrawnFiles) {
        const QImage image = ReadImage(folder, file);
        // A non-square drawn picture is dropped, because the loop below matches pictures by width
        // alone.
        if (!image.isNull() && image.width() == image.height())
            drawn.append(image);
    }
    const QImage largest = ReadImage(folder, kLargestFile);
    QList<QImage> images;
    for (int side : kSides) {
        const auto own =
            std::find_if(drawn.cbegin(), drawn.cend(), [side](const QImage& image) { return image.width() == side; });
        // For example, if a drawn picture is 32 across, side 32 takes it as it is, and 16, 48 and
        // the larger sides are scaled from the largest picture.
        if (own != drawn.cend())
            images.append(*own);
        else if (!largest.isNull())
            images.append(largest.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    return images;
}

} // namespace WindowIcon
