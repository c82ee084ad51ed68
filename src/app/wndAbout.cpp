/*
 * Lays out the About window at fixed coordinates in a 284 by 226 area: the icon canvas centred at
 * the top and four centred plain-text labels, each made by AddLabel. The texts are filled only in
 * Event_Open. After that, FitLabelsToTheirTexts pushes labels down and grows the window where a
 * text needs more height, and the window is centred on the front screen. Escape is handled by
 * Event_KeyDown, called from keyPressEvent; other keys go on to WindowVLX.
 */
#include "app/wndAbout.h"

#include "platform/ApplicationInfo.h"
#include "platform/MicrosecondClock.h"
#include "ui/windows/ApplicationIconCanvasFactory.h"
#include "ui/windows/FrontScreenVLX.h"
#include "ui/windows/LabelFitVLX.h"

#include <QtGui/QFont>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QLabel>

#include <algorithm>

namespace {

constexpr int kWidth = 284;
constexpr int kHeight = 226;
constexpr int kLabelLeft = 24;
constexpr int kLabelWidth = 236;

} // namespace

wndAbout::wndAbout(QWidget* parent)
    : WindowVLX(parent)
{
    setObjectName(QStringLiteral("wndAbout"));
    setWindowTitle(QString());
    IncludeInWindowMenu = false;
    SetHasMinimizeBoxVLX(false);
    SetHasMaximizeBoxVLX(false);
    auto* content = new QWidget(this);
    setCentralWidget(content);
    setFixedSize(kWidth, kHeight);

    cvsAppIcon = CreateApplicationIconCanvasVLX(content);
    cvsAppIcon->setObjectName(QStringLiteral("cvsAppIcon"));
    // (284 - 64) / 2 = 110, so the 64-pixel icon sits centred, 8 pixels from the top.
    cvsAppIcon->setGeometry((kWidth - 64) / 2, 8, 64, 64);
    cvsAppIcon->setFocusPolicy(Qt::NoFocus);

    // A default font with no point size reports a value of zero or less, and 10 points is used
    // instead.
    const qreal system = QFont().pointSizeF() > 0 ? QFont().pointSizeF() : 10.0;
    lblAppName = AddLabel("lblAppName", 84, 18, 14, true, false);
    lblAppVersion = AddLabel("lblAppVersion", 110, 13, 10 * system / 13.0 + 0.5, false, false);
    lblAppInfo = AddLabel("lblAppInfo", 131, 42, system - 1, false, true);
    lblCopyright = AddLabel("lblCopyright", 180, 26, 10 * system / 13.0 + 0.5, false, true);
}

QLabel* wndAbout::AddLabel(const char* name, int top, int height, qreal pointSize, bool bold, bool wrap)
{
    auto* label = new QLabel(centralWidget());
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(kLabelLeft, top, kLabelWidth, height);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    // The text can be selected and copied with the mouse. PlainText keeps any markup in the texts
    // from being rendered.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setWordWrap(wrap);
    QFont font = label->font();
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

// A label keeps the layout's height where its text fits it and grows where
// the font's letters need more; the labels below it and the window grow with it.
void wndAbout::FitLabelsToTheirTexts()
{
    int grown = 0;
    for (QLabel* label : {lblAppName, lblAppVersion, lblAppInfo, lblCopyright}) {
        const int designed = label->height();
        const int height = std::max(designed, LabelFitVLX::NeededHeight(label));
        label->setGeometry(label->x(), label->y() + grown, label->width(), height);
        grown += height - designed;
    }
    setFixedSize(kWidth, kHeight + grown);
}

QString wndAbout::CopyrightText(const QDate& today)
{
    // The year is padded to four digits, so year 999 gives "0999".
    const QString year = QStringLiteral("%1").arg(today.year(), 4, 10, QLatin1Char('0'));
    QString text = QStringLiteral("Copyright \u00A9 2012-[THIS_YEAR] Velmora Software.\nAll rights reserved.");
    return text.replace(QLatin1String("[THIS_YEAR]"), year);
}

void wndAbout::Event_Open()
{
    WindowVLX::Event_Open();
    const QDate today = MicrosecondClock::Now().date();
    // Set again after the base Event_Open has run, so the window ends this call unlisted.
    IncludeInWindowMenu = false;
    lblAppVersion->setText(QStringLiteral("Version ") + ApplicationInfo::ShortVersion());
    lblAppName->setText(QStringLiteral("Cantrelo"));
    lblCopyright->setText(CopyrightText(today));
    lblAppInfo->setText(QStringLiteral(
        "Party game designed to challenge you and your friends' knowledge of theme songs from your own library!"));
    // Fitting has to follow the texts, because the needed heights depend on them. Centring follows
    // fitting, so it uses the grown size.
    FitLabelsToTheirTexts();

    CentreOnFrontScreenVLX(*this, size());
}

bool wndAbout::Event_KeyDown(int key)
{
    // Any other key is left unconsumed for the caller to pass on.
    if (key != Qt::Key_Escape)
        return false;
    close();
    return true;
}

void wndAbout::keyPressEvent(QKeyEvent* event)
{
    // A consumed key stops here; any other key reaches WindowVLX's handling.
    if (Event_KeyDown(event->key()))
        return;
    WindowVLX::keyPressEvent(event);
}
