#pragma once

#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

namespace CantreloTest {

// Points HOME and the XDG folders at a fresh temporary folder for the life of
// the test program, so no test reads or writes the real user's files.
class TestEnvironment
{
public:
    TestEnvironment();
    ~TestEnvironment();

    static QString Root();

private:
    QTemporaryDir mDir;
};

// A folder of the test sources, for fixtures kept beside the tests.
QString SourceDir();

} // namespace CantreloTest
