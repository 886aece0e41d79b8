/*
 * Stands in for the services of the UI host in window tests: modal runs, alerts, timers, file
 * panels, desktop requests, the screen and its window manager, the print panel and the colour
 * panel. Each service plays the user from queues or scripts that the test fills through
 * TestUiHost, and it records what the program asked for. A request with no answer queued fails the
 * test through ADD_FAILURE and returns a neutral value instead of blocking. TestUiHost builds the
 * whole set through testServices(). Its destructor fails the test for every answer that was left
 * unused.
 */
#include "TestUiHost.h"

#include "toolkit/print/PrintView.h"

#include "foundation/localized.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QExposeEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>

// ---------------------------------------------------------------------------------------------
// Modal runs

const char* const kAnyModal = "*";

TestModalRunner::Script TestModalRunner::takeScript(const ModalRequest& request, QString* name)
{
    QStringList names;
    if (request.controller)
        names.append(QString::fromLatin1(request.controller->metaObject()->className()));
    if (request.window && !request.window->objectName().isEmpty())
        names.append(request.window->objectName());
    *name = names.isEmpty() ? QStringLiteral("(anonymous window)") : names.constFirst();
    // The controller's class name is tried before the window's object name. For example, if class
    // "X" has an empty queue and window "w" has one script, w's script plays and the run is
    // reported as "w".
    for (const QString& candidate : names) {
        auto it = scripts.find(candidate);
        if (it != scripts.end() && !it->second.empty()) {
            *name = candidate;
            Script script = std::move(it->second.front());
            it->second.pop_front();
            return script;
        }
    }
    // A script registered under kAnyModal plays every run that has none of its own, as often as
    // runs come (a walk through every window).
    auto any = scripts.find(QLatin1String(kAnyModal));
    // The kAnyModal script is returned by copy and never popped. That is why its queue never
    // empties, and why the destructor exempts it.
    return any != scripts.end() && !any->second.empty() ? any->second.front() : nullptr;
}

int TestModalRunner::run(const ModalRequest& request)
{
    QString name;
    Script script = takeScript(request, &name);
    // Without a script, the window is never run. The run is still recorded with code 0 so the test
    // can see it.
    if (!script) {
        ADD_FAILURE() << "unexpected modal run of " << name.toStdString();
        records.append({name, request.sheet, 0});
        return 0;
    }
    Run current {request.window, 0, false};
    // The Run lives on this frame, and its address is listed so that endModal, called from inside
    // the script, can mark it. depth() counts this list, so the run counts toward the depth while
    // its script plays.
    m_runs.push_back(&current);
    {
        ModalRunScope scope(request.window, UiHost::RunKind::Window);
        script(request);
    }
    // The entry is erased by address rather than popped, so the list stays right whatever nested
    // runs did to it.
    m_runs.erase(std::find(m_runs.begin(), m_runs.end(), &current));
    // A run that was never ended still returns its code, which is 0.
    if (!current.ended)
        ADD_FAILURE() << "the script for " << name.toStdString() << " did not end the modal run";
    records.append({name, request.sheet, current.code});
    return current.code;
}

void TestModalRunner::endModal(QWidget* window, int code)
{
    // The oldest run of that window that has not ended is marked. A second endModal for the same
    // run, or for a window with no run, changes nothing.
    for (Run* run : m_runs) {
        if (run->window == window && !run->ended) {
            run->code = code;
            run->ended = true;
            return;
        }
    }
}

bool TestModalRunner::ended(const QWidget* window) const
{
    return std::any_of(m_runs.begin(), m_runs.end(),
                       [window](const Run* run) { return run->window == window && run->ended; });
}

QWidget* TestModalRunner::modalWindow() const
{
    // The innermost run's window, read through a QPointer, comes back null once that window is
    // destroyed.
    return m_runs.empty() ? nullptr : m_runs.back()->window.data();
}

bool TestModalRunner::awaitsUser(const QWidget* window) const
{
    return std::any_of(m_runs.begin(), m_runs.end(),
                       [window](const Run* run) { return run->window == window && !run->ended; });
}

// ---------------------------------------------------------------------------------------------
// Alerts

