/*
 * Converts window placements to and from the dictionaries kept in the preference store.
 * WindowPlacementDictionary builds what SetPrefsValue hands to SetPrefsDictionaryValue.
 * GetPrefsWindowValue reads a dictionary back through WindowPrefsFromDictionary, which fills in
 * defaults for missing entries. Bounds are written as decimal texts; the toolbar values and the
 * last panel are written as numbers.
 */
#include "core/WindowPrefs.h"

#include "core/CorePreferences.h"
#include "core/GlobalMethods.h"
#include "core/PreferenceKeys.h"

#include <limits>

namespace {

const QString kTop = QStringLiteral("Top");
const QString kLeft = QStringLiteral("Left");
const QString kWidth = QStringLiteral("Width");
const QString kHeight = QStringLiteral("Height");
const QString kToolbarViewSize = QStringLiteral("ToolbarViewSize");
const QString kToolbarViewMode = QStringLiteral("ToolbarViewMode");
const QString kToolbarVisible = QStringLiteral("ToolbarVisible");
const QString kLastPanel = QStringLiteral("LastPanel");

// A missing key gives the caller's default, but an entry that does not read as a number, or lies
// outside Int32, gives 0; within range the value is truncated, so "2.7" gives 2.
qint32 IntegerEntry(const QVariantMap& dictionary, const QString& key, qint32 missing)
{
    const auto found = dictionary.constFind(key);
    if (found == dictionary.constEnd())
        return missing;
    bool ok = false;
    const double value = found->toDouble(&ok);
    if (!ok || value < double(std::numeric_limits<qint32>::min()) || value > double(std::numeric_limits<qint32>::max()))
        return 0;
    return static_cast<qint32>(value);
}

} // namespace

namespace CorePreferences {

QString WindowPrefsKey(const QString& windowName)
{
    return QString(PreferenceKeys::WindowPrefix) + windowName;
}

QVariantMap WindowPlacementDictionary(const WindowPlacementValuesVLX& values, qint32 lastPanel)
{
    QVariantMap dictionary;
    // A minimised window stores no bounds, so they read back as "".
    if (!values.Minimized) {
        dictionary.insert(kWidth, QString::number(values.Width));
        dictionary.insert(kHeight, QString::number(values.Height));
        dictionary.insert(kTop, QString::number(values.Top));
        dictionary.insert(kLeft, QString::number(values.Left));
    }
    if (values.HasToolbar) {
        dictionary.insert(kToolbarViewSize, values.ToolbarViewSize);
        dictionary.insert(kToolbarViewMode, values.ToolbarViewMode);
        dictionary.insert(kToolbarVisible, values.ToolbarVisible);
    }
    // 0 is left out because a missing entry reads back as 0 anyway.
    if (lastPanel != 0)
        dictionary.insert(kLastPanel, lastPanel);
    return dictionary;
}

WindowPrefs WindowPrefsFromDictionary(const QVariantMap& dictionary)
{
    WindowPrefs prefs;
    prefs.Top = dictionary.value(kTop).toString();
    prefs.Left = dictionary.value(kLeft).toString();
    prefs.Width = dictionary.value(kWidth).toString();
    prefs.Height = dictionary.value(kHeight).toString();
    prefs.ToolbarViewSize = IntegerEntry(dictionary, kToolbarViewSize, 1);
    prefs.ToolbarViewMode = IntegerEntry(dictionary, kToolbarViewMode, 1);
    // Only a missing entry defaults to true; a present one goes through CBool.
    prefs.ToolbarVisible =
        dictionary.contains(kToolbarVisible) ? GlobalMethods::CBool(dictionary.value(kToolbarVisible)) : true;
    prefs.LastPanel = IntegerEntry(dictionary, kLastPanel, 0);
    return prefs;
}

void SetPrefsValue(const QString& key, const WindowPlacementValuesVLX& values, qint32 lastPanel)
{
    SetPrefsDictionaryValue(key, WindowPlacementDictionary(values, lastPanel));
}

WindowPrefs GetPrefsWindowValue(const QString& key)
{
    // Before the store is loaded it is not read at all.
    if (!HasInitialized())
        return WindowPrefsFromDictionary({});
    return WindowPrefsFromDictionary(GetPrefsDictionaryValue(key).value_or(QVariantMap()));
}

} // namespace CorePreferences
