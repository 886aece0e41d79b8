/*
 * Steers the X11 window manager from Qt widgets: it reads and rewrites EWMH and ICCCM window
 * properties, sends the manager client messages as a pager would, and asks the server about
 * stacking, the pointer and keyboard focus. Each entry point first asks Qt for the xcb connection.
 * Off X11 it does nothing, or returns nullopt. Notices from the manager arrive through one
 * ManagerWatch, a native event filter created by the first listener setter and parented to the
 * application. It turns raw xcb events into posted Qt events and calls the stored listeners later,
 * from the event loop.
 */
#include "toolkit/host/X11WindowManager.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QRect>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Dynamic property holding the native id for which refuseFocus already dropped WM_TAKE_FOCUS. A
// recreated native window has another id, so the work is done again for it.
constexpr const char* kRefusesFocus = "sorv_refuses_focus";

xcb_connection_t* x11Connection()
{
    // qGuiApp is null before the application exists, and the native interface is null on other
    // platforms. Callers read a null connection as "not on X11".
    auto* application = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return application ? application->connection() : nullptr;
}

// xcb allocates replies with malloc, so the holder frees them with std::free when it goes out of
// scope.
template <class Reply> using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name)
{
    // Makes a blocking round trip: the request and its reply, with errors discarded through the
    // null error pointer. only_if_exists is 0, so a missing atom is created. Callers cache
    // frequently used atoms in statics.
    const XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr),
        &std::free);
    // A failed request yields XCB_ATOM_NONE instead of reading a null reply.
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Read without creating any native window.
QWidget* topLevelOf(xcb_window_t id)
{
    const auto windows = QApplication::topLevelWidgets();
    // internalWinId is 0 for a widget without a native window, so such a widget never matches a
    // real id.
    const auto found = std::find_if(windows.begin(), windows.end(),
                                    [id](const QWidget* window) { return window->internalWinId() == id; });
    return found == windows.end() ? nullptr : *found;
}

// Managers that tile the windows and keep them clear of a dock's room, as tried.
constexpr const char* kTilingManagers[] = {"i3", "herbstluftwm"};

// What the manager tells comes as events Qt handles after the filter has seen them: the
// listeners are called from posted events, the frame listener once for all the frames of one pass
// of the event loop.
class ManagerWatch : public QObject, public QAbstractNativeEventFilter {
public:
    // Called once per burst of ConfigureNotify events and is given no geometry, so it must read
    // the current geometry itself.
    std::function<void()> frameListener;
    // Receives the top-level widget whose native window was given the keyboard.
    std::function<void(QWidget*)> focusListener;
    std::function<void(QWidget*)> mapListener;
    std::function<void(QWidget*)> desktopListener;
    xcb_atom_t desktopAtom = XCB_ATOM_NONE; // known once a desktop listener was set

    // Creates the watch lazily, parents it to the application so it is deleted with it, and
    // installs it to see every native event. After deletion the QPointer reads null, so a later
    // call builds a new watch.
    static ManagerWatch& instance()
    {
        QPointer<ManagerWatch>& watch = current();
        if (!watch) {
            watch = new ManagerWatch;
            // Needs an application object. Callers get here only after x11Connection succeeded,
            // which already requires qGuiApp.
            watch->setParent(QCoreApplication::instance());
            QCoreApplication::instance()->installNativeEventFilter(watch);
        }
        return *watch;
    }
    // Null until a listener was first set.
    static ManagerWatch* running() { return current(); }

