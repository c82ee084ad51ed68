#pragma once

#include <QtWidgets/QLabel>

#include <functional>

// The labels of the setup windows. Several labels of one window may share a
// name and be told apart by their index; each such array has a class of its
// own, named after the window and the label.
class SetupIndexedLabel : public QLabel
{
    Q_OBJECT

public:
    SetupIndexedLabel(int index, QWidget* parent);

    const int Index;
};

class wndInitialSetup_lblBigInfo : public SetupIndexedLabel
{
    Q_OBJECT

public:
    using SetupIndexedLabel::SetupIndexedLabel;
};

class wndInitialSetup_lblSmallInfo : public SetupIndexedLabel
{
    Q_OBJECT

public:
    using SetupIndexedLabel::SetupIndexedLabel;
};

class wndAgreementConfirm_lblBigInfo : public SetupIndexedLabel
{
    Q_OBJECT

public:
    using SetupIndexedLabel::SetupIndexedLabel;
};

// A label that answers the mouse: MouseDown gets the press and returns
// whether it wants the release, which then reaches MouseUp wherever the
// mouse was let go.
class SetupMouseLabel : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

    std::function<bool(int x, int y)> MouseDown;
    std::function<void(int x, int y)> MouseUp;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool mWantsMouseUp = false;
};

// Makes a plain-text label: name, place, font and alignment; several lines
// when wrap is set.
template <typename Label, typename... Args>
Label* MakeSetupLabel(QWidget* parent, const QString& name, const QString& text, const QRect& bounds, const QFont& font,
    Qt::Alignment alignment, bool wrap, Args... args)
{
    auto* label = new Label(args..., parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setGeometry(bounds);
    label->setFont(font);
    label->setAlignment(alignment | Qt::AlignTop);
    label->setWordWrap(wrap);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}
