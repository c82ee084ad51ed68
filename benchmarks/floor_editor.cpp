// The floor of the editor's memory after Save: a bare Qt editor of a trivia
// set. It reads the set's "setup.xml" into a table of its six values per song
// (a QStandardItemModel in a QTableView), shows it, writes the file back with
// QXmlStreamWriter through QSaveFile, waits the given milliseconds
// (CANTRELO_BENCH_AFTER_MS) and prints "resident <KiB> <KiB before the save>",
// then quits. Its argument is the set folder.
#include "BenchEnvironment.h"

#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtCore/QXmlStreamReader>
#include <QtCore/QXmlStreamWriter>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QTableView>

#include <cstdio>

namespace {

// This list sets the table's column order, its header labels and the order in which Write emits
// the elements.
const QStringList kFields = {QStringLiteral("Hint1"), QStringLiteral("Hint2"), QStringLiteral("Hint3"),
    QStringLiteral("FileName"), QStringLiteral("Notes"), QStringLiteral("SongName")};

// Streams the file: a song start element creates six empty items, and each child element fills the
// item whose name matches. The closing song tag appends the row. Start elements outside a song,
// such as root and songs, are ignored because the row is empty.
bool Read(const QString& path, QStandardItemModel& model)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader xml(&file);
    QList<QStandardItem*> row;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("song")) {
            row.clear();
            for (int f = 0; f < kFields.size(); ++f)
                row.append(new QStandardItem);
        } else if (xml.isStartElement() && !row.isEmpty()) {
            const qsizetype field = kFields.indexOf(xml.name().toString());
            // readElementText leaves the reader on the child's end element, so that tag never
            // reaches the song end branch. The text is percent-decoded, so "Third%20%26%20last"
            // becomes "Third & last".
            const QString text = QUrl::fromPercentEncoding(xml.readElementText().toUtf8());
            // Unknown element names are still read through, but their text is dropped.
            if (field >= 0)
                row[field]->setText(text);
        } else if (xml.isEndElement() && xml.name() == QLatin1String("song") && !row.isEmpty()) {
            model.appendRow(row);
            row.clear();
        }
    }
    // A well-formed file with no songs also fails, and main then prints "not read".
    return !xml.hasError() && model.rowCount() > 0;
}

bool Write(const QString& path, const QStandardItemModel& model)
{
    // QSaveFile writes to a temporary file and replaces setup.xml only on commit, so a failed save
    // leaves the original untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QXmlStreamWriter xml(&file);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("root"));
    xml.writeStartElement(QStringLiteral("songs"));
    for (int r = 0; r < model.rowCount(); ++r) {
        xml.writeStartElement(QStringLiteral("song"));
        for (int f = 0; f < kFields.size(); ++f)
            xml.writeTextElement(kFields.at(f), QString::fromLatin1(QUrl::toPercentEncoding(model.item(r, f)->text())));
        xml.writeEndElement();
    }
    // Closes the still-open songs and root elements before the document ends.
    xml.writeEndDocument();
    return file.commit();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // Without a set folder argument, exits with status 2 before reading anything.
    if (argc < 2)
        return 2;
    const QString setup = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/setup.xml");
    // Unset means 6000 ms; a value that is set but not a number reads as 0.
    const int afterMs = qEnvironmentVariableIsSet("CANTRELO_BENCH_AFTER_MS")
        ? qEnvironmentVariableIntValue("CANTRELO_BENCH_AFTER_MS")
        : 6000;
    QStandardItemModel model;
    model.setHorizontalHeaderLabels(kFields);
    if (!Read(setup, model)) {
        std::printf("not read\n");
        return 3;
    }
    QMainWindow window;
    auto* table = new QTableView(&window);
    table->setModel(&model);
    window.setCentralWidget(table);
    window.resize(900, 600);
    window.show();
    // A zero-delay timer runs only once the event loop has started, after the window's show has
    // been handled.
    QTimer::singleShot(0, &window, [&] {
        // Sampled before the save, so it can be printed beside the memory figure taken after the
        // wait.
        const qint64 before = BenchEnvironment::ResidentMemoryKiB();
        if (!Write(setup, model)) {
            std::printf("not saved\n");
            std::fflush(stdout);
            // A failed save returns status 3, the same as a failed read.
            QCoreApplication::exit(3);
            return;
        }
        // The wait is counted from the end of the save, not from startup.
        QTimer::singleShot(afterMs, &window, [before] {
            std::printf("resident %lld %lld\n", static_cast<long long>(BenchEnvironment::ResidentMemoryKiB()),
                static_cast<long long>(before));
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
    });
    return QApplication::exec();
}
