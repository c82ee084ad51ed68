/*
 * Checks the FolderItemExtension file panels for opening, multiple opening, folder choice and
 * saving, each answered either with chosen names or with a cancel. PanelAnswer installs a panel
 * runner that records the panel's accept label, title and file mode. It then queues a zero-delay
 * timer that selects the names and accepts or rejects, and finally runs the panel modally. The
 * timer therefore fires inside the modal loop.
 */
#include "ui/windows/FilePanels.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QFileDialog>

#include <gtest/gtest.h>

using namespace FolderItemExtension;

namespace {

// Answers every panel: accepts it with the names selected, or cancels it.
struct PanelAnswer
{
    explicit PanelAnswer(QStringList names, bool accept = true)
    {
        // The lambda captures this, so the PanelAnswer must outlive every panel shown while it is
        // installed.
        SetPanelRunner([this, names, accept](QFileDialog& panel) {
            prompt = panel.labelText(QFileDialog::Accept);
            title = panel.windowTitle();
            mode = panel.fileMode();
            // Using the panel as context ties the timer to the panel. Firing at zero delay waits
            // for the modal loop to start.
            QTimer::singleShot(0, &panel, [&panel, names, accept] {
                if (!accept) {
                    panel.reject();
                    return;
                }
                QStringList quoted;
                for (const QString& name : names)
                    quoted << (names.size() > 1 ? QStringLiteral("\"%1\"").arg(name) : name);
                panel.selectFile(quoted.join(QLatin1Char(' ')));
                static_cast<QDialog&>(panel).accept(); // QFileDialog::accept checks the choice
            });
            return RunPanelModally(panel);
        });
    }
    // Clearing the runner lets panels outside this scope run normally.
    ~PanelAnswer() { SetPanelRunner({}); }

    QString prompt;
    QString title;
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
};

} // namespace

TEST(FilePanels, OpenPanelsReturnWhatWasChosenOrNothing)
{
    QTemporaryDir dir;
    for (const char* name : {"a.mp3", "b.mp3"}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        // Opening for writing creates each file empty; the open panel only needs the files to
        // exist.
        file.open(QIODevice::WriteOnly);
    }
    QDir(dir.path()).mkdir(QStringLiteral("set"));
    {
        PanelAnswer answer({QStringLiteral("a.mp3")});
        EXPECT_EQ(GetOpenFileSW(QStringLiteral("Media"), QString(), dir.path(),
                      {{QStringLiteral("Audio"), QStringLiteral(".mp3")}}),
            dir.filePath(QStringLiteral("a.mp3")));
        // Open panels carry the accept label "Choose", and the title is the first argument.
        EXPECT_EQ(answer.prompt, QStringLiteral("Choose"));
        EXPECT_EQ(answer.title, QStringLiteral("Media"));
    }
    {
        PanelAnswer answer({QStringLiteral("a.mp3"), QStringLiteral("b.mp3")});
        // Both chosen names come back as full paths, in the order given.
        EXPECT_EQ(GetOpenMasterDialogVLX(QString(), QString(), dir.path(), false, false, true, false, true, {}),
            QStringList({dir.filePath(QStringLiteral("a.mp3")), dir.filePath(QStringLiteral("b.mp3"))}));
    }
    {
        PanelAnswer answer({QStringLiteral("set")});
        EXPECT_EQ(SelectFolderVLX(QStringLiteral("Open"), QString(), dir.path()), dir.filePath(QStringLiteral("set")));
        // Folder selection runs the panel in Directory mode.
        EXPECT_EQ(answer.mode, QFileDialog::Directory);
    }
    {
        PanelAnswer answer({}, false);
        // A cancelled panel yields an empty string.
        EXPECT_EQ(SelectFolderVLX(QStringLiteral("Open"), QString(), dir.path()), QString());
    }
}

TEST(FilePanels, SavePanelsNameAFileThatNeedNotExist)
{
    QTemporaryDir dir;
    {
        PanelAnswer answer({QStringLiteral("report.txt")});
        // The typed name replaces the suggested one, and the returned file need not exist.
        EXPECT_EQ(GetSaveFileVLX(QString(), QString(), QStringLiteral("Bug Report.txt"), dir.path(), {}),
            dir.filePath(QStringLiteral("report.txt")));
        EXPECT_EQ(answer.prompt, QStringLiteral("Save"));
    }
    {
        PanelAnswer answer({}, false);
        EXPECT_EQ(GetSaveFileVLX(QString(), QString(), QStringLiteral("x.txt"), dir.path(), {}), QString());
    }
}
