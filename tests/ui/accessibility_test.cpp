// What a screen reader says of each control: its name, its role, and a description in plain
// words, never the markup of a rich tool tip.
#include <QAccessible>
#include <QApplication>
#include <QTextDocument>
#include <QWidget>

#include "form_fixture.h"

namespace {

class AccessibilityTest : public FormTest {
  protected:
    static QString Said(QWidget* control, QAccessible::Text what) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
        return face ? face->text(what) : QString("(no interface)");
    }
    static QAccessible::Role Role(QWidget* control) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
        return face ? face->role() : QAccessible::NoRole;
    }
};

struct Spoken {
    const char* object;
    const char* name;  // what a person hears the control called; empty: nothing
    QAccessible::Role role;
};

// A file with a Description and a zTXt Title opened from a long path with blanks.
const Spoken kSpoken[] = {
    {"Panel1", "", QAccessible::Border},
    {"Info_Edit", "Info", QAccessible::EditableText},
    {"Title_Check", "Title", QAccessible::CheckBox},
    {"Title_Edit", "Title", QAccessible::EditableText},
    {"CTime_Check", "Creation Time", QAccessible::CheckBox},
    {"CTime_Edit", "Creation Time", QAccessible::EditableText},
    {"Panel2", "", QAccessible::Border},
    {"Bevel1", "", QAccessible::Border},
    {"MemoChoice", "Comment / Description", QAccessible::Grouping},
    {"Description_Check", "Description", QAccessible::RadioButton},
    {"Comment_Check", "Comment", QAccessible::RadioButton},
    {"NoUse_Check", "Not Use", QAccessible::RadioButton},
    {"PNGMemo", "Description", QAccessible::EditableText},
    {"Button_Open", "開く", QAccessible::PushButton},
    {"Button_Help", "ﾊﾞｰｼﾞｮﾝ情報", QAccessible::PushButton},
};

std::string TitleInZtxt() {
    PngBuilder png;
    png.IHDR(4, 3, 8, 2);
    png.Text("Description", "d");
    png.Chunk("zTXt", std::string("Title\0\0", 7) + "\x78\x9c\x03\x00\x00\x00\x00\x01");
    return png.IDAT().IEND().Bytes();
}

TEST_F(AccessibilityTest, eachControlIsSpokenByNameAndRoleWithAPlainDescription) {
    const std::string path = Open("a  very long <b>name<b>.png", TitleInZtxt());
    for (const Spoken& spoken : kSpoken) {
        SCOPED_TRACE(spoken.object);
        QWidget* control = Find<QWidget>(spoken.object);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(Said(control, QAccessible::Name), QString::fromUtf8(spoken.name))
            << spoken.object;
        EXPECT_EQ(Role(control), spoken.role) << spoken.object;
    }
    // A rich tool tip's words are the description; no other description is markup.
    for (QWidget* control : form->findChildren<QWidget*>()) {
        const QString description = Said(control, QAccessible::Description);
        const std::string object = control->objectName().toStdString();
        if (control->toolTip().isEmpty())
            EXPECT_FALSE(Qt::mightBeRichText(description))
                << object << ": " << description.toStdString();
        else
            EXPECT_EQ(description, SeenText(control->toolTip())) << object;
    }
    EXPECT_FALSE(Said(Edit(0), QAccessible::Description).isEmpty());  // the zTXt hint

    // The status line is named by the whole path, however short the line shows it.
    QWidget* status = Find<QWidget>("StatusBar_FileName_Text");
    EXPECT_EQ(Said(status, QAccessible::Name).toStdString(), path);
    EXPECT_EQ(Said(status, QAccessible::Description).toStdString(), path);
}

TEST_F(AccessibilityTest, theMemoIsNamedByTheChoiceOfItsText) {
    const std::pair<const char*, const char*> choices[] = {
        {"Comment_Check", "Comment"},
        {"Description_Check", "Description"},
        {"NoUse_Check", "Not Use"},
    };
    for (const auto& [radio, name] : choices) {
        Radio(radio)->click();
        EXPECT_EQ(Said(Memo(), QAccessible::Name), name) << radio;
    }
    Open("c.png", PngWithTexts({{"Comment", "c"}}));
    EXPECT_EQ(Said(Memo(), QAccessible::Name), "Comment");
    form->Menu_CloseClick();
    EXPECT_EQ(Said(Memo(), QAccessible::Name), "Not Use");
}

}  // namespace
