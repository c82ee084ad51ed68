#pragma once

#include <QtWidgets/QWidget>

// Base class of every embedded panel: a group of controls placed in one or
// more windows. It follows the activation of its window (isActive), asks its
// drawn controls and lists to redraw on every change, runs the control-height
// checks when it opens, and raises Open, then Activate, Deactivate, Resizing
// and Resized to its subclass. Open is raised once, just before the panel is
// first shown.
class ContainerVLX : public QWidget
{
    Q_OBJECT

public:
    explicit ContainerVLX(QWidget* parent = nullptr);

    void setVisible(bool visible) override;

    bool isActive = false;

    virtual void ResetUndo();
    virtual void ActivateDeactivate();
    virtual void PerformActivation();

    // Every widget of the panel, in creation order (nested ones included).
    QList<QWidget*> Controls() const;

    // The handlers of the window's activation changes; Qt calls them through
    // ActivationChange, and a window may call them for a panel it hides.
    void Event_Activate();
    void Event_Deactivate();

Q_SIGNALS:
    void Open();
    void Activate();
    void Deactivate();
    void Resizing();
    void Resized();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Event_Open();

    bool mOpened = false;
};
