// Dialogs that answer from a script and record what was shown, for tests and benchmarks.
#pragma once

#include <QString>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/dialogs.h"

class ScriptedDialogs : public Dialogs {
  public:
    struct Shown {
        enum Kind { Question, Failure, Notice, Information, Error, Credentials } kind;
        QString text;
        QString reason;
    };

    std::deque<bool> answers;  // for Ask, in order; an empty script answers Yes
    std::deque<CredentialsAnswer> credentialAnswers;     // for AskCredentials; empty: cancel
    std::deque<std::optional<TextEntry>> textEntries;    // for EnterText; empty: cancel
    std::vector<TextEntry> textStarts;                   // what each EnterText started from
    std::deque<std::optional<std::string>> openChoices;  // for ChooseOpen; empty: cancel
    std::deque<std::optional<std::string>> saveChoices;  // for ChooseSave; empty: cancel
    std::vector<Shown> shown;
    std::vector<std::string> openStarts;   // what each ChooseOpen started from
    std::vector<std::string> savePresets;  // what each ChooseSave started from
    std::function<void()> onNotice;        // runs while a notice is shown, when set

    bool Ask(const QString& text) override;
    CredentialsAnswer AskCredentials(const QString& text) override;
    std::optional<TextEntry> EnterText(const TextEntry& start, bool keywordFixed) override;
    void Fail(const QString& text, const QString& reason) override;
    void Notify(const QString& text) override;
    void Inform(const QString& text) override;
    void ShowError(const QString& text, const QString& reason) override;
    std::optional<std::string> ChooseOpen(const std::string& current) override;
    std::optional<std::string> ChooseSave(const std::string& preset) override;
};
