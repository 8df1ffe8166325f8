/*
 * Builds a modal dialog, runs it and returns both fields as they stand when it is accepted, or
 * nullopt otherwise. keywordFixed decides the title, whether the keyword can be edited and which
 * field has the focus first.
 */
#include "ui/text_entry_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "res/string_ids.h"
#include "ui/form_fonts.h"
#include "ui/ui_text.h"
#include "ui/viewer_font.h"

std::optional<TextEntry> AskTextEntry(QWidget* owner, const TextEntry& start, bool keywordFixed) {
    // Lives on the stack and owns the widgets made below, so they go with it on return.
    QDialog dialog(owner);
    dialog.setObjectName("TextEntryDialog");
    dialog.setWindowTitle(Str(keywordFixed ? sidEditTextTitle : sidAddTextTitle));
    dialog.setFont(FormFont());
    dialog.resize(560, 360);
    auto* keyword = new QLineEdit(start.keyword, &dialog);
    keyword->setObjectName("TextEntry_Keyword");
    keyword->setReadOnly(keywordFixed);
    // PNG allows a keyword of at most 79 bytes; a longer start keyword is cut here.
    keyword->setMaxLength(79);
    auto* text = new QPlainTextEdit(&dialog);
    text->setObjectName("TextEntry_Text");
    text->setFont(ViewerFont());  // as the list's pane shows it: a backslash drawn as one
    text->setPlainText(start.text);
    // Tab moves to the buttons instead of being typed into the text.
    text->setTabChangesFocus(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    auto* form = new QFormLayout(&dialog);
    auto* keywordLabel = new QLabel(Str(sidEntryKeyword), &dialog);
    keywordLabel->setBuddy(keyword);
    auto* textLabel = new QLabel(Str(sidEntryText), &dialog);
    textLabel->setBuddy(text);
    form->addRow(keywordLabel, keyword);
    form->addRow(textLabel, text);
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    (keywordFixed ? static_cast<QWidget*>(text) : keyword)->setFocus();
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return TextEntry{keyword->text(), text->toPlainText()};
}
