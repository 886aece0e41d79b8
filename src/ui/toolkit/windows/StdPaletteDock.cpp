#include "toolkit/windows/StdPaletteDock.h"

#include "toolkit/drawing/geometry.h"
#include "toolkit/host/UiHost.h"
#include "toolkit/palettes/FenPaletteController.h"
#include "toolkit/palettes/HelperSVPalette.h"
#include "toolkit/windows/IWindowAppDelegate.h"
#include "toolkit/windows/StdWindowController.h"
#include "toolkit/windows/StdWindowPlacement.h"

#include "document/APPLIPARAM.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

constexpr int kPaletteTimerMs = 100;
// How often a held palette asks whether the button is up: a watch as short as the user's hold.
constexpr int kButtonWatchMs = 50;
// Maps again of a palette the display withdrew, each time its window becomes key.
constexpr int kMapsPerActivation = 3;

// Screen rectangles as the placement formulas see them: y grows upward from the bottom of the
// screen, a rectangle's bottom is its y and its top y + height. One reference height serves every
// rectangle of a computation, so the formulas' comparisons hold as written.
struct UpRect {
    double x, y, width, height;
    double top() const { return y + height; }
};

UpRect upFrame(const QRect& frame, double referenceHeight)
{
    const QRectF r = toBottomLeft(QRectF(frame), referenceHeight);
    return UpRect {r.x(), r.y(), r.width(), r.height()};
}

QRect downFrame(const UpRect& frame, double referenceHeight)
{
    return fromBottomLeft(QRectF(frame.x, frame.y, frame.width, frame.height), referenceHeight).toRect();
}

bool paletteAimant()
{
    return APPLIPARAM::loadAppliParam().palette_aimant;
}

} // namespace

StdPaletteDock::StdPaletteDock(StdWindowController& owner)
    : m_owner(owner)
{
}

StdPaletteDock::~StdPaletteDock()
{
    stopKeeping();
    delete m_palette.data();
}

// ---------------------------------------------------------------------------------------------
// The attached palette

StdWindowController* StdPaletteDock::palette() const
{
    return m_palette;
}

void StdPaletteDock::paletteWillClose()
{
    m_palette = nullptr;
}

void StdPaletteDock::attachePalette(StdWindowController* palette, StdWindowController* parentDelegate)
{
    if (m_palette && m_palette != palette)
        m_palette->deleteLater();
    m_palette = palette;
    if (palette)
        palette->setProperty("parentDelegate", QVariant::fromValue<QObject*>(parentDelegate));
    UiHost::instance().screen().setDesktopListener(&StdPaletteDock::windowChangedDesktop);
    FIRE_TIMER_PLACE_PALETTE();
}

void StdPaletteDock::FIRE_TIMER_PLACE_PALETTE()
{
    UiHost::instance().scheduler().after(
        kPaletteTimerMs, IScheduler::Mode::Default, [this] { PLACE_PALETTE(); }, &m_owner);
}

void StdPaletteDock::PLACE_PALETTE()
{
    StdWindow* window = m_owner.windowIfLoaded();
    StdWindow* paletteWindow = m_palette && window ? m_palette->window() : nullptr;
    if (!paletteWindow)
        return;
    {
        const StdWindow::AnswerScope answer(window);
        const StdWindow::AnswerScope paletteAnswer(paletteWindow);
        const auto* docked = qobject_cast<const FenPaletteController*>(m_palette.data());
        if (docked && docked->docked())
            dockAtBottom(paletteWindow);
        else
            HelperSVPalette::placePalette(paletteWindow, window, HelperSVPalette::kPositionLeft);
    }
    const bool first = !m_paletteIsPlaced;
    m_paletteIsPlaced = true;
    // A window manager quick to give a new window the keyboard gives it before its palette is
    // placed: the palette shows now.
    if (first && window->isActiveWindow())
        windowDidBecomeKey();
    m_owner.didPlacePalette();
}

int StdPaletteDock::paletteRoom() const
{
    const StdWindow* paletteWindow = m_palette ? m_palette->window() : nullptr;
    const auto* docked = qobject_cast<const FenPaletteController*>(m_palette.data());
    if (!paletteWindow || (docked && docked->docked()))
        return 0;
    return HelperSVPalette::roomOnTheLeft(paletteWindow->geometry());
}

// The manager keeps a dock where it maps it (or along its edge, across the screen): the bottom-left
// corner of the whole screen, from whose edges the dock's room counts.
void StdPaletteDock::dockAtBottom(QWidget* paletteWindow)
{
    const QRect screen = UiHost::instance().screen().fullFrame();
    paletteWindow->setGeometry(
        QRect(QPoint(screen.left(), screen.bottom() + 1 - paletteWindow->height()), paletteWindow->size()));
}