    // Always returns false so Qt still handles every event. It only posts work for later, which
    // keeps listeners out of the native callback.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/) override
    {
        // Qt's xcb platform tags its events with this string; any other event type is not an xcb
        // event.
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The high bit marks an event sent through SendEvent. Masking it lets synthetic events,
        // such as a manager's synthetic ConfigureNotify, take the same cases.
        switch (event->response_type & 0x7f) {
        case XCB_CONFIGURE_NOTIFY:
            // Coalesces the burst: ten ConfigureNotify events before the loop runs post one event.
            // The flag is cleared only when that event is delivered.
            if (!m_framePosted) {
                m_framePosted = true;
                QCoreApplication::postEvent(this, new QEvent(frameToldType()));
            }
            break;
        case XCB_FOCUS_IN:
            focusGiven(*reinterpret_cast<const xcb_focus_in_event_t*>(event));
            break;
        case XCB_MAP_NOTIFY:
            mapped(*reinterpret_cast<const xcb_map_notify_event_t*>(event));
            break;
        case XCB_PROPERTY_NOTIFY:
            propertyChanged(*reinterpret_cast<const xcb_property_notify_event_t*>(event));
            break;
        default:
            break;
        }
        return false;
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == frameToldType()) {
            // Cleared before the listener runs, so a configure that arrives during or after the
            // listener posts a fresh event.
            m_framePosted = false;
            if (frameListener)
                frameListener();
            return true;
        }
        if (event->type() == keyboardGivenType() || event->type() == mappedType() || event->type() == desktopType()) {
            const auto& listener = event->type() == mappedType() ? mapListener
                : event->type() == desktopType()                 ? desktopListener
                                                                 : focusListener;
            // The id is looked up only now, in the event loop. A window that is not one of ours,
            // or was destroyed meanwhile, finds no widget and the listener is skipped.
            if (QWidget* window = topLevelOf(static_cast<const WindowTold*>(event)->window); window && listener)
                listener(window);
            // The event is consumed even when no listener or widget handled it.
            return true;
        }
        return QObject::event(event);
    }

private:
    // Carries only the native id, not a widget pointer, so nothing can dangle between posting and
    // delivery.
    struct WindowTold : QEvent {
        WindowTold(Type type, xcb_window_t id)
            : QEvent(type)
            , window(id)
        {
        }
        xcb_window_t window;
    };

    // The keyboard given by the manager or a client; not its passing through a grab (a pop-up's
    // menu), nor a window that only has the pointer over it.
    void focusGiven(const xcb_focus_in_event_t& focus)
    {
        if (focus.mode == XCB_NOTIFY_MODE_GRAB || focus.mode == XCB_NOTIFY_MODE_UNGRAB
            || focus.detail == XCB_NOTIFY_DETAIL_POINTER || focus.detail == XCB_NOTIFY_DETAIL_POINTER_ROOT
            || focus.detail == XCB_NOTIFY_DETAIL_NONE)
            return;
        // focus.event is the window that received focus; event() later matches it to one of the
        // application's top levels.
        QCoreApplication::postEvent(this, new WindowTold(keyboardGivenType(), focus.event));
    }

    // As the window itself hears of it, not as its parent (a manager's frame) does.
    void mapped(const xcb_map_notify_event_t& map)
    {
        // Nothing is posted without a map listener, so clearing the listener also stops new
        // notices.
        if (mapListener && map.event == map.window)
            QCoreApplication::postEvent(this, new WindowTold(mappedType(), map.window));
    }

    // The manager writes a window's desktop whenever it puts the window on another.
    void propertyChanged(const xcb_property_notify_event_t& change)
    {
        // A deleted property is ignored; only a newly written value counts.
        if (desktopListener && change.atom == desktopAtom && change.state == XCB_PROPERTY_NEW_VALUE)
            QCoreApplication::postEvent(this, new WindowTold(desktopType(), change.window));
    }

    // A function-local static, built on first use. The QPointer clears itself when the application
    // deletes the watch.
    static QPointer<ManagerWatch>& current()
    {
        static QPointer<ManagerWatch> watch;
        return watch;
    }
    static QEvent::Type frameToldType()
    {
        // Each type is registered on its first call and keeps that number for the whole process.
        // Four distinct types let event() tell the notices apart.
        static const auto type = QEvent::Type(QEvent::registerEventType());
        return type;
    }
    static QEvent::Type keyboardGivenType()
    {
        static const auto type = QEvent::Type(QEvent::registerEventType());
        return type;
    }
    static QEvent::Type mappedType()
    {
        static const auto type = QEvent::Type(QEvent::registerEventType());
        return type;
    }
    static QEvent::Type desktopType()
    {
        static const auto type = QEvent::Type(QEvent::registerEventType());
        return type;
    }

    // True from the posting of a frame event until its delivery.
    bool m_framePosted = false;
};

