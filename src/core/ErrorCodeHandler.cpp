/*
 * Turns a socket error code into message text: a title naming the error and its code, an empty
 * line, then an explanation, built fresh by one switch on each call.
 */
#include "core/ErrorCodeHandler.h"

#include "core/GlobalMethods.h"

namespace ErrorCodeHandler {

QString GetSocketErrorMsg(qint32 code)
{
    // Two line endings make the empty line that MsgBoxVLX treats as the end of the heading.
    const QString paragraph = GlobalMethods::EndOfLine() + GlobalMethods::EndOfLine();
    switch (code) {
    // Each listed case returns at once with a complete message.
    case 100:
        return QStringLiteral("OpenDriverError (Code 100)") + paragraph
            + QStringLiteral("There was an error opening and initializing the socket driver. Either Open Transport (on "
                             "the Macintosh), or WinSock (on Windows) is not installed, or the version is too early.");
    case 101:
    case 102:
    case 104:
        // These three codes get no explanation at all: the result is an empty string, not the
        // unknown-code text.
        return {};
    case 103:
        return QStringLiteral("NameResolutionError (Code 103)") + paragraph
            + QStringLiteral("Unable to resolve the address that was specified. A prime example of this would be a "
                             "mistyped IP address, or a domain name of an unknown or unreachable host. This could be "
                             "casued by a lack of an Internet connection if trying to connect to a web site.");
    case 105:
        return QStringLiteral("AddressInUseError (Code 105)") + paragraph
            + QStringLiteral("Cannot use the socket to connect on the port specified, because that port is already in "
                             "use by another application.");
    case 106:
        return QStringLiteral("InvalidStateError (Code 106)") + paragraph
            + QStringLiteral("The socket is not in the proper state to perform the requested option.");
    // The explanation covers both a port number outside 0 to 65,535 and a port below 1024 refused
    // for lack of root privileges.
    case 107:
        return QStringLiteral("InvalidPortError (Code 107)") + paragraph
            + QStringLiteral("The port specified for the socket to be used is invalid. This could mean that the port "
                             "number is less than 0, or greater than 65,535. It could also mean that you do not have "
                             "enough privileges to bind to that port. This happens under Linux if you are not running "
                             "as root and try to bind to a port below 1024. You can only bind to ports less than 1024 "
                             "if you have root privileges. A normal user, even one who may use sudo, does not have "
                             "root privileges.");
    // This message alone has a second paragraph, joined by another empty line, with advice on
    // freeing memory.
    case 108:
        return QStringLiteral("OutOfMemoryError (Code 108)") + paragraph
            + QStringLiteral("The application no longer has sufficient memory to use the socket requested.") + paragraph
            + QStringLiteral("Please quit other applications to free up system memory and then try again.");
    case 110:
        return QStringLiteral("ConnectionRefusedError (Code 110)") + paragraph
            + QStringLiteral("The server, or the proxy server set in the preferences, refused the connection. The "
                             "server may be down, or its address or port may be wrong.");
    case 111:
        return QStringLiteral("TimeoutError (Code 111)") + paragraph
            + QStringLiteral("The server did not answer in time. Please check your Internet connection and try again "
                             "later.");
    case 112:
        return QStringLiteral("ReplyTooLargeError (Code 112)") + paragraph
            + QStringLiteral("The server's answer was larger than this program accepts, so it was discarded.");
    // One text covers both a reply that cannot be understood and a failed secure connection.
    case 113:
        return QStringLiteral("ProtocolError (Code 113)") + paragraph
            + QStringLiteral("The answer from the server could not be understood, or a secure connection to it could "
                             "not be made.");
    // Every code not listed lands here, including 109 and any negative number; 109 gives "Unknown
    // Socket Error", an empty line and "Code: 109".
    default:
        return QStringLiteral("Unknown Socket Error") + paragraph + QStringLiteral("Code: ") + QString::number(code);
    }
}

} // namespace ErrorCodeHandler
