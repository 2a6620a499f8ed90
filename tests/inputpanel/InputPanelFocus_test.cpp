// The input panel in an activated window with the keyboard focus in a value field: what
// only happens where widgets really get the focus (run under Xvfb with a window manager).
#include "inputpanel/ColorInputPanel.h"
#include "controls/barCanvas.h"
#include "controls/doubleEditField.h"
#include "controls/pick/registeredListBox.h"

#include "../support/WindowActivation.h"
#include <QApplication>
#include <QTest>

class InputPanelFocusTest : public QObject {
    Q_OBJECT
private slots:
    void sectionHeaderClickWithFocusInAField_data();
    void sectionHeaderClickWithFocusInAField();
};

void InputPanelFocusTest::sectionHeaderClickWithFocusInAField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("section");
    for (const char* f : {"efRGB0", "efRGB1", "efCMYK0"})
        for (int section : {1, 2})
            QTest::addRow("%s then section %d", f, section) << QString::fromLatin1(f) << section;
}

void InputPanelFocusTest::sectionHeaderClickWithFocusInAField()
{
    QFETCH(QString, field);
    QFETCH(int, section);
    QWidget window;
    window.resize(260, 700);
    auto* panel = new ColorInputPanel(&window);
    panel->setObjectName(QStringLiteral("inputColor"));
    panel->setGeometry(0, 0, 240, 700);
    panel->open();
    TAVORIN_ACTIVATE(&window);

    auto* entry = panel->findChild<doubleEditField*>(field);
    QVERIFY(entry);
    QTest::mouseClick(entry, Qt::LeftButton);
    QTRY_VERIFY(entry->hasFocus());
    QCOMPARE(panel->ActivePanel(), 0);

    auto* header = panel->findChild<barCanvas*>(QStringLiteral("cvx%1").arg(section));
    QVERIFY(header);
    QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(40, 10));
    QApplication::processEvents();

    // The panel is wholly in the chosen section: no value field shows, and the header of
    // the section is the bold one.
    QCOMPARE(panel->ActivePanel(), section);
    for (auto* f : panel->findChildren<doubleEditField*>())
        if (f->objectName().startsWith(QLatin1String("ef")))
            QVERIFY2(!f->isVisible(), qPrintable(f->objectName()));
    QVERIFY(header->Bold());
    QVERIFY(!panel->findChild<barCanvas*>(QStringLiteral("cvx0"))->Bold());
    if (section == 1)
        QVERIFY(panel->ColourList()->isVisible());
    const QString shot = QStringLiteral(TEST_OUTPUT_DIR "/inputpanel_focus_%1_%2.png").arg(field).arg(section);
    window.grab().save(shot);
}

QTEST_MAIN(InputPanelFocusTest)
#include "InputPanelFocus_test.moc"
