/*
 * Builds a fixed placeholder window: a bold heading at 1.4 times the default size above a
 * word-wrapped plain-text note, held at the top by a stretch, and centred each time it opens.
 */
#include "app/TemporaryGameSetupWindow.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

TemporaryGameSetupWindow::TemporaryGameSetupWindow(QWidget* parent)
    : WindowVLX(parent)
{
    setObjectName(QStringLiteral("wndGameSetup"));
    setWindowTitle(QStringLiteral("New Game"));
    // The content and its labels are parented to the window, so Qt deletes them with it;
    // setCentralWidget hands the content to the window.
    auto* content = new QWidget(this);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(32, 32, 32, 32);
    auto* heading = new QLabel(QStringLiteral("New Game (temporary)"), content);
    QFont font = heading->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.4);
    heading->setFont(font);
    auto* note = new QLabel(QStringLiteral("This placeholder stands in for the New Game window, which is not part "
                                           "of this version yet. The menus above already work."),
        content);
    note->setWordWrap(true);
    note->setTextFormat(Qt::PlainText);
    layout->addWidget(heading);
    layout->addWidget(note);
    layout->addStretch();
    setCentralWidget(content);
    resize(520, 260);
}

void TemporaryGameSetupWindow::Event_Open()
{
    // The base Event_Open runs before the centring.
    WindowVLX::Event_Open();
    SetWindowCenterVLX();
}
