/*
 * Checks XMLData, a read-only view over a QDom node, against one parsed fixture. Each getter takes
 * a path relative to the view's node and reads the first node it finds. It falls back to the
 * caller's default when nothing is found or the found node has no text. The tests pin down the
 * text conversions, the URL and HTML decoders, the array and multi-value readers, views of child
 * and attribute nodes, and how a default-constructed view answers every call.
 */
#include "core/XMLData.h"

#include <QtXml/QDomDocument>

#include <gtest/gtest.h>

namespace {

// Parses the text into a fresh document and wraps its root element. A parse failure is recorded as
// a non-fatal failure, and a view is still returned, so the test carries on.
XMLData Parse(const QString& text)
{
    QDomDocument document;
    EXPECT_TRUE(document.setContent(text));
    return XMLData(document.documentElement()); // the view alone keeps the document
}

// Each child of root serves one case. five holds a number. empty is self-closed and empty2 has no
// text between its tags. word holds non-numeric text, and dup repeats with an empty one in the
// middle. inner has only an element child, and enc and kit hold percent escapes. html's entities
// are escaped once for XML, so the DOM text still reads "&amp;", "&#233;" and "&bogus;". list
// mixes Item, item and ITEM with another name.
const QString kFixture = QStringLiteral("<?xml version=\"1.0\"?>"
                                        "<root blank=\"\" named=\"v\">"
                                        "<five>5</five><empty/><empty2></empty2><word>hello</word>"
                                        "<dup>first</dup><dup/><dup>second</dup>"
                                        "<inner><b>x</b></inner>"
                                        "<enc>caf%C3%A9</enc><kit>%FF%00a</kit>"
                                        "<html>a &amp;amp; b &amp;#233; &amp;bogus;</html>"
                                        "<list><Item>a%20b</Item><item/><other>z</other><ITEM>c</ITEM></list>"
                                        "<color>16711680</color><date>86400</date>"
                                        "</root>");

} // namespace

TEST(XMLData, ValueGettersReadTheFirstHitOrGiveTheirDefault)
{
    const XMLData data = Parse(kFixture);
    ASSERT_TRUE(data.Exists());
    const QString none = QStringLiteral("default");

    // The single text "5" satisfies every typed getter, and as a boolean it is true because it is
    // not on the false list checked in BooleanTextsFollowTheTruthRule.
    EXPECT_EQ(data.GetInteger(QStringLiteral("five"), 7), 5);
    EXPECT_EQ(data.GetRawString(QStringLiteral("five"), none), QStringLiteral("5"));
    EXPECT_TRUE(data.GetBoolean(QStringLiteral("five"), false));
    EXPECT_DOUBLE_EQ(data.GetDouble(QStringLiteral("five"), 1.5), 5.0);

    // A self-closed element, an open-and-closed element with no text, and a missing one all give
    // the default here. These getters cannot tell them apart.
    for (const char* empty : {"empty", "empty2", "missing"}) {
        SCOPED_TRACE(empty);
        EXPECT_EQ(data.GetInteger(QString::fromLatin1(empty), 7), 7);
        EXPECT_EQ(data.GetRawString(QString::fromLatin1(empty), none), none);
        EXPECT_TRUE(data.GetBoolean(QString::fromLatin1(empty), true));
    }
    // HasValue only asks whether the path finds a node, so it is true for empty even though every
    // value getter above returned the default.
    EXPECT_TRUE(data.HasValue(QStringLiteral("empty")));
    EXPECT_FALSE(data.HasValue(QStringLiteral("missing")));
    EXPECT_EQ(data.GetNode(QStringLiteral("empty")).nodeName(), QStringLiteral("empty"));

    // Non-numeric text is found, so the default is not used: the failed conversion's 0 comes back
    // instead, while the same text counts as true.
    EXPECT_EQ(data.GetInteger(QStringLiteral("word"), 7), 0);
    EXPECT_DOUBLE_EQ(data.GetDouble(QStringLiteral("word"), 7.0), 0.0);
    EXPECT_TRUE(data.GetBoolean(QStringLiteral("word"), false));
    // GetDate reads the text as seconds since the epoch: "hello" converts to 0 and gives the epoch
    // itself, and 86400 gives one day after it.
    EXPECT_EQ(data.GetDate(QStringLiteral("word"), QDateTime()).toSecsSinceEpoch(), 0);
    EXPECT_EQ(data.GetDate(QStringLiteral("date"), QDateTime()).toSecsSinceEpoch(), 86400);
    const QDateTime fallback = QDateTime::fromSecsSinceEpoch(42);
    EXPECT_EQ(data.GetDate(QStringLiteral("missing"), fallback), fallback);
    // 16711680 is 0xFF0000, which the test expects to come back as red (255, 0, 0).
    EXPECT_EQ(data.GetColor(QStringLiteral("color"), Qt::black), QColor(255, 0, 0));
    EXPECT_EQ(data.GetColor(QStringLiteral("missing"), Qt::blue), QColor(Qt::blue));

    // Single-value getters stop at the first dup. GetRawStrings gathers every match but leaves out
    // the empty middle dup, giving two entries, not three.
    EXPECT_EQ(data.GetRawString(QStringLiteral("dup"), none), QStringLiteral("first"));
    EXPECT_EQ(
        data.GetRawStrings(QStringLiteral("dup")), QStringList({QStringLiteral("first"), QStringLiteral("second")}));

    // An element as first child counts as found; its value is the DOM's (empty).
    EXPECT_EQ(data.GetRawString(QStringLiteral("inner"), none), QString());

    // An attribute holding "" is found; GetAttribute treats it as missing.
    EXPECT_EQ(data.GetRawString(QStringLiteral("@blank"), none), QString());
    EXPECT_EQ(data.GetAttribute(QStringLiteral("blank"), none), none);
    // A non-empty attribute is read as is, and an attribute that does not exist gives the default.
    EXPECT_EQ(data.GetAttribute(QStringLiteral("named"), none), QStringLiteral("v"));
    EXPECT_EQ(data.GetAttribute(QStringLiteral("absent"), none), none);
}

