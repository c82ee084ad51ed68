/*
 * Each label's object name carries its index, it shows plain text, and it sets its own alignment;
 * the small one also wraps and uses the small system font.
 */
#include "prefs/PreferencesLabels.h"

#include "ui/windows/UniversalWidgetExtension.h"

lblSmallInfo::lblSmallInfo(int index, const QString& text, QWidget* parent)
    : QLabel(text, parent)
    , Index(index)
{
    // Index 3 gives "lblSmallInfo3", so each member of an array has a distinct object name.
    setObjectName(QStringLiteral("lblSmallInfo%1").arg(index));
    // Plain text makes help strings that contain markup characters display as written.
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFont(UniversalExtension::SmallSystemFontVLX());
}

lblBigInfo::lblBigInfo(int index, const QString& text, QWidget* parent)
    : QLabel(text, parent)
    , Index(index)
{
    setObjectName(QStringLiteral("lblBigInfo%1").arg(index));
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}
