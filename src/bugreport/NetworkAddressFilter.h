#pragma once

#include <QtCore/QString>
#include <QtCore/QStringView>

// Keeps network addresses out of the free text that a bug report carries
// (the log tail, the system tools' output, the command line): a report needs
// neither the machine's hardware addresses nor its IP addresses. Safe on any
// thread.
namespace NetworkAddressFilter {

// What stands in a filtered text where an address was.
inline constexpr QStringView kPlaceholder = u"[address removed]";

// Whether the text holds a MAC address (six or more hex pairs joined by ":"
// or "-", or three dotted groups of four), an IPv4 address or an IPv6
// address. A dotted quad that follows "v" or "version" is a version number,
// not an address.
bool HasNetworkAddress(QStringView text);

// The text with each network address replaced by kPlaceholder; everything
// else stays as it was.
QString WithoutAddresses(const QString& text);

} // namespace NetworkAddressFilter
