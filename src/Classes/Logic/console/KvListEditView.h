#pragma once

#include <QString>

// What the console logic asks of the list-editing panel: the action time new
// actions take.
class KvListEditView
{
public:
    virtual ~KvListEditView() = default;

    virtual QString actionTimeText() const = 0;
    virtual void setActionTimeText(const QString &text) = 0;
};
