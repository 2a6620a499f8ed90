// Opening the tool windows as the palette opens them, from the click to the first frame of
// the window on the screen, beside the same for a plain Qt window of the same size and a
// window holding one QOpenGLWidget (the 3D tool's anchor); and the memory of the program
// with all its tools open beside the palette alone.
//
// A window opens for the first time only once in a process, so each benchmark runs one
// iteration and window_open_compare.sh starts one process per measurement under Xvfb,
// alternating the windows, and prints the medians:
//   bench/app/window_open_compare.sh [build folder] [runs]
// Run alone, the program takes --benchmark_filter=Open/<tool key> (or Anchor/..., or
// Memory/AllTools) and prints its time as a Google Benchmark result. With TAVORIN_SMAPS_DUMP=<file>,
// Memory/AllTools also writes the process's memory map there once every tool is open, and beside
// it (<file>.windows) the open windows' sizes and the threads' names.
#include "app/App.h"
#include "app/AppHooks.h"
#include "app/ReportHooks.h"
#include "app/ToolsActions.h"
#include "app/wndTools.h"
#include "platform/shell/ToolRegistry.h"
#include "systems/ui/SystemsUi.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QOpenGLWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSlider>
#include <QTableWidget>
#include <QTextEdit>
#include <QTextStream>
#include <QVBoxLayout>
#include <QWindow>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <sys/resource.h>
#include <functional>

namespace {

// The application, watching what it delivers while a window opens. A window's first frame is
// on the screen when the delivery that painted it (the window system's expose, or an update
// request) ends: the widgets paint into the window's backing store and the store is put on the
// screen in that one delivery. The time from the click to that moment is what the benchmarks
// measure, for the anchors and the tools alike. (The window's own paint event is no such mark:
// Qt sends it only where no opaque control covers the window, so a tool window filled by its
// controls gets it only with a later repaint, after its first frame is long on the screen.)
//
// With TAVORIN_OPEN_TRACE=<depth> it also writes to stderr the deliveries that took longer than
// 0.2 ms, nested up to that depth (1: the outermost ones and those directly inside them), with
// when each began after the click, the processor time it took and the page faults it met:
// where the time between the click and the first frame goes.
class WatchingApp : public QApplication {
public:
    using QApplication::QApplication;

    // Starts the clock at the click and forgets the windows shown before it.
    void begin()
    {
        tracing = qEnvironmentVariableIsSet("TAVORIN_OPEN_TRACE");
        traceDepth = tracing ? std::max(1, qEnvironmentVariableIntValue("TAVORIN_OPEN_TRACE")) : 1;
        entries.clear();
        shownAt.clear();
        clock.start();
    }
    // When the window's first frame went on the screen (ns after the click), or -1.
    qint64 shown(QWidget* window) const { return shownAt.value(window, -1); }
    void end()
    {
        if (!tracing)
            return;
        tracing = false;
        for (const Entry& en : entries)
            fprintf(stderr, "%*s%7.2f ms +%6.2f ms %s\n", 4 * en.depth, "", en.start * 1e-6, en.ns * 1e-6,
                    qPrintable(en.what));
    }

