/*
 * Checks UserCard's helpers. NameFromGecos takes the name from the first comma-separated field,
 * replaces & with the capitalised login name, and returns empty when that field is empty.
 * ChooseEmail picks an address by its label, and Current takes the address from the EMAIL
 * environment variable with surrounding blanks trimmed.
 */
#include "platform/UserCard.h"

#include <gtest/gtest.h>

TEST(UserCard, TheNameIsTheFirstPartOfTheGecosField)
{
    EXPECT_EQ(UserCard::NameFromGecos(QStringLiteral("Ada Lovelace,Room 4,555-1234,,"), QStringLiteral("ada")),
        QStringLiteral("Ada Lovelace"));
    EXPECT_EQ(UserCard::NameFromGecos(QStringLiteral("& Smith"), QStringLiteral("john")), QStringLiteral("John Smith"));
    EXPECT_EQ(UserCard::NameFromGecos(QStringLiteral(",,,"), QStringLiteral("nobody")), QString());
    EXPECT_EQ(UserCard::NameFromGecos(QString(), QStringLiteral("nobody")), QString());
}

TEST(UserCard, HomeAddressesComeFirstThenWorkThenOthers)
{
    using L = UserCard::EmailLabel;
    // Among several Home addresses the last one wins; Work beats Other, an empty address is passed
    // over, and no addresses give an empty string.
    EXPECT_EQ(UserCard::ChooseEmail({{L::Home, QStringLiteral("h1@x")}, {L::Work, QStringLiteral("w@x")},
                  {L::Home, QStringLiteral("h2@x")}}),
        QStringLiteral("h2@x"));
    EXPECT_EQ(UserCard::ChooseEmail({{L::Other, QStringLiteral("o@x")}, {L::Work, QStringLiteral("w@x")}}),
        QStringLiteral("w@x"));
    EXPECT_EQ(UserCard::ChooseEmail({{L::Home, QString()}, {L::Other, QStringLiteral("o@x")}}), QStringLiteral("o@x"));
    EXPECT_EQ(UserCard::ChooseEmail({}), QString());
}

TEST(UserCard, TheCurrentCardTakesTheAddressFromEMAIL)
{
    const QByteArray saved = qgetenv("EMAIL");
    qputenv("EMAIL", " host@example.org ");
    EXPECT_EQ(UserCard::Current().email, QStringLiteral("host@example.org"));
    qunsetenv("EMAIL");
    EXPECT_EQ(UserCard::Current().email, QString());
    // EMAIL is put back only if it held something, so an empty earlier value ends up unset.
    if (!saved.isEmpty())
        qputenv("EMAIL", saved);
}
