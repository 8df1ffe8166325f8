// The main window: eight text fields with their check boxes, the memo for Description or
// Comment, the image summary, the path of the open file, the toolbar and the menus.
#pragma once

#include <QMainWindow>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "ui/dialogs.h"
#include "ui/text_fields.h"

class PathLabel;
struct FieldTemplate;
struct TemplateProblem;
namespace platform {
struct IniWrite;
}
class QAction;
class QButtonGroup;
class QCheckBox;
class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QSessionManager;

class TQuilletForm : public QMainWindow {
    Q_OBJECT

  public:
    // `dialogs` answers every question and picks every file; null: real message boxes.
    // `settingsFile` keeps the options and the field template. `commandLineFile` (may be empty)
    // is opened before the window is first shown.
    TQuilletForm(std::unique_ptr<Dialogs> dialogs, std::string settingsFile,
                 std::optional<std::string> commandLineFile = {});
    ~TQuilletForm() override;

    // 1 after any change of a field, a check box or the memo's choice; 0 after a successful
    // open, after Close and at start.
    int Modified = 0;

    std::array<QLineEdit*, kFieldCount> FieldEdits{};
    std::array<QCheckBox*, kFieldCount> FieldChecks{};

    void EnableFileCommands(bool enabled);
    void OpenFile(const std::string& path);
    void SaveFile(const std::string& target);
    // The open file, or empty when none is open.
    const std::string& CurrentPath() const { return currentPath_; }

    // The end of the desktop session asks as the window's close does. False when the person
    // keeps the window (the session manager is then asked to cancel the end); without a way
    // to ask, the session ends.
    bool AllowSessionEnd(bool mayAsk);

  public slots:
    void Title_EditChange();
    void Menu_OpenClick();
    void Menu_CloseClick();
    void Menu_SaveClick();
    void Menu_SaveAsClick();
    void Menu_SaveTemplateClick();
    void Menu_ExitClick();
    void Menu_UndoClick();
    void Menu_CutClick();
    void Menu_CopyClick();
    void Menu_PasteClick();
    void Menu_DeleteClick();
    void Menu_SelectAllClick();
    void Menu_TemplateClick();
    void Menu_BuckUpClick();
    void Menu_WordWrapClick();
    void Menu_AboutClick();
    // A file dropped from a file manager: asks before discarding edits, then opens it.
    void DropFile(const std::string& path);
    void CommitData(QSessionManager& manager);

  protected:
    // Settings (form_settings.cpp): read when the window is made, written when it closes.
    void FormCreate();
    void FormClose();
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // A file dragged over a field or the memo opens like one dropped on the window, instead of
    // its address being pasted as text.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Building the window (form_layout.cpp, menus.cpp).
    void createControls();
    void createMenus();
    void createToolBar();
    void connectChanges();
    void setTabOrder();
    void placeWindow();
    void connectSessionEnd();

    // The unsaved-edit state, in Modified and the window's title.
    void ClearModified();
    void ShowTitle();
    // A person's edit of a field (not the program's): ticks its box.
    void FieldEdited(int slot);

    // File commands (file_commands.cpp).
    void FormShow();
    bool ConfirmDiscard(const QString& commandLine);
    void FillControls(const class CQuillet& document);
    void ClearControls();
    void FillField(int slot, const std::string& loaded);
    void FillMemo(int slot, const std::string& loaded);
    void ShowCurrentPath(const std::string& path);
    void ShowOtherChunkHints(const std::array<bool, 10>& otherChunks);
    // The field's tool tip: the whole long-text note and the other-chunk hint, as there are.
    void ShowFieldToolTip(int slot);
    ControlTexts ReadControls() const;
    void SelectBadCharacter(const GatheredChanges& gathered);

    // Edit commands and options (edit_commands.cpp).
    QWidget* ActiveTextControl() const;
    void ApplyWordWrap(bool wrap);

    // The template (form_settings.cpp).
    bool ReadTemplateFields(FieldTemplate& fields);
    void ApplyTemplate(const FieldTemplate& fields);
    void ReportSettingsNotWritten(const platform::IniWrite& write);
    // `saving`: Save as Template refused the text; else Insert Template did.
    void ReportTemplateProblem(const TemplateProblem& problem, bool saving);

    // The memo and its three radio buttons (form_layout.cpp).
    QString MemoText() const;
    void SetMemoText(const QString& text);
    int ChosenMemoSlot() const;
    void SetRadioSelected(QRadioButton* radio, bool selected);

    std::unique_ptr<Dialogs> dialogs_;
    std::string settingsFile_;
    std::optional<std::string> commandLineFile_;
    bool shownOnce_ = false;
    std::string currentPath_;  // the exact bytes of the path the status line shows
    FilledTexts filled_;
    std::array<QString, kFieldCount> fieldNotes_;  // the whole note of a text too long to edit
    std::array<QString, kFieldCount> chunkHints_;  // the hint of a zTXt or iTXt of the keyword

    QWidget* client_ = nullptr;
    QFrame* panel1_ = nullptr;
    QLineEdit* infoEdit_ = nullptr;
    QPlainTextEdit* memo_ = nullptr;
    QRadioButton* descriptionCheck_ = nullptr;
    QRadioButton* commentCheck_ = nullptr;
    QRadioButton* noUseCheck_ = nullptr;
    QButtonGroup* memoChoice_ = nullptr;
    PathLabel* statusPath_ = nullptr;
    QAction* menuSave_ = nullptr;
    QAction* menuSaveAs_ = nullptr;
    QAction* menuClose_ = nullptr;
    QAction* menuBuckUp_ = nullptr;
    QAction* menuWordWrap_ = nullptr;
    QAction* menuTemplate_ = nullptr;
};
