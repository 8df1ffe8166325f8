// What a file holds besides the ten texts, where the eye is: a button inside the right end of
// the summary line ("その他: parameters, prompt, workflow, eXIf (GPS)") that opens the list of
// other texts. Hidden when the file holds nothing else. The names come from the file: they are
// shown as plain text, never as markup or a mnemonic.
#pragma once

#include <QString>
#include <QToolButton>

class QLineEdit;

class OtherContentsButton : public QToolButton {
    Q_OBJECT

  public:
    explicit OtherContentsButton(QLineEdit* summary);

    // The names in one line, or empty to hide the button; `marked`: a save removes them.
    void ShowContents(const QString& names, bool marked);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Enter, the keypad's too, opens the list as Space does: it reads as a link.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // Inside the summary's right end, as wide as the names need, leaving the summary its text.
    void Place();

    QLineEdit* summary_;
    QString line_;         // the whole line (its names capped), before it is shortened to the room
    int captionSize_ = 0;  // the characters before the names: "Other: "
};
