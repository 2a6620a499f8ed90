#include "controls/doubleEditField.h"

#include "controls/ControlMath.h"
#include "platform/text/Globals.h"
#include "platform/text/NumberText.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QValidator>
#include <cmath>

using ControlMath::whole;

namespace {
// What a user may put into a field by any route (typing, pasting, dropping): a number as
// the field takes it, or the start of one. Typed keys are filtered before they get here;
// this refuses whole pasted texts such as "#0C96C8", "12abc" or "L*a*b* (55 -20 30)", where
// reading the leading number would silently take 0 or a part of the text. A point or comma
// in a pasted decimal becomes the locale's separator.
class FieldValidator : public QValidator {
public:
    explicit FieldValidator(doubleEditField* field) : QValidator(field), m_field(field) {}

    State validate(QString& input, int&) const override
    {
        const QChar sep = m_field->separator();
        const bool decimal = m_field->nType == 1;
        int i = 0;
        if (i < input.size() && input.at(i) == u'-') {
            if (m_field->MinVal >= 0)
                return Invalid;
            ++i;
        }
        bool seenSeparator = false;
        for (; i < input.size(); ++i) {
            QChar& c = input[i];
            if (c.isDigit() && c.unicode() < 128)
                continue;
            if (decimal && !seenSeparator && (c == u'.' || c == u',' || c == sep)) {
                c = sep;
                seenSeparator = true;
                continue;
            }
            return Invalid;
        }
        return Acceptable;
    }

private:
    doubleEditField* m_field;
};
}

doubleEditField::doubleEditField(QWidget* parent)
    : QLineEdit(parent)
{
    setValidator(new FieldValidator(this));
    connect(this, &QLineEdit::textChanged, this, &doubleEditField::onTextChanged);
}

void doubleEditField::open()
{
    ByPassTextChange = false;
    if (!mTimer) {
        mTimer = new QTimer(this);
        mTimer->setObjectName(QStringLiteral("mTimer"));
        mTimer->setInterval(550);
        mTimer->setSingleShot(true);
        connect(mTimer, &QTimer::timeout, this, &doubleEditField::PerformAction);
    }
    mTimer->stop();
    setUnreported(false);
    emit Open();
}

QChar doubleEditField::separator() const
{
    const QString& s = Globals::InternationalSeparator;
    return s.isEmpty() ? QChar(u'.') : s.at(0);
}

double doubleEditField::doubleValue() const
{
    return NumberText::ValWithSeparator(text(), separator());
}

int32_t doubleEditField::intValue() const { return whole(doubleValue()); }

void doubleEditField::setDoubleValue(double value)
{
    if (Precision >= 1 && Precision <= 8)
        setText(NumberText::Format(value, QStringLiteral("-###.") + QString(Precision, u'0')));
    setCursorPosition(text().size());
}

void doubleEditField::setIntValue(double value)
{
    setText(NumberText::Format(value, u"###"));
    setCursorPosition(qMin<int>(3, text().size()));
}

void doubleEditField::setIntValue(int32_t value)
{
    setText(NumberText::Format(static_cast<double>(value), u"###"));
}

QString doubleEditField::FormattedNumber(const QString& pattern) const
{
    return NumberText::Format(doubleValue(), pattern);
}

void doubleEditField::ResetTo(int kind, double minVal, double maxVal)
{
    nType = kind;
    MinVal = minVal;
    MaxVal = maxVal;
}

void doubleEditField::onTextChanged()
{
    if (doubleValue() > MaxVal) {
        if (nType == 1)
            setDoubleValue(MaxVal);
        else
            setIntValue(MaxVal);
    }
    // With crossed limits the two corrections would undo each other for ever;
    // the upper limit then wins.
    if (MinVal <= MaxVal && doubleValue() < MinVal) {
        if (nType == 1)
            setDoubleValue(MinVal);
        else
            setIntValue(MinVal);
    }
    if (ByPassTextChange) {
        ByPassTextChange = false;
        setUnreported(false);
        return;
    }
    setUnreported(true);
    if (mTimer)
        mTimer->start();
}

