// The captions of the check boxes and radio buttons stand whole in their fixed places, with the
// font the layout is drawn for and with another Japanese font or a larger size.
#include <QAbstractButton>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionButton>

#include "form_fixture.h"
#include "ui/form_fonts.h"

namespace {

using CaptionFontTest = FormTest;

// The width the style leaves for the caption beside the box.
int Room(const QAbstractButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QStyle::SubElement contents = qobject_cast<const QRadioButton*>(button)
                                            ? QStyle::SE_RadioButtonContents
                                            : QStyle::SE_CheckBoxContents;
    return button->style()->subElementRect(contents, &option, button).width();
}

TEST_F(CaptionFontTest, theWindowUsesTheFontItsLayoutIsDrawnFor) {
    // fonts-ipafont-gothic, which the package recommends
    EXPECT_EQ(QFontInfo(FormFont()).family(), "IPAPGothic");
    EXPECT_EQ(QFontInfo(FixedPitchFont()).family(), "IPAGothic");
    EXPECT_EQ(QFontInfo(Check(0)->font()).family(), "IPAPGothic");
}

struct CaptionFont {
    const char* family;
    int pixelSize;
};

// The font the layout is drawn for, a second Japanese font (fonts-vlgothic: its fixed-pitch
// Latin letters are wider), and both larger.
const CaptionFont kFonts[] = {
    {"IPAPGothic", 12}, {"IPAPGothic", 14}, {"VL Gothic", 12},
    {"VL Gothic", 14},  {"VL PGothic", 12},
};

TEST_F(CaptionFontTest, everyCaptionFitsItsControlWithEachFont) {
    form->show();
    for (const CaptionFont& want : kFonts) {
        ASSERT_TRUE(QFontDatabase::families().contains(want.family))
            << want.family << " is not installed (scripts/install-deps.sh installs it)";
        QFont font(want.family);
        font.setPixelSize(want.pixelSize);
        form->setFont(font);
        for (QAbstractButton* button : form->centralWidget()->findChildren<QAbstractButton*>()) {
            if (!qobject_cast<QCheckBox*>(button) && !qobject_cast<QRadioButton*>(button)) continue;
            const std::string what = button->objectName().toStdString() + " in " + want.family +
                                     " " + std::to_string(want.pixelSize);
            EXPECT_EQ(QFontInfo(button->font()).family(), want.family) << what;
            const int width = QFontMetrics(button->font()).horizontalAdvance(button->text());
            EXPECT_LE(width, Room(button)) << what;
            EXPECT_GE(button->font().pixelSize(), want.pixelSize - 3) << what;  // still legible
        }
    }
}

}  // namespace
