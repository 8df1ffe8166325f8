// The client area's controls as data: one row per control, in the layout's own numbers (left,
// top, width, height in client pixels), built in one loop. Each control is named, placed and
// tagged (1 for the text controls the edit commands act on) as its row says.
#pragma once

#include <array>

#include "png/keyword_table.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QWidget;

// The controls other than the field rows, as the builder made them.
struct FieldsLayout {
    QFrame* toolBarPanel;  // Panel1, which holds the toolbar's buttons
    QLineEdit* info;
    QWidget* memoChoice;  // the radio buttons' group
    QRadioButton* description;
    QRadioButton* comment;
    QRadioButton* noUse;
    QPlainTextEdit* memo;
    QLabel* memoNote;  // what the next save does with the memo's text, when it is not plain
};

// Makes every control inside `client`; the field rows go to `edits` and `checks` in slot order.
FieldsLayout BuildFieldsLayout(QWidget* client, std::array<QLineEdit*, kFieldCount>& edits,
                               std::array<QCheckBox*, kFieldCount>& checks);
