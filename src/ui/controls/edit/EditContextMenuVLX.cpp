/*
 * Builds the shared contextual menu, maps a chosen item's word back to an edit command and runs it
 * on the target, and wraps the application clipboard. A control calls PopUp with a populate
 * callback, usually Populate, and a choose callback that passes the action's tag or text to
 * RunAction. The words Populate writes must match kActions for a chosen item to resolve to a
 * command.
 */
#include "ui/controls/edit/EditContextMenuVLX.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QMenu>

#include <array>
#include <utility>

namespace EditContextMenuVLX {

namespace {

// These are the action words and also the item texts Populate writes. CommandFromAction compares
// them exactly, so a changed item text has to change here as well.
constexpr std::array<std::pair<const char*, EditCommandVLX>, 8> kActions{{
    {"Undo", EditCommandVLX::EditUndo},
    {"Cut", EditCommandVLX::EditCut},
    {"Copy", EditCommandVLX::EditCopy},
    {"Paste", EditCommandVLX::EditPaste},
    {"Delete", EditCommandVLX::EditClear},
    {"Select All", EditCommandVLX::EditSelectAll},
    {"Start Speaking", EditCommandVLX::SpeechStartSpeaking},
    {"Stop Speaking", EditCommandVLX::SpeechStopSpeaking},
}};

} // namespace

QAction* AppendVLX(QMenu& menu, const QString& text, const QVariant& tag, bool enabled)
{
    QAction* action = menu.addAction(text);
    action->setData(tag);
    action->setEnabled(enabled);
    return action;
}

void Populate(QMenu& menu, const EditAvailabilityVLX& available, bool tagged)
{
    const auto add = [&](QMenu& into, const char* word, bool enabled) {
        const QString text = QString::fromLatin1(word);
        // Untagged items carry an empty string as data, which CommandFromAction maps to no
        // command, so a chooser of such items must use the text.
        AppendVLX(into, text, tagged ? text : QString(), enabled);
    };
    if (available.offersUndo)
        add(menu, "Undo", available.undo);
    menu.addSeparator();
    add(menu, "Cut", available.cut);
    add(menu, "Copy", available.copy);
    add(menu, "Paste", available.paste);
    add(menu, "Delete", available.clear);
    menu.addSeparator();
    add(menu, "Select All", available.selectAll);
    menu.addSeparator();
    // The submenu is owned by menu and goes away with it.
    QMenu* speech = menu.addMenu(QStringLiteral("Speech"));
    add(*speech, "Start Speaking", available.startSpeaking);
    add(*speech, "Stop Speaking", available.stopSpeaking);
}

std::optional<EditCommandVLX> CommandFromAction(const QString& action)
{
    for (const auto& [word, command] : kActions) {
        // The comparison keeps letter case: "delete" gives no command, only "Delete" does.
        if (action == QLatin1StringView(word))
            return command;
    }
    return std::nullopt;
}

void RunAction(EditCommandTargetVLX& target, const QString& action)
{
    if (const auto command = CommandFromAction(action))
        target.RunEditCommand(*command);
}

void PopUp(QWidget& owner, const QPoint& globalPos, const std::function<void(QMenu&)>& populate,
    const std::function<void(QAction*)>& choose)
{
    auto* menu = new QMenu(&owner);
    // The menu is parented to owner and deletes itself on close. Because popup does not block,
    // PopUp returns at once and nobody keeps a pointer to the menu.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    populate(*menu);
    // owner is the connection's context, so choose is not called once owner has been destroyed.
    QObject::connect(menu, &QMenu::triggered, &owner, choose);
    menu->popup(globalPos);
}

bool ClipboardHasText()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // With no clipboard data at all the answer is false.
    return data && data->hasText();
}

QString ClipboardText()
{
    return QGuiApplication::clipboard()->text();
}

void SetClipboardText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

} // namespace EditContextMenuVLX
