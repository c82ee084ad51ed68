#pragma once

#include <QtCore/QString>

// The two lists of web-notice numbers that the user has dealt with, kept in
// the preferences as decimal numbers joined by ",": "WebNoticesAcknowledged"
// (closed with "Done") and "WebNoticesIgnored". They only grow; a notice in
// either is not shown again.
namespace WebNoticeLists {

// Whether the notice is in either list.
bool IsDealtWith(qint32 id);

// Appends the notice to the list under the key unless it is there already,
// in which case the key is not written.
void Add(const QString& key, qint32 id);

} // namespace WebNoticeLists
