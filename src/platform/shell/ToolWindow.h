#pragma once
#include <QFont>
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <functional>

class QMenuBar;
class QPainter;
struct ToolRow;

// The base of every tool window. It gives the window its title ("TAVORIN • <title>"), keeps
// the tool's menu bar (one bar per tool for the whole run, so the shared menus stay in it
// when the window is closed and built again), closes the full-screen view when the window
// shows or closes, ends the wait cursor the palette set for it, and names the Help menu's
// first item after the tool while the window is active.
class ToolWindow : public QMainWindow {
    Q_OBJECT
public:
    // The title ("Farbwerte"), help page and kept menu bar (none when the row has none) come
    // from the tool's registry row.
    ToolWindow(const QString& objectName, const ToolRow& row);
    ~ToolWindow() override;

    QString toolTitle() const { return m_title; }
    QString helpPage() const { return m_helpPage; }

    // Shows the window and brings it to the front.
    void BringToFront();

    // Fonts are given in pixels, as the layouts are.
    static QFont PixelFont(int size, bool bold = false);

    // Makes the window's central widget: an area named "content" that paint (if any) draws
    // under the controls laid out on it.
    QWidget* MakeContent(std::function<void(QPainter&)> paint = {});
    // The same for an area of the window's own class (one that answers the mouse itself).
    template <class Area>
    Area* MakeContent(Area* area)
    {
        InstallContent(area);
        return area;
    }

    // Fixes the window to a content size, adding the height of a menu bar drawn inside it.
    void SetFixedContentSize(QWidget* content, int w, int h);

    // Before the program ends: every open tool window with unsaved work asks its question, as
    // its close control does, and only once all have agreed are the windows closed. False when
    // a window keeps its work (the user cancelled): then no window has closed, and the program
    // goes on. AppQuitting() is True meanwhile.
    static bool CloseAllForQuit();
    static bool AppQuitting();

    // The first step of closing several windows at once: each tool window among them asks its
    // question (MayClose), before any of them closes. False at the first that keeps its work;
    // the windows stay as they are then (work saved by an earlier answer stays saved). A window
    // that agreed closes without asking again until ForgetAnswers, which the caller runs once
    // its closing is over.
    static bool AskBeforeClosing(const QList<QWidget*>& windows);
    static void ForgetAnswers();

protected:
    // The window's question about unsaved work, as its close control asks it: true when the
    // window may go (nothing unsaved, saved, or let go), false when the user keeps it open.
    virtual bool MayClose() { return true; }
    // For closeEvent: true when the window may go, by the answer given for the closing under way
    // or else by asking its question now.
    bool ClosingAgreed();

    // Runs when the window becomes the active one; sets the help item by default.
    virtual void Event_Activate();

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void InstallContent(QWidget* area);

    QString m_title;
    QString m_helpPage;
    QPointer<QMenuBar> m_bar;
    bool m_placed = false;
};

// One window per tool class, reached through W::Get(), which builds it on first use and then
// runs its opening step W::Opened() once; Existing() returns it or null. A window that is
// deleted on close is built afresh on the next Get(). W befriends SingleToolWindow<W> when its
// constructor is private.
template <class W>
class SingleToolWindow : public ToolWindow {
public:
    using ToolWindow::ToolWindow;

    static W* Get()
    {
        QPointer<W>& s = slot();
        if (!s) {
            W* w = new W();
            s = w;
            w->Opened();
        }
        return s;
    }
    static W* Existing() { return slot(); }

protected:
    // The window's opening step, after construction; W hides it with its own.
    void Opened() {}

private:
    static QPointer<W>& slot()
    {
        static QPointer<W> s;
        return s;
    }
};