// The key coming back from the palette finds it shown: it is neither shown nor raised again.
// Shown is what the display shows, not what Qt was told. The manager may give the window the keys
// while the user still holds the palette: the button's coming up ends the hold.
void StdPaletteDock::windowDidBecomeKey()
{
    if (m_held && !UiHost::instance().screen().buttonDown())
        stopKeeping();
    if (!m_palette || !m_paletteIsPlaced || !m_owner.shouldShowPalette())
        return;
    StdWindow* paletteWindow = m_palette->window();
    if (!paletteWindow)
        return;
    m_mapsLeft = kMapsPerActivation;
    if (paletteWindow->isVisible()) {
        if (UiHost::instance().screen().displayWithdrew(paletteWindow))
            mapPaletteAgain(paletteWindow);
        return;
    }
    // A manager that iconifies the windows of a desktop left (fluxbox) has Qt take the palette for
    // minimized, and show it again iconified: the palette shows as its window does.
    if (paletteWindow->isMinimized())
        paletteWindow->setWindowState(paletteWindow->windowState() & ~Qt::WindowMinimized);
    paletteWindow->show();
    paletteWindow->raise();
    m_paletteHandle = paletteWindow->windowHandle();
    if (m_paletteHandle)
        m_paletteHandle->installEventFilter(&m_owner);
}

// A window manager may give the palette the keyboard as it shows it: the palette hands it back
// (FenPaletteController) and stays, rather than hiding and showing again each time. A manager
// moving the palette as the user drags it (by its title bar, or by its background once the panel
// has handed the drag over) holds the keys for the drag's while, or gives them to a window of the
// desktop it shows as the palette reaches the screen's edge: the palette stays, since hiding it
// would end its drag under the mouse. A manager that makes the palette its active window as it is
// clicked gives its frame the keys: it stays too. The button held on its background, the panel
// following it, holds nothing: a shortcut typed meanwhile opens a window over which it hides.
void StdPaletteDock::windowDidResignKey()
{
    StdWindow* paletteWindow = m_palette ? m_palette->windowIfLoaded() : nullptr;
    if (!paletteWindow)
        return;
    const QWidget* key = QApplication::activeWindow();
    if (key == paletteWindow)
        return;
    if (paletteWindow->isVisible()
        && (managerHolds(paletteWindow) || (!key && UiHost::instance().screen().keysOnFrameOf(paletteWindow)))) {
        keepWhileHeld();
        return;
    }
    stopKeeping();
    paletteWindow->hide();
}

bool StdPaletteDock::managerHolds(const StdWindow* paletteWindow) const
{
    const auto* panel = qobject_cast<const FenPaletteController*>(m_palette.data());
    return UiHost::instance().screen().pressedOn(paletteWindow)
        && !(panel && panel->panel() && panel->panel()->dragHandler());
}

void StdPaletteDock::keepWhileHeld()
{
    if (m_held)
        return;
    m_held = true;
    m_keysAskedBack = false;
    m_keysWatch = QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, &m_owner,
                                   [this](const QWindow* window) { keysWentTo(window); });
    watchButton();
}

// Asked until the button comes up, whatever window has the mouse: the pointer may slip off a
// palette the manager is moving.
void StdPaletteDock::watchButton()
{
    UiHost::instance().scheduler().after(
        kButtonWatchMs, IScheduler::Mode::ModalPanel,
        [this] {
            if (!m_held)
                return;
            if (UiHost::instance().screen().buttonDown()) {
                takeKeysFromFrame();
                watchButton();
            } else {
                handKeysBack();
            }
        },
        &m_owner);
}

// Where the keys went while the user held the palette was the manager's doing: they go back to the
// window, the palette staying where it was dropped, on the window's desktop (a manager that
// carried it to another desktop may show the window's again as the window takes the keys, or
// leave it for the user to go back to). A window blocked by a modal one passes them on to it. The
// manager's answer comes later: the palette stays held until the window, or another, takes them.
void StdPaletteDock::handKeysBack()
{
    StdWindow* window = m_owner.windowIfLoaded();
    StdWindow* paletteWindow = m_palette ? m_palette->windowIfLoaded() : nullptr;
    if (!window || !window->isVisible() || !paletteWindow) {
        stopKeeping();
        if (paletteWindow)
            paletteWindow->hide();
        return;
    }
    toWindowsDesktop(paletteWindow);
    if (window->isActiveWindow())
        stopKeeping();
    else
        UiHost::instance().screen().giveKeyboard(window);
}

