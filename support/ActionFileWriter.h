#pragma once

#include "Classes/Model/KvToolsFiles.h"
#include "Classes/Model/KvToolsRecords.h"
#include "PlainServoControl.h"

#include <QFile>
#include <QTemporaryDir>

#include <deque>

// Action files written for a test: count actions of servos 1 to servoCount,
// times 100, 200, ..., positions varying from action to action.
namespace ActionFileWriter {

inline QList<KvPwmModel> actions(int count, int servoCount = 40)
{
    QList<KvPwmModel> made;
    for (int a = 0; a < count; ++a) {
        std::deque<PlainServoControl> rows;
        KvTools::ServoControls controls;
        for (int id = 1; id <= servoCount; ++id) {
            rows.emplace_back((a * 7 + id * 13) % 1001, QPointF(10.0 * id, 20.0));
            controls.append(&rows.back());
        }
        made.append(KvTools::returnCurrentData(controls, QString::number(100 * (a + 1)), a));
    }
    return made;
}

// The file's path; the test stops when it cannot be written.
inline QString write(const QTemporaryDir &folder, const QString &name,
                     const QList<KvPwmModel> &records)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    const QByteArray bytes = KvTools::changeToData(records);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

} // namespace ActionFileWriter
