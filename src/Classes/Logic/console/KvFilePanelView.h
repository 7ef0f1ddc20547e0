#pragma once

#include <QString>

// What the console logic asks of the file panel.
class KvFilePanelView
{
public:
    virtual ~KvFilePanelView() = default;

    // The list's total time, as text.
    virtual void setTotalTimeText(const QString &text) = 0;
};
