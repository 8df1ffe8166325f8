// The client area larger than the layout's own size: the single-line fields, the summary line
// and the toolbar's panel widen with it, the memo takes the extra height. At the layout's size
// every control is where its row in fields_layout.cpp puts it.
#pragma once

class QWidget;

// The layout's own size of the client area (without the status line): its default and minimum.
constexpr int kClientWidth = 392;
constexpr int kClientHeight = 404;

// The property in which each control keeps its place in the layout's own numbers.
constexpr const char* kLayoutPlace = "LayoutPlace";

// Places the controls of `client` for its present size.
void StretchFieldsLayout(QWidget* client);
