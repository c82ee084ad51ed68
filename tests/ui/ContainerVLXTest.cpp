/*
 * Checks three things about ContainerVLX: the order of its open and activate signals, that its
 * isActive flag is set before a subclass's handler runs, and that ResetUndo reaches
 * undo-resettable controls at any depth. RecordingPanel logs each signal by name together with the
 * flag's value at that moment. UndoField counts how often its history was reset.
 */
#include "UiTestPrinters.h"
#include "ui/windows/ContainerVLX.h"
#include "ui/windows/UndoResettableVLX.h"
#include "ui/windows/WindowVLX.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>

#include <gtest/gtest.h>

namespace {

class RecordingPanel : public ContainerVLX
{
public:
    QStringList Events;
    // Runs in step with Events: entry i is the isActive value seen when signal i arrived.
    QList<bool> ActiveInHandler;

    explicit RecordingPanel(QWidget* parent = nullptr)
        : ContainerVLX(parent)
    {
        // Each handler goes through Record, so name and flag are always appended together and the
        // two lists stay the same length.
        connect(this, &ContainerVLX::Open, this, [this] { Record("Open"); });
        connect(this, &ContainerVLX::Activate, this, [this] { Record("Activate"); });
        connect(this, &ContainerVLX::Deactivate, this, [this] { Record("Deactivate"); });
        connect(this, &ContainerVLX::Resized, this, [this] { Record("Resized"); });
    }

    void Record(const char* name)
    {
        Events << name;
        ActiveInHandler << isActive;
    }
};

class UndoField : public QLineEdit, public UndoResettableVLX
{
public:
    using QLineEdit::QLineEdit;
    int Resets = 0;
    // The count lets the test tell which controls the reset walk reached.
    void ResetHistory() override { ++Resets; }
};

TEST(ContainerVLXTest, OpenRaisesOpenThenActivate)
{
    WindowVLX window;
    auto* panel = new RecordingPanel;
    window.setCentralWidget(panel);
    EXPECT_FALSE(panel->isActive);
    window.show();
    // Only the first two events are pinned down; later ones, such as Resized, are not checked
    // here.
    EXPECT_EQ(panel->Events.mid(0, 2), (QStringList{"Open", "Activate"}));
    EXPECT_TRUE(panel->isActive);
    EXPECT_EQ(panel->Events.count("Open"), 1);
}

TEST(ContainerVLXTest, ActivationStateIsSetBeforeTheSubclassHears)
{
    RecordingPanel panel;
    panel.show();
    // Clears what show() recorded, so only the direct calls below are checked.
    panel.Events.clear();
    panel.ActiveInHandler.clear();
    panel.Event_Deactivate();
    panel.Event_Activate();
    // A second Activate while already active is still raised; the test expects no filtering of
    // repeats.
    panel.Event_Activate();
    EXPECT_EQ(panel.Events, (QStringList{"Deactivate", "Activate", "Activate"}));
    EXPECT_EQ(panel.ActiveInHandler, (QList<bool>{false, true, true}));
    panel.PerformActivation();
    EXPECT_TRUE(panel.isActive);
}

TEST(ContainerVLXTest, ResetUndoResetsOnlyUndoControls)
{
    WindowVLX window;
    auto* panel = new ContainerVLX(&window);
    auto* first = new UndoField(panel);
    // The field sits under an intermediate plain QWidget, so the reset must reach grandchildren,
    // not only direct children.
    auto* nested = new UndoField(new QWidget(panel));
    // Neither control is an UndoResettableVLX; the walk must pass over them.
    new QLineEdit(panel);
    new QListWidget(panel);
    panel->ResetUndo();
    EXPECT_EQ(first->Resets, 1);
    EXPECT_EQ(nested->Resets, 1);
    // The panel is a child of the window, not its central widget, yet the window-level reset still
    // reaches the field.
    window.ResetUndo();
    EXPECT_EQ(first->Resets, 2);
}

} // namespace
