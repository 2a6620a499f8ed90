#include "platform/shell/ToolRegistry.h"
#include "platform/shell/ToolWindow.h"

#include <QApplication>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>

namespace {
const ToolRow& row()
{
    static const ToolRow r = [] {
        ToolRow t;
        t.key = QStringLiteral("sample");
        t.title = QStringLiteral("Muster");
        return t;
    }();
    return r;
}

class SampleTool : public SingleToolWindow<SampleTool> {
public:
    SampleTool() : SingleToolWindow(QStringLiteral("wndSample"), row()) { resize(300, 200); }
};

class OtherTool : public SingleToolWindow<OtherTool> {
public:
    OtherTool() : SingleToolWindow(QStringLiteral("wndOther"), row()) { resize(200, 100); }
};
}

// Windows built ahead belong to no one but the shell's list: a run that ends without its event
// loop (so without the quit signal that drops them) must not leave them behind, neither a
// spare in use nor one dropped and waiting to be deleted.
TEST(ToolWindowSpares, GoWithTheApplication)
{
    int argc = 1;
    char name[] = "shell_toolwindow_test";
    char* argv[] = {name, nullptr};
    auto app = std::make_unique<QApplication>(argc, argv);

    SampleTool::MakeSpare();
    ASSERT_EQ(ToolWindow::Spares().size(), 1u);
    const QPointer<ToolWindow> dropped = ToolWindow::Spares().front();
    ToolWindow::DropSpares();
    EXPECT_TRUE(ToolWindow::Spares().empty());
    EXPECT_TRUE(dropped) << "a dropped spare is deleted a little later, not at once";

    OtherTool::MakeSpare();
    ASSERT_EQ(ToolWindow::Spares().size(), 1u);
    const QPointer<ToolWindow> inUse = ToolWindow::Spares().front();

    app.reset();
    EXPECT_FALSE(dropped);
    EXPECT_FALSE(inUse);
}
