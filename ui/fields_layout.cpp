#include "ui/fields_layout.h"

#include <QCheckBox>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QRadioButton>
#include <limits>

#include "png/keyword_table.h"
#include "ui/choice_group.h"
#include "ui/field_edit.h"
#include "ui/fields_stretch.h"
#include "ui/form_fonts.h"
#include "ui/summary_line.h"

namespace {

enum class Kind { Panel, Bevel, Group, Info, Check, Edit, Radio, Memo, Note };

struct ControlRow {
    const char* name;
    Kind kind;
    const char* parent;  // null: the client area itself
    QRect place;
    const char* caption;  // also what a screen reader calls the control; none for a frame
    int tag;              // 1 for the text controls the edit commands act on
};

// Everything but the eight field rows, which come from the slot table below.
const ControlRow kControls[] = {
    {"Panel1", Kind::Panel, nullptr, {0, 0, 392, 32}, "", 0},
    {"Info_Edit", Kind::Info, nullptr, {4, 35, 383, 20}, "Info", 0},
    {"Panel2", Kind::Panel, nullptr, {0, 251, 392, 153}, "", 0},
    // The radio buttons' row of Panel2, spoken as the group that chooses the memo's text.
    {"MemoChoice", Kind::Group, "Panel2", {0, 0, 392, 24}, "Comment / Description", 0},
    {"Bevel1", Kind::Bevel, "Panel2", {0, 0, 392, 4}, "", 0},
    {"Description_Check", Kind::Radio, "MemoChoice", {4, 4, 85, 17}, "Description", 0},
    {"Comment_Check", Kind::Radio, "MemoChoice", {103, 4, 82, 17}, "Comment", 0},
    {"NoUse_Check", Kind::Radio, "MemoChoice", {190, 4, 85, 17}, "Not Use", 0},
    // What the next save does with the memo's text, when it moves or removes one.
    {"MemoNote", Kind::Note, "MemoChoice", {278, 4, 112, 17}, "", 0},
    {"PNGMemo", Kind::Memo, "Panel2", {0, 24, 392, 129}, "Comment / Description", 1},
};

// The control names of slots 0..7; captions are the slots' keywords.
const char* const kFieldNames[kFieldCount] = {
    "Title", "Author", "Copyright", "CTime", "Software", "Disclaimer", "Warning", "Source",
};
constexpr int kFirstRowTop = 59;
constexpr int kRowPitch = 24;
const QRect kCheckPlace(4, 0, 97, 17);
const QRect kEditPlace(107, 0, 280, 20);

// The gap between a check box or radio button and its caption as narrow as on the system the
// layout was made for, so that "Creation Time" fits the 97 pixels of its check box.
class CompactStyle : public QProxyStyle {
  public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_CheckBoxLabelSpacing || metric == PM_RadioButtonLabelSpacing) return 3;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

QWidget* MakeControl(Kind kind, QWidget* parent, const QString& caption) {
    switch (kind) {
        case Kind::Panel: {
            auto* panel = new QFrame(parent);
            return panel;
        }
        case Kind::Group:
            return new ChoiceGroup(parent);
        case Kind::Bevel: {
            auto* line = new QFrame(parent);
            line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
            return line;
        }
        case Kind::Info: {
            auto* info = new SummaryLine(parent);
            info->setFont(FixedPitchFont());
            return info;
        }
        case Kind::Check:
            return new QCheckBox(caption, parent);
        case Kind::Edit: {
            auto* edit = new FieldEdit(parent);
            edit->setFont(FixedPitchFont());
            // Qt's default of 32,767 characters would cut a longer text short on editing.
            edit->setMaxLength(std::numeric_limits<int>::max());
            return edit;
        }
        case Kind::Radio:
            return new QRadioButton(caption, parent);
        case Kind::Note: {
            auto* note = new QLabel(parent);
            note->setTextFormat(Qt::PlainText);
            return note;
        }
        case Kind::Memo: {
            auto* memo = new QPlainTextEdit(parent);
            memo->setFont(FixedPitchFont());
            memo->setLineWrapMode(QPlainTextEdit::NoWrap);
            memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            memo->setTabChangesFocus(true);  // Tab moves on, as in every other control
            return memo;
        }
    }
    return nullptr;
}

QWidget* PlaceControl(QWidget* client, const ControlRow& row) {
    QWidget* parent = row.parent ? client->findChild<QWidget*>(row.parent) : client;
    const QString caption = QString::fromUtf8(row.caption);
    QWidget* control = MakeControl(row.kind, parent, caption);
    control->setObjectName(row.name);
    control->setGeometry(row.place);
    control->setProperty(kLayoutPlace, row.place);  // where a larger window stretches it from
    control->setProperty("Tag", row.tag);
    control->setAccessibleName(caption);  // a frame's name is for the code, not to be spoken
    return control;
}

}  // namespace

FieldsLayout BuildFieldsLayout(QWidget* client, std::array<QLineEdit*, kFieldCount>& edits,
                               std::array<QCheckBox*, kFieldCount>& checks) {
    for (const ControlRow& row : kControls) {
        if (row.kind == Kind::Memo || row.kind == Kind::Radio || row.kind == Kind::Note)
            continue;  // after the fields
        PlaceControl(client, row);
    }
    for (int slot = 0; slot < kFieldCount; ++slot) {
        const int top = kFirstRowTop + kRowPitch * slot;
        const QString name = QString::fromUtf8(kFieldNames[slot]);
        const ControlRow check{
            nullptr, Kind::Check, nullptr, kCheckPlace.translated(0, top), KeywordTable[slot], 0};
        const ControlRow edit{
            nullptr, Kind::Edit, nullptr, kEditPlace.translated(0, top), KeywordTable[slot], 1};
        checks[slot] = static_cast<QCheckBox*>(PlaceControl(client, check));
        checks[slot]->setObjectName(name + "_Check");
        edits[slot] = static_cast<QLineEdit*>(PlaceControl(client, edit));
        edits[slot]->setObjectName(name + "_Edit");
    }
    for (const ControlRow& row : kControls)
        if (row.kind == Kind::Memo || row.kind == Kind::Radio || row.kind == Kind::Note)
            PlaceControl(client, row);
    auto* compact = new CompactStyle;
    compact->setParent(client);
    for (QAbstractButton* button : client->findChildren<QAbstractButton*>())
        button->setStyle(compact);

    auto* panel1 = client->findChild<QFrame*>("Panel1");
    panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    return {panel1,
            client->findChild<QLineEdit*>("Info_Edit"),
            client->findChild<QWidget*>("MemoChoice"),
            client->findChild<QRadioButton*>("Description_Check"),
            client->findChild<QRadioButton*>("Comment_Check"),
            client->findChild<QRadioButton*>("NoUse_Check"),
            client->findChild<QPlainTextEdit*>("PNGMemo"),
            client->findChild<QLabel*>("MemoNote")};
}
