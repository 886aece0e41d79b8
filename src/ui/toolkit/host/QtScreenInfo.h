/*
 * Serves the UI host's screen questions on Qt: geometry comes from the primary screen (an empty
 * rect when there is none), and each window-manager question or request goes to X11WindowManager,
 * where an answer the display leaves open counts as false.
 */
#pragma once
// The primary screen's available and whole geometry, and what the X11 window manager does with
// the windows on it.
#include "toolkit/host/UiHost.h"

class QtScreenInfo : public IScreenInfo {
public:
    QRect visibleFrame() const override;
    QRect fullFrame() const override;
    bool managerTilesWindows() const override;
    void reserveTopStrip(QWidget* window) override;
    void reserveBottomStrip(QWidget* window) override;
    void releaseStrip(QWidget* window) override;
    // The display is asked only about a visible window whose Qt handle is not exposed; any other
    // answers false.
    bool displayWithdrew(const QWidget* window) const override;
    void mapAgain(QWidget* window) override;
    void withdraw(QWidget* window) override;
    void setMapListener(std::function<void(QWidget* window)> listener) override;
    bool pressedOn(const QWidget* window) const override;
    bool buttonDown() const override;
    bool keysOnFrameOf(const QWidget* window) const override;
    // Activates as the user through the manager when one runs, else Qt activates the window
    // itself.
    void giveKeyboard(QWidget* window) override;
    void putOnDesktopOf(QWidget* window, const QWidget* other) override;
    void setDesktopListener(std::function<void(QWidget* window)> listener) override;
};
