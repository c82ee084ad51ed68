#include "ui/controls/edit/EditCommandTargetVLX.h"

#include <QtWidgets/QWidget>

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<EditCommandVLX, const char*>, 8> kNames{{
    {EditCommandVLX::EditUndo, "EditUndo"},
    {EditCommandVLX::EditCut, "EditCut"},
    {EditCommandVLX::EditCopy, "EditCopy"},
    {EditCommandVLX::EditPaste, "EditPaste"},
    {EditCommandVLX::EditClear, "EditClear"},
    {EditCommandVLX::EditSelectAll, "EditSelectAll"},
    {EditCommandVLX::SpeechStartSpeaking, "SpeechStartSpeaking"},
    {EditCommandVLX::SpeechStopSpeaking, "SpeechStopSpeaking"},
}};

} // namespace

QString EditCommandNameVLX(EditCommandVLX command)
{
    for (const auto& [value, name] : kNames) {
        if (value == command)
            return QString::fromLatin1(name);
    }
    return {};
}

std::optional<EditCommandVLX> EditCommandFromNameVLX(QStringView itemName)
{
    for (const auto& [value, name] : kNames) {
        if (itemName == QLatin1StringView(name))
            return value;
    }
    return std::nullopt;
}

bool EditAvailabilityVLX::Enabled(EditCommandVLX command) const
{
    switch (command) {
    case EditCommandVLX::EditUndo: return undo;
    case EditCommandVLX::EditCut: return cut;
    case EditCommandVLX::EditCopy: return copy;
    case EditCommandVLX::EditPaste: return paste;
    case EditCommandVLX::EditClear: return clear;
    case EditCommandVLX::EditSelectAll: return selectAll;
    case EditCommandVLX::SpeechStartSpeaking: return startSpeaking;
    case EditCommandVLX::SpeechStopSpeaking: return stopSpeaking;
    }
    return false;
}

EditCommandTargetVLX::~EditCommandTargetVLX() = default;

bool EditCommandTargetVLX::IsEditCommandEnabled(EditCommandVLX command) const
{
    return CurrentEditAvailability().Enabled(command);
}

EditCommandTargetVLX* EditCommandTargetVLX::ForWidget(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* target = dynamic_cast<EditCommandTargetVLX*>(w))
            return target;
        if (w->isWindow())
            break;
    }
    return nullptr;
}
