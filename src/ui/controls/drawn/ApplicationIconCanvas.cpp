/*
 * Paints the project's one- and two-resolution icon pair at the window's backing scale, or failing
 * that the application folder's icon at 64 and 128 pixels. It then raises Paint directly rather
 * than through the base class.
 */
#include "ui/controls/drawn/ApplicationIconCanvas.h"

#include "core/GlobalImages.h"
#include "core/PictureVLX.h"
#include "files/FolderItemListing.h"
#include "platform/ApplicationInfo.h"
#include "ui/controls/drawn/DrawnControlSupport.h"
#include "ui/images/ProjectImages.h"

#include <QtGui/QPainter>

namespace {
constexpr int kIconSize = 64;
}

ApplicationIconCanvas::ApplicationIconCanvas(QWidget* parent)
    : CanvasVLX(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

QSize ApplicationIconCanvas::sizeHint() const
{
    return QSize(kIconSize, kIconSize);
}

void ApplicationIconCanvas::Event_Open()
{
    // Whatever the layout gave it; Open is not passed on.
    setFixedSize(kIconSize, kIconSize);
}

void ApplicationIconCanvas::Event_Paint(QPainter& g)
{
    // BackingScale never drops below 1.
    const double scale = DrawnControlSupport::BackingScale(this);
    const QImage icon = ProjectImages::picAppIcon();
    if (!icon.isNull()) {
        GlobalImages::DrawPictureVLX(g, PictureVLX(icon, ProjectImages::picAppIcon2x()), 0, 0, scale);
    } else {
        const QString bundle = ApplicationInfo::BundleFolder();
        const QImage small = FolderItemExtension::IconVLX(bundle, kIconSize, false, -1);
        // If the folder gives no icon either, nothing is drawn before Paint is raised.
        if (!small.isNull()) {
            // Twice the size, 128 px, for the double-resolution image.
            const QImage large = FolderItemExtension::IconVLX(bundle, kIconSize * 2, false, -1);
            GlobalImages::DrawPictureVLX(g, PictureVLX(small, large), 0, 0, scale);
        }
    }
    Q_EMIT Paint(g);
}
