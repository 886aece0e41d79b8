// A statement's entry palette under real window managers, moved by the user's own hand: dragged by
// its title bar it stays where it is dropped, and the keys are back in its statement at once
// (Ctrl+N opens the entry window); a plain click on its title bar leaves them there as well, and
// they stay there while the button is held on its background. The headless platform says nothing
// of the mouse or of where the display sends the keys: only a real server and manager do.
#include "X11Session.h"

#include "app/ApplicationDelegate.h"
#include "app/MainMenu.h"
#include "toolkit/host/QtScheduler.h"
#include "toolkit/host/QtScreenInfo.h"
#include "toolkit/host/X11WindowManager.h"
#include "ui/app/ShellLaunch.h"
#include "uisupport/TestUiHost.h"

#include "document/APPLIPARAM.h"
#include "foundation/IAlerts.h"
#include "foundation/localized.h"
#include "model/DOCUMENT.h"
#include "model/ITransactionWindows.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <functional>
#include <memory>
#include <string>

namespace {

// The sample's current account, whose statement has an entry palette.
constexpr long kCompteCourant = 1001;
// Far above what a loaded machine takes: the waits end as soon as what they wait for is there.
constexpr int kWaitMs = 30000;

class Browser : public StdWindowController {
    Q_OBJECT
public:
    Q_INVOKABLE void start() { }
};

// The program's own screen and timers on the real display; the test's modal runs and alerts, so
// that what Ctrl+N opens is seen and closed.
UiHost::Services servicesOnTheDisplay()
{
    UiHost::Services services = testServices();
    services.screen = std::make_unique<QtScreenInfo>();
    services.scheduler = std::make_unique<QtScheduler>();
    return services;
}

class PaletteDragTest : public ::testing::Test {
protected:
    PaletteDragTest()
        : host((APPLIPARAM::disposeAppliParam(), servicesOnTheDisplay()))
        , modal(static_cast<TestModalRunner&>(host.modal()))
        , alerts(static_cast<TestAlertPresenter&>(host.alerts()))
    {
        UiHost::install(&host);
        quietShellParameters();
        delegate = launchDelegate<Browser>();
        menu = std::make_unique<MainMenu>(delegate.get());
        menu->install();
        const QString url = testenv::freshDir(QStringLiteral("palette-drag")) + QStringLiteral("/Famille.svd");
        copyQuietSample(url);
        EXPECT_TRUE(delegate->openSorvFile(url, kFileSystemLocal));
    }
    ~PaletteDragTest() override
    {
        alerts.answers.push_back({localizedDialogue(QStringLiteral("kConfirm_SaveDoc")), kAlertSecondButton});
        delegate->FERMER_DOCUMENT();
        menu.reset();
        endDelegate(delegate);
        UiHost::install(nullptr);
        APPLIPARAM::disposeAppliParam();
    }