TEST(XMLData, DecodingGetters)
{
    const XMLData data = Parse(kFixture);
    // The third argument picks the decoder. With false, %C3%A9 is read as UTF-8 and yields é. With
    // true, each escape becomes one Latin-1 character, so %FF%00a gives the three bytes FF, 00 and
    // 'a', including the embedded zero.
    EXPECT_EQ(data.GetURLDecodedString(QStringLiteral("enc"), QString(), false), QStringLiteral("caf\u00e9"));
    EXPECT_EQ(data.GetURLDecodedString(QStringLiteral("kit"), QString(), true).toLatin1(),
        QByteArray("\xFF\x00"
                   "a",
            3));
    // A missing element gives the default unchanged; it is not passed through a decoder.
    EXPECT_EQ(data.GetURLDecodedString(QStringLiteral("missing"), QStringLiteral("d"), false), QStringLiteral("d"));
    // Both decoders take only "%" and two hex digits as an escape.
    const XMLData loose = Parse(QStringLiteral("<root><v>100% Pure %4 %4g%41</v></root>"));
    for (const bool kit : {false, true})
        EXPECT_EQ(loose.GetURLDecodedString(QStringLiteral("v"), QString(), kit), QStringLiteral("100% Pure %4 %4gA"));
    // The HTML decoder turns &amp; and the numeric &#233; into characters and leaves the unknown
    // &bogus; as written.
    EXPECT_EQ(data.GetHTMLDecodedString(QStringLiteral("html"), QString()), QStringLiteral("a & b \u00e9 &bogus;"));

    // GetArray matches child names regardless of case (Item and ITEM), drops the empty item and
    // the element named other, and with its third argument true URL-decodes each text, so a%20b
    // becomes "a b".
    const QStringList decoded = data.GetArray(QStringLiteral("list"), QStringLiteral("item"), true, false);
    EXPECT_EQ(decoded, QStringList({QStringLiteral("a b"), QStringLiteral("c")}));
    // The decoded array entry equals the single-value decoder's result for the same element read
    // through a view of list.
    EXPECT_EQ(decoded.first(),
        data.GetXMLData(QStringLiteral("list")).GetURLDecodedString(QStringLiteral("Item"), QString(), false));
    EXPECT_EQ(data.GetArray(QStringLiteral("list"), QStringLiteral("item"), false, false),
        QStringList({QStringLiteral("a%20b"), QStringLiteral("c")}));
    // An empty parent path means the view's own node, and the matching empty element has no text,
    // so the list stays empty.
    EXPECT_TRUE(data.GetArray(QString(), QStringLiteral("empty"), false, false).isEmpty());
    // A parent path that finds nothing gives an empty list, not a failure.
    EXPECT_TRUE(data.GetArray(QStringLiteral("missing"), QStringLiteral("item"), false, false).isEmpty());
}

