#pragma once
#include "colour/doubleEditFieldTarget.h"

#include <QLineEdit>

class QTimer;

// A one-line field that holds one number. Only keys that can make a number get
// through, judged by the text they make (a typed key replaces the selection); every
// change of text is brought inside MinVal..MaxVal at once; the up and down arrows
// step the value (Alt, Shift and both choose the step); hue boxes wrap around 360.
// TextChange reaches the host 550 ms after the last change of text (timer "mTimer"),
// at once on Return or Enter, and on Tab when the text was changed since the last
// report or the value differs from the one last reported by the timer. A text typed and not
// yet reported is the user's last word: it is reported at once when the field loses the focus
// and before anything else the user does reaches the program (a mouse press elsewhere, a
// shortcut), so that no command reads the colour without it and no report comes after the user
// went on. The zero that leaving writes out in the field's pattern is the field's own text, no
// typing: it reports nothing.
// The host sets nType, MinVal and MaxVal (or answers Open) and calls open() once.
class doubleEditField : public QLineEdit, public doubleEditFieldTarget {
    Q_OBJECT
public:
    explicit doubleEditField(QWidget* parent = nullptr);

    double MinVal = 0;
    double MaxVal = 0;
    int nType = 0;           // 1 decimal, anything else whole numbers
    bool ShiftState = false;
    bool AltState = false;
    bool isHueBox = false;
    int Precision = 2;       // decimals shown by setDoubleValue, 1 to 8
    double allPurposesDouble = 0;
    int32_t allPurposesInteger = 0;
    double xcheck = 0;       // value at the last timer report

    // Creates the report timer and raises Open.
    void open();

    double doubleValue() const;
    void setDoubleValue(double value) override;
    int32_t intValue() const;
    void setIntValue(double value) override;
    void setIntValue(int32_t value) override;
    QString FormattedNumber(const QString& pattern) const;
    void ResetTo(int kind, double minVal, double maxVal);

    void Inc(int kind, bool hue);
    void IncDecimal(int kind, bool hue);
    void IncTen(int kind, bool hue);
    void IncHundreds(int kind, bool hue);
    void Dec(int kind, bool hue);
    void DecDecimal(int kind, bool hue);
    void DecTen(int kind, bool hue);
    void DecHundreds(int kind, bool hue);

    // The report timer's expiry.
    void PerformAction();
    QTimer* reportTimer() const { return mTimer; }
    // For a host that wrote the text itself: the text counts as reported (a pending
    // report is dropped, xcheck takes the value), so Tab reports it only once the user
    // has typed in the field.
    void markReported();
    // Reports a text typed since the last report now, as the timer would (nothing when
    // there is none).
    void takePendingReport();

signals:
    void Open();
    void TextChange();

public:
    // The decimal separator the field shows (the locale's).
    QChar separator() const;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void onTextChanged();
    // True consumes the key.
    bool keyFilter(QKeyEvent* e);
    void step(int kind, bool hue, bool up, double sDecimal, int32_t sWhole);

    void report();
    // The text as it will be when s replaces the selection, or goes in at the cursor.
    QString textWith(const QString& s) const;
    // The text begins with a minus: a zero value ("-", "-0") is not rewritten when the
    // field loses the focus.
    bool MinusPressed() const;

    // The text changed since the last TextChange or host write; while it has, the field
    // watches the program's input for the user's next action elsewhere.
    void setUnreported(bool value);

    QTimer* mTimer = nullptr;
    bool unreported = false;
};
