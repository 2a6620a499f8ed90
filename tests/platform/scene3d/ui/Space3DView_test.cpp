#include "platform/scene3d/ui/Space3DView.h"
#include "Space3DRow.h"

#include <QGuiApplication>
#include <QTest>
#include <QWidget>

#include <memory>

using Row = Space3DRow;

class Space3DViewTest : public QObject {
    Q_OBJECT

    // A view of the row in a window of its own; nullptr (and a skip) without OpenGL.
    std::unique_ptr<QWidget> show(Row& row, Space3DView*& view)
    {
        auto window = std::make_unique<QWidget>();
        window->resize(240, 180);
        view = new Space3DView(row.space, true, window.get());
        view->setGeometry(window->rect());
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()) || !QTest::qWaitFor([view] { return view->Ready(); }, 10000))
            return nullptr;
        return window;
    }

    // A frame drawn now, as it reads back.
    static QImage frame(Space3DView* view)
    {
        return view->DrawNow() ? view->Snapshot() : QImage();
    }

private slots:
    // OpenGL draws the view where it runs on a graphics device; where the only OpenGL would be a
    // software one, or the platform has none, the view draws itself; the setting decides where given.
    void openGLWhereAGraphicsDeviceRunsIt()
    {
        const struct {
            const char* setting;
            bool platform, device, software, expected;
        } cases[] = {
            {"", true, true, false, true},           {"", true, false, false, false},
            {"", true, true, true, false},           {"", false, true, false, false},
            {"opengl", true, false, true, true},     {"opengl", false, true, false, false},
            {"software", true, true, false, false},  {"anything", true, true, false, true},
        };
        for (const auto& c : cases)
            QVERIFY2(Space3DView::OpenGLPreferred(QLatin1String(c.setting), c.platform, c.device, c.software) == c.expected,
                     qPrintable(QStringLiteral("%1 %2 %3 %4").arg(QLatin1String(c.setting)).arg(c.platform).arg(c.device).arg(c.software)));
    }

    // What a group's members show is the same whichever of them were shown when the view first
    // drew the group: a member shown later is drawn, and the wall it shares with a shown
    // neighbour is left out, as in a view that had it shown from the start.
    void showingAndHidingDrawsAsAFreshView()
    {
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            QSKIP("needs an X display with OpenGL");
        Row first;
        Space3DView* view = nullptr;
        const auto window = show(first, view);
        if (!window)
            QSKIP("no OpenGL 3.3 context here");
        const QImage all = frame(view);
        QVERIFY(!all.isNull());
        const struct {
            int hidden;
        } cases[] = {{0}, {1}, {2}, {3}};
        for (const auto& c : cases) {
            first.boxes[c.hidden]->SetVisible(false);
            const QImage without = frame(view);
            QVERIFY2(without != all, qPrintable(QStringLiteral("box %1 shows").arg(c.hidden)));
            first.boxes[c.hidden]->SetVisible(true);
            QVERIFY2(frame(view) == all, qPrintable(QStringLiteral("box %1 shown again").arg(c.hidden)));

            // A view whose first frame had the box hidden.
            Row second;
            second.boxes[c.hidden]->SetVisible(false);
            Space3DView* fresh = nullptr;
            const auto freshWindow = show(second, fresh);
            QVERIFY(freshWindow);
            QVERIFY2(frame(fresh) == without, qPrintable(QStringLiteral("box %1 hidden from the start").arg(c.hidden)));
            second.boxes[c.hidden]->SetVisible(true);
            QVERIFY2(frame(fresh) == all, qPrintable(QStringLiteral("box %1 shown after the first frame").arg(c.hidden)));
        }
    }
};

QTEST_MAIN(Space3DViewTest)
#include "Space3DView_test.moc"
