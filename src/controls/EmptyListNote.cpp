#include "controls/EmptyListNote.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QPalette>

EmptyListNote* EmptyListNote::Of(QAbstractItemView* view)
{
    if (!view)
        return nullptr;
    if (auto* note = view->viewport()->findChild<EmptyListNote*>(QString(), Qt::FindDirectChildrenOnly))
        return note;
    return new EmptyListNote(view);
}

void EmptyListNote::Set(QAbstractItemView* view, const QString& text)
{
    if (EmptyListNote* note = Of(view)) {
        note->setText(text);
        note->refresh();
    }
}

QString EmptyListNote::NoSystemsText()
{
    return QStringLiteral("Keine Farbsysteme verfügbar.\n\nFügen Sie im Farbsystem-Manager (Menü Tools) "
                          "Farbsysteme hinzu oder aktivieren Sie sie dort.");
}

QString EmptyListNote::NoColoursText() { return QStringLiteral("Keine Farben"); }

EmptyListNote::EmptyListNote(QAbstractItemView* v) : QLabel(v->viewport()), model(v->model())
{
    setObjectName(QStringLiteral("EmptyListNote"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setMargin(8);
    // Grey text on the list's own ground (a label fills no background): set in the palette, for
    // every state, rather than by a style sheet, which costs the list's opening a style of its own.
    QPalette grey = palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text})
        grey.setColor(role, QColor(0x7A, 0x7A, 0x7A));
    setPalette(grey);
    QFont f = v->font();
    f.setPixelSize(11);
    setFont(f);
    hide();
    v->viewport()->installEventFilter(this);
    if (QAbstractItemModel* model = v->model()) {
        for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            connect(model, signal, this, [this] { refresh(); });
        connect(model, &QAbstractItemModel::modelReset, this, [this] { refresh(); });
        connect(model, &QAbstractItemModel::layoutChanged, this, [this] { refresh(); });
    }
    refresh();
}

bool EmptyListNote::eventFilter(QObject* watched, QEvent* e)
{
    // A hidden view can change size without a resize event of its own: shown, it is
    // measured again.
    // Only the viewport (the note's parent) is looked at: while the view is being destroyed its
    // viewport still sends events, and the view may no longer be used.
    if (watched == parentWidget() && (e->type() == QEvent::Resize || e->type() == QEvent::Show))
        refresh();
    return QLabel::eventFilter(watched, e);
}

void EmptyListNote::refresh()
{
    const bool empty = !model || model->rowCount() == 0;
    setGeometry(parentWidget()->rect());
    setVisible(empty && !text().isEmpty());
}
