/*
 * Qt tests for the colour-system widgets. They fill a popup and a table from the library's
 * registry, read a .bcs file into a table and a colour array, show the group table, and run the
 * prompts wired in by SystemsUi::Install. EditLibrary() and SystemsPrompts::Get() are global and
 * outlive each slot, so every test resets the library or prompt state it touches. AskDuplicate
 * blocks until its box closes, so a timer answers it by finding the modal box and clicking a
 * button.
 */
#include "systems/BcsFile.h"
#include "systems/LibraryEdit.h"
#include "systems/CSFiles.h"
#include "systems/GroupsManager.h"
#include "systems/SystemsPrompts.h"
#include "systems/ui/SystemsUi.h"
#include "systems/ui/wndProgress.h"

#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QProgressBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

class SystemsUiTest : public QObject {
    Q_OBJECT
private slots:
    void popupAndList()
    {
        QComboBox popup;
        popup.addItems({"old1", "old2"});
        // reset() leaves no registry at all, which stands for a library not yet scanned; the popup
        // must keep its old items then.
        EditLibrary().ColourSystems.reset();
        CSFiles::PopulateCLFPopup(&popup);
        QCOMPARE(popup.count(), 2); // no scan yet: untouched

        // The names are out of order and in mixed case; the expected order amber, Blue, Zinc shows
        // that sorting ignores case.
        EditLibrary().ColourSystems = CSFiles::Registry{{"Zinc", "/z"}, {"Blue", "/b"}, {"amber", "/a"}};
        int changes = 0;
        // Each fill must emit exactly one index change, even when the same items are filled again
        // (changes goes 1, then 2), so listeners always hear of the reset selection.
        connect(&popup, &QComboBox::currentIndexChanged, this, [&] { ++changes; });
        CSFiles::PopulateCLFPopup(&popup);
        QCOMPARE(popup.count(), 3);
        QCOMPARE(popup.itemText(0), QString("amber"));
        QCOMPARE(popup.itemText(2), QString("Zinc"));
        QCOMPARE(popup.currentIndex(), 0);
        QCOMPARE(changes, 1);
        CSFiles::PopulateCLFPopup(&popup);
        QCOMPARE(changes, 2);

        QTableWidget list;
        CSFiles::PopulateCLFList(&list);
        QCOMPARE(list.rowCount(), 3);
        QCOMPARE(list.item(1, 0)->text(), QString("Blue"));
        // A freshly filled list has no selection.
        QVERIFY(list.selectedItems().isEmpty());

        // A present but empty registry clears the popup, unlike the reset registry above, which
        // left it alone.
        EditLibrary().ColourSystems = CSFiles::Registry{};
        CSFiles::PopulateCLFPopup(&popup);
        QCOMPARE(popup.count(), 0);
        QCOMPARE(popup.currentIndex(), -1);
    }

    void colourLists()
    {
        QTemporaryDir dir;
        const QString p = dir.path() + "/s.bcs";
        // The entries mix a non-ASCII name, a fractional value and a negative one, so the cells
        // must give back the text as written: 52.3 and -4.
        QVERIFY(BcsFile::WriteFile(p, "clf", "s", 3, {{"Grün", 52.3f, -4, 95}, {"B", 1, 2, 3}, {"C", 0.1f, 0, 0}}));
        QTableWidget list;
        CSFiles::ReadSystemToList(p, &list);
        QCOMPARE(list.rowCount(), 3);
        QCOMPARE(list.item(0, 0)->text(), QString("Grün"));
        QCOMPARE(list.item(0, 1)->text(), QString("52.3"));
        QCOMPARE(list.item(0, 2)->text(), QString("-4"));
        QCOMPARE(list.item(0, 3)->text(), QString("95"));
        // A file that does not exist leaves the list's previous rows in place.
        CSFiles::ReadSystemToList(dir.path() + "/missing.bcs", &list);
        QCOMPARE(list.rowCount(), 3); // kept

        std::vector<EasyColor> colours;
        CSFiles::ReadSystemToListAndArray(p, &list, colours);
        QCOMPARE(int(colours.size()), list.rowCount());
        // With the array, a file that does not exist empties both the list and the array, so their
        // lengths stay equal.
        CSFiles::ReadSystemToListAndArray(dir.path() + "/missing.bcs", &list, colours);
        QCOMPARE(int(colours.size()), list.rowCount()); // never out of step
        QCOMPARE(list.rowCount(), 0);
    }

