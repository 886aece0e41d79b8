// A statement's entry palette among the window managers' ways. A stacking manager leaves it beside
// its window, as the program places it. A manager that tiles the windows gives the statement its
// whole tile, where a palette beside it would lie over its menu bar: the palette is a dock whose
// room the tiles keep clear of, along the bottom of the screen, every one of its controls whole on
// the screen; it never takes the keyboard, and once the statement closes no room stays reserved.
// It shows only while its statement has the keyboard, on the statement's desktop, but while the
// user holds it.
#include "toolkit/popups/PopCompte.h"
#include "toolkit/windows/StdFrameFollower.h"
#include "ui/toolkit/palettes/PaletteManagersFixture.h"
#include "ui/toolkit/palettes/StandInTilingManager.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QWindow>

#include <functional>
#include <optional>

namespace {

class EntryPaletteManagersTest : public PaletteManagersFixture {
protected:
    EntryPaletteManagersTest()
        : PaletteManagersFixture(QStringLiteral("entry-palette-wm"))
    {
    }

    // The statement of the current account, opened as a user does from the tool palette.
    static StdWindowController* openStatement(FenPaletteToolController& tool)
    {
        tool.pop_compteD()->rebuild();
        EXPECT_TRUE(tool.pop_compteD()->activateTag(kCompteCourant));
        for (QWidget* shown : QApplication::topLevelWidgets()) {
            auto* window = qobject_cast<StdWindow*>(shown);
            auto* controller = window ? qobject_cast<StdWindowController*>(window->controller()) : nullptr;
            if (controller && controller->inherits("FenReleveController") && window->isVisible())
                return controller;
        }
        return nullptr;
    }
};

TEST_F(EntryPaletteManagersTest, TheEntryPaletteCoversNoWindowAndShowsEveryControl)
{
    TestScreenInfo& screen = ui().screenInfo();
    const struct {
        const char* name;
        std::optional<bool> tilesStretchingDocks; // none: a stacking manager
    } cases[] = {
        {"a stacking manager", {}},
        {"a manager that stretches a dock across the screen (i3)", true},
        {"a manager that leaves a dock its frame (herbstluftwm)", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screen.tiles = c.tilesStretchingDocks.has_value();
        screen.strips.clear();
        screen.bottomStrips.clear();
        const StandInTilingManager manager {screen, c.tilesStretchingDocks.value_or(false), true};
        reopenPalette();
        StdWindowController* statement = openStatement(*tool);
        ASSERT_NE(statement, nullptr);
        settle();
        StdWindow* entry = statement->palette() ? statement->palette()->windowIfLoaded() : nullptr;
        ASSERT_NE(entry, nullptr);
        // The manager answers what the program asks of the tiled window with its tile, again.
        for (int round = 0; screen.tiles && round < 2; ++round) {
            manager.placePalette(tool->window());
            manager.placePalette(entry);
            manager.tile(statement->window());
            settle();
        }
        // Opened fresh, the statement leaves its palette room beside it (or the dock room below).
        EXPECT_FALSE(entry->geometry().intersects(statement->window()->geometry())) << "opened under its palette";
        // Widened across the screen and dragged to its left edge, the statement stays there; with
        // no room beside it, its palette lies over its corner.
        if (!screen.tiles) {
            StdWindow* window = statement->window();
            const int sides = window->frameGeometry().width() - window->width();
            const QRect dragged(window->geometry().left() - window->x(), window->geometry().top(),
                                screen.fullFrame().width() - sides, window->height());
            window->resize(dragged.size());
            window->move(0, window->y());
            settle();
            EXPECT_EQ(window->geometry(), dragged);
            EXPECT_EQ(entry->geometry().topLeft(), dragged.topLeft() - QPoint(0, 1));
        }
        EXPECT_TRUE(entry->isVisible());
        EXPECT_EQ(QApplication::activeWindow(), statement->window()) << "the palette took the keyboard";
        const QRect placed = entry->geometry();
        EXPECT_TRUE(!screen.tiles || !placed.intersects(statement->window()->geometry()))
            << "over the statement's menu bar or list";
        EXPECT_FALSE(placed.intersects(tool->window()->frameGeometry())) << "over the tool palette";
        for (const QAbstractButton* control : entry->findChildren<QAbstractButton*>()) {
            SCOPED_TRACE(control->text().toStdString());
            EXPECT_TRUE(control->isVisible());
            EXPECT_TRUE(screen.fullFrame().contains(QRect(control->mapToGlobal(QPoint(0, 0)), control->size())));
        }
        EXPECT_EQ(screen.bottomStrips.empty(), !screen.tiles);
        WindowDriver(entry).grab(QStringLiteral("entry-palette-%1.png").arg(&c - cases));

        // Hidden while another window has the keyboard, then gone with the statement, the palette
        // leaves no room reserved.
        const auto tileReachesTheBottom = [&] {
            manager.tile(banques);
            return banques->frameGeometry().bottom() == screen.fullFrame().bottom();
        };
        banques->activateWindow();
        settle();
        EXPECT_FALSE(entry->isVisible());
        EXPECT_TRUE(!screen.tiles || tileReachesTheBottom()) << "room kept while the palette hides";
        statement->close();
        settle();
        EXPECT_TRUE(!screen.tiles || tileReachesTheBottom()) << "room kept once the statement closed";
    }
}

// A manager moving the palette as the user drags it, or making it its active window as the user
// clicks it (metacity gives its frame the keys), takes the keys out of the program: the palette
// stays, and once the button is up the keys are back with the statement (Ctrl+N opens the entry
// window at once), the palette where it was dropped. A window of the program taking the keys hides
// it, the button held on it or not. Whenever the statement has the keys, the palette lies on its
// desktop, wherever the manager sent either.
TEST_F(EntryPaletteManagersTest, ShownOnlyWhileItsStatementHasTheKeysOnItsDesktop)
{
    TestScreenInfo& screen = ui().screenInfo();
    StdWindowController* statement = openStatement(*tool);
    ASSERT_NE(statement, nullptr);
    StdWindow* window = statement->window();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        GTEST_SKIP() << "this platform gives no window the focus";
    settle();
    StdWindow* entry = statement->palette() ? statement->palette()->windowIfLoaded() : nullptr;
    ASSERT_TRUE(entry && entry->isVisible());
    // Qt hears the keys leave the program once its focus timer has run out.
    const auto keysLeave = [&] {
        QApplication::setActiveWindow(nullptr);
        settle();
    };
    const auto takesKeys = [&](QWidget* taking) {
        taking->activateWindow();
        QApplication::setActiveWindow(taking);
        settle();
    };
    const auto managerMoves = [&] {
        entry->windowHandle()->setGeometry(entry->geometry().translated(120, 0));
        StdFrameFollower::followAll();
    };
    // The button held on the palette's background, which the panel follows.
    const QPoint background(2, entry->height() / 2);
    const auto heldWhileCtrlNOpens = [&](bool keysLeaveFirst) {
        screen.pressed = entry;
        QTest::mousePress(entry, Qt::LeftButton, {}, background);
        bool entered = false;
        ui().onModal<FenEditSaisieController>([&](FenEditSaisieController& saisie) {
            entered = true;
            if (keysLeaveFirst)
                keysLeave();
            saisie.window()->show();
            takesKeys(saisie.window());
            EXPECT_FALSE(entry->isVisible()) << "the palette lies over the entry window";
            saisie.perform(QStringLiteral("NON:"));
        });
        typeCtrlN();
        settle();
        EXPECT_TRUE(entered);
        screen.pressed = nullptr;
        QTest::mouseRelease(entry, Qt::LeftButton, {}, background);
        takesKeys(window);
    };
    // The manager gives the keys to a window of the desktop it shows as it carries the palette.
    const auto draggedToTheNextDesktop = [&] {
        screen.pressed = entry;
        keysLeave();
        screen.managerSends(entry, 2);
        screen.desktopShown = 2;
        takesKeys(banques);
        managerMoves();
        settle();
        EXPECT_TRUE(entry->isVisible() && screen.onDisplay(entry)) << "hidden under the user's drag";
        screen.pressed = nullptr;
    };
    const struct {
        const char* name;
        std::function<void()> act;
        bool moved;
    } cases[] = {
        {"dragged by its title bar through the manager",
         [&] {
             screen.pressed = entry;
             keysLeave();
             EXPECT_TRUE(entry->isVisible()) << "hidden under the user's drag";
             managerMoves();
             settle();
             screen.pressed = nullptr;
         },
         true},
        {"clicked on its title bar, the manager giving its frame the keys (metacity)",
         [&] {
             screen.keysOnFrame = entry;
             keysLeave();
             screen.keysOnFrame = nullptr;
         },
         false},
        {"held on its background while Ctrl+N opens the entry window", [&] { heldWhileCtrlNOpens(false); }, false},
        {"the same, Qt hearing the keys leave before the entry window takes them", [&] { heldWhileCtrlNOpens(true); },
         false},
        {"dragged, the manager refusing the keys back, then the banks window clicked",
         [&] {
             screen.pressed = entry;
             keysLeave();
             screen.refusesKeyboard = true;
             screen.pressed = nullptr;
             settle();
             EXPECT_TRUE(entry->isVisible());
             takesKeys(banques);
             EXPECT_FALSE(entry->isVisible()) << "the palette lies over the banks window";
             screen.refusesKeyboard = false;
             takesKeys(window);
         },
         false},
        {"its statement sent to another desktop, keeping the keys (openbox)",
         [&] {
             screen.managerSends(window, 1);
             screen.desktopShown = 1;
         },
         false},
        {"dragged against the screen's edge, the manager carrying it to the next desktop, then showing the "
         "statement's as it gives it the keys",
         draggedToTheNextDesktop, true},
        {"carried to the next desktop, the manager showing the statement's and giving it the keys before the button "
         "is up",
         [&] {
             screen.pressed = entry;
             keysLeave();
             screen.managerSends(entry, 2);
             screen.desktopShown = 0;
             takesKeys(window);
             screen.pressed = nullptr;
         },
         false},
        {"the same, the manager leaving the desktop shown until the user goes back to the statement's (openbox)",
         [&] {
             screen.refusesKeyboard = true;
             draggedToTheNextDesktop();
             settle();
             EXPECT_EQ(screen.desktops[entry], 0);
             EXPECT_FALSE(screen.onDisplay(entry)) << "left alone on the desktop it was carried to";
             screen.refusesKeyboard = false;
             screen.desktopShown = 0;
             takesKeys(window);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screen.desktops = {{window, 0}, {entry, 0}};
        screen.desktopShown = 0;
        const QRect before = entry->geometry();
        c.act();
        settle();
        EXPECT_EQ(QApplication::activeWindow(), window) << "the keys are not back with the statement";
        EXPECT_TRUE(entry->isVisible());
        EXPECT_TRUE(screen.onDisplay(entry)) << "the palette is on another desktop than its statement";
        EXPECT_EQ(entry->geometry(), c.moved ? before.translated(120, 0) : before);
        EXPECT_TRUE(ctrlNEnters());
    }
    screen.desktops.clear();
    statement->close();
}

} // namespace
