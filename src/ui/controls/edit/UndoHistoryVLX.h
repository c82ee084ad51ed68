#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// One whole state of an editing control: its plain text and, for a styled
// text area, the styled text and the paragraph alignments in text form.
struct UndoStateVLX
{
    QString text;
    QString styled;
    QString alignments;

    bool operator==(const UndoStateVLX&) const = default;
};

// The undo history of an editing control: whole states, oldest first, at most
// MaxStates of them; recording beyond that drops the oldest. There is no redo:
// stepping back drops the newest state for good.
class UndoHistoryVLX
{
public:
    static constexpr qsizetype MaxStates = 21;

    // Empties the history and keeps the given state as its only one.
    void Reset(const UndoStateVLX& current);
    void Record(const UndoStateVLX& state);

    bool CanStepBack() const { return mStates.size() >= 2; }
    // Drops the newest state and returns the one before it, which is now the
    // newest; nothing when fewer than two states are held.
    std::optional<UndoStateVLX> StepBack();

    qsizetype Count() const { return mStates.size(); }
    const QList<UndoStateVLX>& States() const { return mStates; }

private:
    QList<UndoStateVLX> mStates;
};
