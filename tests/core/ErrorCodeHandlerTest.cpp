/*
 * Checks the text GetSocketErrorMsg builds for each socket error code. Known codes give a title
 * with the code number, a blank line and an explanation. A few codes give empty text, and anything
 * else gives a generic "Unknown Socket Error" message that includes the code.
 */
#include "core/ErrorCodeHandler.h"

#include <gtest/gtest.h>

namespace {

using ErrorCodeHandler::GetSocketErrorMsg;

TEST(ErrorCodeHandler, KnownCodesGiveTitleEmptyLineAndExplanation)
{
    // Each code's exact title line. The loop below only checks the start of each message and that
    // an explanation follows.
    const std::pair<qint32, const char*> titles[] = {
        {100, "OpenDriverError (Code 100)"},
        {103, "NameResolutionError (Code 103)"},
        {105, "AddressInUseError (Code 105)"},
        {106, "InvalidStateError (Code 106)"},
        {107, "InvalidPortError (Code 107)"},
        {108, "OutOfMemoryError (Code 108)"},
        {110, "ConnectionRefusedError (Code 110)"},
        {111, "TimeoutError (Code 111)"},
        {112, "ReplyTooLargeError (Code 112)"},
        {113, "ProtocolError (Code 113)"},
    };
    for (const auto& [code, title] : titles) {
        SCOPED_TRACE(code);
        const QString text = GetSocketErrorMsg(code);
        // The title is followed by exactly one empty line, written as "\n\n".
        EXPECT_TRUE(text.startsWith(QString::fromLatin1(title) + QStringLiteral("\n\n")));
        // Requires more than 10 characters beyond the title, so the explanation cannot be empty.
        EXPECT_GT(text.size(), qstrlen(title) + 10);
    }
    EXPECT_EQ(GetSocketErrorMsg(103),
        QStringLiteral("NameResolutionError (Code 103)\n\nUnable to resolve the address that was specified. A "
                       "prime example of this would be a mistyped IP address, or a domain name of an unknown or "
                       "unreachable host. This could be casued by a lack of an Internet connection if trying to "
                       "connect to a web site."));
    EXPECT_EQ(GetSocketErrorMsg(106),
        QStringLiteral("InvalidStateError (Code 106)\n\nThe socket is not in the proper state to perform the "
                       "requested option."));
    // Code 108 has a second explanatory paragraph, so splitting on blank lines gives three parts.
    EXPECT_EQ(GetSocketErrorMsg(108).split(QStringLiteral("\n\n")),
        (QStringList{QStringLiteral("OutOfMemoryError (Code 108)"),
            QStringLiteral("The application no longer has sufficient memory to use the socket requested."),
            QStringLiteral("Please quit other applications to free up system memory and then try again.")}));
    EXPECT_TRUE(GetSocketErrorMsg(107).endsWith(
        QStringLiteral("A normal user, even one who may use sudo, does not have root privileges.")));
}

TEST(ErrorCodeHandler, SilentAndUnknownCodes)
{
    // These codes give empty text rather than the unknown-code message.
    for (const qint32 code : {101, 102, 104})
        EXPECT_EQ(GetSocketErrorMsg(code), QString()) << code;
    // Gaps inside the known range (109), values below it, above it and negative values all fall
    // through to the generic text with the code appended.
    for (const qint32 code : {0, 99, 109, 114, -1})
        EXPECT_EQ(GetSocketErrorMsg(code), QStringLiteral("Unknown Socket Error\n\nCode: ") + QString::number(code));
}

} // namespace