void doubleEditField::PerformAction()
{
    if (mTimer)
        mTimer->stop();
    xcheck = doubleValue();
    report();
}

void doubleEditField::report()
{
    setUnreported(false);
    emit TextChange();
}

void doubleEditField::markReported()
{
    if (mTimer)
        mTimer->stop();
    xcheck = doubleValue();
    setUnreported(false);
}

void doubleEditField::takePendingReport()
{
    if (unreported)
        PerformAction();
}

void doubleEditField::setUnreported(bool value)
{
    if (value == unreported)
        return;
    unreported = value;
    if (value)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

// While a typed text waits for its report, the user's next action anywhere else in the program
// comes after it: a press on another control (a button, a list, another field, a menu) or a
// shortcut (a command by its keys) finds the typed value reported.
bool doubleEditField::eventFilter(QObject* watched, QEvent* e)
{
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (watched != this && watched->isWidgetType())
            takePendingReport();
        break;
    case QEvent::Shortcut:
        takePendingReport();
        break;
    default:
        break;
    }
    return false;
}

QString doubleEditField::textWith(const QString& s) const
{
    QString t = text();
    if (hasSelectedText())
        return t.replace(selectionStart(), selectionLength(), s);
    return t.insert(cursorPosition(), s);
}

bool doubleEditField::MinusPressed() const { return text().startsWith(u'-'); }

bool doubleEditField::event(QEvent* e)
{
    // Tab moves the focus before keyPressEvent would see it. A text the user typed is
    // reported also when it holds the value last reported: the host may have counted a
    // value it wrote itself as reported, and what the user typed over it is the user's.
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            if (mTimer)
                mTimer->stop();
            if (!isReadOnly() && (unreported || doubleValue() != xcheck))
                report();
        }
    }
    return QLineEdit::event(e);
}

