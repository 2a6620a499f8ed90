#include <QGuiApplication>
#include <gtest/gtest.h>

// Picture tests draw text, which needs a GUI application (offscreen platform).
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
