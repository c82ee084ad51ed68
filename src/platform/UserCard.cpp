/*
 * Builds the current user's card from the password database and the EMAIL variable, using two pure
 * helpers: GECOS parsing, and choosing one address among labelled ones.
 */
#include "platform/UserCard.h"

#include <QtCore/QtGlobal>

#include <pwd.h>
#include <unistd.h>

#include <vector>

UserCard UserCard::Current()
{
    UserCard card;
    struct passwd entry
    {
    };
    struct passwd* found = nullptr;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf answers -1 when the system sets no limit; a 16384-byte buffer is used then.
    std::vector<char> buffer(size > 0 ? std::size_t(size) : 16384);
    // The name stays empty when the lookup fails or finds no entry (found stays null); a null
    // GECOS or login field is read as empty text.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found) {
        card.name = NameFromGecos(QString::fromLocal8Bit(found->pw_gecos ? found->pw_gecos : ""),
            QString::fromLocal8Bit(found->pw_name ? found->pw_name : ""));
    }
    // EMAIL goes through ChooseEmail as the single Other address, so a blank or unset variable
    // gives an empty email.
    card.email = ChooseEmail({{EmailLabel::Other, qEnvironmentVariable("EMAIL").trimmed()}});
    return card;
}

QString UserCard::NameFromGecos(const QString& gecos, const QString& login)
{
    QString name = gecos.section(QLatin1Char(','), 0, 0).trimmed();
    // Example: GECOS "& Smith,Room 4" with login "ann" keeps "& Smith", then becomes "Ann Smith".
    if (name.contains(QLatin1Char('&'))) {
        QString capitalised = login;
        if (!capitalised.isEmpty())
            capitalised[0] = capitalised[0].toUpper();
        name.replace(QLatin1Char('&'), capitalised);
    }
    return name;
}

QString UserCard::ChooseEmail(const QList<LabelledEmail>& addresses)
{
    QString home;
    QString work;
    QString other;
    for (const LabelledEmail& entry : addresses) {
        if (entry.address.isEmpty())
            continue;
        switch (entry.label) {
        case EmailLabel::Home:
            home = entry.address;
            break;
        case EmailLabel::Work:
            work = entry.address;
            break;
        case EmailLabel::Other:
            other = entry.address;
            break;
        }
    }
    // A later address of the same label replaces an earlier one, so for each label the last
    // non-empty address is the one ranked here.
    if (!home.isEmpty())
        return home;
    if (!work.isEmpty())
        return work;
    return other;
}