xcb_window_t rootOf(xcb_connection_t* connection)
{
    // Takes the first screen's root from the setup data, with no round trip.
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// Reads up to longs 32-bit units from offset 0 without deleting the property. Callers check the
// format and length before touching the value.
XcbReply<xcb_get_property_reply_t> property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name,
                                            xcb_atom_t type, uint32_t longs)
{
    return {xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, name, type, 0, longs), nullptr),
            &std::free};
}

// Takes one atom out of a window's list of atoms, writing the list back only when it held it.
void dropAtom(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t list, xcb_atom_t atom)
{
    const XcbReply<xcb_get_property_reply_t> reply = property(connection, window, list, XCB_ATOM_ATOM, 32);
    // A missing list, or one stored in another format, is left alone.
    if (!reply || reply->format != 32)
        return;
    const auto* held = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    // value_length counts bytes here, hence the division by 4: 12 bytes hold 3 atoms.
    std::vector<xcb_atom_t> kept(held, held + xcb_get_property_value_length(reply.get()) / 4);
    // std::remove drops every copy of the atom, duplicates included. When none is found it returns
    // end, and an unchanged list costs no write.
    const auto dropped = std::remove(kept.begin(), kept.end(), atom);
    if (dropped == kept.end())
        return;
    kept.erase(dropped, kept.end());
    // Replaces the whole property with the kept atoms; a list emptied this way is written with
    // length zero, not deleted.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, list, XCB_ATOM_ATOM, 32, uint32_t(kept.size()),
                        kept.data());
    // Flushed so the server gets the change now; nothing here waits for a reply that would send
    // it.
    xcb_flush(connection);
}

// The name the manager gives its own check window, empty without a manager that tells one.
QByteArray managerName(xcb_connection_t* connection)
{
    // The root's _NET_SUPPORTING_WM_CHECK names a child window on which an EWMH manager writes its
    // name.
    const XcbReply<xcb_get_property_reply_t> check = property(
        connection, rootOf(connection), internAtom(connection, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 1);
    // Fewer than 4 bytes means the property holds no window id.
    if (!check || check->format != 32 || xcb_get_property_value_length(check.get()) < 4)
        return {};
    const xcb_window_t manager = *static_cast<const xcb_window_t*>(xcb_get_property_value(check.get()));
    const XcbReply<xcb_get_property_reply_t> name = property(
        connection, manager, internAtom(connection, "_NET_WM_NAME"), internAtom(connection, "UTF8_STRING"), 64);
    if (!name || name->format != 8)
        return {};
    // The length comes from the reply, so no terminating zero is assumed.
    return QByteArray(static_cast<const char*>(xcb_get_property_value(name.get())),
                      xcb_get_property_value_length(name.get()));
}

// Replaces a 32-bit property and interns its name on each call. It does not flush; callers flush
// after their last write.
void setAtoms(xcb_connection_t* connection, xcb_window_t window, const char* name, xcb_atom_t type,
              const std::vector<uint32_t>& values)
{
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, internAtom(connection, name), type, 32,
                        uint32_t(values.size()), values.data());
}

// A property holding one number, nullopt when the window has none.
std::optional<uint32_t> cardinal(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name)
{
    const XcbReply<xcb_get_property_reply_t> reply = property(connection, window, name, XCB_ATOM_CARDINAL, 1);
    // A reply shorter than one 32-bit value, or in another format, counts as no value.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return std::nullopt;
    return *static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
}

// Mapped, and every window it lies in too: a manager unmaps the frame of a window it hides (a tab
// not chosen).
bool isViewable(xcb_connection_t* connection, xcb_window_t window)
{
    const XcbReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr),
        &std::free);
    // VIEWABLE requires the window and every ancestor to be mapped. UNMAPPED, UNVIEWABLE and a
    // failed request all give false.
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

