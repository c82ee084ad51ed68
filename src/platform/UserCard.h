#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

// What the system knows of the person using the program: the full name from
// the account's GECOS field and an e-mail address from the EMAIL environment
// variable (Linux keeps no address book of its own). Either may be empty.
struct UserCard
{
    QString name;
    QString email;

    // The current user's card; never fails.
    static UserCard Current();

    // The full name in a GECOS field: its first comma-separated part, with
    // "&" standing for the login name with a capital first letter.
    static QString NameFromGecos(const QString& gecos, const QString& login);

    enum class EmailLabel { Home, Work, Other };
    struct LabelledEmail
    {
        EmailLabel label;
        QString address;
    };

    // The address to offer: the last home address, else the last work
    // address, else the last other one; empty addresses are passed over.
    static QString ChooseEmail(const QList<LabelledEmail>& addresses);
};
