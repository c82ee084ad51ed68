// Build-time tool: renders the program's SVG artwork into the 1x and 2x image
// files of the Resources folder and writes "ResourceInventory.txt".
//
//   cantrelo_artwork <manifest> <output folder> [--contact-sheet <png>]
//
// The manifest holds one statement per line (a line starting with "#" is a
// comment):
//   set NAME KEY=VALUE ...            a named group of variables
//   image NAME W H EXT1X EXT2X TEMPLATE [use=GROUP,...] [KEY=VALUE ...]
//   inventory ENTRY                   an extra line of the inventory
// A template is an SVG file with a viewBox of 0 0 W H in which every @KEY@ is
// replaced by its variable (groups first, in order, then the line's own
// values; a value may refer to other variables). A value "file:PATH" is the
// content of that file, so shared shapes are written once.
#include <QtCore/QCommandLineParser>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QRegularExpression>
#include <QtCore/QSaveFile>
#include <QtCore/QTextStream>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QImageWriter>
#include <QtGui/QPainter>
#include <QtSvg/QSvgRenderer>

#include <cstdio>
#include <optional>

namespace {

using Variables = QHash<QString, QString>;

// One image statement. variables starts with W and H from the size tokens, then takes group values
// and the line's own pairs in token order, a later key replacing an earlier one; a W= or H= among
// them changes the template text but not width or height. line is the 1-based manifest line used
// in errors.
struct ImageSpec
{
    QString name;
    int width = 0;
    int height = 0;
    QString ext1x;
    QString ext2x;
    QString templatePath;
    Variables variables;
    int line = 0;
};

// images keeps manifest order, which fixes the order of the files in the inventory and of the
// pictures on the contact sheet; inventory holds the extra entries, written after every image
// file.
struct Manifest
{
    QList<ImageSpec> images;
    QStringList inventory;
};

// Only reports the error; each caller returns its own failure, which main turns into a nonzero
// exit status.
void Fail(const QString& message)
{
    std::fprintf(stderr, "cantrelo_artwork: %s\n", qPrintable(message));
}

// Splits a line at blanks; a double-quoted stretch stays one token.
QStringList Tokenize(const QString& line)
{
    QStringList tokens;
    QString current;
    // quoted flips at each double quote, so a quote may open or close mid-token: a"b c"d gives the
    // single token "ab cd", and an unclosed quote runs to the end of the line.
    bool quoted = false;
    // any records that a token has begun even when it holds no characters, so "" yields an empty
    // token instead of nothing.
    bool any = false;
    for (const QChar c : line) {
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            any = true;
        } else if (c.isSpace() && !quoted) {
            if (any)
                tokens << current;
            current.clear();
            any = false;
        } else {
            current += c;
            any = true;
        }
    }
    if (any)
        tokens << current;
    return tokens;
}

bool ReadText(const QString& path, QString& text)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    text = QString::fromUtf8(file.readAll());
    return true;
}

// Parses KEY=VALUE pairs into the variables; "file:" values are read in.
bool ParseAssignments(const QStringList& tokens, qsizetype from, const QDir& base,
    const QHash<QString, Variables>& groups, Variables& into, QString& error)
{
    for (qsizetype i = from; i < tokens.size(); ++i) {
        const qsizetype eq = tokens[i].indexOf(QLatin1Char('='));
        // eq is -1 without an "=" and 0 for an empty key; both are rejected.
        if (eq <= 0) {
            error = QStringLiteral("expected KEY=VALUE, got \"%1\"").arg(tokens[i]);
            return false;
        }
        const QString key = tokens[i].left(eq);
        QString value = tokens[i].mid(eq + 1);
        // use= can only copy groups from earlier lines, since groups grows as the manifest is
        // read. A pair before the use= is overwritten by a group holding the same key, and a pair
        // after it wins.
        if (key == QLatin1String("use")) {
            for (const QString& group : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                if (!groups.contains(group)) {
                    error = QStringLiteral("unknown group \"%1\"").arg(group);
                    return false;
                }
                const Variables& values = groups[group];
                for (auto it = values.cbegin(); it != values.cend(); ++it)
                    into.insert(it.key(), it.value());
            }
            continue;
        }
        if (value.startsWith(QLatin1String("file:"))) {
            // The path is relative to the manifest's folder. The file's content becomes the value
            // as it is, and any @KEY@ inside it is expanded later by Expand.
            const QString path = base.filePath(value.mid(5));
            if (!ReadText(path, value)) {
                error = QStringLiteral("cannot read \"%1\"").arg(path);
                return false;
            }
        }
        into.insert(key, value);
    }
    return true;
}

