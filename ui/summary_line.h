// The read-only line of the image summary, on the button face's colour like the panel around it.
// The colour follows the palette, also one switched while the window runs (a dark mode).
#pragma once

#include <QLineEdit>

class SummaryLine : public QLineEdit {
    Q_OBJECT

  public:
    explicit SummaryLine(QWidget* parent);

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void TakeButtonFace();
};