int TestAlertPresenter::show(const AlertRequest& request)
{
    ModalRunScope scope;
    // The sheet flag records whether the request's window maps to a widget. The code starts at the
    // first button, which is what an unexpected alert returns.
    Record record {request, alertButtonTitles(request), widgetOfWindowObject(request.window) != nullptr,
                   kAlertFirstButton};
    if (answers.empty()) {
        ADD_FAILURE() << "unexpected alert: " << request.message.toStdString();
        records.append(record);
        return kAlertFirstButton;
    }
    const Answer answer = answers.front();
    answers.pop_front();
    // An expected message matches either the raw text or its localized text from the dialogue
    // table.
    if (!answer.message.isEmpty() && request.message != answer.message
        && request.message != localizedDialogue(answer.message)) {
        ADD_FAILURE() << "alert \"" << request.message.toStdString() << "\" shown where \""
                      << answer.message.toStdString() << "\" was expected";
    }
    // Buttons are numbered from kAlertFirstButton. With three buttons, valid answers run from
    // kAlertFirstButton to kAlertFirstButton + 2. An answer out of range fails the test but is
    // still returned.
    const int last = kAlertFirstButton + static_cast<int>(record.buttons.size()) - 1;
    if (answer.code < kAlertFirstButton || answer.code > last) {
        ADD_FAILURE() << "answer " << answer.code << " to an alert of " << record.buttons.size()
                      << " button(s): " << record.buttons.join(u'|').toStdString();
    }
    record.code = answer.code;
    records.append(record);
    return answer.code;
}

// ---------------------------------------------------------------------------------------------
// Virtual clock

IScheduler::Handle TestScheduler::after(int ms, Mode mode, std::function<void()> fn, QObject* context)
{
    return add(ms, mode, std::move(fn), context, false);
}

IScheduler::Handle TestScheduler::every(int ms, Mode mode, std::function<void()> fn, QObject* context)
{
    return add(ms, mode, std::move(fn), context, true);
}

IScheduler::Handle TestScheduler::add(qint64 ms, Mode mode, std::function<void()> fn, QObject* context, bool repeats)
{
    const Handle handle = newHandle();
    // A repeating call gets an interval of at least 1 ms, so every(0) cannot fire forever at one
    // instant inside advance. A one-shot call of 0 ms is due at once.
    const qint64 interval = std::max<qint64>(ms, repeats ? 1 : 0);
    m_entries.emplace(
        handle, Entry {m_now + interval, interval, mode, std::move(fn), context, context != nullptr, repeats, false});
    return handle;
}

void TestScheduler::setModalDepth(int depth)
{
    // While the depth stays above 0, held calls stay held. When it drops to 0 they become due now
    // and run at the next advance or flush.
    m_depth = depth;
    if (m_depth > 0)
        return;
    // As on the real event loop, the held calls run at the next turn, not inside the code that
    // ended the modal run.
    for (auto& [handle, entry] : m_entries) {
        if (entry.held) {
            entry.held = false;
            entry.due = m_now;
        }
    }
}

int TestScheduler::heldCount() const
{
    return static_cast<int>(
        std::count_if(m_entries.begin(), m_entries.end(), [](const auto& item) { return item.second.held; }));
}

IScheduler::Handle TestScheduler::nextDue(qint64 until) const
{
    Handle best = 0;
    qint64 bestDue = 0;
    for (const auto& [handle, entry] : m_entries) {
        // The strict < keeps the lower handle when due times tie, because std::map iterates in key
        // order.
        if (!entry.held && entry.due <= until && (best == 0 || entry.due < bestDue)) {
            best = handle;
            bestDue = entry.due;
        }
    }
    return best;
}

void TestScheduler::runDue(Handle handle)
{
    Entry& entry = m_entries.at(handle);
    // The clock moves forward to the call's time and never back.
    m_now = std::max(m_now, entry.due);
    // A call whose context was destroyed is dropped without running.
    if (entry.hasContext && !entry.context) {
        m_entries.erase(handle);
        return;
    }
    // A default-mode call that comes due during a modal run is held, not run. The clock has
    // already moved to its time.
    if (entry.mode == Mode::Default && m_depth > 0) {
        entry.held = true;
        return;
    }
    // The function is copied first because erasing the entry destroys it. The repeating due time
    // moves on before the call, so the function can cancel itself.
    const std::function<void()> fn = entry.fn;
    if (entry.repeats)
        entry.due += entry.interval;
    else
        m_entries.erase(handle);
    if (fn)
        fn();
}

void TestScheduler::advance(qint64 ms)
{
    // A negative ms moves nothing. For example, with every(100) at time 0, advance(250) runs the
    // call at 100 and at 200, leaves the clock at 250, and leaves the next call due at 300.
    const qint64 until = m_now + std::max<qint64>(ms, 0);
    while (const Handle handle = nextDue(until))
        runDue(handle);
    m_now = until;
}

void TestScheduler::flush()
{
    constexpr int kMaxCalls = 100000;
    for (int calls = 0; calls < kMaxCalls; ++calls) {
        Handle oneShot = 0;
        for (const auto& [handle, entry] : m_entries) {
            // Only one-shot calls decide when flushing stops. If only repeating calls remain,
            // flush returns.
            if (!entry.held && !entry.repeats && (oneShot == 0 || entry.due < m_entries.at(oneShot).due))
                oneShot = handle;
        }
        if (oneShot == 0)
            return;
        // Whatever comes due first up to the earliest one-shot runs first, even a repeating call.
        // For example, with every(10) and after(25), calls run at 10, 20 and then 25, and the
        // repeating call is left due at 30.
        const Handle next = nextDue(m_entries.at(oneShot).due);
        runDue(next);
    }
    ADD_FAILURE() << "timers still pending after " << kMaxCalls << " calls: one keeps scheduling another";
}

