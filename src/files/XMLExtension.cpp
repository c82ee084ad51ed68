/*
 * Loads XML files and texts into an XMLData view of the document element, and saves documents by
 * replacing the file. A file load runs through Load. Load opens the file only if it is regular,
 * applies the large-file decision above LargeXMLThreshold and reads all the bytes. It checks them
 * with XMLDocumentLimits before any DOM is built, then parses them with QDomDocument without
 * namespace processing. Under a LoadControl the parser reads through ControlledBuffer, which
 * counts progress and fails reads once Stop is set; Stop is also checked between steps.
 */
#include "files/XMLExtension.h"

#include "core/CorePreferences.h"
#include "core/GlobalMethods.h"
#include "core/PreferenceKeys.h"
#include "files/FolderItemAtomicReplace.h"
#include "files/FolderItemListing.h"
#include "files/FolderItemReading.h"
#include "files/LargeXMLQuestion.h"
#include "files/XMLDocumentLimits.h"
#include "platform/DebugLog.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>
#include <QtXml/QDomElement>
#include <QtXml/QDomText>

#include <functional>

#include <unistd.h>

namespace XMLExtension {

namespace {

// Silent failures go only to the debug log; all others go only to the message box.
void ReportXMLSaveFailure(const QString& message, bool silent)
{
    if (silent)
        DebugLog::Write(message);
    else
        GlobalMethods::MsgBoxVLX(message, false, true);
}

// Whether a large file is to be left unread, asking when the user wants that.
bool SkipLargeFile(const QString& file, qint64 size)
{
    // With warnings turned off, the stored skip choice decides without asking.
    if (!CorePreferences::GetPrefsBoolValue(PreferenceKeys::WarnLargeXML))
        return CorePreferences::GetPrefsBoolValue(PreferenceKeys::SkipLargeXML);
    const LargeXMLQuestion::Answer answer = LargeXMLQuestion::Ask(
        QFileInfo(file).fileName(), FolderItemExtension::FormatFileSize(static_cast<double>(size), 0));
    // With no hook installed, Ask gives a default Answer: StillLoad is false, so the file is
    // skipped, and nothing is remembered.
    const bool skip = !answer.StillLoad;
    // Turning the warning off sends later calls through the branch above with this choice, so the
    // user is not asked again.
    if (answer.RememberDecision) {
        CorePreferences::SetPrefsValue(PreferenceKeys::WarnLargeXML, false, false);
        CorePreferences::SetPrefsValue(PreferenceKeys::SkipLargeXML, skip, false);
    }
    return skip;
}

// The line is shown as the error code; it is 0 for failures found before parsing.
void ReportUnreadableFile(const QString& name, qint64 line, bool showErrors)
{
    if (!showErrors)
        return;
    const QString eol = GlobalMethods::EndOfLine();
    GlobalMethods::MsgBoxVLX(QStringLiteral("The file \"") + name + QStringLiteral("\" could not be read.") + eol + eol
            + QStringLiteral("The current user may not have permissions to read this file, or the "
                             "XML syntax could be invalid. Defaults will be used if applicable.")
            + eol + eol + QStringLiteral("Error Code:") + QString::number(line),
        false, true);
}

// The document's bytes are always UTF-8, so a declaration that names another
// encoding is rewritten to name UTF-8 (on a copy; the caller's document stays).
QByteArray WithDeclaration(const QDomDocument& document)
{
    const QDomNode first = document.firstChild();
    // A document without a leading xml declaration gets one naming UTF-8 put in front of its
    // bytes.
    if (!(first.isProcessingInstruction() && first.nodeName() == QLatin1String("xml"))) {
        QByteArray bytes = document.toByteArray(2);
        bytes.prepend("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
        return bytes;
    }
    // Captures the quoted value in either quote style; for version="1.0" encoding='latin1' the
    // group is 'latin1', and the name, with its quotes cut off, is latin1.
    static const QRegularExpression encoding(QStringLiteral("encoding\\s*=\\s*(\"[^\"]*\"|'[^']*')"));
    const QString declaration = first.nodeValue();
    const QRegularExpressionMatch match = encoding.match(declaration);
    if (!match.hasMatch())
        return document.toByteArray(2);
    const QString named = match.captured(1).mid(1, match.captured(1).size() - 2);
    if (named.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0)
        return document.toByteArray(2);
    // A deep clone is edited, so the caller's document keeps its own declaration.
    QDomDocument copy = document.cloneNode(true).toDocument();
    QString rewritten = declaration;
    // Only the matched text is replaced: encoding='latin1' becomes encoding="UTF-8", and the
    // version and any other part stay as they were.
    rewritten.replace(match.capturedStart(0), match.capturedLength(0), QStringLiteral("encoding=\"UTF-8\""));
    copy.replaceChild(copy.createProcessingInstruction(QStringLiteral("xml"), rewritten), copy.firstChild());
    return copy.toByteArray(2);
}

// The document's bytes as the parser reads them, block by block: each read
// counts what was parsed and fails once a stop is asked for.
class ControlledBuffer : public QBuffer
{
public:
    explicit ControlledBuffer(LoadControl& control)
        : mControl(control)
    {
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        // Returning -1 makes the parser see a read error, so setContent fails and the load ends at
        // this block.
        if (mControl.Stop.load())
            return -1;
        const qint64 read = QBuffer::readData(data, maxSize);
        // BytesParsed adds up over every block, to be read against BytesTotal.
        if (read > 0)
            mControl.BytesParsed.fetch_add(read);
        return read;
    }

private:
    LoadControl& mControl;
};

// What LoadXMLFile does, the large-file decision and the stop given.
XMLData Load(
    const QString& file, bool showErrors, const std::function<bool(qint64)>& mayLoadLarge, LoadControl* control)
{
    QFile stream;
    const FolderItemExtension::OpenedFile opened = FolderItemExtension::OpenRegularFileVLX(file, stream);
    if (opened == FolderItemExtension::OpenedFile::Missing)
        return XMLData();
    const QString name = QFileInfo(file).fileName();
    if (opened == FolderItemExtension::OpenedFile::NotRegular)
        DebugLog::Write(QStringLiteral("The XML file \"%1\" was not read: it is not a regular file.").arg(name));
    // Any outcome other than a regular file is reported here, with error code 0.
    if (opened != FolderItemExtension::OpenedFile::Regular) {
        ReportUnreadableFile(name, 0, showErrors);
        return XMLData();
    }
    // The size of the file that was opened, not of whatever the name means now.
    if (stream.size() > LargeXMLThreshold && !mayLoadLarge(stream.size()))
        return XMLData();
    const auto stopped = [control] { return control != nullptr && control->Stop.load(); };
    if (control != nullptr)
        control->BytesTotal.store(stream.size());

    QByteArray bytes;
    if (!FolderItemExtension::ReadToEndVLX(stream, bytes)) {
        ReportUnreadableFile(name, 0, showErrors);
        return XMLData();
    }
    // The file is closed before the checks and the parse, which work only on the bytes held in
    // memory.
    stream.close();
    if (stopped())
        return XMLData();
    // The shape is checked before the DOM is built. A document past a limit is logged with its
    // reason and line, and that line becomes the error code.
    if (const std::optional<XMLDocumentLimits::Excess> excess = XMLDocumentLimits::FindExcess(bytes)) {
        DebugLog::Write(QStringLiteral("The XML file \"%1\" was not read: %2 (line %3).")
                            .arg(name, excess->Reason, QString::number(excess->Line)));
        ReportUnreadableFile(name, excess->Line, showErrors);
        return XMLData();
    }

    if (stopped())
        return XMLData();

    QDomDocument document;
    QString error;
    int line = 0;
    int column = 0;
    bool parsed = false;
    // Without a control the parser reads the array directly; with one, it reads through
    // ControlledBuffer so that Stop is seen at each block.
    if (control == nullptr) {
        parsed = document.setContent(bytes, false, &error, &line, &column);
    } else {
        ControlledBuffer buffer(*control);
        buffer.setData(bytes);
        // If the buffer cannot open, setContent is not called and parsed stays false.
        parsed = buffer.open(QIODevice::ReadOnly) && document.setContent(&buffer, false, &error, &line, &column);
    }
    // Checked before the parse result, so a load stopped mid-parse gives an empty view instead of
    // being reported as a malformed file.
    if (stopped())
        return XMLData();
    if (!parsed) {
        ReportUnreadableFile(name, line, showErrors);
        return XMLData();
    }
    const QDomElement root = document.documentElement();
    return root.isNull() ? XMLData() : XMLData(root);
}

} // namespace

XMLData LoadXMLFile(const QString& file, bool showErrors)
{
    // The large-file decision asks on this thread; with no control the load cannot be stopped and
    // nothing is counted.
    return Load(
        file, showErrors, [&file](qint64 size) { return !SkipLargeFile(file, size); }, nullptr);
}

bool MayLoadLargeFile(const QString& file)
{
    QFile stream;
    if (FolderItemExtension::OpenRegularFileVLX(file, stream) != FolderItemExtension::OpenedFile::Regular)
        return true; // the load itself finds and reports what is wrong
    // Uses the same threshold as Load: a file of 50,000,000 bytes loads without asking, while one
    // of 50,000,001 bytes asks.
    return stream.size() <= LargeXMLThreshold || !SkipLargeFile(file, stream.size());
}

XMLData LoadXMLFile(const QString& file, LoadControl& control)
{
    // No question can be asked here, so the choice made beforehand in LargeFileAllowed decides; a
    // refusal is logged with the size in bytes.
    const auto mayLoadLarge = [&](qint64 size) {
        if (!control.LargeFileAllowed) {
            DebugLog::Write(QStringLiteral("The XML file \"%1\" is over 50 MB in size (%2) and was not read.")
                                .arg(QFileInfo(file).fileName(), QString::number(size)));
        }
        return control.LargeFileAllowed;
    };
    return Load(file, false, mayLoadLarge, &control);
}

XMLData LoadXMLStr(const QString& text, bool showErrors)
{
    if (text.isEmpty())
        return XMLData();
    QDomDocument document;
    QString error;
    int line = 0;
    int column = 0;
    // The text overload of the limit check is used. A document past a limit skips setContent
    // through the || below, and the limit's line becomes the error code.
    const std::optional<XMLDocumentLimits::Excess> excess = XMLDocumentLimits::FindExcess(text);
    if (excess) {
        line = static_cast<int>(excess->Line);
        DebugLog::Write(
            QStringLiteral("An XML text was not read: %1 (line %2).").arg(excess->Reason, QString::number(line)));
    }
    if (excess || !document.setContent(text, false, &error, &line, &column)) {
        if (showErrors) {
            const QString eol = GlobalMethods::EndOfLine();
            GlobalMethods::MsgBoxVLX(QStringLiteral("The string could not be parsed as XML.") + eol + eol
                    + QStringLiteral("Defaults will be used if applicable.") + eol + eol + QStringLiteral("Error Code:")
                    + QString::number(line),
                false, true);
        }
        return XMLData();
    }
    const QDomElement root = document.documentElement();
    return root.isNull() ? XMLData() : XMLData(root);
}

bool ApplyXMLFile(const QDomDocument& document, const QString& destination, bool silent, const QString& typeCode,
    const QString& creatorCode)
{
    // The codes are ignored, and the write is not held within any folder.
    Q_UNUSED(typeCode)
    Q_UNUSED(creatorCode)
    return ApplyXMLFileWithin(document, destination, QString(), silent);
}

bool ApplyXMLFileWithin(const QDomDocument& document, const QString& destination, const QString& within, bool silent)
{
    if (destination.isEmpty())
        return false;
    const QString eol = GlobalMethods::EndOfLine();
    const QString quoted = QLatin1Char('"') + QFileInfo(destination).fileName() + QLatin1Char('"');
    const QString inform = eol + eol + QStringLiteral("Please inform Velmora Software of this error.");
    if (document.isNull()) {
        ReportXMLSaveFailure(quoted + QStringLiteral(" to be saved as the source XML was null.") + inform, silent);
        return false;
    }

    // The bytes come from WithDeclaration, so any encoding that the declaration names is UTF-8.
    const FolderItemExtension::ReplaceOutcome outcome =
        FolderItemExtension::ReplaceFileVLX(destination, WithDeclaration(document), within);
    if (!outcome.Succeeded()) {
        ReportXMLSaveFailure(FolderItemExtension::ReplaceFailureMessageVLX(outcome), silent);
        return false;
    }
    return true;
}

void SetString(QDomNode& node, const QString& name, const QString& value, bool urlEncode)
{
    // The node may be the document itself; otherwise the new nodes are created by the document
    // that owns it.
    QDomDocument document = node.isDocument() ? node.toDocument() : node.ownerDocument();
    QDomElement element = document.createElement(name);
    QDomText text = document.createTextNode(QString());
    // Percent-encoding works on the UTF-8 bytes and gives only ASCII, so fromLatin1 loses nothing:
    // "a b" becomes "a%20b".
    text.setData(urlEncode ? QString::fromLatin1(QUrl::toPercentEncoding(value)) : value);
    element.appendChild(text);
    node.appendChild(element);
}

QString NiceDateVLX(const QDateTime& date, bool shortTime)
{
    const QLocale locale = QLocale::system();
    QString dateFormat = locale.dateFormat(QLocale::LongFormat);
    // Four-letter month and weekday patterns become the abbreviated ones: "dddd, MMMM d, yyyy"
    // becomes "ddd, MMM d, yyyy".
    dateFormat.replace(QLatin1String("MMMM"), QLatin1String("MMM"));
    dateFormat.replace(QLatin1String("dddd"), QLatin1String("ddd"));
    // The date and time are shown in local time, whatever zone the value carries.
    const QDateTime local = date.toLocalTime();
    return locale.toString(local.date(), dateFormat) + QLatin1Char(' ')
        + locale.toString(local.time(), shortTime ? QLocale::ShortFormat : QLocale::LongFormat);
}

} // namespace XMLExtension
