/*
 * A small tool window shows the progress of a whole-group comparison: a label, a rounded bar, a
 * percent label and a cancel button. A repeating 400 ms timer turns the counters xPosition and
 * xLong into the bar's width and the percentage, so the comparison only has to update those
 * counters. Closing is refused until closeForGood stops the timer and sets mayClose. Escape and
 * the cancel button only emit CancelRequested.
 */
#include "nearest/ui/wndActivity.h"

#include "nearest/NextPictures.h"
#include "platform/dialogs/WindowExtensions.h"
#include "platform/dialogs/cvRoundRectangle.h"
#include "platform/text/NumberText.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

wndActivity::wndActivity()
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint)
{
    setObjectName(QStringLiteral("wndActivity"));
    setWindowTitle(QStringLiteral("...::: Compare All Progress :::..."));
    setFixedSize(354, 45);
    // The widget survives being closed, so its owner keeps the same object.
    setAttribute(Qt::WA_DeleteOnClose, false);

    aWhatIsIt = new QLabel(this);
    aWhatIsIt->setObjectName(QStringLiteral("aWhatIsIt"));
    aWhatIsIt->setGeometry(8, 2, 300, 20);
    aWhatIsIt->setFont(NextPictures::SystemFont(true));
    aWhatIsIt->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    aProgress = new cvRoundRectangle(this);
    aProgress->setObjectName(QStringLiteral("aProgress"));
    // The bar starts zero wide; each timer tick sets its width from the progress, up to 300
    // pixels.
    aProgress->setGeometry(8, 24, 0, 13);
    aProgress->setForeColor(QColor(0, 0, 0));
    aProgress->setBorderColor(QColor(0xE2, 0xE2, 0xE2));
    aProgress->setBorderWidth(1);
    aProgress->setCornerWidth(8);
    aProgress->setCornerHeight(8);

    aPercent = new QLabel(QStringLiteral("%"), this);
    aPercent->setObjectName(QStringLiteral("aPercent"));
    aPercent->setGeometry(320, 24, 27, 13);
    aPercent->setFont(NextPictures::SystemFont(false));

    btnCancel = new QToolButton(this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setText(QStringLiteral("\u00D7"));
    btnCancel->setToolTip(QStringLiteral("Vergleich abbrechen"));
    btnCancel->setAutoRaise(true);
    btnCancel->setGeometry(334, 2, 16, 16);
    connect(btnCancel, &QToolButton::clicked, this, &wndActivity::CancelRequested);

    tmrUpdater.setObjectName(QStringLiteral("tmrUpdater"));
    tmrUpdater.setInterval(400);
    tmrUpdater.setSingleShot(false);
    connect(&tmrUpdater, &QTimer::timeout, this, &wndActivity::tmrUpdater_Action);
    // The timer runs from construction on, before open is called.
    tmrUpdater.start();
}

void wndActivity::open() { WindowExtensions::Alpha(this, 0.7f); }

void wndActivity::closeForGood()
{
    tmrUpdater.stop();
    mayClose = true;
    close();
}

void wndActivity::tmrUpdater_Action()
{
    // Without source colours there is nothing to do, and no share to show.
    dblProgress = xLong > 0 ? double(xPosition) / double(xLong) : 0.0;
    // The clamps keep the bar between 0 and 300 pixels even if xPosition overshoots xLong.
    if (dblProgress > 1) dblProgress = 1;
    if (dblProgress < 0) dblProgress = 0;
    aPercent->setText(NumberText::Format(dblProgress * 100, u"##") + u'%');
    aProgress->resize(int(dblProgress * 300), aProgress->height());
}

void wndActivity::closeEvent(QCloseEvent* e)
{
    // While mayClose is false, the user's close attempts are ignored and the window stays up.
    if (mayClose) e->accept();
    else e->ignore();
}

void wndActivity::keyPressEvent(QKeyEvent* e)
{
    // Escape does not close the window; it only asks for the comparison to be cancelled.
    if (e->key() == Qt::Key_Escape) emit CancelRequested();
    else QWidget::keyPressEvent(e);
}
