#pragma once
#include <QMainWindow>
#include <QString>

class QMenuBar;

// A tool window that is not yet built out: it has the tool's title, size and menu bar, and
// says in its content area that the tool follows. One instance per tool, kept for the run
// (closing hides it), so that its menu bar keeps the shared menus.
class PlaceholderToolWindow : public QMainWindow {
    Q_OBJECT
public:
    // title: the tool's own title ("Farbbereich"); the window shows "TAVORIN • <title>".
    // glyph: the palette face whose glyph the window shows (e.g. "tool82"), may be empty.
    PlaceholderToolWindow(const QString& objectName, const QString& title, QSize size, QMenuBar* bar,
                          const QString& glyph, const QString& helpPage);

    QString toolTitle() const { return m_title; }

    // Shows the window and brings it to the front.
    void Show();

protected:
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    QString m_title;
    QString m_helpPage;
};
