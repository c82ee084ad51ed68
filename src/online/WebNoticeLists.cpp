/*
 * Keeps the acknowledged and ignored notice lists in the preferences. Each list is read fresh on
 * every call, so every lookup sees the latest saved state.
 */
#include "online/WebNoticeLists.h"

#include "core/CorePreferences.h"
#include "core/PreferenceKeys.h"
#include "core/UniversalExtension.h"

namespace WebNoticeLists {

namespace {

const QString kSeparator = QStringLiteral(",");

// An unset key yields an empty list.
QList<qint32> Read(const QString& key)
{
    return UniversalExtension::SplitIntegerArrayVLX(CorePreferences::GetPrefsStrValue(key), kSeparator);
}

} // namespace

bool IsDealtWith(qint32 id)
{
    return Read(PreferenceKeys::WebNoticesAcknowledged).contains(id)
        || Read(PreferenceKeys::WebNoticesIgnored).contains(id);
}

void Add(const QString& key, qint32 id)
{
    QList<qint32> ids = Read(key);
    // A duplicate returns early, so the preference is only written when the list actually grows.
    if (ids.contains(id))
        return;
    ids.append(id);
    CorePreferences::SetPrefsValue(key, UniversalExtension::JoinIntegerArrayVLX(ids, kSeparator));
}

} // namespace WebNoticeLists
