// The window's only way to ask, warn, tell and pick files. The real one shows message boxes and
// file dialogs; tests answer through a scripted one, so no modal dialog ever blocks them.
#pragma once

#include <QString>
#include <deque>
#include <optional>
#include <string>
#include <vector>

class QWidget;

class Dialogs {
  public:
    virtual ~Dialogs() = default;

    // A question with Yes and No; true for Yes.
    virtual bool Ask(const QString& text) = 0;
    // A failure message; `reason` (may be empty) says what the system reported.
    virtual void Fail(const QString& text, const QString& reason) = 0;
    // A notice that something was done.
    virtual void Notify(const QString& text) = 0;
    // The PNG file to open, or none when the person cancels.
    virtual std::optional<std::string> ChooseOpen() = 0;
    // The name to save under, starting from `preset`, or none when the person cancels.
    virtual std::optional<std::string> ChooseSave(const std::string& preset) = 0;
};

// Message boxes and file dialogs, in the program's own language.
class QtDialogs : public Dialogs {
  public:
    explicit QtDialogs(QWidget* owner) : owner_(owner) {}

    bool Ask(const QString& text) override;
    void Fail(const QString& text, const QString& reason) override;
    void Notify(const QString& text) override;
    std::optional<std::string> ChooseOpen() override;
    std::optional<std::string> ChooseSave(const std::string& preset) override;

  private:
    QWidget* owner_;
    QString lastOpened_;  // the open dialog starts from the last file chosen in it
};

// Answers from a script and records what was shown, for tests and benchmarks.
class ScriptedDialogs : public Dialogs {
  public:
    struct Shown {
        enum Kind { Question, Failure, Notice } kind;
        QString text;
        QString reason;
    };

    std::deque<bool> answers;  // for Ask, in order; an empty script answers Yes
    std::deque<std::optional<std::string>> openChoices;  // for ChooseOpen; empty: cancel
    std::deque<std::optional<std::string>> saveChoices;  // for ChooseSave; empty: cancel
    std::vector<Shown> shown;
    std::vector<std::string> savePresets;  // what each ChooseSave started from

    bool Ask(const QString& text) override;
    void Fail(const QString& text, const QString& reason) override;
    void Notify(const QString& text) override;
    std::optional<std::string> ChooseOpen() override;
    std::optional<std::string> ChooseSave(const std::string& preset) override;
};
