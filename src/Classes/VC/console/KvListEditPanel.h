#pragma once

#include "Classes/Logic/console/KvListEditView.h"
#include "KvConsolePanel.h"

class KvActionTimeField;
class KvConsoleLogic;

// The list-editing panel: add, delete, update and insert an action, and the
// action time field new actions take.
class KvListEditPanel : public KvConsolePanel, public KvListEditView
{
    Q_OBJECT
public:
    KvListEditPanel(KvCommandControls &commands, KvConsoleLogic &logic, int width, QWidget *parent);

    KvActionTimeField *texttime() const { return timeField; }
    QString actionTimeText() const override;
    // Shows text without reporting it as the user's edit.
    void setActionTimeText(const QString &text) override;

protected:
    void applyTexts() override;

private:
    KvActionTimeField *timeField = nullptr;
};
