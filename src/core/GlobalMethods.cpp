/*
 * Answers program-wide questions for the lower libraries, reading preferences through
 * CorePreferences and showing messages as one-button questions passed to Questions::Ask.
 */
#include "core/GlobalMethods.h"

#include "core/CorePreferences.h"
#include "core/PreferenceKeys.h"
#include "core/Questions.h"
#include "core/RandomVLX.h"
#include "core/VariantConversion.h"
#include "platform/ApplicationInfo.h"
#include "platform/URLOpener.h"

#include <cmath>

namespace GlobalMethods {

QString EndOfLine()
{
    return QStringLiteral("\n");
}

bool CBool(const QVariant& value)
{
    if (!value.isValid())
        return false;
    // The checks run in this order: a Boolean as it is, then a number, then its text, so a Boolean
    // never goes through the word test.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (VariantConversion::IsNumber(value)) {
        const double number = value.toDouble();
        return !std::isnan(number) && number != 0.0;
    }
    const QString text = VariantConversion::ToText(value);
    if (text.isEmpty())
        return false;
    for (const char* word : {"false", "no", "off"}) {
        if (text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
            return false;
    }
    // Numeric text equal to zero, such as "0.0", is false, while "2" is true.
    if (VariantConversion::IsNumeric(text) && VariantConversion::Val(text) == 0.0)
        return false;
    return true;
}

bool DebuggingEnabledVLX()
{
    // With nothing stored and no default registered, the flag reads as false.
    CorePreferences::EnsureDefaultsDictionary();
    return CorePreferences::GetPrefsBoolValue(PreferenceKeys::ShowDebugMenu);
}

QString ShortVersion()
{
    return ApplicationInfo::ShortVersion();
}

qint32 SystemVersionCode()
{
    return 0x1099;
}

bool IsAtLeastOS(qint32 versionCode)
{
    return SystemVersionCode() >= versionCode;
}

RandomVLX& MasterRandom()
{
    // A function-local static, built on the first call and shared by every caller after that.
    static RandomVLX random;
    return random;
}

void MsgBoxVLX(const QString& text, bool quote, bool modal)
{
    QString shown = text;
    if (quote)
        shown.replace(QLatin1Char('\''), QLatin1Char('"'));
    Question question;
    question.icon = Question::Icon::Program;
    question.text = shown;
    question.buttons = {{Question::Button::Role::OK, {}}};
    // The single OK button is both the default and the cancel button, so either confirming or
    // cancelling dismisses the box.
    question.defaultButton = 0;
    question.cancelButton = 0;
    question.modality = modal ? Question::Modality::Application : Question::Modality::Modeless;
    Questions::Ask(question);
}

bool OpenURLInBrowser(const QString& url)
{
    const bool opened = URLOpener::Open(url);
    if (!opened) {
        MsgBoxVLX(QStringLiteral("Failed to open the web browser.") + EndOfLine() + EndOfLine()
                + QStringLiteral("No web browser could be started to show this page. Please open it yourself: ") + url,
            false, true);
    }
    return opened;
}

} // namespace GlobalMethods