// The child of the root that holds the window: its frame under a manager, the window itself
// without one. A few levels at most: a frame, and a manager's own container.
xcb_window_t rootChildOf(xcb_connection_t* connection, xcb_window_t window, xcb_window_t root)
{
    // Caps the climb: nesting deeper than this returns NONE.
    constexpr int kLevels = 8;
    for (int level = 0; level < kLevels; ++level) {
        const XcbReply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr), &std::free);
        // An error, or a start at the root itself (whose parent is NONE), gives NONE.
        if (!tree || tree->parent == XCB_WINDOW_NONE)
            return XCB_WINDOW_NONE;
        if (tree->parent == root)
            return window;
        window = tree->parent;
    }
    return XCB_WINDOW_NONE;
}

// The struts count from the edges of the whole X screen, in its pixels: the room taken from the
// left, right, top and bottom edges, then for each edge in that order the first and last line it
// is taken over. The plain strut, the first four, is for managers that read only it.
void reserveStrip(QWidget* window, bool top)
{
    xcb_connection_t* connection = x11Connection();
    QWindow* handle = window && window->isWindow() ? window->windowHandle() : nullptr;
    if (!connection || !handle)
        return;
    // winId() creates the native window when missing; the handle check above already required a
    // QWindow.
    const auto id = xcb_window_t(window->winId());
    // Qt geometry is in device-independent pixels, and the ratio turns it into X screen pixels. A
    // frame at y 0, 30 high, at ratio 2 reserves 60 pixels at the top.
    const qreal ratio = handle->devicePixelRatio();
    const QRect frame = window->frameGeometry();
    const int screenHeight = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->height_in_pixels;
    std::vector<uint32_t> strut(12, 0);
    // The top strip runs from the screen's top to the frame's bottom edge. The bottom strip runs
    // from the frame's top to the screen's bottom: a 1080-high screen and a frame at y 1040, ratio
    // 1, give 40. Both are clamped at 0.
    strut[top ? 2 : 3] = uint32_t(
        std::max(0, top ? qRound((frame.y() + frame.height()) * ratio) : screenHeight - qRound(frame.y() * ratio)));
    // Slots 8 and 9 hold the top strip's first and last column, slots 10 and 11 the bottom's. The
    // last column is inclusive, hence the minus 1: a frame at x 0, 1920 wide, covers 0 to 1919.
    strut[top ? 8 : 10] = uint32_t(std::max(0, qRound(frame.x() * ratio)));
    strut[top ? 9 : 11] = uint32_t(std::max(0, qRound((frame.x() + frame.width()) * ratio) - 1));
    // The dock type is written first; all three writes go out with the single flush below.
    setAtoms(connection, id, "_NET_WM_WINDOW_TYPE", XCB_ATOM_ATOM,
             {internAtom(connection, "_NET_WM_WINDOW_TYPE_DOCK")});
    setAtoms(connection, id, "_NET_WM_STRUT_PARTIAL", XCB_ATOM_CARDINAL, strut);
    setAtoms(connection, id, "_NET_WM_STRUT", XCB_ATOM_CARDINAL, {strut.begin(), strut.begin() + 4});
    xcb_flush(connection);
}

} // namespace

void X11WindowManager::refuseFocus(QWidget* window)
{
    xcb_connection_t* connection = x11Connection();
    // Only windows already flagged WindowDoesNotAcceptFocus are changed; others keep
    // WM_TAKE_FOCUS.
    if (!connection || !window || !window->isWindow() || !window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus))
        return;
    const auto id = xcb_window_t(window->winId());
    // Already done for this native id, so a repeated call costs no round trip.
    if (window->property(kRefusesFocus).toULongLong() == id)
        return;
    // Recorded before the drop, so a failed read in dropAtom is not retried for this id.
    window->setProperty(kRefusesFocus, qulonglong(id));
    // Interned once per process, on the first call.
    static const xcb_atom_t protocols = internAtom(connection, "WM_PROTOCOLS");
    static const xcb_atom_t takeFocus = internAtom(connection, "WM_TAKE_FOCUS");
    dropAtom(connection, id, protocols, takeFocus);
}

