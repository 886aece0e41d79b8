#pragma once
// An X server of the tests' own (Xvfb, a laptop's 1,366 × 768) and the window manager a test plays
// under, as real processes: the server starts before the application object, which then shows its
// windows there; the manager can be changed between the cases of a test. Neither outlives the test
// process, however it ends (the kernel ends them with it). The user's hand is xdotool's.
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <sys/types.h>

class X11Session {
public:
    X11Session() = default;
    ~X11Session();
    X11Session(const X11Session&) = delete;
    X11Session& operator=(const X11Session&) = delete;

    // Starts the server on a free display and points DISPLAY at it. False, with the reason, when it
    // did not start.
    bool startDisplay(QString* error);
    // Starts the manager (stopping the one before) in a setting of the tests' own, which puts
    // nothing of the manager's on the screen, and returns once it manages the screen; false when it
    // did not within a generous time.
    bool startManager(const QString& name);
    void stopManager();

    // Runs xdotool with those arguments, the program's events handled meanwhile; whether it
    // succeeded.
    static bool xdotool(const QStringList& arguments);
    // Returns once the manager has handled what was sent to it before (the user's clicks): it answers
    // a request for a window's frame only then. False when it did not answer in time.
    static bool managerCaughtUp();
    // The frame the manager gave the window, as the display has it (Qt learns a frame's extents
    // only with the next move or resize the manager tells it of); the window's own rectangle when
    // the manager has not framed it.
    static QRect frameOf(quint32 window);
    // Where the manager gives the keys, and the windows it shows that are not among ours (those of
    // the tests' own process): what stood in the way of a state a test waited for.
    static QString windowsInTheWay(const QList<quint32>& ours);

    // The session the test main started.
    static X11Session* current();
    static void setCurrent(X11Session* session);

private:
    pid_t m_display = 0;
    pid_t m_manager = 0;
};
