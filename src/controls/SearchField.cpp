/*
 * Builds a search box around a borderless line edit and turns typing, Return and menu choices into
 * search signals, while drawing its own frame, magnifier, options mark and clear button. Each text
 * change marks the search as new and restarts a single-shot timer. Its timeout, or Return, emits
 * SearchFirst and records the text in a recent list; after that, Return emits SearchNext until the
 * text changes again. The clear button's look is mxState, 0 plain, 1 hovered, 2 pressed, driven by
 * the mouse handlers. open() computes the button's geometry from the size and empties the history.
 */
#include "controls/SearchField.h"

#include "controls/ControlMath.h"
#include "controls/ControlPaint.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include <QToolTip>

using ControlMath::hex;
using ControlMath::whole;

SearchField::SearchField(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SearchField"));
    // The box never takes focus itself; keys go to the edit and are watched through the event
    // filter.
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    resize(276, 20);
    mEdit = new QLineEdit(this);
    mEdit->setObjectName(QStringLiteral("efSearch"));
    mEdit->setFrame(false);
    mEdit->setTextMargins(0, 0, 0, 0);
    mEdit->setContentsMargins(0, 0, 0, 0);
    mEdit->setAttribute(Qt::WA_MacShowFocusRect, false);
    mEdit->setFont(ControlPaint::font(QStringLiteral("System"), 10));
    QPalette pal = mEdit->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    mEdit->setPalette(pal);
    // This geometry suits the default 276 x 20; resizeEvent recomputes it for any other size.
    mEdit->setGeometry(24, 3, 228, 14);
    mEdit->installEventFilter(this);
    connect(mEdit, &QLineEdit::textChanged, this, &SearchField::efSearch_TextChange);

    mTimer = new QTimer(this);
    mTimer->setObjectName(QStringLiteral("tmrAction"));
    mTimer->setInterval(550);
    mTimer->setSingleShot(true);
    connect(mTimer, &QTimer::timeout, this, &SearchField::tmrAction_Action);
}

void SearchField::open()
{
    const int W = width(), H = height();
    // For height 20 and width 276: r = 7, so the clear circle of diameter 14 sits at x 259, y 3,
    // and h2 = 10 places the magnifier.
    r = whole(H / 2.0 - 3);
    xc = W - 3 - 2 * r;
    yc = 3;
    r2 = 2 * r;
    h2 = whole(H / 2.0);
    mxState = 0;
    mNewSearch = true;
    mLastRecent = -1;
    // Reopening forgets the recent searches and the checked entry.
    mRecent.clear();
    update();
}

void SearchField::resizeEvent(QResizeEvent*)
{
    // The edit field keeps its 24-pixel margins on both sides.
    mEdit->setGeometry(24, 3, qMax(0, width() - 48), qMax(0, height() - 6));
}

void SearchField::Reset() { mEdit->setText(QString()); }

QString SearchField::Txt2SRC(const QString& text)
{
    QString out;
    out.reserve(text.size());
    // Characters are dropped, not replaced, e.g. a tab (9) goes while codes 14..255 stay.
    for (QChar c : text)
        if (c.unicode() >= 14 && c.unicode() <= 255)
            out += c;
    return out;
}

void SearchField::Find(const QString& text)
{
    // Texts that differ only in letter case are separate entries: the hosts'
    // searches ignore case, but the user may want both spellings back.
    const int i = mRecent.indexOf(text);
    // A text already in the list is not added again; it only becomes the checked menu entry.
    if (i < 0) {
        mRecent.append(text);
        mLastRecent = mRecent.size() - 1;
    } else {
        mLastRecent = i;
    }
    emit SearchFirst(text);
    // From here on, Return asks for the next match until the text changes.
    mNewSearch = false;
}

void SearchField::FindNext(const QString& text) { emit SearchNext(text); }

void SearchField::tmrAction_Action()
{
    // When Return has already searched this text, mNewSearch is false and the timeout does
    // nothing.
    if (mNewSearch)
        Find(Txt2SRC(mEdit->text()));
}

void SearchField::efSearch_TextChange()
{
    mNewSearch = true;
    mLastRecent = -1;
    // An empty text starts no timer.
    if (!mEdit->text().isEmpty())
        mTimer->start();
}

