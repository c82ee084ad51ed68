#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <QtXml/QDomDocument>
#include <QtXml/QDomNode>

#include <memory>

class SmartFolderItemVLX;

// A read-only, typed view of one node of an XML document, as a rule an
// element. A value is named by a query below the node (see XMLQuery: a plain
// name selects child elements, "@name" an attribute); the first hit decides:
// an attribute gives its value, an element with child nodes the value of its
// first child node, and anything else (no hit, a childless element, an empty
// view) gives the default that every getter takes. The view never changes the
// document and keeps it alive for as long as the view (or a copy) exists.
class XMLData
{
public:
    // An empty view: Exists() is false and every getter gives its default.
    XMLData() = default;
    explicit XMLData(const QDomNode& node);

    bool Exists() const;

    QString GetRawString(const QString& key, const QString& defaultValue) const;
    qint32 GetInteger(const QString& key, qint32 defaultValue) const;
    double GetDouble(const QString& key, double defaultValue) const;
    bool GetBoolean(const QString& key, bool defaultValue) const;
    // Percent-decoded; with kitDecoder the bytes are returned as they are (one
    // character per byte, Latin-1), otherwise they are read as UTF-8 text.
    QString GetURLDecodedString(const QString& key, const QString& defaultValue, bool kitDecoder) const;
    QString GetHTMLDecodedString(const QString& key, const QString& defaultValue) const;
    // The colour of the found number 0xAARRGGBB, where AA is the transparency
    // (0 is opaque).
    QColor GetColor(const QString& key, const QColor& defaultValue) const;
    // A point in time whose seconds since 1970-01-01 00:00 UTC are the found number.
    QDateTime GetDate(const QString& key, const QDateTime& defaultValue) const;

    // The file the file-reference text under the key resolves to (its path,
    // which may name a missing item); the default when the key is not found,
    // and empty when the found text makes no reference.
    QString GetFile(const QString& key, const QString& defaultValue) const;
    // The file reference made from the text under the key; the default when
    // the key is not found.
    std::shared_ptr<SmartFolderItemVLX> GetSmartFile(
        const QString& key, std::shared_ptr<SmartFolderItemVLX> defaultValue) const;

    // The first node the query finds; the wrapped node for an empty key; a
    // null node when there is none.
    QDomNode GetNode(const QString& key) const;
    // A view of GetNode(key); an empty view when nothing is found.
    XMLData GetXMLData(const QString& key) const;
    // True when the query finds any node at all (childless elements included).
    bool HasValue(const QString& key) const;

    // The values of every hit, in document order, undecoded; childless
    // elements and other kinds of node add nothing.
    QStringList GetRawStrings(const QString& key) const;
    // The texts of the container's (GetNode(key)) children named childName
    // (letter case ignored) that have content, percent-decoded when asked.
    QStringList GetArray(const QString& key, const QString& childName, bool decode, bool kitDecoder) const;

    // The wrapped node's attribute; the default when it is missing or empty.
    QString GetAttribute(const QString& name, const QString& defaultValue) const;
    QString GetElementName() const;
    QString ToString() const;

private:
    QString GetVariable(const QString& key, bool& found) const;

    QDomNode private_node;
    QDomDocument mDocument; // keeps the node's document alive
};
