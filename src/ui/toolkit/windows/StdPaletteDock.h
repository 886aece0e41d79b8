#pragma once
// A window's company on the screen: the palette attached beside it (owned, shown only while the
// window is key, then on the display whatever the window manager made of a quick hide and show, on
// the window's desktop, placed left of it again when the window moves; under a manager that tiles
// the windows, a dock at the bottom of the screen), and the application's tool palette at the top
// of the screen, which the window keeps clear of after a move, a resize or a zoom.
//
// The one time the palette shows without its window key is while the user holds it: the window
// manager moving it takes the keys for the move's while (out of the program, or to a window of the
// desktop it shows as the palette reaches the screen's edge), and one that makes the palette its
// active window on a click (metacity) gives them to the palette's frame. Once the button is up (at
// once, for a press the panel follows itself) the keys go back to the window; a window of the
// program taking them otherwise (a shortcut's window, a click elsewhere) hides the palette.
#include <QMetaObject>
#include <QPointer>
#include <QRect>

class QVariant;
class QWidget;
class QWindow;
class StdWindow;
class StdWindowController;

class StdPaletteDock {
public:
    explicit StdPaletteDock(StdWindowController& owner);
    ~StdPaletteDock();
    StdPaletteDock(const StdPaletteDock&) = delete;
    StdPaletteDock& operator=(const StdPaletteDock&) = delete;

    // ---- The attached palette.

    StdWindowController* palette() const;
    // Attaches the palette (owned from now on, a former one goes) and places it shortly.
    void attachePalette(StdWindowController* palette, StdWindowController* parentDelegate);
    // Told by the attached palette when it closes.
    void paletteWillClose();
    bool paletteIsPlaced() const { return m_paletteIsPlaced; }
    // Places the palette's window left of the owner's, or a docked palette (under a tiling
    // manager) in the bottom-left corner of the screen.
    void PLACE_PALETTE();
    // The room the attached palette takes left of the owner's window's frame where PLACE_PALETTE
    // puts it: none without a palette, and none for a dock. Builds the palette's window (its
    // width) when it is not yet.
    int paletteRoom() const;
    void FIRE_TIMER_PLACE_PALETTE();
    // Shows the placed palette with its key window (when the owner wants it shown), hides it
    // when the window stops being key but for the palette held.
    void windowDidBecomeKey();
    void windowDidResignKey();
    // The window manager put the window (the owner's or its palette's) on another desktop: a
    // palette shown with its key window goes to the window's.
    static void windowChangedDesktop(QWidget* window);
    // Whether the object is the palette's platform window, whose events the owner passes on.
    bool isPaletteHandle(const QObject* object) const;
    // The palette's platform window was exposed or unmapped on the display.
    void paletteExposed();
    void closePalette();

    // ---- The tool palette.

    // The application's tool palette while it is open, else null.
    static StdWindowController* toolPalette();
    void FIRE_TIMER_ASSUME_BOUND(StdWindowController* toolPalette);
    // Moves the owner's window clear of the tool palette's; the attached palette, once placed,
    // follows when it is magnetic.
    void ASSUME_BOUND(const StdWindowController* toolPalette);
    // The frame (Qt's, on the installed screen) that keeps clear of the palette's window; the
    // frame as it is while the palette slides in.
    QRect assumedBound(const QWidget* paletteWindow, const QRect& frame) const;
    // A window reaching into the tool palette's frame, or above it, moves down below it, and when
    // that takes it past the bottom of the screen it is shortened instead, never below its least
    // height (its frame's): a window that cannot stand below the palette at that height keeps it,
    // its bottom on the screen's. All rectangles in Qt's coordinates.
    static QRect assumedBound(const QRect& screen, const QRect& paletteFrame, const QRect& frame, int leastHeight);
    // The frame a zoom gives the window: the default frame, kept clear of the tool palette.
    QRect windowWillUseStandardFrame(const QRect& defaultFrame) const;
    // The user has finished moving the window.
    void windowDidMove();
    // A window of the normal level keeps clear of the tool palette after a resize or a zoom.
    void windowDidResize();
    void windowDidZoom();

private:
    static void dockAtBottom(QWidget* paletteWindow);
    void mapPaletteAgain(StdWindow* paletteWindow);
    // Whether the manager moves the palette: the button down on it, and no press of the panel's
    // own that it follows.
    bool managerHolds(const StdWindow* paletteWindow) const;
    void keepWhileHeld();
    void watchButton();
    void handKeysBack();
    void takeKeysFromFrame();
    void keysWentTo(const QWindow* window);
    void stopKeeping();
    void followDesktop();
    void toWindowsDesktop(StdWindow* paletteWindow);

    StdWindowController& m_owner;
    QPointer<StdWindowController> m_palette;
    QPointer<QObject> m_paletteHandle; // the palette's platform window, whose events the owner watches
    bool m_paletteIsPlaced = false;
    bool m_keepingClear = false;
    int m_mapsLeft = 0; // the maps again the palette may still have since its window became key
    bool m_held = false; // shown while the keys are away through the palette
    QMetaObject::Connection m_keysWatch; // while held: a window of the program taking the keys
    bool m_keysAskedBack = false; // while held: the keys asked back from the palette's frame
};
