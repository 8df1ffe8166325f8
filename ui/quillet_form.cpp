// The window's handlers, in the order a person meets them: building the window, opening, closing
// and saving a file, drops, the Edit commands and options, the settings file, the messages.
#include "ui/quillet_form.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSessionManager>
#include <QShowEvent>
#include <QStatusBar>

#include "quillet/version.h"
#include "reasons/headline.h"
#include "reasons/reason_text.h"
#include "res/string_ids.h"
#include "saving/safety_copies.h"
#include "settings/settings.h"
#include "settings/window_place.h"
#include "ui/file_drop.h"
#include "ui/form_fonts.h"
#include "ui/image_preview.h"
#include "ui/long_path.h"
#include "ui/other_contents_button.h"
#include "ui/other_text_messages.h"
#include "ui/other_texts_window.h"
#include "ui/path_label.h"
#include "ui/settings_messages.h"
#include "ui/text_commands.h"
#include "ui/ui_text.h"
#include "ui/window_language.h"

// Outside any namespace, as Qt's resource initialiser requires.
static void InitIconResources() {
    Q_INIT_RESOURCE(quillet_icons);
}

namespace {

// The desktop's icon theme may have its own picture of the program (installed with it, or a
// theme's); else the one drawn for each size and bundled.
QIcon ProgramIcon() {
    QIcon bundled;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        bundled.addFile(QString(":/icons/quillet_%1.png").arg(size), QSize(size, size));
    return QIcon::fromTheme(QString::fromUtf8(kQuilletAppId), bundled);
}

}  // namespace

// What the window has, in the order it is built; the options come last.
TQuilletForm::TQuilletForm(std::unique_ptr<Dialogs> dialogs, std::string settingsFile,
                           std::optional<std::string> commandLineFile)
    : dialogs_(dialogs ? std::move(dialogs) : std::make_unique<QtDialogs>(this)),
      settingsFile_(std::move(settingsFile)),
      commandLineFile_(std::move(commandLineFile)) {
    InitIconResources();
    setObjectName("QuilletForm");
    setWindowTitle("Quillet");
    setWindowIcon(ProgramIcon());
    setFont(FormFont());
    panel_ = new FieldsPanel(this);
    createCentral();
    createStatusBar();
    createMenus();
    createToolBar();
    connect(panel_, &FieldsPanel::Changed, this, &TQuilletForm::Title_EditChange);
    connect(panel_, &FieldsPanel::RemoveCopiesRequested, this, &TQuilletForm::RemoveCopiesOfSlot);
    panel_->SetRemoveBothQuestion([this] { return dialogs_->Ask(Str(sidAskRemoveBoth)); });
    placeWindow();
    connectSessionEnd();
    setAcceptDrops(true);
    for (int slot = 0; slot < kFieldCount; ++slot)
        panel_->FieldEdit(slot)->installEventFilter(this);
    panel_->Memo()->viewport()->installEventFilter(this);
    panel_->FieldCheck(0)->setFocus();  // the first control of the tab order: type at once
    FormCreate();
}

TQuilletForm::~TQuilletForm() = default;

void TQuilletForm::createStatusBar() {
    auto* statusBar = new QStatusBar(this);
    statusBar->setObjectName("StatusBar_FileName");
    statusBar->setSizeGripEnabled(false);
    statusBar->setFixedHeight(20);
    // A permanent widget: menu hints shown in the status line never hide the path.
    statusPath_ = new PathLabel(statusBar);
    statusPath_->setObjectName("StatusBar_FileName_Text");
    statusPath_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    statusBar->addPermanentWidget(statusPath_, 1);
    setStatusBar(statusBar);
}

