/*
 * Shows a progress dialog for a worker read only if the read is still going after kDelayMs. One
 * timer first fires once to build the dialog. It is then rewired to refresh the bar every
 * kUpdateMs from the reader's Permille. The reader's Finished, or Cancel, hides the dialog; Cancel
 * also stops the reader and emits Cancelled.
 */
#include "sets/TriviaSetReadProgress.h"

#include "sets/TriviaSetReader.h"

#include <QtCore/QTimer>
#include <QtWidgets/QProgressDialog>

namespace {

constexpr int kUpdateMs = 100;

} // namespace

TriviaSetReadProgress::TriviaSetReadProgress(TriviaSetReader& reader, QWidget* window, const QString& setName)
    : QObject(&reader)
    , mReader(reader)
    , mWindow(window)
    , mSetName(setName)
    , mTimer(new QTimer(this))
{
    mTimer->setSingleShot(true);
    connect(mTimer, &QTimer::timeout, this, &TriviaSetReadProgress::ShowDialog);
    connect(&reader, &TriviaSetReader::Finished, this, &TriviaSetReadProgress::Hide);
    mTimer->start(kDelayMs);
}

TriviaSetReadProgress::~TriviaSetReadProgress()
{
    // QPointer is null once deleteLater has run, so this deletes only a dialog that still exists.
    delete mDialog.data();
}

QProgressDialog* TriviaSetReadProgress::Dialog() const
{
    return mDialog.data();
}

void TriviaSetReadProgress::ShowDialog()
{
    // The read may have finished or been stopped during the delay. The mDialog check keeps a
    // second dialog from being made.
    if (!mReader.IsReading() || mDialog)
        return;
    auto* dialog = new QProgressDialog(mWindow);
    // Window-modal over a window that still exists; application-modal when there is none.
    dialog->setWindowModality(mWindow ? Qt::WindowModal : Qt::ApplicationModal);
    // With these off, reaching 1000 neither closes nor resets the dialog; only Hide removes it.
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    // Zero, because kDelayMs has already waited. The dialog must show at once.
    dialog->setMinimumDuration(0);
    dialog->setRange(0, 1000);
    dialog->setLabelText(tr("Reading the songs of \u201C%1\u201D\u2026").arg(mSetName));
    dialog->setCancelButtonText(tr("Cancel"));
    connect(dialog, &QProgressDialog::canceled, this, &TriviaSetReadProgress::Cancel);
    mDialog = dialog;
    dialog->setValue(mReader.Permille());
    dialog->show();
    // From now on the timer updates the bar.
    disconnect(mTimer, &QTimer::timeout, this, &TriviaSetReadProgress::ShowDialog);
    connect(mTimer, &QTimer::timeout, this, &TriviaSetReadProgress::Update);
    mTimer->setSingleShot(false);
    mTimer->start(kUpdateMs);
}

void TriviaSetReadProgress::Update()
{
    if (mDialog)
        mDialog->setValue(mReader.Permille());
}

void TriviaSetReadProgress::Cancel()
{
    // Stop sets the reader's stopped flag, so its finished handler emits no Finished after a
    // cancel.
    mReader.Stop();
    Hide();
    Q_EMIT Cancelled();
}

void TriviaSetReadProgress::Hide()
{
    mTimer->stop();
    if (mDialog) {
        // Deleted later: this may run inside the dialog's own signal.
        mDialog->hide();
        mDialog->deleteLater();
        mDialog = nullptr;
    }
}
