/*
 * Builds and shows the message box for damaged data. Title, message and details pass through
 * Printable before they reach the screen, and the detail list is capped at kMaxDetails lines plus
 * a count line. Build lays out a label, an optional read-only wrapping detail area sized to its
 * wrapped rows, and an OK button, all fitted to nine tenths of the screen's free area. Show either
 * hands the printable texts to the Shown hook or runs the box modally, owned by no window, over
 * the active window.
 */
#include "platform/dialogs/ProblemBox.h"
#include "platform/dialogs/DialogOwner.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace ProblemBox {

// Empty by default; when a test sets it, Show calls it and no dialog is made.
std::function<void(const QString&, const QString&, const QStringList&)> Shown;

QString Printable(const QString& text, int maxLine)
{
    QStringList lines = text.split(u'\n');
    for (QString& line : lines) {
        // A trailing carriage return from CRLF text is dropped before the characters are checked,
        // so it does not turn into '?'.
        if (line.endsWith(u'\r'))
            line.chop(1);
        for (QChar& c : line) {
            const auto cat = c.category();
            if (c == u'\t')
                c = u' ';
            else if (cat == QChar::Other_Control || cat == QChar::Other_NotAssigned || cat == QChar::Other_Surrogate ||
                     cat == QChar::Other_PrivateUse || c == QChar::ReplacementCharacter)
                c = u'?';
        }
        // The cut keeps maxLine characters in all, counting the ellipsis: with maxLine 200, a
        // 250-character line becomes 199 characters plus '…'.
        if (line.size() > maxLine)
            line = line.left(maxLine - 1) + u'…';
    }
    return lines.join(u'\n');
}

namespace {

// At most kMaxDetails lines are listed; the rest are counted.
constexpr qsizetype kMaxDetails = 1000;
// The box's width.
constexpr int kWidth = 560;

QStringList printableList(const QStringList& details)
{
    QStringList shown;
    for (qsizetype i = 0; i < details.size() && i < kMaxDetails; ++i)
        shown << Printable(details[i]);
    // With 1200 details, 1000 lines are listed and the last line reads '… und 200 weitere'.
    if (details.size() > kMaxDetails)
        shown << QStringLiteral("… und %1 weitere").arg(details.size() - kMaxDetails);
    return shown;
}

}

QDialog* Build(QWidget* parent, const QString& title, const QString& message, const QStringList& details)
{
    auto* box = new QDialog(parent);
    box->setObjectName(QStringLiteral("ProblemBox"));
    box->setWindowTitle(Printable(title));
    auto* layout = new QVBoxLayout(box);
    auto* text = new QLabel(Printable(message), box);
    text->setObjectName(QStringLiteral("message"));
    text->setWordWrap(true);
    text->setTextFormat(Qt::PlainText);
    layout->addWidget(text);
    // Without a parent, or without the parent's screen, the primary screen is used; without any
    // screen, a fixed 1024 by 768 area is used.
    const QScreen* screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect free = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    if (!details.isEmpty()) {
        auto* list = new QPlainTextEdit(box);
        list->setObjectName(QStringLiteral("details"));
        list->setReadOnly(true);
        // Long lines (a path, a decoder's reason) wrap within the box, at a word where there is
        // one, so that no detail runs out of sight.
        list->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        list->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        const QStringList shown = printableList(details);
        list->setPlainText(shown.join(u'\n'));
        const QFontMetrics metrics = list->fontMetrics();
        const int lineHeight = metrics.lineSpacing();
        // The rows the details take once wrapped at the box's width (a scroll bar's width kept
        // free), up to 12; a longer list scrolls.
        const QMargins margins = layout->contentsMargins();
        // The text width is the box width less the layout margins, both frame sides, both document
        // margins, a scroll bar and 4 pixels of slack, and it is never less than 80.
        const int textWidth = std::max(
            80, kWidth - margins.left() - margins.right() - 2 * list->frameWidth() -
                    2 * static_cast<int>(list->document()->documentMargin()) -
                    list->style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 4);
        int wrapped = 0;
        for (const QString& line : shown) {
            const QRect wrappedLine = metrics.boundingRect(QRect(0, 0, textWidth, 1 << 20),
                                                           Qt::TextWordWrap | Qt::TextWrapAnywhere, line);
            // Rows are rounded up, so a bounding height of 2.5 line heights counts as 3 rows; an
            // empty line still counts as 1. The loop stops once 12 rows are reached.
            wrapped += std::max(1, (wrappedLine.height() + lineHeight - 1) / lineHeight);
            if (wrapped >= 12)
                break;
        }
        const int rows = std::min(wrapped, 12);
        // The area is at least 3 rows tall, plus 12 pixels for frame and margins: 2 rows at 15
        // pixels give 3 × 15 + 12 = 57.
        list->setMinimumHeight(lineHeight * std::max(rows, 3) + 12);
        layout->addWidget(list, 1);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, box);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, box, &QDialog::accept);
    layout->addWidget(buttons);
    box->setMaximumSize(free.width() * 9 / 10, free.height() * 9 / 10);
    // The width is 560 unless the free area is narrower; the height follows the size hint, within
    // the same nine-tenths cap.
    box->resize(std::min(kWidth, free.width() * 9 / 10), std::min(box->sizeHint().height(), free.height() * 9 / 10));
    return box;
}

void Show(QWidget* parent, const QString& title, const QString& message, const QStringList& details)
{
    if (Shown) {
        // The hook gets the texts exactly as the box would show them, including the capped detail
        // list.
        Shown(Printable(title), Printable(message), printableList(details));
        return;
    }
    // Sized for the parent's screen, but owned by no window: the parent may be a window being
    // closed, which would take the box with it.
    std::unique_ptr<QDialog> box(Build(parent, title, message, details));
    // Dropping the parent keeps the window flags, so the box stays a dialog; the unique_ptr
    // deletes it once exec returns.
    box->setParent(nullptr, box->windowFlags());
    StandOverActiveWindow(*box);
    box->exec();
}

}
