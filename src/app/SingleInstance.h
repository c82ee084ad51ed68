#pragma once

#include "platform/ApplicationBus.h"

#include <QtCore/QStringList>

#include <memory>

class QDBusConnection;

// One program per user: the start routine claims the program's bus name
// (its identifier) before it makes any window or reads the preferences. A
// program that finds the name owned hands its command-line documents to the
// owner and ends; the owner opens them as it opens the command line's.
namespace SingleInstance {

struct Outcome
{
    // The documents went to the running program: this one ends at once.
    bool handedOver = false;
    // The object that answers for the name while this program runs; null
    // when the program runs without it (no session bus, or an owner that did
    // not answer).
    std::unique_ptr<ApplicationBus::Service> service;
};

// Claims the name on the bus or hands the documents (paths as given on the
// command line) to its owner.
Outcome Start(const QDBusConnection& bus, const QStringList& documents);

// What the running program does with the calls: Open opens each file:// URI
// as a command-line path (anything else is reported as not opened);
// Activate brings the front window forward, or the New Game window when none
// shows.
ApplicationBus::Handlers ProgramHandlers();

} // namespace SingleInstance