bool SearchField::eventFilter(QObject* obj, QEvent* e)
{
    // Only key presses on the edit are handled; true swallows the key.
    if (obj == mEdit && e->type() == QEvent::KeyPress)
        return efSearch_KeyDown(static_cast<QKeyEvent*>(e));
    return QWidget::eventFilter(obj, e);
}

bool SearchField::efSearch_KeyDown(QKeyEvent* e)
{
    // A modifier alone leaves a pending timer running, so pressing Shift or Ctrl does not cancel a
    // search.
    if (ControlMath::isModifierKey(e->key()))
        return false;
    // Any other key cancels the pending search; a key that changes the text restarts the timer
    // through textChanged, so the search comes 550 ms after the last keystroke.
    if (mTimer->isActive())
        mTimer->stop();
    const QString t = e->text();
    // A key that types a character above 255 is swallowed, so the edit never gets what Txt2SRC
    // would drop later.
    for (QChar c : t)
        if (c.unicode() > 255)
            return true;
    // Ctrl+A is still passed on, since the function falls through to false.
    if ((e->modifiers() & Qt::ControlModifier) && e->key() == Qt::Key_A)
        mEdit->selectAll();
    if (e->key() == Qt::Key_Return) {
        const QString s = Txt2SRC(mEdit->text());
        // Alt+Return always starts a new search, even for the same text.
        if (e->modifiers() & Qt::AltModifier)
            Find(s);
        else if (mNewSearch)
            Find(s);
        else
            FindNext(s);
        return true;
    }
    return false;
}

// Clear circle: lighter when hovered, darker when pressed.
QColor SearchField::xColor() const
{
    switch (mxState) {
    case 1: return hex(0x858C9A);
    case 2: return hex(0x3D4A63);
    default: return hex(0x616A7E);
    }
}

void SearchField::paintEvent(QPaintEvent*)
{
    const int w = width(), h = height();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A radius of about half the height makes the ends round.
    const qreal rad = (h - 3) / 2.0;
    p.setPen(hex(0xACAFB7));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), rad, rad);
    p.setPen(Qt::NoPen);
    p.setBrush(xColor());
    p.drawEllipse(QRectF(xc, yc, r2, r2));
    p.setPen(QPen(Qt::white, 1.2));
    // Two white strokes cross the circle as an X, each ending 6.5 pixels from the right and bottom
    // edges.
    p.drawLine(QPointF(xc + 3.5, yc + 3.5), QPointF(w - 6.5, h - 6.5));
    p.drawLine(QPointF(xc + 3.5, h - 6.5), QPointF(w - 6.5, yc + 3.5));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(hex(0x858C9A), 2));
    // The ring and handle form the magnifier. The three lines below, 6, 4 and 2 pixels long, form
    // the downward options triangle beside it.
    p.drawEllipse(QRectF(3 + 1, 3 + 1, h2 - 2, h2 - 2));
    p.drawLine(QPointF(h2, h2), QPointF(h2 + 3, h - 7));
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(hex(0x858C9A), 1));
    p.drawLine(h2 + 5, h2 - 3, h2 + 10, h2 - 3);
    p.drawLine(h2 + 6, h2 - 2, h2 + 9, h2 - 2);
    p.drawLine(h2 + 7, h2 - 1, h2 + 8, h2 - 1);
}

// Strict bounds: the circle's box without its edges, ending 3 pixels from the right and bottom.
bool SearchField::inClear(int x, int y) const { return xc < x && x < width() - 3 && yc < y && y < height() - 3; }

// The options area covers the magnifier and its triangle, up to h2 + 10.
bool SearchField::inOptions(int x, int y) const { return 0 < x && x < h2 + 10 && 3 < y && y < height() - 3; }

// repaint paints at once, so the state shows immediately during the press.
void SearchField::redrawButton() { repaint(QRect(xc, yc, r2, r2)); }

