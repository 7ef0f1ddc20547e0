#pragma once

#include "Classes/Model/KvPwmModel.h"
#include "Classes/Model/KvRavikPwmModel.h"

#include <QList>

#include <variant>

// The console under a drop area: it takes the actions of a dropped action
// file, and learns whether a mouse press fell on its action table.
class KvDragViewDelegate
{
public:
    // The records read from a dropped file (normal or robot records, as the
    // console reads them), or whether a press lay within the table.
    using Value = std::variant<bool, QList<KvPwmModel>, QList<KvRavikPwmModel>>;

    virtual ~KvDragViewDelegate() = default;

    virtual void returnDataArray(const Value &value) = 0;
    // The robot console reads dropped files with the robot reader.
    virtual bool readsRobotFiles() const { return false; }
};
