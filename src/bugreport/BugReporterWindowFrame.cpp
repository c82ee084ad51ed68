/*
 * Builds the shared frame of both Report a Bug windows around a ccBugReporter form and returns
 * that form. Build sets the title, the buttons, the sizes and fixed sizing, then installs a
 * fixed-size content widget as the central widget and creates the form inside it. It then forwards
 * the window's Close signal to the form's Event_Close and centres the window.
 */
#include "bugreport/BugReporterWindowFrame.h"

#include "bugreport/ccBugReporter.h"
#include "ui/windows/FrontScreenVLX.h"
#include "ui/windows/WindowVLX.h"

#include <QtWidgets/QLayout>

namespace {

constexpr int kMinimumWidth = 454;
constexpr int kMinimumHeight = 444;

} // namespace

namespace BugReporterWindowFrame {

ccBugReporter* Build(WindowVLX& window)
{
    window.setWindowTitle(QStringLiteral("Report a Bug"));
    window.SetHasMinimizeBoxVLX(false);
    window.SetHasMaximizeBoxVLX(false);
    window.setMinimumSize(kMinimumWidth, kMinimumHeight);
    window.resize(ccBugReporter::FormWidth, ccBugReporter::FormHeight);
    window.SetResizeableVLX(false);

    // The content keeps the form's size; a menu bar shown in the window
    // comes on top of it.
    auto* content = new QWidget(&window);
    content->setFixedSize(ccBugReporter::FormWidth, ccBugReporter::FormHeight);
    window.setCentralWidget(content);
    // With SetFixedSize the layout holds the window at its contents' size, so the content widget's
    // fixed size decides the window's size.
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);
    // The form is a child of content, so Qt deletes it with the window; the returned pointer is
    // not the caller's to delete.
    auto* form = new ccBugReporter(content);
    form->setObjectName(QStringLiteral("myBugReporter"));
    form->setGeometry(0, 0, ccBugReporter::FormWidth, ccBugReporter::FormHeight);
    QObject::connect(&window, &WindowVLX::Close, form, &ccBugReporter::Event_Close);
    CentreOnFrontScreenVLX(window, QSize(ccBugReporter::FormWidth, ccBugReporter::FormHeight));
    return form;
}

} // namespace BugReporterWindowFrame