// ---------------------------------------------------------------------------------------------
// Panels and desktop

QString TestFilePanels::save(const QString& defaultName, const QString& allowedType)
{
    ModalRunScope scope;
    // The request is recorded before the answer is checked, so an unexpected panel still shows in
    // saves. An empty answer cancels.
    saves.append({defaultName, allowedType});
    if (saveAnswers.empty()) {
        ADD_FAILURE() << "unexpected save panel for " << defaultName.toStdString();
        return {};
    }
    const QString path = saveAnswers.front();
    saveAnswers.pop_front();
    return path;
}

QString TestFilePanels::open(const OpenPanelRequest& request)
{
    ModalRunScope scope;
    opens.append(request);
    if (openAnswers.empty()) {
        ADD_FAILURE() << "unexpected open panel " << request.title.toStdString();
        return {};
    }
    const QString path = openAnswers.front();
    openAnswers.pop_front();
    return path;
}

bool TestDesktop::openFile(const QString& path)
{
    // When files don't open, the path is not recorded and false is returned.
    if (opensFiles)
        openedFiles.append(path);
    return opensFiles;
}

bool TestDesktop::revealFile(const QString& path)
{
    // Revealing always succeeds and is always recorded.
    revealedFiles.append(path);
    return true;
}

bool TestDesktop::openURL(const QString& url)
{
    if (opensURLs)
        openedURLs.append(url);
    return opensURLs;
}

// ---------------------------------------------------------------------------------------------
// The screen and its window manager

void TestScreenInfo::mapAgain(QWidget* window)
{
    ++mapsAgain;
    // Every request is counted, whatever the manager then does. AtOnce maps the window now, and
    // Late waits for managerMaps.
    switch (maps) {
    case Maps::AtOnce:
        managerMaps(window);
        break;
    case Maps::Late:
        break;
    case Maps::Refused:
        if (m_mapListener)
            m_mapListener(window);
        // What Qt makes of the unmap that follows, from its event loop.
        QCoreApplication::postEvent(window->windowHandle(), new QExposeEvent(QRegion()));
        break;
    }
}

void TestScreenInfo::managerMaps(QWidget* window)
{
    withdrawn.erase(window);
    // A window that Qt holds hidden still counts as on the display, as a stray.
    if (!window->isVisible())
        strays.insert(window);
    if (m_mapListener)
        m_mapListener(window);
}

void TestScreenInfo::giveKeyboard(QWidget* window)
{
    // A refusal leaves the active window and the desktop shown unchanged.
    if (refusesKeyboard)
        return;
    // A window with its own desktop brings that desktop into view. A window without one stays on
    // every desktop.
    if (const auto desktop = desktops.find(window); desktop != desktops.end())
        desktopShown = desktop->second;
    // The headless platform may still take the window for its focus window, and ask nothing.
    window->activateWindow();
    QApplication::setActiveWindow(window);
}

void TestScreenInfo::putOnDesktopOf(QWidget* window, const QWidget* other)
{
    const auto to = desktops.find(other);
    const auto from = desktops.find(window);
    // Nothing moves, and the listener is not told, unless both windows have desktops and those
    // desktops differ.
    if (to != desktops.end() && from != desktops.end() && to->second != from->second)
        managerSends(window, to->second);
}

void TestScreenInfo::managerSends(QWidget* window, int desktop)
{
    desktops[window] = desktop;
    if (m_desktopListener)
        m_desktopListener(window);
}

void TestScreenInfo::playManager(Maps kind)
{
    // The map count and every withdrawn or stray window are cleared, so a test can switch managers
    // partway through.
    maps = kind;
    mapsAgain = 0;
    withdrawn.clear();
    strays.clear();
}

// ---------------------------------------------------------------------------------------------
// Print panel

