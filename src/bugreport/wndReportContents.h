#pragma once

#include "ui/windows/WindowVLX.h"

#include <QtCore/QByteArray>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The read-only view of a bug report's whole request body, shown over the
// report form before anything is sent: the text is the body's bytes as they
// are posted, in a scrollable plain-text area that wraps anywhere (the body
// is one long line). Shown with ShowWithin; it frees itself once closed.
class wndReportContents : public WindowVLX
{
    Q_OBJECT

public:
    explicit wndReportContents(QWidget* parent = nullptr);

    void SetReportBody(const QByteArray& body);

    QLabel* lblExplanation() const { return mExplanation; }
    QPlainTextEdit* txtReport() const { return mReport; }
    QPushButton* btnClose() const { return mClose; }

private:
    QLabel* mExplanation = nullptr;
    QPlainTextEdit* mReport = nullptr;
    QPushButton* mClose = nullptr;
};