    static bool waitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, kWaitMs); }
    static bool xdotool(const QStringList& arguments) { return X11Session::xdotool(arguments); }

    // Qt and the display both give the keys to the window.
    static bool hasTheKeys(QWidget* window)
    {
        return QApplication::activeWindow() == window && X11WindowManager::keyboardWindow().value_or(nullptr) == window;
    }
    // Ctrl+N typed as the user types it: whether the entry window opened.
    bool ctrlNEnters()
    {
        bool entered = false;
        modal.scripts[QStringLiteral("FenEditSaisieController")].push_back([&entered](const ModalRequest& request) {
            entered = true;
            static_cast<StdWindowController*>(request.controller)->perform(QStringLiteral("NON:"));
        });
        EXPECT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+n")}));
        const bool opened = waitFor([&entered] { return entered; });
        modal.scripts.clear();
        return opened;
    }
    // The windows of other programs on the screen and the one with the keys, when it is not ours:
    // what stood in the way of a state a test waited for.
    static std::string inTheWay()
    {
        QList<quint32> ours;
        for (const QWidget* window : QApplication::topLevelWidgets()) {
            if (window->internalWinId())
                ours << quint32(window->internalWinId());
        }
        return X11Session::windowsInTheWay(ours).toStdString();
    }
    static QStringList at(const QPoint& point) { return {QString::number(point.x()), QString::number(point.y())}; }
    static QStringList pressAt(const QPoint& point)
    {
        return QStringList {QStringLiteral("mousemove")} + at(point)
            + QStringList {QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("sleep"),
                           QStringLiteral("0.4")};
    }
    static QStringList release()
    {
        return {QStringLiteral("sleep"), QStringLiteral("0.4"), QStringLiteral("mouseup"), QStringLiteral("1")};
    }
    // Twelve steps from the point, at a hand's pace: the button stays down a while before and after
    // the mouse moves, as long as a user's does, for a manager to take the keys meanwhile; the first
    // step is held a moment, for a manager that starts its move where it first sees the mouse move
    // (fluxbox) rather than where the button went down.
    static QStringList dragBy(const QPoint& from, const QPoint& step)
    {
        QStringList drag = pressAt(from);
        for (int i = 1; i <= 12; ++i)
            drag << QStringLiteral("mousemove") << at(from + step * i) << QStringLiteral("sleep")
                 << (i == 1 ? QStringLiteral("0.3") : QStringLiteral("0.03"));
        return drag + release();
    }
    // A point of the palette's background, clear of its controls: the first of its middle row.
    static QPoint background(const QWidget* palette)
    {
        for (int x = 0; x < palette->width(); ++x)
            if (!palette->childAt(x, palette->height() / 2))
                return palette->mapToGlobal(QPoint(x, palette->height() / 2));
        return palette->mapToGlobal(QPoint());
    }
    // The sample's current account's statement, shown, with its palette shown and framed (its title
    // bar known) beside it, the statement having the keys.
    static bool openStatement(StdWindowController** statement, QWidget** palette)
    {
        *statement = qobject_cast<StdWindowController*>(openCompteWindow(kCompteCourant, true));
        if (!*statement)
            return false;
        StdWindow* window = (*statement)->window();
        return waitFor([&] {
                   *palette = (*statement)->palette() ? (*statement)->palette()->windowIfLoaded() : nullptr;
                   return *palette && (*palette)->isVisible() && (*palette)->windowHandle()->isExposed()
                       && frameOf(*palette).top() < (*palette)->geometry().top() && hasTheKeys(window);
               })
            && cameToRest(*palette, [] { return true; });
    }
    static QRect frameOf(const QWidget* window) { return X11Session::frameOf(quint32(window->winId())); }
    // The window has stopped moving (the manager may place it again, or snap it to the screen's
    // edge, after the program's last word), and then the condition holds.
    static bool cameToRest(const QWidget* window, const std::function<bool()>& condition)
    {
        QRect last;
        return waitFor([&] {
            QTest::qWait(300);
            const bool still = frameOf(window) == last;
            last = frameOf(window);
            return still && condition();
        });
    }
    // What a wait for a statement and its palette found instead.
    static std::string shownState(const StdWindowController* statement, const QWidget* palette)
    {
        const auto titleOf
            = [](const QWidget* window) { return window ? window->windowTitle().toStdString() : std::string("none"); };
        std::string state = "the program's key window: " + titleOf(QApplication::activeWindow())
            + ", the display's: " + titleOf(X11WindowManager::keyboardWindow().value_or(nullptr));
        if (!statement || !palette)
            return state + (statement ? ", no palette" : ", no statement");
        const QRect frame = frameOf(palette);
        return state + ", the palette " + (palette->isVisible() ? "shown" : "hidden")
            + (palette->windowHandle() && palette->windowHandle()->isExposed() ? ", exposed" : ", not exposed")
            + ", its frame at " + std::to_string(frame.x()) + "," + std::to_string(frame.y()) + " "
            + std::to_string(frame.width()) + "x" + std::to_string(frame.height()) + ", its client at "
            + std::to_string(palette->x()) + "," + std::to_string(palette->y()) + " " + inTheWay();
    }
    // A point of the window's title bar, clear of its buttons.
    static QPoint titleBar(const QWidget* window)
    {
        const QRect frame = frameOf(window);
        return {frame.left() + frame.width() / 3, (frame.top() + window->geometry().top()) / 2};
    }

    UiHost host;
    TestModalRunner& modal;
    TestAlertPresenter& alerts;
    std::unique_ptr<ApplicationDelegate> delegate;
    std::unique_ptr<MainMenu> menu;
};