std::optional<Manifest> ReadManifest(const QString& path)
{
    QString text;
    if (!ReadText(path, text)) {
        Fail(QStringLiteral("cannot read the manifest %1").arg(path));
        return std::nullopt;
    }
    const QDir base = QFileInfo(path).absoluteDir();
    QHash<QString, Variables> groups;
    Manifest manifest;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString& line = lines[n];
        // Trimmed, so an indented "#" line is a comment too; a "#" after a statement is not a
        // comment and becomes tokens of that statement.
        if (line.trimmed().startsWith(QLatin1Char('#')))
            continue;
        const QStringList tokens = Tokenize(line);
        if (tokens.isEmpty())
            continue;
        QString error;
        const QString& verb = tokens[0];
        // The first bad statement stops the whole read: every failing branch falls through to the
        // single Fail below with path:line and the error, and no part of the manifest is used.
        if (verb == QLatin1String("set") && tokens.size() >= 2) {
            Variables values;
            if (ParseAssignments(tokens, 2, base, groups, values, error)) {
                // A set with no pairs makes an empty group; a name set twice keeps only its later
                // values for later use= references.
                groups.insert(tokens[1], values);
                continue;
            }
        } else if (verb == QLatin1String("inventory") && tokens.size() == 2) {
            manifest.inventory << tokens[1];
            continue;
        } else if (verb == QLatin1String("image") && tokens.size() >= 7) {
            ImageSpec image;
            image.name = tokens[1];
            // toInt gives 0 for a non-number, which the size check below reports as "bad size".
            image.width = tokens[2].toInt();
            image.height = tokens[3].toInt();
            image.ext1x = tokens[4];
            image.ext2x = tokens[5];
            image.templatePath = base.filePath(tokens[6]);
            image.line = int(n + 1);
            image.variables.insert(QStringLiteral("W"), tokens[2]);
            image.variables.insert(QStringLiteral("H"), tokens[3]);
            if (image.width <= 0 || image.height <= 0)
                error = QStringLiteral("bad size");
            else if (ParseAssignments(tokens, 7, base, groups, image.variables, error)) {
                manifest.images << image;
                continue;
            }
        } else {
            error = QStringLiteral("unknown statement");
        }
        Fail(QStringLiteral("%1:%2: %3").arg(path).arg(n + 1).arg(error));
        return std::nullopt;
    }
    return manifest;
}

// Replaces every @KEY@ until none is left; an unknown key is an error.
std::optional<QByteArray> Expand(const ImageSpec& image)
{
    QString svg;
    if (!ReadText(image.templatePath, svg)) {
        Fail(QStringLiteral("%1: cannot read %2").arg(image.name, image.templatePath));
        return std::nullopt;
    }
    // Only an uppercase letter followed by uppercase letters, digits or underscores counts as a
    // key, so @lower@ or a lone @ stays in the SVG untouched.
    static const QRegularExpression token(QStringLiteral("@([A-Z][A-Z0-9_]*)@"));
    // Each pass replaces every @KEY@ in the current text, and keys that the values bring in are
    // handled by the next pass. With A=@B@ and B=x, pass 0 turns @A@ into @B@, pass 1 turns it
    // into x, and pass 2 finds none and returns. At most nine replacing passes are allowed, so
    // X=@X@ ends in the error below.
    for (int pass = 0; pass < 10; ++pass) {
        QString out;
        qsizetype last = 0;
        bool replaced = false;
        auto it = token.globalMatch(svg);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            const QString key = m.captured(1);
            // An unknown key fails at once, even when the other keys of the same pass are known.
            if (!image.variables.contains(key)) {
                Fail(QStringLiteral("%1: no value for @%2@").arg(image.name, key));
                return std::nullopt;
            }
            out += QStringView(svg).mid(last, m.capturedStart() - last);
            out += image.variables.value(key);
            last = m.capturedEnd();
            replaced = true;
        }
        if (!replaced)
            return svg.toUtf8();
        out += QStringView(svg).mid(last);
        svg = out;
    }
    Fail(QStringLiteral("%1: variables refer to each other without end").arg(image.name));
    return std::nullopt;
}