void X11WindowManager::forgetModalState(QWidget* window)
{
    xcb_connection_t* connection = x11Connection();
    // Acts only on a hidden window that already has a native window; a visible window, or one
    // without a native window, is left alone.
    if (!connection || !window || !window->isWindow() || !window->internalWinId() || window->isVisible())
        return;
    const auto id = xcb_window_t(window->internalWinId());
    static const xcb_atom_t state = internAtom(connection, "_NET_WM_STATE");
    static const xcb_atom_t modal = internAtom(connection, "_NET_WM_STATE_MODAL");
    dropAtom(connection, id, state, modal);
}

void X11WindowManager::setFrameListener(std::function<void()> listener)
{
    // Off X11 the listener is discarded and no watch is created.
    if (x11Connection())
        ManagerWatch::instance().frameListener = std::move(listener);
}

bool X11WindowManager::managerTilesWindows()
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return false;
    // Exact match. An empty name, when no manager tells one, matches nothing and gives false.
    const QByteArray name = managerName(connection);
    return std::any_of(std::begin(kTilingManagers), std::end(kTilingManagers),
                       [&name](const char* tiling) { return name == tiling; });
}

void X11WindowManager::reserveTopStrip(QWidget* window)
{
    reserveStrip(window, true);
}

void X11WindowManager::reserveBottomStrip(QWidget* window)
{
    reserveStrip(window, false);
}

void X11WindowManager::releaseStrip(QWidget* window)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection || !window || !window->isWindow() || !window->internalWinId())
        return;
    const auto id = xcb_window_t(window->internalWinId());
    // The struts are written as zeros instead of being deleted; the dock type set by reserveStrip
    // stays.
    const std::vector<uint32_t> none(12, 0);
    setAtoms(connection, id, "_NET_WM_STRUT_PARTIAL", XCB_ATOM_CARDINAL, none);
    setAtoms(connection, id, "_NET_WM_STRUT", XCB_ATOM_CARDINAL, {none.begin(), none.begin() + 4});
    xcb_flush(connection);
}

void X11WindowManager::setFocusListener(std::function<void(QWidget* window)> listener)
{
    // Off X11 the listener is discarded and no watch is created.
    if (x11Connection())
        ManagerWatch::instance().focusListener = std::move(listener);
}

void X11WindowManager::activateAsUser(QWidget* window)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection || !window || !window->isWindow() || !window->internalWinId())
        return;
    constexpr uint32_t kFromUser = 2; // the source a pager gives
    // Zero-initialised so every unused data word is 0.
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(window->internalWinId());
    message.type = internAtom(connection, "_NET_ACTIVE_WINDOW");
    message.data.data32[0] = kFromUser;
    // Sends no real timestamp, only CurrentTime.
    message.data.data32[1] = XCB_CURRENT_TIME;
    // Sent to the root with both substructure masks, the EWMH form for messages to the manager.
    xcb_send_event(connection, 0, rootOf(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

std::optional<bool> X11WindowManager::isWithdrawn(const QWidget* window)
{
    xcb_connection_t* connection = x11Connection();
    // nullopt means "not on X11". A missing window below gives false instead.
    if (!connection)
        return std::nullopt;
    if (!window || !window->isWindow() || !window->internalWinId())
        return false;
    const auto id = xcb_window_t(window->internalWinId());
    const XcbReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, id), nullptr), &std::free);
    // A mapped or unviewable window is not withdrawn, and neither is one whose attributes cannot
    // be read.
    if (!attributes || attributes->map_state != XCB_MAP_STATE_UNMAPPED)
        return false;
    constexpr uint32_t kIconicState = 3;
    static const xcb_atom_t wmState = internAtom(connection, "WM_STATE");
    // WM_STATE has the type WM_STATE itself, hence the same atom twice.
    const XcbReply<xcb_get_property_reply_t> state = property(connection, id, wmState, wmState, 1);
    // Unmapped with no readable WM_STATE counts as withdrawn.
    if (!state || state->format != 32 || xcb_get_property_value_length(state.get()) < 4)
        return true;
    // Unmapped and iconic means minimized, not withdrawn; any other state value gives true.
    return *static_cast<const uint32_t*>(xcb_get_property_value(state.get())) != kIconicState;
}

