#include "ui/fields_stretch.h"

#include <QRect>
#include <QVariant>
#include <QWidget>
#include <algorithm>

namespace {

// How a control follows the client area: whether it takes the extra width, the extra height.
struct Stretch {
    const char* name;
    bool wider;
    bool taller;
};

const Stretch kStretches[] = {
    {"Panel1", true, false},          {"Info_Edit", true, false},    {"Panel2", true, true},
    {"MemoChoice", true, false},      {"Bevel1", true, false},       {"MemoNote", true, false},
    {"PNGMemo", true, true},          {"Title_Edit", true, false},   {"Author_Edit", true, false},
    {"Copyright_Edit", true, false},  {"CTime_Edit", true, false},   {"Software_Edit", true, false},
    {"Disclaimer_Edit", true, false}, {"Warning_Edit", true, false}, {"Source_Edit", true, false},
};

}  // namespace

void StretchFieldsLayout(QWidget* client) {
    const int wider = std::max(0, client->width() - kClientWidth);
    const int taller = std::max(0, client->height() - kClientHeight);
    for (const Stretch& stretch : kStretches) {
        auto* control = client->findChild<QWidget*>(stretch.name);
        if (!control) continue;
        QRect place = control->property(kLayoutPlace).toRect();  // as the layout's row has it
        if (stretch.wider) place.setWidth(place.width() + wider);
        if (stretch.taller) place.setHeight(place.height() + taller);
        control->setGeometry(place);
    }
}
