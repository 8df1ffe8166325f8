// The menu and the toolbar as tables, each built in one loop. One QAction per command: a menu
// item and its toolbar button share it, so they share the handler and the enabled state.
#include <QAction>
#include <QActionGroup>
#include <QFrame>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

#include "res/string_ids.h"
#include "ui/form_fonts.h"
#include "ui/quillet_form.h"
#include "ui/ui_text.h"

namespace {

using Handler = void (TQuilletForm::*)();

enum class Row { Menu, Item, Separator };
enum class Start { Enabled, Disabled, Checked, Unchecked };

struct MenuRow {
    Row row;
    const char* name;
    int caption;  // the string table's text; 0 for a separator
    const char* shortcut;
    Handler handler;
    Start start;
    QAction* TQuilletForm::*member;  // the form's member that keeps the action, if any
    // The desktop's own key for the command, beside `shortcut`: desktop habits work too.
    QKeySequence::StandardKey desktopKey = QKeySequence::UnknownKey;
};

// A button with no name is a separator line.
struct ToolRow {
    const char* name;
    int left;
    int hint;             // the string table's text
    const char* picture;  // res/icons/<picture>.png, and <picture>@2x.png at twice the size
    const char* action;
};

// The key a desktop key stands for where the platform's scheme has none for it (Qt's Windows
// scheme, which the offscreen and some other platforms use, has no Quit or Save As).
struct DesktopKeyRow {
    QKeySequence::StandardKey key;
    const char* orElse;
};
const DesktopKeyRow kDesktopKeys[] = {
    {QKeySequence::Open, "Ctrl+O"},         {QKeySequence::Save, "Ctrl+S"},
    {QKeySequence::SaveAs, "Ctrl+Shift+S"}, {QKeySequence::Close, "Ctrl+W"},
    {QKeySequence::Quit, "Ctrl+Q"},
};

// The item's own shortcut first (the menu shows the first), then the desktop's keys.
QList<QKeySequence> Shortcuts(const char* own, QKeySequence::StandardKey desktopKey) {
    QList<QKeySequence> keys;
    if (*own) keys << QKeySequence(QString::fromUtf8(own));
    if (desktopKey == QKeySequence::UnknownKey) return keys;
    const QList<QKeySequence> desktop = QKeySequence::keyBindings(desktopKey);
    if (desktop.isEmpty())
        for (const DesktopKeyRow& row : kDesktopKeys)
            if (row.key == desktopKey) keys << QKeySequence(QString::fromUtf8(row.orElse));
    return keys << desktop;
}

const ToolRow kToolBar[] = {
    {"Button_Open", 6, sidHintOpen, "open", "Menu_Open"},
    {"Button_Save", 31, sidHintSave, "save", "Menu_Save"},
    {"Button_SaveAs", 56, sidHintSaveAs, "save_as", "Menu_SaveAs"},
    {nullptr, 87, 0, "", ""},
    {"Button_Undo", 95, sidHintUndo, "undo", "Menu_Undo"},
    {"Button_Cut", 120, sidHintCut, "cut", "Menu_Cut"},
    {"Button_Copy", 145, sidHintCopy, "copy", "Menu_Copy"},
    {"Button_Paste", 170, sidHintPaste, "paste", "Menu_Paste"},
    {nullptr, 201, 0, "", ""},
    {"Button_SelectAll", 209, sidHintSelectAll, "select_all", "Menu_SelectAll"},
    {"Button_Template", 234, sidHintTemplate, "template", "Menu_Template"},
    {nullptr, 265, 0, "", ""},
    {"Button_Help", 273, sidHintHelp, "help", "Menu_About"},
    {nullptr, 304, 0, "", ""},
    {"Button_Previous", 312, sidHintPrevious, "previous", "Menu_Previous"},
    {"Button_Next", 337, sidHintNext, "next", "Menu_Next"},
};

constexpr int kButtonTop = 4;
constexpr int kButtonSize = 25;

// The disabled look is Qt's own, made from the picture against the palette of the moment: it
// stays dim on a dark palette as on a light one.
QIcon Picture(const QString& name) {
    QIcon icon;
    icon.addFile(":/icons/" + name + ".png", QSize(16, 16));
    icon.addFile(":/icons/" + name + "@2x.png", QSize(32, 32));  // for a high-density screen
    return icon;
}

void ApplyStart(QAction* action, Start start) {
    action->setCheckable(start == Start::Checked || start == Start::Unchecked);
    action->setChecked(start == Start::Checked);
    action->setEnabled(start != Start::Disabled);
}

}  // namespace