void SearchField::mouseMoveEvent(QMouseEvent* e)
{
    const int x = whole(e->position().x()), y = whole(e->position().y());
    // With the button held, only a press taken on the clear button counts. It looks pressed while
    // the pointer stays over it and plain when dragged off.
    if (e->buttons() & Qt::LeftButton) {
        if (!pressTaken)
            return;
        const int st = inClear(x, y) ? 2 : 0;
        if (mxState != st) {
            mxState = st;
            redrawButton();
        }
        return;
    }
    if (inClear(x, y)) {
        if (mxState != 1) {
            mxState = 1;
            redrawButton();
            // The tooltip is set only on entering the hover state, not on each move.
            setToolTip(QStringLiteral("Aktuelle Suche entfernen"));
        }
        return;
    }
    if (mxState != 0) {
        mxState = 0;
        redrawButton();
    }
    setToolTip(inOptions(x, y) ? QStringLiteral("Optionen") : QString());
}

void SearchField::leaveEvent(QEvent*)
{
    if (mxState != 0) {
        mxState = 0;
        redrawButton();
    }
}

void SearchField::mousePressEvent(QMouseEvent* e)
{
    pressTaken = false;
    if (e->button() != Qt::LeftButton)
        return;
    const int x = whole(e->position().x()), y = whole(e->position().y());
    // A press counts on the clear button only after a move has set the hover state. A press in the
    // options area opens the menu at once, not at the release.
    if (mxState == 1) {
        mxState = 2;
        redrawButton();
        pressTaken = true;
        return;
    }
    if (inOptions(x, y))
        ShowMenu();
}

void SearchField::mouseReleaseEvent(QMouseEvent* e)
{
    if (!pressTaken || e->button() != Qt::LeftButton)
        return;
    pressTaken = false;
    // Released over the button, it clears the text and reports this, then returns to hover because
    // the pointer is still on it. Released elsewhere, it turns plain.
    if (mxState == 2) {
        mEdit->setText(QString());
        emit SearchCleared();
        mxState = 1;
        redrawButton();
    } else if (mxState != 0) {
        mxState = 0;
        redrawButton();
    }
}

void SearchField::ShowMenu()
{
    QMenu menu(this);
    // Each action carries a tag; separators get tags too, but a chosen separator is ignored below.
    auto add = [&menu](const QString& text, int tag) {
        QAction* a = menu.addAction(text);
        a->setData(tag);
        return a;
    };
    add(QStringLiteral("Finden"), 0);
    add(QStringLiteral("Nächste finden"), 1);
    menu.addSeparator()->setData(2);
    add(QStringLiteral("Suche löschen"), 3);
    // Recent entries take tags 5..4+n, then a separator 5+n and the list removal 6+n, e.g. 3
    // entries give 5, 6, 7, separator 8 and removal 9.
    const int n = mRecent.size();
    if (n > 0) {
        menu.addSeparator()->setData(4);
        for (int i = 0; i < n; ++i) {
            QAction* a = add(mRecent[i], 5 + i);
            a->setCheckable(true);
            a->setChecked(i == mLastRecent);
        }
        menu.addSeparator()->setData(5 + n);
        add(QStringLiteral("Suchliste entfernen"), 6 + n);
    }
    QAction* chosen = ControlPaint::execMenu(menu, QCursor::pos());
    if (!chosen || chosen->isSeparator())
        return;
    const int pos = chosen->data().toInt();
    // The checked entry is dropped first; only choosing a recent entry sets it again.
    mLastRecent = -1;
    const QString text = mEdit->text();
    // Finden and Nächste finden use the edit's text unfiltered and beep at a blank text.
    if (pos == 0) {
        if (text.trimmed().isEmpty())
            QApplication::beep();
        else
            Find(text);
    } else if (pos == 1) {
        if (text.trimmed().isEmpty())
            QApplication::beep();
        else
            FindNext(text);
    } else if (pos == 3) {
        mEdit->setText(QString());
        emit SearchCleared();
    } else if (n > 0 && pos >= 5 && pos <= 4 + n) {
        // Setting the text fires textChanged and starts the timer, but Find then clears
        // mNewSearch, so the timeout does nothing.
        mEdit->setText(mRecent[pos - 5]);
        mEdit->setCursorPosition(mEdit->text().size());
        Find(mEdit->text());
        mLastRecent = pos - 5;
    } else if (n > 0 && pos == 6 + n) {
        // The edit's current text stays.
        mRecent.clear();
    }
}
