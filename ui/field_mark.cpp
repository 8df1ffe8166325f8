/*
 * Judges how far a slot's reading departs from a plain one and turns that into hint lines, a short
 * word and a small coloured label on the control. Notable is the one gate for hint and word, so
 * both are empty for the same readings. ShowReadingMark takes the word first: an empty one deletes
 * the label, any other creates or reuses it, fills it and then places it. The label is a child of
 * its control and follows it through an event filter.
 */
#include "ui/field_mark.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <algorithm>

#include "png/text_kind.h"
#include "res/string_ids.h"
#include "ui/ui_text.h"

namespace {

// FieldMark has no Q_OBJECT, so by type alone findChild would match any QLabel; this name singles
// out the mark.
constexpr const char* kMarkName = "ReadingMark";

// A zTXt or iTXt never counts as read as named, even when its encoding equals the one chosen.
bool ReadAsNamed(const SlotReading& reading, const EncodingChoice& choice) {
    return reading.kind == TextKind::tEXt && reading.encoding == choice.named;
}

// An absent text is never notable, not even with `recoded` set.
bool Notable(const SlotReading& reading, const EncodingChoice& choice, bool recoded) {
    return reading.present && (!ReadAsNamed(reading, choice) || !reading.readsWhole ||
                               reading.copiesDiffer || recoded);
}

QString EncodingName(TextEncoding encoding) {
    return QString::fromUtf8(SettingsName(encoding));
}

// A short word for the mark: the kind of a zTXt or iTXt, else the tEXt's encoding.
QString MarkWord(const SlotReading& reading) {
    if (reading.kind != TextKind::tEXt) return QString::fromLatin1(KindName(reading.kind));
    switch (reading.encoding) {
        case TextEncoding::Utf8:
            return QStringLiteral("UTF-8");
        case TextEncoding::Latin1:
            return QStringLiteral("Latin-1");
        case TextEncoding::ShiftJis:
            break;
    }
    return QStringLiteral("SJIS");
}

// The first match wins, gravest first: a text that reads whole, has a differing copy and is also
// recoded gets amber, not blue.
QColor MarkColour(const SlotReading& reading, bool recoded) {
    if (!reading.readsWhole) return QColor(0xC6, 0x28, 0x28);
    if (reading.copiesDiffer) return QColor(0xE0, 0x7B, 0x00);
    if (recoded) return QColor(0x15, 0x65, 0xC0);
    return QColor(0x60, 0x6B, 0x75);
}

}  // namespace

QString ReadingHint(const SlotReading& reading, const EncodingChoice& choice, bool recoded) {
    if (!Notable(reading, choice, recoded)) return QString();
    QStringList lines;
    if (!ReadAsNamed(reading, choice))
        lines << FormatStr(sidReadFrom, QString::fromLatin1(KindName(reading.kind)),
                           EncodingName(reading.encoding));
    if (!reading.readsWhole) lines << FormatStr(sidNotWhole, EncodingName(reading.encoding));
    if (reading.copiesDiffer) lines << Str(sidCopiesDiffer);
    if (recoded) lines << Str(sidRecodePending);
    return lines.join(QLatin1Char('\n'));
}

QString ReadingMarkWord(const SlotReading& reading, const EncodingChoice& choice, bool recoded) {
    if (!Notable(reading, choice, recoded)) return QString();
    return (reading.readsWhole ? QString() : QStringLiteral("!")) + MarkWord(reading);
}

namespace {

// A label inside the control's right end (a field's, or the top of the memo's text area) that
// keeps its place when the control is resized. A field's text stops short of it.
class FieldMark : public QLabel {
  public:
    explicit FieldMark(QWidget* control) : QLabel(control), control_(control) {
        setObjectName(kMarkName);
        setTextFormat(Qt::PlainText);
        setAlignment(Qt::AlignCenter);
        control->installEventFilter(this);
    }
    // Gives the field its full text width back. When the control itself is being destroyed, it is
    // no longer a QLineEdit by the time its children go, so the cast yields null.
    ~FieldMark() override {
        if (auto* edit = qobject_cast<QLineEdit*>(control_)) edit->setTextMargins(0, 0, 0, 0);
    }

    void Place() {
        adjustSize();
        const QSize size = sizeHint();
        if (auto* edit = qobject_cast<QLineEdit*>(control_)) {
            // In a field 280 by 20, a hint of 40 by 18 is cut to height 16 and put at (238, 2),
            // with a right text margin of 42.
            const int height = std::min(size.height(), edit->height() - 4);
            setGeometry(edit->width() - size.width() - 2, (edit->height() - height) / 2,
                        size.width(), height);
            edit->setTextMargins(0, 0, size.width() + 2, 0);
            return;
        }
        auto* memo = qobject_cast<QAbstractScrollArea*>(control_);
        const QRect area = memo ? memo->viewport()->geometry() : control_->rect();
        // QRect::right() is the last pixel inside, so subtracting 1 more leaves the same gap of 2
        // as in a field.
        setGeometry(area.right() - size.width() - 1, area.top() + 2, size.width(), size.height());
        raise();
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == control_ && event->type() == QEvent::Resize) Place();
        return false;
    }

  private:
    QWidget* control_;
};

}  // namespace

void ShowReadingMark(QWidget* edit, const SlotReading& reading, const EncodingChoice& choice,
                     bool recoded, const QString& hint) {
    auto* mark = edit->findChild<FieldMark*>(kMarkName, Qt::FindDirectChildrenOnly);
    const QString word = ReadingMarkWord(reading, choice, recoded);
    if (word.isEmpty()) {
        delete mark;
        return;
    }
    if (!mark) mark = new FieldMark(edit);
    mark->setText(word);
    mark->setStyleSheet(
        QStringLiteral("QLabel { background: %1; color: white; border-radius: "
                       "3px; padding: 0px 3px; font-size: 9px; font-weight: bold; }")
            .arg(MarkColour(reading, recoded).name()));
    SetHint(mark, hint);
    // A child added to a visible parent stays hidden until shown. Placing comes last because the
    // size depends on the word and the style sheet.
    mark->show();
    mark->Place();
}
