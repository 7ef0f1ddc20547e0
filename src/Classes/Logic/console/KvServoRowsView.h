#pragma once
#include "Classes/Model/KvToolsRecords.h"

#include <QPoint>
#include <QString>

// What the console logic asks of a console's servo controls.
class KvServoRowsView
{
public:
    virtual ~KvServoRowsView() = default;

    // The servo controls in servo order, from which new actions are made.
    virtual KvTools::ServoControls servoControls() const = 0;
    // A file's layout for the row of servoId (from 1): shown with its check box
    // checked and its top-left corner at place, or hidden with the box cleared.
    virtual void restoreRow(int servoId, bool shown, const QPoint &place) = 0;
    // Every servo row shown (with its check box checked) or hidden.
    virtual void setAllRowsShown(bool shown) = 0;
    // The caption of the show-all / hide-all button: "select_none" or "select_all".
    virtual void setSelectAllTitle(const QString &titleKey) = 0;
    // Every row's position (deviation false) or deviation (true) shows value,
    // and the rows shake. Nothing is sent.
    virtual void setEveryRow(bool deviation, const QString &value) = 0;
    // The row of servoId (from 1) shows deviation value and shakes.
    virtual void showDeviation(int servoId, int value) = 0;
    // The servo rows show the positions of an action text. Nothing is sent.
    virtual void showActionInRows(const QString &actionText) = 0;
};
