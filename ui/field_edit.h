// A single-line field. A field cannot show more than one line, so a person's insertion that holds
// a line break (a paste, a drop, a middle-click, an input method) keeps only its first line that
// holds anything. The inserted part is the one the selection and the cursor give at the moment
// the text comes in, and the field's own Undo gives back the text it had before.
#pragma once

#include <QLineEdit>
#include <QString>
#include <optional>

class FieldEdit : public QLineEdit {
    Q_OBJECT

  public:
    explicit FieldEdit(QWidget* parent);

    // Paste as a person's command (the Edit menu and its button).
    void PasteByPerson();

    // Called by the field's validator with the text an edit would give: false refuses the edit
    // (Qt then takes it back whole, with its undo step) when it is a person's insertion that holds
    // a line break; its first line follows as an edit of its own.
    bool Accepts(const QString& edited);

  protected:
    bool event(QEvent* event) override;

  private:
    // The field as it was before the edit being made: the signals that keep it come after the
    // validator has seen the edit.
    struct State {
        QString text;
        int start = 0;    // where an insertion goes: the selection's start, or the cursor
        int removed = 0;  // the length of the selection it replaces
    };
    struct FirstLine {
        State before;
        QString line;
    };

    void Remember(bool textReported);
    void InsertFirstLine();

    State state_;
    int personsEdits_ = 0;  // > 0 while an event or command of a person is being handled
    std::optional<FirstLine> pending_;
};
