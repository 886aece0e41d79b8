// The main of the tests under a real X server: the server comes first, then the application object,
// which shows its windows there (Qt's X11 platform), set up as the program and the window tests are.
// Each test starts the window manager it plays under.
#include "X11Session.h"

#include "support/TestEnvironment.h"
#include "support/TestWatchdog.h"

#include "app/SorvApplication.h"
#include "app/WindowDoors.h"

#include <gmock/gmock.h>

#include <QApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    testenv::setUpProcess();
    X11Session session;
    QString error;
    if (!session.startDisplay(&error)) {
        std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
        return 1;
    }
    X11Session::setCurrent(&session);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    QApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    installProgramLocale();
    installWindowDoors(&WindowDoors::shared());
    ::testing::UnitTest::GetInstance()->listeners().Append(new TestWatchdog(std::chrono::minutes(5)));
    const int status = RUN_ALL_TESTS();
    X11Session::setCurrent(nullptr);
    return status;
}
