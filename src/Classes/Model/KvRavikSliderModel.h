#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// One entry of the robot's position list: where the controls of one mirrored
// pair of servos sit on the robot picture, and the directions they name.
// Entry k describes servos k + 1 and k + 9.
struct KvRavikSliderModel
{
    static constexpr int kEntryCount = 8;

    int left = 0; // the left control's left edge from the picture's; its mirror's right edge likewise
    int top = 0;  // both controls' top edges from the picture's
    QString leftTitle;  // key of the direction at the left of the left control
    QString rightTitle; // key of the direction at its right

    friend bool operator==(const KvRavikSliderModel &, const KvRavikSliderModel &) = default;

    // The application's position list (the resource "ravikPostion").
    static QList<KvRavikSliderModel> getNodesInfo();
    // The entries of a property list: an array of dictionaries with the keys
    // "left", "top", "leftTitle" and "rightTitle". Empty, with the reason
    // logged, when the text is not such a list of exactly kEntryCount entries.
    static QList<KvRavikSliderModel> fromPropertyList(const QByteArray &text);
};
