#include <gtest/gtest.h>

TEST(Win32Platform, placeholder) {}