// Inside the form's scope: the rows name its handlers and the members they fill.
void TQuilletForm::createMenus() {
    static const MenuRow kMenu[] = {
        {Row::Menu, "File1", sidMenuFile, "", nullptr, Start::Enabled, nullptr},
        {Row::Item, "Menu_Open", sidMenuOpen, "", &TQuilletForm::Menu_OpenClick, Start::Enabled,
         nullptr, QKeySequence::Open},
        {Row::Item, "Menu_Save", sidMenuSave, "", &TQuilletForm::Menu_SaveClick, Start::Disabled,
         &TQuilletForm::menuSave_, QKeySequence::Save},
        {Row::Item, "Menu_SaveAs", sidMenuSaveAs, "", &TQuilletForm::Menu_SaveAsClick,
         Start::Disabled, &TQuilletForm::menuSaveAs_, QKeySequence::SaveAs},
        {Row::Item, "Menu_Close", sidMenuClose, "", &TQuilletForm::Menu_CloseClick, Start::Disabled,
         &TQuilletForm::menuClose_, QKeySequence::Close},
        {Row::Item, "Menu_OtherTexts", sidMenuOtherTexts, "", &TQuilletForm::Menu_OtherTextsClick,
         Start::Disabled, &TQuilletForm::menuOtherTexts_},
        {Row::Item, "Menu_RemoveMetadata", sidMenuRemoveMetadata, "",
         &TQuilletForm::Menu_RemoveMetadataClick, Start::Disabled,
         &TQuilletForm::menuRemoveMetadata_},
        {Row::Separator, "N10", 0, "", nullptr, Start::Enabled, nullptr},
        {Row::Item, "Menu_Previous", sidMenuPrevious, "PgUp", &TQuilletForm::Menu_PreviousClick,
         Start::Disabled, &TQuilletForm::menuPrevious_},
        {Row::Item, "Menu_Next", sidMenuNext, "PgDown", &TQuilletForm::Menu_NextClick,
         Start::Disabled, &TQuilletForm::menuNext_},
        {Row::Separator, "N4", 0, "", nullptr, Start::Enabled, nullptr},
        {Row::Item, "Menu_SaveTemplate", sidMenuSaveTemplate, "",
         &TQuilletForm::Menu_SaveTemplateClick, Start::Enabled, nullptr},
        {Row::Separator, "N1", 0, "", nullptr, Start::Enabled, nullptr},
        {Row::Item, "Menu_Exit", sidMenuExit, "", &TQuilletForm::Menu_ExitClick, Start::Enabled,
         nullptr, QKeySequence::Quit},

        {Row::Menu, "EditE1", sidMenuEdit, "", nullptr, Start::Enabled, nullptr},
        {Row::Item, "Menu_Undo", sidMenuUndo, "Ctrl+Z", &TQuilletForm::Menu_UndoClick,
         Start::Enabled, nullptr},
        {Row::Separator, "N2", 0, "", nullptr, Start::Enabled, nullptr},
        {Row::Item, "Menu_Cut", sidMenuCut, "Ctrl+X", &TQuilletForm::Menu_CutClick, Start::Enabled,
         nullptr},
        {Row::Item, "Menu_Copy", sidMenuCopy, "Ctrl+C", &TQuilletForm::Menu_CopyClick,
         Start::Enabled, nullptr},
        {Row::Item, "Menu_Paste", sidMenuPaste, "Ctrl+V", &TQuilletForm::Menu_PasteClick,
         Start::Enabled, nullptr},
        {Row::Item, "Menu_Delete", sidMenuDelete, "", &TQuilletForm::Menu_DeleteClick,
         Start::Enabled, nullptr},
        {Row::Separator, "N3", 0, "", nullptr, Start::Enabled, nullptr},
        {Row::Item, "Menu_SelectAll", sidMenuSelectAll, "Ctrl+A",
         &TQuilletForm::Menu_SelectAllClick, Start::Enabled, nullptr},
        {Row::Separator, "N8", 0, "", nullptr, Start::Enabled, nullptr},
        {Row::Item, "Menu_Template", sidMenuTemplate, "Ctrl+T", &TQuilletForm::Menu_TemplateClick,
         Start::Disabled, &TQuilletForm::menuTemplate_},

        {Row::Menu, "O1", sidMenuOptions, "", nullptr, Start::Enabled, nullptr},
        {Row::Item, "Menu_BuckUp", sidMenuBuckUp, "", &TQuilletForm::Menu_BuckUpClick,
         Start::Checked, &TQuilletForm::menuBuckUp_},
        {Row::Separator, "N7", 0, "", nullptr, Start::Enabled, nullptr},
        {Row::Item, "Menu_WordWrap", sidMenuWordWrap, "", &TQuilletForm::Menu_WordWrapClick,
         Start::Unchecked, &TQuilletForm::menuWordWrap_},
        {Row::Item, "Menu_Preview", sidMenuPreview, "", &TQuilletForm::Menu_PreviewClick,
         Start::Unchecked, &TQuilletForm::menuPreview_},

        {Row::Menu, "HelpH1", sidMenuHelp, "", nullptr, Start::Enabled, nullptr},
        {Row::Item, "Menu_About", sidMenuAbout, "", &TQuilletForm::Menu_AboutClick, Start::Enabled,
         nullptr},
    };
    QMenu* menu = nullptr;
    for (const MenuRow& row : kMenu) {
        const QString caption = Str(row.caption);
        if (row.row == Row::Menu) {
            menu = menuBar()->addMenu(caption);
            menu->setObjectName(row.name);
            menu->setFont(FormFont());
            continue;
        }
        QAction* action =
            row.row == Row::Separator ? menu->addSeparator() : menu->addAction(caption);
        action->setObjectName(row.name);
        if (row.row == Row::Separator) continue;
        action->setShortcuts(Shortcuts(row.shortcut, row.desktopKey));
        action->setIconVisibleInMenu(false);  // the pictures belong to the toolbar
        ApplyStart(action, row.start);
        connect(action, &QAction::triggered, this, row.handler);
        if (row.member) this->*row.member = action;
    }
    createEncodingMenu();
    createLanguageMenu();
    menuBar()->setFont(FormFont());
}

