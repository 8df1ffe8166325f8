/*
 * Answers the program's dialogs from queues a test fills beforehand, so no window opens and
 * nothing waits for a person. Each call first records what it was given, then takes the front
 * answer off its queue, so answers must be queued in the order the dialogs will come up. An empty
 * queue falls back to Yes for a question and to cancel for the rest.
 */
#include "scripted_dialogs.h"

namespace {

// A queued nullopt is a cancel that uses up its turn: with nullopt and then b.png queued, the
// first call cancels, the second gives b.png and the third cancels again.
std::optional<std::string> TakeFirst(std::deque<std::optional<std::string>>& choices) {
    if (choices.empty()) return {};
    std::optional<std::string> choice = choices.front();
    choices.pop_front();
    return choice;
}

}  // namespace

bool ScriptedDialogs::Ask(const QString& text) {
    shown.push_back({Shown::Question, text, {}});
    if (answers.empty()) return true;
    const bool yes = answers.front();
    answers.pop_front();
    return yes;
}

CredentialsAnswer ScriptedDialogs::AskCredentials(const QString& text) {
    shown.push_back({Shown::Credentials, text, {}});
    if (credentialAnswers.empty()) return CredentialsAnswer::Cancel;
    const CredentialsAnswer answer = credentialAnswers.front();
    credentialAnswers.pop_front();
    return answer;
}

std::optional<TextEntry> ScriptedDialogs::EnterText(const TextEntry& start, bool) {
    textStarts.push_back(start);
    if (textEntries.empty()) return std::nullopt;
    std::optional<TextEntry> entry = textEntries.front();
    textEntries.pop_front();
    return entry;
}

void ScriptedDialogs::Fail(const QString& text, const QString& reason) {
    shown.push_back({Shown::Failure, text, reason});
}

void ScriptedDialogs::Notify(const QString& text) {
    shown.push_back({Shown::Notice, text, {}});
    // The hook runs after the notice is recorded and before the caller goes on, so a test can
    // change files between the two.
    if (onNotice) onNotice();
}

void ScriptedDialogs::Inform(const QString& text) {
    shown.push_back({Shown::Information, text, {}});
}

void ScriptedDialogs::ShowError(const QString& text, const QString& reason) {
    shown.push_back({Shown::Error, text, reason});
}

std::optional<std::string> ScriptedDialogs::ChooseOpen(const std::string& current) {
    openStarts.push_back(current);
    return TakeFirst(openChoices);
}

std::optional<std::string> ScriptedDialogs::ChooseSave(const std::string& preset) {
    savePresets.push_back(preset);
    return TakeFirst(saveChoices);
}
