#pragma once

#include <QString>

// What the console logic asks of the action-group panel.
class KvBoardView
{
public:
    virtual ~KvBoardView() = default;

    // The group number, shown without being taken as the user's edit.
    virtual void setGroupText(const QString &text) = 0;
    // The download button: idle (orange, "download") or busy (grey, "progress").
    virtual void showDownloadBusy(bool busy) = 0;
};
