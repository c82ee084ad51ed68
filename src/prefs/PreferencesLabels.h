#pragma once

#include <QtWidgets/QLabel>

// The two label arrays of the Preferences panes: help texts under check boxes
// (small system font, several lines) and right-aligned field captions. A
// member knows its index in its array.
class lblSmallInfo : public QLabel
{
    Q_OBJECT

public:
    lblSmallInfo(int index, const QString& text, QWidget* parent);

    const int Index;
};

class lblBigInfo : public QLabel
{
    Q_OBJECT

public:
    lblBigInfo(int index, const QString& text, QWidget* parent);

    const int Index;
};