    void groupRows()
    {
        EditLibrary().xgroups.clear();
        // The expected rows are a heading at row 0, the first four groups at rows 1 to 4, a second
        // heading at row 5, and the fifth group at row 6, whose column 4 reads 4.
        for (const char* n : {"Alle", "L", "R", "C", "User"}) {
            colorsystemsGroup g("", "any");
            g.name = n;
            EditLibrary().xgroups.push_back(g);
        }
        QTableWidget list;
        GroupsManager::ShowGroups(&list);
        QCOMPARE(list.rowCount(), 7);
        QCOMPARE(list.item(0, 0)->text(), QString("Farbsystem-Typen"));
        QCOMPARE(list.item(5, 0)->text(), QString("Benutzerdefinierte Gruppen"));
        QCOMPARE(list.item(6, 4)->text(), QString("4"));
        // With two groups, the expected four rows are the two headings and the two groups.
        EditLibrary().xgroups.resize(2); // fewer than four groups: no crash
        GroupsManager::ShowGroups(&list);
        QCOMPARE(list.rowCount(), 4);
        QComboBox popup;
        // For a combo box, the same call is expected to add no entries with these groups.
        GroupsManager::ShowGroups(&popup);
        QCOMPARE(popup.count(), 0);
        // Clears the global groups so that later slots start empty.
        EditLibrary().xgroups.clear();
    }

    void duplicateQuestion()
    {
        // Install runs before any prompt, so the Get() hooks used below show widgets; the test
        // ends by resetting Get() to an empty set.
        SystemsUi::Install();
        const char* buttons[] = {"Neu hinzufügen...", "Ersetzen", "Abbrechen"};
        const SystemsPrompts::DuplicateAnswer expected[] = {SystemsPrompts::DuplicateAnswer::AddNew,
                                                            SystemsPrompts::DuplicateAnswer::Replace,
                                                            SystemsPrompts::DuplicateAnswer::Cancel};
        for (int i = 0; i < 3; ++i) {
            // The timer fires after AskDuplicate has opened its modal box. Capturing i by value
            // keeps each round's button, and the answer returned must match expected[i].
            QTimer::singleShot(50, [&, i] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QVERIFY(box);
                QCOMPARE(box->windowTitle(), QString("BCS Importieren"));
                // The default button is the add-new one, whichever button this round clicks.
                QCOMPARE(box->defaultButton()->text(), QString("Neu hinzufügen..."));
                if (i == 0)
                    box->grab().save(QString(TEST_OUTPUT_DIR) + "/dlgDuplicate.png");
                for (QAbstractButton* b : box->buttons())
                    if (b->text() == QString::fromUtf8(buttons[i]))
                        b->click();
            });
            const auto answer = SystemsPrompts::AskDuplicate("BCS Importieren", "m", "e");
            QCOMPARE(answer, expected[i]);
        }
        SystemsPrompts::Get() = {};
    }

    void progressWindow()
    {
        SystemsUi::Install();
        auto& h = SystemsPrompts::Get();
        // After progressShow and progressUpdate, the window must exist with its title and with the
        // bar at 50 of 100.
        h.progressShow();
        h.progressUpdate("A.clf", 50, 100);
        QVERIFY(wndProgress::Existing());
        QCOMPARE(wndProgress::Existing()->windowTitle(), QString("Conversion"));
        QCOMPARE(wndProgress::Existing()->findChild<QProgressBar*>("prgBar")->value(), 50);
        wndProgress::Existing()->grab().save(QString(TEST_OUTPUT_DIR) + "/wndProgress.png");
        h.progressClose();
        // The window may go away only once events are processed, so the check polls until
        // Existing() returns null.
        QTRY_VERIFY(!wndProgress::Existing());
        SystemsPrompts::Get() = {};
    }
};

// QTEST_MAIN creates the QApplication that the widgets and modal boxes need.
QTEST_MAIN(SystemsUiTest)
#include "SystemsUi_test.moc"