// Shown again as its statement takes the keys back from another window of the program or from
// another desktop, the palette lies where it was dropped: metacity maps a window it withdrew where
// its frame stood, a title bar higher, and fluxbox iconifies the windows of a desktop left. Dragged
// partly off the screen, the statement and its palette stay so: as the display has them.
TEST_F(PaletteDragTest, ShownAgainItComesBackWhereItWasDropped)
{
    X11Session* session = X11Session::current();
    ASSERT_NE(session, nullptr);
    QWidget other;
    other.setWindowTitle(QStringLiteral("Autre"));
    other.resize(300, 200);
    for (const char* manager : {"metacity", "openbox", "fluxbox"}) {
        SCOPED_TRACE(manager);
        ASSERT_TRUE(session->startManager(QString::fromLatin1(manager)))
            << manager << " did not start (scripts/install-deps installs it)";
        other.show();
        StdWindowController* statement = nullptr;
        QWidget* palette = nullptr;
        ASSERT_TRUE(openStatement(&statement, &palette))
            << "the statement and its palette did not appear: " << shownState(statement, palette);
        StdWindow* window = statement->window();
        const QPoint title = titleBar(palette);
        const int placed = palette->y();
        ASSERT_TRUE(xdotool(dragBy(title, QPoint(0, 10))));
        // Not every manager answers the request managerCaughtUp makes (fluxbox), and one may snap the
        // palette to the screen's edge: the palette is awaited where it comes to rest.
        ASSERT_TRUE(cameToRest(palette, [&] { return palette->y() >= placed + 100 && hasTheKeys(window); }))
            << "dropped at " << palette->x() << "," << palette->y() << ", placed at " << placed
            << ", pulled by its title bar from " << title.y() << " to " << title.y() + 120 << " " << inTheWay();
        const QPoint dropped = palette->geometry().topLeft();
        const auto shownAtDropped = [&] {
            return hasTheKeys(window) && palette->isVisible() && palette->windowHandle()->isExposed()
                && palette->geometry().topLeft() == dropped;
        };
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(round);
            ASSERT_TRUE(xdotool({QStringLiteral("windowactivate"), QString::number(other.winId())}));
            EXPECT_TRUE(waitFor([&] { return !palette->isVisible(); })) << "another window has the keys " << inTheWay();
            ASSERT_TRUE(xdotool({QStringLiteral("windowactivate"), QString::number(window->winId())}));
            EXPECT_TRUE(waitFor(shownAtDropped))
                << "back at " << palette->x() << "," << palette->y() << " " << inTheWay();
        }
        ASSERT_TRUE(xdotool({QStringLiteral("set_desktop"), QStringLiteral("1")}));
        EXPECT_TRUE(waitFor([&] { return !palette->isVisible(); })) << "the statement's desktop is left";
        ASSERT_TRUE(xdotool({QStringLiteral("set_desktop"), QStringLiteral("0")}));
        EXPECT_TRUE(waitFor(shownAtDropped)) << "back at " << palette->x() << "," << palette->y();

        ASSERT_TRUE(xdotool(dragBy(titleBar(window), QPoint(25, 15))));
        const auto shown
            = [&] { return hasTheKeys(window) && palette->isVisible() && palette->windowHandle()->isExposed(); };
        ASSERT_TRUE(cameToRest(window, shown) && cameToRest(palette, shown)) << shownState(statement, palette);
        const QRect left = frameOf(window);
        const QRect paletteLeft = frameOf(palette);
        ASSERT_FALSE(window->screen()->geometry().contains(left));
        ASSERT_TRUE(xdotool({QStringLiteral("set_desktop"), QStringLiteral("1")}));
        EXPECT_TRUE(waitFor([&] { return !palette->isVisible(); })) << "the statement's desktop is left";
        ASSERT_TRUE(xdotool({QStringLiteral("set_desktop"), QStringLiteral("0")}));
        EXPECT_TRUE(cameToRest(window, shown) && cameToRest(palette, shown)) << inTheWay();
        EXPECT_EQ(frameOf(window), left);
        EXPECT_EQ(frameOf(palette), paletteLeft) << shownState(statement, palette);
        statement->close();
        other.hide();
    }
    session->stopManager();
}

