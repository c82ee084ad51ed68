#pragma once

#include "ui/windows/WindowVLX.h"

#include <QtCore/QDate>

class QLabel;

// The About window: the program's icon, name, version, a sentence about the
// game and the copyright notice. At most one is open (the display service
// brings an open one forward); Escape, Close or the close box closes it; it is
// never listed in the Window menu.
class wndAbout : public WindowVLX
{
    Q_OBJECT

public:
    explicit wndAbout(QWidget* parent = nullptr);

    // The copyright notice for the given year (four digits, zero-padded).
    static QString CopyrightText(const QDate& today);

    QWidget* cvsAppIcon = nullptr;
    QLabel* lblAppName = nullptr;
    QLabel* lblAppVersion = nullptr;
    QLabel* lblAppInfo = nullptr;
    QLabel* lblCopyright = nullptr;

protected:
    void Event_Open() override;
    // True when it consumed the key (Escape closes the window).
    bool Event_KeyDown(int key);
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* AddLabel(const char* name, int top, int height, qreal pointSize, bool bold, bool wrap);
    void FitLabelsToTheirTexts();
};
