// The dialog that asks for a text under a keyword outside the ten: the selected text of the
// list of other texts to edit (its keyword fixed), or a new one with its keyword.
#pragma once

#include <QString>
#include <optional>

class QWidget;

struct TextEntry {
    QString keyword;
    QString text;
};

// Modal over `owner`; none when the person cancels.
std::optional<TextEntry> AskTextEntry(QWidget* owner, const TextEntry& start, bool keywordFixed);
