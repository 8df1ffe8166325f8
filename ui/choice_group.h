// A group of choices (radio buttons) that a screen reader announces by its name when the focus
// enters it. It draws nothing: it only holds the buttons.
#pragma once

#include <QWidget>

class ChoiceGroup : public QWidget {
    Q_OBJECT

  public:
    explicit ChoiceGroup(QWidget* parent);
};
