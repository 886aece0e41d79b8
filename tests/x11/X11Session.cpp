#include "X11Session.h"

#include <QByteArray>
#include <QProcess>
#include <QTest>

#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Generous: a loaded machine may take long to start a server or a manager, or to answer.
constexpr auto kStartLimit = std::chrono::seconds(60);
constexpr auto kAnswerLimit = std::chrono::seconds(20);
constexpr auto kPollStep = std::chrono::milliseconds(20);
constexpr auto kSettleTime = std::chrono::milliseconds(500);

X11Session* g_current = nullptr;

using Clock = std::chrono::steady_clock;
template <class Reply> using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;
using Connection = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;

// The child dies with the test process; its output is not the test's. keptFd stays open for it.
// Between the fork and the program only calls safe in a child of a process with threads are made.
pid_t spawn(const std::vector<QByteArray>& command, int keptFd = -1)
{
    std::vector<char*> argv;
    for (const QByteArray& word : command)
        argv.push_back(const_cast<char*>(word.constData()));
    argv.push_back(nullptr);
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child != 0)
        return child;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent)
        _exit(1);
    setsid();
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    if (keptFd >= 0)
        fcntl(keptFd, F_SETFD, 0);
    execvp(argv.front(), argv.data());
    _exit(127);
}

// Ended, and waited for: killed when it does not end by itself soon.
void stop(pid_t& child)
{
    if (child <= 0)
        return;
    kill(-child, SIGTERM);
    kill(child, SIGTERM);
    const Clock::time_point limit = Clock::now() + std::chrono::seconds(10);
    while (waitpid(child, nullptr, WNOHANG) == 0) {
        if (Clock::now() > limit) {
            kill(-child, SIGKILL);
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            break;
        }
        std::this_thread::sleep_for(kPollStep);
    }
    child = 0;
}

bool running(pid_t child)
{
    return child > 0 && waitpid(child, nullptr, WNOHANG) == 0;
}

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    const XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_window_t rootOf(xcb_connection_t* connection)
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// The manager has taken the screen and says who it is (EWMH).
bool managerTookTheScreen(xcb_connection_t* connection)
{
    const xcb_window_t root = rootOf(connection);
    const XcbReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, root), nullptr), &std::free);
    const XcbReply<xcb_get_property_reply_t> check(
        xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, root, atom(connection, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 0, 1),
            nullptr),
        &std::free);
    return attributes && (attributes->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT) && check
        && xcb_get_property_value_length(check.get()) == 4;
}

bool frameExtentsTold(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t extents)
{
    while (
        std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event {xcb_poll_for_event(connection), &std::free}) {
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            continue;
        const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
        if (change->window == window && change->atom == extents)
            return true;
    }
    return false;
}

// A window's title as the manager shows it: its EWMH name, else its ICCCM one.
QString windowName(xcb_connection_t* connection, xcb_window_t window)
{
    for (const xcb_atom_t property : {atom(connection, "_NET_WM_NAME"), xcb_atom_t(XCB_ATOM_WM_NAME)}) {
        const XcbReply<xcb_get_property_reply_t> name(
            xcb_get_property_reply(connection,
                                   xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
                                   nullptr),
            &std::free);
        if (name && xcb_get_property_value_length(name.get()) > 0)
            return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(name.get())),
                                     xcb_get_property_value_length(name.get()));
    }
    return QStringLiteral("0x%1").arg(window, 0, 16);
}

// The windows the manager lists as its clients (EWMH).
std::vector<xcb_window_t> clientList(xcb_connection_t* connection)
{
    const XcbReply<xcb_get_property_reply_t> list(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, rootOf(connection), atom(connection, "_NET_CLIENT_LIST"),
                                                XCB_ATOM_WINDOW, 0, 1024),
                               nullptr),
        &std::free);
    if (!list)
        return {};
    const auto* windows = static_cast<const xcb_window_t*>(xcb_get_property_value(list.get()));
    return {windows, windows + xcb_get_property_value_length(list.get()) / int(sizeof(xcb_window_t))};
}

// The client window that has the keys: the focus may lie on a child of it, or on its frame.
xcb_window_t activeWindow(xcb_connection_t* connection)
{
    const XcbReply<xcb_get_property_reply_t> active(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, rootOf(connection),
                                                atom(connection, "_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 0, 1),
                               nullptr),
        &std::free);
    if (!active || xcb_get_property_value_length(active.get()) != 4)
        return XCB_WINDOW_NONE;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(active.get()));
}

// The manager is done starting: it has framed the windows already on the screen and given the keys
// to one of them as it chose, and nothing of that has changed for a while. A choice it made later
// would undo what a test has the program do meanwhile.
bool managerSettled(xcb_connection_t* connection, Clock::time_point limit)
{
    auto state = [connection] { return std::make_pair(clientList(connection), activeWindow(connection)); };
    auto last = state();
    Clock::time_point since = Clock::now();
    while (Clock::now() < limit) {
        std::this_thread::sleep_for(kPollStep);
        auto now = state();
        if (now != last) {
            last = std::move(now);
            since = Clock::now();
        } else if (Clock::now() - since >= kSettleTime) {
            return true;
        }
    }
    return false;
}

// The manager's own setting, in the tests' home: fluxbox left to its defaults has its wallpaper
// setter paint the style's background, and where no wallpaper program is installed, or
// ImageMagick's fails, the setter says so in an xmessage window that takes the keys.
void prepareSetting(const QString& manager)
{
    if (manager != QLatin1String("fluxbox"))
        return;
    const QByteArray folder = qgetenv("HOME") + "/.fluxbox";
    mkdir(folder.constData(), 0700);
    const QByteArray overlay = folder + "/overlay";
    if (FILE* file = std::fopen(overlay.constData(), "w")) {
        std::fputs("background: none\n", file);
        std::fclose(file);
    }
}

} // namespace

