#pragma once

#include "files/LargeXMLQuestion.h"
#include "ui/windows/WindowVLX.h"

class QCheckBox;
class QLabel;
class QPushButton;

// The question asked before an XML file of more than 50 MB is loaded: "Yes"
// or "No" (the default), and whether to remember the answer. The caller fills
// in the file's name and size in lblWarning, shows the window with ShowModal
// and then reads StillLoad and RememberDecision.
class wndWarnXMLSize : public WindowVLX
{
    Q_OBJECT

public:
    explicit wndWarnXMLSize(QWidget* parent = nullptr);

    // Asks the question about the file, modally: the name and size text go
    // into lblWarning's placeholders.
    static LargeXMLQuestion::Answer Ask(const QString& fileName, const QString& fileSize);

    bool StillLoad = false;
    bool RememberDecision = false;

    QWidget* cvsAppIcon() const;
    QLabel* lblWarning() const;
    QLabel* lblSmallInfo() const;
    QCheckBox* chkRemember() const;
    QPushButton* btnYes() const;
    QPushButton* btnNo() const;

private:
    void chkRemember_Action();
    void btnYes_Action();
    void btnNo_Action();

    QWidget* mIcon = nullptr;
    QLabel* mWarning = nullptr;
    QLabel* mSmallInfo = nullptr;
    QCheckBox* mRemember = nullptr;
    QPushButton* mYes = nullptr;
    QPushButton* mNo = nullptr;
};
