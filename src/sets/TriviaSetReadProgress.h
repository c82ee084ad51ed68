#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

class QProgressDialog;
class QTimer;
class QWidget;
class TriviaSetReader;

// The progress window of a trivia set read on a worker: shown over the
// window after kDelayMs while the read goes on, with a bar and a Cancel
// button. Cancel stops the read and says so with Cancelled; the window goes
// when the read finishes. It lives as a child of the reader.
class TriviaSetReadProgress : public QObject
{
    Q_OBJECT

public:
    static constexpr int kDelayMs = 500;

    TriviaSetReadProgress(TriviaSetReader& reader, QWidget* window, const QString& setName);
    ~TriviaSetReadProgress() override;

    // The progress window once it shows; null before and after.
    QProgressDialog* Dialog() const;

Q_SIGNALS:
    void Cancelled();

private:
    void ShowDialog();
    void Update();
    void Cancel();
    void Hide();

    TriviaSetReader& mReader;
    QPointer<QWidget> mWindow;
    QString mSetName;
    QPointer<QProgressDialog> mDialog;
    QTimer* mTimer;
};
