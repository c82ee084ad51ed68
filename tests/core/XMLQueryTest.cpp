/*
 * Checks XMLQuery::Evaluate, which runs a small path language against a context node and returns
 * the matching nodes. Malformed queries and a null context give no nodes.
 */
#include "core/XMLQuery.h"

#include <QtXml/QDomDocument>

#include <gtest/gtest.h>

TEST(XMLQuery, EvaluatesThePathFormsThatTheProgramUses)
{
    QDomDocument document;
    ASSERT_TRUE(document.setContent(QStringLiteral(
        "<set version=\"2\"><songs><song id=\"1\"><name>A</name></song><song id=\"2\"><name>B</name></song>"
        "</songs><name>top</name></set>")));
    const QDomElement root = document.documentElement();

    // Attributes and text nodes are shown by value and other nodes by name, and each query's
    // result is joined with commas.
    const auto values = [&](const QString& query) {
        QStringList texts;
        for (const QDomNode& node : XMLQuery::Evaluate(root, query))
            texts << (node.isAttr() ? node.nodeValue() : node.isText() ? node.nodeValue() : node.nodeName());
        return texts.join(QLatin1Char(','));
    };
    struct Case
    {
        const char* query;
        const char* expected;
    };
    // Indexes count from 1, so song[2] picks B. "//" reaches names at any depth in document order,
    // and a leading "/" starts at the root element.
    const Case cases[] = {
        {"songs", "songs"}, {"name", "name"}, {"songs/song", "song,song"}, {"songs/song/@id", "1,2"},
        {"songs/song[2]/name/text()", "B"}, {"@version", "2"}, {"@*", "2"}, {"*", "songs,name"}, {".", "set"},
        {"songs/..", "set"}, {"//name/text()", "A,B,top"}, {"/set/name/text()", "top"}, {"missing", ""},
        {"Songs", ""}, // names are compared exactly
        {"songs/", ""}, // not a query
        {"songs[x]", ""}, // not a query
        {"a b", ""}, // not a query
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(values(QString::fromLatin1(c.query)), QString::fromLatin1(c.expected));
    }
    EXPECT_TRUE(XMLQuery::Evaluate(QDomNode(), QStringLiteral("songs")).isEmpty());
}
