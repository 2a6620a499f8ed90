#include "nearest/CompareAllThread.h"
#include "nearest/NextColors.h"
#include "nearest/ui/NextCompareAll.h"
#include "nearest/ui/wndActivity.h"
#include "platform/dialogs/cvRoundRectangle.h"
#include "reports/PDFTVR.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

namespace {

const std::array<int32_t, 5> lo0{0, 0, 0, 0, 0};
const std::array<int32_t, 5> hi100{100, 100, 100, 100, 0};

std::vector<EasyColor> colours(int n, double shift)
{
    std::vector<EasyColor> v;
    for (int i = 0; i < n; ++i)
        v.emplace_back(20 + (i * 7) % 60 + shift, (i * 13) % 50 - 25, (i * 17) % 40 - 20, QStringLiteral("F%1").arg(i));
    return v;
}

}

class NextCompareAllTest : public QObject {
    Q_OBJECT

private:
    QList<QStringList> written;

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale::c());
        NextCompareAll::SetReportWriter([this](const QStringList& lines) { written << lines; });
    }

    void init()
    {
        written.clear();
        NextColors::ActivityTop = 50;
    }

    void runWritesTheTableAndClosesItsWindow()
    {
        std::vector<EasyColor> sources = colours(300, 0), targets = colours(200, 1);
        const auto expected = NextColors::CompareAllLines(sources, targets, "Quelle", "Ziel", lo0, hi100, 400, "Sys", 1);
        NextCompareAll* run = NextCompareAll::Start(sources, targets, "Quelle", "Ziel", lo0, hi100, 400, "Sys");
        // The run works on copies: the window may refill its lists meanwhile.
        sources.clear();
        targets.assign(5, EasyColor(0, 0, 0, "anders"));
        QPointer<wndActivity> w = run->Window();
        QVERIFY(w);
        QCOMPARE(w->aWhatIsIt->text(), QStringLiteral("Quelle To Ziel"));
        QCOMPARE(w->xLong, 300);
        QCOMPARE(run->WindowTop(), 50);
        QCOMPARE(NextColors::ActivityTop, 100);
        QSignalSpy done(run, &NextCompareAll::Done);
        QVERIFY(done.wait(60000));
        QCOMPARE(done.at(0).at(0).toBool(), false);
        QCOMPARE(written.size(), 1);
        QCOMPARE(written[0], expected);
        QCOMPARE(NextColors::ActivityTop, 50);
        QTRY_VERIFY(!w);
    }

    void fileNameIsMadeSafe()
    {
        NextCompareAll* run = NextCompareAll::Start(colours(3, 0), colours(3, 0), "../../etc/x", "a:b/c", lo0, hi100,
                                                    400, "Sys");
        QSignalSpy done(run, &NextCompareAll::Done);
        QVERIFY(done.wait(60000));
        QCOMPARE(written.size(), 1);
        const QString name = written[0][1];
        QVERIFY(!name.contains('/'));
        QVERIFY(!name.contains(':'));
        QVERIFY(!name.startsWith('.'));
        QCOMPARE(written[0][2], QStringLiteral("../../etc/x to a:b/c"));  // the heading shows the names
    }

    void progressWindow()
    {
        wndActivity w;
        w.xLong = 10;
        w.xPosition = 5;
        w.tmrUpdater_Action();
        QCOMPARE(w.aPercent->text(), QStringLiteral("50%"));
        QCOMPARE(w.aProgress->width(), 150);
        w.xPosition = 10;
        w.tmrUpdater_Action();
        QCOMPARE(w.aPercent->text(), QStringLiteral("100%"));
        QCOMPARE(w.aProgress->width(), 300);
        w.xLong = 0;  // nothing to compare: no share, no division by zero
        w.xPosition = 0;
        w.tmrUpdater_Action();
        QCOMPARE(w.aPercent->text(), QStringLiteral("0%"));
        QCOMPARE(w.aProgress->width(), 0);
        QCOMPARE(w.tmrUpdater.interval(), 400);
        QCOMPARE(w.windowTitle(), QStringLiteral("...::: Compare All Progress :::..."));
        w.show();
        w.close();  // the user cannot close it
        QVERIFY(w.isVisible());
        w.closeForGood();
        QVERIFY(!w.isVisible());
    }

    void windowsStackAndMoveBackUp()
    {
        // Large runs so that both are still going when the second starts.
        auto big = colours(20000, 0);
        NextCompareAll* first = NextCompareAll::Start(big, big, "A", "B", lo0, hi100, 400, "Sys");
        NextCompareAll* second = NextCompareAll::Start(big, big, "C", "D", lo0, hi100, 400, "Sys");
        QCOMPARE(first->WindowTop(), 50);
        QCOMPARE(second->WindowTop(), 100);
        QCOMPARE(NextColors::ActivityTop, 150);
        // Record the stack position as each run ends, in whichever order they end.
        QStringList order;
        QList<int> tops;
        connect(first, &NextCompareAll::Done, this, [&] { order << "first"; tops << NextColors::ActivityTop; });
        connect(second, &NextCompareAll::Done, this, [&] { order << "second"; tops << NextColors::ActivityTop; });
        // A run deletes itself when it ends, which may be before it is cancelled: hold each
        // through a guarded pointer.
        const QPointer<NextCompareAll> firstRun(first), secondRun(second);
        secondRun->Cancel();
        QTRY_VERIFY_WITH_TIMEOUT(order.size() >= 1, 60000);
        if (firstRun)
            firstRun->Cancel();
        QTRY_VERIFY_WITH_TIMEOUT(order.size() == 2, 60000);
        if (order[0] == "second") {
            // The lower window ends first: the stack moves up to it, then to the first.
            QCOMPARE(tops, QList<int>({100, 50}));
        } else {
            // The upper window ends first: the position stays until the lower one ends.
            QCOMPARE(tops, QList<int>({150, 100}));
        }
    }

    void cancelFromTheWindow()
    {
        auto big = colours(20000, 0);
        NextCompareAll* run = NextCompareAll::Start(big, big, "A", "B", lo0, hi100, 400, "CMYK");
        QSignalSpy done(run, &NextCompareAll::Done);
        emit run->Window()->CancelRequested();
        QVERIFY(done.wait(60000));
        QCOMPARE(done.at(0).at(0).toBool(), true);
        QVERIFY(written.isEmpty());
    }

    void writesTheComparePdf()
    {
        // Through the report module: the file lands in its folder under a safe name.
        QTemporaryDir program;
        PDFTVR::SetProgramFolder(program.path());
        QStringList viewed;
        PDFTVR::SetViewer([&](const QString& path) { viewed << path; });
        QDir(program.path()).mkpath(QStringLiteral("System Compares/To CMYKTavorin"));
        NextCompareAll::SetReportWriter({});
        NextCompareAll* run = NextCompareAll::Start(colours(50, 0), colours(40, 1), "Quelle/1", "Ziel", lo0, hi100,
                                                    400, "CMYK");
        QSignalSpy done(run, &NextCompareAll::Done);
        QVERIFY(done.wait(60000));
        NextCompareAll::SetReportWriter([this](const QStringList& lines) { written << lines; });
        const QString expected = program.filePath("System Compares/To CMYKTavorin/Quelle_1 to Ziel.pdf");
        QVERIFY(QFileInfo::exists(expected));
        QCOMPARE(viewed, QStringList({expected}));
        QFile f(expected);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.read(5) == "%PDF-");
        PDFTVR::SetViewer({});
    }

    // An earlier list of the same pair is replaced only with the user's agreement: given when
    // the run started, or asked for when the list turns up during the run. Without it the
    // earlier list stays as it was.
    void earlierListReplacedOnlyWhenAgreed()
    {
        QTemporaryDir program;
        PDFTVR::SetProgramFolder(program.path());
        PDFTVR::SetViewer([](const QString&) {});
        QDir(program.path()).mkpath(QStringLiteral("System Compares"));
        const QString path = program.filePath("System Compares/Quelle to Ziel.pdf");
        QCOMPARE(NextCompareAll::ListPath("Sys", "Quelle", "Ziel"), path);
        QCOMPARE(NextCompareAll::FileText(path),
                 QStringLiteral("„Quelle to Ziel.pdf“\nim Ordner „System Compares“ des Programmordners"));
        NextCompareAll::SetReportWriter({});
        const struct {
            bool earlier, mayReplace, answer;
            bool asked, replaced;
        } cases[] = {
            {false, false, false, false, true},  // nothing to replace
            {true, true, false, false, true},    // agreed at the start
            {true, false, true, true, true},     // turned up meanwhile: asked, yes
            {true, false, false, true, false},   // turned up meanwhile: asked, no
        };
        for (const auto& c : cases) {
            const QString row = QStringLiteral("earlier %1, agreed %2, answer %3").arg(c.earlier).arg(c.mayReplace).arg(c.answer);
            QFile::remove(path);
            QStringList asked;
            NextCompareAll::SetQuestion([&](const QString& message, const QString& title) {
                asked << title + u'|' + message;
                return c.answer;
            });
            NextCompareAll* run = NextCompareAll::Start(colours(20, 0), colours(20, 1), "Quelle", "Ziel", lo0, hi100,
                                                        400, "Sys", c.mayReplace);
            // Made before the event loop runs again, so before the run can end.
            if (c.earlier) {
                QFile f(path);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write("frühere Liste");
            }
            QSignalSpy done(run, &NextCompareAll::Done);
            QVERIFY(done.wait(60000));
            QCOMPARE(asked.size(), c.asked ? 1 : 0);
            if (c.asked) {
                QVERIFY2(asked[0].startsWith(QStringLiteral("Alle Farben vergleichen|")), qPrintable(asked[0]));
                QVERIFY2(asked[0].contains(QStringLiteral("„Quelle to Ziel.pdf“")), qPrintable(asked[0]));
            }
            QFile f(path);
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(row));
            QVERIFY2((f.read(5) == "%PDF-") == c.replaced, qPrintable(row));
        }
        NextCompareAll::SetQuestion({});
        NextCompareAll::SetReportWriter([this](const QStringList& lines) { written << lines; });
        PDFTVR::SetViewer({});
    }

    void threadReportsProgress()
    {
        CompareAllThread t(colours(500, 0), colours(500, 2), "A", "B", lo0, hi100, 400, "RGB");
        QSignalSpy progress(&t, &CompareAllThread::Progress);
        QSignalSpy finished(&t, &CompareAllThread::Finished);
        t.start();
        QVERIFY(finished.wait(60000));
        QVERIFY(progress.count() >= 1);
        QCOMPARE(progress.last().at(0).toInt(), 500);
        const QStringList lines = finished.at(0).at(0).toStringList();
        QCOMPARE(lines.size(), 504);
        QCOMPARE(lines[0], QStringLiteral("RGB"));
    }
};

QTEST_MAIN(NextCompareAllTest)
#include "NextCompareAll_test.moc"
