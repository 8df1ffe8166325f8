/*
 * Stores the window's size and two view flags under [Window], folding sizes below 1 to 0 when
 * reading but writing them as given, with each write made only if the one before it succeeded.
 */
#include "settings/window_place.h"

#include <string>

namespace {

constexpr const char* kWindow = "Window";

// A stored -5 and a missing key both give 0, so callers have one value to test for.
int Size(const platform::IniFile& ini, const char* key) {
    const int size = ini.ReadInteger(kWindow, key, 0);
    return size > 0 ? size : 0;
}

}  // namespace

WindowPlace ReadWindowPlace(const platform::IniFile& ini) {
    WindowPlace place;
    place.width = Size(ini, "Width");
    place.height = Size(ini, "Height");
    place.maximized = ini.ReadBool(kWindow, "Maximized", false);
    place.preview = ini.ReadBool(kWindow, "Preview", false);
    return place;
}

platform::IniWrite WriteWindowPlace(const platform::IniFile& ini, const WindowPlace& place) {
    platform::IniWrite write = ini.WriteString(kWindow, "Width", std::to_string(place.width));
    if (write.Ok()) write = ini.WriteString(kWindow, "Height", std::to_string(place.height));
    if (write.Ok()) write = ini.WriteBool(kWindow, "Maximized", place.maximized);
    if (write.Ok()) write = ini.WriteBool(kWindow, "Preview", place.preview);
    return write;
}