bool TestPrintHost::runPrintOperation(const PrintRequest& request)
{
    ModalRunScope scope;
    Record record;
    record.hadAccessory = request.accessory != nullptr;
    record.sheet = request.window != nullptr;
    // With no script, or with no operation, the job counts as not printed.
    if (scripts.empty()) {
        ADD_FAILURE() << "unexpected print panel";
    } else {
        Script script = std::move(scripts.front());
        scripts.pop_front();
        // The script is popped even when there is no operation, but it is called only when there
        // is one.
        record.printed = request.operation && script(*request.operation, request.accessory);
    }
    PrintView* view = request.operation ? request.operation->view() : nullptr;
    if (view) {
        record.info = request.operation->printInfo();
        record.nbPages = view->nbPages();
        // Pages are drawn from 1 to nbPages at pixelsPerPoint, so a cancelled job still leaves its
        // images.
        for (long page = 1; page <= view->nbPages(); ++page)
            record.pages.append(view->pageImage(page, pixelsPerPoint));
        // A PDF is written only for a printed job when pdfPath is set.
        if (record.printed && !pdfPath.isEmpty()) {
            EXPECT_TRUE(view->writePdf(pdfPath)) << pdfPath.toStdString();
        }
    }
    records.append(record);
    return record.printed;
}

// ---------------------------------------------------------------------------------------------
// Colour panel

void TestColorPanel::show(const ColorPanelRequest& request)
{
    // Showing a panel while one is open calls the previous request's dismissed callback first.
    if (m_visible && !requests.isEmpty() && requests.constLast().dismissed)
        requests.constLast().dismissed();
    requests.append(request);
    sheet = request.window != nullptr;
    m_color = request.color;
    m_accessory = request.accessory;
    m_visible = true;
    if (scripts.empty()) {
        ADD_FAILURE() << "unexpected colour panel";
        return;
    }
    Script script = std::move(scripts.front());
    scripts.pop_front();
    // The script runs at once, so it can set a colour, click a button, or leave the panel open.
    script(*this, request);
}

void TestColorPanel::close()
{
    m_visible = false;
    m_accessory = nullptr;
}

void TestColorPanel::click(const QString& button)
{
    auto* control = m_accessory ? m_accessory->findChild<QAbstractButton*>(button) : nullptr;
    // The button is looked up by object name in the accessory. This fails when the panel is closed
    // or has no accessory.
    if (!m_visible || !control) {
        ADD_FAILURE() << "no button " << button.toStdString() << " in an open colour panel";
        return;
    }
    control->click();
}

// ---------------------------------------------------------------------------------------------
// The host

UiHost::Services testServices()
{
    // Each call builds a fresh set, owned by the host it is given to.
    UiHost::Services services;
    services.modal = std::make_unique<TestModalRunner>();
    services.alerts = std::make_unique<TestAlertPresenter>();
    services.scheduler = std::make_unique<TestScheduler>();
    services.panels = std::make_unique<TestFilePanels>();
    services.desktop = std::make_unique<TestDesktop>();
    services.screen = std::make_unique<TestScreenInfo>();
    services.sound = std::make_unique<FakeSoundBackend>();
    services.animator = std::make_unique<FakeAnimator>();
    services.print = std::make_unique<TestPrintHost>();
    services.colorPanel = std::make_unique<TestColorPanel>();
    return services;
}

// The static_casts hold because the services passed in are the ones testServices made.
TestUiHost::TestUiHost()
    : UiHost(testServices())
    , m_modal(static_cast<TestModalRunner&>(modal()))
    , m_alerts(static_cast<TestAlertPresenter&>(alerts()))
    , m_scheduler(static_cast<TestScheduler&>(scheduler()))
    , m_panels(static_cast<TestFilePanels&>(panels()))
    , m_desktop(static_cast<TestDesktop&>(desktop()))
    , m_screen(static_cast<TestScreenInfo&>(screen()))
    , m_sound(static_cast<FakeSoundBackend&>(sound()))
    , m_animator(static_cast<FakeAnimator&>(animator()))
    , m_print(static_cast<TestPrintHost&>(print()))
    , m_colorPanel(static_cast<TestColorPanel&>(colorPanel()))
{
}

TestUiHost::~TestUiHost()
{
    // Only the kAnyModal queue may be left full.
    for (const auto& [name, queue] : m_modal.scripts) {
        EXPECT_TRUE(queue.empty() || name == QLatin1String(kAnyModal))
            << queue.size() << " modal run(s) of " << name.toStdString() << " expected but not run";
    }
    EXPECT_TRUE(m_alerts.answers.empty()) << m_alerts.answers.size() << " alert(s) expected but not shown";
    EXPECT_TRUE(m_panels.saveAnswers.empty()) << "save panel answers left unused";
    EXPECT_TRUE(m_panels.openAnswers.empty()) << "open panel answers left unused";
    EXPECT_TRUE(m_print.scripts.empty()) << m_print.scripts.size() << " print panel(s) expected but not shown";
    EXPECT_TRUE(m_colorPanel.scripts.empty())
        << m_colorPanel.scripts.size() << " colour panel(s) expected but not shown";
}

void TestUiHost::onModal(const QString& name, TestModalRunner::Script script)
{
    // Scripts of the same name play in the order they were registered.
    m_modal.scripts[name].push_back(std::move(script));
}
