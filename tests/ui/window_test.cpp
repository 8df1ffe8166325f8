// The window as it starts: its controls, menus and toolbar, and the modified flag.
#include <sys/stat.h>

#include <QApplication>
#include <QFrame>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <iterator>
#include <ostream>

#include "form_fixture.h"
#include "res/strings.h"
#include "ui/path_label.h"

namespace {

using WindowTest = FormTest;

// One expected rectangle: name is the object name PlaceOf looks up, and the four numbers go to
// QRect in this order, so the last two are a size and not a right and bottom edge.
struct Place {
    const char* name;
    int left, top, width, height;
};

// Client coordinates: the area under the menu bar, status line included.
const Place kPlaces[] = {
    {"Panel1", 0, 0, 392, 32},
    {"Info_Edit", 4, 35, 383, 20},
    {"Title_Check", 4, 59, 97, 17},
    {"Title_Edit", 107, 59, 280, 20},
    {"CTime_Check", 4, 131, 97, 17},
    {"CTime_Edit", 107, 131, 280, 20},
    {"Source_Check", 4, 227, 97, 17},
    {"Source_Edit", 107, 227, 280, 20},
    {"Panel2", 0, 251, 392, 153},
    {"Bevel1", 0, 251, 392, 4},
    {"Description_Check", 4, 255, 85, 17},
    {"Comment_Check", 103, 255, 82, 17},
    {"NoUse_Check", 190, 255, 85, 17},
    {"PNGMemo", 0, 275, 392, 129},
    {"Button_Open", 6, 4, 25, 25},
    {"Button_SaveAs", 56, 4, 25, 25},
    {"Button_Help", 273, 4, 25, 25},
    {"Button_Next", 337, 4, 25, 25},
    {"StatusBar_FileName", 0, 404, 392, 20},
};

// Where each control of kPlaces stands, in client coordinates.
QRect PlaceOf(const FormTest& t, const char* name) {
    // Both the client area and the control are mapped to the form and then subtracted, so the
    // height of the menu bar drops out and a control may be nested at any depth, as in Panel1 or
    // Panel2. mapTo needs the form to be an ancestor of the widget it is called on.
    const QPoint origin = t.Find<QWidget>("Client")->mapTo(t.form.get(), QPoint(0, 0));
    QWidget* control = t.Find<QWidget>(name);
    return QRect(control->mapTo(t.form.get(), QPoint(0, 0)) - origin, control->size());
}

TEST_F(WindowTest, everyControlStandsAtItsPlaceAtTheDefaultSize) {
    // The geometry is read only after show, since Qt lays out a window's children when it is first
    // shown.
    form->show();
    for (const Place& place : kPlaces)
        EXPECT_EQ(PlaceOf(*this, place.name),
                  QRect(place.left, place.top, place.width, place.height))
            << place.name;
    // The y of the origin is what the menu bar takes from the form's height. What remains must be
    // 424, the bottom of the status line: 404 + 20.
    const QPoint origin = Find<QWidget>("Client")->mapTo(form.get(), QPoint(0, 0));
    EXPECT_EQ(form->height() - origin.y(), 424);
    EXPECT_EQ(form->width(), 392);
    EXPECT_EQ(form->minimumSize(), form->size());  // the default is the least
    EXPECT_FALSE(form->statusBar()->isSizeGripEnabled());
}

// A larger window: the single-line fields widen, the memo takes the height, the rest stays.
TEST_F(WindowTest, aLargerWindowWidensTheFieldsAndGivesTheMemoTheHeight) {
    form->show();
    // The form grows by 200 across and 300 down, and the table below is kPlaces with these added.
    // Title_Edit goes from 280 to 480 wide, PNGMemo from 129 to 429 high, and the status line
    // moves from 404 to 704.
    form->resize(form->size() + QSize(200, 300));
    // Lets Qt deliver the pending resize and layout events, so that the places below are read
    // after the layout has settled.
    QApplication::processEvents();
    const struct {
        const char* name;
        QRect place;
    } kResized[] = {
        {"Panel1", {0, 0, 592, 32}},
        {"Info_Edit", {4, 35, 583, 20}},
        {"Title_Check", {4, 59, 97, 17}},
        {"Title_Edit", {107, 59, 480, 20}},
        {"Source_Edit", {107, 227, 480, 20}},
        {"Panel2", {0, 251, 592, 453}},
        {"Description_Check", {4, 255, 85, 17}},
        {"NoUse_Check", {190, 255, 85, 17}},
        {"PNGMemo", {0, 275, 592, 429}},
        {"Button_Help", {273, 4, 25, 25}},
        {"StatusBar_FileName", {0, 704, 592, 20}},
    };
    for (const auto& resized : kResized)
        EXPECT_EQ(PlaceOf(*this, resized.name), resized.place) << resized.name;
    // The minimum size turns this request into the default size, so the width is 392 again and the
    // memo gives back its extra 300 pixels.
    form->resize(100, 100);  // not below the layout's size
    QApplication::processEvents();
    EXPECT_EQ(form->width(), 392);
    EXPECT_EQ(PlaceOf(*this, "PNGMemo"), QRect(0, 275, 392, 129));
}

// The Tag property tells the nine controls that hold a file's texts from the rest. Info_Edit is a
// line edit too, but has Tag 0, so the class of a control is not enough to find them.
TEST_F(WindowTest, theEightFieldsAndTheMemoAloneHaveTagOne) {
    int tagged = 0;
    for (QWidget* control : form->centralWidget()->findChildren<QWidget*>()) {
        const QVariant tag = control->property("Tag");
        if (!tag.isValid()) continue;  // parts of Qt's own widgets
        if (tag.toInt() == 1) {
            ++tagged;
            // The count alone would also be met by a wrong control taking the place of a missing
            // one, so the kind of each tagged control is checked as well.
            EXPECT_TRUE(qobject_cast<QLineEdit*>(control) || control == Memo())
                << control->objectName().toStdString();
        }
    }
    // Eight single-line fields and the memo.
    EXPECT_EQ(tagged, 9);
    EXPECT_EQ(Find<QLineEdit>("Info_Edit")->property("Tag").toInt(), 0);
    EXPECT_TRUE(Find<QLineEdit>("Info_Edit")->isReadOnly());
    // The memo starts unwrapped, in step with Menu_WordWrap, which kMenuStarts expects to be
    // unchecked.
    EXPECT_EQ(Memo()->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(Memo()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(Memo()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST_F(WindowTest, fieldsAreBuiltFromTheSlotTable) {
    // Object names in slot order. They are written out here because they need not equal the
    // keywords: the captions are compared with KeywordTable, while slot 3 is named CTime.
    const char* const names[] = {"Title",    "Author",     "Copyright", "CTime",
                                 "Software", "Disclaimer", "Warning",   "Source"};
    for (int slot = 0; slot < 8; ++slot) {
        EXPECT_EQ(Check(slot)->objectName(), QString(names[slot]) + "_Check");
        EXPECT_EQ(Edit(slot)->objectName(), QString(names[slot]) + "_Edit");
        EXPECT_EQ(Check(slot)->text(), KeywordTable[slot]);
        EXPECT_EQ(Edit(slot)->accessibleName(), KeywordTable[slot]);
        EXPECT_TRUE(Edit(slot)->font().fixedPitch());
    }
    EXPECT_EQ(form->findChild<QWidget*>("Creation Time_Edit"), nullptr);  // named CTime_Edit
}

TEST_F(WindowTest, tabGoesThroughTheRowsThenTheMemoAreaThenTheSummary) {
    QStringList order;
    QWidget* control = Check(0);
    // The focus chain is a ring, so the walk stops by count: 16 stops in the eight rows, three
    // radio buttons, the memo and Info_Edit make 21. With fewer stops the walk comes round to
    // Title_Check again and the lists differ. The bound of 1000 ends it even if nothing takes Tab.
    for (int i = 0; i < 1000 && order.size() < 21; ++i, control = control->nextInFocusChain())
        if (control->focusPolicy() & Qt::TabFocus) order << control->objectName();
    const QStringList expected = {"Title_Check",   "Title_Edit",       "Author_Check",
                                  "Author_Edit",   "Copyright_Check",  "Copyright_Edit",
                                  "CTime_Check",   "CTime_Edit",       "Software_Check",
                                  "Software_Edit", "Disclaimer_Check", "Disclaimer_Edit",
                                  "Warning_Check", "Warning_Edit",     "Source_Check",
                                  "Source_Edit",   "Comment_Check",    "Description_Check",
                                  "NoUse_Check",   "PNGMemo",          "Info_Edit"};
    EXPECT_EQ(order, expected);
}

// The expected state of one menu item before any file is open. Every menu item needs a row, as the
// caption test compares the number of rows with the items it finds.
struct MenuStart {
    const char* name;
    bool enabled;
    int checked;  // -1: not checkable
    const char* shortcut;
    // The desktop's key for the command, beside the item's own shortcut, and the key taken where
    // the platform knows none for it (Qt's Windows scheme has no Quit or Save As).
    QKeySequence::StandardKey standard = QKeySequence::UnknownKey;
    // Used only when the platform has no binding for standard. Rows that leave both out expect
    // their own shortcut or none.
    const char* orElse = "";
};

const MenuStart kMenuStarts[] = {
    {"Menu_Open", true, -1, "", QKeySequence::Open, "Ctrl+O"},
    {"Menu_Save", false, -1, "", QKeySequence::Save, "Ctrl+S"},
    {"Menu_SaveAs", false, -1, "", QKeySequence::SaveAs, "Ctrl+Shift+S"},
    {"Menu_Close", false, -1, "", QKeySequence::Close, "Ctrl+W"},
    {"Menu_OtherTexts", false, -1, ""},
    {"Menu_RemoveMetadata", false, -1, ""},
    {"Menu_Previous", false, -1, "PgUp"},
    {"Menu_Next", false, -1, "PgDown"},
    {"Menu_SaveTemplate", true, -1, ""},
    {"Menu_Exit", true, -1, "", QKeySequence::Quit, "Ctrl+Q"},
    {"Menu_Undo", true, -1, "Ctrl+Z"},
    {"Menu_Cut", true, -1, "Ctrl+X"},
    {"Menu_Copy", true, -1, "Ctrl+C"},
    {"Menu_Paste", true, -1, "Ctrl+V"},
    {"Menu_Delete", true, -1, ""},
    {"Menu_SelectAll", true, -1, "Ctrl+A"},
    {"Menu_Template", false, -1, "Ctrl+T"},
    {"Menu_BuckUp", true, 1, ""},
    {"Menu_WordWrap", true, 0, ""},
    {"Menu_Preview", true, 0, ""},
    {"Menu_EncodingMenu", true, -1, ""},
    {"Menu_AutoEncoding", true, 1, ""},
    {"Menu_ShiftJis", true, 0, ""},
    {"Menu_Utf8", true, 0, ""},
    {"Menu_Latin1", true, 0, ""},
    {"Menu_StandardForm", true, 0, ""},
    {"Menu_Recode", false, -1, ""},
    {"Menu_LanguageMenu", true, -1, ""},
    {"Menu_Japanese", true, 0, ""},
    {"Menu_English", true, 0, ""},
    {"Menu_DesktopLanguage", true, 1, ""},
    {"Menu_About", true, -1, ""},
};

// The item's own shortcut comes first, so the menu shows it; the desktop's keys follow.
TEST_F(WindowTest, menuItemsStartWithTheirStatesAndShortcuts) {
    for (const MenuStart& start : kMenuStarts) {
        QAction* action = Action(start.name);
        EXPECT_EQ(action->isEnabled(), start.enabled) << start.name;
        // Folds two properties into the one number of the table: -1 for an item that cannot be
        // checked, otherwise 0 or 1.
        EXPECT_EQ(action->isCheckable() ? int(action->isChecked()) : -1, start.checked)
            << start.name;
        QList<QKeySequence> keys;
        if (*start.shortcut) keys << QKeySequence(start.shortcut);
        // Builds the expected list in the order the action must hold it. Menu_Undo names no
        // standard key and expects Ctrl+Z alone; Menu_Exit expects the platform's Quit keys, or
        // Ctrl+Q where there are none.
        const QList<QKeySequence> desktop = QKeySequence::keyBindings(start.standard);
        if (desktop.isEmpty() && *start.orElse) keys << QKeySequence(start.orElse);
        keys << desktop;
        // Lists compare by order too, so the right keys in the wrong order fail.
        EXPECT_EQ(action->shortcuts(), keys) << start.name;
    }
    EXPECT_TRUE(Radio("NoUse_Check")->isChecked());
    EXPECT_FALSE(Radio("Comment_Check")->isChecked() || Radio("Description_Check")->isChecked());
    for (int slot = 0; slot < 8; ++slot) EXPECT_FALSE(Check(slot)->isChecked());
    EXPECT_FALSE(form->IsModified());
    EXPECT_TRUE(form->CurrentPath().empty());
}

// The desktop's keys, pressed in a field, run the file commands.
TEST_F(WindowTest, theDesktopsFileKeysRunTheFileCommands) {
    form->show();
    // Qt matches a window's shortcuts only while that window is active, so without this the key
    // clicks below would not reach the commands.
    QApplication::setActiveWindow(form.get());
    const std::string path = Open("a.png", PngWithTexts({{"Title", "t"}}));
    QLineEdit* title = Edit(0);
    title->setFocus();

    QTest::keyClick(title, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(dialogs->openStarts.size(), 1u);
    // Save As must offer the path of the open file, which also shows that Ctrl+O before it left
    // that file open.
    QTest::keyClick(title, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(dialogs->savePresets, std::vector<std::string>{path});
    Type(title, "x");
    QTest::keyClick(title, Qt::Key_S, Qt::ControlModifier);
    // Read back from the disk, not from the field: the typed x follows the loaded t.
    EXPECT_EQ(LoadTexts(path)[0], "tx");
    QTest::keyClick(title, Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(form->CurrentPath().empty());
    // The file is closed by now, so this also checks that the quit key works with nothing open.
    QTest::keyClick(title, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(form->isVisible());
}

// With NoFocus, a click on a button leaves the keyboard in the field being edited.
TEST_F(WindowTest, toolButtonsShareTheMenuCommandsAndNeverTakeTheFocus) {
    const std::pair<const char*, bool> buttons[] = {
        {"Button_Open", true},  {"Button_Save", false},     {"Button_SaveAs", false},
        {"Button_Undo", true},  {"Button_Cut", true},       {"Button_Copy", true},
        {"Button_Paste", true}, {"Button_SelectAll", true}, {"Button_Template", false},
        {"Button_Help", true},  {"Button_Previous", false}, {"Button_Next", false}};
    for (const auto& [name, enabled] : buttons) {
        auto* button = Find<QToolButton>(name);
        EXPECT_EQ(button->isEnabled(), enabled) << name;
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus) << name;
        EXPECT_TRUE(button->autoRaise()) << name;
        EXPECT_FALSE(button->toolTip().isEmpty()) << name;
        EXPECT_FALSE(button->icon().isNull()) << name;
    }
    EXPECT_EQ(Find<QToolButton>("Button_Open")->toolTip(), QString::fromUtf8("開く"));
    // The button holds the menu's own QAction, so its enabled state and its triggering are the
    // menu item's.
    EXPECT_EQ(Find<QToolButton>("Button_Help")->defaultAction(), Action("Menu_About"));

    Open("a.png", MinimalPng());
    // The names mix tool buttons and actions, which share no base class but QObject, so the state
    // is read through the enabled property that both have.
    for (const char* name :
         {"Button_Save", "Button_SaveAs", "Menu_Save", "Menu_SaveAs", "Menu_Close"})
        EXPECT_TRUE(Find<QObject>(name)->property("enabled").toBool()) << name;
}

// The words of the menus and the toolbar stand in the string table, beside every message.
TEST_F(WindowTest, menuCaptionsAndButtonHintsAreStringTableTexts) {
    QSet<QString> table;
    for (int i = 0; i < kStringTableSize; ++i)
        table.insert(QString::fromUtf8(kStringTable[i].text));
    int seen = 0;
    for (QAction* title : form->menuBar()->actions()) {
        QMenu* menu = title->menu();
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(table.contains(menu->title())) << menu->objectName().toStdString();
        // A copy of the menu's list, which grows while it is walked. The loop goes by index and
        // asks for the size each time, because appending can invalidate iterators.
        QList<QAction*> items = menu->actions();
        for (int i = 0; i < items.size(); ++i) {
            QAction* item = items[i];
            if (item->isSeparator()) continue;
            EXPECT_TRUE(table.contains(item->text())) << item->objectName().toStdString();
            ++seen;
            if (item->menu()) items << item->menu()->actions();  // a submenu's items follow
        }
    }
    // Items of submenus and the items that open them are counted, the titles in the menu bar and
    // the separators are not. A new menu item therefore needs a row in kMenuStarts.
    EXPECT_EQ(seen, std::size(kMenuStarts));
    for (QToolButton* button : form->findChildren<QToolButton*>()) {
        // Qt puts tool buttons of its own into a window, such as the menu bar's overflow button;
        // they have no text in the table.
        if (!button->objectName().startsWith("Button_")) continue;
        EXPECT_TRUE(table.contains(button->toolTip())) << button->objectName().toStdString();
        EXPECT_EQ(button->accessibleName(), button->toolTip());
    }
}

// Every change a person can make counts; filling controls on open and Close do not.
struct Change {
    // Also becomes part of the test's name, so it may hold only letters, digits and underscores
    // and must differ between the changes.
    const char* what;
    // Takes the fixture as an argument because the parameters are made before any fixture exists.
    std::function<void(FormTest&)> make;
};

// GoogleTest finds this by argument-dependent lookup. Without it a failure would show the
// parameter as raw bytes.
void PrintTo(const Change& param, std::ostream* out) {
    *out << param.what;
}

// FormTest is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in the Test base a second time.
class ModifiedTest : public FormTest, public ::testing::WithParamInterface<Change> {};

TEST_P(ModifiedTest, aChangeSetsModifiedOpenAndCloseClearIt) {
    Open("a.png", PngWithTexts({{"Title", "t"}, {"Comment", "c"}}));
    EXPECT_FALSE(form->IsModified());
    GetParam().make(*this);
    EXPECT_TRUE(form->IsModified());
    form->Menu_CloseClick();
    EXPECT_FALSE(form->IsModified());
    // For the radio button this also needs Close to have moved the selection off
    // Description_Check, since clicking a selected radio changes nothing.
    GetParam().make(*this);
    EXPECT_TRUE(form->IsModified());  // also with no file open
    Open("a.png", PngWithTexts({}));
    EXPECT_FALSE(form->IsModified());
}

INSTANTIATE_TEST_SUITE_P(
    EachKindOfControl, ModifiedTest,
    ::testing::Values(Change{"typingInAField", [](FormTest& t) { t.Type(t.Edit(3), "x"); }},
                      Change{"typingInTheMemo", [](FormTest& t) { t.Type(t.Memo(), "x"); }},
                      Change{"tickingABox",
                             [](FormTest& t) { QTest::mouseClick(t.Check(5), Qt::LeftButton); }},
                      Change{"choosingARadio",
                             [](FormTest& t) {
                                 // The file opened by the test has a Comment, which selects
                                 // Comment_Check, so the change has to choose another radio.
                                 QTest::mouseClick(t.Radio("Description_Check"), Qt::LeftButton);
                             }}),
    [](const ::testing::TestParamInfo<Change>& info) { return info.param.what; });

TEST_F(WindowTest, onlyARadioBecomingSelectedCounts) {
    Open("a.png", PngWithTexts({{"Comment", "c"}}));
    QTest::mouseClick(Radio("Comment_Check"), Qt::LeftButton);  // already selected
    EXPECT_FALSE(form->IsModified());
    EXPECT_TRUE(Radio("Comment_Check")->isChecked());
}

TEST_F(WindowTest, theStatusLineKeepsThePathWhileMenuHintsShow) {
    const std::string path = Open("a.png", MinimalPng());
    // A temporary message hides the widgets added to a status bar in the normal way, so the label
    // must be placed where a message does not cover it.
    form->statusBar()->showMessage("hint");
    auto* label = Find<QLabel>("StatusBar_FileName_Text");
    // isVisibleTo asks whether the label would show if the form did, so the answer does not depend
    // on the form being on the screen.
    EXPECT_TRUE(label->isVisibleTo(form.get()));
    // Path gives the whole path, while the label's text may be shortened to fit. The cast is
    // unchecked and relies on this label being a PathLabel.
    EXPECT_EQ(static_cast<PathLabel*>(label)->Path().toStdString(), path);
}

TEST_F(WindowTest, aLongPathLeavesOutItsMiddleAndKeepsTheFileName) {
    // A folder name of 120 letters makes the path too wide for the label at the default width of
    // 392.
    const std::string folder = dir.File(std::string(120, 'f'));
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    WriteFileBytes(folder + "/photo.png", MinimalPng());
    // Shown before the file is opened, so that the label has its real width when the text is
    // fitted to it.
    form->show();
    form->OpenFile(folder + "/photo.png");
    auto* label = Find<QLabel>("StatusBar_FileName_Text");
    // U+2026 is the ellipsis that stands for the part left out.
    EXPECT_TRUE(label->text().contains(QChar(0x2026))) << label->text().toStdString();
    EXPECT_TRUE(label->text().endsWith("/photo.png")) << label->text().toStdString();
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width());
}

}  // namespace