void doubleEditField::keyPressEvent(QKeyEvent* e)
{
    if (ControlMath::isModifierKey(e->key())) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    if (keyFilter(e)) {
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

bool doubleEditField::keyFilter(QKeyEvent* e)
{
    if (mTimer)
        mTimer->stop();
    if (isReadOnly())
        return false;
    const int key = e->key();
    const Qt::KeyboardModifiers mods = e->modifiers();
    const QString t = e->text();
    const QChar ch = t.size() == 1 ? t.at(0) : QChar();

    if ((mods & Qt::ControlModifier) && key == Qt::Key_A) {
        setSelection(0, text().size());
        return true;
    }
    // The clipboard keys are the edit menu's on other platforms; they reach the field's
    // own handling here, and a pasted text is clamped like any other change.
    if ((mods & Qt::ControlModifier) && (key == Qt::Key_C || key == Qt::Key_X || key == Qt::Key_V))
        return false;

    // Each key is judged by the text it makes: it replaces the selection (Tab, Ctrl+A and a
    // double click select the whole text with the cursor at its end), whatever was typed before.
    if (ch == u'0') {
        // No zero in front of the number's other digits ("05", "-05", "-00.5"): refused where
        // it joins the leading zeros of a whole part of more than one digit.
        const QString after = textWith(QStringLiteral("0"));
        const int at = hasSelectedText() ? selectionStart() : cursorPosition();
        const int first = after.startsWith(u'-') ? 1 : 0;
        int end = first;
        while (end < after.size() && after.at(end) == u'0')
            ++end;
        const bool moreDigits = end - first > 1 || (end < after.size() && after.at(end).isDigit());
        return at >= first && at < end && moreDigits;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        report();
        return true;
    }
    if (key == Qt::Key_Delete || key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Backspace
        || key == Qt::Key_Escape)
        return false;
    if (ch >= u'1' && ch <= u'9')
        return false;
    if (ch == u'-') {
        // One minus, in front of the number, where negative values are allowed.
        return !(MinVal < 0 && textWith(QStringLiteral("-")).lastIndexOf(u'-') == 0);
    }
    if (ch == u'.' || ch == u',') {
        const QString sep = separator();
        if (nType == 1) {
            if (hasSelectedText()) {
                // It replaces the selection where the text then holds one separator.
                if (textWith(sep).count(sep) == 1)
                    insert(sep);
            } else if (!text().contains(sep)) {
                // Typed inside the digits, it goes to the end.
                setCursorPosition(text().size());
                insert(sep);
            }
        }
        return true;
    }
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        const bool up = key == Qt::Key_Up;
        ShiftState = mods & Qt::ShiftModifier;
        AltState = mods & Qt::AltModifier;
        const bool can = isHueBox || (up ? doubleValue() < MaxVal : doubleValue() > MinVal);
        if (!can)
            return false;
        if (!ShiftState && !AltState)
            up ? Inc(nType, isHueBox) : Dec(nType, isHueBox);
        else if (!ShiftState && AltState)
            up ? IncDecimal(nType, isHueBox) : DecDecimal(nType, isHueBox);
        else if (ShiftState && !AltState)
            up ? IncTen(nType, isHueBox) : DecTen(nType, isHueBox);
        else
            up ? IncHundreds(nType, isHueBox) : DecHundreds(nType, isHueBox);
        return true;
    }
    return true;
}

void doubleEditField::step(int kind, bool hue, bool up, double sDecimal, int32_t sWhole)
{
    if (kind == 1) {
        const double s = sDecimal;
        if (hue) {
            allPurposesDouble = up ? std::fmod(doubleValue() + s, 360.0) : std::fmod(doubleValue() - s + 360.0, 360.0);
            setDoubleValue(allPurposesDouble);
        } else {
            setDoubleValue(up ? doubleValue() + s : doubleValue() - s);
        }
    } else {
        const int32_t s = sWhole;
        if (hue) {
            allPurposesInteger = up ? (intValue() + s) % 360 : (intValue() - s + 360) % 360;
            setIntValue(allPurposesInteger);
        } else {
            setIntValue(static_cast<int32_t>(up ? intValue() + s : intValue() - s));
        }
    }
}

void doubleEditField::Inc(int kind, bool hue) { step(kind, hue, true, 1, 1); }
void doubleEditField::IncDecimal(int kind, bool hue) { step(kind, hue, true, 0.1, 5); }
void doubleEditField::IncTen(int kind, bool hue) { step(kind, hue, true, 10, 10); }
void doubleEditField::IncHundreds(int kind, bool hue) { step(kind, hue, true, 0.01, 20); }
void doubleEditField::Dec(int kind, bool hue) { step(kind, hue, false, 1, 1); }
void doubleEditField::DecDecimal(int kind, bool hue) { step(kind, hue, false, 0.1, 5); }
void doubleEditField::DecTen(int kind, bool hue) { step(kind, hue, false, 10, 10); }
void doubleEditField::DecHundreds(int kind, bool hue) { step(kind, hue, false, 0.01, 20); }

void doubleEditField::focusOutEvent(QFocusEvent* e)
{
    // The zero written out in the field's pattern (for an empty text, "0" or the like) keeps the
    // value: it is the field's own text and reports nothing; what the user typed before it is
    // still to be reported.
    const auto writeZero = [this] {
        const bool typed = unreported;
        ByPassTextChange = true;
        if (nType == 1)
            setDoubleValue(0.0);
        else
            setIntValue(int32_t(0));
        ByPassTextChange = false;   // also where the text was the zero already
        setUnreported(typed);
    };
    if (nType == 1) {
        if (doubleValue() > MaxVal)
            setDoubleValue(MaxVal);
        if (doubleValue() < MinVal)
            setDoubleValue(MinVal);
        if (doubleValue() == 0 && !MinusPressed())
            writeZero();
    } else {
        if (intValue() > MaxVal)
            setIntValue(static_cast<double>(whole(MaxVal)));
        if (intValue() < MinVal)
            setIntValue(static_cast<double>(whole(MinVal)));
        if (intValue() == 0 && !MinusPressed())
            writeZero();
    }
    // What the user typed and the host has not heard of is reported as the user leaves, also
    // while its pause runs: no report comes after the user went on elsewhere.
    takePendingReport();
    QLineEdit::focusOutEvent(e);
}