X11Session::~X11Session()
{
    stopManager();
    stop(m_display);
}

X11Session* X11Session::current()
{
    return g_current;
}

void X11Session::setCurrent(X11Session* session)
{
    g_current = session;
}

// The server writes the number of the display it took once it accepts clients.
bool X11Session::startDisplay(QString* error)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        *error = QStringLiteral("no pipe");
        return false;
    }
    m_display = spawn(
        {"Xvfb", "-displayfd", QByteArray::number(pipeFds[1]), "-screen", "0", "1366x768x24", "-nolisten", "tcp"},
        pipeFds[1]);
    close(pipeFds[1]);
    QByteArray number;
    pollfd reading {pipeFds[0], POLLIN, 0};
    const Clock::time_point limit = Clock::now() + kStartLimit;
    while (!number.endsWith('\n') && Clock::now() < limit && poll(&reading, 1, 100) >= 0) {
        char chunk[16];
        const ssize_t got = (reading.revents & (POLLIN | POLLHUP)) ? read(pipeFds[0], chunk, sizeof chunk) : 0;
        if (got < 0 || ((reading.revents & POLLHUP) && got == 0))
            break;
        number.append(chunk, int(got));
    }
    close(pipeFds[0]);
    if (!number.endsWith('\n')) {
        *error = QStringLiteral("Xvfb did not start (apt-get install xvfb)");
        stop(m_display);
        return false;
    }
    setenv("DISPLAY", (":" + number.trimmed()).constData(), 1);
    return true;
}

bool X11Session::startManager(const QString& name)
{
    stopManager();
    prepareSetting(name);
    m_manager = spawn({name.toLocal8Bit()});
    const Connection connection(xcb_connect(nullptr, nullptr), &xcb_disconnect);
    if (xcb_connection_has_error(connection.get()))
        return false;
    const Clock::time_point limit = Clock::now() + kStartLimit;
    while (running(m_manager) && Clock::now() < limit) {
        if (managerTookTheScreen(connection.get()))
            return managerSettled(connection.get(), limit);
        std::this_thread::sleep_for(kPollStep);
    }
    return false;
}

// Its redirection of the screen ends with its connection, before the next one may take it.
void X11Session::stopManager()
{
    stop(m_manager);
}

// The program goes on handling what the display tells it meanwhile, as it does while a user's hand
// moves: a drag lasts a while.
bool X11Session::xdotool(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    const bool ended = QTest::qWaitFor([&process] { return process.state() == QProcess::NotRunning; },
                                       int(std::chrono::milliseconds(kStartLimit).count()));
    if (!ended)
        process.kill();
    process.waitForFinished();
    return ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// A request of the frame a window would have, for a window never shown: the manager answers by
// writing it on the window, in the order it handles what it was sent.
bool X11Session::managerCaughtUp()
{
    const Connection connection(xcb_connect(nullptr, nullptr), &xcb_disconnect);
    xcb_connection_t* c = connection.get();
    if (xcb_connection_has_error(c))
        return false;
    const xcb_window_t root = rootOf(c);
    const xcb_window_t window = xcb_generate_id(c);
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
    const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
    xcb_client_message_event_t request {};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = window;
    request.type = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(c);
    const Clock::time_point limit = Clock::now() + kAnswerLimit;
    bool told = false;
    while (!told && Clock::now() < limit) {
        told = frameExtentsTold(c, window, extents);
        if (!told)
            std::this_thread::sleep_for(kPollStep);
    }
    xcb_destroy_window(c, window);
    xcb_flush(c);
    return told;
}

QString X11Session::windowsInTheWay(const QList<quint32>& ours)
{
    const Connection connection(xcb_connect(nullptr, nullptr), &xcb_disconnect);
    xcb_connection_t* c = connection.get();
    if (xcb_connection_has_error(c))
        return QStringLiteral("(no display)");
    QStringList others;
    for (const xcb_window_t window : clientList(c)) {
        if (!ours.contains(window))
            others << QLatin1Char('"') + windowName(c, window) + QLatin1Char('"');
    }
    const xcb_window_t active = activeWindow(c);
    const QString keys = active == XCB_WINDOW_NONE ? QStringLiteral("no window")
                                                   : QLatin1Char('"') + windowName(c, active) + QLatin1Char('"');
    return QStringLiteral("(the manager gives the keys to %1; windows not the tests': %2)")
        .arg(keys, others.isEmpty() ? QStringLiteral("none") : others.join(QStringLiteral(", ")));
}

QRect X11Session::frameOf(quint32 window)
{
    const Connection connection(xcb_connect(nullptr, nullptr), &xcb_disconnect);
    xcb_connection_t* c = connection.get();
    if (xcb_connection_has_error(c))
        return {};
    const XcbReply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr),
                                                      &std::free);
    const XcbReply<xcb_translate_coordinates_reply_t> origin(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, rootOf(c), 0, 0), nullptr), &std::free);
    if (!geometry || !origin)
        return {};
    QRect frame(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
    const XcbReply<xcb_get_property_reply_t> extents(
        xcb_get_property_reply(
            c, xcb_get_property(c, 0, window, atom(c, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 0, 4), nullptr),
        &std::free);
    if (extents && xcb_get_property_value_length(extents.get()) == 16) {
        const auto* sides = static_cast<const uint32_t*>(xcb_get_property_value(extents.get()));
        frame.adjust(-int(sides[0]), -int(sides[2]), int(sides[1]), int(sides[3]));
    }
    return frame;
}
