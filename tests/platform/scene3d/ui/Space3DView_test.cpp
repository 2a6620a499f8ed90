#include "platform/scene3d/ui/Space3DView.h"

#include <QGuiApplication>
#include <QTest>
#include <QWidget>

#include <memory>

namespace {

// Three translucent boxes in a row, each sharing a wall with its neighbour, before an opaque one.
struct Row {
    Space3D space;
    std::shared_ptr<Group3D> group = std::make_shared<Group3D>();
    std::shared_ptr<Object3D> boxes[4];
    Row()
    {
        const auto box = [](double x, const char* colour, bool translucent) {
            auto o = std::make_shared<Object3D>();
            o->AddShapeFromString(QStringLiteral("3DMetafile ( 1 6 Stream tableofcontents13> ) Container ( ")
                                  + (translucent ? QStringLiteral("TransparencyColor ( .35 .35 .35 ) ") : QString())
                                  + QStringLiteral("Box ( 0 0 1 1 0 0 0 1 0 %1 -0.5 -0.5 ) AttributeSet ( ) DiffuseColor ( ").arg(x)
                                  + QLatin1String(colour) + QStringLiteral(" ) )"));
            o->SetRenderBackFaces(true);
            return o;
        };
        boxes[0] = box(-1.5, "1 0 0", true);
        boxes[1] = box(-0.5, "0 1 0", true);
        boxes[2] = box(0.5, "0 0 1", true);
        boxes[3] = box(-1, "1 1 0", false);
        boxes[3]->SetPosition({0, 0.6, -1.5});
        for (const auto& b : boxes)
            group->Append(b);
        group->Roll(0.3);
        group->Yaw(0.5);
        space.Objects().Append(group);
        space.Camera().SetPosition({0, 0, 6});
        space.SkyColor = QColor(40, 40, 40);
    }
};

}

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
