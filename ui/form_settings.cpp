// The options and the field template in the settings file: read when the window is made, the
// options written when it closes, the template written and read on the person's command. Each
// handler makes its own access to the file; nothing is kept in between.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>

#include "data/settings.h"
#include "res/string_ids.h"
#include "ui/quillet_form.h"
#include "ui/ui_text.h"

static_assert(kTemplateFields == kFieldCount, "the template holds the eight fields");

void TQuilletForm::FormCreate() {
    ClearModified();
    const platform::IniFile ini(settingsFile_);
    const Options options = ReadOptions(ini);
    menuBuckUp_->setChecked(options.backup);
    const bool haveTemplate = HasTemplate(ini);
    ApplyWordWrap(options.wordWrap);
    menuTemplate_->setEnabled(haveTemplate);  // the menu item and its button
}

// The window closes even when the options cannot be written: it is reported, not a trap.
void TQuilletForm::FormClose() {
    const platform::IniFile ini(settingsFile_);
    const Options options{menuBuckUp_->isChecked(), menuWordWrap_->isChecked()};
    const platform::IniWrite written = WriteOptions(ini, options);
    if (!written.Ok()) ReportSettingsNotWritten(written);
}

void TQuilletForm::ReportSettingsNotWritten(const platform::IniWrite& write) {
    dialogs_->ShowError(FormatStr(sidNotWritable, DisplayPath(settingsFile_)),
                        QString::fromStdString(DescribeSettingsWrite(write, Language::Japanese)));
}

// What is wrong with a template's text, naming its field; the details name the settings file.
void TQuilletForm::ReportTemplateProblem(const TemplateProblem& problem, bool saving) {
    const QString field = QString::fromLatin1(KeywordTable[problem.field]);
    const QString named = saving ? field : FormatStr(sidInTemplate, field);
    QString text;
    switch (problem.kind) {
        case TemplateProblem::Kind::NotUtf8:
            text = FormatStr(sidTemplateNotUtf8, named);
            break;
        case TemplateProblem::Kind::Nul:
            text = FormatStr(sidHoldsNul, named);
            break;
        case TemplateProblem::Kind::CannotEncode:
            text = saving ? FormatStr(sidTemplateByte, field,
                                      QString("0x%1")
                                          .arg(static_cast<uint>(problem.character), 2, 16,
                                               QLatin1Char('0'))
                                          .toUpper())
                          : CannotEncodeText(named, problem.character);
            break;
        case TemplateProblem::Kind::TooLong:
        case TemplateProblem::Kind::None: {
            const QLocale c(QLocale::C);
            text = FormatStr(sidTemplateTooLong,
                             {field, c.toString(static_cast<qulonglong>(problem.size)),
                              c.toString(static_cast<qulonglong>(platform::IniFile::kMaxRead))});
            break;
        }
    }
    dialogs_->Fail(text, FormatStr(sidSettingsFile, DisplayPath(settingsFile_)));
}

void TQuilletForm::Menu_SaveTemplateClick() {
    if (!dialogs_->Ask(Str(sidAskSaveTemplate))) return;
    FieldTemplate fields;
    if (!ReadTemplateFields(fields)) return;
    const TemplateSave saved = SaveTemplate(platform::IniFile(settingsFile_), fields);
    if (!saved.problem.Ok()) {
        FieldEdits[saved.problem.field]->setFocus();
        ReportTemplateProblem(saved.problem, true);
        return;  // nothing written
    }
    if (!saved.write.Ok()) {
        ReportSettingsNotWritten(saved.write);
        return;  // Insert Template stays as it was
    }
    menuTemplate_->setEnabled(true);
}

// The controls as a template: a field nobody edited gives the bytes it was loaded with, an
// edited one its text in code page 932. False, with the character shown, when one cannot be.
bool TQuilletForm::ReadTemplateFields(FieldTemplate& fields) {
    for (int slot = 0; slot < kFieldCount; ++slot) {
        fields.checks[slot] = FieldChecks[slot]->isChecked();
        const QString text = FieldEdits[slot]->text();
        if (text == filled_.fieldText[slot]) {
            fields.texts[slot] = filled_.loaded[slot];
            continue;
        }
        const EncodedEdit encoded = EncodeEdit(slot, text.toStdU16String());
        if (!encoded.ok) {
            FieldEdits[slot]->setFocus();
            FieldEdits[slot]->setSelection(static_cast<int>(encoded.badIndex),
                                           encoded.badChar > 0xFFFF ? 2 : 1);
            dialogs_->Fail(CannotEncodeText(KeywordTable[slot], encoded.badChar), QString());
            return false;
        }
        fields.texts[slot] = encoded.bytes;
    }
    fields.comment = commentCheck_->isChecked();
    fields.description = descriptionCheck_->isChecked();
    fields.noUse = noUseCheck_->isChecked();
    return true;
}

void TQuilletForm::Menu_TemplateClick() {
    if (!dialogs_->Ask(Str(sidAskInsertTemplate))) return;
    const TemplateRead read = ReadTemplate(platform::IniFile(settingsFile_));
    if (!read.problem.Ok()) {
        ReportTemplateProblem(read.problem, false);
        return;  // nothing inserted
    }
    ApplyTemplate(read.fields);
}

// Every field takes the template's text, also one whose check is off; the memo's text stays.
// Modified follows from the change events of what really changes. Each field shows the start of
// its text, as after an open.
void TQuilletForm::ApplyTemplate(const FieldTemplate& fields) {
    for (int slot = 0; slot < kFieldCount; ++slot)
        FieldChecks[slot]->setChecked(fields.checks[slot]);
    SetRadioSelected(commentCheck_, fields.comment);
    SetRadioSelected(descriptionCheck_, fields.description);
    SetRadioSelected(noUseCheck_, fields.noUse);
    for (int slot = 0; slot < kFieldCount; ++slot) {
        FieldEdits[slot]->setReadOnly(false);
        FieldEdits[slot]->setText(ShownText(fields.texts[slot]));
        FieldEdits[slot]->setCursorPosition(0);
        fieldNotes_[slot].clear();  // no longer the long text the note was for
        ShowFieldToolTip(slot);
    }
}
