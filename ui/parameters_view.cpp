/*
 * Fills three captioned, read-only panes from parameters already split into parts. The constructor
 * builds them through Pane, and each Show replaces what all three held, so an empty part leaves
 * its pane blank.
 */
#include "ui/parameters_view.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "res/string_ids.h"
#include "ui/ui_text.h"
#include "ui/viewer_font.h"

namespace {

QString FromU16(const std::u16string& text) {
    return QString::fromStdU16String(text);
}

// Adds the caption and then the pane at the end of the layout, so the order of the calls is the
// order on screen.
QPlainTextEdit* Pane(QWidget* parent, const char* name, int caption, QVBoxLayout* layout,
                     int stretch) {
    auto* label = new QLabel(Str(caption), parent);
    auto* pane = new QPlainTextEdit(parent);
    pane->setObjectName(name);
    pane->setReadOnly(true);
    // Set after setReadOnly, which resets these flags to selecting by mouse alone.
    pane->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    pane->setFont(ViewerFont());
    // Tab moves on to the next control instead of being caught in the pane.
    pane->setTabChangesFocus(true);
    pane->setAccessibleName(Str(caption));
    // The parts share the height by their stretch, not by the size a text pane asks for, so
    // the list above keeps its room; each shows at least two lines.
    pane->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    // With a line spacing of 17 and a frame of 1 this makes 34 + 2 + 8 = 44 pixels.
    pane->setMinimumHeight(2 * pane->fontMetrics().lineSpacing() + 2 * pane->frameWidth() + 8);
    label->setBuddy(pane);
    layout->addWidget(label);
    layout->addWidget(pane, stretch);
    return pane;
}

}  // namespace

ParametersView::ParametersView(QWidget* parent) : QWidget(parent) {
    setObjectName("ParametersView");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    prompt_ = Pane(this, "ParametersPrompt", sidPromptPart, layout, 2);
    negative_ = Pane(this, "ParametersNegative", sidNegativePromptPart, layout, 1);
    // The stretches 2, 1 and 3 give the settings half of the shared height.
    settings_ = Pane(this, "ParametersSettings", sidSettingsPart, layout, 3);
}

void ParametersView::Show(const GenerationParameters& parts) {
    prompt_->setPlainText(FromU16(parts.prompt));
    negative_->setPlainText(FromU16(parts.negativePrompt));
    QStringList settings;
    for (const auto& [key, value] : parts.settings)
        settings << FromU16(key) + QStringLiteral(": ") + FromU16(value);
    settings_->setPlainText(settings.join(QChar('\n')));
}

std::vector<QPlainTextEdit*> ParametersView::Panes() const {
    return {prompt_, negative_, settings_};
}
