#include "bugreport/wndReportContents.h"

#include "ui/windows/UniversalWidgetExtension.h"

#include <QtGui/QFontDatabase>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

wndReportContents::wndReportContents(QWidget* parent)
    : WindowVLX(parent)
{
    setObjectName(QStringLiteral("wndReportContents"));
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
    column->setContentsMargins(20, 14, 20, 20);
    column->setSpacing(10);

    mExplanation = new QLabel(QStringLiteral("This is the whole report exactly as Submit Report sends it. Its "
                                             "fields are joined by \"&\"; in their text \"+\" stands for a blank "
                                             "and \"%0A\" for a line break."),
        content);
    mExplanation->setObjectName(QStringLiteral("lblExplanation"));
    mExplanation->setTextFormat(Qt::PlainText);
    mExplanation->setWordWrap(true);
    mExplanation->setFont(UniversalExtension::SmallSystemFontVLX());
    column->addWidget(mExplanation);

    mReport = new QPlainTextEdit(content);
    mReport->setObjectName(QStringLiteral("txtReport"));
    mReport->setReadOnly(true);
    mReport->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    mReport->setWordWrapMode(QTextOption::WrapAnywhere);
    mReport->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    mReport->setTabChangesFocus(true);
    column->addWidget(mReport, 1);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    mClose = new QPushButton(QStringLiteral("Close"), content);
    mClose->setObjectName(QStringLiteral("btnClose"));
    mClose->setMinimumWidth(80);
    buttons->addWidget(mClose);
    column->addLayout(buttons);
    SetDefaultButtonVLX(mClose);
    SetCancelButtonVLX(mClose);
    connect(mClose, &QPushButton::clicked, this, &QWidget::close);
}

void wndReportContents::SetReportBody(const QByteArray& body)
{
    mReport->setPlainText(QString::fromUtf8(body));
}