// A window whose map the manager has yet to carry out is asked for once more, and one it has
// mapped since stays as it is: nothing tells the manager of a withdrawal.
void X11WindowManager::mapAgain(QWidget* window)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection || !window || !window->isWindow() || !window->internalWinId())
        return;
    // Mapping a window that is already mapped changes nothing, so a repeated request leaves a
    // mapped window as it is.
    xcb_map_window(connection, xcb_window_t(window->internalWinId()));
    xcb_flush(connection);
}

// The notice to the root is the one Qt's hide sends (ICCCM), for a manager that hears of the
// withdrawal only there.
void X11WindowManager::withdraw(QWidget* window)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection || !window || !window->isWindow() || !window->internalWinId())
        return;
    const auto id = xcb_window_t(window->internalWinId());
    const xcb_window_t root = rootOf(connection);
    // The unmap comes before the notice, as in Qt's hide.
    xcb_unmap_window(connection, id);
    xcb_unmap_notify_event_t notice {};
    notice.response_type = XCB_UNMAP_NOTIFY;
    // event is set to the root, as in the synthetic notice ICCCM has clients send.
    notice.event = root;
    notice.window = id;
    // An event is sent as 32 bytes, more than the notice's own.
    std::array<char, 32> sent {};
    // Copied into a zeroed 32-byte buffer, because xcb_send_event always reads 32 bytes.
    std::memcpy(sent.data(), &notice, sizeof notice);
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   sent.data());
    xcb_flush(connection);
}

void X11WindowManager::setMapListener(std::function<void(QWidget* window)> listener)
{
    if (!x11Connection())
        return;
    // A null listener clears an existing watch's listener without creating a watch; mapped() then
    // posts nothing.
    if (listener)
        ManagerWatch::instance().mapListener = std::move(listener);
    else if (ManagerWatch* watch = ManagerWatch::running())
        watch->mapListener = nullptr;
}

bool X11WindowManager::onX11()
{
    return x11Connection() != nullptr;
}

// A manager is the one client that redirects the mapping of the root's children, EWMH or not.
std::optional<bool> X11WindowManager::managerRuns()
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return std::nullopt;
    const XcbReply<xcb_get_window_attributes_reply_t> root(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, rootOf(connection)), nullptr),
        &std::free);
    // all_event_masks is the union of every client's selections, and only one client can select
    // SubstructureRedirect on a window. A failed request gives false.
    return root && (root->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT) != 0;
}

std::optional<QList<QWidget*>> X11WindowManager::frontToBack(const QList<QWidget*>& windows)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return std::nullopt;
    const xcb_window_t root = rootOf(connection);
    const XcbReply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr), &std::free);
    // A failed tree query gives nullopt, not an empty list.
    if (!tree)
        return std::nullopt;
    // The root's children come bottom first; a managed window lies in its frame, one of them.
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const xcb_window_t* end = children + xcb_query_tree_children_length(tree.get());
    std::vector<std::pair<std::ptrdiff_t, QWidget*>> stacked;
    for (QWidget* window : windows) {
        // Null entries, windows without a native id and windows that are not viewable are left out
        // of the result.
        const auto id = xcb_window_t(window ? window->internalWinId() : 0);
        if (!id || !isViewable(connection, id))
            continue;
        // Finds the position of the window's root child in the bottom-first list. A window not
        // found there, such as one for which rootChildOf gives NONE, is dropped.
        const xcb_window_t* at = std::find(children, end, rootChildOf(connection, id, root));
        if (at != end)
            stacked.emplace_back(at - children, window);
    }
    // Descending index puts the topmost first. With children [A, B, C], widgets in B and A get 1
    // and 0 and come out B, A. stable_sort keeps input order for ties, such as two widgets in one
    // frame.
    std::stable_sort(stacked.begin(), stacked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QList<QWidget*> ordered;
    for (const auto& [place, window] : stacked)
        ordered.append(window);
    return ordered;
}

