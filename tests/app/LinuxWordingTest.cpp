// The program's message tables speak of this system: no text names a
// Mac-only program, folder, framework or key.
#include "core/ErrorCodeHandler.h"
#include "files/FolderItemExtensionErrors.h"
#include "game/GameSetupMessages.h"
#include "sets/MediaImportRules.h"
#include "ui/windows/MenuCommandVLX.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

#include <gtest/gtest.h>

namespace {

// Matched case-insensitively, so any capitalisation of these words fails the test; the " ?" lets
// the system name match with or without a space, and the "[- ]" lets the key names match with a
// hyphen or a space.
const QRegularExpression kMacOnly(
    QStringLiteral("QuickTime|Finder|Mac ?OS|Cocoa|\u2318|Command[- ]key|Option[- ]key|Application Support|Mac Only"),
    QRegularExpression::CaseInsensitiveOption);

// Gathers every text the program's tables can give: each menu row, setup messages 1 through 10,
// the skipped-entries question with an empty argument, the fixed media import messages, and three
// messages for each tested code.
QStringList TableTexts()
{
    QStringList texts;
    for (const MenuCommandRowVLX& row : MenuCommandTableVLX::kRows)
        texts.append(QString::fromUtf8(row.text));
    for (int message = 1; message <= 10; ++message)
        texts.append(GameSetupMessages::Text(GameSetupMessages::Message(message)));
    texts.append(GameSetupMessages::SkippedEntriesQuestion({}));
    texts << MediaImportRules::NoMediaFolderMessage() << MediaImportRules::MediaFolderNotMadeMessage()
          << MediaImportRules::MediaFolderOutsideMessage() << MediaImportRules::NotPlayableMessage()
          << MediaImportRules::NameTakenMessage() << MediaImportRules::NamedBySongMessage()
          << MediaImportRules::CopyMissingMessage();
    // -5000 is tried besides the run from -100 to 200, giving 302 codes; each feeds three message
    // functions, so this loop alone adds 906 texts.
    QList<qint32> codes{-5000};
    for (qint32 code = -100; code <= 200; ++code)
        codes.append(code);
    for (qint32 code : codes) {
        texts.append(ErrorCodeHandler::GetSocketErrorMsg(code));
        texts.append(FolderItemExtension::RetrieveFolderItemErrMsg(code, false));
        texts.append(MediaImportRules::CopyFailedMessage(code));
    }
    return texts;
}

} // namespace

TEST(LinuxWording, NoTableTextNamesAMacOnlyThing)
{
    const QStringList texts = TableTexts();
    // Guards against an empty gathering, which would let the loop below pass without checking
    // anything.
    ASSERT_GT(texts.size(), 100);
    for (const QString& text : texts)
        EXPECT_FALSE(kMacOnly.match(text).hasMatch()) << text.toStdString();
}

TEST(LinuxWording, AnUnplayableFileIsToldWhatPlays)
{
    // An exact comparison, so any rewording of this message must be made here as well.
    EXPECT_EQ(MediaImportRules::NotPlayableMessage(),
        QStringLiteral("Cannot add this file to the trivia set as it cannot be played.\n\nPlease convert this file to "
                       "a media format that plays, for example MP3, AAC, OGG, FLAC or WAV, or choose a different "
                       "file."));
    EXPECT_TRUE(GameSetupMessages::Text(GameSetupMessages::Message::ScreenTooSmall)
                    .endsWith(QStringLiteral("Please increase the resolution and try again.")));
}
