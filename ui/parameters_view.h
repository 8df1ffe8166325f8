// A generator's parameters shown in their three parts, each labelled and read-only: the
// prompt, the negative prompt and the settings, one "Key: value" a line.
#pragma once

#include <QWidget>
#include <vector>

#include "texts/generation_parameters.h"

class QPlainTextEdit;

class ParametersView : public QWidget {
    Q_OBJECT

  public:
    explicit ParametersView(QWidget* parent);

    void Show(const GenerationParameters& parts);
    // The three panes in reading order, for the find bar.
    std::vector<QPlainTextEdit*> Panes() const;

  private:
    QPlainTextEdit* prompt_ = nullptr;
    QPlainTextEdit* negative_ = nullptr;
    QPlainTextEdit* settings_ = nullptr;
};
