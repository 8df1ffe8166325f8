// The main window: the handlers of its commands and events, each routing between the fields
// panel (the controls), the document (the open file), the dialogs and the settings file; the
// menus, the toolbar and the status line. quillet_form.cpp holds the handlers, menus.cpp the
// menu and toolbar tables.
#pragma once

#include <QMainWindow>
#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "ui/dialogs.h"
#include "ui/document.h"
#include "ui/fields_panel.h"

class ImagePreview;
class OtherContentsButton;
class OtherTextsWindow;
class PathLabel;
struct GatheredChanges;
struct KeptCopy;
struct Outcome;
struct TemplateProblem;
struct WindowPlace;
namespace platform {
struct IniWrite;
}
class QAction;
class QActionGroup;
class QSessionManager;
enum class LanguageChoice;

class TQuilletForm : public QMainWindow {
    Q_OBJECT

  public:
    // `dialogs` answers every question and picks every file; null: real message boxes.
    // `settingsFile` keeps the options and the field template. `commandLineFile` (may be empty)
    // is opened before the window is first shown.
    TQuilletForm(std::unique_ptr<Dialogs> dialogs, std::string settingsFile,
                 std::optional<std::string> commandLineFile = {});
    ~TQuilletForm() override;

    // Whether there are unsaved edits (Modified is 1).
    bool IsModified() const { return Modified != 0; }

    // The controls: the eight field rows, the radio buttons, the memo and the summary line.
    FieldsPanel& Fields() const { return *panel_; }

    void EnableFileCommands(bool enabled);
    // False, with the failure shown, when the file does not load.
    bool OpenFile(const std::string& path);
    void SaveFile(const std::string& target);
    // The open file, or empty when none is open.
    const std::string& CurrentPath() const { return document_.Path(); }
    // The encoding named for the ten texts (Options, 文字コード): with Auto, that of new texts.
    TextEncoding Encoding() const { return choice_.named; }
    // How the ten texts are read: each in its own encoding (Auto), or all in the one named.
    const EncodingChoice& Choice() const { return choice_; }
    // The open file, as loaded.
    const Document& OpenDocument() const { return document_; }
    // The image beside the fields.
    ImagePreview* Preview() const { return preview_; }
    // The window of other texts, once it was opened; else null.
    OtherTextsWindow* OtherTexts() const { return otherTexts_; }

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
    void Menu_OtherTextsClick();
    // Marks every text, eXIf, tIME and caBX chunk for removal, as a strip takes them; what
    // draws the image stays. Says which unknown chunks stay.
    void Menu_RemoveMetadataClick();
    // The image beside the fields, shown or hidden (form_window.cpp).
    void Menu_PreviewClick();
    // The next or previous PNG file of the open file's folder, by name, asking first about
    // unsaved edits as Open does (form_window.cpp).
    void Menu_NextClick();
    void Menu_PreviousClick();
    // Reads the open file's texts again in `encoding`, asking first when there are unsaved edits.
    void Menu_EncodingClick(const EncodingChoice& choice);
    // Edited texts are written as the standard recommends: a Latin-1 tEXt, else a UTF-8 iTXt.
    void Menu_StandardFormClick();
    // Every text of the ten is written anew by the next save, in the chosen form; the fields
    // whose chunks that changes are marked.
    void Menu_RecodeClick();
    // A text under a keyword outside the ten, edited or added from the list of other texts:
    // the keyword is checked, and the text is an unsaved edit until a save writes it.
    void EditOtherText(const TextEntry& start);
    void AddOtherText();

    // The window's language from its next start, kept at once (language_menu.cpp).
    void Menu_LanguageClick(LanguageChoice choice);
    // The zTXt and iTXt chunks of the slot's keyword are marked for removal.
    void RemoveCopiesOfSlot(int slot);
    // A file dropped from a file manager: asks before discarding edits, then opens it.
    void DropFile(const std::string& path);
    void CommitData(QSessionManager& manager);