QImage Render(QSvgRenderer& renderer, int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The renderer maps the SVG's viewBox onto the whole target rectangle, so the same template
    // fills both the 1x size and the doubled 2x size.
    renderer.render(&painter, QRectF(0, 0, width, height));
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

bool Save(const QImage& image, const QString& path, const QString& extension)
{
    // The format comes from the extension argument, not from the file name's suffix.
    QImageWriter writer(path, extension.toLatin1());
    if (extension == QLatin1String("tiff"))
        writer.setCompression(1); // LZW
    if (!writer.write(image)) {
        Fail(QStringLiteral("cannot write %1: %2").arg(path, writer.errorString()));
        return false;
    }
    return true;
}

void DrawContactSheet(const QList<std::pair<QString, QImage>>& pictures, const QString& path)
{
    const int columns = 6;
    const int cell = 420;
    // The row count rounds up: 13 pictures need (13 + 5) / 6 = 3 rows. Pictures arrive in 1x/2x
    // pairs starting at even indexes, and six is even, so each pair shares a row.
    const int rows = int((pictures.size() + columns - 1) / columns);
    QImage sheet(columns * cell, rows * cell, QImage::Format_ARGB32);
    sheet.fill(QColor(0x20, 0x22, 0x28));
    QPainter p(&sheet);
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        const QRect box(int(i % columns) * cell, int(i / columns) * cell, cell, cell);
        p.fillRect(box.adjusted(4, 4, -4, -4), (i / columns) % 2 ? QColor(0x08, 0x08, 0x0A) : QColor(0x30, 0x33, 0x3B));
        // Large pictures shrink to fit; small ones grow by whole steps, pixels kept.
        const QImage& image = pictures[i].second;
        QImage shown = image;
        // Cells leave 20 px across and 40 px down for margins and the label. A 32x32 icon gets
        // zoom min(160/32, 160/32) = 5 and is shown at 160x160 with nearest-neighbour scaling.
        if (image.width() > cell - 20 || image.height() > cell - 40)
            shown = image.scaled(cell - 20, cell - 40, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        else if (const int zoom = qMin(160 / image.width(), 160 / image.height()); zoom > 1)
            shown = image.scaled(image.size() * zoom, Qt::KeepAspectRatio, Qt::FastTransformation);
        p.drawImage(box.left() + (cell - shown.width()) / 2, box.top() + 8, shown);
        p.setPen(Qt::white);
        p.drawText(box.adjusted(6, 0, -6, -6), Qt::AlignBottom | Qt::AlignHCenter,
            QStringLiteral("%1 (%2x%3)").arg(pictures[i].first).arg(image.width()).arg(image.height()));
    }
    p.end();
    sheet.save(path);
}

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform lets the tool run without a display unless the caller has chosen a
    // platform; a QGuiApplication is still needed for painting text.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("manifest"), QStringLiteral("artwork manifest"));
    parser.addPositionalArgument(QStringLiteral("output"), QStringLiteral("Resources folder"));
    parser.addOption({QStringLiteral("contact-sheet"), QStringLiteral("also draw every picture into one PNG"),
        QStringLiteral("png")});
    parser.process(app);
    const QStringList args = parser.positionalArguments();
    if (args.size() != 2) {
        Fail(QStringLiteral("usage: cantrelo_artwork <manifest> <output folder> [--contact-sheet <png>]"));
        return 2;
    }
    const std::optional<Manifest> manifest = ReadManifest(args[0]);
    if (!manifest)
        return 1;
    const QDir out(args[1]);
    if (!QDir().mkpath(out.path())) {
        Fail(QStringLiteral("cannot create %1").arg(out.path()));
        return 1;
    }

    QStringList inventory;
    QList<std::pair<QString, QImage>> pictures;
    // Any failure stops the run at once with status 1; files already rendered stay in the output
    // folder, and the inventory is not rewritten.
    for (const ImageSpec& image : manifest->images) {
        const std::optional<QByteArray> svg = Expand(image);
        if (!svg)
            return 1;
        QSvgRenderer renderer(*svg);
        if (!renderer.isValid()) {
            Fail(QStringLiteral("%1 (line %2): the SVG does not parse").arg(image.name).arg(image.line));
            return 1;
        }
        const QString file1x = image.name + QLatin1Char('.') + image.ext1x;
        const QString file2x = image.name + QStringLiteral("@2x.") + image.ext2x;
        const QImage at1x = Render(renderer, image.width, image.height);
        const QImage at2x = Render(renderer, image.width * 2, image.height * 2);
        if (!Save(at1x, out.filePath(file1x), image.ext1x) || !Save(at2x, out.filePath(file2x), image.ext2x))
            return 1;
        inventory << file1x << file2x;
        pictures.append({file1x, at1x});
        pictures.append({file2x, at2x});
    }
    inventory << manifest->inventory;

    // QSaveFile writes to a temporary file and replaces the inventory only on commit, so a failed
    // write leaves the previous inventory in place.
    QSaveFile list(out.filePath(QStringLiteral("ResourceInventory.txt")));
    if (!list.open(QIODevice::WriteOnly)) {
        Fail(QStringLiteral("cannot write the inventory"));
        return 1;
    }
    // One entry per line, the image files first in manifest order and then the extra entries,
    // ending with a newline.
    list.write(inventory.join(QLatin1Char('\n')).toUtf8() + '\n');
    if (!list.commit()) {
        Fail(QStringLiteral("cannot write the inventory"));
        return 1;
    }

    if (parser.isSet(QStringLiteral("contact-sheet")))
        DrawContactSheet(pictures, parser.value(QStringLiteral("contact-sheet")));
    return 0;
}
