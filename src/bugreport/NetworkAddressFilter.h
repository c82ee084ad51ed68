#pragma once

#include <QtCore/QString>
#include <QtCore/QStringView>

// Keeps network addresses out of the free text that a bug report carries
// (the log tail, the system tools' output): a report needs neither the
// machine's hardware addresses nor its IP addresses. Safe on any thread.
namespace NetworkAddressFilter {

// Whether the line holds a MAC address (six or more hex pairs joined by ":"
// or "-", or three dotted groups of four), an IPv4 address or an IPv6
// address.
bool HasNetworkAddress(QStringView line);

// The text without its lines that hold a network address; the other lines
// stay as they were, and the text ends with a line end only when it did.
QString WithoutAddressLines(const QString& text);

} // namespace NetworkAddressFilter
