#pragma once
#include <QStringList>
#include <QWidget>

class QLineEdit;
class QTimer;

// A rounded search box: magnifier with an options triangle on the left, the
// borderless edit field "efSearch" in the middle, a round clear button on the
// right. It searches nothing itself: SearchFirst asks for a new search (550 ms
// after the last change of text, timer "tmrAction", or at once on Return),
// SearchNext for the next match (a further Return), SearchCleared says the user
// emptied it with the clear button or the menu. Call open() once after placing it.
class SearchField : public QWidget {
    Q_OBJECT
public:
    explicit SearchField(QWidget* parent = nullptr);

    void open();
    // Empties the text without an event; the recent searches stay.
    void Reset();

    QLineEdit* efSearch() const { return mEdit; }
    QTimer* tmrAction() const { return mTimer; }
    const QStringList& RecentSrc() const { return mRecent; }
    bool isNewSearch() const { return mNewSearch; }
    int lastRecent() const { return mLastRecent; }
    int xState() const { return mxState; }

    // Text without characters whose code is below 14 or above 255.
    static QString Txt2SRC(const QString& text);
    void ShowMenu();

signals:
    void SearchCleared();
    void SearchFirst(const QString& text);
    void SearchNext(const QString& text);

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void leaveEvent(QEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    void tmrAction_Action();
    bool efSearch_KeyDown(QKeyEvent* e);
    void efSearch_TextChange();
    void Find(const QString& text);
    void FindNext(const QString& text);
    QColor xColor() const;
    bool inClear(int x, int y) const;
    bool inOptions(int x, int y) const;
    void redrawButton();

    QLineEdit* mEdit = nullptr;
    QTimer* mTimer = nullptr;
    QStringList mRecent;
    bool mNewSearch = true;
    int mLastRecent = -1;
    int mxState = 0;
    int r = 7, xc = 259, yc = 3, r2 = 14, h2 = 10;
    bool pressTaken = false;
};
