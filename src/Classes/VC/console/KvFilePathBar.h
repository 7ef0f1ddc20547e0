#pragma once

#include "Classes/Logic/console/KvFilePathView.h"
#include "KvConsolePanel.h"

class QTimer;
class UILabel;

// The yellow bar over the table: the last opened or dropped file's path and
// the reminder to save that slides across it, and passing notices on its
// right.
class KvFilePathBar : public KvConsolePanel, public KvFilePathView
{
    Q_OBJECT
public:
    KvFilePathBar(KvCommandControls &commands, QWidget *parent);

    QLabel *lableFilePath() const { return filePathLabel; }
    UILabel *labelsave_file_tips() const { return saveReminder; }
    void setFilePathText(const QString &path) override;
    // The list's count and whether it has unsaved edits.
    void setSaveReminder(qsizetype actionCount, bool move) override;
    // Shown for kNoticeMs, and told to assistive tools.
    void showNotice(const QString &text) override;
    QLabel *noticeLabel() const { return notice; }

    static constexpr int kNoticeMs = 12000;

protected:
    void applyTexts() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The whole path when it fits, else the file's name first.
    void showFilePath();

    QLabel *filePathLabel = nullptr;
    QString filePath; // in full; the label may show it shortened
    UILabel *saveReminder = nullptr;
    QLabel *notice = nullptr;
    QTimer *noticeTimer = nullptr;
};
