// The window's size and what it shows, as the settings file keeps them between runs: read when
// the window is made, written when it closes, beside the options.
#pragma once

#include "platform/ini_file.h"

struct WindowPlace {
    int width = 0;  // of the client area with the menus; 0: the window's own default
    int height = 0;
    bool maximized = false;
    bool preview = false;  // the image beside the fields
};

// Sizes that are no number, or negative, read as 0.
WindowPlace ReadWindowPlace(const platform::IniFile& ini);
// Writes Width, Height, Maximized and Preview of [Window]; stops at the first write that fails.
platform::IniWrite WriteWindowPlace(const platform::IniFile& ini, const WindowPlace& place);
