/*
 * Builds the view of a report body: an explanation line, a stack holding two read-only fixed-width
 * text areas, and a row with the exact-bytes check box and Close. SetReportBody fills both areas
 * from one body, the check box picks which of them is visible, and Close closes the window.
 */
#include "bugreport/wndReportContents.h"

#include "bugreport/ReportBodyReading.h"
#include "ui/windows/UniversalWidgetExtension.h"

#include <QtGui/QFontDatabase>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>

wndReportContents::wndReportContents(QWidget* parent)
    : WindowVLX(parent)
{
    setObjectName(QStringLiteral("wndReportContents"));
    // A sheet with no minimize or maximize box, kept out of the window menu.
    SetFrameType(FrameTypeVLX::Sheet);
    SetHasMinimizeBoxVLX(false);
    SetHasMaximizeBoxVLX(false);
    IncludeInWindowMenu = false;
    setWindowTitle(QStringLiteral("Report Contents"));
    setMinimumSize(360, 240);
    resize(500, 420);

    auto* content = new QWidget(this);
    setCentralWidget(content);
    auto* column = new QVBoxLayout(content);
    // The layout grows with the window down to the 360 by 240 minimum; the text stack takes all
    // the extra height because of its stretch factor of 1.
    column->setContentsMargins(20, 14, 20, 20);
    column->setSpacing(10);

    auto* explanation = new QLabel(QStringLiteral("This is the whole report that Submit Report sends: each field's "
                                                  "name, then what it holds."),
        content);
    explanation->setObjectName(QStringLiteral("lblExplanation"));
    explanation->setTextFormat(Qt::PlainText);
    explanation->setWordWrap(true);
    explanation->setFont(UniversalExtension::SmallSystemFontVLX());
    column->addWidget(explanation);

    // The readable area is added first, so it is index 0 and shows while the check box is
    // unticked.
    mTexts = new QStackedWidget(content);
    mReport = MakeTextArea(mTexts, "txtReport");
    mReport->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    mReportBytes = MakeTextArea(mTexts, "txtReportBytes");
    // The body is one long line.
    mReportBytes->setWordWrapMode(QTextOption::WrapAnywhere);
    mTexts->addWidget(mReport);
    mTexts->addWidget(mReportBytes);
    column->addWidget(mTexts, 1);

    auto* buttons = new QHBoxLayout();
    mExactBytes = new QCheckBox(QStringLiteral("Show the exact bytes sent"), content);
    mExactBytes->setObjectName(QStringLiteral("chkExactBytes"));
    mExactBytes->setFont(UniversalExtension::SmallSystemFontVLX());
    buttons->addWidget(mExactBytes);
    buttons->addStretch(1);
    mClose = new QPushButton(QStringLiteral("Close"), content);
    mClose->setObjectName(QStringLiteral("btnClose"));
    mClose->setMinimumWidth(80);
    buttons->addWidget(mClose);
    column->addLayout(buttons);
    // Close is both the default button and the cancel button, so either key closes the view.
    SetDefaultButtonVLX(mClose);
    SetCancelButtonVLX(mClose);
    connect(mClose, &QPushButton::clicked, this, &QWidget::close);
    // Toggling only swaps which area is current; both keep their text, so switching back and forth
    // needs no refill.
    connect(mExactBytes, &QCheckBox::toggled, this,
        [this](bool exact) { mTexts->setCurrentWidget(exact ? mReportBytes : mReport); });
}

QPlainTextEdit* wndReportContents::MakeTextArea(QWidget* parent, const char* name)
{
    auto* area = new QPlainTextEdit(parent);
    area->setObjectName(QLatin1String(name));
    area->setReadOnly(true);
    area->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The system's fixed-width font keeps both the field lines and the raw bytes aligned in
    // columns.
    area->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    area->setTabChangesFocus(true);
    return area;
}

void wndReportContents::SetReportBody(const QByteArray& body)
{
    // The readable area gets the body through ReportBodyReading::Readable, and the exact area gets
    // it decoded as UTF-8 with nothing else changed. A second call replaces both texts.
    mReport->setPlainText(ReportBodyReading::Readable(body));
    mReportBytes->setPlainText(QString::fromUtf8(body));
}