  protected:
    // The options: read when the window is made, written when it closes.
    void FormCreate();
    void FormClose();
    // Opens the file named on the command line, before the window is first shown.
    void FormShow();
    // Whether the window may close: the exit question, when there are unsaved edits.
    bool FormCloseQuery();
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // A file dragged over a field or the memo opens like one dropped on the window, instead of
    // its address being pasted as text.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Building the window (the menus and the toolbar: menus.cpp).
    void createMenus();
    void createToolBar();
    void createStatusBar();
    void placeWindow();
    // The fields panel with the image beside it (form_window.cpp).
    void createCentral();
    void ShowPreview(bool shown);
    void GoToNeighbour(int step);
    // The window's size (form_window.cpp): the layout's by default, else as the settings kept it.
    QSize DefaultSize() const;
    void ApplyWindowPlace(const WindowPlace& place);
    WindowPlace CurrentWindowPlace() const;
    void connectSessionEnd();
    void createEncodingMenu();
    void createLanguageMenu();

    // The open file, or none, becomes the window's: the controls show its texts, the status line
    // and the title name it, the file commands follow and there is no unsaved edit.
    void SetCurrentFile();
    // The unsaved-edit state, in Modified and the window's title.
    void ClearModified();
    // Modified from the fields' edits and the removal marks.
    void ShowModified();
    // The marks changed: the title's marker, the fields, the line of other contents and the
    // window of other texts follow.
    void RemovalsChanged();
    void ShowRemovals();
    // Before a save that would break the open file's content credentials: the person removes
    // them (marked, then saved), keeps them broken, or cancels (false).
    bool SettleCredentials(const TextRecords& records);
    void EnterOtherText(TextEntry start, bool keywordFixed);
    void ChooseEncoding(const EncodingChoice& choice);
    // Marks the fields whose chunks a recode in the chosen form changes; false when none.
    bool MarkRecodedFields();
    // What the next save writes, as the options say.
    WriteRules CurrentRules() const;
    void ShowTitle();
    // The open file's path in the status line and the title.
    void ShowOpenPath();
    // Asked before open, drop, close and exit: only when there are edits and a file is open.
    bool ConfirmDiscard(const QString& commandLine);

    // The control an edit command acts on: the field or the memo being typed in (the active
    // control when its Tag is 1), with `summaryToo` also the summary line; or null.
    QWidget* EditTarget(bool summaryToo) const;
    void ApplyWordWrap(bool wrap);

    // The messages of a failure.
    // `headline` is UTF-8 (reasons/headline.h).
    void ReportKeptCopies(const std::vector<KeptCopy>& kept);
    void ReportFailure(const std::string& headline, const Outcome& why);
    void ReportBadCharacter(const GatheredChanges& bad);
    void ReportSettingsNotWritten(const platform::IniWrite& write);
    // `saving`: Save as Template refused the text; else Insert Template did.
    void ReportTemplateProblem(const TemplateProblem& problem, bool saving);

    // 1 after any change of a field, a check box or the memo's choice, and while other texts are
    // marked for removal; 0 after a successful open, after Close and at start.
    int Modified = 0;

    std::unique_ptr<Dialogs> dialogs_;
    std::string settingsFile_;
    std::optional<std::string> commandLineFile_;
    bool shownOnce_ = false;
    Document document_;
    FieldsPanel* panel_ = nullptr;
    PathLabel* statusPath_ = nullptr;
    QAction* menuSave_ = nullptr;
    QAction* menuSaveAs_ = nullptr;
    QAction* menuClose_ = nullptr;
    QAction* menuBuckUp_ = nullptr;
    QAction* menuWordWrap_ = nullptr;
    QAction* menuTemplate_ = nullptr;
    QAction* menuOtherTexts_ = nullptr;
    QAction* menuRemoveMetadata_ = nullptr;
    QAction* menuPrevious_ = nullptr;
    QAction* menuNext_ = nullptr;
    QAction* menuPreview_ = nullptr;
    QAction* menuStandardForm_ = nullptr;
    QAction* menuRecode_ = nullptr;
    ImagePreview* preview_ = nullptr;
    std::string browseFrom_;  // a neighbour that did not open: the next step goes on from it
    QActionGroup* encodingChoice_ = nullptr;
    EncodingChoice choice_ = kDefaultChoice;
    bool recode_ = false;        // the next save writes every text anew (Menu_RecodeClick)
    bool fieldsEdited_ = false;  // a field, check box or memo choice changed since the open
    OtherTextsWindow* otherTexts_ = nullptr;
    OtherContentsButton* otherContents_ = nullptr;  // in the summary line
};
