#include "KvActionTableHeader.h"

KvActionTableHeader::KvActionTableHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent) {}

QSize KvActionTableHeader::sizeHint() const
{
    return {length(), minimumHeight()};
}
