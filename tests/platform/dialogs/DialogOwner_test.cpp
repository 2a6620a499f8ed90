// The program's file dialog: a name typed into a save dialog takes the ending of the chosen file
// type before the dialog looks for a file of that name, so the question before replacing a file
// is about the file the caller writes.
#include "platform/dialogs/DialogOwner.h"
#include "../../support/VisibleWindow.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// Types each name into the visible save dialog's name field and presses Return; a question
// before replacing a file is answered; a dialog still open after the last name is cancelled.
class Typist : public QObject {
public:
    Typist(const QStringList& typed, QMessageBox::StandardButton reply) : names(typed), answer(reply)
    {
        tick.setInterval(10);
        connect(&tick, &QTimer::timeout, this, [this] { step(); });
        tick.start();
    }
    QStringList questions;

private:
    void step()
    {
        if (auto* box = VisibleWindow<QMessageBox>()) {
            questions << box->text();
            box->button(answer)->click();
            return;
        }
        auto* dialog = VisibleWindow<QFileDialog>();
        auto* edit = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        if (!edit) {
            if (typed > 0)
                tick.stop();
            return;
        }
        if (typed == names.size()) {
            dialog->reject();
            return;
        }
        edit->selectAll();
        QTest::keyClicks(edit, names[typed++]);
        // Return at the next turn: the question it may raise is answered by this timer, which
        // does not fire again while its own call is running.
        QMetaObject::invokeMethod(edit, [edit] { QTest::keyClick(edit, Qt::Key_Return); }, Qt::QueuedConnection);
    }

    QStringList names;
    QMessageBox::StandardButton answer;
    qsizetype typed = 0;
    QTimer tick;
};

}

class DialogOwnerTest : public QObject {
    Q_OBJECT
private slots:
    void saveGivesTheEnding_data();
    void saveGivesTheEnding();
};

void DialogOwnerTest::saveGivesTheEnding_data()
{
    QTest::addColumn<QStringList>("filters");
    QTest::addColumn<QString>("suggested");
    QTest::addColumn<QStringList>("existing"); // files there before; a name ending in "/" is a folder
    QTest::addColumn<QStringList>("typed");    // one name per Return
    QTest::addColumn<int>("reply");            // the answer to the question, should it come
    QTest::addColumn<QString>("chosen");       // empty: nothing chosen
    QTest::addColumn<int>("asked");

    const QStringList pdf{QStringLiteral("PDF (*.pdf)")};
    const QStringList jpeg{QStringLiteral("JPEG (*.jpg *.jpeg)")};
    const QStringList text{QStringLiteral("text (*.txt *.js)")};
    const QStringList all{QStringLiteral("Alle Dateien (*)")};
    const QString report = QStringLiteral("Farbwerte.pdf");
    const int yes = QMessageBox::Yes, no = QMessageBox::No;
    // clang-format off
    QTest::newRow("a new name gets the ending")          << pdf << report << QStringList{} << QStringList{"Neu"} << yes << "Neu.pdf" << 0;
    QTest::newRow("over a file: Yes")                    << pdf << report << QStringList{"Bericht.pdf"} << QStringList{"Bericht"} << yes << "Bericht.pdf" << 1;
    QTest::newRow("over a file: No keeps the dialog")    << pdf << report << QStringList{"Bericht.pdf"} << QStringList{"Bericht"} << no << "" << 1;
    QTest::newRow("a name with a point")                 << pdf << report << QStringList{"Stand 1.5.pdf"} << QStringList{"Stand 1.5"} << yes << "Stand 1.5.pdf" << 1;
    QTest::newRow("typed with its ending")               << pdf << report << QStringList{"Bericht.pdf"} << QStringList{"Bericht.pdf"} << yes << "Bericht.pdf" << 1;
    QTest::newRow("its ending in capitals")              << pdf << report << QStringList{} << QStringList{"Bericht.PDF"} << yes << "Bericht.PDF" << 0;
    QTest::newRow("the filter's second ending")          << jpeg << "Tafel_3D.jpg" << QStringList{} << QStringList{"Ansicht.jpeg"} << yes << "Ansicht.jpeg" << 0;
    QTest::newRow("the filter's first ending")           << jpeg << "" << QStringList{} << QStringList{"Ansicht"} << yes << "Ansicht.jpg" << 0;
    QTest::newRow("the suggested name's ending")         << text << "xname.js" << QStringList{} << QStringList{"Liste"} << yes << "Liste.js" << 0;
    QTest::newRow("a filter of every file adds none")    << all << "" << QStringList{} << QStringList{"Notiz"} << yes << "Notiz" << 0;
    QTest::newRow("a folder's name opens the folder")    << pdf << report << QStringList{"Berichte/"} << QStringList{"Berichte", "Neu"} << yes << "Berichte/Neu.pdf" << 0;
    // clang-format on
}

void DialogOwnerTest::saveGivesTheEnding()
{
    QFETCH(QStringList, filters);
    QFETCH(QString, suggested);
    QFETCH(QStringList, existing);
    QFETCH(QStringList, typed);
    QFETCH(int, reply);
    QFETCH(QString, chosen);
    QFETCH(int, asked);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray old("eine Datei des Nutzers\n");
    for (const QString& e : existing) {
        if (e.endsWith(u'/')) {
            QVERIFY(QDir(dir.path()).mkpath(e));
            continue;
        }
        QFile f(dir.filePath(e));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(old);
    }

    FileChoice c;
    c.kind = FileChoice::SaveFile;
    c.folder = dir.path();
    c.suggestedName = suggested;
    c.filters = filters;
    Typist typist(typed, QMessageBox::StandardButton(reply));
    const QString result = ChooseFile(c);
    QCOMPARE(result, chosen.isEmpty() ? QString() : dir.filePath(chosen));
    QCOMPARE(typist.questions.size(), asked);
    if (asked)
        QVERIFY2(typist.questions.front().contains(QFileInfo(dir.filePath(existing.back())).fileName()),
                 qPrintable(typist.questions.front()));
    for (const QString& e : existing)
        if (!e.endsWith(u'/')) {
            QFile f(dir.filePath(e));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), old);
        }
}

QTEST_MAIN(DialogOwnerTest)
#include "DialogOwner_test.moc"
