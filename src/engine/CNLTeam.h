#pragma once

#include <QtCore/QMetaType>
#include <QtCore/QString>
#include <QtCore/QtGlobal>

// A team and its points. The game hands out snapshots: changing a record
// changes nothing in the game, and of a record handed in only Name is used.
struct CNLTeam
{
    QString Name;
    qint32 Points = 0;
};

Q_DECLARE_METATYPE(CNLTeam)
