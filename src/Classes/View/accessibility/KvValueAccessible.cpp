/*
 * Exposes a widget to assistive tools as a plain widget plus a value interface, which
 * interface_cast hands out when asked for it.
 */
#include "KvValueAccessible.h"

KvValueAccessible::KvValueAccessible(QWidget *widget, QAccessible::Role role)
    : QAccessibleWidget(widget, role)
{
}

void *KvValueAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}