void TQuilletForm::placeWindow() {
    // The layout's size is the window's default and its least; a larger one stretches the fields.
    resize(DefaultSize());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TQuilletForm::connectSessionEnd() {
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(application, &QGuiApplication::commitDataRequest, this, &TQuilletForm::CommitData);
}

// The one change handler: the panel passes on all twenty change events of its controls.
void TQuilletForm::Title_EditChange() {
    fieldsEdited_ = true;
    ShowModified();
}

void TQuilletForm::ClearModified() {
    fieldsEdited_ = false;
    ShowModified();
}

// Unmarking every removal takes the edit back; an edit of a field stays one until the next open.
void TQuilletForm::ShowModified() {
    Modified = fieldsEdited_ || document_.HasMarks() ? 1 : 0;
    setWindowModified(document_.IsOpen() && Modified != 0);
}

void TQuilletForm::RemovalsChanged() {
    ShowModified();
    ShowRemovals();
    if (otherTexts_) otherTexts_->Refresh();
}

void TQuilletForm::ShowRemovals() {
    panel_->ShowTheTenRemoved(document_.RemovesTheTen());
    otherContents_->ShowContents(QString::fromStdU16String(document_.OtherContents()),
                                 document_.RemovesTheTen());
}

// "a.png[*] — Quillet" with a file open ([*] is where Qt shows the unsaved-edit marker).
void TQuilletForm::ShowTitle() {
    const QString path = DisplayPath(document_.Path());
    setWindowFilePath(path);
    if (!document_.IsOpen()) {
        setWindowModified(false);
        setWindowTitle("Quillet");
        return;
    }
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    setWindowTitle(ForWindowTitle(name) + QString::fromUtf8("[*] — Quillet"));
    setWindowModified(Modified != 0);
}

void TQuilletForm::ShowOpenPath() {
    statusPath_->SetPath(DisplayPath(document_.Path()));
    ShowTitle();
}

// The title comes first: the fill's change events set the marker, which needs its place in the
// title; clearing the edit comes last, once those events have run.
void TQuilletForm::SetCurrentFile() {
    ShowOpenPath();
    if (document_.IsOpen()) {
        panel_->SetChoice(choice_);
        panel_->Fill(document_.Loaded(), document_.Readings());
        preview_->ShowFile(document_.Path());  // decoded away from the texts, shown already
    } else {
        panel_->Clear();
        preview_->Clear();
    }
    ShowRemovals();
    EnableFileCommands(document_.IsOpen());
    recode_ = false;
    ClearModified();
    if (otherTexts_) otherTexts_->ShowNewFile();
}

void TQuilletForm::EnableFileCommands(bool enabled) {
    // Each action is shared by the menu item and its button (Menu_Save and Button_Save...).
    menuSave_->setEnabled(enabled);
    menuSaveAs_->setEnabled(enabled);
    menuClose_->setEnabled(enabled);
    menuOtherTexts_->setEnabled(enabled);
    menuRemoveMetadata_->setEnabled(enabled);
    menuPrevious_->setEnabled(enabled);
    menuNext_->setEnabled(enabled);
    menuRecode_->setEnabled(enabled);
}

// ---- Opening, closing and saving a file

bool TQuilletForm::OpenFile(const std::string& path) {
    const Outcome loaded = document_.Load(path, choice_);
    if (!loaded.Ok()) {
        ReportFailure(LoadHeadline(loaded, ShownLanguage()), loaded);
        return false;  // the previous file stays, and so does Modified
    }
    SetCurrentFile();
    browseFrom_.clear();
    return true;
}

// Writes the controls into `target`. The texts nobody edited come from the open file, so a file
// another program changed since is refused rather than saved with their change undone.
void TQuilletForm::SaveFile(const std::string& target) {
    const WriteRules rules = CurrentRules();
    // The ten marked for removal take no edits: their fields are no text to write.
    GatheredChanges gathered;
    if (document_.RemovesTheTen())
        gathered.changes = document_.StrippedChanges();
    else
        gathered = panel_->Gather(document_.ShownTexts(), rules.standard);
    if (!gathered.ok) {
        ReportBadCharacter(gathered);
        return;  // nothing written
    }
    SlotWrites writes = document_.Resolve(gathered.changes, rules);
    if (writes.badSlot >= 0) {  // the form the text is written in cannot hold it
        gathered.badSlot = writes.badSlot;
        gathered.badIndex = writes.badIndex;
        gathered.badChar = writes.badChar;
        gathered.badLength = writes.badChar > 0xFFFF ? 2 : 1;
        ReportBadCharacter(gathered);
        return;
    }
    OtherTextWrites texts;
    const Outcome planned = document_.PlanTextWrites(texts);
    if (!planned.Ok()) {
        ReportFailure(SaveHeadline(planned, ShownLanguage()), planned);
        return;
    }
    for (const OtherTextResult& result : texts.results) {
        if (result.action != OtherTextResult::Action::Refused) continue;
        dialogs_->Fail(TextRefusal(result), QString());
        return;  // nothing written
    }
    if (ApplyOtherTextWrites(texts, writes.records) != rcOK) {
        const Outcome failed = Failure(rcNoMemory, Step::WriteNew, target, ENOMEM);
        ReportFailure(SaveHeadline(failed, ShownLanguage()), failed);
        return;
    }
    if (!SettleCredentials(writes.records)) return;
    std::vector<KeptCopy> kept;
    const Outcome saved =
        document_.Save(target, std::move(writes.records), menuBuckUp_->isChecked(), kept);
    ReportKeptCopies(kept);
    if (!saved.Ok()) {
        ReportFailure(SaveHeadline(saved, ShownLanguage()), saved);
        return;
    }
    dialogs_->Notify(Str(sidFileSaved) + TextWriteNotes(texts));
    // Shows what was written and makes the target the open file.
    const Outcome reloaded = document_.Load(target, choice_);
    if (!reloaded.Ok()) {
        ReportFailure(Str(sidSavedNotReread).toStdString(), reloaded);
        return;  // the window keeps the file it had, and its edits
    }
    SetCurrentFile();
}

// Asked only when the save would change bytes the credentials sign: one that writes the file
// as it is breaks nothing.
bool TQuilletForm::SettleCredentials(const TextRecords& records) {
    if (!document_.SaveBreaksCredentials(records)) return true;
    switch (dialogs_->AskCredentials(Str(sidAskCredentials))) {
        case CredentialsAnswer::Remove:
            if (document_.MarkCredentials()) RemovalsChanged();
            return true;
        case CredentialsAnswer::Keep:
            return true;
        case CredentialsAnswer::Cancel:
            break;
    }
    return false;
}

bool TQuilletForm::ConfirmDiscard(const QString& commandLine) {
    if (Modified == 0 || !document_.IsOpen()) return true;
    return dialogs_->Ask(Str(sidUnsavedEdits) + commandLine);
}

void TQuilletForm::FormShow() {
    if (commandLineFile_) OpenFile(GetLongPath(*commandLineFile_));
}

void TQuilletForm::Menu_OpenClick() {
    if (!ConfirmDiscard(Str(sidAskOpenNew))) return;
    if (const std::optional<std::string> chosen = dialogs_->ChooseOpen(document_.Path()))
        OpenFile(*chosen);
}

void TQuilletForm::DropFile(const std::string& path) {
    const std::string longPath = GetLongPath(path);
    if (!ConfirmDiscard(FormatStr(sidAskOpenDropped, DisplayPath(longPath)))) return;
    OpenFile(longPath);
}

void TQuilletForm::Menu_CloseClick() {
    if (!ConfirmDiscard(Str(sidAskCloseFile))) return;
    document_.Close();
    SetCurrentFile();
}

void TQuilletForm::Menu_SaveClick() {
    if (document_.IsOpen()) SaveFile(document_.Path());
}

void TQuilletForm::Menu_SaveAsClick() {
    if (!document_.IsOpen()) return;
    if (const std::optional<std::string> chosen = dialogs_->ChooseSave(document_.Path()))
        SaveFile(*chosen);
}

void TQuilletForm::Menu_ExitClick() {
    close();
}

bool TQuilletForm::FormCloseQuery() {
    return ConfirmDiscard(Str(sidAskQuit));
}

void TQuilletForm::showEvent(QShowEvent* event) {
    if (!shownOnce_) {
        shownOnce_ = true;
        FormShow();
    }
    QMainWindow::showEvent(event);
}

void TQuilletForm::closeEvent(QCloseEvent* event) {
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TQuilletForm::CommitData(QSessionManager& manager) {
    const bool mayAsk = manager.allowsInteraction();  // asks the manager for its turn to ask
    const bool ends = AllowSessionEnd(mayAsk);
    if (ends) FormClose();  // the window may not see a close before the session ends
    if (!ends) manager.cancel();
    if (mayAsk) manager.release();
}

bool TQuilletForm::AllowSessionEnd(bool mayAsk) {
    return !mayAsk || FormCloseQuery();
}

// ---- Files dropped from a file manager

void TQuilletForm::dragEnterEvent(QDragEnterEvent* event) {
    if (HoldsLocalFile(event->mimeData())) event->acceptProposedAction();
}

bool TQuilletForm::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (!HoldsLocalFile(drag->mimeData())) break;
            drag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            if (!HoldsLocalFile(drop->mimeData())) break;
            dropEvent(drop);
            return true;
        }
        default:
            break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TQuilletForm::dropEvent(QDropEvent* event) {
    const std::optional<std::string> path = FirstLocalFile(event->mimeData());  // the first only
    if (!path) return;
    event->acceptProposedAction();
    // Asked after the drop has ended, so the file manager is not kept waiting.
    QMetaObject::invokeMethod(
        this, [this, file = *path] { DropFile(file); }, Qt::QueuedConnection);
}

// ---- Edit commands, options and About

QWidget* TQuilletForm::EditTarget(bool summaryToo) const {
    QWidget* active = focusWidget();  // has, or last had, the focus; buttons never take it
    if (summaryToo && active && active == panel_->InfoEdit()) return active;
    return active && active->property("Tag").toInt() == 1 ? active : nullptr;
}

void TQuilletForm::Menu_UndoClick() {
    RunTextCommand(EditTarget(false), TextCommand::Undo);
}

void TQuilletForm::Menu_CutClick() {
    RunTextCommand(EditTarget(false), TextCommand::Cut);
}

void TQuilletForm::Menu_CopyClick() {
    RunTextCommand(EditTarget(true), TextCommand::Copy);
}

void TQuilletForm::Menu_PasteClick() {
    RunTextCommand(EditTarget(false), TextCommand::Paste);
}

void TQuilletForm::Menu_DeleteClick() {
    RunTextCommand(EditTarget(false), TextCommand::Delete);
}

void TQuilletForm::Menu_SelectAllClick() {
    RunTextCommand(EditTarget(true), TextCommand::SelectAll);
}

// The action flips its own check before this runs: the option is already as the person chose.
void TQuilletForm::Menu_BuckUpClick() {}

void TQuilletForm::Menu_WordWrapClick() {
    ApplyWordWrap(menuWordWrap_->isChecked());
}

void TQuilletForm::ApplyWordWrap(bool wrap) {
    menuWordWrap_->setChecked(wrap);
    panel_->SetWordWrap(wrap);
}

// ---- Other texts and the encoding of the ten

void TQuilletForm::Menu_OtherTextsClick() {
    if (!document_.IsOpen()) return;
    if (!otherTexts_) {
        otherTexts_ = new OtherTextsWindow(document_, this);
        connect(otherTexts_, &OtherTextsWindow::MarksChanged, this, &TQuilletForm::RemovalsChanged);
        connect(otherTexts_, &OtherTextsWindow::EditRequested, this, &TQuilletForm::EditOtherText);
        connect(otherTexts_, &OtherTextsWindow::AddRequested, this, &TQuilletForm::AddOtherText);
    }
    otherTexts_->Refresh();
    otherTexts_->show();
    otherTexts_->raise();
    otherTexts_->activateWindow();
}

void TQuilletForm::EditOtherText(const TextEntry& start) {
    EnterOtherText(start, true);
}

void TQuilletForm::AddOtherText() {
    EnterOtherText(TextEntry(), false);
}

// A keyword that cannot be one is said, and the person may correct what was typed. A new text
// never replaces one a keyword has: its row is shown to edit it there. The list has the
// keyboard again once the dialog is gone.
void TQuilletForm::EnterOtherText(TextEntry start, bool keywordFixed) {
    if (!document_.IsOpen()) return;
    const TextEntry given = start;
    while (const std::optional<TextEntry> entry = dialogs_->EnterText(start, keywordFixed)) {
        const std::u16string keyword = entry->keyword.toStdU16String();
        const QString problem = KeywordProblem(keyword);
        if (!problem.isEmpty()) {
            dialogs_->Fail(FormatStr(sidBadKeyword, entry->keyword, problem), QString());
            start = *entry;
            continue;
        }
        if (!keywordFixed && document_.HasText(keyword)) {
            dialogs_->Fail(FormatStr(sidKeywordHasText, entry->keyword), QString());
            if (otherTexts_) otherTexts_->SelectKeyword(entry->keyword);
            return;
        }
        const std::optional<std::u16string> variant =
            keywordFixed ? std::nullopt : document_.KeywordInAnotherCase(keyword);
        if (variant &&
            !dialogs_->Ask(FormatStr(sidKeywordInAnotherCase, QString::fromStdU16String(*variant),
                                     entry->keyword))) {
            start = *entry;
            continue;
        }
        // The dialog may start from another reading of the bytes than the core's: given back
        // untouched, it is no edit.
        const bool untouched = keywordFixed && entry->text == given.text;
        if (!untouched && document_.SetText(keyword, entry->text.toStdU16String()))
            RemovalsChanged();
        break;
    }
    if (otherTexts_) otherTexts_->TakeFocus();
}

// Nothing is written yet: the marks are an unsaved edit that the list's Undo takes back.
void TQuilletForm::Menu_RemoveMetadataClick() {
    if (!document_.IsOpen()) return;
    if (!document_.MarkStrip()) {
        dialogs_->Notify(Str(sidStripNothing));
        return;
    }
    RemovalsChanged();
    Menu_OtherTextsClick();  // the marks in view, with the Undo that takes them back
    const std::vector<std::string>& unknown = document_.StripPlan().unknownKept;
    if (unknown.empty()) return;
    QStringList types;
    for (const std::string& type : unknown) types << QString::fromLatin1(type);
    dialogs_->Notify(FormatStr(sidStripKeepsUnknown, types.join(QStringLiteral(", "))));
}

void TQuilletForm::RemoveCopiesOfSlot(int slot) {
    if (document_.Mark(CopiesOfSlot(document_.OtherTexts(), slot), true)) RemovalsChanged();
}

namespace {

// The menu item's data: -1 for Auto, else the encoding.
int ItemData(const EncodingChoice& choice) {
    return choice.automatic ? -1 : static_cast<int>(choice.named);
}

bool SameChoice(const EncodingChoice& a, const EncodingChoice& b) {
    return a.automatic == b.automatic && a.named == b.named;
}

}  // namespace

void TQuilletForm::ChooseEncoding(const EncodingChoice& choice) {
    choice_ = choice;
    panel_->SetChoice(choice);
    for (QAction* item : encodingChoice_->actions())
        item->setChecked(item->data().toInt() == ItemData(choice));
}

// The edits are lost when the texts are read again: the question is the discard question's.
void TQuilletForm::Menu_EncodingClick(const EncodingChoice& choice) {
    const EncodingChoice before = choice_;
    if (SameChoice(choice, before)) return;
    const QString name = choice.automatic ? Str(sidMenuAutoEncoding).remove(QStringLiteral("(&A)"))
                                          : QString::fromUtf8(SettingsName(choice.named));
    if (!ConfirmDiscard(FormatStr(sidAskEncoding, name))) {
        ChooseEncoding(before);
        return;
    }
    ChooseEncoding(choice);
    if (document_.IsOpen() && !OpenFile(document_.Path())) ChooseEncoding(before);
}

// The action flips its own check before this runs; the next save follows it, and a pending
// recode marks the fields that form changes.
void TQuilletForm::Menu_StandardFormClick() {
    if (recode_) MarkRecodedFields();
}

WriteRules TQuilletForm::CurrentRules() const {
    WriteRules rules;
    rules.choice = choice_;
    rules.bytesIn = choice_.named;
    rules.standard = menuStandardForm_->isChecked();
    rules.recode = recode_;
    return rules;
}

// Nothing is written yet: the save does it, as after any edit.
void TQuilletForm::Menu_RecodeClick() {
    if (!document_.IsOpen()) return;
    recode_ = true;
    if (!MarkRecodedFields()) {
        recode_ = false;
        dialogs_->Notify(Str(sidRecodeNothing));
        return;
    }
    fieldsEdited_ = true;
    ShowModified();
}

bool TQuilletForm::MarkRecodedFields() {
    const SlotWrites writes = document_.Resolve(SlotChanges(), CurrentRules());
    const std::array<bool, kSlotCount> changed = ChangedSlots(document_.Loaded().Copies, writes);
    panel_->MarkRecoded(changed);
    return writes.changesAny;
}

void TQuilletForm::Menu_AboutClick() {
    dialogs_->Inform(FormatStr(sidAboutText,
                               {QString::fromUtf8(kQuilletVersion), QString::fromUtf8(kQuilletDate),
                                QString::fromUtf8(kQuilletHomepage)}));
}

// ---- The settings file: each handler makes its own access; nothing is kept in between

void TQuilletForm::FormCreate() {
    ClearModified();
    const platform::IniFile ini(settingsFile_);
    const Options options = ReadOptions(ini);
    menuBuckUp_->setChecked(options.backup);
    const bool haveTemplate = HasTemplate(ini);
    ApplyWordWrap(options.wordWrap);
    ChooseEncoding(options.choice);
    menuStandardForm_->setChecked(options.itxt);
    menuTemplate_->setEnabled(haveTemplate);  // the menu item and its button
    ApplyWindowPlace(ReadWindowPlace(ini));
}

// The window closes even when the options cannot be written: it is reported, not a trap.
void TQuilletForm::FormClose() {
    const platform::IniFile ini(settingsFile_);
    Options options{menuBuckUp_->isChecked(), menuWordWrap_->isChecked(), choice_.named};
    options.choice = choice_;
    options.itxt = menuStandardForm_->isChecked();
    platform::IniWrite written = WriteOptions(ini, options);
    if (written.Ok()) written = WriteWindowPlace(ini, CurrentWindowPlace());
    if (!written.Ok()) ReportSettingsNotWritten(written);
}

void TQuilletForm::Menu_SaveTemplateClick() {
    if (!dialogs_->Ask(Str(sidAskSaveTemplate))) return;
    FieldTemplate fields;
    GatheredChanges bad;
    if (!panel_->ReadTemplateFields(document_.ShownTexts(), fields, bad)) {
        ReportBadCharacter(bad);
        return;
    }
    const TemplateSave saved = SaveTemplate(platform::IniFile(settingsFile_), fields);
    if (!saved.problem.Ok()) {
        panel_->FieldEdit(saved.problem.field)->setFocus();
        ReportTemplateProblem(saved.problem, true);
        return;  // nothing written
    }
    if (!saved.write.Ok()) {
        ReportSettingsNotWritten(saved.write);
        return;  // Insert Template stays as it was
    }
    menuTemplate_->setEnabled(true);
}

void TQuilletForm::Menu_TemplateClick() {
    if (!dialogs_->Ask(Str(sidAskInsertTemplate))) return;
    const TemplateRead read = ReadTemplate(platform::IniFile(settingsFile_));
    if (!read.problem.Ok()) {
        ReportTemplateProblem(read.problem, false);
        return;  // nothing inserted
    }
    panel_->ApplyTemplate(read.fields);
}

// ---- Messages

void TQuilletForm::ReportFailure(const std::string& headline, const Outcome& why) {
    dialogs_->Fail(QString::fromStdString(headline),
                   QString::fromStdString(DescribeReason(why, ShownLanguage())));
}

// A torn file beside the target, and where its whole content is: the save leaves both as they
// are, so the person is told, once for each.
void TQuilletForm::ReportKeptCopies(const std::vector<KeptCopy>& kept) {
    for (const KeptCopy& copy : kept)
        dialogs_->Fail(Str(sidCopyKept), QString::fromStdString(DescribeKeptCopy(
                                             copy.file, copy.copy, ShownLanguage())));
}

// The character is selected, since it may be invisible or look like another.
void TQuilletForm::ReportBadCharacter(const GatheredChanges& bad) {
    panel_->SelectBadCharacter(bad);
    dialogs_->Fail(CannotEncodeText(KeywordTable[bad.badSlot], bad.badChar), QString());
}

void TQuilletForm::ReportSettingsNotWritten(const platform::IniWrite& write) {
    dialogs_->ShowError(FormatStr(sidNotWritable, DisplayPath(settingsFile_)),
                        QString::fromStdString(DescribeSettingsWrite(write, ShownLanguage())));
}

// The details name the settings file.
void TQuilletForm::ReportTemplateProblem(const TemplateProblem& problem, bool saving) {
    dialogs_->Fail(TemplateProblemText(problem, saving),
                   FormatStr(sidSettingsFile, DisplayPath(settingsFile_)));
}
