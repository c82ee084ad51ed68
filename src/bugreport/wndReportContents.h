#pragma once

#include "ui/windows/WindowVLX.h"

#include <QtCore/QByteArray>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

// The read-only view of a bug report's whole request body, shown over the
// report form before anything is sent: each field's name and its decoded
// value as lines, and, behind a check box, the body's bytes exactly as they
// are posted (one long line, wrapped anywhere). Shown with ShowWithin; it
// frees itself once closed.
class wndReportContents : public WindowVLX
{
    Q_OBJECT

public:
    explicit wndReportContents(QWidget* parent = nullptr);

    void SetReportBody(const QByteArray& body);

    // The fields as the user reads them.
    QPlainTextEdit* txtReport() const { return mReport; }
    // The bytes as they are posted.
    QPlainTextEdit* txtReportBytes() const { return mReportBytes; }
    QCheckBox* chkExactBytes() const { return mExactBytes; }
    QPushButton* btnClose() const { return mClose; }

private:
    static QPlainTextEdit* MakeTextArea(QWidget* parent, const char* name);

    QStackedWidget* mTexts = nullptr;
    QPlainTextEdit* mReport = nullptr;
    QPlainTextEdit* mReportBytes = nullptr;
    QCheckBox* mExactBytes = nullptr;
    QPushButton* mClose = nullptr;
};
