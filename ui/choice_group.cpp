#include "ui/choice_group.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// A plain widget is a "client" to accessibility; this one is spoken as a group.
QAccessibleInterface* GroupInterface(const QString& className, QObject* object) {
    if (className == QLatin1String("ChoiceGroup") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Grouping);
    return nullptr;
}

}  // namespace

ChoiceGroup::ChoiceGroup(QWidget* parent) : QWidget(parent) {
    static const bool installed = [] {
        QAccessible::installFactory(GroupInterface);
        return true;
    }();
    (void)installed;
}
