#pragma once

#include "Classes/View/background/KvBackGroundView.h"

#include <QList>
#include <QPair>
#include <QString>

class KvCommandControls;
class QLabel;

// A panel of a console: a KvBackGroundView whose buttons go through the
// console's command controls and whose captions follow the language.
class KvConsolePanel : public KvBackGroundView
{
    Q_OBJECT
public:
    static constexpr int kCaptionFontSize = 13;

    KvConsolePanel(KvCommandControls &commands, int type, QWidget *parent);

    // The width a caption needs for its whole text at the captions' size.
    static int naturalWidth(const QLabel *caption);

protected:
    // A caption that shows the text of titleKey in every language, its font
    // fitted to its width.
    QLabel *caption(const QString &titleKey);
    // The list's total time across frame: its caption, then the value in
    // grey at the right end. Returns the value's label.
    QLabel *totalTime(const QRect &frame);
    // Shows every text in the present language; panels add their own.
    virtual void applyTexts();

    KvCommandControls &commands;

private:
    QList<QPair<QLabel *, QString>> captions;
};