TEST(XMLData, BooleanTextsFollowTheTruthRule)
{
    struct Case
    {
        const char* text;
        bool expected;
    };
    // False covers false, no and off in any letter case, and texts that read as numeric zero (0
    // and 0.0). Every other found text is true, even maybe.
    const Case cases[] = {{"false", false}, {"No", false}, {"OFF", false}, {"0", false}, {"0.0", false}, {"yes", true},
        {"1", true}, {"True", true}, {"maybe", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const XMLData data = Parse(QStringLiteral("<r><v>%1</v></r>").arg(QString::fromLatin1(c.text)));
        // The default is the opposite of the expected value, so a fall-back to it would fail the
        // case.
        EXPECT_EQ(data.GetBoolean(QStringLiteral("v"), !c.expected), c.expected);
    }
}

// The DOM is built by hand to get an element holding an empty text node, unlike the parsed empty2,
// which has no text node and gave the defaults.
TEST(XMLData, AnElementWithAnEmptyTextNodeCountsAsFound)
{
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("root"));
    document.appendChild(root);
    QDomElement child = document.createElement(QStringLiteral("child"));
    child.appendChild(document.createTextNode(QString()));
    root.appendChild(child);
    const XMLData data(root);
    // Because a text node is found, its empty value is converted instead of falling back: an empty
    // string, false and 0.
    EXPECT_EQ(data.GetRawString(QStringLiteral("child"), QStringLiteral("d")), QString());
    EXPECT_FALSE(data.GetBoolean(QStringLiteral("child"), true));
    EXPECT_EQ(data.GetInteger(QStringLiteral("child"), 7), 0);
}

TEST(XMLData, EmptyViewsAnswerWithTheirDefaults)
{
    // A default-constructed view has no node. Every call below must answer with its default or an
    // empty or null result, including a null smart file.
    const XMLData empty;
    EXPECT_FALSE(empty.Exists());
    EXPECT_EQ(empty.GetRawString(QStringLiteral("a"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(empty.GetInteger(QStringLiteral("a"), 3), 3);
    EXPECT_TRUE(empty.GetNode(QString()).isNull());
    EXPECT_FALSE(empty.GetXMLData(QStringLiteral("a")).Exists());
    EXPECT_TRUE(empty.GetArray(QString(), QStringLiteral("a"), false, false).isEmpty());
    EXPECT_TRUE(empty.GetRawStrings(QStringLiteral("a")).isEmpty());
    EXPECT_FALSE(empty.HasValue(QStringLiteral("a")));
    EXPECT_EQ(empty.ToString(), QString());
    EXPECT_EQ(empty.GetElementName(), QString());
    // GetFile returns its default path unchanged when the view has nothing to read.
    EXPECT_EQ(empty.GetFile(QStringLiteral("a"), QStringLiteral("/x")), QStringLiteral("/x"));
    EXPECT_EQ(empty.GetSmartFile(QStringLiteral("a"), nullptr), nullptr);
}

TEST(XMLData, ViewsOfNodesKeepTheirDocument)
{
    const XMLData data = Parse(kFixture);
    // An empty path and "." both name the view's own node.
    EXPECT_EQ(data.GetNode(QString()), data.GetNode(QStringLiteral(".")));
    EXPECT_EQ(data.GetXMLData(QString()).GetElementName(), QStringLiteral("root"));
    const XMLData list = data.GetXMLData(QStringLiteral("list"));
    EXPECT_EQ(list.GetElementName(), QStringLiteral("list"));
    // A view can wrap an attribute node, whose value is read back through an empty path.
    EXPECT_EQ(data.GetXMLData(QStringLiteral("@named")).GetNode(QString()).nodeValue(), QStringLiteral("v"));
    EXPECT_FALSE(data.GetXMLData(QStringLiteral("missing")).Exists());
    // ToString serializes the view's node exactly, with no XML declaration and no added
    // whitespace.
    EXPECT_EQ(Parse(QStringLiteral("<a x=\"1\"><b>t</b></a>")).ToString(), QStringLiteral("<a x=\"1\"><b>t</b></a>"));
}
