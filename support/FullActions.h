#pragma once

#include "Classes/Model/KvToolsRecords.h"

#include <QString>

#include <vector>

// count actions using all 40 servos, each 1000 ms, positions varying from
// action to action: the longest records and texts a console holds.
inline QList<KvPwmModel> fullActions(int count)
{
    struct Control : KvServoControl
    {
        bool isHidden() const override { return false; }
        QString positionText() const override { return text; }
        QPointF frameOrigin() const override { return origin; }
        QString text;
        QPointF origin;
    };
    std::vector<Control> panel(KvTools::kServoSlotCount);
    KvTools::ServoControls controls;
    for (int i = 0; i < KvTools::kServoSlotCount; ++i) {
        panel[static_cast<size_t>(i)].origin = QPointF(20 * i, 15 * i);
        controls.append(&panel[static_cast<size_t>(i)]);
    }
    QList<KvPwmModel> actions;
    for (int a = 0; a < count; ++a) {
        for (int i = 0; i < KvTools::kServoSlotCount; ++i)
            panel[static_cast<size_t>(i)].text = QString::number((a * 7 + i * 13) % 1001);
        actions.append(KvTools::returnCurrentData(controls, QStringLiteral("1000"), a));
    }
    return actions;
}