// Options, 文字コード: Auto (each text in its own encoding) and the three encodings as radio
// items, one always chosen; then how edited texts are written, and the recode command.
void TQuilletForm::createEncodingMenu() {
    static const struct {
        const char* name;
        int caption;
        EncodingChoice choice;
    } kEncodings[] = {
        {"Menu_AutoEncoding", sidMenuAutoEncoding, kDefaultChoice},
        {"Menu_ShiftJis", sidMenuShiftJis, {false, TextEncoding::ShiftJis}},
        {"Menu_Utf8", sidMenuUtf8, {false, TextEncoding::Utf8}},
        {"Menu_Latin1", sidMenuLatin1, {false, TextEncoding::Latin1}},
    };
    auto* options = menuBar()->findChild<QMenu*>("O1");
    options->addSeparator()->setObjectName("N9");
    QMenu* menu = options->addMenu(Str(sidMenuEncoding));
    menu->setObjectName("Menu_Encoding");
    menu->setFont(FormFont());
    menu->menuAction()->setObjectName("Menu_EncodingMenu");
    encodingChoice_ = new QActionGroup(this);
    encodingChoice_->setExclusive(true);
    for (const auto& row : kEncodings) {
        QAction* action = menu->addAction(Str(row.caption));
        action->setObjectName(row.name);
        action->setCheckable(true);
        action->setChecked(row.choice.automatic == choice_.automatic &&
                           row.choice.named == choice_.named);
        action->setData(row.choice.automatic ? -1 : static_cast<int>(row.choice.named));
        encodingChoice_->addAction(action);
        connect(action, &QAction::triggered, this,
                [this, choice = row.choice] { Menu_EncodingClick(choice); });
    }
    menuStandardForm_ = options->addAction(Str(sidMenuStandardForm));
    menuStandardForm_->setObjectName("Menu_StandardForm");
    menuStandardForm_->setCheckable(true);
    connect(menuStandardForm_, &QAction::triggered, this, &TQuilletForm::Menu_StandardFormClick);
    menuRecode_ = options->addAction(Str(sidMenuRecode));
    menuRecode_->setObjectName("Menu_Recode");
    menuRecode_->setEnabled(false);
    connect(menuRecode_, &QAction::triggered, this, &TQuilletForm::Menu_RecodeClick);
}

void TQuilletForm::createToolBar() {
    for (const ToolRow& row : kToolBar) {
        if (!row.name) {
            auto* line = new QFrame(panel_->ToolBarPanel());
            line->setFrameStyle(QFrame::VLine | QFrame::Sunken);
            line->setGeometry(row.left, kButtonTop, 2, kButtonSize);
            continue;
        }
        QAction* action = findChild<QAction*>(row.action);
        action->setIcon(Picture(QString::fromUtf8(row.picture)));
        action->setToolTip(Str(row.hint));
        auto* button = new QToolButton(panel_->ToolBarPanel());
        button->setObjectName(row.name);
        button->setDefaultAction(action);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);  // the field being edited keeps the focus
        button->setIconSize(QSize(16, 16));
        button->setGeometry(row.left, kButtonTop, kButtonSize, kButtonSize);
        button->setProperty("Tag", 0);
        button->setAccessibleName(Str(row.hint));
    }
}
