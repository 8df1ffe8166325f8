// A window with scripted dialogs, a scratch folder and the helpers the window tests share.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QString>
#include <array>
#include <memory>
#include <ostream>
#include <string>

#include "png/keyword_table.h"
#include "png_builder.h"
#include "scripted_dialogs.h"
#include "ui/quillet_form.h"
#include "ui/ui_text.h"

// The text of the string table's entry with its %s filled in (Str(id) alone: ui/ui_text.h).
QString Str(int id, const QString& value);

// What a person reads where Qt guesses whether a text is markup (tool tips, message boxes).
QString SeenText(const QString& text);

// gtest prints a QString as its text.
void PrintTo(const QString& text, std::ostream* out);

// The ten texts of a file as loaded (all empty when it does not load).
std::array<std::string, kSlotCount> LoadTexts(const std::string& path);

// IHDR, the given tEXt chunks, an unmanaged tEXt, a zTXt, IDAT and IEND.
std::string PngWithTexts(const std::vector<std::pair<std::string, std::string>>& texts);

// Public, so that the tables of cases can act on it.
class FormTest : public ::testing::Test {
  public:
    FormTest();
    ~FormTest() override;

    template <typename T>
    T* Find(const char* name) const {
        T* found = form->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QAction* Action(const char* name) const { return Find<QAction>(name); }
    QLineEdit* Edit(int slot) const { return form->Fields().FieldEdit(slot); }
    QCheckBox* Check(int slot) const { return form->Fields().FieldCheck(slot); }
    QPlainTextEdit* Memo() const { return Find<QPlainTextEdit>("PNGMemo"); }
    QRadioButton* Radio(const char* name) const { return Find<QRadioButton>(name); }

    // The settings file of the scratch folder: no test touches the real user's settings.
    std::string SettingsPath() const { return dir.File("quillet.ini"); }
    // Writes `bytes` to a file of the scratch folder and returns its path.
    std::string Write(const std::string& name, const std::string& bytes) const;
    // Writes and opens a file; expects the open to succeed.
    std::string Open(const std::string& name, const std::string& bytes);
    // Types at the end of a field, as a person would.
    void Type(QWidget* control, const QString& text) const;

    TempDir dir;
    ScriptedDialogs* dialogs = nullptr;  // owned by the form
    std::unique_ptr<TQuilletForm> form;
};
