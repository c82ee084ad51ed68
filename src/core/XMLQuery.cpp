/*
 * Evaluates a small XPath-like path language over Qt DOM nodes. ParseQuery splits the query at "/"
 * and "//" into Steps, each a node test with an optional 1-based [n] position. Evaluate applies
 * the steps in order with ApplyStep and keeps the current nodes free of duplicates, in order of
 * first appearance. First takes a shortcut for a plain element name and otherwise uses the first
 * result of Evaluate. A query that does not parse gives no nodes.
 */
#include "core/XMLQuery.h"

#include <QtXml/QDomDocument>
#include <QtXml/QDomNamedNodeMap>
#include <QtXml/QDomNodeList>

#include <optional>

namespace XMLQuery {

namespace {

enum class Test { Name, AnyElement, Attribute, AnyAttribute, Self, Parent, Text, AnyNode };

struct Step
{
    bool anyDepth = false; // the step was introduced by "//"
    Test test = Test::Name;
    QString name;
    // Counted among each origin's own hits, so "//li[2]" picks the second li of every parent, not
    // the second one overall.
    int position = 0; // 1-based; 0 for none
};

bool IsNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('.')
        || c == QLatin1Char(':');
}

std::optional<Step> ParseStep(const QString& text, bool anyDepth)
{
    Step step;
    step.anyDepth = anyDepth;
    // Only a whole number of at least 1 is accepted in brackets: "item[2]" gives name "item" and
    // position 2, while "item[0]", "item[x]" and "item[2" fail.
    QString body = text.trimmed();
    const qsizetype bracket = body.indexOf(QLatin1Char('['));
    if (bracket >= 0) {
        if (!body.endsWith(QLatin1Char(']')))
            return std::nullopt;
        bool ok = false;
        // The length leaves out both brackets, so "a[ 3 ]" reads " 3 ".
        step.position = body.mid(bracket + 1, body.size() - bracket - 2).trimmed().toInt(&ok);
        if (!ok || step.position < 1)
            return std::nullopt;
        body = body.left(bracket).trimmed();
    }
    if (body == QLatin1String(".")) {
        step.test = Test::Self;
    } else if (body == QLatin1String("..")) {
        step.test = Test::Parent;
    } else if (body == QLatin1String("*")) {
        step.test = Test::AnyElement;
    } else if (body == QLatin1String("@*")) {
        step.test = Test::AnyAttribute;
    } else if (body == QLatin1String("text()")) {
        step.test = Test::Text;
    } else if (body == QLatin1String("node()")) {
        step.test = Test::AnyNode;
    } else {
        // Any other body is an element name, or an attribute name after "@", made only of name
        // characters; "@" alone fails.
        step.test = Test::Name;
        if (body.startsWith(QLatin1Char('@'))) {
            step.test = Test::Attribute;
            body.remove(0, 1);
        }
        if (body.isEmpty())
            return std::nullopt;
        for (QChar c : body) {
            if (!IsNameChar(c))
                return std::nullopt;
        }
        step.name = body;
    }
    return step;
}

std::optional<QList<Step>> ParseQuery(const QString& query, bool& fromDocument)
{
    QList<Step> steps;
    fromDocument = false;
    qsizetype at = 0;
    bool anyDepth = false;
    // A leading "/" starts from the document, and "//" also searches at any depth: "/a//b" gives a
    // child step "a" and then an any-depth step "b". "/" or "//" alone gives no steps and so
    // selects the document; an empty relative query fails.
    if (query.startsWith(QLatin1Char('/'))) {
        fromDocument = true;
        if (query.startsWith(QLatin1String("//"))) {
            anyDepth = true;
            at = 2;
        } else {
            at = 1;
        }
    }
    while (at < query.size()) {
        qsizetype end = query.indexOf(QLatin1Char('/'), at);
        if (end < 0)
            end = query.size();
        // An empty step between slashes, as in "a///b", fails in ParseStep.
        const std::optional<Step> step = ParseStep(query.mid(at, end - at), anyDepth);
        if (!step)
            return std::nullopt;
        steps.append(*step);
        anyDepth = false;
        at = end;
        if (at < query.size()) {
            if (query.mid(at, 2) == QLatin1String("//")) {
                anyDepth = true;
                at += 2;
            } else {
                at += 1;
            }
            if (at >= query.size())
                return std::nullopt; // a trailing "/" names no step
        }
    }
    if (steps.isEmpty() && !fromDocument)
        return std::nullopt;
    return steps;
}

void AppendUnique(QList<QDomNode>& list, const QDomNode& node)
{
    // QDomNode == tests whether both handles refer to the same node; the linear scan keeps the
    // order in which nodes were first seen.
    for (const QDomNode& present : list) {
        if (present == node)
            return;
    }
    list.append(node);
}

// The node and every node below it (attributes excepted), in document order.
void CollectSelfAndDescendants(const QDomNode& node, QList<QDomNode>& out)
{
    // Attributes are not children in the DOM, so they are never collected here.
    out.append(node);
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
        CollectSelfAndDescendants(child, out);
}

bool Matches(const QDomNode& node, const Step& step)
{
    switch (step.test) {
    case Test::Name:
        return node.isElement() && node.nodeName() == step.name;
    case Test::AnyElement:
        return node.isElement();
    case Test::Text:
        return node.isText() || node.isCDATASection();
    case Test::AnyNode:
        return true;
    // Self, Parent and the attribute tests are handled directly in ApplyStep.
    default:
        return false;
    }
}

bool IsChildTest(Test test)
{
    return test == Test::Name || test == Test::AnyElement || test == Test::Text || test == Test::AnyNode;
}

// Every node below the node that the step's test accepts, in document order.
void CollectMatchingDescendants(const QDomNode& node, const Step& step, QList<QDomNode>& out)
{
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (Matches(child, step))
            out.append(child);
        CollectMatchingDescendants(child, step, out);
    }
}