TEST_F(PaletteDragTest, DraggedByItsTitleBarItStaysWhereDroppedAndTheKeysGoBackToItsStatement)
{
    X11Session* session = X11Session::current();
    ASSERT_NE(session, nullptr);
    for (const char* manager : {"metacity", "openbox"}) {
        SCOPED_TRACE(manager);
        ASSERT_TRUE(session->startManager(QString::fromLatin1(manager)))
            << manager << " did not start (scripts/install-deps installs it)";
        // Where the palette comes to rest: the manager may place it again after the program's word.
        StdWindowController* statement = nullptr;
        QWidget* palette = nullptr;
        ASSERT_TRUE(openStatement(&statement, &palette))
            << "the statement and its palette did not appear: " << shownState(statement, palette);
        StdWindow* window = statement->window();
        const QPoint placed = palette->geometry().topLeft();
        const QPoint title = titleBar(palette);

        ASSERT_TRUE(xdotool(dragBy(title, QPoint(10, 0))));
        ASSERT_TRUE(X11Session::managerCaughtUp());
        EXPECT_TRUE(waitFor([&] { return palette->geometry().topLeft() == placed + QPoint(120, 0); }))
            << "dropped at " << palette->x() << "," << palette->y();
        EXPECT_TRUE(waitFor([&] { return hasTheKeys(window); })) << "the keys are not back in the statement";
        EXPECT_TRUE(palette->isVisible() && palette->windowHandle()->isExposed());
        EXPECT_TRUE(ctrlNEnters()) << "Ctrl+N after the drag";

        const QPoint dropped = palette->geometry().topLeft();
        ASSERT_TRUE(xdotool(pressAt(titleBar(palette)) + release()));
        ASSERT_TRUE(X11Session::managerCaughtUp());
        EXPECT_TRUE(waitFor([&] { return hasTheKeys(window); })) << "the keys are not back in the statement";
        EXPECT_TRUE(palette->isVisible() && palette->windowHandle()->isExposed());
        EXPECT_EQ(palette->geometry().topLeft(), dropped);
        EXPECT_TRUE(ctrlNEnters()) << "Ctrl+N after a click";

        // Held on its background without moving, the palette follows the press itself: nothing of
        // the manager's is under way, and the keys stay in the statement while the button is down.
        ASSERT_TRUE(xdotool(pressAt(background(palette))));
        EXPECT_TRUE(waitFor([&] { return hasTheKeys(window); })) << "the keys are away while the button is down";
        EXPECT_TRUE(ctrlNEnters()) << "Ctrl+N with the button down on the palette";
        ASSERT_TRUE(xdotool(release()));
        ASSERT_TRUE(X11Session::managerCaughtUp());
        EXPECT_TRUE(waitFor([&] { return hasTheKeys(window); })) << "the keys are not back in the statement";
        EXPECT_EQ(palette->geometry().topLeft(), dropped);
        statement->close();
    }
    session->stopManager();
}

} // namespace

#include "PaletteDragTest.moc"
