#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtXml/QDomNode>

// The small path language the program uses to name values in XML documents:
// location paths of steps separated by "/" ("//" for any depth below), where a
// step is a child element name, "*", "@name", "@*", ".", "..", "text()" or
// "node()", optionally followed by a position such as "[2]". A leading "/"
// starts at the document. A query outside this language finds nothing.
namespace XMLQuery {

// The nodes the query finds with the context node as its starting point, in
// document order, each once.
QList<QDomNode> Evaluate(const QDomNode& context, const QString& query);

// The first node that Evaluate would give; a null node when there is none.
QDomNode First(const QDomNode& context, const QString& query);

} // namespace XMLQuery