QList<QDomNode> ApplyStep(const QDomNode& context, const Step& step)
{
    QList<QDomNode> found;
    // For "//name" without a position the hits come from one walk: every descendant is a child of
    // exactly one origin, so the union of the child hits equals the matching descendants, already
    // unique and in document order.
    if (step.anyDepth && step.position == 0 && IsChildTest(step.test)) {
        CollectMatchingDescendants(context, step, found);
        return found;
    }
    QList<QDomNode> origins;
    // Other any-depth steps apply the test to the context and every node below it, so "//@id"
    // gathers the id attribute of each of them.
    if (step.anyDepth)
        CollectSelfAndDescendants(context, origins);
    else
        origins.append(context);

    for (const QDomNode& origin : origins) {
        QList<QDomNode> hits;
        switch (step.test) {
        case Test::Self:
            hits.append(origin);
            break;
        case Test::Parent:
            if (!origin.parentNode().isNull())
                hits.append(origin.parentNode());
            break;
        case Test::Attribute:
        case Test::AnyAttribute: {
            if (!origin.isElement())
                break;
            const QDomNamedNodeMap attributes = origin.attributes();
            for (int i = 0; i < attributes.count(); ++i) {
                const QDomNode attribute = attributes.item(i);
                if (step.test == Test::AnyAttribute || attribute.nodeName() == step.name)
                    hits.append(attribute);
            }
            break;
        }
        default:
            for (QDomNode child = origin.firstChild(); !child.isNull(); child = child.nextSibling()) {
                if (Matches(child, step))
                    hits.append(child);
            }
            break;
        }
        // A position picks the nth hit of each origin, and an origin with fewer hits adds nothing.
        if (step.position > 0) {
            if (step.position <= hits.size())
                AppendUnique(found, hits.at(step.position - 1));
        } else if (origins.size() == 1) {
            found = hits; // one origin cannot repeat a node
        } else {
            for (const QDomNode& hit : hits)
                AppendUnique(found, hit);
        }
    }
    return found;
}

// A query that is one plain element name, the common case.
bool IsPlainName(const QString& query)
{
    if (query.isEmpty())
        return false;
    for (QChar c : query) {
        // Names containing "." go to the parser, so "." and ".." keep their meaning.
        if (!IsNameChar(c) || c == QLatin1Char('.'))
            return false;
    }
    return true;
}

} // namespace

QDomNode First(const QDomNode& context, const QString& query)
{
    if (context.isNull())
        return {};
    if (IsPlainName(query)) {
        // Gives the same result as a single name step through Evaluate: the first direct child
        // element with exactly this name.
        for (QDomNode child = context.firstChild(); !child.isNull(); child = child.nextSibling()) {
            if (child.isElement() && child.nodeName() == query)
                return child;
        }
        return {};
    }
    const QList<QDomNode> hits = Evaluate(context, query);
    return hits.isEmpty() ? QDomNode() : hits.first();
}

QList<QDomNode> Evaluate(const QDomNode& context, const QString& query)
{
    if (context.isNull())
        return {};
    bool fromDocument = false;
    const std::optional<QList<Step>> steps = ParseQuery(query, fromDocument);
    if (!steps)
        return {};
    QList<QDomNode> current;
    if (fromDocument)
        current.append(context.isDocument() ? context : QDomNode(context.ownerDocument()));
    else
        current.append(context);
    // A null starting point, such as the missing owner document of a node that has none, gives no
    // hits.
    if (current.first().isNull())
        return {};
    for (const Step& step : *steps) {
        QList<QDomNode> next;
        // With one current node, ApplyStep's list is already unique; with several, the lists are
        // merged through AppendUnique.
        if (current.size() == 1) {
            next = ApplyStep(current.first(), step);
        } else {
            for (const QDomNode& node : current) {
                for (const QDomNode& hit : ApplyStep(node, step))
                    AppendUnique(next, hit);
            }
        }
        current = next;
        // Once nothing is left, no later step can find anything.
        if (current.isEmpty())
            break;
    }
    return current;
}

} // namespace XMLQuery
