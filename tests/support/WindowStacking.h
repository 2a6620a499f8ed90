#pragma once
// The window manager's stacking order of the top-level windows, read from the root window's
// _NET_CLIENT_LIST_STACKING with xprop (tests under Xvfb with a window manager only).
#include <QList>
#include <QProcess>
#include <QString>
#include <QWidget>

namespace WindowStacking {

// Bottom-to-top order of the top-level windows as the window manager keeps it.
inline QList<qulonglong> Order()
{
    QProcess p;
    p.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    p.waitForFinished();
    const QString out = QString::fromLatin1(p.readAllStandardOutput());
    QList<qulonglong> ids;
    for (const QString& part : out.mid(out.indexOf(u'#') + 1).split(u','))
        ids << part.trimmed().toULongLong(nullptr, 16);
    return ids;
}

// True when the window manager keeps upper above lower.
inline bool Above(QWidget* upper, QWidget* lower)
{
    const QList<qulonglong> order = Order();
    const qsizetype u = order.indexOf(qulonglong(upper->winId())), l = order.indexOf(qulonglong(lower->winId()));
    return u >= 0 && l >= 0 && u > l;
}

}