// A manager that gives the palette's frame the keys as the button goes down on it (metacity) while
// the panel, not the manager, follows the press: nothing of the manager's is under way, so the keys
// go back at once, once a hold, and a shortcut typed with the button still down reaches the
// window. Should the press become the manager's move, the manager takes them again for its while.
void StdPaletteDock::takeKeysFromFrame()
{
    StdWindow* window = m_owner.windowIfLoaded();
    StdWindow* paletteWindow = m_palette ? m_palette->windowIfLoaded() : nullptr;
    if (m_keysAskedBack || !window || !window->isVisible() || !paletteWindow || window->isActiveWindow()
        || managerHolds(paletteWindow) || !UiHost::instance().screen().keysOnFrameOf(paletteWindow))
        return;
    m_keysAskedBack = true;
    UiHost::instance().screen().giveKeyboard(window);
}

// A pop-up's window takes the keys from the window it opens from, which comes back as it closes.
void StdPaletteDock::keysWentTo(const QWindow* window)
{
    StdWindow* ownerWindow = m_owner.windowIfLoaded();
    StdWindow* paletteWindow = m_palette ? m_palette->windowIfLoaded() : nullptr;
    if (!window || window->type() == Qt::Popup || (ownerWindow && window == ownerWindow->windowHandle())
        || (paletteWindow && (window == paletteWindow->windowHandle() || managerHolds(paletteWindow))))
        return;
    stopKeeping();
    if (paletteWindow)
        paletteWindow->hide();
}

void StdPaletteDock::stopKeeping()
{
    m_held = false;
    QObject::disconnect(m_keysWatch);
}

void StdPaletteDock::windowChangedDesktop(QWidget* window)
{
    const auto* stdWindow = qobject_cast<const StdWindow*>(window);
    auto* controller = qobject_cast<StdWindowController*>(stdWindow ? stdWindow->controller() : nullptr);
    if (const auto* palette = qobject_cast<const FenPaletteController*>(controller))
        controller = palette->parentDelegate();
    if (controller)
        controller->paletteDock().followDesktop();
}

// A palette the user holds stays where the manager carries it (to the next desktop as it touches
// the screen's edge) until the button is up.
void StdPaletteDock::followDesktop()
{
    StdWindow* window = m_owner.windowIfLoaded();
    StdWindow* paletteWindow = m_palette ? m_palette->windowIfLoaded() : nullptr;
    if (!m_held && window && paletteWindow && window->isActiveWindow() && paletteWindow->isVisible()
        && !managerHolds(paletteWindow))
        toWindowsDesktop(paletteWindow);
}

// A dock lies on every desktop.
void StdPaletteDock::toWindowsDesktop(StdWindow* paletteWindow)
{
    const auto* panel = qobject_cast<const FenPaletteController*>(m_palette.data());
    StdWindow* window = m_owner.windowIfLoaded();
    if (window && !(panel && panel->docked()))
        UiHost::instance().screen().putOnDesktopOf(paletteWindow, window);
}

// The palette's window may be torn down as its platform window tells of it: the pointers are
// compared, nothing is read.
bool StdPaletteDock::isPaletteHandle(const QObject* object) const
{
    return object && object == m_paletteHandle.data();
}

// The manager can withdraw the palette after its window became key: Qt hears of the unmap (an
// exposure that shows nothing), and the palette goes back on the display while its window is key.
// The unmap of the program's own hide, heard once the palette is shown again, asks for one map
// more, which changes nothing.
void StdPaletteDock::paletteExposed()
{
    StdWindow* paletteWindow = m_palette ? m_palette->windowIfLoaded() : nullptr;
    if (paletteWindow && paletteWindow->isVisible() && m_owner.shouldShowPalette()
        && UiHost::instance().screen().displayWithdrew(paletteWindow))
        mapPaletteAgain(paletteWindow);
}

// Qt shows a palette it has just hidden without waiting for the manager to carry out the
// withdrawal the hide told it of. A manager that maps the palette for the first show only once the
// second was sent takes the second for done, then carries out the withdrawal (awesome): Qt takes
// the palette for shown while the display shows nothing. It is mapped again as it stands (a hide
// and show would tell the manager of one more withdrawal), a few times per activation at most,
// against a manager that keeps refusing it.
void StdPaletteDock::mapPaletteAgain(StdWindow* paletteWindow)
{
    if (m_mapsLeft <= 0)
        return;
    --m_mapsLeft;
    UiHost::instance().screen().mapAgain(paletteWindow);
}

void StdPaletteDock::closePalette()
{
    if (m_palette)
        m_palette->close();
}

