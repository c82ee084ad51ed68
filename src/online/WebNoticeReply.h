#pragma once

#include <QtCore/QString>

// Reads the maker's reply to the web-notice query: an XML document whose
// element "latestnotice" holds the notice's number ("UUID") and its HTML
// ("message"), both taken verbatim. Needs no widgets.
namespace WebNoticeReply {

struct Notice
{
    // The number of the "UUID" text, saturated to Int32; 0 when it is
    // missing or not a number.
    qint32 UUID = 0;
    QString Message;
};

enum class Outcome {
    Unreadable, // empty, or no XML document
    NoNotice, // a document without "latestnotice"
    Found,
};

struct Result
{
    Outcome outcome = Outcome::Unreadable;
    Notice notice;
};

Result Parse(const QString& content);

} // namespace WebNoticeReply
