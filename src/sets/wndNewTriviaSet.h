#pragma once

#include "ui/windows/WindowVLX.h"

class QLabel;
class QPushButton;
class TextFieldUndo;

// The window "Create Trivia Set": it asks for the new set's name and, on
// Create, makes the set in the user's "Trivia Sets" folder, closes, opens the
// set in an editor and has every open New Game window list it. A refusal or
// failure keeps the window open with the name as typed. Not modal; every New
// Trivia Set command opens another one.
class wndNewTriviaSet : public WindowVLX
{
    Q_OBJECT

public:
    explicit wndNewTriviaSet(QWidget* parent = nullptr);

    QWidget* cvsIcon() const { return mIcon; }
    QLabel* lblBigInfo() const { return mBigInfo; }
    QLabel* lblSmallInfo(int index) const;
    TextFieldUndo* txtName() const { return mName; }
    QPushButton* btnCancel() const { return mCancel; }
    QPushButton* btnCreate() const { return mCreate; }

    void btnCreate_Action();
    void btnCancel_Action();

private:
    QWidget* mIcon = nullptr;
    QLabel* mBigInfo = nullptr;
    QLabel* mSmallInfo[2] = {};
    TextFieldUndo* mName = nullptr;
    QPushButton* mCancel = nullptr;
    QPushButton* mCreate = nullptr;
};
