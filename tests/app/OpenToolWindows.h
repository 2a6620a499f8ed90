#pragma once
// The tests of tool windows open side by side: the program started on a private copy of the
// shipped library, and what they do as a user does (find a window's controls, click buttons
// and list rows, choose a system in a popup, roll the palette into its colour picker).
#include "../tools/ToolsFixture.h"
#include "app/InputPanelInstall.h"
#include "app/ToolsActions.h"
#include "app/wndTools.h"
#include "controls/pick/registeredListBox.h"
#include "inputpanel/ColorInputPanel.h"
#include "space3d/Globals3D.h"
#include "systems/GroupsManager.h"
#include "systems/SystemsPrompts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QtTest>

#include <memory>

namespace OpenToolWindows {

// The program with its palette shown, over a program folder of its own with a trash; what it
// tells the user is noted in messages. end() closes every window and lets the folder go.
struct Program {
    std::unique_ptr<ToolsProgramFolder> folder;

    void start(QStringList& messages)
    {
        QDir().mkpath(QDir::tempPath());
        folder = std::make_unique<ToolsProgramFolder>();
        QDir().mkpath(folder->root + QStringLiteral("/xdg/Trash"));
        qputenv("XDG_DATA_HOME", (folder->root + QStringLiteral("/xdg")).toUtf8());
        SystemsPrompts::Get().message = [&messages](const QString&, const QString& text) { messages << text; };
        GroupsManager::LoadGroups();
        Globals3D::Models().Load3DModels(QStringLiteral(TAVORIN_SOURCE_DIR "/data"));
        InstallColourInputPanel();
        ToolsActions::RegisterTools();
        wndTools::Get()->show();
    }
    void end()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SystemsPrompts::Get() = {};
        folder.reset();
    }
};

template <typename T> T* child(QWidget* w, const QString& name)
{
    T* c = w ? w->findChild<T*>(name) : nullptr;
    if (!c)
        qWarning("no control %s", qPrintable(name));
    return c;
}

inline QComboBox* popup(QWidget* w) { return child<QComboBox>(w, QStringLiteral("pmSystems")); }

inline void click(QWidget* button)
{
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

inline void clickRow(QAbstractItemView* list, int row)
{
    QVERIFY(list);
    list->scrollTo(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());
}

inline void choose(QWidget* w, const QString& system)
{
    QComboBox* p = popup(w);
    QVERIFY(p);
    const int row = p->findText(system);
    QVERIFY2(row >= 0, qPrintable(system));
    p->setCurrentIndex(row);
}

inline ColorInputPanel* palettePanel() { return qobject_cast<ColorInputPanel*>(wndTools::Get()->inputColor()); }

// The palette rolled into its colour picker, with the picker's panel open.
inline ColorInputPanel* openPalettePicker()
{
    ColorInputPanel* palette = palettePanel();
    if (!palette)
        return nullptr;
    wndTools::Get()->gems_Action(5);
    wndTools::Get()->finishRoll();
    if (!palette->isOpen())
        palette->open();
    return palette;
}

template <class W> void closeTool()
{
    if (auto* w = W::Existing())
        w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline QStringList colourNames(const registeredListBox* list)
{
    QStringList names;
    for (int r = 0; r < list->rowCount(); ++r)
        names << list->Cell(r, 0);
    return names;
}

}
