// GoogleTest with the QApplication every widget needs. Tests run on the offscreen platform
// unless told otherwise, also when ctest lists them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QtGlobal>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setApplicationName("Quillet");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