    bool notify(QObject* o, QEvent* e) override
    {
        if (depth == 0)
            paintedNow.clear();
        if (e->type() == QEvent::Paint && o->isWidgetType())
            paintedNow.insert(static_cast<QWidget*>(o)->window());
        if (depth > traceDepth || !clock.isValid())
            return QApplication::notify(o, e);
        const qint64 start = clock.nsecsElapsed();
        const Usage before = tracing ? Usage::Now() : Usage{};
        ++depth;
        const bool r = QApplication::notify(o, e);
        --depth;
        const qint64 now = clock.nsecsElapsed();
        if (tracing && now - start > 200000) {
            const Usage after = Usage::Now();
            entries.append({start, now - start, depth,
                            QString::fromLatin1(o->metaObject()->className()) + QLatin1Char('/') + o->objectName() +
                                QStringLiteral(" event %1, cpu %2 ms, %3 page faults")
                                    .arg(int(e->type()))
                                    .arg(after.cpuMs - before.cpuMs, 0, 'f', 2)
                                    .arg(after.faults - before.faults)});
        }
        if (depth == 0)
            for (QWidget* w : std::as_const(paintedNow))
                if (!shownAt.contains(w) && w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed()) {
                    shownAt.insert(w, now);
                    if (tracing)
                        entries.append({now, 0, 0, QStringLiteral("first frame of ") +
                                                       QString::fromLatin1(w->metaObject()->className())});
                }
        return r;
    }

private:
    // The thread's processor time and minor page faults so far (a fresh window's backing store
    // costs a fault a page when first painted).
    struct Usage {
        double cpuMs = 0;
        long faults = 0;
        static Usage Now()
        {
            timespec t{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
            rusage u{};
            getrusage(RUSAGE_THREAD, &u);
            return {double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6, u.ru_minflt};
        }
    };
    struct Entry {
        qint64 start, ns;
        int depth;
        QString what;
    };
    bool tracing = false;
    QElapsedTimer clock;
    QList<Entry> entries;
    QSet<QWidget*> paintedNow;
    QHash<QWidget*, qint64> shownAt;
    int depth = 0;
    int traceDepth = 1;
};

WatchingApp* watcher() { return static_cast<WatchingApp*>(qApp); }

// Resident memory of this process in MB.
double residentMB()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * 4096.0 / (1024.0 * 1024.0) : 0;
}

// Proportional memory of this process in MB (its share of the pages it shares with others).
double proportionalMB()
{
    QFile f(QStringLiteral("/proc/self/smaps_rollup"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("Pss:"))
            return line.mid(4).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// Opens a window and waits until its first frame is on the screen; returns when that was (ns
// after the open call began), or -1 after 30 s. The window is the one open() returns, or, for a
// tool that opens through a loading window of its own (the designer), the window `existing`
// names once it is there; frames of other windows (a progress or loading window) do not count.
// openMs takes the time spent in the open call itself (building the window, asking for it to show).
qint64 openToFirstFrame(const std::function<QWidget*()>& open, const std::function<QWidget*()>& existing = {},
                        double* openMs = nullptr)
{
    watcher()->begin();
    QElapsedTimer built;
    built.start();
    QWidget* opened = open();
    if (openMs)
        *openMs = double(built.nsecsElapsed()) * 1e-6;
    const auto target = [&]() -> QWidget* { return existing ? existing() : opened; };
    QElapsedTimer limit;
    limit.start();
    while (opened && !(target() && watcher()->shown(target()) >= 0) && limit.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    watcher()->end();
    return target() ? watcher()->shown(target()) : -1;
}

bool waitForFirstPaint(const std::function<QWidget*()>& open, const std::function<QWidget*()>& existing = {})
{
    return openToFirstFrame(open, existing) >= 0;
}

// The program started as the executable starts it, up to the palette.
void startProgram()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    AppHooks::ResetToPlatform();
    AppHooks::ApplicationFolder = [] { return QStringLiteral(TAVORIN_PROGRAM_DIR); };
    App::Get()->SplashWaitMs = 0;
    SystemsUi::Install();
    ReportHooks::InstallDefaultHooks();
    App::Get()->Event_Open();
    QElapsedTimer limit;
    limit.start();
    while (!(wndTools::Existing() && wndTools::Existing()->isVisible()) && limit.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    // Whatever the start-up still posts is done before the first measurement.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
}

void timedOpen(benchmark::State& state, const std::function<QWidget*()>& open, const std::function<QWidget*()>& existing = {})
{
    for (auto _ : state) {
        double openMs = 0;
        const qint64 shown = openToFirstFrame(open, existing, &openMs);
        state.SetIterationTime(double(std::max<qint64>(shown, 0)) * 1e-9);
        // The part of it spent in the open call itself (building the window, asking for it to show).
        state.counters["ms_open_call"] = openMs;
        if (shown < 0)
            state.SkipWithError("the window did not paint");
    }
}

// The kinds of plain Qt widget a tool window's widgets stand for in the "same widgets" anchor.
enum class Kind { Widget, Label, Button, Check, Radio, Line, Combo, List, Slider, Text, GL };

Kind kindOf(const QWidget* w)
{
    if (qobject_cast<const QOpenGLWidget*>(w))
        return Kind::GL;
    if (qobject_cast<const QCheckBox*>(w))
        return Kind::Check;
    if (qobject_cast<const QRadioButton*>(w))
        return Kind::Radio;
    if (qobject_cast<const QAbstractButton*>(w))
        return Kind::Button;
    if (qobject_cast<const QLineEdit*>(w))
        return Kind::Line;
    if (qobject_cast<const QComboBox*>(w))
        return Kind::Combo;
    if (qobject_cast<const QAbstractItemView*>(w))
        return Kind::List;
    if (qobject_cast<const QAbstractSlider*>(w))
        return Kind::Slider;
    if (qobject_cast<const QTextEdit*>(w))
        return Kind::Text;
    if (qobject_cast<const QLabel*>(w))
        return Kind::Label;
    return Kind::Widget;
}

// Writes the tool window's own widget tree (not the widgets Qt makes inside its composite
// widgets: viewports, scroll bars, the combo boxes' lists) as lines "parent kind x y w h", the
// window first, for the "same widgets" anchor.
void dumpWidgets(QWidget* window, const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    QTextStream out(&f);
    QList<QWidget*> order{window};
    out << -1 << ' ' << int(Kind::Widget) << " 0 0 " << window->width() << ' ' << window->height() << '\n';
    for (int i = 0; i < order.size(); ++i) {
        const QWidget* parent = order[i];
        const Kind pk = kindOf(parent);
        if (i > 0 && pk != Kind::Widget)
            continue; // a standard widget's insides are its own
        for (QObject* o : parent->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || w->isWindow() || w->isHidden())
                continue;
            order.append(w);
            out << i << ' ' << int(kindOf(w)) << ' ' << w->x() << ' ' << w->y() << ' ' << w->width() << ' '
                << w->height() << '\n';
        }
    }
}

// A window of plain Qt widgets with the tool window's tree from dumpWidgets: what Qt itself
// needs to show that many controls of those kinds.
QWidget* buildLike(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return nullptr;
    QTextStream in(&f);
    QList<QWidget*> made;
    while (!in.atEnd()) {
        int parent = -1, kind = 0, x = 0, y = 0, w = 0, h = 0;
        in >> parent >> kind >> x >> y >> w >> h;
        if (in.status() != QTextStream::Ok)
            break;
        QWidget* p = parent >= 0 && parent < made.size() ? made[parent] : nullptr;
        QWidget* widget = nullptr;
        switch (Kind(kind)) {
        case Kind::Label: widget = new QLabel(QStringLiteral("Label"), p); break;
        case Kind::Button: widget = new QPushButton(QStringLiteral("Button"), p); break;
        case Kind::Check: widget = new QCheckBox(QStringLiteral("Check"), p); break;
        case Kind::Radio: widget = new QRadioButton(QStringLiteral("Radio"), p); break;
        case Kind::Line: widget = new QLineEdit(QStringLiteral("12.5"), p); break;
        case Kind::Combo: {
            auto* c = new QComboBox(p);
            c->addItems({QStringLiteral("One"), QStringLiteral("Two")});
            widget = c;
            break;
        }
        case Kind::List: widget = new QTableWidget(8, 4, p); break;
        case Kind::Slider: widget = new QSlider(Qt::Horizontal, p); break;
        case Kind::Text: widget = new QTextEdit(QStringLiteral("Text"), p); break;
        case Kind::GL: widget = new QOpenGLWidget(p); break;
        case Kind::Widget:
            // Not filled: the window below paints, as the tool windows do.
            widget = new QWidget(p);
            break;
        }
        widget->setGeometry(x, y, w, h);
        made.append(widget);
    }
    if (made.isEmpty())
        return nullptr;
    made.first()->setAttribute(Qt::WA_DeleteOnClose);
    made.first()->show();
    return made.first();
}

// Ends a benchmark that cannot run, with the reason.
void skip(benchmark::State& state, const char* why)
{
    state.SkipWithError(why);
    for (auto _ : state) {
    }
}

// Where an Open/<tool> run with TAVORIN_WIDGET_DUMP wrote the tool window's widget tree.
QString widgetTreeFile(const QString& key)
{
    return qEnvironmentVariable("TAVORIN_WIDGET_DIR") + QLatin1Char('/') + key + QStringLiteral(".txt");
}
const char* const kNoWidgetTree = "no widget tree (run Open/<tool> with TAVORIN_WIDGET_DUMP first)";

void openTool(benchmark::State& state, int index)
{
    startProgram();
    const ToolRow* row = ToolRegistry::ByIndex(index);
    if (!row || !row->open) {
        skip(state, "no such tool");
        return;
    }
    const double before = residentMB();
    QWidget* opened = nullptr;
    timedOpen(state, [&] { return opened = row->open(); }, row->existing);
    state.counters["MB_added"] = residentMB() - before;
    const QString dump = qEnvironmentVariable("TAVORIN_WIDGET_DUMP");
    QWidget* window = row->existing && row->existing() ? row->existing() : opened;
    if (!dump.isEmpty() && window)
        dumpWidgets(window, dump);
    // With TAVORIN_GRAB_DIR set, the window as it opened, to compare the pictures of two builds.
    const QString grabs = qEnvironmentVariable("TAVORIN_GRAB_DIR");
    if (!grabs.isEmpty() && window)
        window->grab().save(QDir(grabs).filePath(row->key + QStringLiteral(".png")));
}

// The tool window's widget tree (written by an Open/<tool> run with TAVORIN_WIDGET_DUMP set)
// built from plain Qt widgets, opened the same way.
void sameWidgets(benchmark::State& state, const QString& key)
{
    startProgram();
    const QString path = widgetTreeFile(key);
    if (!QFile::exists(path)) {
        skip(state, kNoWidgetTree);
        return;
    }
    const double before = residentMB();
    timedOpen(state, [&] { return buildLike(path); });
    state.counters["MB_added"] = residentMB() - before;
}

// A plain window with a label, opened the same way: 800 x 600, or the size of a tool's window
// (from the tree an Open/<tool> run wrote): a first frame costs a page fault for every page of
// the window's new backing store, so a larger window takes longer however plain it is.
void plainWindow(benchmark::State& state, const QString& key)
{
    startProgram();
    QSize size(800, 600);
    if (!key.isEmpty()) {
        QFile f(widgetTreeFile(key));
        int parent = 0, kind = 0, x = 0, y = 0, w = 0, h = 0;
        if (f.open(QIODevice::ReadOnly)) {
            QTextStream in(&f);
            in >> parent >> kind >> x >> y >> w >> h;
        }
        if (w <= 0 || h <= 0) {
            skip(state, kNoWidgetTree);
            return;
        }
        size = QSize(w, h);
    }
    const double before = residentMB();
    timedOpen(state, [size] {
        auto* w = new QWidget;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->resize(size);
        (new QVBoxLayout(w))->addWidget(new QLabel(QStringLiteral("TAVORIN")));
        w->show();
        return w;
    });
    state.counters["MB_added"] = residentMB() - before;
}

// A window whose only content is one QOpenGLWidget.
void openGLWindow(benchmark::State& state)
{
    startProgram();
    const double before = residentMB();
    timedOpen(state, [] {
        auto* w = new QWidget;
        w->resize(800, 600);
        (new QVBoxLayout(w))->addWidget(new QOpenGLWidget);
        w->show();
        return w;
    });
    state.counters["MB_added"] = residentMB() - before;
}

// The program's memory with the palette alone, and with every tool of the palette open.
void allTools(benchmark::State& state)
{
    startProgram();
    const double palette = residentMB();
    const double palettePss = proportionalMB();
    int opened = 0;
    for (auto _ : state) {
        for (const ToolRow& row : ToolRegistry::Rows())
            if (row.index >= 0 && row.open && (row.get || row.existing) && waitForFirstPaint(row.open, row.existing))
                ++opened;
    }
    state.counters["tools"] = opened;
    state.counters["MB_palette"] = palette;
    state.counters["MB_all"] = residentMB();
    state.counters["pss_MB_palette"] = palettePss;
    state.counters["pss_MB_all"] = proportionalMB();
    // A copy of the memory map with every tool open, to see where the memory lies.
    const QString smaps = qEnvironmentVariable("TAVORIN_SMAPS_DUMP");
    QFile in(QStringLiteral("/proc/self/smaps")), out(smaps);
    if (!smaps.isEmpty() && in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        out.write(in.readAll());
    if (!smaps.isEmpty()) {
        QFile w(smaps + QStringLiteral(".windows"));
        if (w.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            QTextStream ts(&w);
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->isVisible())
                    ts << top->metaObject()->className() << ' ' << top->objectName() << ' ' << top->width() << 'x'
                       << top->height() << ' ' << top->width() * top->height() * 4 / 1024 << " KB\n";
            // And the threads of the process by name (each may hold a malloc arena of its own).
            QDir tasks(QStringLiteral("/proc/self/task"));
            for (const QString& t : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                QFile comm(tasks.filePath(t + QStringLiteral("/comm")));
                if (comm.open(QIODevice::ReadOnly))
                    ts << "thread " << t << ' ' << comm.readAll().trimmed() << '\n';
            }
        }
    }
}

}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    App::_InitFileTypes();
    WatchingApp app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TAVORIN"));
    QApplication::setQuitOnLastWindowClosed(false);
    ToolsActions::RegisterTools();
    benchmark::RegisterBenchmark("Anchor/PlainWindow", plainWindow, QString())
        ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Anchor/OpenGLWidgetWindow", openGLWindow)
        ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
    // The palette's tools that open a window of their own (the help opens a page instead).
    for (const ToolRow& row : ToolRegistry::Rows())
        if (row.index >= 0 && row.open && (row.get || row.existing))
        {
            benchmark::RegisterBenchmark(("Open/" + row.key.toStdString()).c_str(), openTool, row.index)
                ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("Same/" + row.key.toStdString()).c_str(), sameWidgets, row.key)
                ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("Plain/" + row.key.toStdString()).c_str(), plainWindow, row.key)
                ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
        }
    benchmark::RegisterBenchmark("Memory/AllTools", allTools)->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
