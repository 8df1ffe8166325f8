// A window with scripted dialogs, a scratch folder and the helpers the window tests share.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QString>
#include <QTableView>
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

// The list of other texts (a table view) as tests read and tick it, a cell at a time, the way
// the person sees it: what a cell shows, its check box, whether it can be ticked.
class ListCell {
  public:
    ListCell(QAbstractItemModel* model, const QModelIndex& index) : model_(model), index_(index) {}
    const ListCell* operator->() const { return this; }
    QString text() const { return index_.data(Qt::DisplayRole).toString(); }
    Qt::CheckState checkState() const {
        return static_cast<Qt::CheckState>(index_.data(Qt::CheckStateRole).toInt());
    }
    Qt::ItemFlags flags() const { return model_->flags(index_); }
    // As a click on the check box does: through the view's model.
    void setCheckState(Qt::CheckState state) const {
        model_->setData(index_, state, Qt::CheckStateRole);
    }

  private:
    QAbstractItemModel* model_;
    QModelIndex index_;
};

class ListRows {
  public:
    explicit ListRows(QTableView* view) : view_(view) {}
    const ListRows* operator->() const { return this; }
    operator QWidget*() const { return view_; }
    int rowCount() const { return view_->model()->rowCount(); }
    ListCell item(int row, int column) const {
        return ListCell(view_->model(), view_->model()->index(row, column));
    }
    void selectRow(int row) const { view_->selectRow(row); }
    int currentRow() const { return view_->currentIndex().row(); }
    bool hasFocus() const { return view_->hasFocus(); }

  private:
    QTableView* view_;
};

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
    // The list of other texts, once its window was opened.
    ListRows List() const { return ListRows(Find<QTableView>("OtherTextsList")); }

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