// Asked of the window itself, the pointer is found where the display has the window now, not
// where Qt last heard the manager put it.
std::optional<bool> X11WindowManager::pressedOn(const QWidget* window)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return std::nullopt;
    // A hidden widget, or one without a QWindow, gives false without a query.
    const QWindow* handle = window && window->isVisible() ? window->windowHandle() : nullptr;
    if (!handle)
        return false;
    const XcbReply<xcb_query_pointer_reply_t> pointer(
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, xcb_window_t(handle->winId())), nullptr),
        &std::free);
    // Pointer on another screen, or button 1 not held, gives false.
    if (!pointer || !pointer->same_screen || !(pointer->mask & XCB_BUTTON_MASK_1))
        return false;
    // The window's rectangle in device pixels, grown by the frame margins so the title bar counts.
    // 400 by 300 at ratio 1 with a 24-pixel top margin spans y -24 to 299 from the window's
    // origin, the origin win_x and win_y are measured from.
    const QRect frame = QRect(QPoint(0, 0), handle->size() * handle->devicePixelRatio())
                            .marginsAdded(handle->frameMargins() * handle->devicePixelRatio());
    return frame.contains(pointer->win_x, pointer->win_y);
}

std::optional<bool> X11WindowManager::buttonDown()
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return std::nullopt;
    const XcbReply<xcb_query_pointer_reply_t> pointer(
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, rootOf(connection)), nullptr), &std::free);
    // Asked of the root, so it reads the global button state whichever window holds the pointer.
    return pointer && (pointer->mask & XCB_BUTTON_MASK_1);
}

std::optional<bool> X11WindowManager::keysOnFrameOf(const QWidget* window)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return std::nullopt;
    if (!window || !window->isWindow() || !window->internalWinId())
        return false;
    const XcbReply<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr), &std::free);
    constexpr xcb_window_t kPointerRoot = 1;
    // No focus, or focus that follows the pointer (PointerRoot), gives false.
    if (!focus || focus->focus == XCB_NONE || focus->focus == kPointerRoot)
        return false;
    const auto id = xcb_window_t(window->internalWinId());
    // True when focus is on the window itself or on its frame, the root child that holds it. Focus
    // on an inner child of the window gives false.
    return focus->focus == id || focus->focus == rootChildOf(connection, id, rootOf(connection));
}

// Asked of the manager as a pager asks, for the user: a manager that moves windows between
// desktops only at the user's word does it.
void X11WindowManager::putOnDesktopOf(QWidget* window, const QWidget* other)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection || !window || !other || !window->isWindow() || !window->internalWinId() || !other->internalWinId())
        return;
    static const xcb_atom_t desktop = internAtom(connection, "_NET_WM_DESKTOP");
    constexpr uint32_t kAllDesktops = 0xFFFFFFFF;
    const auto id = xcb_window_t(window->internalWinId());
    const std::optional<uint32_t> to = cardinal(connection, xcb_window_t(other->internalWinId()), desktop);
    const std::optional<uint32_t> from = cardinal(connection, id, desktop);
    // Skipped when either desktop is unknown, when both already match, or when the window is on
    // all desktops.
    if (!to || !from || *to == *from || *from == kAllDesktops)
        return;
    constexpr uint32_t kFromUser = 2;
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = desktop;
    // Word 0 is the target desktop and word 1 the source indication; the rest stay 0.
    message.data.data32[0] = *to;
    message.data.data32[1] = kFromUser;
    xcb_send_event(connection, 0, rootOf(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

void X11WindowManager::setDesktopListener(std::function<void(QWidget* window)> listener)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return;
    // Creates the watch even for a null listener.
    ManagerWatch& watch = ManagerWatch::instance();
    // Interned once and kept on the watch, so the filter compares atoms without a round trip.
    if (watch.desktopAtom == XCB_ATOM_NONE)
        watch.desktopAtom = internAtom(connection, "_NET_WM_DESKTOP");
    watch.desktopListener = std::move(listener);
}

std::optional<QWidget*> X11WindowManager::keyboardWindow()
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return std::nullopt;
    const XcbReply<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr), &std::free);
    // Focus on a foreign window, or PointerRoot, finds no top level and gives a null widget inside
    // the optional; nullopt comes only off X11.
    return focus && focus->focus != XCB_NONE ? topLevelOf(focus->focus) : nullptr;
}
