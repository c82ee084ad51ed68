#pragma once

#include "app/Composition.h"
#include "support/CloseAllWindows.h"
#include "support/QuestionAnswers.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

// A program as the start routine leaves it (file type, application object,
// menu bar, bound handlers), over a private bundle folder whose Resources
// hold a complete inventory, with message boxes recorded instead of shown,
// the machine checks passing and the first-run setup completed. Every window
// is closed afterwards and the record uninstalled, so what a test gave it
// (screens, a window frame) does not reach the next test.
class ShellFixture : public ::testing::Test, public CantreloTest::QuestionAnswers
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes services the program's own (as its start routine installs them),
    // but with the fixture's questions, opener, machine checks and bundle
    // folder, and installs them.
    void InstallProgramServices();
    // The fixture's: questions and message boxes answered and recorded, every
    // URL "opened" without a browser, the private bundle folder, the stand-in
    // New Game window; the application object's services and menu lookup as
    // the program's.
    Composition::Services TestServices();

    // Answers modal windows through the record's question service (empty:
    // their own loops again) and installs the record.
    void AnswerModalWindows(WindowVLX::ModalAnswer answer);
    // Installs file panels that take the chooser's answer: a path (chosen in
    // its folder, the panel confirmed), or empty to cancel.
    void AnswerFilePanels(std::function<QString()> chooser);

    // Writes Resources/<name> (folders on the way are made).
    void WriteResource(const QString& name, const QByteArray& content);
    QString ResourcesFolder() const;
    // A trivia-set folder under the temporary folder.
    QString MakeFolder(const QString& relative, bool media, bool setupXml);

    // The installed services: a test replaces one by changing its member and
    // installing the record again (Composition::Install(services)).
    Composition::Services services;
    QTemporaryDir temp;
    // Media warm-ups started; each ends at once, ready, without the module.
    int mediaWarmUps = 0;
};

using CantreloTest::CloseAllWindows;

// A plain window installed as the New Game window, so the shell's tests do
// not depend on the game screens.
WindowVLX* NewStandInGameSetupWindow();
int OpenStandInGameSetupWindows();