// ---------------------------------------------------------------------------------------------
// The tool palette

StdWindowController* StdPaletteDock::toolPalette()
{
    IWindowAppDelegate* app = windowAppDelegate();
    return app ? app->getPaletteTool() : nullptr;
}

void StdPaletteDock::FIRE_TIMER_ASSUME_BOUND(StdWindowController* toolPalette)
{
    QPointer<StdWindowController> tool(toolPalette);
    UiHost::instance().scheduler().after(
        kPaletteTimerMs, IScheduler::Mode::Default,
        [this, tool] {
            if (tool)
                m_owner.ASSUME_BOUND(QVariant::fromValue<QObject*>(tool.data()));
        },
        &m_owner);
}

void StdPaletteDock::ASSUME_BOUND(const StdWindowController* toolPalette)
{
    StdWindow* window = m_owner.windowIfLoaded();
    if (!window || !toolPalette)
        return;
    // The title bar keeps clear of the palette too: the whole frame moves below it.
    const QMargins decorations = StdWindowPlacement::decorationsOf(window);
    const QRect frame = window->geometry().marginsAdded(decorations);
    const StdWindow::AnswerScope answer(window);
    window->setGeometry(assumedBound(toolPalette->windowIfLoaded(), frame).marginsRemoved(decorations));
    // A palette attached before its window appears is first placed by its own timer, not by the
    // window's fitting as it opens.
    if (paletteAimant() && m_paletteIsPlaced)
        PLACE_PALETTE();
}

// A palette sliding in is not at its place yet (the window manager may have mapped it anywhere):
// its slide's end tells the windows to keep clear of it.
QRect StdPaletteDock::assumedBound(const QWidget* paletteWindow, const QRect& frame) const
{
    const StdWindow* window = m_owner.windowIfLoaded();
    if (!paletteWindow || !window || paletteWindow == window || StdWindowPlacement::isSliding(paletteWindow))
        return frame;
    return assumedBound(UiHost::instance().screen().visibleFrame(), paletteWindow->frameGeometry(), frame,
                        StdWindowPlacement::leastFrameSize(window).height());
}

QRect StdPaletteDock::assumedBound(const QRect& screenFrame, const QRect& paletteFrame, const QRect& frame,
                                   int leastHeight)
{
    const double reference = screenFrame.y() + screenFrame.height();
    const UpRect screen = upFrame(screenFrame, reference);
    const UpRect palette = upFrame(paletteFrame, reference);
    UpRect bound = upFrame(frame, reference);
    // Whole points, as the screen and the window frames are. At the top of the screen the
    // palette's bottom is the screen's top less the palette's height.
    const long overlap = long(bound.top() - double(long(palette.y - 2)));
    if (overlap <= 0)
        return frame;
    bound.y -= double(overlap);
    if (bound.y < screen.y) {
        const double below = double(long(screen.y - bound.y));
        bound.y += below;
        bound.height = std::max(bound.height - below, std::min(bound.height, double(leastHeight)));
    }
    return downFrame(bound, reference);
}

QRect StdPaletteDock::windowWillUseStandardFrame(const QRect& defaultFrame) const
{
    const StdWindowController* tool = toolPalette();
    return tool ? assumedBound(tool->windowIfLoaded(), defaultFrame) : defaultFrame;
}

void StdPaletteDock::windowDidMove()
{
    if (StdWindowController* tool = toolPalette())
        FIRE_TIMER_ASSUME_BOUND(tool);
    if (paletteAimant())
        FIRE_TIMER_PLACE_PALETTE();
}

// Keeping clear of the palette resizes the window again: the guard stops that second pass.
void StdPaletteDock::windowDidResize()
{
    StdWindowController* tool = toolPalette();
    StdWindow* window = m_owner.windowIfLoaded();
    if (m_keepingClear || !tool || !window || !window->isVisible()
        || window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        return;
    m_keepingClear = true;
    m_owner.ASSUME_BOUND(QVariant::fromValue<QObject*>(tool));
    m_keepingClear = false;
}

// With the tool palette open a zoom takes the standard frame, below it, instead of the screen.
void StdPaletteDock::windowDidZoom()
{
    StdWindow* window = m_owner.windowIfLoaded();
    if (!window || !window->isMaximized() || !toolPalette())
        return;
    const QRect frame = windowWillUseStandardFrame(UiHost::instance().screen().visibleFrame());
    window->setWindowState(window->windowState() & ~Qt::WindowMaximized);
    window->setGeometry(frame.marginsRemoved(StdWindowPlacement::decorationsOf(window)));
}
