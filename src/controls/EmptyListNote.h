#pragma once
#include <QAbstractItemModel>
#include <QLabel>
#include <QPointer>

class QAbstractItemView;

// A grey note in the middle of a list while the list has no rows, so that an empty list
// says why it is empty and what to do ("Keine Farbsysteme verfügbar ...")
// instead of looking broken. It follows the view's size and rows by itself; the host sets
// the text whenever the reason changes. The note lets every mouse click through.
class EmptyListNote : public QLabel {
    Q_OBJECT
public:
    // The note of a view (made on first use). The view's model must be set.
    static EmptyListNote* Of(QAbstractItemView* view);
    // Sets the note's text ("" shows no note).
    static void Set(QAbstractItemView* view, const QString& text);

    // What an empty systems list or popup means: the library holds no colour system, or
    // none that is switched on.
    static QString NoSystemsText();
    // A colour list that is empty because no colour system could be chosen.
    static QString NoColoursText();

    // Shown now (the view has no rows and the text is not empty).
    bool Showing() const { return !isHidden(); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    explicit EmptyListNote(QAbstractItemView* view);
    void refresh();
    QPointer<QAbstractItemModel> model;
};
