#pragma once

#include "ui/windows/WindowVLX.h"

#include <QtCore/QList>
#include <QtCore/QRect>

class HTMLViewerVLX;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

// Shows one web notice from the maker's server and records the user's
// answer: "Done" adds the notice's number to "WebNoticesAcknowledged",
// "Ignore" to "WebNoticesIgnored"; "Remind Me Later" and the close box store
// nothing, so the notice comes back at the next check. The check box switches
// the whole web-notice check on or off. The filler sets AssigningValues
// while it ticks the box, so that filling writes no preference.
class wndWebNotice : public WindowVLX
{
    Q_OBJECT

public:
    explicit wndWebNotice(QWidget* parent = nullptr);

    bool AssigningValues = false;
    qint32 ThisUUID = 0;

    QWidget* cvsAppIcon() const { return mAppIcon; }
    QPushButton* btnDone() const { return mDone; }
    QPushButton* btnRemindMeLater() const { return mRemindMeLater; }
    QPushButton* btnIgnore() const { return mIgnore; }
    QCheckBox* chkShowAnnouncements() const { return mShowAnnouncements; }
    QLabel* lblBigInfo() const { return mBigInfo; }
    QFrame* Rectangle1() const { return mRectangle; }
    HTMLViewerVLX* htmlMessage() const { return mMessage; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum Edge { Left = 1, Top = 2, Right = 4, Bottom = 8 };
    struct Anchored
    {
        QWidget* control;
        QRect design;
        int edges;
    };

    QWidget* Place(QWidget* control, const QString& name, const QRect& design, int edges);
    void LayoutControls();

    void btnDone_Action();
    void btnIgnore_Action();
    void btnRemindMeLater_Action();
    void chkShowAnnouncements_Action();

    QWidget* mAppIcon = nullptr;
    QPushButton* mDone = nullptr;
    QPushButton* mRemindMeLater = nullptr;
    QPushButton* mIgnore = nullptr;
    QCheckBox* mShowAnnouncements = nullptr;
    QWidget* mContent = nullptr; // what the controls lie on, scrolled on a small screen
    QLabel* mBigInfo = nullptr;
    QFrame* mRectangle = nullptr;
    HTMLViewerVLX* mMessage = nullptr;
    QList<Anchored> mAnchored;
};
