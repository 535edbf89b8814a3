#include <QGuiApplication>
#include <gtest/gtest.h>

// Text measuring and painting need a GUI application; tests run it on the offscreen platform.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
